#include "core/document/LinkResolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace byteloom {

namespace {

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// Pushes the parts of `path` so that the first part is popped first.
void PushParts(std::vector<std::string>& pending, const std::string& path)
{
    std::size_t end = path.size();
    while (true) {
        const auto slash = end == 0 ? std::string::npos : path.rfind('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start)
            pending.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            return;
        end = slash;
    }
}

bool ReadLink(const std::string& path, std::string& target)
{
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) == buffer.size())
        return false;
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

bool CurrentFolder(std::string& folder)
{
    std::vector<char> buffer(PATH_MAX);
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return false;
    folder = buffer.data();
    if (folder == "/")
        folder.clear();
    return true;
}

}  // namespace

LinkResolver::Result LinkResolver::Resolve(const std::string& path)
{
    Result result{path, {}, false};
    // `resolved` is the part walked so far, absolute and free of links; the
    // root is the empty string, so that "/" + part builds every other one.
    std::string resolved;
    if (!path.starts_with('/') && !CurrentFolder(resolved))
        return result;
    std::vector<std::string> pending;
    PushParts(pending, path);
    int links = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == ".")
            continue;
        if (part == "..") {
            // Exact here: what is left of the path is a real folder, not a link.
            resolved.erase(resolved.empty() ? 0 : resolved.rfind('/'));
            continue;
        }
        const std::string candidate = resolved + "/" + part;
        struct stat status {};
        if (lstat(candidate.c_str(), &status) != 0) {
            // Some links name what no path reaches, such as /proc/self/fd/N
            // of a pipe; the system still follows them.
            if (!pending.empty() || (result.followedLink && stat(path.c_str(), &status) == 0))
                return {path, {}, false};
            resolved = candidate;  // the file to be made
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            resolved = candidate;
            continue;
        }
        if (!MayFollow(status.st_uid, resolved.empty() ? "/" : resolved))
            return {path, candidate, false};
        std::string target;
        if (++links > kMaxLinks || !ReadLink(candidate, target))
            return {path, {}, false};
        PushParts(pending, target);
        if (target.starts_with('/'))
            resolved.clear();
        result.followedLink = true;
    }
    if (result.followedLink) {
        result.target = resolved.empty() ? "/" : resolved;
        if (path.ends_with('/') && !resolved.empty())
            result.target += '/';  // the name must still be a folder, as the system asks
    }
    return result;
}

bool LinkResolver::MayFollow(unsigned linkOwner, const std::string& folder)
{
    if (linkOwner == geteuid())
        return true;
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0)
        return false;
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || status.st_uid == linkOwner;
}

}  // namespace byteloom
