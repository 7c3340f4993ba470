#pragma once

#include "core/view/HexViewModel.h"

namespace byteloom {

// What a wheel message asks of the window beyond scrolling.
enum class WheelAction { None, ZoomIn, ZoomOut };

// The view's mouse rules: click, shift-click, drag with auto-scroll, right
// click, the keyboard's context-menu point and the wheel. The window gives the
// focus on a press and shows the menu; everything else is decided here.
class MouseGestures {
public:
    explicit MouseGestures(HexViewModel& model) : m_model(model) {}

    // A left press or double click. The header band takes nothing but the focus.
    void LeftPress(ClientPoint point, bool shift);
    // A move while the left button is held selects to the byte under the
    // pointer in the column the drag started in, and runs the auto-scroll while
    // the pointer is above the rows or below the window.
    void LeftMove(ClientPoint point, bool leftButtonDown);
    // One auto-scroll tick with the pointer at `cursor`.
    void AutoScrollTick(ClientPoint cursor);
    void LeftRelease();
    // A right press inside the selection keeps it, so the context menu acts on it.
    void RightPress(ClientPoint point);
    // Where a context menu asked for from the keyboard opens: the bottom-left
    // corner of the caret's hex cell, whichever column is active.
    [[nodiscard]] ClientPoint KeyboardMenuPoint() const;
    // `wheelScrollLines` below 0 asks for one page per notch.
    WheelAction Wheel(int delta, bool ctrl, int wheelScrollLines);

    [[nodiscard]] bool IsDragging() const { return m_dragging; }
    // The part of a wheel notch not yet scrolled.
    [[nodiscard]] int WheelRemainder() const { return m_wheelRemainder; }

private:
    [[nodiscard]] bool InsideRows(int y) const;

    HexViewModel& m_model;
    bool m_dragging = false;
    int m_wheelRemainder = 0;
};

}  // namespace byteloom
