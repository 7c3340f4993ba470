#pragma once

#include "core/edit/EditOutcome.h"

namespace byteloom {

class CHexDoc;
class UserMessages;

// Undo puts the caret where the undone change began, Redo just after the
// bytes it put back; both leave no selection. With nothing to undo or redo
// nothing happens.
EditOutcome UndoCommand(CHexDoc& document, UserMessages& messages);
EditOutcome RedoCommand(CHexDoc& document, UserMessages& messages);

}  // namespace byteloom
