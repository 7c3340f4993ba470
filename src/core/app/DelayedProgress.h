#pragma once

#include "core/app/DocumentPrompts.h"
#include "core/bytes/Progress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace byteloom {

// Progress for an operation whose length is not known in advance, such as a
// search: nothing shows while it is quick, and the progress display with its
// Cancel button appears only once the operation has run for `delay`. Until
// then the window still handles its pending events other than input, at most
// every kEventInterval, at the reports that come that far apart. The display
// goes when this object does; it must outlive every call of the callback it
// hands out.
class DelayedProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Often enough that a window's event waits well under a tenth of a
    // second, rarely enough to cost the run nothing to speak of.
    static constexpr std::chrono::milliseconds kEventInterval{25};

    DelayedProgress(DocumentPrompts& prompts, std::string text, std::chrono::milliseconds delay,
                    Clock clock = &std::chrono::steady_clock::now);
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    // Returns false once the user cancelled, and keeps returning false.
    [[nodiscard]] ProgressCallback Callback();
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }
    [[nodiscard]] bool Shown() const { return static_cast<bool>(m_reporter); }

private:
    [[nodiscard]] bool Report(std::int64_t done, std::int64_t total);

    DocumentPrompts& m_prompts;
    std::string m_text;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_showAt;
    std::chrono::steady_clock::time_point m_lastEvents;
    std::unique_ptr<ProgressReporter> m_reporter;
    bool m_cancelled = false;
};

}  // namespace byteloom
