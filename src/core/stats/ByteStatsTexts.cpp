/*
 * Turns the Byte Statistics numbers into the strings the pane shows. Offsets are written as
 * upper-case hex, counts in grouped decimal with "byte" or "bytes", and entropies to two decimals.
 * The four public functions are built from the helpers in the anonymous namespace.
 */
#include "core/stats/ByteStatsTexts.h"

#include "core/text/DigitGroups.h"

#include <cinttypes>
#include <cstdio>

namespace byteloom {

namespace {

std::string HexOffset(std::int64_t offset)
{
    char text[32];
    // PRIX64 takes an unsigned 64-bit value, so the offset is cast; 4096 prints as 0x1000.
    std::snprintf(text, sizeof text, "0x%" PRIX64, static_cast<std::uint64_t>(offset));
    return text;
}

// Only a count of exactly 1 takes the singular: 0 bytes, 1 byte, 1,234 bytes.
std::string ByteCount(std::uint64_t count) { return DecimalWithSeparators(count) + (count == 1 ? " byte" : " bytes"); }

std::string Bits(double bitsPerByte)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f bits per byte", bitsPerByte);
    return text;
}

// The first and last offset of a range of at least one byte.
std::string OffsetRange(std::int64_t offset, std::int64_t length)
{
    // The end is inclusive (offset + length - 1), so offset 0x10 with length 32 ends at 0x2F.
    return HexOffset(offset) + "\u2013" + HexOffset(offset + length - 1);
}

}  // namespace

std::string StatisticsRangeText(std::int64_t offset, std::int64_t length, bool isSelection)
{
    const std::string count = ByteCount(static_cast<std::uint64_t>(length));
    // An empty selection uses the whole-document wording, which also keeps OffsetRange from being
    // called with no bytes.
    if (!isSelection || length <= 0)
        return "Whole document: " + count;
    return "Selection " + OffsetRange(offset, length) + ": " + count;
}

std::string EntropyText(double bitsPerByte) { return "Entropy: " + Bits(bitsPerByte); }

std::string ByteValueText(int value, std::uint64_t count, std::uint64_t total)
{
    char head[32];
    std::snprintf(head, sizeof head, "0x%02X (%d): ", static_cast<unsigned>(value), value);
    // A total of 0 gives 0 % instead of dividing by zero; count 1 of total 8 gives 12.50 %.
    const double percent = total == 0 ? 0.0 : 100.0 * static_cast<double>(count) / static_cast<double>(total);
    char share[32];
    // A value that occurs at all does not read as 0.00 %.
    if (count > 0 && percent < 0.005)
        std::snprintf(share, sizeof share, "< 0.01 %%");
    else
        std::snprintf(share, sizeof share, "%.2f %%", percent);
    return head + ByteCount(count) + ", " + share;
}

std::string StatisticsBlockText(const StatisticsBlock& block, double bitsPerByte)
{
    // Uses the same inclusive first-to-last form as a selection.
    return OffsetRange(block.Offset, block.Length) + ": " + Bits(bitsPerByte);
}

}  // namespace byteloom
