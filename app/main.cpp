#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/batch/batch.h"
#include "app/commandline.h"
#include "app/handover.h"

// Links no library beyond the standard one: the window and the picture
// exports are programs of their own, started in place of this one.
int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help, version and unknown options need no display.
    if (const auto rc = beam::AnswerCommandLine(args, beam::BeamUsage(), std::cout, std::cerr)) return *rc;
    if (!args.empty() && args[0] == "--batch") {
        if (beam::BatchNeedsGraphics(args)) return beam::HandOver(beam::kExportProgram, argv, std::cerr);
        return beam::RunBatchOnStdout(args);
    }
    const auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    if (const auto rc = beam::RefuseWindowWithoutDisplay("beam", args, env, std::cerr)) return *rc;
    return beam::HandOver(beam::kWindowProgram, argv, std::cerr);
}
