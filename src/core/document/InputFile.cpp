/*
 * Opens a document for reading and reads it into a byte array, either up to the length known at
 * open or, for files that report none, until end of file. Open takes the file's kind, length and
 * stamp from the open descriptor, then turns blocking reads back on, so that ReadInto and
 * ReadToEnd, which both need a successful Open first, wait for data instead of failing with
 * EAGAIN. TakeDescriptor hands the descriptor to the caller, after which the destructor no longer
 * closes it.
 */
#include "core/document/InputFile.h"

#include "core/document/PagePrefaulter.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace byteloom {

InputFile::~InputFile()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

FileError InputFile::Open(const std::string& path)
{
    m_path = path;
    // Not blocking: opening a named pipe would otherwise wait for a writer forever.
    m_descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // errno is saved at once, because fstat below may change it; when open itself failed, this is
    // the error reported.
    int error = errno;
    struct stat status {};
    if (m_descriptor >= 0 && fstat(m_descriptor, &status) != 0)
        error = errno;
    else if (m_descriptor >= 0 && S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (m_descriptor >= 0) {
        // Only regular files and block devices have a length to read;
        // other devices, pipes and sockets load as empty.
        m_regular = S_ISREG(status.st_mode);
        m_length = m_regular ? static_cast<std::uint64_t>(status.st_size) : 0;
        std::uint64_t deviceSize = 0;
        // A block device reports an st_size of 0, so its size comes from BLKGETSIZE64; if that
        // call fails, the device counts as neither regular nor a block device and keeps length 0.
        if (S_ISBLK(status.st_mode) && ioctl(m_descriptor, BLKGETSIZE64, &deviceSize) == 0) {
            m_blockDevice = true;
            m_length = deviceSize;
        }
        m_stamp = StampFromStatus(status);
        // Without this, a later read of an empty pipe would fail with EAGAIN instead of waiting
        // for a writer.
        fcntl(m_descriptor, F_SETFL, fcntl(m_descriptor, F_GETFL) & ~O_NONBLOCK);
        return {};
    }
    // Reached only when fstat failed or the path is a folder: the descriptor is closed so that the
    // object stays unopened.
    if (m_descriptor >= 0) {
        close(m_descriptor);
        m_descriptor = -1;
    }
    return {FileError::Kind::Open, DescribeSystemError("Failed to open document.", path, error)};
}

int InputFile::TakeDescriptor()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

FileError InputFile::ReadToEnd(LargeByteArray& bytes, const ProgressCallback& progress)
{
    constexpr std::int64_t kStep = 64 * 1024;
    bytes.Truncate(0);
    for (;;) {
        const std::int64_t done = bytes.Size();
        // Each round opens 64 KiB of room after the bytes read so far and cuts the array back to
        // what arrived: a read of 1000 bytes after 65536 leaves 66536.
        bytes.OpenGap(done, kStep);
        const ssize_t got = read(m_descriptor, bytes.Data() + done, kStep);
        if (got < 0 && errno == EINTR) {
            bytes.Truncate(done);
            continue;
        }
        // The cut comes before the error check, so even a failed read leaves only bytes really
        // read in the array.
        bytes.Truncate(done + std::max<ssize_t>(got, 0));
        if (got < 0)
            return {FileError::Kind::Read, DescribeSystemError("Failed to read document.", m_path, errno)};
        if (got == 0)
            return {};
        // The total is passed as 0 because the length is not known.
        if (progress && !progress(bytes.Size(), 0))
            return {FileError::Kind::Cancelled, {}};
    }
}

FileError InputFile::ReadInto(LargeByteArray& bytes, const ProgressCallback& progress)
{
    const auto length = static_cast<std::int64_t>(m_length);
    std::int64_t done = 0;
    // The prefaulter's pieces are smaller than a read so that the first read starts soon.
    constexpr std::int64_t kPrefaultPiece = MaxChunk / 8;
    std::optional<PagePrefaulter> prefaulter;
    // Only reads longer than one piece get a prefaulter, whose pieces are an eighth of a read so
    // the first read can start soon.
    if (length > MaxChunk)
        prefaulter.emplace(bytes.Data(), length, kPrefaultPiece);
    while (done < length) {
        const std::int64_t piece = std::min(length - done, MaxChunk);
        if (prefaulter)
            prefaulter->WaitFor(done + piece);
        const ssize_t got = read(m_descriptor, bytes.Data() + done, static_cast<std::size_t>(piece));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {FileError::Kind::Read, DescribeSystemError("Failed to read document.", m_path, errno)};
        // A file that shrank since Open ends the loop early, and the cut below drops the room it
        // no longer fills.
        if (got == 0)
            break;
        done += got;
        if (progress && !progress(done, length))
            return {FileError::Kind::Cancelled, {}};
    }
    bytes.Truncate(done);
    return {};
}

}  // namespace byteloom
