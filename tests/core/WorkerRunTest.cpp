// A computation on a thread of its own while the starting thread goes on:
// its result, its progress and Cancel, its failures, and a real run (the
// checksums of a file-backed document) while the starting thread reads the
// same document, as the window does when it repaints. Run under
// ThreadSanitizer too (./test.sh).
#include "core/app/WorkerRun.h"

#include "core/checksum/ChecksumCalculator.h"
#include "core/document/CHexDoc.h"
#include "support/LoadedDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace byteloom {
namespace {

using namespace std::chrono_literals;

TEST(WorkerRun, handsBackTheResultAndShowsTheProgressMeanwhile)
{
    std::atomic<bool> progressSeen = false;
    WorkerRun<int> run([&progressSeen](const ProgressCallback& progress) {
        EXPECT_TRUE(progress(5, 10));
        // The work ends only once the starting thread has seen its report.
        while (!progressSeen)
            std::this_thread::sleep_for(1ms);
        return 42;
    });
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    const int result = run.Wait(
        [&](std::int64_t done, std::int64_t total) {
            seen.emplace_back(done, total);
            progressSeen = progressSeen || done == 5;
            return true;
        },
        1ms);
    EXPECT_EQ(result, 42);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), (std::pair<std::int64_t, std::int64_t>{5, 10}));
}

TEST(WorkerRun, aReportThatSaysStopMakesTheWorksCallbackReturnFalse)
{
    WorkerRun<int> run([](const ProgressCallback& progress) {
        int reports = 0;
        while (progress(++reports, 0))
            std::this_thread::sleep_for(1ms);
        return -reports;
    });
    int asked = 0;
    const int result = run.Wait([&asked](std::int64_t, std::int64_t) { return ++asked < 3; }, 1ms);
    EXPECT_EQ(asked, 3);
    EXPECT_LT(result, 0);
}

TEST(WorkerRun, whatTheWorkThrowsIsThrownOnTheStartingThread)
{
    WorkerRun<int> run([](const ProgressCallback&) -> int { throw std::bad_alloc(); });
    EXPECT_THROW(static_cast<void>(run.Wait({}, 1ms)), std::bad_alloc);
}

TEST(WorkerRun, goingAwayWhileTheWorkRunsCancelsItAndWaitsForIt)
{
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;
    {
        WorkerRun<int> run([&](const ProgressCallback& progress) {
            started = true;
            while (progress(0, 0))
                std::this_thread::sleep_for(1ms);
            ended = true;
            return 0;
        });
        while (!started)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ended);
}

TEST(WorkerRun, checksumsOfAFileBackedDocumentWhileTheStartingThreadReadsIt)
{
    constexpr std::int64_t kSize = 6 * 1024 * 1024;
    std::vector<std::uint8_t> bytes(kSize);
    std::mt19937 random(17);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    CHexDoc document;
    document.SetMemoryCopyLimit(0);
    ASSERT_TRUE(testing::LoadDocument(document, bytes));
    ASSERT_TRUE(document.ReadsFromFile());
    // Edited, so that the run goes through pieces of the file and of the edits.
    const std::uint8_t typed[] = {1, 2, 3};
    document.ReplaceRange(1000, 0, typed, 3, false);
    bytes.insert(bytes.begin() + 1000, typed, typed + 3);
    document.ReplaceRange(3'000'000, 70'000, nullptr, 0, false);
    bytes.erase(bytes.begin() + 3'000'000, bytes.begin() + 3'070'000);
    const ByteSource& source = document.Bytes();
    const std::int64_t size = source.Size();
    const ChecksumResult expected = ChecksumCalculator::Compute(FlatBytes(bytes.data(), size), 0, size, {});

    // Slices of an odd size, so that the worker reads through the cache as
    // well as streaming, while this thread reads screenfuls (the cache) and
    // a long range (streamed).
    WorkerRun<ChecksumResult> run([&source, size](const ProgressCallback& progress) {
        return ChecksumCalculator::Compute(source, 0, size, progress, kAllChecksumKinds, 200'003);
    });
    int mismatches = 0;
    std::vector<std::uint8_t> read(300 * 1024);
    const auto readSome = [&] {
        const auto shortAt = static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(size - 4096));
        const auto longAt = static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(size - 300 * 1024));
        const std::pair<std::int64_t, std::int64_t> reads[] = {{shortAt, 4096}, {longAt, 300 * 1024}};
        for (const auto& [at, count] : reads) {
            source.Read(at, count, read.data());
            mismatches += std::equal(read.begin(), read.begin() + count, bytes.begin() + at) ? 0 : 1;
        }
        return true;
    };
    const ChecksumResult result = run.Wait([&](std::int64_t, std::int64_t) { return readSome(); }, 0ms);
    EXPECT_EQ(mismatches, 0);
    ASSERT_EQ(result.Outcome, ChecksumOutcome::Computed);
    ASSERT_EQ(result.Values.size(), expected.Values.size());
    for (std::size_t index = 0; index < result.Values.size(); ++index)
        EXPECT_EQ(result.Values[index].Hex, expected.Values[index].Hex);
}

}  // namespace
}  // namespace byteloom
