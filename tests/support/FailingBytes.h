#pragma once

#include "core/bytes/ByteSource.h"

#include <cstdint>
#include <vector>

namespace byteloom::testing {

// Bytes in memory that count a failed read for every visit reaching past
// `failFrom`, as a file cut short under a document does: the bytes still
// come (as zeros would), and FailedReads tells that they are not the file's.
class FailingBytes final : public ByteSource {
public:
    FailingBytes(const std::vector<std::uint8_t>& bytes, std::int64_t failFrom)
        : m_bytes(bytes.data(), static_cast<std::int64_t>(bytes.size())), m_failFrom(failFrom)
    {
    }
    [[nodiscard]] std::int64_t Size() const override { return m_bytes.Size(); }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        m_bytes.Read(offset, count, out);
    }
    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        if (offset + count > m_failFrom)
            ++m_failures;
        return m_bytes.VisitSpans(offset, count, visit);
    }
    [[nodiscard]] std::uint64_t FailedReads() const override { return m_failures; }

private:
    FlatBytes m_bytes;
    std::int64_t m_failFrom;
    mutable std::uint64_t m_failures = 0;
};

}  // namespace byteloom::testing
