#pragma once

#include <cstdint>
#include <string>

namespace byteloom {

// What identifies one state of a file on disk: which file the name leads to
// and when it last changed. A save of the program's own leaves a new stamp
// that the watch records, so only other programs' changes count.
struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::int64_t ChangedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

[[nodiscard]] FileStamp StampOf(const std::string& path);

// Watches the open document's file for changes made by other programs: the
// system reports that something happened to the file; this decides whether
// it is news (the file is not as the program last loaded, saved or accepted
// it) and makes sure the user is asked once per change.
class ExternalChangeWatch {
public:
    // After a load or save of `path` (empty for an untitled document).
    void Watch(const std::string& path);
    [[nodiscard]] const std::string& Path() const { return m_path; }
    // The system says the file changed; true when it is a change the user
    // has not been told of.
    bool NoteChange();
    // True once for each change noted: the caller asks the user now.
    [[nodiscard]] bool TakePending();
    // The user kept the document: the file as it is now is known.
    void Accept();

private:
    std::string m_path;
    FileStamp m_known;
    bool m_pending = false;
};

// "name has been changed by another program. Reload it?", warning that the
// document's changes would be lost when it is modified.
[[nodiscard]] std::string ExternalChangeQuestion(const std::string& displayName, bool documentModified);

}  // namespace byteloom
