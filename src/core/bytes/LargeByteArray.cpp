/*
 * Backs the array with one anonymous private mapping, advised for huge pages and sized to the
 * contents plus headroom, rounded up to whole huge pages. Growth goes through mremap, so existing
 * bytes keep their place in the mapping and are never copied by hand. OpenGap and Erase shift the
 * tail with memmove inside that capacity, while Truncate only lowers the size. Each step that maps
 * memory does so before it touches the current fields, so a std::bad_alloc leaves the array as it
 * was.
 */
#include "core/bytes/LargeByteArray.h"

#include "core/bytes/HugePage.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// Spare room given with a fresh array: an insertion right after a load must
// not have to grow. Untouched room costs address space only.
std::int64_t HeadroomFor(std::int64_t size)
{
    // A 1 MiB array gets the 2 MiB minimum; an 80 MiB one gets 10 MiB.
    return std::max<std::int64_t>(kHugePage, size / 8);
}

std::uint8_t* MapAnonymous(std::int64_t bytes)
{
    void* mapping = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    // The advice's result is not checked: the mapping is usable whether or not huge pages are
    // granted.
    madvise(mapping, static_cast<std::size_t>(bytes), MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(mapping);
}

}  // namespace

LargeByteArray::~LargeByteArray()
{
    Release();
}

LargeByteArray::LargeByteArray(LargeByteArray&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

LargeByteArray& LargeByteArray::operator=(LargeByteArray&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

std::int64_t LargeByteArray::RoundToMapping(std::int64_t bytes)
{
    // Keeps the rounding sum below from overflowing.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() - kHugePage;
    if (bytes < 0 || bytes > limit)
        throw std::bad_alloc();
    // 3 MiB rounds up to 4 MiB, and 0 stays 0.
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void LargeByteArray::AssignZeroed(std::int64_t size)
{
    // Halving the limit leaves room for size plus its headroom without overflow.
    if (size < 0 || size > std::numeric_limits<std::int64_t>::max() / 2)
        throw std::bad_alloc();
    const std::int64_t capacity = RoundToMapping(size + HeadroomFor(size));
    // The new mapping is made before Release, so a failed mmap leaves the old contents in place.
    std::uint8_t* data = MapAnonymous(capacity);
    Release();
    m_data = data;
    m_size = size;
    m_capacity = capacity;
}

void LargeByteArray::Reserve(std::int64_t capacity)
{
    if (capacity > m_capacity)
        Grow(capacity);
}

void LargeByteArray::Grow(std::int64_t needed)
{
    if (needed > std::numeric_limits<std::int64_t>::max() / 2)
        throw std::bad_alloc();
    // At least 1.5 times the old capacity, so repeated small growth stays amortised; with 4 MiB
    // capacity and 5 MiB needed, max(7 MiB, 6 MiB) rounds to 8 MiB.
    const std::int64_t capacity = RoundToMapping(std::max(needed + HeadroomFor(needed), m_capacity + m_capacity / 2));
    // No storage yet: a fresh mapping, and m_size stays 0.
    if (m_data == nullptr) {
        m_data = MapAnonymous(capacity);
        m_capacity = capacity;
        return;
    }
    // Remapping moves page tables, not bytes; on failure the old mapping stays.
    void* moved = mremap(m_data, static_cast<std::size_t>(m_capacity), static_cast<std::size_t>(capacity), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        throw std::bad_alloc();
    madvise(moved, static_cast<std::size_t>(capacity), MADV_HUGEPAGE);
    m_data = static_cast<std::uint8_t*>(moved);
    m_capacity = capacity;
}

void LargeByteArray::Truncate(std::int64_t size)
{
    // A size above the current one changes nothing; a negative one empties the array.
    m_size = std::clamp<std::int64_t>(size, 0, m_size);
}

void LargeByteArray::OpenGap(std::int64_t offset, std::int64_t count)
{
    if (count <= 0)
        return;
    // Reserve can throw before anything moves; offset must lie in [0, Size()].
    Reserve(m_size + count);
    std::memmove(m_data + offset + count, m_data + offset, static_cast<std::size_t>(m_size - offset));
    m_size += count;
}

void LargeByteArray::Erase(std::int64_t offset, std::int64_t count)
{
    if (count <= 0)
        return;
    // Needs offset + count <= Size().
    std::memmove(m_data + offset, m_data + offset + count, static_cast<std::size_t>(m_size - offset - count));
    m_size -= count;
}

void LargeByteArray::Release()
{
    if (m_data != nullptr)
        munmap(m_data, static_cast<std::size_t>(m_capacity));
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

}  // namespace byteloom
