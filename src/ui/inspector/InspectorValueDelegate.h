#pragma once

#include <QStyledItemDelegate>

namespace byteloom {

// The editors of the inspector's value cells: a choice of "True" and "False"
// for the byte order, a line edit for the rest, read-only where the row
// cannot be edited. A value reaches the list only when it was changed, so
// that only a real edit reports a change to the pane.
class InspectorValueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The two texts of the byte-order choice.
inline constexpr const char* TrueText = "True";
inline constexpr const char* FalseText = "False";

}  // namespace byteloom
