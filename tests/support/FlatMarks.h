#pragma once

#include "core/bytes/ByteSource.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace byteloom::testing {

// Change marks held as one 0 or 1 per byte, read the way a document's marks are read.
class FlatMarks final : public ChangeMarkSource {
public:
    explicit FlatMarks(const std::vector<std::uint8_t>& marks) : m_marks(marks) {}

    void CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        if (count > 0)
            std::memcpy(out, m_marks.data() + offset, static_cast<std::size_t>(count));
    }

private:
    const std::vector<std::uint8_t>& m_marks;
};

}  // namespace byteloom::testing
