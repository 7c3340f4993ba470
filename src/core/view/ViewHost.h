#pragma once

namespace byteloom {

struct ScrollBars;

// What the view's logic asks of the window it runs in.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Redraw the whole client area (there is no partial repaint).
    virtual void Repaint() = 0;
    // Caret, selection or content changed: the status bar follows.
    virtual void RefreshStatus() = 0;
    // Show both scroll bars as given. Showing or hiding one may resize the
    // client area, and the resize may come back into the view's layout.
    virtual void PublishScrollBars(const ScrollBars& bars) = 0;
    // The drag auto-scroll tick, every 40 ms; starting it again restarts it.
    virtual void StartAutoScroll() = 0;
    virtual void StopAutoScroll() = 0;
};

}  // namespace byteloom
