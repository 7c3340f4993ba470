#pragma once

#include <functional>
#include <utility>

namespace byteloom {

// Whether one of the window's long runs (a search, Replace All, the
// checksums) is going on. Such a run lets the window's events other than
// input through before its progress display shows; whatever handles one of
// those events and would edit, reload or close the document, or ask the user
// something, waits until the run has ended and is then told.
class LongRuns {
public:
    [[nodiscard]] bool Running() const { return m_depth > 0; }
    // Called when the last run ends; one listener.
    void SetEndListener(std::function<void()> listener) { m_endListener = std::move(listener); }

    void Begin() { ++m_depth; }
    void End()
    {
        if (--m_depth == 0 && m_endListener)
            m_endListener();
    }

private:
    int m_depth = 0;
    std::function<void()> m_endListener;
};

}  // namespace byteloom
