#pragma once

#include "core/files/FileStamp.h"

#include <string>

namespace byteloom {

// Watches the open document's file for changes made by other programs: the
// system reports that something happened to the file, or the program checks
// on its own; this decides whether it is news (the file is not as the
// program last loaded, saved or accepted it) and makes sure the user is
// asked once per change. The program's own saves leave a new stamp that the
// watch records, so only other programs' changes count.
class ExternalChangeWatch {
public:
    // After a load or save of `path` (empty for an untitled document), whose
    // bytes on disk were `known` when the program read or wrote them.
    void Watch(const std::string& path, const FileStamp& known);
    [[nodiscard]] const std::string& Path() const { return m_path; }
    // The file behind the path is not the one known, told or not.
    [[nodiscard]] bool HasChanged() const;
    // The system says the file changed; true when it is a change the user
    // has not been told of.
    bool NoteChange();
    // True once for each change noted: the caller asks the user now.
    [[nodiscard]] bool TakePending();
    // The user kept the document, or the program itself left the file as it
    // is now (a save that failed halfway): the file as it is now is known.
    void Accept();

private:
    std::string m_path;
    FileStamp m_known;
    // The last state the user was told of (or is about to be).
    FileStamp m_told;
    bool m_pending = false;
};

// "name has been changed by another program. Reload it?", saying what the
// change means for a document that reads its unedited bytes from the file,
// and warning that the document's changes would be lost when it is modified.
[[nodiscard]] std::string ExternalChangeQuestion(const std::string& displayName, bool documentModified,
                                                 bool readsFromFile = false);

// "name has been changed by another program since it was opened. Save over it?"
[[nodiscard]] std::string SaveOverChangedFileQuestion(const std::string& displayName);

}  // namespace byteloom
