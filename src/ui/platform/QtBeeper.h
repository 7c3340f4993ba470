#pragma once

#include "core/platform/Beeper.h"

namespace byteloom {

// The system beep; the platform has one sound for every kind.
class QtBeeper : public Beeper {
public:
    void Beep(BeepKind kind) override;
};

}  // namespace byteloom
