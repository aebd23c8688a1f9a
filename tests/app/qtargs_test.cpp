// User arguments never reach a Qt application object as options: a task file
// named "-platform" is a task file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/commandline.h"

namespace beam {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

TEST(WindowArguments, QtGetsOnlyItsOwnOptions)
{
    const struct {
        Args args, qt, user;
    } cases[] = {
        {{"task.beam"}, {}, {"task.beam"}},
        {{"-platform", "offscreen", "task.beam"}, {"-platform", "offscreen"}, {"task.beam"}},
        {{"task.beam", "-reverse", "-style", "Fusion"}, {"-reverse", "-style", "Fusion"}, {"task.beam"}},
        {{"-stylesheet=a.qss", "-qmljsdebugger=port:1"}, {"-stylesheet=a.qss", "-qmljsdebugger=port:1"}, {}},
        // After "--" every argument is a name, however it looks.
        {{"--", "-platform", "offscreen"}, {}, {"-platform", "offscreen"}},
        {{"-reverse", "--", "-platformpluginpath", "/tmp"}, {"-reverse"}, {"-platformpluginpath", "/tmp"}},
        // An option that wants a value and has none is a name.
        {{"-platform"}, {}, {"-platform"}},
        // What Qt does not document is the user's: a file may begin with a dash.
        {{"-task.beam", "-"}, {}, {"-task.beam", "-"}},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const auto& a : c.args) label += a + ' ';
        const TWindowArguments split = SplitWindowArguments(c.args);
        EXPECT_EQ(split.qt, c.qt) << label;
        EXPECT_EQ(split.user, c.user) << label;
    }
}

// "--" also ends what the command line answers itself.
TEST(WindowArguments, DoubleDashEndsTheOptions)
{
    std::ostringstream out, err;
    EXPECT_EQ(AnswerCommandLine({"--", "--help"}, BeamUsage(), out, err), std::nullopt);
    EXPECT_EQ(AnswerCommandLine({"--", "--weird.beam"}, BeamUsage(), out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
    // An unknown option is echoed without its control characters.
    std::ostringstream unknown;
    EXPECT_EQ(AnswerCommandLine({"--x\x1b[2J\x07"}, BeamUsage(), out, unknown), 2);
    EXPECT_NE(unknown.str().find("\"--x?[2J?\""), std::string::npos) << unknown.str();
    // A file named "-platform" is no platform: without a display there is no window.
    const auto noEnv = [](const char*) { return std::string(); };
    EXPECT_EQ(RefuseWindowWithoutDisplay("beam", {"--", "-platform", "offscreen"}, noEnv, err), 1);
    EXPECT_EQ(RefuseWindowWithoutDisplay("beam", {"-platform", "offscreen"}, noEnv, err), std::nullopt);
}

// The picture export is a Qt program: task files named like Qt's options
// used to abort it (or make it load plugins from a folder named after them).
TEST(WindowArguments, ExportTakesTaskFilesNamedLikeQtOptions)
{
    if (std::string(BEAM_BIN).empty()) GTEST_SKIP() << "built without the window programs";
    const fs::path dir = fs::temp_directory_path() / ("beam-qtargs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const std::string name : {"-platform", "-platformpluginpath", "-reverse", "-style"}) {
        fs::copy_file(BEAM_SOURCE_DIR "/examples/two-spans.beam", dir / name, fs::copy_options::overwrite_existing);
        const std::string command = "cd '" + dir.string() + "' && '" + BEAM_BIN + "' --batch " + name +
            " --html out.htm > /dev/null 2> err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;
        EXPECT_TRUE(fs::exists(dir / "out.htm")) << name;
        fs::remove(dir / "out.htm");
    }
    fs::remove_all(dir);
}

// The report in the page's <pre> carries no control character from a name,
// as the text report does not.
TEST(WindowArguments, HtmlPageCarriesNoControlCharacters)
{
    if (std::string(BEAM_BIN).empty()) GTEST_SKIP() << "built without the window programs";
    const fs::path dir = fs::temp_directory_path() / ("beam-htmlctl-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string task;
    {
        std::ifstream in(BEAM_SOURCE_DIR "/examples/two-spans.beam", std::ios::binary);
        task.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Line 3, the project's name: ESC, BEL and an escape sequence.
    const std::size_t third = task.find("\r\n", task.find("\r\n") + 2) + 2;
    task.insert(third, std::string("\x1b[2J\x07X\x1b]0;t\x07"));
    std::ofstream(dir / "t.beam", std::ios::binary) << task;
    const std::string command =
        "cd '" + dir.string() + "' && '" + BEAM_BIN + "' --batch t.beam --html out.htm > /dev/null 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string page;
    {
        std::ifstream in(dir / "out.htm", std::ios::binary);
        page.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t pre = page.find("<pre>");
    ASSERT_NE(pre, std::string::npos);
    EXPECT_NE(page.find("?[2J?X?]0;t?", pre), std::string::npos);
    for (const char c : page) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u < 0x20 && c != '\r' && c != '\n' && c != '\t') << static_cast<int>(u);
        if (u < 0x20 && c != '\r' && c != '\n' && c != '\t') break;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace beam
