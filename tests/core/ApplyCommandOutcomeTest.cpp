/*
 * Checks ApplyCommandOutcome on a view fixture of 1000 bytes. Each case starts from a fresh
 * fixture with the caret on byte 0's low digit, applies one outcome and compares anchor, caret,
 * nibble, whether the view scrolled, the number of status refreshes, and the status texts, beeps
 * and messages that reached the window's services.
 */
#include "core/ViewTestFixture.h"
#include "core/view/ApplyCommandOutcome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {
namespace {

TEST(ApplyCommandOutcome, PutsTheCaretThenTheStatusTextTheBeepAndTheMessageWhereTheWindowShowsThem)
{
    struct Case {
        const char* what;
        CommandOutcome outcome;
        std::int64_t anchor, caret;
        int nibble;
        bool scrolled;
        std::vector<std::string> statusTexts;
        std::vector<BeepKind> beeps;
        std::string message;
    };
    // A failure outcome carries the message; adding a placement, a status text and a beep gives
    // one outcome with every part set.
    CommandOutcome everything = CommandOutcome::Failure("Not enough memory to complete this edit.");
    everything.Placement = CaretPlacement{300, 300};
    everything.StatusText = "Replaced 3 occurrences.";
    everything.Beep = BeepKind::Information;
    CommandOutcome status;
    status.StatusText = "Found 2 matches.";
    // 1000 bytes, 63 rows of which 10 are shown; the caret starts on byte 0
    // at its low digit.
    const Case cases[] = {
        {"nothing asked: caret and nibble stay", {}, 0, 0, 1, false, {}, {}, ""},
        {"a placement scrolls the caret into view, clamped, on the high digit",
         CommandOutcome::Placed({500, 2000}), 500, 1000, 0, true, {}, {}, ""},
        {"a placement on the low digit", CommandOutcome::Placed({.SelectionAnchor = 700, .CaretOffset = 700, .NibbleIndex = 1}),
         700, 700, 1, true, {}, {}, ""},
        {"a placement that keeps the rows shown",
         CommandOutcome::Placed({.SelectionAnchor = 0, .CaretOffset = 999, .ScrollIntoView = false}), 0, 999, 0, false, {},
         {}, ""},
        {"a status text", status, 0, 0, 1, false, {"Found 2 matches."}, {}, ""},
        {"a refusal beeps", CommandOutcome::Refused(BeepKind::Warning), 0, 0, 1, false, {}, {BeepKind::Warning}, ""},
        {"everything at once", everything, 300, 300, 0, true, {"Replaced 3 occurrences."}, {BeepKind::Information},
         "Not enough memory to complete this edit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ViewFixture view(1000);
        view.model.PlaceCaret(0, 1);
        // Resetting the count here makes the later check see only the refreshes that Apply itself
        // asks for.
        view.host.statusRefreshes = 0;
        view.Apply(c.outcome);
        EXPECT_EQ(view.model.State().SelectionAnchor, c.anchor);
        EXPECT_EQ(view.model.State().CaretOffset, c.caret);
        EXPECT_EQ(view.model.State().NibbleIndex, c.nibble);
        // The top row starts at 0, so any value above 0 means the outcome scrolled the view.
        EXPECT_EQ(view.model.State().TopRow > 0, c.scrolled);
        // Only a placement asks for a status refresh; a status text, beep or message alone does
        // not.
        EXPECT_EQ(view.host.statusRefreshes, c.outcome.Placement ? 1 : 0);
        EXPECT_EQ(view.status.messages, c.statusTexts);
        EXPECT_EQ(view.beeper.beeps, c.beeps);
        if (c.message.empty()) {
            EXPECT_TRUE(view.messages.shown.empty());
        } else {
            ASSERT_EQ(view.messages.shown.size(), 1u);
            EXPECT_EQ(view.messages.shown[0].text, c.message);
            // A failure's message is shown with the error icon.
            EXPECT_EQ(view.messages.shown[0].icon, MessageIcon::Error);
        }
    }
}

}  // namespace
}  // namespace byteloom
