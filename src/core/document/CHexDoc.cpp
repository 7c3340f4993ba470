#include "core/document/CHexDoc.h"

#include "core/document/HugePageVector.h"

#include <algorithm>
#include <cstring>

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
    m_fileBytes.Release();
    m_changeMarks.Release();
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

void CHexDoc::ReserveGrowth(std::int64_t growth, const MarkRanges* newMarks)
{
    m_changeMarks.Reserve(newMarks != nullptr ? newMarks->size() : 1);
    if (growth > 0)
        m_fileBytes.Reserve(Size() + growth);
}

void CHexDoc::Splice(std::int64_t offset, std::int64_t removeLength, const std::uint8_t* newBytes, std::int64_t count,
                     const MarkRanges* newMarks)
{
    if (count == removeLength) {
        if (count > 0)
            std::memcpy(m_fileBytes.Data() + offset, newBytes, static_cast<std::size_t>(count));
        m_changeMarks.Write(offset, count, newMarks);
        return;
    }
    m_fileBytes.Erase(offset, removeLength);
    m_changeMarks.Erase(offset, removeLength);
    if (count > 0) {
        m_fileBytes.OpenGap(offset, count);
        std::memcpy(m_fileBytes.Data() + offset, newBytes, static_cast<std::size_t>(count));
        m_changeMarks.Insert(offset, count, newMarks);
    }
}

bool CHexDoc::MergesIntoTop(std::int64_t offset, std::int64_t removeLength, std::int64_t count, bool coalesce) const
{
    if (!coalesce || m_undoStack.empty() || !m_redoStack.empty() || removeLength != 1 || count != 1)
        return false;
    const EditRecord& top = m_undoStack.back();
    return top.Offset == offset && top.InsertedBytes.size() == 1 && Depth() != m_savedDepth;
}

void CHexDoc::ReplaceRange(std::int64_t offset, std::int64_t length, const std::uint8_t* newBytes, std::int64_t count,
                           bool coalesce)
{
    const std::int64_t size = Size();
    if (offset < 0 || offset > size || count < 0 || (count > 0 && newBytes == nullptr))
        return;
    const std::int64_t removeLength = std::max<std::int64_t>(0, std::min(length, size - offset));
    if (removeLength == 0 && count == 0)
        return;

    if (MergesIntoTop(offset, removeLength, count, coalesce)) {
        ReserveGrowth(0, nullptr);
        Splice(offset, 1, newBytes, 1, nullptr);
        m_undoStack.back().InsertedBytes[0] = newBytes[0];
        SetModifiedFlag(true);
        UpdateAllViews({UpdateHint::HintEdited, offset, 1, 1});
        return;
    }

    EditRecord record = RecordRemoval(offset, removeLength);
    ReserveWithHugePages(record.InsertedBytes, static_cast<std::size_t>(count));
    record.InsertedBytes.assign(newBytes, newBytes + count);
    CommitRecord(std::move(record));
}

void CHexDoc::ReplaceRange(std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>&& newBytes)
{
    const std::int64_t size = Size();
    if (offset < 0 || offset > size)
        return;
    const std::int64_t removeLength = std::max<std::int64_t>(0, std::min(length, size - offset));
    if (removeLength == 0 && newBytes.empty())
        return;
    EditRecord record = RecordRemoval(offset, removeLength);
    record.InsertedBytes = std::move(newBytes);
    CommitRecord(std::move(record));
}

void CHexDoc::ReplaceRangeByFill(std::int64_t offset, std::int64_t length, std::int64_t count, std::uint8_t value)
{
    if (count < 0)
        return;
    std::vector<std::uint8_t> bytes;
    ReserveWithHugePages(bytes, static_cast<std::size_t>(count));
    bytes.assign(static_cast<std::size_t>(count), value);
    ReplaceRange(offset, length, std::move(bytes));
}

EditRecord CHexDoc::RecordRemoval(std::int64_t offset, std::int64_t removeLength) const
{
    EditRecord record;
    record.Offset = offset;
    ReserveWithHugePages(record.RemovedBytes, static_cast<std::size_t>(removeLength));
    record.RemovedBytes.assign(m_fileBytes.Data() + offset, m_fileBytes.Data() + offset + removeLength);
    record.RemovedMarks = m_changeMarks.RangesIn(offset, removeLength);
    return record;
}

void CHexDoc::CommitRecord(EditRecord&& record)
{
    // Everything that can run out of memory happens before the first byte changes.
    const auto removeLength = static_cast<std::int64_t>(record.RemovedBytes.size());
    const auto count = static_cast<std::int64_t>(record.InsertedBytes.size());
    const std::int64_t offset = record.Offset;
    ReserveOneMoreRecord(m_undoStack);
    ReserveGrowth(count - removeLength, nullptr);

    if (Depth() < m_savedDepth)
        m_savedDepth = -1;
    Splice(record.Offset, removeLength, record.InsertedBytes.data(), count, nullptr);
    m_undoStack.push_back(std::move(record));
    m_redoStack.clear();
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews({UpdateHint::HintEdited, offset, removeLength, count});
}

bool CHexDoc::Undo(std::int64_t& caretOffset)
{
    if (m_undoStack.empty())
        return false;
    EditRecord& top = m_undoStack.back();
    ReserveOneMoreRecord(m_redoStack);
    ReserveGrowth(static_cast<std::int64_t>(top.RemovedBytes.size()) - static_cast<std::int64_t>(top.InsertedBytes.size()),
                  &top.RemovedMarks);

    EditRecord record = std::move(top);
    m_undoStack.pop_back();
    Splice(record.Offset, static_cast<std::int64_t>(record.InsertedBytes.size()), record.RemovedBytes.data(),
           static_cast<std::int64_t>(record.RemovedBytes.size()), &record.RemovedMarks);
    caretOffset = record.Offset;
    const DocumentChange change{UpdateHint::HintEdited, record.Offset,
                                static_cast<std::int64_t>(record.InsertedBytes.size()),
                                static_cast<std::int64_t>(record.RemovedBytes.size())};
    m_redoStack.push_back(std::move(record));
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews(change);
    return true;
}

bool CHexDoc::Redo(std::int64_t& caretOffset)
{
    if (m_redoStack.empty())
        return false;
    EditRecord& top = m_redoStack.back();
    ReserveOneMoreRecord(m_undoStack);
    ReserveGrowth(static_cast<std::int64_t>(top.InsertedBytes.size()) - static_cast<std::int64_t>(top.RemovedBytes.size()),
                  nullptr);

    EditRecord record = std::move(top);
    m_redoStack.pop_back();
    Splice(record.Offset, static_cast<std::int64_t>(record.RemovedBytes.size()), record.InsertedBytes.data(),
           static_cast<std::int64_t>(record.InsertedBytes.size()), nullptr);
    caretOffset = record.Offset + static_cast<std::int64_t>(record.InsertedBytes.size());
    const DocumentChange change{UpdateHint::HintEdited, record.Offset,
                                static_cast<std::int64_t>(record.RemovedBytes.size()),
                                static_cast<std::int64_t>(record.InsertedBytes.size())};
    m_undoStack.push_back(std::move(record));
    SetModifiedFlag(Depth() != m_savedDepth);
    UpdateAllViews(change);
    return true;
}

}  // namespace byteloom
