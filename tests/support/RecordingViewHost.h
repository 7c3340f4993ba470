#pragma once

#include "core/view/ScrollModel.h"
#include "core/view/ViewHost.h"

#include <functional>
#include <optional>

namespace byteloom::testing {

// Counts what the view's logic asks of its window.
class RecordingViewHost : public ViewHost {
public:
    void Repaint() override { ++repaints; }
    void RefreshStatus() override { ++statusRefreshes; }
    void PublishScrollBars(const ScrollBars& bars) override
    {
        ++publishes;
        published = bars;
        if (onPublish)
            onPublish(bars);
    }
    void StartAutoScroll() override { autoScrollRunning = true; }
    void StopAutoScroll() override { autoScrollRunning = false; }

    int repaints = 0;
    int statusRefreshes = 0;
    int publishes = 0;
    std::optional<ScrollBars> published;
    bool autoScrollRunning = false;
    // Stands in for a window whose client area changes when a bar is shown.
    std::function<void(const ScrollBars&)> onPublish;
};

}  // namespace byteloom::testing
