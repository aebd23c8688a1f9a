// Where the program finds the files shipped with it (catalogues, help): beside
// the executable in a build tree or a copied folder, else where it was
// installed. Standard library only, for the batch run.
#pragma once

#include <string>
#include <vector>

namespace beam {

// The folders searched, in order, each once: the executable's own folder; the
// installed data folder relative to it (<prefix>/share/beam for <prefix>/bin);
// the user's and the system's data folders by the XDG variables
// (~/.local/share/beam, /usr/local/share/beam, /usr/share/beam).
std::vector<std::string> DataFolders(const std::string& exeDir);

// The first <folder>/<name> that exists among DataFolders(exeDir); the one
// beside the executable when there is none, so that messages name the usual place.
std::string FindDataFile(const std::string& exeDir, const std::string& name);

// The catalogue folder of a program whose executable lies in exeDir.
std::string SortamentFolderFor(const std::string& exeDir);

// A path with no doubled or trailing separators and no "." or ".." parts
// that can be resolved by the text alone; a ".." above the root is kept.
std::string CleanPath(const std::string& path);

}  // namespace beam
