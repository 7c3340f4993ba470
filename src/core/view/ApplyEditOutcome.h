#pragma once

#include "core/edit/EditOutcome.h"

namespace byteloom {

class HexViewModel;

// Puts the view's anchor and caret where an edit command asked, through the
// view's own operations: clamped into [0, size], NibbleIndex 0, repainted,
// status refreshed, and the caret scrolled into view unless the command said
// not to. An outcome without a placement leaves the view alone.
void ApplyEditOutcome(HexViewModel& view, const EditOutcome& outcome);

}  // namespace byteloom
