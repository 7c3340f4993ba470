#pragma once

namespace byteloom {

// The program's name, version, desktop identity and window icon, for a QApplication just made.
void ApplyApplicationIdentity();

// Starts the program: application identity, settings root, main window.
// Returns the process exit status.
int RunApplication(int argc, char** argv);

}  // namespace byteloom
