#include "core/inspector/InspectorEdit.h"

namespace byteloom {

InspectorEdit DecideInspectorEdit(RowKind kind, std::u16string_view text, bool littleEndian, std::int64_t offset,
                                  std::int64_t documentSize)
{
    InspectorEdit edit;
    edit.Write = DecideValueWrite(kind, text, littleEndian, offset, documentSize);
    // The row goes back to the document's value on its own; the beep is what
    // tells the user that the text was not taken.
    if (!edit.Write)
        edit.Beep = BeepKind::Warning;
    return edit;
}

}  // namespace byteloom
