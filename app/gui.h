// The window program: splash, main window, message loop.
#pragma once

#include <string>
#include <vector>

namespace beam {

// `argc` and `argv` go to the application object (Qt's options only);
// `files` are the user's arguments, the task file first.
int RunGui(int argc, char* argv[], const std::vector<std::string>& files);

}  // namespace beam
