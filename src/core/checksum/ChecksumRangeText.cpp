#include "core/checksum/ChecksumRangeText.h"

#include <cinttypes>
#include <cstdio>

namespace byteloom {

namespace {

std::string ByteCount(std::int64_t length) { return std::to_string(length) + (length == 1 ? " byte" : " bytes"); }

std::string HexOffset(std::int64_t offset)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIX64, static_cast<std::uint64_t>(offset));
    return text;
}

}  // namespace

std::string ChecksumRangeText(std::int64_t offset, std::int64_t length, bool isSelection)
{
    if (!isSelection)
        return "Whole document (" + ByteCount(length) + ")";
    // The last offset is the last byte's, as the status bar shows a selection.
    return "Selection: " + HexOffset(offset) + "\u2013" + HexOffset(offset + length - 1) + " (" + ByteCount(length) +
           ")";
}

}  // namespace byteloom
