// The window program: splash, main window, message loop.
#pragma once

namespace beam {

int RunGui(int argc, char* argv[]);

}  // namespace beam
