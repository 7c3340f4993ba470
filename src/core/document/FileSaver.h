#pragma once

#include "core/document/ChunkedWriter.h"
#include "core/document/FileAttributes.h"
#include "core/document/FileError.h"
#include "core/document/FileStamp.h"
#include "core/document/Progress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace byteloom {

class ByteSource;
class TemporaryFile;

// Writes a whole document to a file without ever leaving it half written:
// the bytes go to a new file in the target's folder (unnamed while it is
// written, where the file system allows), are flushed to disk, get the
// target's owner, extended attributes (access control lists among them) and
// permission bits, and then replace the target in one rename. Where a rename
// cannot do that (the target has other hard links that it would cut off, its
// folder may not be written, its owner and group could not be kept, it is a
// mount point) an InPlaceWriter writes into the file itself. A target that
// this process may not open for writing is never replaced, and one that is
// not a regular file (a device, a pipe, a socket) is refused. Symbolic links
// are followed, except another user's link in a shared sticky folder, which
// is refused.
class FileSaver {
public:
    static constexpr std::int64_t MaxChunk = ChunkedWriter::MaxChunk;

    FileSaver(std::string path, ProgressCallback progress);

    // Saves all of `bytes`, read span by span.
    [[nodiscard]] FileError Save(const ByteSource& bytes);
    // The saved file as written, taken from the descriptor that wrote it (a
    // rename keeps it): what another program does to the name afterwards is
    // a change of its own, not part of the save.
    [[nodiscard]] const FileStamp& WrittenStamp() const { return m_written; }

private:
    // What SaveThroughTemporary returns when only writing in place can save the file.
    enum class Outcome { Done, WriteInPlace };

    [[nodiscard]] FileError ResolveTarget();
    [[nodiscard]] Outcome SaveThroughTemporary(TemporaryFile& temporary, const ByteSource& bytes, FileError& result);
    [[nodiscard]] FileError SaveInPlace(const ByteSource& bytes);

    std::string m_path;
    std::string m_target;
    ProgressCallback m_progress;
    // Those of the file being replaced; none when the save makes a new file.
    std::optional<FileAttributes> m_attributes;
    bool m_mustWriteInPlace = false;
    FileStamp m_written;
};

}  // namespace byteloom
