#pragma once

#include "core/search/PatternMatcher.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <cstdint>

namespace byteloom {

class ByteSource;

// The matches of the last Find All as a table: offset in hex, offset in
// decimal, and the bytes from the match on. The offsets are all the model
// keeps; the bytes are read from the document when a row is drawn, so a
// million rows cost eight bytes each.
class FindResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { HexOffsetColumn, DecimalOffsetColumn, BytesColumn, ColumnCount };
    // The bytes column shows at most this many.
    static constexpr std::int64_t kContextBytes = 16;

    explicit FindResultsModel(const ByteSource& bytes, QObject* parent = nullptr);

    // Empties the list for a search of a pattern `patternLength` bytes long.
    void Start(std::int64_t patternLength);
    // The list the search appends to. Rows appear only through ShowAppended.
    [[nodiscard]] MatchList& Offsets() { return m_offsets; }
    // Makes the offsets appended since the last call rows of the table.
    void ShowAppended();

    [[nodiscard]] std::int64_t MatchOffset(int row) const { return m_offsets[static_cast<std::size_t>(row)]; }
    [[nodiscard]] std::int64_t PatternLength() const { return m_patternLength; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    [[nodiscard]] QString BytesText(std::int64_t offset) const;

    const ByteSource& m_bytes;
    MatchList m_offsets;
    int m_shownRows = 0;
    std::int64_t m_patternLength = 0;
};

}  // namespace byteloom
