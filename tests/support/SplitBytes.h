#pragma once

#include "core/bytes/ByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace byteloom::testing {

// The bytes of a flat buffer shown as many spans, the way a document of many
// pieces shows them: a reader run over it and over the same bytes flat must
// give the same answers. Each span is shown from a copy that is scribbled
// over once its call returns, so a reader that keeps a span's pointer reads
// garbage; a request outside the bytes ends the program.
class SplitBytes final : public ByteSource {
public:
    // Spans end at each offset of `spanEnds` inside the bytes and at the end;
    // the offsets need not be sorted, repeated ones count once.
    SplitBytes(const std::uint8_t* data, std::int64_t size, std::vector<std::int64_t> spanEnds)
        : m_data(data), m_size(size), m_ends(std::move(spanEnds))
    {
        m_ends.erase(std::remove_if(m_ends.begin(), m_ends.end(),
                                    [size](std::int64_t end) { return end <= 0 || end >= size; }),
                     m_ends.end());
        m_ends.push_back(size);
        std::sort(m_ends.begin(), m_ends.end());
        m_ends.erase(std::unique(m_ends.begin(), m_ends.end()), m_ends.end());
    }

    // `count` cut offsets drawn inside [1, size - 1] from `seed`, sorted.
    [[nodiscard]] static std::vector<std::int64_t> RandomCuts(std::int64_t size, std::int64_t count, std::uint64_t seed)
    {
        std::vector<std::int64_t> cuts;
        if (size < 2)
            return cuts;
        std::mt19937_64 random(seed);
        for (std::int64_t k = 0; k < count; ++k)
            cuts.push_back(1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(size - 1)));
        std::sort(cuts.begin(), cuts.end());
        return cuts;
    }

    // Every offset a cut: spans of one byte.
    [[nodiscard]] static std::vector<std::int64_t> EveryByte(std::int64_t size)
    {
        std::vector<std::int64_t> cuts;
        for (std::int64_t at = 1; at < size; ++at)
            cuts.push_back(at);
        return cuts;
    }

    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    [[nodiscard]] std::int64_t SpanCount() const { return static_cast<std::int64_t>(m_ends.size()); }

    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        CheckRange(offset, count);
        if (count > 0)
            std::memcpy(out, m_data + offset, static_cast<std::size_t>(count));
    }

    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        CheckRange(offset, count);
        const std::int64_t end = offset + count;
        auto span = std::upper_bound(m_ends.begin(), m_ends.end(), offset);
        std::vector<std::uint8_t> shown;
        for (std::int64_t at = offset; at < end; ++span) {
            const std::int64_t spanEnd = std::min(end, *span);
            shown.assign(m_data + at, m_data + spanEnd);
            const bool more = visit(shown.data(), spanEnd - at);
            std::fill(shown.begin(), shown.end(), std::uint8_t{0xA5});
            if (!more)
                return false;
            at = spanEnd;
        }
        return true;
    }

private:
    void CheckRange(std::int64_t offset, std::int64_t count) const
    {
        if (offset < 0 || count < 0 || offset + count > m_size)
            std::abort();
    }

    const std::uint8_t* m_data;
    std::int64_t m_size;
    // The end of each span, ascending; the last is the size.
    std::vector<std::int64_t> m_ends;
};

}  // namespace byteloom::testing
