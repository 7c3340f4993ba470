#pragma once

#include "core/commands/CommandOutcome.h"

namespace byteloom {

class CHexDoc;

// Undo puts the caret where the undone change began, Redo just after the
// bytes it put back; both leave no selection. With nothing to undo or redo
// nothing happens.
[[nodiscard]] CommandOutcome UndoCommand(CHexDoc& document);
[[nodiscard]] CommandOutcome RedoCommand(CHexDoc& document);

}  // namespace byteloom
