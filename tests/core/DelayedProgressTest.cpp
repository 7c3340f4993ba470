#include "core/app/DelayedProgress.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace byteloom {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

// A clock the test moves by hand.
struct ManualClock {
    TimePoint now{};
    [[nodiscard]] DelayedProgress::Clock Function()
    {
        return [this] { return now; };
    }
};

TEST(DelayedProgressTest, aQuickOperationShowsNoProgressAtAll)
{
    testing::ScriptedPrompts prompts;
    ManualClock clock;
    DelayedProgress progress(prompts, "Searching...", 500ms, clock.Function());
    const ProgressCallback callback = progress.Callback();
    clock.now += 499ms;
    EXPECT_TRUE(callback(10, 100));
    EXPECT_TRUE(callback(20, 100));
    EXPECT_FALSE(progress.Shown());
    EXPECT_TRUE(prompts.progressTitles.empty());
    EXPECT_TRUE(prompts.reports.empty());
}

TEST(DelayedProgressTest, theDisplayAppearsOnceTheDelayHasPassedAndFollowsTheWork)
{
    testing::ScriptedPrompts prompts;
    ManualClock clock;
    DelayedProgress progress(prompts, "Searching...", 500ms, clock.Function());
    const ProgressCallback callback = progress.Callback();
    EXPECT_TRUE(callback(10, 100));
    clock.now += 500ms;
    EXPECT_TRUE(callback(40, 100));
    EXPECT_TRUE(callback(70, 100));
    EXPECT_TRUE(progress.Shown());
    EXPECT_EQ(prompts.progressTitles, (std::vector<std::string>{"Searching..."}));
    EXPECT_EQ(prompts.progressTotals, (std::vector<std::int64_t>{100}));
    // The report that opened the display is its first.
    EXPECT_EQ(prompts.reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{40, 100}, {70, 100}}));
}

TEST(DelayedProgressTest, cancellingStopsTheOperationForGood)
{
    testing::ScriptedPrompts prompts;
    ManualClock clock;
    DelayedProgress progress(prompts, "Replacing...", 0ms, clock.Function());
    const ProgressCallback callback = progress.Callback();
    prompts.cancelProgress = true;
    EXPECT_FALSE(callback(1, 100));
    EXPECT_TRUE(progress.Cancelled());
    // Even if the display were to say otherwise now, the operation stays stopped.
    prompts.cancelProgress = false;
    EXPECT_FALSE(callback(2, 100));
    EXPECT_EQ(prompts.progressTitles.size(), 1U);
}

TEST(DelayedProgressTest, beforeTheDisplayTheWindowsEventsAreLetThroughAtMostEveryInterval)
{
    testing::ScriptedPrompts prompts;
    ManualClock clock;
    DelayedProgress progress(prompts, "Computing checksums...", 500ms, clock.Function());
    const ProgressCallback callback = progress.Callback();
    // Reports that come quicker than the interval let nothing through in between.
    clock.now += DelayedProgress::kEventInterval - 1ms;
    EXPECT_TRUE(callback(1, 100));
    EXPECT_EQ(prompts.pendingEventCalls, 0);
    clock.now += 1ms;
    EXPECT_TRUE(callback(2, 100));
    EXPECT_TRUE(callback(3, 100));
    EXPECT_EQ(prompts.pendingEventCalls, 1);
    // A report after a long slice lets them through at once.
    clock.now += 200ms;
    EXPECT_TRUE(callback(4, 100));
    EXPECT_EQ(prompts.pendingEventCalls, 2);
    // Once the display is up it lets the events through itself, at every report.
    clock.now += 500ms;
    EXPECT_TRUE(callback(5, 100));
    clock.now += 100ms;
    EXPECT_TRUE(callback(6, 100));
    EXPECT_TRUE(progress.Shown());
    EXPECT_EQ(prompts.pendingEventCalls, 2);
    EXPECT_EQ(prompts.reports.size(), 2U);
}

}  // namespace
}  // namespace byteloom
