#pragma once

#include <cstdint>

namespace byteloom {

class Beeper;
class CHexDoc;
class HexViewModel;
class UserMessages;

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
// digits and text in overwrite and insert mode, Backspace and Delete. Every
// caret change goes through the view model, every byte change through the
// document's ReplaceRange, so each typed byte is one undo step.
class KeyboardGestures {
public:
    KeyboardGestures(HexViewModel& model, CHexDoc& document) : m_model(model), m_document(document) {}

    // Where refused characters beep; none means silence.
    void SetBeeper(Beeper* beeper) { m_beeper = beeper; }
    // Where a deletion that runs out of memory is reported.
    void SetMessages(UserMessages* messages) { m_messages = messages; }

    // False for a key the view leaves to the window.
    bool KeyPress(ViewKey key, KeyModifiers modifiers);
    // One UTF-16 unit typed (or committed by an input method).
    void Character(char16_t unit, KeyModifiers modifiers);

    void TypeHexDigit(int value);
    void TypeTextByte(std::uint8_t byte);
    // Removes the selected bytes and puts the caret where they began; false
    // when there is no selection.
    bool DeleteSelection();
    // The Delete command: the selection, else the byte at the caret.
    void DeleteAtCaret();
    // The Insert Mode command: overwrite and insert take turns.
    void ToggleInsertMode();

private:
    void MoveCaret(std::int64_t offset, bool extend);
    void PageUp(bool extend);
    void PageDown(bool extend);
    void Backspace();
    // Typing over a selection: in insert mode the selected bytes go first;
    // either way typing starts at its first byte.
    void CollapseSelectionForTyping();
    void Refuse();
    [[nodiscard]] UserMessages& Messages();
    [[nodiscard]] int BytesPerRow() const;
    [[nodiscard]] std::int64_t PageRows() const;

    HexViewModel& m_model;
    CHexDoc& m_document;
    Beeper* m_beeper = nullptr;
    UserMessages* m_messages = nullptr;
};

}  // namespace byteloom
