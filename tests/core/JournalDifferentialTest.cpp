#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/JournalModel.h"
#include "support/LoadedDocument.h"
#include "support/TemporaryFile.h"

#include "core/document/CHexDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::JournalModel;

void ExpectSameRecords(const CHexDoc& document, const std::vector<EditRecord>& records,
                       const std::vector<JournalModel::Record>& model)
{
    ASSERT_EQ(records.size(), model.size());
    if (records.empty())
        return;
    // The top record is the one the next undo or redo applies; it changes most.
    const EditRecord& top = records.back();
    EXPECT_EQ(top.Offset, model.back().offset);
    EXPECT_EQ(document.BytesOf(top.Removed), model.back().removedBytes);
    EXPECT_EQ(testing::RemovedMarksOf(top), model.back().removedMarks);
    EXPECT_EQ(document.BytesOf(top.Inserted), model.back().insertedBytes);
}

// The runs of set marks, as the document must keep them: sorted, apart, none empty.
MarkRanges RangesOf(const Bytes& marks)
{
    MarkRanges ranges;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto offset = static_cast<std::int64_t>(i);
        if (marks[i] != 0 && !ranges.empty() && ranges.back().End == offset)
            ranges.back().End = offset + 1;
        else if (marks[i] != 0)
            ranges.push_back({offset, offset + 1});
    }
    return ranges;
}

void ExpectSameState(const CHexDoc& document, const JournalModel& model)
{
    ASSERT_EQ(testing::BytesOf(document), model.BytesHeld());
    ASSERT_EQ(testing::MarksOf(document), model.Marks());
    ASSERT_EQ(testing::ChangedRangesOf(document), RangesOf(model.Marks()));
    ASSERT_EQ(document.IsModified(), model.Modified());
    ASSERT_EQ(document.SavedDepth(), model.SavedDepth());
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(document, document.UndoStack(), model.UndoRecords()));
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(document, document.RedoStack(), model.RedoRecords()));
}

// Random edits, typed bytes, undo, redo and saves, with the document compared
// to the model after every step: bytes, marks, modified flag, saved depth and
// the records on both stacks.
class JournalDifferential : public ::testing::TestWithParam<unsigned> {
protected:
    std::int64_t Below(std::int64_t limit) { return static_cast<std::int64_t>(m_random() % static_cast<std::uint64_t>(limit)); }
    Bytes RandomBytes(std::int64_t count)
    {
        Bytes bytes(static_cast<std::size_t>(count));
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(m_random());
        return bytes;
    }

    void Start()
    {
        const Bytes initial = RandomBytes(Below(3) == 0 ? 0 : Below(200));
        ASSERT_TRUE(testing::LoadDocument(m_document, initial));
        m_model.Load(initial);
    }

    void Replace(std::int64_t offset, std::int64_t length, const Bytes& bytes, bool coalesce)
    {
        m_document.ReplaceRange(offset, length, bytes.empty() ? nullptr : bytes.data(),
                                static_cast<std::int64_t>(bytes.size()), coalesce);
        m_model.ReplaceRange(offset, length, bytes, coalesce);
    }

    // The same edit as a run of one byte value (Insert Bytes) or as a buffer
    // the document takes over (Replace All).
    void ReplaceByFill(std::int64_t offset, std::int64_t length, std::int64_t count, std::uint8_t value)
    {
        m_document.ReplaceRangeByFill(offset, length, count, value);
        m_model.ReplaceRange(offset, length, Bytes(static_cast<std::size_t>(count), value), false);
    }

    void ReplaceByBuffer(std::int64_t offset, std::int64_t length, const Bytes& bytes)
    {
        m_document.ReplaceRange(offset, length, Bytes(bytes));
        m_model.ReplaceRange(offset, length, bytes, false);
    }

    // Any range, including offsets and lengths outside the document.
    void RandomReplace()
    {
        const std::int64_t size = m_model.Size();
        const std::int64_t offset = Below(size + 3) - 1;
        const std::int64_t length = Below(4) == 0 ? Below(size + 2) : Below(6) - 1;
        const std::int64_t count = Below(5) == 0 ? Below(120) : Below(4);
        switch (Below(6)) {
        case 0:
            // Few values, so that runs of one value meet and join.
            ReplaceByFill(offset, length, count, static_cast<std::uint8_t>(Below(2)));
            break;
        case 1:
            ReplaceByBuffer(offset, length, RandomBytes(count));
            break;
        default:
            Replace(offset, length, RandomBytes(count), Below(8) == 0);
            break;
        }
    }

