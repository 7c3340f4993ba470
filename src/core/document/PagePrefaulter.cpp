#include "core/document/PagePrefaulter.h"

#include <sys/mman.h>

#include <algorithm>
#include <system_error>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace byteloom {

PagePrefaulter::PagePrefaulter(std::uint8_t* data, std::int64_t length, std::int64_t piece)
    : m_data(data), m_length(length), m_piece(piece)
{
    try {
        m_thread = std::thread(&PagePrefaulter::Run, this);
    } catch (const std::system_error&) {
        // No thread to be had: the load goes on and faults the pages in itself.
        m_ready.store(m_length);
    }
}

PagePrefaulter::~PagePrefaulter()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PagePrefaulter::Run()
{
    constexpr std::int64_t kPage = 4096;
    std::int64_t done = 0;
    while (done < m_length && !m_stop) {
        const std::int64_t end = std::min(m_length, done + m_piece);
        const std::int64_t first = done / kPage * kPage;
        const std::int64_t last = (end + kPage - 1) / kPage * kPage;
        if (madvise(m_data + first, static_cast<std::size_t>(last - first), MADV_POPULATE_WRITE) != 0) {
            // Without the call (older systems) the reader faults the pages in itself.
            break;
        }
        done = end;
        m_ready.store(done);
        m_ready.notify_all();
    }
    m_ready.store(m_length);
    m_ready.notify_all();
}

void PagePrefaulter::WaitFor(std::int64_t end)
{
    end = std::min(end, m_length);
    for (std::int64_t ready = m_ready.load(); ready < end; ready = m_ready.load())
        m_ready.wait(ready);
}

}  // namespace byteloom
