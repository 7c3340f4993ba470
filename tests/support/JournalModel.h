#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace byteloom::testing {

// The journal's rules written the plainest way: one mark byte per byte, whole
// copies in every record. The document must behave exactly like it. Where the
// document decides from the top of its undo stack whether a typed digit folds
// into the last record, the model follows the events instead: it remembers
// the one offset at which the next digit may fold, and each event sets or
// forgets it.
class JournalModel {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Record {
        std::int64_t offset = 0;
        Bytes removedBytes;
        Bytes removedMarks;
        Bytes insertedBytes;
    };

    void Load(const Bytes& bytes)
    {
        m_bytes = bytes;
        m_marks.assign(bytes.size(), 0);
        m_undo.clear();
        m_redo.clear();
        m_savedDepth = 0;
        m_modified = false;
        m_foldAt.reset();
    }

    void ReplaceRange(std::int64_t offset, std::int64_t length, const Bytes& newBytes, bool coalesce)
    {
        const std::int64_t size = Size();
        const auto count = static_cast<std::int64_t>(newBytes.size());
        if (offset < 0 || offset > size)
            return;
        const std::int64_t removeLength = std::max<std::int64_t>(0, std::min(length, size - offset));
        if (removeLength == 0 && count == 0)
            return;
        if (coalesce && m_foldAt == offset && removeLength == 1 && count == 1) {
            m_bytes[Index(offset)] = newBytes[0];
            m_marks[Index(offset)] = 1;
            m_undo.back().insertedBytes[0] = newBytes[0];
            m_modified = true;
            return;
        }
        if (Depth() < m_savedDepth)
            m_savedDepth = -1;
        Record record{offset, Slice(m_bytes, offset, removeLength), Slice(m_marks, offset, removeLength), newBytes};
        Splice(offset, removeLength, newBytes, Bytes(newBytes.size(), 1));
        m_undo.push_back(std::move(record));
        m_redo.clear();
        m_modified = Depth() != m_savedDepth;
        // A record of one new byte may take the byte's second digit.
        m_foldAt = count == 1 ? std::optional<std::int64_t>(offset) : std::nullopt;
    }

    bool Undo(std::int64_t& caret)
    {
        if (m_undo.empty())
            return false;
        Record record = std::move(m_undo.back());
        m_undo.pop_back();
        Splice(record.offset, static_cast<std::int64_t>(record.insertedBytes.size()), record.removedBytes,
               record.removedMarks);
        caret = record.offset;
        m_redo.push_back(std::move(record));
        m_modified = Depth() != m_savedDepth;
        // Folding now would lose the step that can be redone.
        m_foldAt.reset();
        return true;
    }

    bool Redo(std::int64_t& caret)
    {
        if (m_redo.empty())
            return false;
        Record record = std::move(m_redo.back());
        m_redo.pop_back();
        Splice(record.offset, static_cast<std::int64_t>(record.removedBytes.size()), record.insertedBytes,
               Bytes(record.insertedBytes.size(), 1));
        caret = record.offset + static_cast<std::int64_t>(record.insertedBytes.size());
        const bool oneNewByte = record.insertedBytes.size() == 1;
        const std::int64_t offset = record.offset;
        m_undo.push_back(std::move(record));
        m_modified = Depth() != m_savedDepth;
        // The last redo brings back the record of a typed byte as if it had
        // just been typed, unless that is the saved state.
        m_foldAt.reset();
        if (m_redo.empty() && oneNewByte && m_modified)
            m_foldAt = offset;
        return true;
    }

    void Saved()
    {
        m_savedDepth = Depth();
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_modified = false;
        // What was saved stays one step of its own.
        m_foldAt.reset();
    }

    [[nodiscard]] std::int64_t Size() const { return static_cast<std::int64_t>(m_bytes.size()); }
    [[nodiscard]] std::int64_t Depth() const { return static_cast<std::int64_t>(m_undo.size()); }
    [[nodiscard]] const Bytes& BytesHeld() const { return m_bytes; }
    [[nodiscard]] const Bytes& Marks() const { return m_marks; }
    [[nodiscard]] const std::vector<Record>& UndoRecords() const { return m_undo; }
    [[nodiscard]] const std::vector<Record>& RedoRecords() const { return m_redo; }
    [[nodiscard]] std::int64_t SavedDepth() const { return m_savedDepth; }
    [[nodiscard]] bool Modified() const { return m_modified; }

private:
    static std::size_t Index(std::int64_t offset) { return static_cast<std::size_t>(offset); }
    static Bytes Slice(const Bytes& from, std::int64_t offset, std::int64_t length)
    {
        return {from.begin() + offset, from.begin() + offset + length};
    }
    void Splice(std::int64_t offset, std::int64_t removeLength, const Bytes& bytes, const Bytes& marks)
    {
        m_bytes.erase(m_bytes.begin() + offset, m_bytes.begin() + offset + removeLength);
        m_marks.erase(m_marks.begin() + offset, m_marks.begin() + offset + removeLength);
        m_bytes.insert(m_bytes.begin() + offset, bytes.begin(), bytes.end());
        m_marks.insert(m_marks.begin() + offset, marks.begin(), marks.end());
    }

    Bytes m_bytes;
    Bytes m_marks;
    std::vector<Record> m_undo;
    std::vector<Record> m_redo;
    std::int64_t m_savedDepth = 0;
    bool m_modified = false;
    std::optional<std::int64_t> m_foldAt;
};

}  // namespace byteloom::testing
