#pragma once

#include "core/inspector/RowKind.h"
#include "core/inspector/ValueParsers.h"
#include "core/platform/Beeper.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace byteloom {

// What an edit typed into a value row of the Data Inspector leads to: the
// bytes to write over the document's, or a refusal, which beeps and writes
// nothing.
struct InspectorEdit {
    std::optional<ValueWrite> Write;
    std::optional<BeepKind> Beep;

    [[nodiscard]] bool Refused() const { return !Write.has_value(); }
};

// The edit of the row `kind` at `offset` of a document of `documentSize`
// bytes, the text read in the given byte order.
[[nodiscard]] InspectorEdit DecideInspectorEdit(RowKind kind, std::u16string_view text, bool littleEndian,
                                                std::int64_t offset, std::int64_t documentSize);

}  // namespace byteloom
