#pragma once

#include "core/document/LargeByteArray.h"

#include <cstdint>

namespace byteloom {

// One change mark per byte of the document (non-zero: changed since the last
// load or save). Marks are mostly zero and the non-zero ones cluster where the
// user works, so the array keeps the span that may hold non-zero marks and
// leaves everything outside it as untouched zero pages: a fresh load costs no
// page touches, and an insertion moves only the marked span, not the file.
class ChangeMarkArray {
public:
    [[nodiscard]] std::int64_t Size() const { return m_marks.Size(); }
    [[nodiscard]] const std::uint8_t* Data() const { return m_marks.Data(); }
    [[nodiscard]] std::uint8_t At(std::int64_t offset) const { return m_marks.Data()[offset]; }

    // Replaces the marks by `size` zero marks.
    void AssignZeroed(std::int64_t size);

    // Makes room for `size` marks; the only step of an edit that can fail.
    void Reserve(std::int64_t size) { m_marks.Reserve(size); }

    // Sets `count` marks from `offset` to `marks`, or to 1 when it is null.
    void Write(std::int64_t offset, std::int64_t count, const std::uint8_t* marks);

    // Inserts `count` marks at `offset`: `marks`, or 1 each when it is null.
    void Insert(std::int64_t offset, std::int64_t count, const std::uint8_t* marks);

    void Erase(std::int64_t offset, std::int64_t count);

    // Sets every mark to 0; the pages of a large marked span go back to the system.
    void ClearAll();

    void Release();

private:
    void Zero(std::int64_t begin, std::int64_t end);
    void Touch(std::int64_t begin, std::int64_t end);
    [[nodiscard]] bool HasSpan() const { return m_spanBegin < m_spanEnd; }

    LargeByteArray m_marks;
    // Every mark outside [m_spanBegin, m_spanEnd), up to the capacity, is zero.
    std::int64_t m_spanBegin = 0;
    std::int64_t m_spanEnd = 0;
};

}  // namespace byteloom
