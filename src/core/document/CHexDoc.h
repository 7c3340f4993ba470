#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/EditRecord.h"
#include "core/bytes/Progress.h"
#include "core/document/DocumentObserver.h"
#include "core/document/OpenResult.h"
#include "core/document/PieceTable.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"
#include "core/patchsave/WriteRange.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace byteloom {

class FileSource;
class InputFile;
class SaveJournal;

// The open file: its bytes as pieces of the loaded file and of the bytes
// edits brought in, a change mark for each byte, and the journal through
// which every change is made, undone and redone. An edit, its undo and its
// redo cost what they touch, whatever the size of the file. One document
// lives for the whole run and is reused by New and Open.
class CHexDoc {
public:
    CHexDoc() = default;
    CHexDoc(const CHexDoc&) = delete;
    CHexDoc& operator=(const CHexDoc&) = delete;

    // Files up to this size are copied into memory in the background after
    // they are opened (DefaultMemoryCopyLimit unless set); larger ones, and
    // devices, are only read on demand.
    void SetMemoryCopyLimit(std::int64_t bytes) { m_memoryCopyLimit = bytes; }
    // Called (on the document's thread) the first time bytes of the file
    // could not be read; ReadFailureText then says what happened.
    void SetReadFailureListener(std::function<void()> listener);
    [[nodiscard]] std::string ReadFailureText() const;
    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    [[nodiscard]] std::int64_t Size() const { return m_bytes.Size(); }
    // The bytes and their change marks, for every reader: copied out or
    // visited span by span, never held by pointer.
    [[nodiscard]] const ByteSource& Bytes() const { return m_bytes; }
    [[nodiscard]] const ChangeMarkSource& Marks() const { return m_bytes; }
    [[nodiscard]] bool IsChanged(std::int64_t offset) const { return m_bytes.IsChanged(offset); }
    // Writes the marks of [offset, offset + count) as 0 or 1 to `out`.
    void CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
    {
        m_bytes.CopyChangeMarks(offset, count, out);
    }
    [[nodiscard]] std::size_t PieceCount() const { return m_bytes.PieceCount(); }
    // The bytes held in memory for the document: the file's and the edits'.
    [[nodiscard]] std::int64_t HeldBytes() const { return m_bytes.HeldBytes(); }
    // The bytes a record's pieces stand for.
    [[nodiscard]] std::vector<std::uint8_t> BytesOf(const PieceList& pieces) const { return m_bytes.BytesOf(pieces); }
    [[nodiscard]] bool CanUndo() const { return !m_undoStack.empty(); }
    [[nodiscard]] bool CanRedo() const { return !m_redoStack.empty(); }
    [[nodiscard]] const std::vector<EditRecord>& UndoStack() const { return m_undoStack; }
    [[nodiscard]] const std::vector<EditRecord>& RedoStack() const { return m_redoStack; }
    [[nodiscard]] std::int64_t SavedDepth() const { return m_savedDepth; }
    [[nodiscard]] bool IsModified() const { return m_modified; }
    [[nodiscard]] const std::string& PathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    // The file as the document last read it (taken when it was opened) or
    // wrote it; no file for an untitled document.
    [[nodiscard]] const FileStamp& DiskStamp() const { return m_diskStamp; }
    // The document's path names a device, a pipe or a socket, whose bytes
    // were not read: the document is empty and never saved over it.
    [[nodiscard]] bool IsUnreadSpecialFile() const { return m_unreadSpecialFile; }
    // The document's path names a block device, read and saved in place.
    [[nodiscard]] bool IsBlockDevice() const { return m_blockDevice; }
    // Whether bytes the user has not edited are read from the file when
    // shown: another program's change to the file then shows through.
    [[nodiscard]] bool ReadsFromFile() const;
    // Another program changed the file and the user keeps the document:
    // what is not edited is read from the file as it is now, not from blocks
    // read before the change.
    void ForgetFileReads();
    // The file the document reads its unedited bytes from; null when none.
    [[nodiscard]] FileSource* CurrentFile() const { return m_bytes.CurrentFile(); }

