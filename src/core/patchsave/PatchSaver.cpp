/*
 * Saves a document by writing only its changed ranges into the existing file. The bytes about to
 * be overwritten are first copied into a journal, beside the file or in the state folder; then the
 * new bytes are written with pwrite and flushed with fsync. WriteTarget counts its progress from
 * half of m_total, which WriteJournal sets, so the journal is written first. If the write fails or
 * new bytes could not be read, the journal is copied back into the file. The destructor removes
 * the journal unless that restore failed.
 */
#include "core/patchsave/PatchSaver.h"

#include "core/bytes/ByteSource.h"
#include "core/files/PathNames.h"
#include "core/filesource/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <tuple>
#include <utility>

namespace byteloom {

namespace {

[[nodiscard]] std::int64_t TotalLength(const WriteRanges& ranges)
{
    std::int64_t total = 0;
    for (const WriteRange& range : ranges)
        total += range.Length;
    return total;
}

[[nodiscard]] bool MayWriteFolderOf(const std::string& path)
{
    return ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

PatchSaver::PatchSaver(std::string path, ProgressCallback progress)
    : m_path(std::move(path)), m_progress(std::move(progress))
{
}

PatchSaver::~PatchSaver()
{
    // The journal is removed only when one was created and the save did not mark it to be kept.
    if (m_journal.Descriptor() >= 0 && !m_keepJournal)
        m_journal.Remove();
    if (m_target >= 0)
        ::close(m_target);
}

FileError PatchSaver::OpenTarget(const FileSource& source)
{
    m_target = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (m_target < 0)
        return SaveOpenError(m_path, errno);
    const FileStamp opened = StampOfDescriptor(m_target);
    const FileStamp read = StampOfDescriptor(source.Descriptor());
    // Device and inode of the opened file must match those of the file the document reads; if
    // another file was put at the path, the save is refused rather than written into it.
    if (!opened.Exists || opened.Device != read.Device || opened.Inode != read.Inode)
        return SaveRefusedError(m_path, "another program put a different file at this path while it was being saved.");
    return {};
}

std::string PatchSaver::JournalPath(const FileSource& source) const
{
    // A device's folder (/dev) is emptied at each start, when the journal
    // would be needed, so its journal goes to the state folder too.
    struct stat status {};
    const bool regular = ::fstat(source.Descriptor(), &status) == 0 && S_ISREG(status.st_mode);
    // MayWriteFolderOf asks for both write and search permission on the folder, which are needed
    // to create a file in it.
    if (regular && MayWriteFolderOf(m_path))
        return SaveJournal::PathBeside(m_path);
    return SaveJournal::PathInStateFolder(source.Stamp().Device, source.Stamp().Inode);
}

FileError PatchSaver::WriteJournal(const FileSource& source, const WriteRanges& ranges)
{
    const std::string journalPath = JournalPath(source);
    if (journalPath.empty()) {
        return SaveRefusedError(m_path, "there is no folder to keep the bytes a save overwrites until it has ended "
                                        "(neither XDG_STATE_HOME nor HOME is set).");
    }
    // Counts both the journal copy and the write of the same bytes: 10 changed bytes make a total
    // of 20, and the write reports from 10.
    m_total = 2 * TotalLength(ranges);
    SaveJournalHeader header;
    header.TargetPath = m_path;
    header.Device = source.Stamp().Device;
    header.Inode = source.Stamp().Inode;
    header.Size = source.Size();
    header.Before = source.Stamp();
    header.Ranges = ranges;
    FileError result = m_journal.Create(journalPath, header, source.Descriptor(), m_progress, m_total);
    // A name too long for the folder, or a folder that refuses new files
    // despite its permissions (read-only mount, quota): the state folder.
    const std::string elsewhere = SaveJournal::PathInStateFolder(header.Device, header.Inode);
    // Only an open failure leads to the retry, and there is none when the first path was already
    // the state folder.
    if (result.kind == FileError::Kind::Open && !elsewhere.empty() && elsewhere != journalPath)
        result = m_journal.Create(elsewhere, header, source.Descriptor(), m_progress, m_total);
    return result;
}

bool PatchSaver::Report(std::int64_t done) const
{
    // Without a callback, progress always goes on; otherwise the callback's answer decides.
    return !m_progress || m_progress(done, m_total);
}

FileError PatchSaver::WriteTarget(const ByteSource& document, const WriteRanges& ranges)
{
    const std::int64_t journalled = m_total / 2;
    // Taken before writing, so that reads failing while the ranges are visited can be noticed.
    const std::uint64_t failedReads = document.FailedReads();
    std::int64_t written = 0;
    int error = 0;
    for (const WriteRange& range : ranges) {
        std::int64_t at = range.Offset;
        document.VisitSpans(range.Offset, range.Length, [&](const std::uint8_t* data, std::int64_t length) {
            while (length > 0) {
                const ssize_t done = ::pwrite(m_target, data, static_cast<std::size_t>(length), at);
                // An interrupted call is retried, while a write of zero bytes is treated as an I/O
                // error, so the loop cannot spin.
                if (done < 0 && errno == EINTR)
                    continue;
                // Returning false ends the visit of this range, and the outer loop stops on the
                // error too.
                if (done <= 0) {
                    error = done == 0 ? EIO : errno;
                    return false;
                }
                data += done;
                at += done;
                length -= done;
                written += done;
            }
            // The file is being written: stopping now would leave it half old, half new.
            std::ignore = Report(journalled + written);
            return true;
        });
        if (error != 0)
            break;
    }
    // New bytes that could not be read (from a file the journal's records
    // still read) went out as zeros: the old ones go back.
    const bool unread = error == 0 && document.FailedReads() != failedReads;
    // fsync runs only after a clean write; if it fails, it is handled like a write error and the
    // old bytes are restored.
    if (error == 0 && !unread && ::fsync(m_target) != 0)
        error = errno;
    if (error == 0 && !unread) {
        m_writtenStamp = StampOfDescriptor(m_target);
        return {};
    }
    FileError failure = unread ? SaveUnreadBytesError(m_path) : SaveWriteError(m_path, error);
    // A nonzero result means the restore failed: the journal is kept for the next open, and the
    // error reports the file as damaged.
    if (m_journal.RestoreInto(m_target) != 0) {
        m_keepJournal = true;
        failure.targetDamaged = true;
        failure.message += "\n\nThe file is partly written. The bytes it held before are kept in " +
                           m_journal.Path() + "; Byteloom offers to put them back when the file is opened again.";
    }
    return failure;
}

}  // namespace byteloom
