#include "core/app/FileChangeMonitor.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace byteloom {
namespace {

namespace fs = std::filesystem;
constexpr int kQuiet = 200;

class FileChangeMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::path(::testing::TempDir()) /
                   ("byteloom-monitor-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        if (m_monitor.Descriptor() < 0)
            GTEST_SKIP() << "this system gives no file change reports";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static void Write(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Waits a little for reports, as the window's event loop would, and takes them.
    // A report that is due comes at once; one that must not come is given a
    // shorter while.
    bool Reported(int milliseconds = 2000)
    {
        pollfd waiting{m_monitor.Descriptor(), POLLIN, 0};
        if (poll(&waiting, 1, milliseconds) <= 0)
            return false;
        return m_monitor.TakeReports();
    }

    fs::path m_folder;
    FileChangeMonitor m_monitor;
};

TEST_F(FileChangeMonitorTest, ReportsWritesDeletionAndANewFileAtTheNameButNotItsNeighbours)
{
    // The name is not UTF-8: the system is asked by its bytes.
    const fs::path path = m_folder / "caf\xE9.bin";
    Write(path, "one");
    m_monitor.Watch(path.string());
    EXPECT_FALSE(Reported(kQuiet));

    Write(m_folder / "neighbour.bin", "other");
    EXPECT_FALSE(Reported(kQuiet));

    Write(path, "two, longer");
    EXPECT_TRUE(Reported());

    fs::remove(path);
    EXPECT_TRUE(Reported());
    while (Reported(kQuiet)) {
    }
    // Nothing is left to watch but the folder: a new file at the name is still news.
    Write(path, "three");
    EXPECT_TRUE(Reported());
    while (Reported(kQuiet)) {
    }
    // And the new file is watched in its turn.
    Write(path, "four, longer still");
    EXPECT_TRUE(Reported());
}

TEST_F(FileChangeMonitorTest, ReportsALinkPointedElsewhere)
{
    Write(m_folder / "first.bin", "first");
    Write(m_folder / "second.bin", "second");
    const fs::path link = m_folder / "link.bin";
    fs::create_symlink("first.bin", link);
    m_monitor.Watch(link.string());

    const fs::path replacement = m_folder / "link.new";
    fs::create_symlink("second.bin", replacement);
    fs::rename(replacement, link);
    EXPECT_TRUE(Reported());
    while (Reported(kQuiet)) {
    }
    // The watch follows the link to the file it leads to now.
    Write(m_folder / "second.bin", "second, changed");
    EXPECT_TRUE(Reported());
    while (Reported(kQuiet)) {
    }
    Write(m_folder / "first.bin", "first, changed");
    EXPECT_FALSE(Reported(kQuiet));
}

TEST_F(FileChangeMonitorTest, AnUntitledDocumentWatchesNothing)
{
    Write(m_folder / "a.bin", "a");
    m_monitor.Watch((m_folder / "a.bin").string());
    m_monitor.Watch("");
    Write(m_folder / "a.bin", "changed");
    EXPECT_FALSE(Reported(kQuiet));
}

}  // namespace
}  // namespace byteloom
