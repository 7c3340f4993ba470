/*
 * Tests the recent file list kept in a settings store. Adding a path puts it first, removes any
 * earlier copy and keeps at most eight. The list is written under keys File1 to File8 of one
 * section and read back from them. Loading skips gaps, repeats and keys past File8. Menu texts are
 * numbered, escape ampersands and shorten paths.
 */
#include "core/app/RecentFileList.h"

#include "support/MemorySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::MemorySettings;

// This is the settings section that the list reads and writes.
const std::string Section = "Recent File List";

// These are paths with the numbers first to last inclusive, such as /data/file1.bin.
std::vector<std::string> Paths(int first, int last)
{
    std::vector<std::string> paths;
    for (int number = first; number <= last; ++number)
        paths.push_back("/data/file" + std::to_string(number) + ".bin");
    return paths;
}

TEST(RecentFileList, KeepsTheEightMostRecentFilesNewestFirst)
{
    MemorySettings settings;
    RecentFileList list(settings);
    for (const std::string& path : Paths(1, 9))
        list.Add(path);
    // The ninth pushed out the first.
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/data/file9.bin", "/data/file8.bin", "/data/file7.bin",
                                                        "/data/file6.bin", "/data/file5.bin", "/data/file4.bin",
                                                        "/data/file3.bin", "/data/file2.bin"}));
}

TEST(RecentFileList, ReopeningMovesAnEntryToTheTopWithoutDuplicating)
{
    MemorySettings settings;
    RecentFileList list(settings);
    for (const std::string& path : Paths(1, 3))
        list.Add(path);
    // Re-adding file1 moves it from last to first, and the list stays at three entries.
    list.Add("/data/file1.bin");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/data/file1.bin", "/data/file3.bin", "/data/file2.bin"}));
}

TEST(RecentFileList, SurvivesInTheSettingsUnderFile1ToFile8)
{
    MemorySettings settings;
    {
        RecentFileList list(settings);
        for (const std::string& path : Paths(1, 3))
            list.Add(path);
        // After the adds the order is file3, file2, file1, so index 1 removes file2.
        list.Remove(1);
    }
    EXPECT_EQ(settings.ReadString(Section, "File1"), "/data/file3.bin");
    EXPECT_EQ(settings.ReadString(Section, "File2"), "/data/file1.bin");
    EXPECT_EQ(settings.ReadString(Section, "File3"), "");

    RecentFileList reloaded(settings);
    EXPECT_EQ(reloaded.Entries(), (std::vector<std::string>{"/data/file3.bin", "/data/file1.bin"}));
}

TEST(RecentFileList, LoadingSkipsGapsAndRepeatsInTheSettings)
{
    MemorySettings settings;
    settings.WriteString(Section, "File1", "/a.bin");
    settings.WriteString(Section, "File3", "/b.bin");
    // /a.bin here repeats File1, and File9 lies beyond the eight keys.
    settings.WriteString(Section, "File4", "/a.bin");
    settings.WriteString(Section, "File9", "/beyond.bin");
    RecentFileList list(settings);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/a.bin", "/b.bin"}));
}

TEST(RecentFileList, MenuTextsAreNumberedShortenedAndKeepTheFileName)
{
    MemorySettings settings;
    RecentFileList list(settings);
    list.Add("/home/user/projects/firmware/images/boot.img");
    list.Add("/tmp/R&D.bin");
    // A digit with an ampersand before it numbers each entry, and the ampersand in the path is
    // doubled.
    EXPECT_EQ(list.MenuText(0), "&1 /tmp/R&&D.bin");
    EXPECT_EQ(list.MenuText(1), "&2 /.../firmware/images/boot.img");
    // An index past the last entry gives empty text.
    EXPECT_EQ(list.MenuText(2), "");
}

TEST(RecentFileList, AbbreviatesLongPathsToAboutThirtyCharacters)
{
    struct Case {
        std::string path;
        std::string expected;
    };
    // The thirty-character path is kept whole. The boot path becomes 29 characters, because
    // keeping "/projects" as well would exceed thirty.
    const std::vector<Case> cases = {
        {"/short/path.bin", "/short/path.bin"},
        {"/exactly/thirty/characters.bin", "/exactly/thirty/characters.bin"},
        {"/home/user/projects/firmware/images/boot.img", "/.../firmware/images/boot.img"},
        {"/home/user/a-very-long-folder-name-indeed/x.bin", "/.../x.bin"},
        // A name too long by itself is shown alone and whole.
        {"/home/user/an-extraordinarily-long-file-name.bin", "an-extraordinarily-long-file-name.bin"},
        // Characters, not bytes: 30 characters, some of them two bytes long.
        {"/home/usér/dåtä/ünïcode/fïlé.b", "/home/usér/dåtä/ünïcode/fïlé.b"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(RecentFileList::AbbreviatePath(testCase.path), testCase.expected) << testCase.path;
}

}  // namespace
}  // namespace byteloom
