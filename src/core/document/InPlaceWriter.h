#pragma once

#include "core/bytes/Progress.h"
#include "core/document/ChunkedWriter.h"
#include "core/document/TemporaryFile.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"

#include <cstdint>
#include <string>

struct stat;

namespace byteloom {

class ByteSource;
class FileSource;

// Writes a save's bytes into the file itself, for the regular files that a
// new file renamed over them cannot replace: one with other hard links, in a
// folder this user may not write, whose owner could not be kept, a bind
// mount. The bytes first go whole to a copy, beside the file or else among
// the user's temporary files, and reach the disk there; the file is touched
// only then, and only when it has room for them. Should writing into it fail
// all the same, the copy stays, named in the message, and the error says the
// file is damaged. The copy is named ".<file name>.byteloom-saving-XXXXXX".
//
// The file is overwritten from the copy, never from the document: the
// document may read its unchanged bytes from this very file, and an edit
// that moved them would read them after they were overwritten. For the same
// reason such a file is not written without a copy, and its old bytes, which
// undone and redone edits may still need, are first copied to an unnamed
// file that the document then reads instead.
class InPlaceWriter {
public:
    static constexpr const char* CopyTag = "byteloom-saving";

    // `path` as the user gave it (for the messages), `target` the file it
    // names once links are followed.
    InPlaceWriter(std::string path, std::string target, ProgressCallback progress, std::int64_t size);
    ~InPlaceWriter();
    InPlaceWriter(const InPlaceWriter&) = delete;
    InPlaceWriter& operator=(const InPlaceWriter&) = delete;
    InPlaceWriter(InPlaceWriter&&) = delete;
    InPlaceWriter& operator=(InPlaceWriter&&) = delete;

    // The file the document reads its unchanged bytes from (see FileSaver).
    void SetDocumentFile(FileSource* file) { m_documentFile = file; }

    // Writes all of `bytes`, which must be as many as given to the constructor.
    [[nodiscard]] FileError Write(const ByteSource& bytes);
    // The file as this writer left it, taken from the descriptor it wrote.
    [[nodiscard]] const FileStamp& WrittenStamp() const { return m_written; }
    // With a document file: the written file, open for reading only; the caller owns it.
    [[nodiscard]] int TakeWrittenFile();

private:
    [[nodiscard]] FileError WriteCopy(const ByteSource& bytes);
    // Whether the document reads from the file `status` describes.
    [[nodiscard]] bool DocumentReads(const struct stat& status) const;
    [[nodiscard]] FileError KeepOldContent();
    [[nodiscard]] FileError OverwriteFromCopy(int descriptor, std::int64_t size);
    [[nodiscard]] FileError Overwrite(int descriptor, const ByteSource& bytes);
    [[nodiscard]] FileError DamagedError(int error);

    std::string m_path;
    std::string m_target;
    ChunkedWriter m_writer;
    TemporaryFile m_copy;
    FileStamp m_written;
    FileSource* m_documentFile = nullptr;
    int m_writtenFile = -1;
};

}  // namespace byteloom
