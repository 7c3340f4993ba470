#pragma once

#include "core/text/DigitGroups.h"

#include <cstdint>
#include <string>

namespace byteloom {

// For the status bar when Find All is done: "No matches.", "1 match.",
// "1,234 matches.", or, when the list stopped at its limit,
// "The first 1,000,000 matches are listed."
[[nodiscard]] std::string FindAllDoneText(std::int64_t matchCount, bool limitReached);

// When the user cancelled: "Find All cancelled; 1,234 matches listed."
[[nodiscard]] std::string FindAllCancelledText(std::int64_t matchCount);

// Above a list whose document has been edited since.
inline constexpr const char* kFindAllOutOfDateText = "The document has changed since this search.";

}  // namespace byteloom
