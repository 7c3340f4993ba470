#pragma once

#include <QWidget>

namespace byteloom {

// A picture that tells what lies under the mouse: the text for a point is a
// tooltip there, and is sent as `hovered` while the mouse moves over it
// (empty once it leaves), for a status line beside the picture.
class PointTextWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // What hovering `point` tells, or empty where there is nothing to tell.
    [[nodiscard]] virtual QString TextAt(QPointF point) const = 0;

signals:
    void hovered(const QString& text);

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace byteloom
