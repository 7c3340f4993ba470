/*
 * Checks ExternalChangeWatch, which is given a path and the StampOf it when its contents were
 * known. NoteChange reports a change only when the file now differs from the known state, and only
 * once per change. TakePending hands over a noted change once, and Accept makes the current state
 * the known one. Also checks the wording of the reload question.
 */
#include "core/app/ExternalChangeWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace byteloom {
namespace {

namespace fs = std::filesystem;

class ExternalChangeWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that share TempDir apart.
        m_path = ::testing::TempDir() + "watched-" + std::to_string(getpid()) + ".bin";
        Write(m_path, "first");
    }
    void TearDown() override { fs::remove(m_path); }
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::string m_path;
};

TEST_F(ExternalChangeWatchTest, AChangeIsNewsOnceAndOnlyWhenTheFileDiffersFromWhatWasKnown)
{
    ExternalChangeWatch watch;
    watch.Watch(m_path, StampOf(m_path));
    // A report while the file is as loaded (the program's own save, or a
    // touch that changed nothing) is no news.
    EXPECT_FALSE(watch.NoteChange());
    EXPECT_FALSE(watch.TakePending());

    Write(m_path, "second, longer");
    EXPECT_TRUE(watch.NoteChange());
    // The file still differs from what was loaded, but this change was already noted.
    EXPECT_FALSE(watch.NoteChange());  // the same change reported twice
    EXPECT_TRUE(watch.TakePending());
    EXPECT_FALSE(watch.TakePending());
}

TEST_F(ExternalChangeWatchTest, ReplacingAndDeletingTheFileAreChangesToo)
{
    ExternalChangeWatch watch;
    watch.Watch(m_path, StampOf(m_path));
    const std::string other = m_path + ".new";
    Write(other, "first");
    // The stamp tells the new file from the old even though bytes and size match.
    fs::rename(other, m_path);  // same bytes, another file behind the name
    EXPECT_TRUE(watch.NoteChange());
    watch.Accept();
    EXPECT_FALSE(watch.NoteChange());

    fs::remove(m_path);
    EXPECT_TRUE(watch.NoteChange());
    EXPECT_TRUE(watch.TakePending());
}

TEST_F(ExternalChangeWatchTest, AnUntitledDocumentWatchesNothing)
{
    ExternalChangeWatch watch;
    watch.Watch("", {});
    EXPECT_FALSE(watch.NoteChange());
}

TEST(ExternalChangeQuestion, WarnsOfLostChangesOnlyForAModifiedDocument)
{
    EXPECT_EQ(ExternalChangeQuestion("data.bin", false), "data.bin has been changed by another program. Reload it?");
    // A modified document adds a warning that its changes would be lost.
    EXPECT_EQ(ExternalChangeQuestion("data.bin", true),
              "data.bin has been changed by another program. Reload it?\n\nYour changes will be lost if you reload.");
}

}  // namespace
}  // namespace byteloom
