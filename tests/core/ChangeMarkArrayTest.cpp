/*
 * Tests ChangeMarkArray, a plain array of one-byte marks, against a std::vector reference. The
 * first test applies random insertions, erasures, writes and clears; the second clears a marked
 * span of more than 12 MiB. In both Insert and Write, a null values pointer is expected to set
 * each new or written mark to 1.
 */
#include "core/document/ChangeMarkArray.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace byteloom {
namespace {

using Marks = std::vector<std::uint8_t>;

Marks Contents(const ChangeMarkArray& marks)
{
    return {marks.Data(), marks.Data() + marks.Size()};
}

// The array keeps only the span of possibly non-zero marks up to date and
// moves nothing else; compare it with a plain vector over many random edits.
TEST(ChangeMarkArray, MatchesAPlainArrayOverRandomEdits)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The limit must be positive. Every call passes size + 1 or a fixed bound, so it never
        // reaches the modulo with zero.
        auto below = [&](std::int64_t limit) { return static_cast<std::int64_t>(random() % static_cast<unsigned>(limit)); };
        ChangeMarkArray marks;
        const std::int64_t initial = below(300);
        marks.AssignZeroed(initial);
        Marks reference(static_cast<std::size_t>(initial), 0);

        for (int step = 0; step < 300; ++step) {
            const std::int64_t size = static_cast<std::int64_t>(reference.size());
            // The offset may equal the size, which makes an insertion an append.
            const std::int64_t offset = below(size + 1);
            const std::int64_t count = below(40) + 1;
            Marks values(static_cast<std::size_t>(count));
            for (auto& value : values)
                value = static_cast<std::uint8_t>(random() % 3);
            const bool explicitValues = random() % 2 == 0;
            // Cases 0 to 2 insert, 3 to 5 erase and 6 writes. Case 7 clears only one time in four.
            switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                marks.Insert(offset, count, explicitValues ? values.data() : nullptr);
                reference.insert(reference.begin() + offset, values.begin(), values.end());
                if (!explicitValues)
                    std::fill(reference.begin() + offset, reference.begin() + offset + count, 1);
                break;
            case 3:
            case 4:
            case 5: {
                // Erasures and writes are clamped to the marks after the offset. At the end of the
                // array they touch nothing.
                const std::int64_t removed = std::min(count, size - offset);
                marks.Erase(offset, removed);
                reference.erase(reference.begin() + offset, reference.begin() + offset + removed);
                break;
            }
            case 6: {
                const std::int64_t written = std::min(count, size - offset);
                marks.Write(offset, written, explicitValues ? values.data() : nullptr);
                for (std::int64_t i = 0; i < written; ++i)
                    reference[static_cast<std::size_t>(offset + i)] = explicitValues ? values[static_cast<std::size_t>(i)] : 1;
                break;
            }
            default:
                if (random() % 4 == 0) {
                    marks.ClearAll();
                    std::fill(reference.begin(), reference.end(), 0);
                }
                break;
            }
            // The whole array is compared after every step, so a failure names the step that
            // caused it.
            ASSERT_EQ(Contents(marks), reference) << "step " << step;
        }
    }
}

TEST(ChangeMarkArray, ClearingALargeMarkedSpanZeroesEveryMark)
{
    constexpr std::int64_t size = 12 * 1024 * 1024 + 123;
    ChangeMarkArray marks;
    marks.AssignZeroed(size);
    marks.Write(5, size - 10, nullptr);
    marks.ClearAll();
    const Marks contents = Contents(marks);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), 0), size);
    // Marks written afterwards, and the room grown into, start from zero.
    marks.Insert(size, 3, nullptr);
    marks.Erase(0, 1);
    EXPECT_EQ(marks.At(size - 1), 1);
    EXPECT_EQ(marks.At(size - 4), 0);
}

}  // namespace
}  // namespace byteloom
