#include "ui/inspector/InspectorPropertyGrid.h"

#include <QHeaderView>

namespace byteloom {

InspectorPropertyGrid::InspectorPropertyGrid(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Value")});
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    // Wide enough for the longest label ("Little-endian") under its group, in
    // whatever font and at whatever DPI the pane is shown.
    const QFontMetrics metrics = fontMetrics();
    setColumnWidth(LabelColumn, 2 * indentation() + metrics.horizontalAdvance(QStringLiteral("Little-endian")) +
                                    3 * metrics.averageCharWidth());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
}

QSize InspectorPropertyGrid::sizeHint() const
{
    // The pane's first size when it is docked: 320 pixels wide.
    return {320, 480};
}

bool InspectorPropertyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && index.column() == LabelColumn && index.parent().isValid() &&
        (trigger == EditKeyPressed || trigger == AnyKeyPressed)) {
        return QTreeWidget::edit(index.siblingAtColumn(ValueColumn), trigger, event);
    }
    return QTreeWidget::edit(index, trigger, event);
}

}  // namespace byteloom
