#pragma once

#include "core/bytes/Progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace byteloom {

// One long computation (the checksums of a range, a statistics count) on a
// thread of its own, while the thread that started it stays free to handle
// the window's events. The work gets a progress callback; what it reports
// can be read from the starting thread, and Cancel makes the callback
// return false from then on. The work must not touch what the starting
// thread changes meanwhile: it may read the document, which two threads
// may read at once, and nobody edits it while the run lasts.
template <typename Result>
class WorkerRun {
public:
    using Work = std::function<Result(const ProgressCallback& progress)>;

    explicit WorkerRun(Work work) : m_work(std::move(work)), m_thread([this] { Run(); }) {}
    // Cancels a run still going and waits for its thread.
    ~WorkerRun()
    {
        m_cancel = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    // Waits up to `interval` for the work to end; true once it has.
    bool WaitFor(std::chrono::milliseconds interval)
    {
        std::unique_lock lock(m_mutex);
        return m_finishedSignal.wait_for(lock, interval, [this] { return m_finished; });
    }
    void Cancel() { m_cancel = true; }
    // What the work reported last.
    [[nodiscard]] std::int64_t Done() const { return m_done.load(std::memory_order_relaxed); }
    [[nodiscard]] std::int64_t Total() const { return m_total.load(std::memory_order_relaxed); }

    // Waits for the end of the work, handing `report` what it reported every
    // `interval` meanwhile; cancels it the first time `report` returns false. Returns
    // the work's result, or rethrows what it threw, on this thread.
    Result Wait(const ProgressCallback& report, std::chrono::milliseconds interval)
    {
        bool cancelled = false;
        while (!WaitFor(interval)) {
            // Once told to stop, the report is not asked again while the work winds down.
            if (!cancelled && report && !report(Done(), Total())) {
                cancelled = true;
                Cancel();
            }
        }
        m_thread.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
        return std::move(*m_result);
    }

private:
    void Run()
    {
        try {
            m_result.emplace(m_work([this](std::int64_t done, std::int64_t total) {
                m_done.store(done, std::memory_order_relaxed);
                m_total.store(total, std::memory_order_relaxed);
                return !m_cancel.load();
            }));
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
    std::atomic<std::int64_t> m_total = 0;
    std::mutex m_mutex;
    std::condition_variable m_finishedSignal;
    bool m_finished = false;
    // Written by the worker before it says it finished, read after the join.
    std::optional<Result> m_result;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: starts once everything it uses is made
};

}  // namespace byteloom
