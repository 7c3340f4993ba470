#pragma once

#include "core/document/MarkRange.h"

#include <cstddef>
#include <cstdint>

namespace byteloom {

// The change marks of the document, one per byte (set: changed since the last
// load or save), kept as the runs of changed bytes. Changes cluster where the
// user works, so the runs number about as many as the edits, whatever the size
// of the file: the marks cost memory in proportion to the edits, and an
// insertion or deletion shifts the runs behind it, not a mark per byte.
//
// Every change is made within room reserved beforehand: after Reserve, the
// next Write, Insert or Erase, or an Erase followed by an Insert, cannot fail.
class ChangeMarkSet {
public:
    [[nodiscard]] std::int64_t Size() const { return m_size; }
    [[nodiscard]] const MarkRanges& Ranges() const { return m_ranges; }
    [[nodiscard]] bool IsChanged(std::int64_t offset) const;
    // Writes the marks of [offset, offset + count) as 0 or 1 to `out`.
    void CopyTo(std::int64_t offset, std::int64_t count, std::uint8_t* out) const;
    // The runs within [offset, offset + count), relative to offset; allocates.
    [[nodiscard]] MarkRanges RangesIn(std::int64_t offset, std::int64_t count) const;

    // `size` unchanged bytes.
    void AssignZeroed(std::int64_t size);
    // Makes room for an edit that brings in `newRanges` runs of marks.
    void Reserve(std::size_t newRanges);

    // Sets the `count` marks from `offset` to `marks` (relative to offset), or
    // all to 1 when it is null.
    void Write(std::int64_t offset, std::int64_t count, const MarkRanges* marks);
    // Inserts `count` marks at `offset`: `marks`, or all 1 when it is null.
    void Insert(std::int64_t offset, std::int64_t count, const MarkRanges* marks);
    void Erase(std::int64_t offset, std::int64_t count);

    void ClearAll();
    void Release();

private:
    using Iterator = MarkRanges::iterator;

    [[nodiscard]] Iterator FirstEndingAfter(std::int64_t offset);
    void Clear(std::int64_t begin, std::int64_t end);
    void Fill(std::int64_t offset, std::int64_t count, const MarkRanges* marks);
    void JoinAt(std::size_t index);

    MarkRanges m_ranges;
    std::int64_t m_size = 0;
};

}  // namespace byteloom
