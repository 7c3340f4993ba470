#pragma once

#include <cstdint>
#include <string>

struct stat;

namespace byteloom {

// What identifies one state of a file's bytes on disk: which file a name
// leads to, its length and when its bytes last changed. The inode change time
// is left out on purpose: a new owner or new permission bits move it without
// changing a byte.
struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file `path` leads to now (symbolic links followed); a
// missing file has a stamp that says so.
[[nodiscard]] FileStamp StampOf(const std::string& path);
// The stamp of an open file: the one whose bytes are read or were written.
[[nodiscard]] FileStamp StampOfDescriptor(int descriptor);
[[nodiscard]] FileStamp StampFromStatus(const struct stat& status);

}  // namespace byteloom
