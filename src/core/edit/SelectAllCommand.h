#pragma once

#include "core/commands/CommandOutcome.h"

#include <cstdint>

namespace byteloom {

// Anchor on the first byte, caret on the last, without scrolling; nothing in
// an empty document. A one-byte document gets anchor = caret: no selection.
[[nodiscard]] CommandOutcome SelectAllCommand(std::int64_t size);

}  // namespace byteloom
