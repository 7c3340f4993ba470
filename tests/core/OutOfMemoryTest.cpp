#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/LoadedDocument.h"
#include "support/TemporaryFile.h"

#include "core/ViewTestFixture.h"
#include "core/app/FailureMessage.h"
#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/search/ReplaceAll.h"
#include "core/view/KeyboardGestures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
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
        ReplaceAllResult result;
        {
            AddressSpaceLimit limit(c.room);
            result = ReplaceAll(document, c.pattern, c.replacement, false);
        }
        EXPECT_FALSE(result.Replaced);
        EXPECT_FALSE(result.Outcome.Succeeded);
        EXPECT_EQ(result.Outcome.Message, (OutcomeMessage{EditOutOfMemoryMessage, MessageIcon::Error}));
        EXPECT_EQ(result.Outcome.Placement, std::nullopt);
        EXPECT_TRUE(result.Outcome.StatusText.empty());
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

// Under an address-space limit: takes, in blocks of 1 MiB, all the memory
// the allocator can still hand out (what it keeps from earlier frees
// included), then gives two blocks back. Small allocations still succeed;
// none larger than those two blocks can.
class CrowdedMemory {
public:
    CrowdedMemory()
    {
        while (void* block = std::malloc(kBlockBytes)) {
            *static_cast<void**>(block) = m_held;
            m_held = block;
        }
        for (int freed = 0; freed < 2; ++freed)
            FreeOne();
    }
    ~CrowdedMemory()
    {
        while (m_held != nullptr)
            FreeOne();
    }
    CrowdedMemory(const CrowdedMemory&) = delete;
    CrowdedMemory& operator=(const CrowdedMemory&) = delete;

private:
    static constexpr std::size_t kBlockBytes = 1u << 20;

    void FreeOne()
    {
        if (m_held == nullptr)
            return;
        void* next = *static_cast<void**>(m_held);
        std::free(m_held);
        m_held = next;
    }

    void* m_held = nullptr;
};

// Overwrites byte 0 of `document` with itself until its undo journal is full
// and holds at least `bytes`: the next edit must find room for a journal
// twice that size before it changes anything.
void FillUndoJournal(CHexDoc& document, std::size_t bytes)
{
    const std::uint8_t first = document.Bytes().ByteAt(0);
    const std::vector<EditRecord>& journal = document.UndoStack();
    while (journal.size() < journal.capacity() || journal.capacity() * sizeof(EditRecord) < bytes)
        document.ReplaceRange(0, 1, &first, 1, false);
}

TEST(OutOfMemory, TypingAndDeletingThatCannotGetMemoryChangeNothingAndSayTheSameWords)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    struct Case {
        const char* what;
        bool insertMode;
        std::function<CommandOutcome(KeyboardGestures&, testing::ViewFixture&)> key;
    };
    const Case cases[] = {
        {"a hex digit typed in insert mode", true,
         [](KeyboardGestures& keys, testing::ViewFixture&) { return keys.Character(u'7', {}); }},
        {"Delete", false,
         [](KeyboardGestures& keys, testing::ViewFixture&) { return keys.KeyPress(ViewKey::Delete, {}).value(); }},
        {"Backspace", false,
         [](KeyboardGestures& keys, testing::ViewFixture&) { return keys.KeyPress(ViewKey::Backspace, {}).value(); }},
        // Two digits of one byte typed at once: a failure on the first ends
        // the text, so it is told once.
        {"two hex digits typed at once in insert mode", true,
         [](KeyboardGestures& keys, testing::ViewFixture& view) {
             std::vector<CommandOutcome> shown;
             keys.TypeText(u"77", {}, [&](const CommandOutcome& outcome) {
                 view.Apply(outcome);
                 shown.push_back(outcome);
             });
             EXPECT_EQ(shown.size(), shown.front().Message ? 1U : 2U);
             return shown.back();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ViewFixture view(16);
        KeyboardGestures keys(view.model, view.document);
        view.model.SetInsertMode(c.insertMode);
        view.model.SetCaret(5, false);
        FillUndoJournal(view.document, 4u << 20);
        const Bytes before = testing::BytesOf(view.document);
        const std::size_t steps = view.document.UndoStack().size();
        testing::NotificationCounter notifications;
        view.document.AddObserver(&notifications);

        CommandOutcome outcome;
        {
            AddressSpaceLimit limit(4u << 20);
            CrowdedMemory crowded;
            outcome = c.key(keys, view);
        }
        view.document.RemoveObserver(&notifications);
        ASSERT_TRUE(outcome.Message);
        EXPECT_EQ(*outcome.Message, (OutcomeMessage{"Not enough memory to complete this edit.", MessageIcon::Error}));
        EXPECT_EQ(outcome.Message->Text, EditOutOfMemoryMessage);
        EXPECT_FALSE(outcome.Succeeded);
        EXPECT_EQ(outcome.Placement, std::nullopt);
        EXPECT_EQ(testing::BytesOf(view.document), before);
        EXPECT_EQ(view.document.UndoStack().size(), steps);
        EXPECT_TRUE(notifications.hints.empty());

        // With the memory back, the same key does its edit.
        const CommandOutcome retried = c.key(keys, view);
        EXPECT_TRUE(retried.Succeeded);
        EXPECT_EQ(view.document.UndoStack().size(), steps + 1);
    }
}

}  // namespace
}  // namespace byteloom
