#include "app/datapaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "design/sortament.h"

// Set by the build from the install layout.
#ifndef BEAM_DATA_FROM_BIN
#define BEAM_DATA_FROM_BIN "../share/beam"
#endif
#ifndef BEAM_DATA_SUBDIR
#define BEAM_DATA_SUBDIR "beam"
#endif

namespace beam {

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The generic data locations: the user's first, then the system's.
std::vector<std::string> GenericDataLocations()
{
    std::string home = Env("XDG_DATA_HOME");
    if (home.empty()) {
        const char* user = std::getenv("HOME");
        home = std::string(user && *user ? user : "/") + "/.local/share";
    }
    std::vector<std::string> dirs{CleanPath(home)};
    const std::string sys = Env("XDG_DATA_DIRS");
    std::vector<std::string> system;
    if (sys.empty()) {
        system = {"/usr/local/share", "/usr/share"};
    } else {
        for (const std::string& d : Split(sys, ':')) {
            if (d.empty() || d.front() != '/') continue;  // only absolute folders count
            system.push_back(CleanPath(d));
        }
    }
    for (const std::string& d : system)
        if (std::find(dirs.begin(), dirs.end(), d) == dirs.end()) dirs.push_back(d);
    return dirs;
}

}  // namespace

std::string CleanPath(const std::string& path)
{
    if (path.empty()) return path;
    const bool absolute = path.front() == '/';
    std::vector<std::string> kept;
    for (const std::string& part : Split(path, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
                continue;
            }
        }
        kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) out += (i ? "/" : "") + kept[i];
    return out.empty() ? "." : out;
}

std::vector<std::string> DataFolders(const std::string& exeDir)
{
    std::vector<std::string> dirs{CleanPath(exeDir), CleanPath(exeDir + "/" BEAM_DATA_FROM_BIN)};
    // The generic locations with our folder name: the batch mode has no
    // application object to take a name from.
    for (const std::string& d : GenericDataLocations()) dirs.push_back(CleanPath(d + "/" BEAM_DATA_SUBDIR));
    std::vector<std::string> unique;
    for (const std::string& d : dirs)
        if (std::find(unique.begin(), unique.end(), d) == unique.end()) unique.push_back(d);
    return unique;
}

std::string FindDataFile(const std::string& exeDir, const std::string& name)
{
    for (const std::string& dir : DataFolders(exeDir)) {
        const std::string path = dir + '/' + name;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return CleanPath(exeDir) + '/' + name;
}

std::string SortamentFolderFor(const std::string& exeDir) { return FindDataFile(exeDir, kSortamentFolder); }

}  // namespace beam
