#pragma once

#include "core/commands/CommandOutcome.h"
#include "support/RecordingMessages.h"

#include <utility>

namespace byteloom::testing {

// Keeps the message box `outcome` asks for in `messages`, as the window
// would show it, and passes the outcome on.
inline CommandOutcome ShownIn(RecordingMessages& messages, CommandOutcome outcome)
{
    if (outcome.Message)
        messages.ShowMessage(outcome.Message->Text, outcome.Message->Icon);
    return outcome;
}

}  // namespace byteloom::testing
