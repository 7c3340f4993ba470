#pragma once

#include "core/bytes/Progress.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"
#include "core/patchsave/SaveJournal.h"
#include "core/patchsave/WriteRange.h"

#include <cstdint>
#include <string>

namespace byteloom {

class ByteSource;
class FileSource;

// A save that writes only the changed ranges over the file itself, in time
// with the bytes changed rather than the file's size: for a large file whose
// length stays, and the only save of a block device. Before the first byte of
// the file is written, the bytes about to be overwritten are kept in a
// journal on disk (SaveJournal), so that a save cut short by a crash can be
// undone at the next open; one that fails while writing puts them back at
// once.
//
// The steps are separate so that the document can make ready, between the
// journal and the write, what must not fail once the file has changed.
class PatchSaver {
public:
    PatchSaver(std::string path, ProgressCallback progress);
    // A journal still there when the saver goes was not needed: nothing of
    // the file was written, or all of it was.
    ~PatchSaver();
    PatchSaver(const PatchSaver&) = delete;
    PatchSaver& operator=(const PatchSaver&) = delete;

    // Opens the file for writing; refused when the path no longer leads to
    // the file `source` reads (another program put a new file there).
    [[nodiscard]] FileError OpenTarget(const FileSource& source);
    // Keeps the bytes of `ranges` that `source` reads now in the journal,
    // synced; may be cancelled.
    [[nodiscard]] FileError WriteJournal(const FileSource& source, const WriteRanges& ranges);
    [[nodiscard]] SaveJournal& Journal() { return m_journal; }
    // Writes the bytes of `ranges` read from `document` over the file and
    // syncs it; no longer cancellable. When a write fails, the old bytes are
    // put back from the journal; only when that fails too does the journal
    // stay, and the error says the file is damaged.
    [[nodiscard]] FileError WriteTarget(const ByteSource& document, const WriteRanges& ranges);
    // The file as written.
    [[nodiscard]] const FileStamp& WrittenStamp() const { return m_writtenStamp; }

private:
    [[nodiscard]] std::string JournalPath(const FileSource& source) const;
    [[nodiscard]] bool Report(std::int64_t done) const;

    std::string m_path;
    ProgressCallback m_progress;
    int m_target = -1;
    SaveJournal m_journal;
    // Whether the journal must stay: the file is damaged and it holds what the file was.
    bool m_keepJournal = false;
    std::int64_t m_total = 0;
    FileStamp m_writtenStamp;
};

}  // namespace byteloom
