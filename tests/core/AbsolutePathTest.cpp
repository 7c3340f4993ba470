/*
 * Checks that AbsolutePath works on the text of a path only: it drops "." parts and repeated
 * slashes but keeps "..", a trailing "." or slash and the name's raw bytes, and it puts the
 * current folder before a relative path.
 */
#include "core/app/AbsolutePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace byteloom {
namespace {

TEST(AbsolutePath, KeepsDotDotAndTheNamesBytesAndDropsOnlyDotsAndRepeatedSlashes)
{
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/link/../file.bin", "/data/link/../file.bin"},
        {"/data/./a//b.bin", "/data/a/b.bin"},
        {"//data/a.bin", "/data/a.bin"},
        {"/data/\xFF\xFE.bin", "/data/\xFF\xFE.bin"},
        // The last part stays: "name/." and "name/" fail when name is a file.
        {"/data/a.bin/.", "/data/a.bin/."},
        {"/data/folder/", "/data/folder/"},
        {"/", "/"},
        {"", ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(AbsolutePath(test.path), test.expected) << test.path;
}

TEST(AbsolutePath, PutsTheCurrentFolderBeforeARelativePath)
{
    // The expected results are built from the working folder at run time, so the test holds
    // wherever it is started.
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(AbsolutePath("a/../b.bin"), folder + "/a/../b.bin");
    // A leading "./" is dropped like any other "." part, while "../" stays.
    EXPECT_EQ(AbsolutePath("./b.bin"), folder + "/b.bin");
    EXPECT_EQ(AbsolutePath("../b.bin"), folder + "/../b.bin");
}

}  // namespace
}  // namespace byteloom
