/*
 * Turns the subclass's TextAt into tooltips and into hovered signals, emptied when the mouse
 * leaves, for a status line beside the picture.
 */
#include "ui/stats/PointTextWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace byteloom {

bool PointTextWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = TextAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Handled either way: an empty text hides any tooltip still showing, rather than falling
        // back to the widget's own tooltip.
        return true;
    }
    return QWidget::event(event);
}

void PointTextWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(TextAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void PointTextWidget::leaveEvent(QEvent* event)
{
    emit hovered(QString());
    QWidget::leaveEvent(event);
}

}  // namespace byteloom
