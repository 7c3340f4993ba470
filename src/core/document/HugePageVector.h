#pragma once

#include <cstddef>
#include <vector>

namespace byteloom {

// Asks the system to back [data, data + bytes) with huge pages where whole
// ones fit. A hint only: the contents are untouched and nothing fails.
void AdviseHugePages(void* data, std::size_t bytes);

// Reserves room for `count` elements and, for large arrays, advises huge
// pages before anything is written. Filling fresh memory page by page is the
// main cost of an edit record as large as the file (Replace All, a large
// paste and their undo); huge pages cut the number of page faults 512-fold.
// Large blocks mapped on huge-page boundaries with huge pages advised; small
// ones from the heap. For lists private to one operation that may grow to
// millions of entries (Replace All's match offsets).
void* AllocateHugePageBlock(std::size_t bytes);
void FreeHugePageBlock(void* block, std::size_t bytes);

template <class T>
struct HugePageAllocator {
    using value_type = T;
    HugePageAllocator() = default;
    template <class U>
    explicit HugePageAllocator(const HugePageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(AllocateHugePageBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FreeHugePageBlock(block, count * sizeof(T)); }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <class T, class Allocator>
void ReserveWithHugePages(std::vector<T, Allocator>& elements, std::size_t count)
{
    if (count <= elements.capacity())
        return;
    elements.reserve(count);
    AdviseHugePages(elements.data(), elements.capacity() * sizeof(T));
}

}  // namespace byteloom
