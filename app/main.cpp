#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/gui.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Batch mode needs no display: it returns before any widget exists.
    if (!args.empty() && args[0] == "--batch") return beam::RunBatch(args, std::cout, std::cerr);
    return beam::RunGui(argc, argv);
}
