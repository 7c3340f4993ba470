/*
 * Builds the inspector's rows once from the group tables. Each time Refresh runs, it decodes the
 * bytes at the remembered document and offset in the current byte order and rewrites only the
 * value cells. Edits come back through the list's itemChanged signal. A byte-order change only
 * redecodes, while a value-row change is written to the document and then redecoded. The
 * m_refreshing flag keeps Refresh's own writes from counting as edits. The current row's label and
 * stored description fill the panel under the list.
 */
#include "ui/inspector/CInspectorPane.h"

#include "core/app/FailureMessage.h"
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"
#include "core/inspector/InspectorRows.h"
#include "core/inspector/ValueDecoders.h"
#include "core/inspector/WriteInspectorValue.h"
#include "ui/inspector/InspectorPropertyGrid.h"
#include "ui/inspector/InspectorValueDelegate.h"
#include "ui/platform/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace byteloom {

namespace {

// Keeps the row's kind number, role, editability and description on the label cell, where the pane
// and the value delegate look them up.
QTreeWidgetItem* MakeRow(const InspectorRowInfo& info, const QString& value)
{
    auto* row = new QTreeWidgetItem({ToQString(info.label), value});
    row->setData(LabelColumn, RowDataNumberRole, static_cast<qlonglong>(info.DataNumber()));
    row->setData(LabelColumn, RowRoleRole, static_cast<int>(info.role));
    row->setData(LabelColumn, RowEditableRole, info.editable);
    row->setData(LabelColumn, RowDescriptionRole, ToQString(info.description));
    row->setToolTip(LabelColumn, ToQString(info.description));
    // Read-only rows still open an editor, a read-only one, to select and copy from.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return row;
}

// A row without enough bytes is drawn dimmed and cannot be selected or edited.
void SetRowEnabled(QTreeWidgetItem* row, bool enabled)
{
    const Qt::ItemFlags flags = enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                        : Qt::ItemFlags();
    // Changing an item's flags or text makes the list report a change, so rows that already show
    // the right thing are left alone on each refresh.
    if (row->flags() != flags)
        row->setFlags(flags);
}

void SetValueText(QTreeWidgetItem* row, const QString& text)
{
    if (row->text(ValueColumn) != text)
        row->setText(ValueColumn, text);
}

}  // namespace

