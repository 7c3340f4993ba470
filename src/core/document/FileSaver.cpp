#include "core/document/FileSaver.h"

#include "core/bytes/ByteSource.h"
#include "core/document/InPlaceWriter.h"
#include "core/document/LinkResolver.h"
#include "core/document/TemporaryFile.h"
#include "core/files/PathNames.h"
#include "core/filesource/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace byteloom {

namespace {

// The name of the temporary that replaces the file by a rename.
constexpr const char* kTemporaryTag = "byteloom";

// A new file is made with the bits open() is given for new files, so that the
// system narrows them exactly as for any other program: by the folder's
// default access control list where it has one, else by the umask. The
// umask is never read, let alone changed: other threads may be making files.
constexpr unsigned kNewFileMode = 0666;
// A file that replaces another is private until it has the other's bits.
constexpr unsigned kReplacementMode = 0600;

}  // namespace

FileSaver::FileSaver(std::string path, ProgressCallback progress)
    : m_path(std::move(path)), m_target(m_path), m_progress(std::move(progress))
{
}

FileSaver::~FileSaver()
{
    if (m_writtenFile >= 0)
        close(m_writtenFile);
}

int FileSaver::TakeWrittenFile()
{
    return std::exchange(m_writtenFile, -1);
}

FileError FileSaver::CheckRoom(int descriptor, std::int64_t size) const
{
    // A file system that counts no blocks at all (some network and virtual
    // ones) tells nothing about its room; the writes will.
    struct statvfs space {};
    if (size == 0 || fstatvfs(descriptor, &space) != 0 || space.f_blocks == 0)
        return {};
    const std::uint64_t free = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    if (static_cast<std::uint64_t>(size) <= free)
        return {};
    return SaveNoRoomError(m_path, static_cast<std::uint64_t>(size), free);
}

FileError FileSaver::ResolveTarget()
{
    LinkResolver::Result links = LinkResolver::Resolve(m_path);
    if (!links.refusedLink.empty()) {
        std::string reason = "the symbolic link";
        if (links.refusedLink != m_path)
            reason += " " + links.refusedLink;
        reason += " is in a shared folder (sticky, writable by everyone) and belongs to another user";
        return SaveRefusedError(m_path, reason);
    }
    m_target = std::move(links.target);
    struct stat status {};
    if (stat(m_target.c_str(), &status) == 0) {
        // A folder is refused by the probe below, as the system words it.
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            return SaveRefusedError(m_path, NotARegularFileReason);
        m_attributes.emplace(m_target, status.st_mode & 07777, status.st_uid, status.st_gid);
        if (status.st_nlink > 1)
            m_mustWriteInPlace = true;
    }
    return {};
}

FileError FileSaver::Save(const ByteSource& bytes)
{
    if (FileError refused = ResolveTarget(); refused.Failed())
        return refused;
    if (m_mustWriteInPlace)
        return SaveInPlace(bytes);
    // The rename needs only the folder's permission; the file's own must be
    // asked separately, or a file the user may not write (another user's, in
    // a folder that anyone may write to) would be replaced.
    if (m_attributes) {
        const int probe = open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (probe < 0)
            return SaveOpenError(m_path, errno);
        close(probe);
    }
    TemporaryFile temporary;
    const unsigned mode = m_attributes ? kReplacementMode : kNewFileMode;
    if (temporary.Create(FolderOf(m_target), NameOf(m_target), kTemporaryTag, mode) != 0)
        return SaveInPlace(bytes);
    // A replacement that cannot keep the file's owner and group would hand
    // the file to this user: such a file is written in place.
    if (m_attributes && !m_attributes->GiveOwnerTo(temporary.Descriptor())) {
        temporary.Remove();
        return SaveInPlace(bytes);
    }
    FileError result;
    if (SaveThroughTemporary(temporary, bytes, result) == Outcome::WriteInPlace) {
        temporary.Remove();
        return SaveInPlace(bytes);
    }
    return result;
}

FileSaver::Outcome FileSaver::SaveThroughTemporary(TemporaryFile& temporary, const ByteSource& bytes,
                                                   FileError& result)
{
    // The file being replaced keeps its blocks until the rename: the new
    // bytes need room of their own, all of them.
    result = CheckRoom(temporary.Descriptor(), bytes.Size());
    if (result.Failed())
        return Outcome::Done;
    const std::uint64_t failedReads = bytes.FailedReads();
    ChunkedWriter writer(m_progress, bytes.Size());
    int error = writer.Write(temporary.Descriptor(), bytes, true);
    if (error == ChunkedWriter::Cancelled) {
        result = {FileError::Kind::Cancelled, {}};
        return Outcome::Done;
    }
    if (error == 0 && bytes.FailedReads() != failedReads) {
        result = SaveUnreadBytesError(m_path);
        return Outcome::Done;
    }
    if (error == 0 && m_attributes)
        error = m_attributes->GiveRestTo(temporary.Descriptor());
    if (error == 0)
        error = ChunkedWriter::Flush(temporary.Descriptor());
    if (error == 0)
        m_written = StampOfDescriptor(temporary.Descriptor());
    // Taken before the temporary is closed: by the time the rename is done
    // another program may have put a file of its own under the name.
    if (error == 0 && m_documentFile != nullptr)
        m_writtenFile = FileSource::ReopenForReading(temporary.Descriptor());
    if (error == 0)
        error = temporary.ReplaceFile(m_target);
    if (error != 0 && m_writtenFile >= 0) {
        close(m_writtenFile);
        m_writtenFile = -1;
    }
    // A bind-mounted file is a mount point, which no rename can replace.
    if (error == EBUSY)
        return Outcome::WriteInPlace;
    if (error != 0)
        result = SaveWriteError(m_path, error);
    return Outcome::Done;
}

FileError FileSaver::SaveInPlace(const ByteSource& bytes)
{
    InPlaceWriter writer(m_path, m_target, m_progress, bytes.Size());
    writer.SetDocumentFile(m_documentFile);
    FileError result = writer.Write(bytes);
    m_written = writer.WrittenStamp();
    m_writtenFile = writer.TakeWrittenFile();
    return result;
}

}  // namespace byteloom
