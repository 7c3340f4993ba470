#include "core/document/HugePageVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace byteloom {
namespace {

// Lists cross from heap blocks to mapped huge-page blocks as they grow; the
// contents must survive every move and every block must be fully usable.
TEST(HugePageVectorTest, GrowingListsKeepTheirContentsAcrossBlockKinds)
{
    std::vector<std::int64_t, HugePageAllocator<std::int64_t>> list;
    for (std::int64_t k = 0; k < 3 * 1024 * 1024; ++k)
        list.push_back(k * 7);
    for (std::int64_t k = 0; k < 3 * 1024 * 1024; k += 4099)
        ASSERT_EQ(list[static_cast<std::size_t>(k)], k * 7);
    list.shrink_to_fit();
    EXPECT_EQ(list.back(), (3 * 1024 * 1024 - 1) * 7);
}

TEST(HugePageVectorTest, ReservedByteArraysFillLikeAnyOther)
{
    for (const std::size_t size : {std::size_t{100}, std::size_t{5 * 1024 * 1024 + 3}}) {
        std::vector<std::uint8_t> bytes;
        ReserveWithHugePages(bytes, size);
        EXPECT_GE(bytes.capacity(), size);
        bytes.assign(size, 0x5A);
        EXPECT_EQ(bytes.front(), 0x5A);
        EXPECT_EQ(bytes.back(), 0x5A);
        // A smaller reservation later changes nothing.
        ReserveWithHugePages(bytes, 10);
        EXPECT_EQ(bytes.size(), size);
    }
}

}  // namespace
}  // namespace byteloom
