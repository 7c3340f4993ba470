#pragma once

#include "core/caret/CaretPlacement.h"
#include "core/commands/CommandOutcome.h"

#include <cstdint>

namespace byteloom {

class CHexDoc;

// What an edit that could not get the memory it needs tells the user; the
// document stayed as it was.
[[nodiscard]] CommandOutcome EditOutOfMemory();

// ReplaceRange at the boundary of a command or a keystroke: the caret goes
// to `after` once the bytes have changed; when the document cannot get the
// memory for the edit it stays as it was and the outcome is EditOutOfMemory.
[[nodiscard]] CommandOutcome ReplaceAndPlace(CHexDoc& document, std::int64_t offset, std::int64_t length,
                                             const std::uint8_t* newBytes, std::int64_t count, CaretPlacement after,
                                             bool coalesce = false);

}  // namespace byteloom
