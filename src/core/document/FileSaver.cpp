#include "core/document/FileSaver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace byteloom {

namespace {

unsigned DefaultModeForNewFiles()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

// The extended attributes of `path`, access control lists included, go onto
// the open file `descriptor`. What the file system or this process may not
// set (another kind of file system, a trusted.* name) is left behind: the
// new file still gets the bytes and the permission bits.
void CopyExtendedAttributes(const std::string& path, int descriptor)
{
    const std::vector<char> names = ExtendedAttributeNames(path);
    bool copiedAccessControlList = false;
    std::vector<char> value;
    for (std::size_t start = 0; start < names.size();) {
        const char* name = names.data() + start;
        start += std::strlen(name) + 1;
        const ssize_t length = getxattr(path.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = getxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0 && fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(got), 0) == 0)
            copiedAccessControlList = copiedAccessControlList || std::strcmp(name, AccessControlList) == 0;
    }
    // The new file took the folder's default list when it was made; a file
    // that had no list of its own must not gain one by being saved.
    if (!copiedAccessControlList)
        fremovexattr(descriptor, AccessControlList);
}

// Flushing a device or a pipe is not supported, which is no failure.
bool FlushToDisk(int descriptor)
{
    return fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
}

}  // namespace

FileSaver::FileSaver(std::string path, ProgressCallback progress)
    : m_path(std::move(path)), m_target(m_path), m_progress(std::move(progress))
{
}

void FileSaver::ResolveTarget()
{
    struct stat linkStatus {};
    if (lstat(m_path.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(m_path.c_str(), resolved) != nullptr)
            m_target = resolved;
        else
            m_mustWriteInPlace = true;  // a dangling link: create its file through it
    }
    struct stat status {};
    if (stat(m_target.c_str(), &status) == 0) {
        m_targetExists = true;
        m_mode = status.st_mode & 07777;
        m_owner = status.st_uid;
        m_group = status.st_gid;
        if (!S_ISREG(status.st_mode) || status.st_nlink > 1)
            m_mustWriteInPlace = true;
    } else {
        m_mode = DefaultModeForNewFiles();
    }
}

FileError FileSaver::Save(const std::uint8_t* data, std::int64_t size)
{
    ResolveTarget();
    if (!m_mustWriteInPlace) {
        // The rename needs only the folder's permission; the file's own must
        // be asked separately, or a file the user may not write (another
        // user's, in a folder that anyone may write to) would be replaced.
        if (m_targetExists) {
            const int probe = open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (probe < 0)
                return {FileError::Kind::Open, DescribeSystemError("Incorrect filename.", m_path, errno)};
            close(probe);
        }
        std::string pattern = FolderOf(m_target) + "/." + NameOf(m_target) + ".byteloom-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor >= 0) {
            // A replacement that cannot keep the file's owner and group would
            // hand the file to this user: such a file is written in place.
            if (!m_targetExists || fchown(descriptor, m_owner, m_group) == 0)
                return SaveThroughTemporary(name.data(), descriptor, data, size);
            close(descriptor);
            unlink(name.data());
        }
    }
    return SaveInPlace(data, size);
}

FileError FileSaver::SaveThroughTemporary(const std::string& temporary, int descriptor, const std::uint8_t* data,
                                          std::int64_t size)
{
    FileError result = WriteAll(descriptor, data, size, true);
    if (!result.Failed()) {
        if (m_targetExists)
            CopyExtendedAttributes(m_target, descriptor);
        // The bits go last: writing and a change of owner clear set-user-ID and set-group-ID.
        if (fchmod(descriptor, m_mode) != 0 || !FlushToDisk(descriptor))
            result = WriteError(errno);
    }
    if (close(descriptor) != 0 && !result.Failed())
        result = WriteError(errno);
    if (!result.Failed() && rename(temporary.c_str(), m_target.c_str()) != 0)
        result = WriteError(errno);
    if (result.Failed()) {
        unlink(temporary.c_str());
        return result;
    }
    const int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

FileError FileSaver::SaveInPlace(const std::uint8_t* data, std::int64_t size)
{
    // Not blocking: a named pipe without a reader is refused instead of hanging the save.
    const int descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return {FileError::Kind::Open, DescribeSystemError("Incorrect filename.", m_path, errno)};
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // The file is already cut to nothing: stopping now would lose it, so a
    // cancel is not honoured here.
    FileError result = WriteAll(descriptor, data, size, false);
    if (!result.Failed() && !FlushToDisk(descriptor))
        result = WriteError(errno);
    if (close(descriptor) != 0 && !result.Failed())
        result = WriteError(errno);
    return result;
}

FileError FileSaver::WriteAll(int descriptor, const std::uint8_t* data, std::int64_t size, bool cancellable)
{
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t piece = std::min(size - done, MaxChunk);
        std::int64_t written = 0;
        while (written < piece) {
            const ssize_t count = write(descriptor, data + done + written, static_cast<std::size_t>(piece - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return WriteError(count < 0 ? errno : ENOSPC);
            written += count;
        }
        done += piece;
        if (m_progress && !m_progress(done, size) && cancellable)
            return {FileError::Kind::Cancelled, {}};
    }
    return {};
}

FileError FileSaver::WriteError(int error) const
{
    return {FileError::Kind::Write, DescribeSystemError("Failed to save document.", m_path, error)};
}

}  // namespace byteloom
