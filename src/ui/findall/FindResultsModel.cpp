/*
 * Presents the offsets of Find All matches as a three-column table. Start empties the list; the
 * search then appends offsets directly to Offsets(), and each ShowAppended call announces the new
 * tail as inserted rows. Rows can therefore lag behind the list: only the first m_shownRows
 * offsets are ever served. The bytes column is read from the ByteSource each time a cell is drawn,
 * so it reflects the document as it is now.
 */
#include "ui/findall/FindResultsModel.h"

#include "core/bytes/ByteSource.h"
#include "core/text/HexDigits.h"

#include <algorithm>
#include <array>

namespace byteloom {

FindResultsModel::FindResultsModel(const ByteSource& bytes, QObject* parent) : QAbstractTableModel(parent), m_bytes(bytes)
{
}

void FindResultsModel::Start(std::int64_t patternLength)
{
    beginResetModel();
    // The old list's memory goes back now, not at the next search's end.
    MatchList().swap(m_offsets);
    m_shownRows = 0;
    m_patternLength = patternLength;
    endResetModel();
}

void FindResultsModel::ShowAppended()
{
    // Qt row numbers are int, so the count is narrowed here.
    const auto total = static_cast<int>(m_offsets.size());
    // Nothing new means no insert signal, since an empty range is invalid for beginInsertRows.
    // Example: 10 shown and 25 in the list inserts rows 10 to 24.
    if (total <= m_shownRows)
        return;
    beginInsertRows(QModelIndex(), m_shownRows, total - 1);
    m_shownRows = total;
    endInsertRows();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_shownRows;
}

int FindResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    // Offsets appended but not yet announced stay invisible to the view.
    if (!index.isValid() || index.row() >= m_shownRows)
        return {};
    const std::int64_t offset = MatchOffset(index.row());
    // Offsets are right-aligned so their digits line up; the bytes keep the default alignment.
    if (role == Qt::TextAlignmentRole)
        return index.column() == BytesColumn ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case HexOffsetColumn:
        // Uppercase, with no leading zeros: 255 gives "FF".
        return QString::number(offset, 16).toUpper();
    case DecimalOffsetColumn:
        return QString::number(offset);
    case BytesColumn:
        return BytesText(offset);
    default:
        return {};
    }
}

QString FindResultsModel::BytesText(std::int64_t offset) const
{
    // An edit since the search may have cut the document short of the match.
    const std::int64_t count = std::clamp<std::int64_t>(m_bytes.Size() - offset, 0, kContextBytes);
    // The buffer is zero-filled, but only the first `count` bytes are read and shown. Example:
    // size 100 and offset 90 give 10 bytes; an offset at or past the end gives 0 and an empty
    // cell.
    std::array<std::uint8_t, kContextBytes> bytes{};
    m_bytes.Read(offset, count, bytes.data());
    QString text;
    text.reserve(static_cast<int>(count * 3));
    // Bytes are separated by single spaces, e.g. "0A FF 3C": three characters per byte, less one.
    for (std::int64_t k = 0; k < count; ++k) {
        if (k > 0)
            text += QLatin1Char(' ');
        const std::uint8_t byte = bytes[static_cast<std::size_t>(k)];
        // The high nibble comes first, then the low one.
        text += QLatin1Char(UpperHexDigits[byte >> 4]);
        text += QLatin1Char(UpperHexDigits[byte & 0xF]);
    }
    return text;
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal headers have text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case HexOffsetColumn:
        return QStringLiteral("Offset (hex)");
    case DecimalOffsetColumn:
        return QStringLiteral("Offset");
    case BytesColumn:
        return QStringLiteral("Bytes");
    default:
        return {};
    }
}

}  // namespace byteloom
