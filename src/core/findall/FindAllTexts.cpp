/*
 * Builds the status-bar sentences that end a Find All, counting matches with digit groups and
 * using the singular only for exactly one.
 */
#include "core/findall/FindAllTexts.h"

namespace byteloom {

namespace {

std::string MatchesText(std::int64_t count)
{
    return WithThousands(count) + (count == 1 ? " match" : " matches");
}

}  // namespace

std::string FindAllDoneText(std::int64_t matchCount, bool limitReached)
{
    // Checked first, so a capped list never reads as a plain count.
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
