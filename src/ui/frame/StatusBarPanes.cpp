#include "ui/frame/StatusBarPanes.h"

#include "core/app/StatusText.h"
#include "core/platform/DefaultDpi.h"
#include "core/platform/MulDiv.h"
#include "ui/platform/QtText.h"

#include <QLabel>
#include <QStatusBar>

namespace byteloom {

std::array<int, StatusPaneCount> StatusPaneWidths(int dpi)
{
    // Sized at 96 DPI to hold each pane's initial text in the usual font.
    static constexpr std::array<int, StatusPaneCount> widthsAt96 = {120, 200, 280, 170, 80};
    const int effectiveDpi = dpi == 0 ? DefaultDpi : dpi;
    std::array<int, StatusPaneCount> widths{};
    for (std::size_t index = 0; index < widths.size(); ++index)
        widths[index] = MulDiv(widthsAt96[index], effectiveDpi, DefaultDpi);
    return widths;
}

StatusBarPanes::StatusBarPanes(QStatusBar* statusBar, int dpi)
{
    const auto widths = StatusPaneWidths(dpi);
    // The panes show plain text: a message may one day carry a file name.
    auto* message = new QLabel(statusBar);
    message->setTextFormat(Qt::PlainText);
    message->setText(ToQString(IdleMessage));
    message->setMinimumWidth(widths[0]);
    statusBar->addWidget(message, 1);
    m_panes[0] = message;

    const auto& initialTexts = InitialIndicatorTexts();
    for (int index = 1; index < StatusPaneCount; ++index) {
        const std::string_view text = initialTexts[static_cast<std::size_t>(index - 1)];
        auto* pane = new QLabel(statusBar);
        pane->setTextFormat(Qt::PlainText);
        pane->setText(ToQString(text));
        // The scaled width is the least a pane takes; a longer text (a
        // 4 GiB offset, a large selection) widens it rather than being cut.
        pane->setMinimumWidth(widths[static_cast<std::size_t>(index)]);
        pane->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
        statusBar->addPermanentWidget(pane);
        m_panes[static_cast<std::size_t>(index)] = pane;
    }
}

void StatusBarPanes::SetIndicatorTexts(const StatusTexts& texts)
{
    const std::array<const std::string*, 4> values = {&texts.offset, &texts.selection, &texts.size, &texts.mode};
    for (std::size_t index = 0; index < values.size(); ++index) {
        QLabel* pane = m_panes[index + 1];
        pane->setText(QString::fromStdString(*values[index]));
    }
}

void StatusBarPanes::SetMessageText(const QString& text)
{
    m_panes[0]->setText(text);
}

QString StatusBarPanes::MessageText() const
{
    return m_panes[0]->text();
}

}  // namespace byteloom
