#pragma once

#include <string>

namespace byteloom {

// The name the user knows the document by: the file name of its path, or
// "Untitled" while it has none.
[[nodiscard]] std::string DocumentDisplayName(const std::string& pathName);

// "name - Byteloom", with a leading "*" while the document has unsaved changes,
// and "name (not read: not a regular file) - Byteloom" for a device, a pipe or
// a socket, which opens empty.
[[nodiscard]] std::string FormatWindowTitle(const std::string& pathName, bool modified, bool unreadSpecialFile = false);

// "Save changes to name?"
[[nodiscard]] std::string SaveChangesQuestion(const std::string& pathName);

}  // namespace byteloom
