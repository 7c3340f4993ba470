#include "core/platform/MulDiv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace byteloom {
namespace {

// The extremes of both widths: products far beyond 64 bits, the most
// negative values (whose magnitude has no positive counterpart), and results
// that just fit or just miss. Run under the sanitizers these also show that
// nothing overflows on the way.
TEST(MulDiv, ExtremeInputsGiveTheExactRoundedQuotientOrMinusOne)
{
    using Limits = std::numeric_limits<std::int64_t>;
    constexpr std::int64_t max = Limits::max();
    constexpr std::int64_t min = Limits::min();
    struct Case {
        std::int64_t number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {max, max, max, max},
        {min, min, min, min},
        {min, max, max, min},
        {max, max, -max, -max},
        {min, 1, 1, min},
        {min, -1, -1, min},
        {min, 1, -1, -1},   // 2^63 does not fit
        {min, -1, 1, -1},
        {max, max, 1, -1},
        {max, 2, 2, max},
        {max, 1, 2, std::int64_t{1} << 62},     // 2^62 - 0.5, away from zero
        {min + 1, 1, 2, -(std::int64_t{1} << 62)},
        {min, 1, 2, -(std::int64_t{1} << 62)},
        {min, 3, 4, -6917529027641081856},       // exactly -0.75 * 2^63
        {max, 0, min, 0},
        {min, min, 0, -1},
        {0, 0, -1, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(MulDiv(test.number, test.numerator, test.denominator), test.expected)
            << test.number << " * " << test.numerator << " / " << test.denominator;
}

TEST(MulDiv, ThirtyTwoBitResultsThatDoNotFitGiveMinusOne)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {max, max, max, max}, {min, min, min, min}, {min, max, max, min}, {min, 1, -1, -1}, {min, -1, 1, -1},
        {max, max, 1, -1},    {min, min, 1, -1},    {max, 1, 2, 1 << 30}, {min, 1, 2, -(1 << 30)},
        {min, 1, 1, min},     {max, 1, 0, -1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(MulDiv(test.a, test.b, test.c), test.expected) << test.a << " * " << test.b << " / " << test.c;
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(170, 120, 96), 213);   // 212.5
    EXPECT_EQ(MulDiv(-170, 120, 96), -213);
    EXPECT_EQ(MulDiv(170, -120, 96), -213);
    EXPECT_EQ(MulDiv(5, 1, 3), 2);          // 1.67
    EXPECT_EQ(MulDiv(4, 1, 3), 1);          // 1.33
    EXPECT_EQ(MulDiv(std::int64_t{3000000000}, std::int64_t{3}, std::int64_t{2}), 4500000000LL);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
}  // namespace byteloom
