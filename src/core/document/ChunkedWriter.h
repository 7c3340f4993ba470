#pragma once

#include "core/document/Progress.h"

#include <cstdint>

namespace byteloom {

// Writes the bytes of one save in pieces of at most MaxChunk and reports the
// progress of all its passes as one: a save that writes its bytes twice
// (once to a copy, once into the file) counts both.
class ChunkedWriter {
public:
    static constexpr std::int64_t MaxChunk = 0x4000000;
    // What Write returns when the user cancelled: a value no write gives.
    static constexpr int Cancelled = -1;

    ChunkedWriter(ProgressCallback progress, std::int64_t total);

    // Writes `size` bytes at the descriptor's position. Returns 0, the
    // system's error number, or Cancelled when `cancellable` and the progress
    // callback asked to stop.
    [[nodiscard]] int Write(int descriptor, const std::uint8_t* data, std::int64_t size, bool cancellable);
    // Counts the next write from `done`, as when a pass starts over.
    void Rewind(std::int64_t done) { m_done = done; }

    // Makes what was written to `descriptor` reach the disk. Returns 0 or the
    // system's error number; a device or pipe that cannot be flushed is no failure.
    [[nodiscard]] static int Flush(int descriptor);

private:
    ProgressCallback m_progress;
    std::int64_t m_total = 0;
    std::int64_t m_done = 0;
};

}  // namespace byteloom
