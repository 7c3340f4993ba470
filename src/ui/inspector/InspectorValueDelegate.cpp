/*
 * Picks each value cell's editor from the row data stored on its label cell, and hands back edited
 * text only when it differs from the shown text. The byte-order row gets a two-item combo box that
 * commits and closes as soon as an item is activated. Other rows get a frameless line edit, which
 * is read-only unless the row is marked editable.
 */
#include "ui/inspector/InspectorValueDelegate.h"

#include "core/inspector/InspectorRows.h"
#include "ui/inspector/InspectorPropertyGrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace byteloom {

namespace {

bool IsByteOrderRow(const QModelIndex& index)
{
    return index.siblingAtColumn(LabelColumn).data(RowRoleRole).toInt() ==
           static_cast<int>(InspectorRowRole::ByteOrder);
}

}  // namespace

QWidget* InspectorValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                              const QModelIndex& index) const
{
    // Label cells get no editor.
    if (index.column() != ValueColumn)
        return nullptr;
    if (IsByteOrderRow(index)) {
        auto* choice = new QComboBox(parent);
        choice->addItem(QString::fromLatin1(TrueText));
        choice->addItem(QString::fromLatin1(FalseText));
        // A choice takes effect when it is made, as in a drop-down list.
        connect(choice, &QComboBox::activated, this, [this, choice](int) {
            // commitData and closeEditor are emitted from within a const method, hence the cast.
            auto* self = const_cast<InspectorValueDelegate*>(this);
            emit self->commitData(choice);
            emit self->closeEditor(choice);
        });
        return choice;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setReadOnly(!index.siblingAtColumn(LabelColumn).data(RowEditableRole).toBool());
    return line;
}

void InspectorValueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // Index 0 is True and index 1 is False, in the order the items were added; any other text
    // selects False.
    if (auto* choice = qobject_cast<QComboBox*>(editor))
        choice->setCurrentIndex(text == QLatin1String(TrueText) ? 0 : 1);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
}

void InspectorValueDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* choice = qobject_cast<QComboBox*>(editor)) {
        text = choice->currentText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A read-only editor writes nothing back.
        if (line->isReadOnly())
            return;
        text = line->text();
    } else {
        return;
    }
    if (text != index.data(Qt::DisplayRole).toString())
        model->setData(index, text, Qt::EditRole);
}

}  // namespace byteloom
