#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace byteloom {

// Fresh memory costs a page fault and a zero fill on first touch, which for
// a large file takes longer than reading it. While a load reads one piece,
// this faults in the next ones on another core, so that the two overlap.
// The owner waits for a piece before reading into it.
class PagePrefaulter {
public:
    PagePrefaulter(std::uint8_t* data, std::int64_t length, std::int64_t piece);
    ~PagePrefaulter();
    PagePrefaulter(const PagePrefaulter&) = delete;
    PagePrefaulter& operator=(const PagePrefaulter&) = delete;

    // Blocks until the bytes before `end` are in memory.
    void WaitFor(std::int64_t end);

private:
    void Run();

    std::uint8_t* m_data;
    std::int64_t m_length;
    std::int64_t m_piece;
    std::atomic<std::int64_t> m_ready{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace byteloom
