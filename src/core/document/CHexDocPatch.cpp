// The save in place of CHexDoc, and the restore of one that was interrupted.
#include "core/document/CHexDoc.h"

#include "core/filesource/FileSource.h"
#include "core/patchsave/PatchRanges.h"
#include "core/patchsave/PatchSaver.h"
#include "core/patchsave/RecordRedirect.h"
#include "core/patchsave/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <utility>

namespace byteloom {

namespace {

constexpr const char* kDeviceSizeReason =
    "this is a device: its size cannot change. Byteloom saves a device only when bytes were overwritten, not "
    "inserted or deleted.";
constexpr const char* kDeviceMovedReason =
    "this is a device. Byteloom saves a device only when bytes were overwritten where they are, not moved.";

// Whether `path` leads now to the file `file` reads, by device and inode.
[[nodiscard]] bool LeadsTo(const std::string& path, const FileSource& file)
{
    struct stat target {};
    struct stat source {};
    return ::stat(path.c_str(), &target) == 0 && ::fstat(file.Descriptor(), &source) == 0 &&
           target.st_dev == source.st_dev && target.st_ino == source.st_ino;
}

}  // namespace

FileError CHexDoc::SaveChosen(const std::string& path, const ProgressCallback& progress)
{
    FileSource* file = CurrentFile();
    if (file == nullptr || !LeadsTo(path, *file))
        return SaveWhole(path, progress);
    if (Size() != file->Size())
        return m_blockDevice ? SaveRefusedError(path, kDeviceSizeReason) : SaveWhole(path, progress);
    // Bytes the file no longer holds as read cannot be kept for a restore;
    // the whole save writes what the user sees. A device's own stamp says
    // nothing of its bytes.
    // A file cut short or grown by another program (and kept) no longer
    // holds what the pieces read: only a whole save can write the document.
    if (!m_blockDevice &&
        (StampOfDescriptor(file->Descriptor()) != file->Stamp() || file->Stamp().Size != file->Size()))
        return SaveWhole(path, progress);
    const auto ranges = PatchRanges(m_bytes.PiecesIn(0, Size()), m_bytes.CurrentFileStore());
    if (!ranges)
        return m_blockDevice ? SaveRefusedError(path, kDeviceMovedReason) : SaveWhole(path, progress);
    return SavePatched(path, *ranges, progress);
}

FileError CHexDoc::SavePatched(const std::string& path, const WriteRanges& ranges, const ProgressCallback& progress)
{
    FileSource& file = *CurrentFile();
    PatchSaver saver(path, progress);
    if (FileError error = saver.OpenTarget(file); error.Failed())
        return error;
    if (ranges.empty()) {
        m_diskStamp = StampOfDescriptor(file.Descriptor());
        return {};
    }
    if (FileError error = saver.WriteJournal(file, ranges); error.Failed())
        return error;

    // The records that read the file where it is about to be written read
    // the journal's copy of the old bytes instead, made ready before the
    // file is touched: nothing may fail once it has been.
    const std::uint32_t fileStore = m_bytes.CurrentFileStore();
    std::vector<RedirectedRecord> undo;
    std::vector<RedirectedRecord> redo;
    try {
        if (RefersToRanges(m_undoStack, fileStore, ranges) || RefersToRanges(m_redoStack, fileStore, ranges)) {
            const SaveJournal& journal = saver.Journal();
            const int copy = ::fcntl(journal.Descriptor(), F_DUPFD_CLOEXEC, 0);
            if (copy < 0)
                return SaveWriteError(journal.Path(), errno);
            std::unique_ptr<FileSource> kept;
            try {
                kept = std::make_unique<FileSource>(copy, journal.Length(), StampOfDescriptor(copy));
            } catch (const std::bad_alloc&) {
                ::close(copy);
                throw;
            }
            const std::uint32_t journalStore = m_bytes.AddFile(std::move(kept));
            undo = RedirectRecords(m_undoStack, fileStore, journal, journalStore);
            redo = RedirectRecords(m_redoStack, fileStore, journal, journalStore);
        }
    } catch (const std::bad_alloc&) {
        return {FileError::Kind::OutOfMemory, "Not enough memory to save this file."};
    }

    if (FileError error = saver.WriteTarget(Bytes(), ranges); error.Failed())
        return error;
    for (RedirectedRecord& record : undo)
        m_undoStack[record.Index] = std::move(record.Record);
    for (RedirectedRecord& record : redo)
        m_redoStack[record.Index] = std::move(record.Record);
    file.Restamp(saver.WrittenStamp());
    m_diskStamp = saver.WrittenStamp();
    return {};
}

FileError CHexDoc::RestoreInterruptedSave(const std::string& path, SaveJournal& journal)
{
    const int target = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    FileError error;
    if (target < 0) {
        error = SaveOpenError(path, errno);
    } else {
        struct stat status {};
        if (::fstat(target, &status) != 0 || static_cast<std::uint64_t>(status.st_dev) != journal.Header().Device ||
            static_cast<std::uint64_t>(status.st_ino) != journal.Header().Inode) {
            error = SaveRefusedError(path, "another program put a different file at this path.");
        } else if (const int failure = journal.RestoreInto(target); failure != 0) {
            error = SaveWriteError(path, failure);
        }
        ::close(target);
    }
    if (!error.Failed())
        journal.Remove();
    return error;
}

}  // namespace byteloom
