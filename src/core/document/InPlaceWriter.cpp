#include "core/document/InPlaceWriter.h"

#include "core/document/ByteSource.h"
#include "core/document/PathNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace byteloom {

namespace {

// Where the user's other temporary files go.
std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Whether the file open as `descriptor` can take `size` bytes, asked before
// any of its bytes is overwritten: its blocks are reserved where the file
// system can do that, else the free space is compared. Returns 0 or the
// system's error number.
int MakeRoom(int descriptor, const struct stat& status, std::int64_t size)
{
    if (size == 0 || fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    struct statvfs space {};
    if (fstatvfs(descriptor, &space) != 0)
        return 0;
    const auto free = static_cast<std::int64_t>(space.f_bavail * space.f_frsize);
    const std::int64_t allocated = static_cast<std::int64_t>(status.st_blocks) * 512;
    return size - allocated > free ? ENOSPC : 0;
}

}  // namespace

InPlaceWriter::InPlaceWriter(std::string path, std::string target, ProgressCallback progress, std::int64_t size)
    : m_path(std::move(path)), m_target(std::move(target)), m_writer(std::move(progress), 2 * size)
{
}

FileError InPlaceWriter::Write(const ByteSource& bytes)
{
    const std::int64_t size = bytes.Size();
    // Not blocking: a named pipe without a reader is refused instead of
    // hanging the save. Not cut to nothing: the file keeps its bytes until
    // the new ones are safe elsewhere.
    const int descriptor = open(m_target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return SaveOpenError(m_path, errno);
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // The name may have been given to a device or a pipe since the saver looked.
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return SaveRefusedError(m_path, NotARegularFileReason);
    }

    FileError result = WriteCopy(bytes);
    if (!result.Failed()) {
        if (const int error = MakeRoom(descriptor, status, size); error != 0)
            result = SaveWriteError(m_path, error);
    }
    if (!result.Failed())
        result = Overwrite(descriptor, bytes);
    if (!result.Failed())
        m_written = StampOfDescriptor(descriptor);
    if (close(descriptor) != 0 && !result.Failed())
        result = DamagedError(errno);
    if (!result.Failed())
        m_copy.Remove();
    return result;
}

FileError InPlaceWriter::WriteCopy(const ByteSource& bytes)
{
    const std::string folders[] = {FolderOf(m_target), TemporaryFolder()};
    int writeError = 0;
    for (const std::string& folder : folders) {
        if (m_copy.Create(folder, NameOf(m_target), CopyTag, 0600) != 0)
            continue;
        m_writer.Rewind(0);
        int error = m_writer.Write(m_copy.Descriptor(), bytes, true);
        if (error == 0)
            error = ChunkedWriter::Flush(m_copy.Descriptor());
        if (error == 0)
            error = m_copy.GiveName();
        if (error == 0)
            return {};
        m_copy.Remove();
        if (error == ChunkedWriter::Cancelled)
            return {FileError::Kind::Cancelled, {}};
        writeError = error;
        // Another disk may still have room; any other failure would repeat.
        if (error != ENOSPC && error != EDQUOT)
            break;
    }
    // No copy could be made anywhere: the file is written directly, still
    // only when it has room.
    return writeError == 0 ? FileError{} : SaveWriteError(m_path, writeError);
}

FileError InPlaceWriter::Overwrite(int descriptor, const ByteSource& bytes)
{
    // From here on a stop would leave the file half written: a cancel is
    // not honoured.
    const std::int64_t size = bytes.Size();
    m_writer.Rewind(size);
    int error = m_writer.Write(descriptor, bytes, false);
    if (error == 0 && ftruncate(descriptor, size) != 0)
        error = errno;
    if (error == 0)
        error = ChunkedWriter::Flush(descriptor);
    return error == 0 ? FileError{} : DamagedError(error);
}

FileError InPlaceWriter::DamagedError(int error)
{
    // The file holds neither its old content nor the new one: the message
    // must not read like that of a save that left it intact.
    FileError result = SaveWriteError(m_path, error);
    result.targetDamaged = true;
    std::string headline = m_path + " could not be written completely. ";
    if (m_copy.Path().empty()) {
        headline += "No copy of its new contents could be made.";
    } else {
        m_copy.Keep();
        result.keptCopy = m_copy.Path();
        headline += "Its new contents are kept in " + result.keptCopy + ".";
    }
    result.message = DescribeSystemError(headline, m_path, error);
    return result;
}

}  // namespace byteloom
