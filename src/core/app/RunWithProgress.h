#pragma once

#include "core/app/BusyScope.h"
#include "core/app/DelayedProgress.h"
#include "core/app/WorkerRun.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace byteloom {

// How often the waiting thread looks at a worker's progress.
inline constexpr std::chrono::milliseconds kWorkerPollInterval{20};

// Runs one long computation over `total` bytes (the checksums, the byte
// statistics) on a thread of its own, the window marked busy meanwhile, and
// its progress with Cancel shown once it has run for `delay`. Returns what
// the work returned, or rethrows what it threw. When no thread can be had,
// the work runs on the calling thread with the same progress and Cancel.
template <typename Result>
Result RunWithProgress(BusyState& busy, DocumentPrompts& prompts, std::string text, std::chrono::milliseconds delay,
                       std::int64_t total, const typename WorkerRun<Result>::Work& work)
{
    const BusyScope marked(busy);
    DelayedProgress progress(prompts, std::move(text), delay);
    // The display's total is the range's from the start, before the work's first report.
    const ProgressCallback callback = progress.Callback();
    const ProgressCallback report = [&callback, total](std::int64_t done, std::int64_t) {
        return callback(done, total);
    };
    std::optional<WorkerRun<Result>> run;
    try {
        run.emplace(work);
    } catch (const std::system_error&) {
        return work(report);
    }
    return run->Wait(report, kWorkerPollInterval);
}

}  // namespace byteloom
