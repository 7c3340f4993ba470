// A long computation run for the window: on a thread of its own, the window
// marked busy while it lasts, its progress shown with the range's total and
// Cancel passed on; and, where no thread can be started, the same run on the
// calling thread instead of a failure. Also the range such a tool measures.
#include "core/app/RunWithProgress.h"

#include "core/app/BusyState.h"
#include "core/caret/ViewState.h"
#include "support/ScriptedPrompts.h"
#include "support/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace byteloom {
namespace {

using namespace std::chrono_literals;

// Counts to `total` in steps of 10, reporting each; stops when told to.
std::int64_t CountTo(std::int64_t total, const ProgressCallback& report, std::thread::id* ranOn = nullptr)
{
    if (ranOn != nullptr)
        *ranOn = std::this_thread::get_id();
    std::int64_t done = 0;
    while (done < total) {
        done += 10;
        // Reports a total of its own: the display shows the range's.
        if (!report(done, 1))
            return -done;
        std::this_thread::sleep_for(2ms);
    }
    return done;
}

TEST(RunWithProgress, RunsOnAThreadOfItsOwnWithTheWindowBusyAndTheRangesTotalShown)
{
    BusyState busy;
    testing::ScriptedPrompts prompts;
    bool busyAtReports = true;
    prompts.onReport = [&] { busyAtReports = busyAtReports && busy.IsBusy(); };
    std::thread::id ranOn;
    const std::int64_t result = RunWithProgress<std::int64_t>(
        busy, prompts, "Counting...", 0ms, 200, [&ranOn](const ProgressCallback& report) {
            return CountTo(200, report, &ranOn);
        });

    EXPECT_EQ(result, 200);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(busy.IsBusy());
    ASSERT_EQ(prompts.progressTitles, std::vector<std::string>{"Counting..."});
    ASSERT_FALSE(prompts.reports.empty());
    EXPECT_TRUE(busyAtReports);
    for (const auto& [done, total] : prompts.reports)
        EXPECT_EQ(total, 200);
}

TEST(RunWithProgress, CancelStopsTheWorkAndItsThrowReachesTheCaller)
{
    BusyState busy;
    testing::ScriptedPrompts prompts;
    prompts.cancelProgress = true;
    const std::int64_t result = RunWithProgress<std::int64_t>(
        busy, prompts, "Counting...", 0ms, 1'000'000,
        [](const ProgressCallback& report) { return CountTo(1'000'000, report); });
    EXPECT_LT(result, 0) << "the work was not told to stop";

    EXPECT_THROW(static_cast<void>(RunWithProgress<int>(busy, prompts, "Failing...", 0ms, 1,
                                                        [](const ProgressCallback&) -> int { throw std::bad_alloc(); })),
                 std::bad_alloc);
    EXPECT_FALSE(busy.IsBusy());
}

TEST(RunWithProgress, WithoutAThreadToBeHadRunsOnTheCallingThread)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to become another user to be refused new threads";
    testing::RunAsNobody([] {
        if (!testing::RefuseNewThreads())
            GTEST_SKIP() << "this system starts threads beyond the process limit";

        BusyState busy;
        testing::ScriptedPrompts prompts;
        std::thread::id ranOn;
        const std::int64_t result = RunWithProgress<std::int64_t>(
            busy, prompts, "Counting...", 0ms, 50, [&ranOn](const ProgressCallback& report) {
                return CountTo(50, report, &ranOn);
            });
        EXPECT_EQ(result, 50);
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        EXPECT_FALSE(prompts.reports.empty());
        for (const auto& [done, total] : prompts.reports)
            EXPECT_EQ(total, 50);
        EXPECT_FALSE(busy.IsBusy());
    });
}

TEST(SelectionOrWholeDocument, IsTheSelectionOrElseEveryByte)
{
    struct Case {
        std::int64_t caret, anchor, size;
        MeasuredRange expected;
    };
    const Case cases[] = {
        {5, 5, 100, {0, 100, false}},   // nothing selected
        {10, 4, 100, {4, 7, true}},     // selected backwards: 4..10, both ends included
        {90, 100, 100, {90, 10, true}}, // to the end position: the last byte included
        {0, 0, 0, {0, 0, false}},       // an empty document
    };
    for (const Case& c : cases) {
        ViewState state;
        state.CaretOffset = c.caret;
        state.SelectionAnchor = c.anchor;
        const MeasuredRange range = SelectionOrWholeDocument(state, c.size);
        EXPECT_EQ(range.Offset, c.expected.Offset) << c.caret << ".." << c.anchor;
        EXPECT_EQ(range.Length, c.expected.Length) << c.caret << ".." << c.anchor;
        EXPECT_EQ(range.IsSelection, c.expected.IsSelection) << c.caret << ".." << c.anchor;
    }
}

}  // namespace
}  // namespace byteloom