    // A hex byte typed as two digits: overwriting or inserting, then the second digit coalesced.
    void TypeByte()
    {
        const std::int64_t offset = Below(m_model.Size() + 1);
        const bool inserting = offset == m_model.Size() || Below(3) == 0;
        const Bytes first = RandomBytes(1);
        Replace(offset, inserting ? 0 : 1, first, false);
        // A save or an undo between the digits keeps the second from merging;
        // an undo and its redo bring the first digit's record back to take it.
        const std::int64_t between = Below(10);
        if (between == 0) {
            ASSERT_NO_FATAL_FAILURE(Save());
        } else if (between == 1) {
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(true));
        } else if (between == 2) {
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(true));
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(false));
        }
        if (Below(5) != 0)
            Replace(offset, 1, RandomBytes(1), true);
    }

    void Save()
    {
        const testing::TemporaryFile target = testing::TemporaryFile::Unwritten("journal-differential-saved");
        ASSERT_TRUE(testing::Succeeded(m_document.OnSaveDocument(target.Path())));
        EXPECT_EQ(target.Contents(), m_model.BytesHeld());
        m_model.Saved();
    }

    void UndoOrRedo(bool undo)
    {
        std::int64_t caret = -7;
        std::int64_t modelCaret = -7;
        const bool done = undo ? m_document.Undo(caret) : m_document.Redo(caret);
        const bool modelDone = undo ? m_model.Undo(modelCaret) : m_model.Redo(modelCaret);
        ASSERT_EQ(done, modelDone);
        ASSERT_EQ(caret, modelCaret);
    }

    // Back to the bottom of the journal, so that the redos after it replay every record.
    void UndoAll()
    {
        for (std::int64_t depth = m_model.Depth(); depth > 0; --depth)
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(true));
    }

    std::mt19937_64 m_random{GetParam()};
    CHexDoc m_document;
    JournalModel m_model;
};

TEST_P(JournalDifferential, FollowsThePlainModelStepByStep)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int step = 0; step < 2000; ++step) {
        const std::int64_t choice = Below(100);
        if (choice < 30)
            RandomReplace();
        else if (choice < 55)
            ASSERT_NO_FATAL_FAILURE(TypeByte());
        else if (choice < 73)
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(true));
        else if (choice < 93)
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(false));
        else if (choice < 96)
            ASSERT_NO_FATAL_FAILURE(Save());
        else if (choice < 99)
            ASSERT_NO_FATAL_FAILURE(UndoAll());
        else
            ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(ExpectSameState(m_document, m_model)) << "seed " << GetParam() << ", step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, JournalDifferential, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// Thousands of pieces: a larger document cut by scattered one-byte edits,
// then edits, undos and redos that cross many pieces at once, checked
// against the model after every step.
TEST_P(JournalDifferential, FollowsThePlainModelAcrossThousandsOfPieces)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ReplaceByBuffer(0, 0, RandomBytes(20000));
    for (int edit = 0; edit < 3000; ++edit) {
        const std::int64_t offset = Below(m_model.Size());
        if (Below(2) == 0)
            Replace(offset, 1, RandomBytes(1), false);
        else
            Replace(offset, 0, RandomBytes(1), false);
    }
    ASSERT_GT(m_document.PieceCount(), 2000u);
    ASSERT_NO_FATAL_FAILURE(ExpectSameState(m_document, m_model));
    for (int step = 0; step < 300; ++step) {
        const std::int64_t choice = Below(10);
        if (choice < 3) {
            const std::int64_t offset = Below(m_model.Size() + 1);
            const std::int64_t length = Below(m_model.Size() - offset + 1);
            Replace(offset, length, RandomBytes(Below(40)), false);
        } else if (choice < 4) {
            ReplaceByFill(Below(m_model.Size() + 1), Below(3000), Below(5000), 0);
        } else if (choice < 7) {
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(true));
        } else {
            ASSERT_NO_FATAL_FAILURE(UndoOrRedo(false));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameState(m_document, m_model)) << "seed " << GetParam() << ", step " << step;
    }
    ASSERT_NO_FATAL_FAILURE(UndoAll());
    ASSERT_NO_FATAL_FAILURE(ExpectSameState(m_document, m_model));
}

// A record keeps the runs of its removed marks, not a mark per byte: deleting
// a large document with two changed places keeps two runs, and undoing the
// deletion brings back exactly those marks.
TEST(JournalRecords, ALargeDeletionKeepsTheRunsOfItsMarks)
{
    constexpr std::int64_t size = 8 << 20;
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, Bytes(static_cast<std::size_t>(size), std::uint8_t{'B'})));
    const std::uint8_t typed[3] = {1, 2, 3};
    document.ReplaceRange(10, 3, typed, 3, false);
    document.ReplaceRange(size - 1, 1, typed, 1, false);
    document.ReplaceRange(0, size, nullptr, 0, false);
    EXPECT_EQ(document.Size(), 0);
    EXPECT_EQ(ChangedRanges(document.UndoStack().back().Removed), (MarkRanges{{10, 13}, {size - 1, size}}));

    std::int64_t caret = 0;
    ASSERT_TRUE(document.Undo(caret));
    EXPECT_EQ(testing::ChangedRangesOf(document), (MarkRanges{{10, 13}, {size - 1, size}}));
    EXPECT_TRUE(document.IsChanged(size - 1));
    EXPECT_FALSE(document.IsChanged(size - 2));
}

}  // namespace
}  // namespace byteloom
