#pragma once

#include "core/bytes/Progress.h"
#include "core/files/FileChunk.h"

#include <cstdint>
#include <memory>

namespace byteloom {

class ByteSource;

// Writes the bytes of one save in pieces of at most MaxChunk and reports the
// progress of all its passes as one: a save that writes its bytes twice
// (once to a copy, once into the file) counts both. The bytes are read span
// by span; short spans are gathered into one block before they are written,
// so that a document of many small pieces does not cost a system call each.
class ChunkedWriter {
public:
    static constexpr std::int64_t MaxChunk = MaxFileChunk;
    // What Write returns when the user cancelled: a value no write gives.
    static constexpr int Cancelled = -1;
    // Spans shorter than this are gathered.
    static constexpr std::int64_t GatherSize = 0x100000;

    ChunkedWriter(ProgressCallback progress, std::int64_t total);

    // Writes all of `bytes` at the descriptor's position. Progress is
    // reported after each MaxChunk bytes and after the last. Returns 0, the
    // system's error number, or Cancelled when `cancellable` and the progress
    // callback asked to stop.
    [[nodiscard]] int Write(int descriptor, const ByteSource& bytes, bool cancellable);
    // Counts the next write from `done`, as when a pass starts over.
    void Rewind(std::int64_t done) { m_done = done; }

    // Makes what was written to `descriptor` reach the disk. Returns 0 or the
    // system's error number; a device or pipe that cannot be flushed is no failure.
    [[nodiscard]] static int Flush(int descriptor);

private:
    // Writes `length` bytes now or gathers them; returns 0 or the system's
    // error number. `endsChunk`: the bytes are the last of a chunk.
    [[nodiscard]] int Put(int descriptor, const std::uint8_t* data, std::int64_t length, bool endsChunk);
    [[nodiscard]] int WriteGathered(int descriptor);

    ProgressCallback m_progress;
    std::int64_t m_total = 0;
    std::int64_t m_done = 0;
    // Made on the first short span; without it (no memory) every span is written as it comes.
    std::unique_ptr<std::uint8_t[]> m_gathered;
    std::int64_t m_gatheredLength = 0;
};

}  // namespace byteloom
