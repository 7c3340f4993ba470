#pragma once

#include "core/app/StatusPaneLayout.h"

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace byteloom {

struct StatusTexts;

// The widths in pixels of the message pane and the four indicator panes at
// this DPI; a DPI of 0 (unknown) counts as 96.
[[nodiscard]] std::array<int, StatusPaneCount> StatusPaneWidths(int dpi);

// The status bar's five panes: the stretching message pane and the offset,
// selection, size and typing-mode indicators, sized for the window's DPI once.
class StatusBarPanes {
public:
    StatusBarPanes(QStatusBar* statusBar, int dpi);

    void SetIndicatorTexts(const StatusTexts& texts);
    // The message pane's own text; a menu prompt covers it while a menu is open.
    void SetMessageText(const QString& text);
    [[nodiscard]] QString MessageText() const;
    // Pane 0 is the message pane, 1 to 4 the indicators.
    [[nodiscard]] QLabel* Pane(int index) const { return m_panes.at(static_cast<std::size_t>(index)); }

private:
    std::array<QLabel*, StatusPaneCount> m_panes{};
};

}  // namespace byteloom
