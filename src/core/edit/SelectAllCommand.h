#pragma once

#include "core/edit/EditOutcome.h"

#include <cstdint>

namespace byteloom {

// Anchor on the first byte, caret on the last, without scrolling; nothing in
// an empty document. A one-byte document gets anchor = caret: no selection.
[[nodiscard]] EditOutcome SelectAllCommand(std::int64_t size);

}  // namespace byteloom
