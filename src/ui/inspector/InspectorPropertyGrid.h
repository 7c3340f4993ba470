#pragma once

#include <QTreeWidget>

namespace byteloom {

// Where each inspector row keeps what the pane and its editors need to know,
// on the row's first column.
enum InspectorItemRole {
    RowDataNumberRole = Qt::UserRole,  // the row kind for value rows, 0 otherwise
    RowRoleRole,                       // the InspectorRowRole
    RowEditableRole,                   // whether typing into the value is allowed
    RowDescriptionRole,
};

inline constexpr int LabelColumn = 0;
inline constexpr int ValueColumn = 1;

// The two-column list of the Data Inspector ("Type", "Value"). Editing always
// happens in the value column: F2 or typing on a label edits the row's value.
class InspectorPropertyGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit InspectorPropertyGrid(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

}  // namespace byteloom
