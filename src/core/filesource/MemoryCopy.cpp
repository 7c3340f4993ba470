#include "core/filesource/MemoryCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace byteloom {

MemoryCopy::MemoryCopy(int descriptor, std::int64_t size, const FileStamp& stamp)
    : m_descriptor(descriptor), m_size(size), m_stamp(stamp)
{
    try {
        m_thread = std::thread(&MemoryCopy::Run, this);
    } catch (const std::system_error&) {
        m_finished.store(true, std::memory_order_release);
    }
}

MemoryCopy::~MemoryCopy()
{
    m_stop.store(true, std::memory_order_relaxed);
    Wait();
}

void MemoryCopy::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void MemoryCopy::Run()
{
    // Only this thread touches m_bytes until m_copied or m_finished says so.
    try {
        m_bytes.AssignZeroed(m_size);
    } catch (const std::bad_alloc&) {
        m_finished.store(true, std::memory_order_release);
        return;
    }
    std::int64_t done = 0;
    while (done < m_size && !m_stop.load(std::memory_order_relaxed)) {
        const std::int64_t step = std::min(StepBytes, m_size - done);
        std::int64_t got = 0;
        while (got < step) {
            const ssize_t read = pread(m_descriptor, m_bytes.Data() + done + got, static_cast<std::size_t>(step - got),
                                       static_cast<off_t>(done + got));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                break;
            got += read;
        }
        if (got < step)
            break;  // cut short or unreadable: the reader reads the rest from the file and reports it
        done += step;
        m_copied.store(done, std::memory_order_release);
    }
    // Whole only when the file was not changed while it was copied: a copy
    // taken across another program's change would mix two states.
    if (done == m_size && StampOfDescriptor(m_descriptor) == m_stamp)
        m_whole.store(true, std::memory_order_release);
    m_finished.store(true, std::memory_order_release);
}

std::int64_t DefaultMemoryCopyLimit()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    const std::int64_t physical = static_cast<std::int64_t>(pages) * pageSize;
    return std::min<std::int64_t>(physical / 8, std::int64_t{4} << 30);
}

}  // namespace byteloom
