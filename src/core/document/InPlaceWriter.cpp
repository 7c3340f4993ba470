#include "core/document/InPlaceWriter.h"

#include "core/bytes/ByteSource.h"
#include "core/files/PathNames.h"
#include "core/filesource/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// What one step of copying a file's old contents moves.
constexpr std::int64_t kCopyStepBytes = 1 << 20;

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

// Copies the first `size` bytes of `from` to the empty file `to`, whose room
// is reserved first. Returns 0 or the system's error number; EIO when `from`
// is shorter.
int CopyFileBytes(int from, int to, std::int64_t size)
{
    if (size > 0 && fallocate(to, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    off_t in = 0;
    off_t out = 0;
    bool kernelCopy = true;
    std::unique_ptr<std::uint8_t[]> buffer;
    while (in < size) {
        const auto length = static_cast<std::size_t>(std::min<std::int64_t>(size - in, kCopyStepBytes));
        ssize_t done = -1;
        if (kernelCopy) {
            done = copy_file_range(from, &in, to, &out, length, 0);
            if (done < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer.reset(new (std::nothrow) std::uint8_t[kCopyStepBytes]);
            if (!buffer)
                return ENOMEM;
            done = pread(from, buffer.get(), length, in);
            if (done > 0) {
                const ssize_t written = pwrite(to, buffer.get(), static_cast<std::size_t>(done), out);
                if (written != done)
                    return written < 0 ? errno : ENOSPC;
                in += done;
                out += done;
            }
        }
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return EIO;
    }
    return 0;
}

// A file read through a FileSource, as the writer reads a document.
class FileSourceBytes final : public ByteSource {
public:
    explicit FileSourceBytes(const FileSource& source) : m_source(source) {}

    [[nodiscard]] std::int64_t Size() const override { return m_source.Size(); }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        m_source.Read(offset, count, out);
    }
    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        return m_source.VisitSpans(offset, count, visit);
    }
    [[nodiscard]] std::uint64_t FailedReads() const override { return m_source.FailedReads(); }

private:
    const FileSource& m_source;
};

}  // namespace

InPlaceWriter::InPlaceWriter(std::string path, std::string target, ProgressCallback progress, std::int64_t size)
    : m_path(std::move(path)), m_target(std::move(target)), m_writer(std::move(progress), 2 * size)
{
}

InPlaceWriter::~InPlaceWriter()
{
    if (m_writtenFile >= 0)
        close(m_writtenFile);
}

int InPlaceWriter::TakeWrittenFile()
{
    return std::exchange(m_writtenFile, -1);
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

    const bool readsTarget = DocumentReads(status);
    const std::uint64_t failedReads = bytes.FailedReads();
    FileError result = WriteCopy(bytes);
    if (!result.Failed() && bytes.FailedReads() != failedReads) {
        m_copy.Remove();
        result = SaveUnreadBytesError(m_path);
    }
    // Written directly, the file would be read for bytes it has already lost.
    if (!result.Failed() && m_copy.Descriptor() < 0 && readsTarget)
        result = {FileError::Kind::Write,
                  "Failed to save document.\n\n" + m_path +
                      ": no copy of the new contents could be made, beside the file or among the temporary files, and "
                      "the document reads its unchanged bytes from this very file. Nothing was written over it."};
    if (!result.Failed()) {
        if (const int error = MakeRoom(descriptor, status, size); error != 0)
            result = SaveWriteError(m_path, error);
    }
    if (!result.Failed() && readsTarget)
        result = KeepOldContent();
    if (!result.Failed())
        result = m_copy.Descriptor() >= 0 ? OverwriteFromCopy(descriptor, size) : Overwrite(descriptor, bytes);
    // Written directly, bytes that could not be read are found only afterwards.
    if (!result.Failed() && bytes.FailedReads() != failedReads)
        result = DamagedError(EIO);
    if (!result.Failed()) {
        m_written = StampOfDescriptor(descriptor);
        if (m_documentFile != nullptr)
            m_writtenFile = FileSource::ReopenForReading(descriptor);
    }
    if (close(descriptor) != 0 && !result.Failed())
        result = DamagedError(errno);
    if (!result.Failed())
        m_copy.Remove();
    return result;
}

bool InPlaceWriter::DocumentReads(const struct stat& status) const
{
    struct stat source {};
    return m_documentFile != nullptr && fstat(m_documentFile->Descriptor(), &source) == 0 &&
           source.st_dev == status.st_dev && source.st_ino == status.st_ino;
}

FileError InPlaceWriter::KeepOldContent()
{
    // What is wholly in memory is no longer read from the file.
    if (m_documentFile->IsCopiedWhole())
        return {};
    const std::string folders[] = {FolderOf(m_copy.Path()), TemporaryFolder()};
    // A full disk is what the user can act on: it is the reason given, even
    // when the other place failed otherwise.
    int error = 0;
    const auto failed = [&error](int reason) {
        if (error != ENOSPC && error != EDQUOT)
            error = reason;
        return reason == ENOSPC || reason == EDQUOT;
    };
    for (const std::string& folder : folders) {
        const int kept = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (kept < 0) {
            failed(errno);
            continue;
        }
        const int copyError = CopyFileBytes(m_documentFile->Descriptor(), kept, m_documentFile->Size());
        if (copyError == 0) {
            m_documentFile->ReadFromCopy(kept);
            return {};
        }
        close(kept);
        if (!failed(copyError))
            break;
    }
    m_copy.Remove();
    return {FileError::Kind::Write, DescribeSystemError("Failed to save document. The file's old contents, which Undo "
                                                        "still reads, could not be kept anywhere; nothing was written "
                                                        "over it.",
                                                        m_path, error)};
}

FileError InPlaceWriter::OverwriteFromCopy(int descriptor, std::int64_t size)
{
    const int copy = FileSource::ReopenForReading(m_copy.Descriptor());
    if (copy < 0)
        return SaveWriteError(m_path, errno);
    const FileSource source(copy, size, StampOfDescriptor(copy));
    const FileSourceBytes bytes(source);
    FileError result = Overwrite(descriptor, bytes);
    if (!result.Failed() && source.FailedReads() != 0)
        result = DamagedError(source.LastReadError() != 0 ? source.LastReadError() : EIO);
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
