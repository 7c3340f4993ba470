/*
 * The callback forwards to Report, which stays silent until the delay has passed. After that it
 * asks once for a progress display and passes every later report to it. Before the display exists,
 * it lets the window handle pending events at most every kEventInterval. A false answer from the
 * display stays in m_cancelled.
 */
#include "core/app/DelayedProgress.h"

#include <utility>

namespace byteloom {

DelayedProgress::DelayedProgress(DocumentPrompts& prompts, std::string text, std::chrono::milliseconds delay,
                                 Clock clock)
    : m_prompts(prompts), m_text(std::move(text)), m_clock(std::move(clock))
{
    // The event timer starts at construction, so the first event handling comes kEventInterval
    // after it, not at the first report.
    m_lastEvents = m_clock();
    m_showAt = m_lastEvents + delay;
}

ProgressCallback DelayedProgress::Callback()
{
    return [this](std::int64_t done, std::int64_t total) { return Report(done, total); };
}

bool DelayedProgress::Report(std::int64_t done, std::int64_t total)
{
    if (m_cancelled)
        return false;
    if (!m_reporter) {
        const auto now = m_clock();
        if (now >= m_showAt)
            m_reporter = m_prompts.BeginProgress(m_text, total);
        // If BeginProgress returns null, it is asked again at the next report, and events keep
        // being handled in the meantime.
        if (!m_reporter) {
            // The display, once up, lets the events through itself.
            if (now - m_lastEvents >= kEventInterval) {
                m_lastEvents = now;
                m_prompts.HandlePendingEvents();
            }
            return true;
        }
    }
    if (!m_reporter->Report(done, total))
        m_cancelled = true;
    return !m_cancelled;
}

}  // namespace byteloom