    // Empties the document and gives its memory back; the modified flag stays.
    void DeleteContents();
    // New: empty, no path, not modified.
    bool OnNewDocument();
    // Loads the file whole. When it cannot be opened the document stays as it
    // was; a failure after that leaves it empty and untitled (so that Save
    // cannot write the empty document over the file). The failure is
    // returned, for the caller to tell; Kind::Cancelled is the user's own stop.
    [[nodiscard]] OpenResult OnOpenDocument(const std::string& path, const ProgressCallback& progress = {});
    // Saves the document to `path`; a failure leaves the document as it was
    // (still modified) and, as far as the disk allows, the file on disk
    // intact, and is returned (and kept as LastSaveError). Over the
    // document's own file, unchanged by others and of the same length, only
    // the changed ranges are written, in place; otherwise the whole document
    // goes to a new file renamed over the old one. A block device is saved only in place; any other path
    // that leads to anything but a regular file is refused.
    [[nodiscard]] FileError OnSaveDocument(const std::string& path, const ProgressCallback& progress = {});
    // How the last save ended: whether it left the file damaged, and where
    // the new content was kept then.
    [[nodiscard]] const FileError& LastSaveError() const { return m_lastSaveError; }
    // Puts `path`, the file of an interrupted save in place, back as it was before
    // that save, from its `journal`, and removes the journal; a failure is
    // returned and leaves the journal for another try.
    [[nodiscard]] FileError RestoreInterruptedSave(const std::string& path, SaveJournal& journal);

    // The one way to change bytes: replaces up to `length` bytes at `offset`
    // by `count` new bytes, recorded for undo. `coalesce` folds the second
    // digit of a typed hex byte into the record of the first. Offsets outside
    // [0, size] are ignored. Throws std::bad_alloc with nothing changed.
    void ReplaceRange(std::int64_t offset, std::int64_t length, const std::uint8_t* newBytes, std::int64_t count,
                      bool coalesce);
    // The same edit, never coalesced, taking the new bytes over as a store of
    // their own instead of copying them: for edits as large as the file, such
    // as Replace All.
    void ReplaceRange(std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>&& newBytes);
    // Replaces up to `length` bytes at `offset` by `count` copies of `value`,
    // recorded for undo like any edit: Insert Bytes.
    void ReplaceRangeByFill(std::int64_t offset, std::int64_t length, std::int64_t count, std::uint8_t value);
    bool Undo(std::int64_t& caretOffset);
    bool Redo(std::int64_t& caretOffset);

private:
    // Records and carries out the edit at `offset` that removes up to
    // `length` bytes and brings in the piece `makePiece()` returns (none when
    // `inserts` is false). The piece is made last, after everything else that
    // can run out of memory, so that a failure leaves everything as it was.
    template <typename MakePiece>
    void ReplaceByPiece(std::int64_t offset, std::int64_t length, bool inserts, const MakePiece& makePiece);
    // Whether [offset, offset + length) is a valid edit; cuts `length` to the end.
    [[nodiscard]] bool ClampEdit(std::int64_t offset, std::int64_t& length, bool inserts) const;
    [[nodiscard]] bool MergesIntoTop(std::int64_t offset, std::int64_t removeLength, std::int64_t count,
                                     bool coalesce) const;
    // A new edit: the undone ones can no longer be redone.
    void DropRedoRecords();
    void SetModifiedFlag(bool modified);
    void UpdateAllViews(const DocumentChange& change);
    template <typename Call>
    void NotifyObservers(const Call& call);
    // Saves in place when the document and `path` allow it, else whole.
    [[nodiscard]] FileError SaveChosen(const std::string& path, const ProgressCallback& progress);
    // Writes the `ranges` of the document over its own file, in place.
    [[nodiscard]] FileError SavePatched(const std::string& path, const WriteRanges& ranges,
                                        const ProgressCallback& progress);
    // Writes the whole document to `path` through a new file renamed over it.
    [[nodiscard]] FileError SaveWhole(const std::string& path, const ProgressCallback& progress);
    // After a save of a document that reads its file on demand: reads from
    // the saved file, open as `descriptor` (taken over), from now on.
    void ReadFromSavedFile(int descriptor);
    // Closes the files kept open after a save that no piece reads any more,
    // and those the journal reads little of once that little is copied into
    // memory: an unnamed file keeps its room on the disk while it is open.
    void LetGoOfOlderFiles();
    // Makes the open `file` the document's bytes.
    [[nodiscard]] FileError Load(InputFile& file, const ProgressCallback& progress);
    [[nodiscard]] std::int64_t Depth() const { return static_cast<std::int64_t>(m_undoStack.size()); }

    PieceTable m_bytes;
    std::vector<EditRecord> m_undoStack;
    std::vector<EditRecord> m_redoStack;
    std::int64_t m_savedDepth = 0;
    bool m_modified = false;
    std::string m_pathName;
    FileStamp m_diskStamp;
    bool m_unreadSpecialFile = false;
    bool m_blockDevice = false;
    std::int64_t m_memoryCopyLimit = -1;
    FileError m_lastSaveError;
    std::vector<DocumentObserver*> m_observers;
    // How deep notifications are nested; observers removed meanwhile leave an empty slot.
    int m_notifying = 0;
};

}  // namespace byteloom
