#pragma once

#include <string>

namespace byteloom {

// The folder part of `path`, byte for byte: "." for a bare name, "/" for a
// file in the root.
[[nodiscard]] inline std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The last part of `path`, byte for byte.
[[nodiscard]] inline std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace byteloom
