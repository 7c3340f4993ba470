#pragma once

#include "core/app/LongRuns.h"

namespace byteloom {

// Marks one long run for as long as it lasts.
class LongRunScope {
public:
    explicit LongRunScope(LongRuns& runs) : m_runs(runs) { m_runs.Begin(); }
    ~LongRunScope() { m_runs.End(); }
    LongRunScope(const LongRunScope&) = delete;
    LongRunScope& operator=(const LongRunScope&) = delete;

private:
    LongRuns& m_runs;
};

}  // namespace byteloom
