#pragma once

#include "core/inspector/RowKind.h"

#include <QDockWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

class QLabel;
class QTreeWidgetItem;

namespace byteloom {

class CHexDoc;
class InspectorPropertyGrid;
struct CommandOutcome;

// The dockable "Data Inspector": the caret's offset and the bytes there
// decoded as fourteen kinds of value, in a two-column list with a description
// of the current row underneath. Twelve value rows can be edited in place;
// each accepted edit overwrites the bytes at the offset as one undo step.
class CInspectorPane : public QDockWidget {
    Q_OBJECT
public:
    // Shows what an edit made in the pane leads to: a beep for refused
    // text, a message when the edit could not be made.
    using OutcomeHandler = std::function<void(const CommandOutcome&)>;

    explicit CInspectorPane(CHexDoc& document, QWidget* parent = nullptr);

    // Decodes every row at `offset` (the caret, clamped to the size). Reads at
    // most eight bytes of the document. Called after every caret, selection,
    // mode or content change, whether the pane is shown or not.
    void UpdateValues(std::int64_t offset);
    // Until one is set, what an edit leads to goes unshown.
    void SetOutcomeHandler(OutcomeHandler handler) { m_showOutcome = std::move(handler); }

    // Null until the first UpdateValues.
    [[nodiscard]] const CHexDoc* InspectedDocument() const { return m_inspectedDocument; }
    [[nodiscard]] std::int64_t InspectedOffset() const { return m_inspectedOffset; }
    [[nodiscard]] bool IsLittleEndian() const;

    [[nodiscard]] InspectorPropertyGrid* PropertyGrid() const { return m_propertyGrid; }
    [[nodiscard]] QTreeWidgetItem* OffsetRow() const { return m_offsetRow; }
    [[nodiscard]] QTreeWidgetItem* EndianRow() const { return m_endianRow; }
    [[nodiscard]] QTreeWidgetItem* ValueRow(RowKind kind) const
    {
        return m_valueRows[static_cast<std::size_t>(kind)];
    }
    [[nodiscard]] QString DescriptionTitle() const;
    [[nodiscard]] QString DescriptionText() const;

private:
    void BuildRows();
    void Refresh(CHexDoc* document, std::int64_t offset);
    void OnPropertyChanged(QTreeWidgetItem* row, int column);
    void WriteValue(QTreeWidgetItem* row);
    void ShowDescription(QTreeWidgetItem* row);

    CHexDoc& m_document;
    OutcomeHandler m_showOutcome;
    InspectorPropertyGrid* m_propertyGrid = nullptr;
    QLabel* m_descriptionTitle = nullptr;
    QLabel* m_descriptionText = nullptr;
    QTreeWidgetItem* m_endianRow = nullptr;
    QTreeWidgetItem* m_offsetRow = nullptr;
    std::array<QTreeWidgetItem*, RowKindCount> m_valueRows{};
    CHexDoc* m_inspectedDocument = nullptr;
    std::int64_t m_inspectedOffset = 0;
    // Set while the rows are being written, so that those writes are not
    // taken for edits.
    bool m_refreshing = false;
};

}  // namespace byteloom
