#pragma once

#include "core/document/ChunkedWriter.h"
#include "core/document/FileError.h"
#include "core/document/FileStamp.h"
#include "core/document/Progress.h"
#include "core/document/TemporaryFile.h"

#include <cstdint>
#include <string>

namespace byteloom {

class ByteSource;

// Writes a save's bytes into the file itself, for the regular files that a
// new file renamed over them cannot replace: one with other hard links, in a
// folder this user may not write, whose owner could not be kept, a bind
// mount. The bytes first go whole to a copy, beside the file or else among
// the user's temporary files, and reach the disk there; the file is touched
// only then, and only when it has room for them. Should writing into it fail
// all the same, the copy stays, named in the message, and the error says the
// file is damaged. The copy is named ".<file name>.byteloom-saving-XXXXXX".
class InPlaceWriter {
public:
    static constexpr const char* CopyTag = "byteloom-saving";

    // `path` as the user gave it (for the messages), `target` the file it
    // names once links are followed.
    InPlaceWriter(std::string path, std::string target, ProgressCallback progress, std::int64_t size);

    // Writes all of `bytes`, which must be as many as given to the constructor.
    [[nodiscard]] FileError Write(const ByteSource& bytes);
    // The file as this writer left it, taken from the descriptor it wrote.
    [[nodiscard]] const FileStamp& WrittenStamp() const { return m_written; }

private:
    [[nodiscard]] FileError WriteCopy(const ByteSource& bytes);
    [[nodiscard]] FileError Overwrite(int descriptor, const ByteSource& bytes);
    [[nodiscard]] FileError DamagedError(int error);

    std::string m_path;
    std::string m_target;
    ChunkedWriter m_writer;
    TemporaryFile m_copy;
    FileStamp m_written;
};

}  // namespace byteloom
