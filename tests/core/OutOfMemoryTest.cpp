#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/LoadedDocument.h"
#include "support/TemporaryFile.h"

#include "core/app/FailureMessage.h"
#include "core/document/CHexDoc.h"
#include "core/search/ReplaceAll.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing::AddressSpaceLimit;

TEST(OutOfMemory, AnEditThatCannotGetMemoryChangesNothingAndReachesTheCaller)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, {1, 2, 3, 4}));
    const std::uint8_t first = 9;
    document.ReplaceRange(0, 1, &first, 1, false);
    testing::NotificationCounter notifications;
    document.AddObserver(&notifications);

    const Bytes huge(256u << 20, 0x77);
    {
        AddressSpaceLimit limit(32u << 20);
        EXPECT_THROW(document.ReplaceRange(2, 1, huge.data(), static_cast<std::int64_t>(huge.size()), false), std::bad_alloc);
    }
    EXPECT_EQ(testing::BytesOf(document), (Bytes{9, 2, 3, 4}));
    EXPECT_EQ(testing::MarksOf(document), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(document.UndoStack().size(), 1u);
    EXPECT_TRUE(notifications.hints.empty());
    // The document still works afterwards.
    std::int64_t caret = 0;
    EXPECT_TRUE(document.Undo(caret));
    EXPECT_EQ(testing::BytesOf(document), (Bytes{1, 2, 3, 4}));
}

TEST(OutOfMemory, AFileLargerThanTheMemoryOpensAndIsReadOnDemand)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    const testing::TemporaryFile file({0x42}, "oom");
    file.Resize(512 << 20);  // sparse: no disk needed
    file.PutAt((512 << 20) - 1, 0x24);
    CHexDoc document;
    document.SetMemoryCopyLimit(0);
    OpenResult opened;
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    {
        AddressSpaceLimit limit(64u << 20);
        opened = document.OnOpenDocument(file.Path());
        first = document.Bytes().ByteAt(0);
        last = document.Bytes().ByteAt((512 << 20) - 1);
    }
    EXPECT_TRUE(testing::Succeeded(opened));
    EXPECT_TRUE(opened.Notice.empty());
    EXPECT_EQ(document.Size(), 512 << 20);
    EXPECT_EQ(first, 0x42);
    EXPECT_EQ(last, 0x24);
}

TEST(OutOfMemory, AReplaceAllThatCannotGetMemoryChangesNothingAndTheUserIsTold)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    // 64 MiB of zeros between two bytes 0xAA.
    constexpr std::int64_t kSize = 64 << 20;
    const testing::TemporaryFile file({0xAA}, "oom");
    file.Resize(kSize);
    file.PutAt(kSize - 1, 0xAA);
    struct Case {
        const char* where;
        Bytes pattern;
        Bytes replacement;
        std::size_t room;
    };
    const Case cases[] = {
        {"the list of matches", {0x00}, {0x01}, 64u << 20},  // 64 Mi matches of 8 bytes each
        {"the bytes that replace the span", {0xAA}, {0xBB, 0xBB}, 32u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CHexDoc document;
        // Read on demand: a copy made in the background would take the room.
        document.SetMemoryCopyLimit(0);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(file.Path())));
        testing::NotificationCounter notifications;
        document.AddObserver(&notifications);
        std::string shown;
        {
            AddressSpaceLimit limit(c.room);
            try {
                (void)ReplaceAll(document, c.pattern, c.replacement, false);
            } catch (...) {
                // What the command's handler shows for it.
                shown = DescribeFailure(std::current_exception());
            }
        }
        EXPECT_EQ(shown, "Not enough memory to complete this operation.");
        ASSERT_EQ(document.Size(), kSize);
        EXPECT_EQ(document.Bytes().ByteAt(0), 0xAA);
        EXPECT_EQ(document.Bytes().ByteAt(1), 0x00);
        EXPECT_EQ(document.Bytes().ByteAt(kSize - 1), 0xAA);
        EXPECT_TRUE(testing::ChangedRangesOf(document).empty());
        EXPECT_FALSE(document.CanUndo());
        EXPECT_FALSE(document.IsModified());
        EXPECT_TRUE(notifications.hints.empty());
        // With the memory back, the document still takes a Replace All.
        const Bytes mark{0xAA};
        const Bytes replacement{0xBB};
        EXPECT_EQ(ReplaceAll(document, mark, replacement, false).MatchCount, 2);
    }

    // The undo record holds pieces, not a copy of the bytes replaced: where
    // the new bytes fit and such a copy would not, the Replace All is done.
    CHexDoc document;
    document.SetMemoryCopyLimit(0);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(file.Path())));
    ReplaceAllResult result;
    {
        AddressSpaceLimit limit(100u << 20);
        result = ReplaceAll(document, Bytes{0xAA}, Bytes{0xBB}, false);
    }
    EXPECT_TRUE(result.Replaced);
    EXPECT_EQ(result.MatchCount, 2);
    EXPECT_EQ(document.Bytes().ByteAt(0), 0xBB);
    EXPECT_EQ(document.Bytes().ByteAt(kSize - 1), 0xBB);
    std::int64_t caret = 0;
    EXPECT_TRUE(document.Undo(caret));
    EXPECT_EQ(document.Bytes().ByteAt(0), 0xAA);
}

}  // namespace
}  // namespace byteloom
