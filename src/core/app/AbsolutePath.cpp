/*
 * Turns a path absolute by putting the current folder in front of a relative one, then passes
 * every non-empty result through WithoutDotParts. An absolute path, or a relative one whose folder
 * is unknown, is only tidied. ".." parts go through like any other name.
 */
#include "core/app/AbsolutePath.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace byteloom {

namespace {

std::string CurrentFolder()
{
    // The buffer starts at 256 bytes and doubles while getcwd reports ERANGE. Any other error
    // returns an empty string, which AbsolutePath treats as an unknown folder.
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Drops "." parts and empty parts between slashes, except in the last place:
// "name/." and "name/" must still fail when `name` is no folder.
std::string WithoutDotParts(const std::string& path)
{
    std::string tidy = path.front() == '/' ? "/" : "";
    std::string_view rest = path;
    bool first = true;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        const bool last = slash == std::string_view::npos;
        if (last || (!part.empty() && part != ".")) {
            // Example "a//./b/": "a" is kept, then "" and "." are dropped, then "b" gets a slash
            // before it. The empty last part adds one more slash, giving "a/b/".
            if (!first && !tidy.empty() && tidy.back() != '/')
                tidy += '/';
            tidy += part;
            first = false;
        }
        if (last)
            break;
        rest.remove_prefix(slash + 1);
    }
    return tidy;
}

}  // namespace

std::string AbsolutePath(const std::string& path)
{
    // Checked first, because WithoutDotParts reads path.front() and needs at least one byte.
    if (path.empty())
        return path;
    if (path.front() == '/')
        return WithoutDotParts(path);
    const std::string folder = CurrentFolder();
    if (folder.empty())
        return WithoutDotParts(path);
    return WithoutDotParts(folder + "/" + path);
}

}  // namespace byteloom
