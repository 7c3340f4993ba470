/*
 * Reduces stat results to FileStamp values, by path or by open descriptor, so that two states of a
 * file can be compared with ==.
 */
#include "core/files/FileStamp.h"

#include <sys/stat.h>

namespace byteloom {

FileStamp StampFromStatus(const struct stat& status)
{
    const auto& modified = status.st_mtim;
    // The modification time in nanoseconds: 2 s and 500 ns give 2000000500; the multiplication is
    // done in 64 bits after the cast.
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(modified.tv_sec) * 1000000000 + modified.tv_nsec};
}

FileStamp StampOf(const std::string& path)
{
    struct stat status {};
    // An empty path or a failing stat gives the default stamp, whose Exists is false.
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    return StampFromStatus(status);
}

FileStamp StampOfDescriptor(int descriptor)
{
    struct stat status {};
    // A negative descriptor gives the default stamp without a system call.
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return {};
    return StampFromStatus(status);
}

}  // namespace byteloom
