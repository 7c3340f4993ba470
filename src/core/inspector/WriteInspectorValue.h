#pragma once

#include "core/commands/CommandOutcome.h"
#include "core/inspector/RowKind.h"

#include <cstdint>
#include <string_view>

namespace byteloom {

class CHexDoc;

// An edit typed into the value row `kind` of the Data Inspector, the text
// read in the given byte order: its bytes put over the document's at
// `offset`, the same length in and out, as one step of its own in the undo
// journal. Refused text changes nothing and beeps a warning; without the
// memory for the edit the user is told so and nothing changes. The caret
// stays where it is.
[[nodiscard]] CommandOutcome WriteInspectorValue(CHexDoc& document, RowKind kind, std::u16string_view text,
                                                 bool littleEndian, std::int64_t offset);

}  // namespace byteloom
