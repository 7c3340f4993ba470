#pragma once

#include "core/bytes/Progress.h"
#include "core/document/ChunkedWriter.h"
#include "core/document/FileAttributes.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace byteloom {

class ByteSource;
class FileSource;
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
//
// Before the new file is written the file system must have room for all of
// it, the old file's blocks counting as taken until the rename. Bytes that
// could not be read while they were written fail the save before the file
// is replaced or overwritten.
class FileSaver {
public:
    static constexpr std::int64_t MaxChunk = ChunkedWriter::MaxChunk;

    FileSaver(std::string path, ProgressCallback progress);
    // Closes the saved file unless it was taken.
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;
    FileSaver(FileSaver&&) = delete;
    FileSaver& operator=(FileSaver&&) = delete;

    // The file the saved bytes' unchanged parts are read from, as the
    // document holds it open: should the save overwrite that very file, its
    // old bytes are first copied aside for the pieces that refer to them,
    // and the saved file is kept open for reading (TakeWrittenFile).
    void SetDocumentFile(FileSource* file) { m_documentFile = file; }

    // Saves all of `bytes`, read span by span.
    [[nodiscard]] FileError Save(const ByteSource& bytes);
    // The saved file as written, taken from the descriptor that wrote it (a
    // rename keeps it): what another program does to the name afterwards is
    // a change of its own, not part of the save.
    [[nodiscard]] const FileStamp& WrittenStamp() const { return m_written; }
    // After a save with a document file: a descriptor, open for reading
    // only, of the file the save wrote, whatever its name leads to by now;
    // the caller owns it. -1 when none could be had.
    [[nodiscard]] int TakeWrittenFile();

private:
    // What SaveThroughTemporary returns when only writing in place can save the file.
    enum class Outcome { Done, WriteInPlace };

    [[nodiscard]] FileError ResolveTarget();
    [[nodiscard]] Outcome SaveThroughTemporary(TemporaryFile& temporary, const ByteSource& bytes, FileError& result);
    [[nodiscard]] FileError SaveInPlace(const ByteSource& bytes);
    [[nodiscard]] FileError CheckRoom(int descriptor, std::int64_t size) const;

    std::string m_path;
    std::string m_target;
    ProgressCallback m_progress;
    // Those of the file being replaced; none when the save makes a new file.
    std::optional<FileAttributes> m_attributes;
    bool m_mustWriteInPlace = false;
    FileStamp m_written;
    FileSource* m_documentFile = nullptr;
    int m_writtenFile = -1;
};

}  // namespace byteloom
