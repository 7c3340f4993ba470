#include "core/document/HugePageVector.h"

#include "core/bytes/HugePage.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace byteloom {

namespace {

constexpr auto kHugePageBytes = static_cast<std::uintptr_t>(kHugePage);
// Below two huge pages the advice rarely finds a whole one to apply to.
constexpr std::size_t kAdviseFrom = 2 * kHugePageBytes;

}  // namespace

void AdviseHugePages(void* data, std::size_t bytes)
{
    if (data == nullptr || bytes < kAdviseFrom)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t alignedBegin = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t alignedEnd = (begin + bytes) & ~(kHugePageBytes - 1);
    if (alignedBegin < alignedEnd)
        madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
}

void* AllocateHugePageBlock(std::size_t bytes)
{
    if (bytes < kAdviseFrom) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
            return block;
        throw std::bad_alloc();
    }
    // Map one huge page more than asked, keep the aligned part and give the
    // rest back, so that every page of the block can be a huge one.
    const std::size_t length = (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    void* mapping = mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (aligned > begin)
        munmap(mapping, aligned - begin);
    if (const std::uintptr_t tail = begin + length + kHugePageBytes - (aligned + length); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeHugePageBlock(void* block, std::size_t bytes)
{
    if (block == nullptr)
        return;
    if (bytes < kAdviseFrom) {
        std::free(block);
        return;
    }
    munmap(block, (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
}

}  // namespace byteloom
