#include "core/app/DelayedProgress.h"

#include <utility>

namespace byteloom {

DelayedProgress::DelayedProgress(DocumentPrompts& prompts, std::string text, std::chrono::milliseconds delay,
                                 Clock clock)
    : m_prompts(prompts), m_text(std::move(text)), m_clock(std::move(clock)), m_showAt(m_clock() + delay)
{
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
        if (m_clock() < m_showAt)
            return true;
        m_reporter = m_prompts.BeginProgress(m_text, total);
        if (!m_reporter)
            return true;
    }
    if (!m_reporter->Report(done, total))
        m_cancelled = true;
    return !m_cancelled;
}

}  // namespace byteloom
