#pragma once

#include "core/commands/CommandOutcome.h"

namespace byteloom {

class Beeper;
class HexViewModel;
class StatusMessages;
class UserMessages;

// Where the window shows what a command asks for.
struct OutcomeTargets {
    HexViewModel& View;
    StatusMessages& Status;
    Beeper& Beep;
    UserMessages& Messages;
};

// The one place a command's outcome reaches the user: the caret and
// selection through the view's own operations (clamped into [0, size],
// repainted, status refreshed, scrolled into view unless the command said
// not to), then the status text, the beep and the message boxes.
void ApplyCommandOutcome(const OutcomeTargets& targets, const CommandOutcome& outcome);

}  // namespace byteloom
