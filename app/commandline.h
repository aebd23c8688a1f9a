// What both programs answer from their command line before any window exists:
// --help, --version, unknown options, and a window asked for with no display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace beam {

struct TProgramUsage {
    std::string name;                  // as typed: "beam", "Kalibra"
    std::string text;                  // the whole --help text
    std::vector<std::string> options;  // the long options the window start takes besides --help/--version
};

// The answer to `args` (without the program name) when it needs no window:
// the exit status after printing the help or the version on `out`, or a
// one-line complaint about an unknown option on `err`. Nothing when the
// program should go on. Qt's own single-dash options are left to Qt; after
// "--" nothing is an option.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, const TProgramUsage& usage,
                                     std::ostream& out, std::ostream& err);

// A window program's arguments parted: the options of Qt (with their values)
// that go to the application object, and the user's own (file names), which
// must never reach it: "-platformpluginpath" as a file name would make Qt
// load plugins from the next argument's folder. Only the options Qt documents
// are Qt's; "--" ends them, so that any name after it is the user's.
struct TWindowArguments {
    std::vector<std::string> qt;
    std::vector<std::string> user;
};
TWindowArguments SplitWindowArguments(const std::vector<std::string>& args);

// The exit status and message when a window is wanted but there is no display
// to show it on (the platform plugin would abort): nothing when one is there.
// `env` reads an environment variable (empty when unset); Qt's -platform
// option names a platform as QT_QPA_PLATFORM does.
template <typename Env>
std::optional<int> RefuseWindowWithoutDisplay(const std::string& program, const std::vector<std::string>& args, Env env,
                                              std::ostream& err)
{
    if (!env("QT_QPA_PLATFORM").empty() || !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty())
        return std::nullopt;
    for (const std::string& a : SplitWindowArguments(args).qt)
        if (a == "-platform") return std::nullopt;
    err << program << ": нет дисплея для окна программы (не заданы DISPLAY и WAYLAND_DISPLAY). "
        << "Справка: " << program << " --help\n";
    return 1;
}

// The help texts of the two programs, kept beside their manual pages.
const TProgramUsage& BeamUsage();
const TProgramUsage& KalibraUsage();

}  // namespace beam
