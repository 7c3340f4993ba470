/*
 * Formats integers in decimal with commas every three digits from the right; the signed form
 * reuses the unsigned one on the magnitude.
 */
#include "core/text/DigitGroups.h"

namespace byteloom {

std::string DecimalWithSeparators(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A comma goes before a digit that has a multiple of three digits after it: in "1234567",
        // before indexes 1 and 4.
        if (index > 0 && (digits.size() - index) % 3 == 0)
            text += ',';
        text += digits[index];
    }
    return text;
}

std::string WithThousands(std::int64_t number)
{
    // Unsigned, so that the lowest int64 has a magnitude too.
    const auto magnitude = static_cast<std::uint64_t>(number);
    if (number >= 0)
        return DecimalWithSeparators(magnitude);
    std::string text(1, '-');
    // 0 - magnitude negates in unsigned arithmetic, so the lowest int64 gives 2^63.
    text += DecimalWithSeparators(0 - magnitude);
    return text;
}

}  // namespace byteloom
