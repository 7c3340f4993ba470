/*
 * Checks how a typed search text becomes the byte pattern to look for in each mode, when letters
 * are case-folded, and what a new SearchState holds. In the table, mode 0 reads hex digits, mode 1
 * gives UTF-8 and mode 2 gives UTF-16 with the low byte first. Every other mode reads as hex.
 */
#include "core/search/SearchPattern.h"
#include "core/search/SearchState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SearchPatternTest, BuildPatternReadsTheTextByMode)
{
    // An Expected of nullopt means the text is rejected, which is not the same as the empty
    // pattern an empty text gives. Hex accepts spaces, colons, 0x and \x prefixes, or no separator
    // at all.
    const struct {
        std::u16string Text;
        int Mode;
        std::optional<Bytes> Expected;
    } cases[] = {
        {u"DE AD BE EF", 0, Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
        {u"DEADBEEF", 0, Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
        {u"de:ad:be:ef", 0, Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
        {u"0xDE 0xAD 0xBE 0xEF", 0, Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
        {u"\\xde\\xad\\xbe\\xef", 0, Bytes{0xDE, 0xAD, 0xBE, 0xEF}},
        {u"D EADBEEF", 0, std::nullopt},
        {u"DE-A", 0, std::nullopt},
        {u"", 0, Bytes{}},
        {u"ab", 1, Bytes{'a', 'b'}},
        {u"\u00E9", 1, Bytes{0xC3, 0xA9}},
        {std::u16string(1, char16_t{0xD800}), 1, Bytes{0xEF, 0xBF, 0xBD}},
        {u"DE", 1, Bytes{'D', 'E'}},
        {u"AB", 2, Bytes{0x41, 0x00, 0x42, 0x00}},
        {u"\u20AC", 2, Bytes{0xAC, 0x20}},
        {u"", 2, Bytes{}},
        {u"ZZ", 2, Bytes{0x5A, 0x00, 0x5A, 0x00}},
        // Modes outside 0..2 cannot reach here from the dialog; they read as hex.
        {u"41", 7, Bytes{0x41}},
    };
    // The mode goes into the failure message, so a failing row can be found even where two rows
    // share the same text.
    for (const auto& c : cases)
        EXPECT_EQ(BuildPattern(c.Text, c.Mode), c.Expected) << "mode " << c.Mode;
}

// Only 'A'..'Z' gain 0x20, for example 0x41 becomes 0x61. Bytes from 0x80 up stay as they are, so
// Latin-1 capitals never fold.
TEST(SearchPatternTest, FoldByteLowersOnlyUpperCaseAsciiLetters)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const int expected = b >= 'A' && b <= 'Z' ? b + 0x20 : b;
        EXPECT_EQ(FoldByte(byte), expected) << b;
    }
}

// Folding needs a text mode with MatchCase off, and hex never folds. The SearchState overload
// reads both values from the state, whose default mode reads as hex.
TEST(SearchPatternTest, FoldIsOnForTextSearchesWithoutMatchCase)
{
    EXPECT_FALSE(IsFoldOn(kSearchModeHex, false));
    EXPECT_FALSE(IsFoldOn(kSearchModeHex, true));
    EXPECT_TRUE(IsFoldOn(kSearchModeUtf8, false));
    EXPECT_FALSE(IsFoldOn(kSearchModeUtf8, true));
    EXPECT_TRUE(IsFoldOn(kSearchModeUtf16, false));
    EXPECT_FALSE(IsFoldOn(kSearchModeUtf16, true));
    SearchState state;
    EXPECT_FALSE(IsFoldOn(state));
    state.SearchMode = kSearchModeUtf8;
    EXPECT_TRUE(IsFoldOn(state));
}

TEST(SearchPatternTest, SearchStateStartsEmptyInHexModeWithBothBoxesOff)
{
    const SearchState state;
    EXPECT_TRUE(state.FindText.empty());
    EXPECT_TRUE(state.ReplaceText.empty());
    EXPECT_EQ(state.SearchMode, 0);
    EXPECT_FALSE(state.MatchCase);
    EXPECT_FALSE(state.SearchBackward);
}

}  // namespace
}  // namespace byteloom
