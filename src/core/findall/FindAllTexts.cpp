#include "core/findall/FindAllTexts.h"

namespace byteloom {

namespace {

std::string MatchesText(std::int64_t count)
{
    return WithThousands(count) + (count == 1 ? " match" : " matches");
}

}  // namespace

std::string WithThousands(std::int64_t number)
{
    const bool negative = number < 0;
    // Unsigned, so that the lowest int64 has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed.push_back(',');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative)
        reversed.push_back('-');
    return {reversed.rbegin(), reversed.rend()};
}

std::string FindAllDoneText(std::int64_t matchCount, bool limitReached)
{
    if (limitReached)
        return "The first " + MatchesText(matchCount) + " are listed.";
    if (matchCount == 0)
        return "No matches.";
    return MatchesText(matchCount) + ".";
}

std::string FindAllCancelledText(std::int64_t matchCount)
{
    return "Find All cancelled; " + MatchesText(matchCount) + " listed.";
}

}  // namespace byteloom
