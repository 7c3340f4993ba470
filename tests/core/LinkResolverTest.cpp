/*
 * Tests LinkResolver::Resolve. It follows symbolic links as the system would and returns the final
 * target, whether any link was followed, and a refused link, which every case here expects empty.
 * Each test builds its links under a temporary folder made for this process. Paths that cannot be
 * walked, and paths without links, must come back exactly as they were given.
 */
#include "core/document/LinkResolver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace byteloom {
namespace {

namespace fs = std::filesystem;

class LinkResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps parallel runs apart, and remove_all clears anything
        // left by an earlier run.
        folder = fs::path(::testing::TempDir()) / ("byteloom-links-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "real" / "sub");
        // Made canonical so the expected absolute targets match what the resolver returns even if
        // the temporary folder sits behind a link.
        folder = fs::canonical(folder);
        std::ofstream(folder / "real" / "a.bin") << "a";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(LinkResolverTest, LinksAreFollowedAsTheSystemFollowsThem)
{
    fs::create_symlink("real/a.bin", folder / "relative");
    fs::create_symlink(folder / "real" / "a.bin", folder / "absolute");
    fs::create_symlink("relative", folder / "chain");
    fs::create_directory_symlink("real/sub", folder / "to-sub");
    fs::create_symlink("../a.bin", folder / "real" / "sub" / "up");
    fs::create_symlink("missing.bin", folder / "dangling");
    // Two links that name each other form a loop that cannot be walked to an end.
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    const std::string real = (folder / "real").string();
    const struct {
        std::string path;
        std::string target;
        bool followed;
    } cases[] = {
        {"relative", real + "/a.bin", true},
        {"absolute", real + "/a.bin", true},
        {"chain", real + "/a.bin", true},
        {"real/sub/up", real + "/a.bin", true},
        // ".." after a link leaves the folder the link points to, not the link's own.
        {"to-sub/../a.bin", real + "/a.bin", true},
        {"to-sub/up", real + "/a.bin", true},
        {"to-sub/", real + "/sub/", true},
        // A link to nothing names the file to be made.
        {"dangling", folder.string() + "/missing.bin", true},
        // What cannot be walked is left for the system to report.
        {"loop-a", "loop-a", false},
        {"to-sub/missing/x.bin", "to-sub/missing/x.bin", false},
        // A path without links stays byte for byte as it was given.
        {"real//./a.bin", "real//./a.bin", false},
        {"real/new.bin", "real/new.bin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Expected targets that do not start with '/' are relative to the test folder, so the
        // folder is put in front of them.
        const bool relativeTarget = !c.target.starts_with('/');
        const std::string path = (folder / c.path).string();
        const LinkResolver::Result result = LinkResolver::Resolve(path);
        EXPECT_EQ(result.target, relativeTarget ? (folder / c.target).string() : c.target);
        EXPECT_EQ(result.followedLink, c.followed);
        EXPECT_EQ(result.refusedLink, "");
    }
}

TEST_F(LinkResolverTest, ALinkToWhatNoPathReachesIsLeftToTheSystem)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // /proc/self/fd/N links to a pipe, which has no path, so the path comes back unchanged.
    const std::string path = "/proc/self/fd/" + std::to_string(ends[1]);
    const LinkResolver::Result result = LinkResolver::Resolve(path);
    // The pipe is closed only after Resolve, so the link existed during the call.
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(result.target, path);
    EXPECT_EQ(result.refusedLink, "");
}

TEST_F(LinkResolverTest, ARelativePathIsFollowedFromTheCurrentFolder)
{
    fs::create_symlink("real/a.bin", folder / "relative");
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const LinkResolver::Result viaLink = LinkResolver::Resolve("relative");
    const LinkResolver::Result plain = LinkResolver::Resolve("real/../real/a.bin");
    // The working folder is restored before the checks, so a failed expectation cannot leave it
    // changed for later tests.
    fs::current_path(previous);
    EXPECT_EQ(viaLink.target, (folder / "real" / "a.bin").string());
    // A relative path without links keeps its ".." and is not joined to the working folder.
    EXPECT_EQ(plain.target, "real/../real/a.bin");
}

}  // namespace
}  // namespace byteloom
