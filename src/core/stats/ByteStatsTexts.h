#pragma once

#include "core/stats/ByteStatisticsResult.h"

#include <cstdint>
#include <string>

namespace byteloom {

// What was measured: "Whole document: 1,234 bytes", or for a selection
// "Selection 0x10–0x2F: 32 bytes" (first and last byte, as the status bar
// names a selection).
[[nodiscard]] std::string StatisticsRangeText(std::int64_t offset, std::int64_t length, bool isSelection);

// "Entropy: 7.92 bits per byte".
[[nodiscard]] std::string EntropyText(double bitsPerByte);

// A bar of the histogram: "0x41 (65): 1,234 bytes, 12.50 %".
[[nodiscard]] std::string ByteValueText(int value, std::uint64_t count, std::uint64_t total);

// A block of the entropy strip: "0x400–0x7FF: 7.91 bits per byte".
[[nodiscard]] std::string StatisticsBlockText(const StatisticsBlock& block, double bitsPerByte);

inline constexpr const char* kStatisticsProgressText = "Computing byte statistics...";
inline constexpr const char* kStatisticsOutOfDateText = "Out of date \u2014 press Refresh";
inline constexpr const char* kStatisticsUnreadableText =
    "The statistics could not be computed: some bytes could not be read from the file.";
inline constexpr const char* kStatisticsOutOfMemoryText = "There is not enough memory to compute the byte statistics.";

}  // namespace byteloom
