#include "core/commands/CommandOutcome.h"
#include "core/view/ApplyCommandOutcome.h"

#include "core/ViewTestFixture.h"
#include "support/RecordingBeeper.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatusMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace byteloom {
namespace {

// An open that went on after a restore failed: the user hears of the restore
// first, then of the open itself, each in its own box with its own icon.
TEST(OutcomeMessages, AnEarlierStepsMessageIsShownBeforeTheCommandsOwn)
{
    testing::ViewFixture view(16);
    testing::RecordingStatusMessages status;
    testing::RecordingBeeper beeper;
    testing::RecordingMessages messages;
    CommandOutcome outcome = CommandOutcome::Failure("Failed to open document.");
    outcome.EarlierMessage = OutcomeMessage{"Incorrect filename.", MessageIcon::Error};
    outcome.Message->Icon = MessageIcon::Warning;

    ApplyCommandOutcome({view.model, status, beeper, messages}, outcome);

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Incorrect filename.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[1].text, "Failed to open document.");
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Warning);
    EXPECT_TRUE(status.messages.empty());
    EXPECT_TRUE(beeper.beeps.empty());
}

}  // namespace
}  // namespace byteloom
