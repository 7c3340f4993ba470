#pragma once

#include "core/app/BusyState.h"

namespace byteloom {

// Marks the window busy for as long as one load, save, search or long
// computation runs.
class BusyScope {
public:
    explicit BusyScope(BusyState& state) : m_state(state) { m_state.Begin(); }
    ~BusyScope() { m_state.End(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyState& m_state;
};

}  // namespace byteloom
