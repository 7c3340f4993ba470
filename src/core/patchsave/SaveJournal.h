#pragma once

#include "core/bytes/Progress.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"
#include "core/patchsave/WriteRange.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {

// Which file a journal belongs to and what it holds.
struct SaveJournalHeader {
    std::string TargetPath;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    // The file's length, which a save in place never changes.
    std::int64_t Size = 0;
    // The file as it was before the save began.
    FileStamp Before;
    WriteRanges Ranges;
};

// The bytes a save in place is about to overwrite, kept in a file of their
// own before the first byte of the file is written and removed once the
// file's new bytes are on disk. When the program dies in between, the
// journal is still there at the next open and the file can be put back as it
// was. A journal ends with a checksum over everything before it: one cut
// short by a crash while it was being written is recognised and ignored (the
// file was not touched yet then).
class SaveJournal {
public:
    enum class State { Missing, Torn, Valid };

    SaveJournal() = default;
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;
    SaveJournal(SaveJournal&& other) noexcept;
    SaveJournal& operator=(SaveJournal&& other) noexcept;

    // ".<name>.byteloom-journal" in the folder of `target`.
    [[nodiscard]] static std::string PathBeside(const std::string& target);
    // The journal of a file whose folder may not be written (or does not
    // outlive a restart, as /dev), named after the file's device and inode,
    // in $XDG_STATE_HOME/byteloom/journals or ~/.local/state/byteloom/journals;
    // empty when neither is known.
    [[nodiscard]] static std::string PathInStateFolder(std::uint64_t device, std::uint64_t inode);

    // Writes the journal of `header` at `path` (in a folder made if needed),
    // with the old bytes of its ranges read from the descriptor `source`, and
    // syncs it and its folder. `progress` is told of every chunk and may
    // cancel. Bytes that could not be read refuse the journal: it would
    // restore zeros.
    [[nodiscard]] FileError Create(const std::string& path, const SaveJournalHeader& header, int source,
                                   const ProgressCallback& progress, std::int64_t progressTotal);
    // Opens the journal at `path` and checks it whole.
    [[nodiscard]] State Open(const std::string& path);

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] const SaveJournalHeader& Header() const { return m_header; }
    // The journal's length in bytes.
    [[nodiscard]] std::int64_t Length() const { return m_length; }
    // Where the old bytes of range `index` lie in the journal.
    [[nodiscard]] std::int64_t OldBytesAt(std::size_t index) const { return m_oldBytesAt[index]; }
    [[nodiscard]] int Descriptor() const { return m_descriptor; }

    // Writes the old bytes back into `target`, a descriptor of the file open
    // for writing, and syncs it; 0 or the system's error number.
    [[nodiscard]] int RestoreInto(int target) const;
    // Removes the journal's name (syncing its folder); the descriptor stays open.
    void Remove();
    // Closes the journal, leaving the file where it is.
    void Close();

private:
    [[nodiscard]] bool ReadHeader();
    [[nodiscard]] bool ChecksumHolds() const;
    void LayOut(std::int64_t headerLength);

    std::string m_path;
    int m_descriptor = -1;
    std::int64_t m_length = 0;
    SaveJournalHeader m_header;
    std::vector<std::int64_t> m_oldBytesAt;
};

// Syncs the folder that holds `path`, so that a name made or removed there lasts.
void SyncFolderOf(const std::string& path);

}  // namespace byteloom
