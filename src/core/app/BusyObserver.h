#pragma once

namespace byteloom {

// Told when the window becomes busy (the first load, save, search or long
// computation begins) and when it is free again (the last one has ended).
class BusyObserver {
public:
    virtual ~BusyObserver() = default;
    virtual void OnBusyChanged(bool busy) = 0;
};

}  // namespace byteloom
