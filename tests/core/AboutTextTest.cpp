/*
 * Checks the About dialog's fixed caption and description, and how the title, maker and notice
 * lines are assembled from a version and the maker's settings. Empty inputs are covered too: the
 * separators and the fixed sign stay, with nothing on either side of them.
 */
#include "core/app/AboutText.h"

#include <gtest/gtest.h>

namespace byteloom {
namespace {

TEST(AboutText, CaptionAndDescriptionAreTheProgramsOwn)
{
    EXPECT_EQ(AboutCaption(), "About Byteloom");
    EXPECT_EQ(AboutDescription(),
              "Hex editor for any file. Tab switches between hex and text columns; Ins toggles insert/overwrite.");
}

TEST(AboutText, TitleLineIsTheNameTwoSpacesAndTheVersionEvenWhenItIsUnknown)
{
    // The two spaces after the name are kept even when the version is empty.
    EXPECT_EQ(AboutTitleLine("1.1.0.4"), "Byteloom  1.1.0.4");
    EXPECT_EQ(AboutTitleLine(""), "Byteloom  ");
}

TEST(AboutText, MakerAndNoticeLinesAreBuiltFromTheMakersSettings)
{
    struct Case {
        AboutMaker maker;
        std::string makerLine;
        std::string noticeLine;
    };
    // The last case has every maker field empty, so the lines reduce to their fixed separators.
    const Case cases[] = {
        {{"Quorvane", "quorvane.example", "2025"},
         "Quorvane  \xC2\xB7  quorvane.example",
         "\xC2\xA9 2025 Quorvane"},
        // Ampersands and other signs pass through untouched; showing them
        // literally is the dialog's part.
        {{"Smith & Jones", "https://s-j.example/a?b&c", "1999"},
         "Smith & Jones  \xC2\xB7  https://s-j.example/a?b&c",
         "\xC2\xA9 1999 Smith & Jones"},
        {{"", "", ""}, "  \xC2\xB7  ", "\xC2\xA9  "},
    };
    for (const Case& test : cases) {
        // The maker's name is streamed so a failing case can be told apart; for the all-empty case
        // it prints nothing.
        EXPECT_EQ(AboutMakerLine(test.maker), test.makerLine) << test.maker.name;
        EXPECT_EQ(AboutNoticeLine(test.maker), test.noticeLine) << test.maker.name;
    }
}

}  // namespace
}  // namespace byteloom
