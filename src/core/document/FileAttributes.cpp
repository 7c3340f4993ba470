#include "core/document/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace byteloom {

namespace {

constexpr const char* AccessControlList = "system.posix_acl_access";

// The names of the extended attributes of `path`, each ending in a NUL.
std::vector<char> ExtendedAttributeNames(const std::string& path)
{
    std::vector<char> names;
    while (true) {
        const ssize_t length = listxattr(path.c_str(), nullptr, 0);
        if (length <= 0)
            return {};
        names.resize(static_cast<std::size_t>(length));
        const ssize_t got = listxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return names;
        }
        if (errno != ERANGE)  // ERANGE: the list grew meanwhile, so ask again
            return {};
    }
}

}  // namespace

FileAttributes::FileAttributes(std::string path, unsigned mode, unsigned owner, unsigned group)
    : m_path(std::move(path)), m_mode(mode), m_owner(owner), m_group(group)
{
}

bool FileAttributes::GiveOwnerTo(int descriptor) const
{
    return fchown(descriptor, m_owner, m_group) == 0;
}

int FileAttributes::GiveRestTo(int descriptor) const
{
    CopyExtendedAttributes(descriptor);
    return fchmod(descriptor, m_mode) == 0 ? 0 : errno;
}

// What the file system or this process may not set (another kind of file
// system, a trusted.* name) is left behind: the new file still gets the bytes
// and the permission bits.
void FileAttributes::CopyExtendedAttributes(int descriptor) const
{
    const std::vector<char> names = ExtendedAttributeNames(m_path);
    bool copiedAccessControlList = false;
    std::vector<char> value;
    for (std::size_t start = 0; start < names.size();) {
        const char* name = names.data() + start;
        start += std::strlen(name) + 1;
        const ssize_t length = getxattr(m_path.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = getxattr(m_path.c_str(), name, value.data(), value.size());
        if (got >= 0 && fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(got), 0) == 0)
            copiedAccessControlList = copiedAccessControlList || std::strcmp(name, AccessControlList) == 0;
    }
    // The new file took the folder's default list when it was made; a file
    // that had no list of its own must not gain one by being saved.
    if (!copiedAccessControlList)
        fremovexattr(descriptor, AccessControlList);
}

}  // namespace byteloom
