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
    setColumnWidth(LabelColumn, 110);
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
