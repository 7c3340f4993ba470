#pragma once

#include "core/commands/CommandOutcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace byteloom {

class CHexDoc;
class HexViewModel;

// The keys the view handles itself; everything else is Other.
enum class ViewKey { Left, Right, Up, Down, Home, End, PageUp, PageDown, Tab, Escape, Insert, Delete, Backspace, Other };

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    // The Super (Windows, Command) key.
    bool Meta = false;
};

// Whether a character that comes with these modifiers is typed into the
// document. Plain characters, Shift and AltGr type; Ctrl, Alt or Meta
// otherwise make a command (or nothing) of the key. AltGr reaches the
// program as Ctrl and Alt together on some platforms and as no modifier at
// all on others.
[[nodiscard]] bool TypesCharacter(KeyModifiers modifiers);

// The view's keyboard rules: moving and selecting with the keys, typing hex
// digits and text in overwrite and insert mode, Backspace and Delete. Caret
// moves go to the view model at once; a key that changes the bytes does so
// through the document's ReplaceRange (each typed byte one undo step) and
// returns where the caret goes, for the window to apply before the next key,
// together with the beep of a refused character or the message of an edit
// that ran out of memory.
class KeyboardGestures {
public:
    KeyboardGestures(HexViewModel& model, CHexDoc& document) : m_model(model), m_document(document) {}

    // None for a key the view leaves to the window.
    [[nodiscard]] std::optional<CommandOutcome> KeyPress(ViewKey key, KeyModifiers modifiers);
    // One UTF-16 unit typed (or committed by an input method).
    [[nodiscard]] CommandOutcome Character(char16_t unit, KeyModifiers modifiers);
    // The units of one key press or input-method commit, one after the other:
    // `show` gets each unit's outcome before the next unit is typed (the next
    // one types where the caret went). A refused unit beeps and typing goes
    // on; an edit that failed, and was told in a message, ends it.
    void TypeText(std::u16string_view units, KeyModifiers modifiers,
                  const std::function<void(const CommandOutcome&)>& show);

    [[nodiscard]] CommandOutcome TypeHexDigit(int value);
    [[nodiscard]] CommandOutcome TypeTextByte(std::uint8_t byte);
    // The Delete command: the selection, else the byte at the caret.
    [[nodiscard]] CommandOutcome DeleteAtCaret();
    // The Insert Mode command: overwrite and insert take turns. The typing
    // mode is the view's own state, set at once; the outcome asks for nothing.
    CommandOutcome ToggleInsertMode();

private:
    // Where a typed byte goes.
    struct TypingStart {
        std::int64_t Position = 0;
        int NibbleIndex = 0;
        // Typing began over a selection: the caret goes to Position even when
        // the byte itself cannot be typed.
        bool Collapsed = false;
    };
    // A typed byte whose edit failed after its selection was collapsed still
    // leaves the caret where the selection began.
    [[nodiscard]] static CommandOutcome AfterTyping(const TypingStart& start, CommandOutcome outcome);

    void MoveCaret(std::int64_t offset, bool extend);
    void PageUp(bool extend);
    void PageDown(bool extend);
    [[nodiscard]] CommandOutcome Backspace();
    // Where the next typed byte goes; over a selection in insert mode the
    // selected bytes are removed first, which may fail for lack of memory.
    [[nodiscard]] CommandOutcome StartTyping(TypingStart& start);
    [[nodiscard]] int BytesPerRow() const;
    [[nodiscard]] std::int64_t PageRows() const;

    HexViewModel& m_model;
    CHexDoc& m_document;
};

}  // namespace byteloom
