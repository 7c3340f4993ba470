#pragma once

#include "core/document/ByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace byteloom::testing {

// The bytes of a flat buffer read as many spans, cut at given offsets, as a
// document of many pieces shows them: a reader run over it must give what it
// gives over the same bytes held flat. Each span is shown from a copy of its
// own that is overwritten once the visitor returns, so a reader that runs
// past a span's end or keeps its pointer reads wrong bytes instead of the
// right neighbours.
class SplitBytes final : public ByteSource {
public:
    // `spanEnds`: where one span ends and the next begins; offsets outside
    // (0, size) are left out, and the last span ends at `size`.
    SplitBytes(const std::uint8_t* data, std::int64_t size, std::vector<std::int64_t> spanEnds)
        : m_data(data), m_size(size), m_spanEnds(std::move(spanEnds))
    {
        std::erase_if(m_spanEnds, [size](std::int64_t end) { return end <= 0 || end >= size; });
        std::sort(m_spanEnds.begin(), m_spanEnds.end());
        m_spanEnds.erase(std::unique(m_spanEnds.begin(), m_spanEnds.end()), m_spanEnds.end());
        m_spanEnds.push_back(size);
    }

    // `count` distinct cut offsets within (0, size), ascending, the same for the same seed.
    [[nodiscard]] static std::vector<std::int64_t> RandomCuts(std::int64_t size, int count, std::uint32_t seed)
    {
        std::vector<std::int64_t> cuts;
        if (size < 2)
            return cuts;
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::int64_t> offset(1, size - 1);
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(count, size - 1));
        while (cuts.size() < wanted) {
            while (cuts.size() < wanted)
                cuts.push_back(offset(random));
            std::sort(cuts.begin(), cuts.end());
            cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        }
        return cuts;
    }

    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    [[nodiscard]] std::int64_t SpanCount() const { return static_cast<std::int64_t>(m_spanEnds.size()); }

    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        VisitSpans(offset, count, [&out](const std::uint8_t* data, std::int64_t length) {
            std::memcpy(out, data, static_cast<std::size_t>(length));
            out += length;
            return true;
        });
    }

    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        const std::int64_t end = offset + count;
        auto span = std::upper_bound(m_spanEnds.begin(), m_spanEnds.end(), offset);
        for (std::int64_t begin = offset; begin < end; ++span) {
            const std::int64_t length = std::min(*span, end) - begin;
            std::vector<std::uint8_t> copy(m_data + begin, m_data + begin + length);
            const bool goOn = visit(copy.data(), length);
            std::fill(copy.begin(), copy.end(), std::uint8_t{0xEE});
            // Keeps the compiler from dropping the overwrite of memory about to be freed.
            asm volatile("" : : "r"(copy.data()) : "memory");
            if (!goOn)
                return false;
            begin += length;
        }
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::int64_t m_size;
    std::vector<std::int64_t> m_spanEnds;
};

}  // namespace byteloom::testing
