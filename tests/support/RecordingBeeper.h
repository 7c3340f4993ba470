#pragma once

#include "core/platform/Beeper.h"

#include <vector>

namespace byteloom::testing {

// Keeps every beep, in order.
class RecordingBeeper : public Beeper {
public:
    void Beep(BeepKind kind) override { beeps.push_back(kind); }
    std::vector<BeepKind> beeps;
};

}  // namespace byteloom::testing
