#pragma once

#include "core/bytes/LargeByteArray.h"
#include "core/bytes/Progress.h"
#include "core/files/FileChunk.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"

#include <cstdint>
#include <string>

namespace byteloom {

// A file opened for reading: read whole into a byte array, or handed over to
// be read on demand. The file is open while this object lives, unless its
// descriptor was taken.
class InputFile {
public:
    static constexpr std::int64_t MaxChunk = MaxFileChunk;

    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path` for reading; a folder counts as a file that cannot be opened.
    [[nodiscard]] FileError Open(const std::string& path);

    // The length reported by the system when the file was opened; a block
    // device's is the device's size.
    [[nodiscard]] std::uint64_t Length() const { return m_length; }
    // The file as it was when it was opened, taken from the open file itself:
    // a change made while it is read leaves the name with another stamp.
    [[nodiscard]] const FileStamp& Stamp() const { return m_stamp; }
    [[nodiscard]] bool IsRegularFile() const { return m_regular; }
    [[nodiscard]] bool IsBlockDevice() const { return m_blockDevice; }
    // Whether the bytes can be read at any offset: regular files and block
    // devices. Other devices, pipes and sockets are not read at all.
    [[nodiscard]] bool IsSeekable() const { return m_regular || m_blockDevice; }
    // Hands the open descriptor over to the caller, who closes it.
    [[nodiscard]] int TakeDescriptor();

    // Reads up to `length` bytes in pieces of at most MaxChunk into `bytes`,
    // which the caller sized to `length`, and cuts it to what was read: a file
    // that shrank meanwhile gives exactly the bytes it still had.
    [[nodiscard]] FileError ReadInto(LargeByteArray& bytes, const ProgressCallback& progress);
    // Reads a file that reports no length (such as those under /proc) to its
    // end, growing `bytes` as it goes.
    [[nodiscard]] FileError ReadToEnd(LargeByteArray& bytes, const ProgressCallback& progress);

private:
    int m_descriptor = -1;
    std::uint64_t m_length = 0;
    FileStamp m_stamp;
    bool m_regular = false;
    bool m_blockDevice = false;
    std::string m_path;
};

}  // namespace byteloom
