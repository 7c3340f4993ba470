#pragma once

#include "core/caret/ViewState.h"
#include "core/edit/EditOutcome.h"

namespace byteloom {

class CHexDoc;
class UserMessages;

// Removes the selected bytes as one undo step and puts the caret where they
// began. Without a selection nothing happens.
EditOutcome DeleteSelection(CHexDoc& document, const ViewState& state, UserMessages& messages);

// The Delete command and key: the selection, else the byte under the caret,
// whose follower then stands under the caret; at the end position nothing.
EditOutcome DeleteCommand(CHexDoc& document, const ViewState& state, UserMessages& messages);

}  // namespace byteloom
