#pragma once

#include <string>

namespace byteloom {

// `path` made absolute by putting the current folder in front of it. A ".."
// is left where it is: after a symbolic link it leads out of the link's
// target, not back to the folder the path names before it, so folding it
// away would name another file. Only "." parts and repeated slashes, which
// never change the file named, are dropped. The bytes of the names are kept
// as they are, whatever their encoding. A path that is already absolute, an
// empty one, or a relative one when the current folder cannot be known is
// returned as it was, apart from that tidying.
[[nodiscard]] std::string AbsolutePath(const std::string& path);

}  // namespace byteloom
