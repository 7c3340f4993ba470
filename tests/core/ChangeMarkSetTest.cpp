/*
 * Tests ChangeMarkSet, which stores marks as sorted runs [Offset, End), against a plain byte
 * vector over random edits. After every step it checks that the runs are canonical and that no
 * edit reallocated the run storage after Reserve. It also checks that IsChanged and RangesIn agree
 * with the reference. A second test uses a set of 2^40 marks to show that storage follows the runs
 * and not the bytes.
 */
#include "core/document/ChangeMarkSet.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace byteloom {
namespace {

using Marks = std::vector<std::uint8_t>;

Marks Contents(const ChangeMarkSet& marks)
{
    Marks contents(static_cast<std::size_t>(marks.Size()));
    marks.CopyTo(0, marks.Size(), contents.data());
    return contents;
}

// Any non-zero byte counts as marked, and a mark next to the last run extends that run. For
// example, {1, 1, 0, 2} gives {0, 2} and {3, 4}.
MarkRanges RangesOf(const Marks& marks)
{
    MarkRanges ranges;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == 0)
            continue;
        const auto offset = static_cast<std::int64_t>(i);
        if (!ranges.empty() && ranges.back().End == offset)
            ranges.back().End = offset + 1;
        else
            ranges.push_back({offset, offset + 1});
    }
    return ranges;
}

// The runs are the one canonical form of the marks: sorted, apart, none empty.
void ExpectCanonical(const ChangeMarkSet& marks, const Marks& reference)
{
    ASSERT_EQ(marks.Size(), static_cast<std::int64_t>(reference.size()));
    ASSERT_EQ(marks.Ranges(), RangesOf(reference));
    ASSERT_EQ(Contents(marks), reference);
}

// Every change is made without allocating once room has been reserved:
// compare with a plain array over many random edits, each made within the
// room reserved for it, as the document does.
TEST(ChangeMarkSet, MatchesAPlainArrayOverRandomEditsWithinReservedRoom)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto below = [&](std::int64_t limit) { return static_cast<std::int64_t>(random() % static_cast<unsigned>(limit)); };
        ChangeMarkSet marks;
        const std::int64_t initial = below(300);
        marks.AssignZeroed(initial);
        Marks reference(static_cast<std::size_t>(initial), 0);

        for (int step = 0; step < 400; ++step) {
            const std::int64_t size = static_cast<std::int64_t>(reference.size());
            const std::int64_t offset = below(size + 1);
            const std::int64_t count = below(40) + 1;
            const std::int64_t inside = std::min(count, size - offset);
            Marks values(static_cast<std::size_t>(count));
            for (auto& value : values)
                value = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : 1);
            const bool explicitValues = random() % 2 == 0;
            if (!explicitValues)
                std::fill(values.begin(), values.end(), 1);
            const MarkRanges valueRanges = RangesOf(values);
            const MarkRanges* given = explicitValues ? &valueRanges : nullptr;

            // Reserves room for the runs the new values can add. The storage pointer and capacity
            // are taken after reserving, so any reallocation during the edit is caught below.
            marks.Reserve(valueRanges.size());
            const MarkRange* storage = marks.Ranges().data();
            const std::size_t capacity = marks.Ranges().capacity();
            switch (random() % 8) {
            case 0:
            case 1:
                marks.Insert(offset, count, given);
                reference.insert(reference.begin() + offset, values.begin(), values.end());
                break;
            case 2:
            case 3:
                marks.Erase(offset, inside);
                reference.erase(reference.begin() + offset, reference.begin() + offset + inside);
                break;
            case 4:
            case 5: {
                // A replacement of another length: erase, then insert, on one reservation.
                marks.Erase(offset, inside);
                marks.Insert(offset, count, given);
                reference.erase(reference.begin() + offset, reference.begin() + offset + inside);
                reference.insert(reference.begin() + offset, values.begin(), values.end());
                break;
            }
            case 6: {
                // Write takes runs counted from the start of its own span, built from only the
                // values that fit inside the set.
                const MarkRanges written = RangesOf(Marks(values.begin(), values.begin() + inside));
                marks.Write(offset, inside, explicitValues ? &written : nullptr);
                std::copy(values.begin(), values.begin() + inside, reference.begin() + offset);
                break;
            }
            default:
                if (random() % 4 == 0) {
                    marks.ClearAll();
                    std::fill(reference.begin(), reference.end(), 0);
                }
                break;
            }
            // This is only checked once storage exists, because an empty set may have no buffer at
            // all.
            if (marks.Ranges().capacity() != 0) {
                ASSERT_EQ(marks.Ranges().data(), storage) << "step " << step << " allocated";
                ASSERT_EQ(marks.Ranges().capacity(), capacity) << "step " << step;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectCanonical(marks, reference)) << "step " << step;

            // The readers' views of the same marks agree with it.
            const std::int64_t probe = below(static_cast<std::int64_t>(reference.size()) + 1);
            const std::int64_t window = std::min<std::int64_t>(below(50), static_cast<std::int64_t>(reference.size()) - probe);
            if (probe < static_cast<std::int64_t>(reference.size())) {
                ASSERT_EQ(marks.IsChanged(probe), reference[static_cast<std::size_t>(probe)] != 0);
            }
            // RangesIn is expected to clip the runs to the window and count them from the probe,
            // as RangesOf does over the slice.
            ASSERT_EQ(marks.RangesIn(probe, window),
                      RangesOf(Marks(reference.begin() + probe, reference.begin() + probe + window)));
        }
    }
}

// A document of a terabyte: marks at both ends and an insertion at its start
// cost a few runs, not a mark per byte.
TEST(ChangeMarkSet, MarksOfAHugeDocumentCostOnlyTheirRuns)
{
    constexpr std::int64_t size = 1LL << 40;
    ChangeMarkSet marks;
    // Sizing the set to 2^40 allocates nothing per mark.
    marks.AssignZeroed(size);
    marks.Reserve(1);
    marks.Write(0, 1, nullptr);
    marks.Reserve(1);
    marks.Write(size - 2, 2, nullptr);
    marks.Reserve(1);
    marks.Insert(0, 3, nullptr);
    EXPECT_EQ(marks.Size(), size + 3);
    // Three marked bytes inserted at 0 join the mark that moved to 3, which gives {0, 4}. The end
    // marks move from size − 2 and size − 1 to size + 1 and size + 2.
    EXPECT_EQ(marks.Ranges(), (MarkRanges{{0, 4}, {size + 1, size + 3}}));
    EXPECT_TRUE(marks.IsChanged(size + 2));
    EXPECT_FALSE(marks.IsChanged(size));
    // The window [2, size + 2) clips {0, 4} to [2, 4) and {size + 1, size + 3} to [size + 1, size
    // + 2). Counted from 2, these become {0, 2} and {size − 1, size}.
    const MarkRanges kept = marks.RangesIn(2, size);
    EXPECT_EQ(kept, (MarkRanges{{0, 2}, {size - 1, size}}));

    // Erasing everything between the two runs joins them into one.
    marks.Reserve(0);
    // Erasing 4 through size moves the run at size + 1 to 4, where it touches {0, 4}. No run is
    // added, so Reserve(0) is enough.
    marks.Erase(4, size - 3);
    EXPECT_EQ(marks.Ranges(), (MarkRanges{{0, 6}}));
    marks.ClearAll();
    EXPECT_TRUE(marks.Ranges().empty());
    // ClearAll removes the runs but keeps the size.
    EXPECT_EQ(marks.Size(), 6);
}

}  // namespace
}  // namespace byteloom
