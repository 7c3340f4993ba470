#pragma once

#include "core/document/FileError.h"
#include "core/document/Progress.h"

#include <cstdint>
#include <string>

namespace byteloom {

// Writes a whole document to a file without ever leaving it half written:
// the bytes go to a new file beside the target, are flushed to disk, get the
// target's owner, extended attributes (access control lists among them) and
// permission bits, and then replace the target in one rename. When no file
// can be made beside the target, when it could not keep the target's owner
// and group, or when the target has other hard links that a rename would cut
// off, the bytes are written in place instead. A target that this process may
// not open for writing is never replaced. A symbolic link is followed: the
// file it points to is replaced.
class FileSaver {
public:
    static constexpr std::int64_t MaxChunk = 0x4000000;

    FileSaver(std::string path, ProgressCallback progress);

    [[nodiscard]] FileError Save(const std::uint8_t* data, std::int64_t size);

private:
    [[nodiscard]] FileError SaveThroughTemporary(const std::string& temporary, int descriptor, const std::uint8_t* data,
                                                 std::int64_t size);
    [[nodiscard]] FileError SaveInPlace(const std::uint8_t* data, std::int64_t size);
    [[nodiscard]] FileError WriteAll(int descriptor, const std::uint8_t* data, std::int64_t size, bool cancellable);
    [[nodiscard]] FileError WriteError(int error) const;
    void ResolveTarget();

    std::string m_path;
    std::string m_target;
    ProgressCallback m_progress;
    bool m_targetExists = false;
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
    bool m_mustWriteInPlace = false;
};

}  // namespace byteloom
