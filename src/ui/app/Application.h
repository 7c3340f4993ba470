#pragma once

namespace byteloom {

// Starts the program: application identity, settings root, main window.
// Returns the process exit status.
int RunApplication(int argc, char** argv);

}  // namespace byteloom
