#pragma once

#include <vector>

namespace byteloom {

class BusyObserver;

// Whether the window is busy: a load, a save, a search, Replace All, Find
// All, the checksums or the byte statistics run. Such work lets the window's
// events other than input through (its progress display, painting); no
// command that edits, loads, saves, searches or computes may start inside it,
// and whatever would edit, reload or close the document, or ask the user
// something, waits until the work has ended and is then told. Work may nest.
class BusyState {
public:
    [[nodiscard]] bool IsBusy() const { return m_depth > 0; }

    void AddObserver(BusyObserver* observer);
    // May be called from inside a notification.
    void RemoveObserver(BusyObserver* observer);

    void Begin();
    void End();

private:
    void Notify(bool busy);

    int m_depth = 0;
    int m_notifying = 0;
    std::vector<BusyObserver*> m_observers;
};

}  // namespace byteloom
