#pragma once

#include "core/commands/CommandOutcome.h"

namespace byteloom {

struct EditorContext;

// Shows what a command asks for once it has run, in the window of `context`:
// the caret through its view, the status text, the beep and the message box.
void ShowOutcome(const EditorContext& context, const CommandOutcome& outcome);

}  // namespace byteloom
