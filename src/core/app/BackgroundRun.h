#pragma once

#include "core/document/Progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace byteloom {

// One long computation (a checksum, the byte statistics) on a worker thread
// of its own. The window's thread waits for it in short steps and reports its
// progress in between; the progress dialog is application-modal, so the
// document is not edited meanwhile. Whatever the work throws is thrown again
// by Result, on the window's thread.
template <typename ResultType>
class BackgroundRun {
public:
    // The work is handed a progress callback that records how far it is and
    // returns false once the run has been cancelled.
    using Work = std::function<ResultType(const ProgressCallback&)>;

    // How often the window's thread looks at the run's progress.
    static constexpr std::chrono::milliseconds kPollInterval{20};

    explicit BackgroundRun(Work work) : m_work(std::move(work)), m_thread([this] { Run(); }) {}
    ~BackgroundRun()
    {
        m_cancel = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;
    BackgroundRun(BackgroundRun&&) = delete;
    BackgroundRun& operator=(BackgroundRun&&) = delete;

    // Runs `work` to its end, passing its progress on to `report` every poll
    // interval; a report that returns false cancels the work.
    [[nodiscard]] static ResultType RunReporting(Work work, std::int64_t total, const ProgressCallback& report)
    {
        BackgroundRun run(std::move(work));
        while (!run.WaitFor(kPollInterval)) {
            if (report && !report(run.Done(), total))
                run.Cancel();
        }
        return run.Result();
    }

    // Waits up to `interval` for the run to end; true once it has.
    bool WaitFor(std::chrono::milliseconds interval)
    {
        std::unique_lock lock(m_mutex);
        return m_finishedSignal.wait_for(lock, interval, [this] { return m_finished; });
    }
    void Cancel() { m_cancel = true; }
    [[nodiscard]] std::int64_t Done() const { return m_done; }
    // After WaitFor returned true: the result, or rethrows what the run threw.
    [[nodiscard]] ResultType Result()
    {
        m_thread.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
        return std::move(m_result);
    }

private:
    void Run()
    {
        try {
            m_result = m_work([this](std::int64_t done, std::int64_t) {
                m_done = done;
                return !m_cancel;
            });
        } catch (...) {
            m_failure = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_finishedSignal.notify_all();
    }

    Work m_work;
    std::atomic<bool> m_cancel = false;
    std::atomic<std::int64_t> m_done = 0;
    std::mutex m_mutex;
    std::condition_variable m_finishedSignal;
    bool m_finished = false;
    ResultType m_result{};
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: starts once everything it uses is made
};

}  // namespace byteloom
