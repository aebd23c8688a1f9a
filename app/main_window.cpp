#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/gui.h"

// The window program; `beam` without --batch starts it. Qt gets its own
// options only, the task file goes past it.
int main(int argc, char* argv[])
{
    const beam::TWindowArguments split = beam::SplitWindowArguments({argv + 1, argv + argc});
    std::vector<std::string> qt = split.qt;
    std::vector<char*> qtArgv{argv[0]};
    for (std::string& a : qt) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    return beam::RunGui(qtArgc, qtArgv.data(), split.user);
}
