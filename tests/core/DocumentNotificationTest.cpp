/*
 * Checks how CHexDoc tells its observers about changes. It covers which observers are called when
 * observers are added or removed while a notification is being delivered, what DocumentChange each
 * edit, undo and redo reports, and which UpdateHint open, save and new send. Edits go through
 * Replace, which hands a byte vector to ReplaceRange. The observers either count their calls or
 * record what they were told.
 */
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/TemporaryFile.h"

#include "core/document/CHexDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs `action` on every notification, then counts it.
class ActingObserver : public DocumentObserver {
public:
    // Counts before running the action, so an observer that removes itself during the call still
    // has that call counted.
    void OnDocumentUpdate(const DocumentChange& /*change*/) override
    {
        ++calls;
        if (action)
            action();
    }
    std::function<void()> action;
    int calls = 0;
};

// Takes the bytes by value so tests can pass a braced list; the size is cast to the signed length
// ReplaceRange takes.
void Replace(CHexDoc& document, std::int64_t offset, std::int64_t length, Bytes bytes, bool coalesce = false)
{
    document.ReplaceRange(offset, length, bytes.data(), static_cast<std::int64_t>(bytes.size()), coalesce);
}

TEST(DocumentNotification, AnObserverThatRemovesItselfNeitherSkipsTheNextNorRepeatsTheLast)
{
    CHexDoc document;
    ActingObserver first, second, third;
    first.action = [&] { document.RemoveObserver(&first); };
    document.AddObserver(&first);
    document.AddObserver(&second);
    document.AddObserver(&third);

    const Bytes byte{1};
    Replace(document, 0, 0, byte);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);

    Replace(document, 0, 0, byte);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(third.calls, 2);
}

TEST(DocumentNotification, ObserversRemovedOrAddedDuringANotificationAreNotCalledForIt)
{
    CHexDoc document;
    ActingObserver remover, removed, added;
    remover.action = [&] {
        document.RemoveObserver(&removed);
        document.AddObserver(&added);
    };
    document.AddObserver(&remover);
    document.AddObserver(&removed);

    Replace(document, 0, 0, {1});
    // The removed observer was registered when this notification began but is dropped before its
    // turn, and the added one joins too late for it. A removal takes effect at once, while an
    // addition takes effect only from the next notification.
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(added.calls, 0);

    // Clearing the action stops the remover from adding the added observer a second time, so the
    // next edit just notifies the two registered observers.
    remover.action = nullptr;
    Replace(document, 0, 0, {2});
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(remover.calls, 2);
}

TEST(DocumentNotification, EditsUndoAndRedoTellTheRangeTheyChanged)
{
    CHexDoc document;
    testing::NotificationCounter notifications;
    document.AddObserver(&notifications);
    std::int64_t caret = 0;

    Replace(document, 0, 0, {1, 2, 3, 4});  // insert 4
    Replace(document, 1, 2, {9});           // 2 bytes become 1
    Replace(document, 2, 1, {7}, false);    // overwrite one
    Replace(document, 2, 1, {8}, true);     // folds into the one before, still tells its byte
    ASSERT_TRUE(document.Undo(caret));
    ASSERT_TRUE(document.Redo(caret));
    ASSERT_TRUE(document.Undo(caret));
    ASSERT_TRUE(document.Undo(caret));

    using H = UpdateHint;
    // Each change reads hint, offset, bytes removed, bytes inserted. Undo and redo of the merged
    // overwrite report 2, 1, 1 again. The last undo reverses the edit at 1 that turned 2 bytes
    // into 1, so it removes 1 byte there and restores 2, giving 1, 1, 2.
    const std::vector<DocumentChange> expected{
        {H::HintEdited, 0, 0, 4}, {H::HintEdited, 1, 2, 1}, {H::HintEdited, 2, 1, 1}, {H::HintEdited, 2, 1, 1},
        {H::HintEdited, 2, 1, 1}, {H::HintEdited, 2, 1, 1}, {H::HintEdited, 2, 1, 1}, {H::HintEdited, 1, 1, 2},
    };
    EXPECT_EQ(notifications.changes, expected);
}

TEST(DocumentNotification, NewLoadAndSaveReachObserversThroughTheSameInterface)
{
    CHexDoc document;
    testing::NotificationCounter notifications;
    document.AddObserver(&notifications);
    const testing::TemporaryFile file({1, 2, 3}, "notify");
    const std::string& path = file.Path();

    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    ASSERT_TRUE(document.OnNewDocument());
    // A file that cannot be opened changes nothing and tells nobody.
    EXPECT_FALSE(testing::Succeeded(document.OnOpenDocument(path + ".missing")));

    // A successful open and a new document both report HintReplaced and a save reports HintSaved.
    // The failed open adds nothing, so there are three hints in all.
    EXPECT_EQ(notifications.hints,
              (std::vector<UpdateHint>{UpdateHint::HintReplaced, UpdateHint::HintSaved, UpdateHint::HintReplaced}));
}

}  // namespace
}  // namespace byteloom
