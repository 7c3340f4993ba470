#include "ui/frame/StatusBarPanes.h"

#include "core/app/StatusText.h"
#include "ui/app/QtText.h"

#include <QLabel>
#include <QStatusBar>

namespace byteloom {

StatusBarPanes::StatusBarPanes(QStatusBar* statusBar, int dpi)
{
    const auto widths = StatusPaneWidths(dpi);
    auto* message = new QLabel(ToQString(IdleMessage),
                               statusBar);
    message->setMinimumWidth(widths[0]);
    statusBar->addWidget(message, 1);
    m_panes[0] = message;

    const auto& initialTexts = InitialIndicatorTexts();
    for (int index = 1; index < StatusPaneCount; ++index) {
        const std::string_view text = initialTexts[static_cast<std::size_t>(index - 1)];
        auto* pane = new QLabel(ToQString(text), statusBar);
        pane->setFixedWidth(widths[static_cast<std::size_t>(index)]);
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
        const QString text = QString::fromStdString(*values[index]);
        pane->setText(text);
        // The panes keep their fixed widths; a text cut off by one can still be read here.
        pane->setToolTip(text);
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
