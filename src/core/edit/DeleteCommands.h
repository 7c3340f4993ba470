#pragma once

#include "core/caret/ViewState.h"
#include "core/commands/CommandOutcome.h"

namespace byteloom {

class CHexDoc;

// Removes the selected bytes as one undo step and puts the caret where they
// began. Without a selection nothing happens.
[[nodiscard]] CommandOutcome DeleteSelection(CHexDoc& document, const ViewState& state);

// The Delete command and key: the selection, else the byte under the caret,
// whose follower then stands under the caret; at the end position nothing.
[[nodiscard]] CommandOutcome DeleteCommand(CHexDoc& document, const ViewState& state);

}  // namespace byteloom