CInspectorPane::CInspectorPane(CHexDoc& document, QWidget* parent)
    : QDockWidget(QStringLiteral("Data Inspector"), parent), m_document(document)
{
    setObjectName(QStringLiteral("DataInspector"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_propertyGrid = new InspectorPropertyGrid(content);
    m_propertyGrid->setItemDelegate(new InspectorValueDelegate(m_propertyGrid));
    layout->addWidget(m_propertyGrid, 1);

    auto* description = new QFrame(content);
    description->setFrameShape(QFrame::StyledPanel);
    auto* descriptionLayout = new QVBoxLayout(description);
    m_descriptionTitle = new QLabel(description);
    m_descriptionTitle->setTextFormat(Qt::PlainText);
    QFont bold = m_descriptionTitle->font();
    bold.setBold(true);
    m_descriptionTitle->setFont(bold);
    m_descriptionText = new QLabel(description);
    m_descriptionText->setTextFormat(Qt::PlainText);
    m_descriptionText->setWordWrap(true);
    m_descriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for three lines of description, however short the current description is.
    m_descriptionText->setMinimumHeight(m_descriptionText->fontMetrics().lineSpacing() * 3);
    descriptionLayout->addWidget(m_descriptionTitle);
    descriptionLayout->addWidget(m_descriptionText, 1);
    layout->addWidget(description);

    content->setFocusProxy(m_propertyGrid);
    setFocusProxy(m_propertyGrid);
    setWidget(content);

    BuildRows();
    // Connected only after the rows exist, so building them sends no edit to the pane.
    connect(m_propertyGrid, &QTreeWidget::itemChanged, this, &CInspectorPane::OnPropertyChanged);
    connect(m_propertyGrid, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { ShowDescription(current); });
}

void CInspectorPane::BuildRows()
{
    for (const InspectorGroupInfo& groupInfo : InspectorGroups()) {
        auto* group = new QTreeWidgetItem({ToQString(groupInfo.label)});
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QFont bold = m_propertyGrid->font();
        bold.setBold(true);
        group->setFont(LabelColumn, bold);
        for (const InspectorRowInfo& info : groupInfo.rows) {
            const bool byteOrder = info.role == InspectorRowRole::ByteOrder;
            // Only the byte-order row starts with a text; the other values stay empty until the
            // first Refresh.
            const char* initial = InitialLittleEndian ? TrueText : FalseText;
            QTreeWidgetItem* row = MakeRow(info, byteOrder ? QString::fromLatin1(initial) : QString());
            group->addChild(row);
            // The offset and byte-order rows get their own slots, and every other row is stored
            // under its kind's number.
            if (info.role == InspectorRowRole::Offset)
                m_offsetRow = row;
            else if (byteOrder)
                m_endianRow = row;
            else
                m_valueRows[static_cast<std::size_t>(info.kind)] = row;
        }
        m_propertyGrid->addTopLevelItem(group);
        // Spanning and expanding act only on an item that is already in a list, so these calls
        // follow addTopLevelItem.
        group->setFirstColumnSpanned(true);
        group->setExpanded(true);
    }
}

bool CInspectorPane::IsLittleEndian() const
{
    // Without a byte-order row the bytes read little-endian. Otherwise only the text True means
    // little-endian, so False gives big-endian.
    return m_endianRow == nullptr || m_endianRow->text(ValueColumn) == QLatin1String(TrueText);
}

QString CInspectorPane::DescriptionTitle() const
{
    return m_descriptionTitle->text();
}

QString CInspectorPane::DescriptionText() const
{
    return m_descriptionText->text();
}

void CInspectorPane::UpdateValues(std::int64_t offset)
{
    Refresh(&m_document, offset);
}

void CInspectorPane::Refresh(CHexDoc* document, std::int64_t offset)
{
    // Kept so that a byte-order change or a written edit can redecode the same place.
    m_inspectedDocument = document;
    m_inspectedOffset = offset;
    m_refreshing = true;
    // The guard clears the flag on every way out, including a throw, so later edits are not
    // ignored.
    const auto done = qScopeGuard([this] { m_refreshing = false; });

    const InspectedBytes inspected = ReadInspectedBytes(document != nullptr ? &document->Bytes() : nullptr, offset);

    SetValueText(m_offsetRow, ToQString(FormatOffset(offset)));
    const bool littleEndian = IsLittleEndian();
    for (int number = 0; number < RowKindCount; ++number) {
        const DecodedRow decoded = DecodeRow(static_cast<RowKind>(number), inspected.Bytes.data(), inspected.Available,
                                             littleEndian);
        QTreeWidgetItem* row = m_valueRows[static_cast<std::size_t>(number)];
        // A kind that needs more bytes than are available comes back disabled, and its row is
        // dimmed.
        SetRowEnabled(row, decoded.enabled);
        SetValueText(row, ToQString(decoded.text));
    }
}

void CInspectorPane::OnPropertyChanged(QTreeWidgetItem* row, int column)
{
    // Writes made by Refresh, and changes outside the value column, are not edits.
    if (m_refreshing || column != ValueColumn)
        return;
    // Tested before the document check, so the byte order can be switched even before anything has
    // been inspected.
    if (row == m_endianRow) {
        // The byte order only changes how the same bytes read.
        Refresh(m_inspectedDocument, m_inspectedOffset);
        return;
    }
    if (m_inspectedDocument == nullptr)
        return;
    // Only value rows write to the document; a change on any other row returns here without a
    // refresh.
    if (row->data(LabelColumn, RowRoleRole).toInt() != static_cast<int>(InspectorRowRole::Value))
        return;
    WriteValue(row);
    // The row shows the document's value again: normalised when the edit was
    // taken, the old value when it was refused.
    Refresh(m_inspectedDocument, m_inspectedOffset);
}

void CInspectorPane::WriteValue(QTreeWidgetItem* row)
{
    // A stored number that names no kind writes nothing, and the refresh that follows in
    // OnPropertyChanged restores the shown text.
    const std::optional<RowKind> kind = RowKindFromNumber(row->data(LabelColumn, RowDataNumberRole).toLongLong());
    if (!kind)
        return;
    const std::u16string text = row->text(ValueColumn).toStdU16String();
    CommandOutcome outcome;
    try {
        // Writes at the inspected offset in the current byte order, the same ones the shown text
        // was decoded with.
        outcome = WriteInspectorValue(*m_inspectedDocument, *kind, text, IsLittleEndian(), m_inspectedOffset);
    } catch (...) {
        // Nothing may unwind through Qt's signal; the document changed nothing.
        outcome = CommandOutcome::Failure(DescribeFailure(std::current_exception()));
    }
    if (m_showOutcome)
        m_showOutcome(outcome);
}

void CInspectorPane::ShowDescription(QTreeWidgetItem* row)
{
    // A null row, as when the current item goes away, empties both labels.
    if (row == nullptr) {
        m_descriptionTitle->clear();
        m_descriptionText->clear();
        return;
    }
    m_descriptionTitle->setText(row->text(LabelColumn));
    // Group rows hold no description, so for them this text comes out empty.
    m_descriptionText->setText(row->data(LabelColumn, RowDescriptionRole).toString());
}

}  // namespace byteloom
