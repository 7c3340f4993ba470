#pragma once

#include "core/bytes/ByteSource.h"

#include <cstdint>
#include <vector>

namespace byteloom {

// Shows the starts of a range of bytes that need not lie in one block of
// memory to a search for a pattern of a given length, block by block in
// ascending order: every start is tried in exactly one block, and the whole
// of its match lies in that block. A span long enough is searched where it
// lies; the starts whose match runs on into the next span, and runs of spans
// too short to be worth a search of their own, are copied into a window
// first. The window is kept from one walk to the next.
class SpanScanner {
public:
    // Returned by a block scan to end the walk.
    static constexpr std::int64_t kStop = -1;
    // Spans at least this long (and twice the pattern) are searched in place.
    static constexpr std::int64_t kInPlaceSpan = 4096;
    // Short spans gather in the window until it holds this many starts (or
    // the pattern's length, when longer): searched in bigger pieces, a long
    // pattern over tiny spans stays linear.
    static constexpr std::int64_t kGatherStarts = 64 * 1024;

    // What a search does with one block: `data` holds the bytes
    // [base, base + length). It tries the starts from `next` up to
    // base + length - pattern length and returns the lowest start the walk
    // may try next (`next` itself, or past a match the listing took), or
    // kStop to end the walk.
    class BlockScan {
    public:
        BlockScan() = default;
        BlockScan(const BlockScan&) = default;
        BlockScan& operator=(const BlockScan&) = default;
        virtual ~BlockScan() = default;

        virtual std::int64_t Scan(const std::uint8_t* data, std::int64_t base, std::int64_t length,
                                  std::int64_t next) = 0;
    };

    explicit SpanScanner(std::int64_t patternLength);

    // Shows the starts of [begin, end) whose match ends by `end`; false when
    // the scan stopped the walk.
    bool Walk(const ByteSource& bytes, std::int64_t begin, std::int64_t end, BlockScan& scan);

    // Cuts [begin, end) where its spans fall into groups and writes the end
    // of each group to `groupEnds`, ascending: a span long enough to be
    // searched in place is a group of its own, a run of shorter ones makes
    // groups of up to a window's worth. A backward search walks the groups
    // from the last one down, so that it reads memory downward as a search
    // of one block does; jumping up to each span's end and reading down
    // from there costs the memory prefetch its stream at every span.
    void GroupSpans(const ByteSource& bytes, std::int64_t begin, std::int64_t end,
                    std::vector<std::int64_t>& groupEnds) const;

private:
    [[nodiscard]] std::int64_t InPlaceSpan() const;
    bool TakeLongSpan(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan);
    bool TakeShortSpan(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan);
    bool ScanBlock(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan);
    bool ScanWindow(BlockScan& scan);
    void Append(const std::uint8_t* data, std::int64_t at, std::int64_t count);

    std::int64_t m_patternLength = 0;
    // The lowest start not tried yet.
    std::int64_t m_next = 0;
    // Bytes [m_windowBase, m_windowBase + size) copied: between spans, the
    // bytes from m_next to the end of the spans shown so far.
    std::vector<std::uint8_t> m_window;
    std::int64_t m_windowBase = 0;
};

}  // namespace byteloom
