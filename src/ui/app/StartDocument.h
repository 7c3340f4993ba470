#pragma once

#include <string>

namespace byteloom {

class Beeper;
class CMainFrame;
class UserMessages;

// The document the program starts with: the file at `path` (the system's
// bytes of the name) opened through the File commands of `frame`, or an empty
// one when `path` is empty. What the command asks for is shown in `frame`,
// its messages through `messages`. False when the file did not open.
[[nodiscard]] bool StartDocument(CMainFrame& frame, const std::string& path, Beeper& beeper, UserMessages& messages);

}  // namespace byteloom
