#pragma once

#include "core/document/ByteSource.h"
#include "core/document/ChangeMarkSet.h"

#include <cstdint>

namespace byteloom::testing {

// A ChangeMarkSet read the way a document's marks are read.
class MarkSetSource final : public ChangeMarkSource {
public:
    explicit MarkSetSource(const ChangeMarkSet& marks) : m_marks(marks) {}

    void CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        m_marks.CopyTo(offset, count, out);
    }

private:
    const ChangeMarkSet& m_marks;
};

}  // namespace byteloom::testing
