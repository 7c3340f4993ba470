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
    const bool valueRow = index.isValid() && index.parent().isValid();
    if (valueRow && trigger == SelectedClicked) {
        // Qt waits out the double-click time before it edits a clicked row
        // that was already selected, and refuses every other edit meanwhile:
        // F2 or a key typed right after the click would be lost. So a click
        // on the label only selects, and a click on the value edits at once.
        if (index.column() == LabelColumn)
            return false;
        return QTreeWidget::edit(index, DoubleClicked, event);
    }
    if (valueRow && index.column() == LabelColumn && (trigger == EditKeyPressed || trigger == AnyKeyPressed))
        return QTreeWidget::edit(index.siblingAtColumn(ValueColumn), trigger, event);
    return QTreeWidget::edit(index, trigger, event);
}

}  // namespace byteloom
