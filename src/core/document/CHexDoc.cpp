#include "core/document/CHexDoc.h"

#include <algorithm>

namespace byteloom {

namespace {

// Makes room for one more record before anything changes, so that the
// push_back that follows cannot throw. The room doubles when it runs out: one
// more each time would move the whole journal on every edit, undo and redo.
void ReserveOneMoreRecord(std::vector<EditRecord>& records)
{
    if (records.size() < records.capacity())
        return;
    constexpr std::size_t FirstCapacity = 16;
    records.reserve(std::max(FirstCapacity, records.capacity() * 2));
}

}  // namespace

void CHexDoc::AddObserver(DocumentObserver* observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CHexDoc::RemoveObserver(DocumentObserver* observer)
{
    // During a notification the slot is only emptied, so that the loop over
    // the observers neither skips one nor runs past the end.
    if (m_notifying > 0)
        std::replace(m_observers.begin(), m_observers.end(), observer, static_cast<DocumentObserver*>(nullptr));
    else
        std::erase(m_observers, observer);
}

template <typename Call>
void CHexDoc::NotifyObservers(const Call& call)
{
    ++m_notifying;
    // Observers added during the notification have not seen the state before
    // it and are not called for it.
    const std::size_t count = m_observers.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (DocumentObserver* observer = m_observers[index])
            call(*observer);
    }
    if (--m_notifying == 0)
        std::erase(m_observers, nullptr);
}

void CHexDoc::DeleteContents()
{
    m_bytes.Release();
    m_undoStack.clear();
    m_undoStack.shrink_to_fit();
    m_redoStack.clear();
    m_redoStack.shrink_to_fit();
    m_savedDepth = 0;
}

bool CHexDoc::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_diskStamp = {};
    m_unreadSpecialFile = false;
    m_blockDevice = false;
    SetModifiedFlag(false);
    UpdateAllViews({UpdateHint::HintReplaced});
    return true;
}

void CHexDoc::SetModifiedFlag(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    NotifyObservers([modified](DocumentObserver& observer) { observer.OnModifiedChanged(modified); });
}

void CHexDoc::UpdateAllViews(const DocumentChange& change)
{
    NotifyObservers([&change](DocumentObserver& observer) { observer.OnDocumentUpdate(change); });
}

bool CHexDoc::MergesIntoTop(std::int64_t offset, std::int64_t removeLength, std::int64_t count, bool coalesce) const
{
    if (!coalesce || m_undoStack.empty() || !m_redoStack.empty() || removeLength != 1 || count != 1)
        return false;
    const EditRecord& top = m_undoStack.back();
    return top.Offset == offset && top.Inserted.size() == 1 && top.Inserted.front().Length == 1 &&
           Depth() != m_savedDepth;
}

bool CHexDoc::ClampEdit(std::int64_t offset, std::int64_t& length, bool inserts) const
{
    const std::int64_t size = Size();
    if (offset < 0 || offset > size)
        return false;
    length = std::max<std::int64_t>(0, std::min(length, size - offset));
    return length > 0 || inserts;
}

void CHexDoc::ReplaceRange(std::int64_t offset, std::int64_t length, const std::uint8_t* newBytes, std::int64_t count,
                           bool coalesce)
{
    if (count < 0 || (count > 0 && newBytes == nullptr) || !ClampEdit(offset, length, count > 0))
        return;

    if (MergesIntoTop(offset, length, count, coalesce)) {
        // The second digit of a typed byte replaces the byte the first one
        // brought in, within the same record.
        m_bytes.ReserveSplice(1);
        const Piece typed = m_bytes.AddBytes(newBytes, 1);
        m_bytes.Splice(offset, 1, {&typed, 1});
        m_undoStack.back().Inserted.front() = typed;
        SetModifiedFlag(true);
        UpdateAllViews({UpdateHint::HintEdited, offset, 1, 1});
        return;
    }
    ReplaceByPiece(offset, length, count > 0, [&] { return m_bytes.AddBytes(newBytes, count); });
}

void CHexDoc::ReplaceRange(std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>&& newBytes)
{
    if (!ClampEdit(offset, length, !newBytes.empty()))
        return;
    ReplaceByPiece(offset, length, !newBytes.empty(), [&] { return m_bytes.AdoptBytes(std::move(newBytes)); });
}

void CHexDoc::ReplaceRangeByFill(std::int64_t offset, std::int64_t length, std::int64_t count, std::uint8_t value)
{
    if (count < 0 || !ClampEdit(offset, length, count > 0))
        return;
    ReplaceByPiece(offset, length, count > 0, [&] { return PieceTable::FillPiece(count, value); });
}

template <typename MakePiece>
void CHexDoc::ReplaceByPiece(std::int64_t offset, std::int64_t length, bool inserts, const MakePiece& makePiece)
{
    EditRecord record;
    record.Offset = offset;
    record.Removed = m_bytes.PiecesIn(offset, length);
    record.Inserted.resize(inserts ? 1 : 0);
    ReserveOneMoreRecord(m_undoStack);
    m_bytes.ReserveSplice(record.Inserted.size());
    if (inserts)
        record.Inserted.front() = makePiece();

    // Nothing below can fail.
    const std::int64_t count = record.InsertedLength();
    if (Depth() < m_savedDepth)
        m_savedDepth = -1;
    m_bytes.Splice(offset, length, record.Inserted);
    m_undoStack.push_back(std::move(record));
    DropRedoRecords();
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews({UpdateHint::HintEdited, offset, length, count});
}

void CHexDoc::DropRedoRecords()
{
    // What the undone edits brought in is in neither the document nor an
    // older record, so the stores of their own can go with them.
    for (const EditRecord& record : m_redoStack)
        m_bytes.ReleaseInserted(record.Inserted);
    m_redoStack.clear();
}

bool CHexDoc::Undo(std::int64_t& caretOffset)
{
    if (m_undoStack.empty())
        return false;
    ReserveOneMoreRecord(m_redoStack);
    m_bytes.ReserveSplice(m_undoStack.back().Removed.size());

    EditRecord record = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    const std::int64_t removedLength = record.RemovedLength();
    const std::int64_t insertedLength = record.InsertedLength();
    m_bytes.Splice(record.Offset, insertedLength, record.Removed);
    caretOffset = record.Offset;
    const DocumentChange change{UpdateHint::HintEdited, record.Offset, insertedLength, removedLength};
    m_redoStack.push_back(std::move(record));
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews(change);
    return true;
}

bool CHexDoc::Redo(std::int64_t& caretOffset)
{
    if (m_redoStack.empty())
        return false;
    ReserveOneMoreRecord(m_undoStack);
    m_bytes.ReserveSplice(m_redoStack.back().Inserted.size());

    EditRecord record = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    const std::int64_t removedLength = record.RemovedLength();
    const std::int64_t insertedLength = record.InsertedLength();
    m_bytes.Splice(record.Offset, removedLength, record.Inserted);
    caretOffset = record.Offset + insertedLength;
    const DocumentChange change{UpdateHint::HintEdited, record.Offset, removedLength, insertedLength};
    m_undoStack.push_back(std::move(record));
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews(change);
    return true;
}

}  // namespace byteloom
