#pragma once

#include "core/bytes/LargeByteArray.h"
#include "core/files/FileStamp.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace byteloom {

// A copy of a whole file into memory, made on a thread of its own after the
// file was opened, so that the first screen never waits for it. The bytes
// [0, Copied()) may be read from Data() at any time; once Whole(), the copy
// holds the file exactly as it was opened, and what another program does to
// the file afterwards no longer reaches the reader. A copy that cannot get
// its memory, fails to read or finds the file changed stops and is never
// whole; the reader goes on reading the file.
class MemoryCopy {
public:
    // Bytes read per step: the reader sees the copy grow by this much.
    static constexpr std::int64_t StepBytes = 4 << 20;

    // Starts copying `size` bytes from `descriptor`, which must stay open
    // until this object is gone, whose state when opened was `stamp`.
    MemoryCopy(int descriptor, std::int64_t size, const FileStamp& stamp);
    // Stops the copy and frees its memory.
    ~MemoryCopy();
    MemoryCopy(const MemoryCopy&) = delete;
    MemoryCopy& operator=(const MemoryCopy&) = delete;

    // How many bytes from the start are copied.
    [[nodiscard]] std::int64_t Copied() const { return m_copied.load(std::memory_order_acquire); }
    [[nodiscard]] bool Whole() const { return m_whole.load(std::memory_order_acquire); }
    // Whether the thread has ended, with the copy whole or not.
    [[nodiscard]] bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    [[nodiscard]] const std::uint8_t* Data() const { return m_bytes.Data(); }
    // Waits for the thread to end: for tests and for whoever must know the outcome.
    void Wait();

private:
    void Run();

    int m_descriptor;
    std::int64_t m_size;
    FileStamp m_stamp;
    LargeByteArray m_bytes;
    std::atomic<std::int64_t> m_copied{0};
    std::atomic<bool> m_whole{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Files up to this size are copied into memory after they are opened: an
// eighth of the physical memory, at most 4 GiB.
[[nodiscard]] std::int64_t DefaultMemoryCopyLimit();

}  // namespace byteloom
