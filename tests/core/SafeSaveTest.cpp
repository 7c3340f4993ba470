/*
 * Saves through CHexDoc and FileSaver and checks that a save never leaves a file partly old and
 * partly new unless a whole copy of the new content is kept. Hard-linked and bind-mounted files
 * are written in place, and a plain file is replaced by renaming a copy over it. Size limits, a
 * full disk, unwritable folders and a save killed midway must leave the old content, or be
 * reported as damage naming the kept copy. Symbolic links owned by another user in sticky,
 * world-writable folders are refused. New files take the folder's default access control list or
 * else the umask, and the umask must never be changed while a save runs.
 */
#include "support/DocumentProbe.h"
#include "support/ExtendedAttributes.h"
#include "support/FileResultChecks.h"
#include "support/FileSizeLimit.h"
#include "support/SaveTestFolder.h"
#include "support/ScopedMount.h"
#include "support/ScopedVariable.h"
#include "support/SplitBytes.h"
#include "support/UnprivilegedChild.h"

#include "core/document/CHexDoc.h"
#include "core/document/FileSaver.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Every change of the process's umask goes through here and is counted: a
// save must not change it even for a moment, since other threads (the page
// prefaulter among them) may be making files meanwhile.
namespace {
// Atomic because any thread of the process may call umask.
std::atomic<int> umaskCalls{0};
}
// A C-linkage umask defined in the program takes the place of the C library's for every caller in
// the process, so calls made by the saver are counted too.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    // Goes to the kernel directly, since calling umask here would call this function again.
    return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace byteloom {
namespace {

namespace fs = std::filesystem;
using testing::AccessControlList;
using testing::ExtendedAttribute;
using testing::kNobody;
using testing::Leftovers;
using testing::MarksOf;
using testing::ReadFile;
using testing::RunWithoutPrivileges;
using testing::ScopedMount;
using testing::ScopedVariable;
using testing::ShiftingPattern;
using testing::WriteFile;
using Bytes = std::vector<std::uint8_t>;

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override
    {
    }
    // Whether the file at `path` holds exactly `expected`, read piece by piece.
    static bool Holds(const std::string& path, const Bytes& expected)
    {
        // The error_code overload does not throw for a missing file; any error or size mismatch
        // means the file does not hold the bytes.
        std::error_code error;
        if (fs::file_size(path, error) != expected.size() || error)
            return false;
        std::ifstream in(path, std::ios::binary);
        // Compares in 1 MiB pieces, so a 256 MiB file needs no second buffer of its full size.
        std::vector<char> piece(1 << 20);
        for (std::size_t done = 0; done < expected.size();) {
            const std::size_t length = std::min(piece.size(), expected.size() - done);
            if (!in.read(piece.data(), static_cast<std::streamsize>(length)) ||
                std::memcmp(piece.data(), expected.data() + done, length) != 0)
                return false;
            done += length;
        }
        return true;
    }
    // Opens `path` and replaces its whole content by `bytes`.
    void OpenAndReplace(const std::string& path, const Bytes& bytes)
    {
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        // Replacing the whole range makes the document modified, so there is something to save.
        document.ReplaceRange(0, document.Size(), bytes.data(), static_cast<std::int64_t>(bytes.size()), false);
    }

    // Each test works in its own folder, which is set up by SaveTestFolder.
    testing::SaveTestFolder testFolder{"safe"};
    // Declared after testFolder because members are initialized in declaration order and this one
    // reads it.
    fs::path folder = testFolder.Path();
    CHexDoc document;
};

// The second name makes the save work in place. The 5000 new bytes cannot pass the 4096-byte
// limit, and the 3000 old bytes must survive under both names with no damage reported and nothing
// left in the folder.
TEST_F(SafeSave, AHardLinkedFileThatDoesNotFitKeepsItsOldContentUnderBothNames)
{
    const Bytes old(3000, 0xAB);
    const std::string path = WriteFile(folder / "a.bin", old);
    const std::string other = (folder / "other.bin").string();
    fs::create_hard_link(path, other);
    OpenAndReplace(path, ShiftingPattern(5000, 1));
    const FileError saved = [&] {
        // The limit lives only inside the lambda, so it is lifted before the file is read back.
        testing::FileSizeLimit limit(4096);
        return document.OnSaveDocument(path);
    }();
    EXPECT_TRUE(saved.Failed());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(ReadFile(other), old);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(saved.message, "Failed to save document.\n\n" + path + ": File too large");
    EXPECT_FALSE(document.LastSaveError().targetDamaged);
    EXPECT_EQ(Leftovers(folder, {"a.bin", "other.bin"}), std::vector<std::string>{});
}

// On a 1 MiB file system holding 400 KiB under two names, 1.5 MiB fits neither beside the file nor
// in the file. The copy has to go to TMPDIR, the file must then be found too small before it is
// touched, and both folders must end up empty of extras.
TEST_F(SafeSave, AHardLinkedFileOnAFullDiskIsNotTouchedWhenItsNewContentHasNoRoom)
{
    const fs::path small = folder / "small";
    const fs::path temporaries = folder / "temporaries";
    fs::create_directories(small);
    fs::create_directories(temporaries);
    // Mounting needs root, hence the skip below.
    const ScopedMount disk("byteloom-test", small, "tmpfs", 0, "size=1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "this process may not mount a small file system (needs root)";
    // TMPDIR points outside the small mount, so the temporary copy has room there.
    const ScopedVariable temporaryFolder("TMPDIR", temporaries.string());
    const Bytes old(400 * 1024, 0x5A);
    const std::string path = WriteFile(small / "a.bin", old);
    const std::string other = (small / "other.bin").string();
    fs::create_hard_link(path, other);
    // Neither the copy beside the file nor the file itself has room; the
    // copy goes among the temporary files, and then the file proves too small.
    OpenAndReplace(path, ShiftingPattern(1536 * 1024, 3));
    const FileError saved = document.OnSaveDocument(path);
    EXPECT_TRUE(saved.Failed());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(ReadFile(other), old);
    EXPECT_EQ(saved.message, "Failed to save document.\n\n" + path + ": No space left on device");
    EXPECT_FALSE(document.LastSaveError().targetDamaged);
    EXPECT_EQ(Leftovers(small, {"a.bin", "other.bin"}), std::vector<std::string>{});
    EXPECT_EQ(Leftovers(temporaries, {}), std::vector<std::string>{});

    // Where it fits, it is written in place, and leaves no copy behind.
    const Bytes smaller = ShiftingPattern(450 * 1024, 4);
    // 450 KiB in place of 400 KiB fits in 1 MiB; written in place, the content is seen through the
    // other name too.
    OpenAndReplace(path, smaller);
    EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    EXPECT_EQ(ReadFile(other), smaller);
    EXPECT_EQ(Leftovers(small, {"a.bin", "other.bin"}), std::vector<std::string>{});
    EXPECT_EQ(Leftovers(temporaries, {}), std::vector<std::string>{});
}

TEST_F(SafeSave, AFileThatFailsWhileBeingOverwrittenIsReportedDamagedAndItsNewContentKept)
{
    struct Case {
        const char* what;
        bool lockFolder;  // the folder may not be written: the copy goes among the temporary files
    };
    // The hard link forces writing in place with the copy beside the file; the locked folder
    // forces the copy into TMPDIR.
    const Case cases[] = {{"a second hard link", false}, {"a folder that may not be written", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path place = folder / (c.lockFolder ? "locked" : "linked");
        const fs::path temporaries = place.string() + "-temporaries";
        fs::create_directories(place);
        fs::create_directories(temporaries);
        const Bytes old(3000, 0xAB);
        const Bytes fresh = ShiftingPattern(5000, 9);
        const std::string path = WriteFile(place / "a.bin", old);
        if (!c.lockFolder)
            fs::create_hard_link(path, place / "other.bin");
        // Runs unprivileged so the folder's permission bits take effect; root would be allowed to
        // write regardless.
        RunWithoutPrivileges(folder, [&] {
            const ScopedVariable temporaryFolder("TMPDIR", temporaries.string());
            if (c.lockFolder)
                fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
            OpenAndReplace(path, fresh);
            // The disk fails once the copy is whole: the next write into the
            // file itself stops after 1000 bytes.
            std::optional<testing::FileSizeLimit> limit;
            const FileError saved = document.OnSaveDocument(path, [&](std::int64_t done, std::int64_t total) {
                // The limit is set once, when progress reaches half the total; the !limit check
                // keeps it from being set again.
                if (done * 2 >= total && !limit)
                    limit.emplace(1000);
                return true;
            });
            // Lifts the limit before the kept copy is read back.
            limit.reset();
            EXPECT_TRUE(saved.Failed());
            const FileError& error = document.LastSaveError();
            EXPECT_TRUE(error.targetDamaged);
            const fs::path kept = error.keptCopy;
            // The kept copy has to be in the folder where it was made, beside the file or in
            // TMPDIR, and hold all of the new content.
            EXPECT_EQ(kept.parent_path(), c.lockFolder ? temporaries : place);
            EXPECT_EQ(kept.filename().string().rfind(".a.bin.byteloom-saving-", 0), 0u) << kept;
            EXPECT_EQ(ReadFile(kept), fresh);
            EXPECT_EQ(saved.message, path + " could not be written completely. Its new contents are kept in " +
                                                  kept.string() + ".\n\n" + path + ": File too large");
            EXPECT_TRUE(document.IsModified());
            // Every byte stays marked and the document stays modified, since the file on disk does
            // not hold the content.
            EXPECT_EQ(MarksOf(document), Bytes(fresh.size(), 1));
            // Removed so no copy is left for the next case.
            fs::remove(kept);
        });
        const Bytes damaged = ReadFile(path);
        // The old size remains with the first 1000 bytes new: the write stopped at the limit and
        // the file was not resized.
        ASSERT_EQ(damaged.size(), old.size());
        EXPECT_TRUE(std::equal(fresh.begin(), fresh.begin() + 1000, damaged.begin()));
    }
}

TEST_F(SafeSave, WhereNoCopyCanBeMadeTheFileIsWrittenDirectlyAndAFailureSaysItIsDamaged)
{
    // Neither the file's folder nor the temporary folder takes a copy: the
    // save still writes the file itself, and when that fails halfway the
    // message says the file is damaged and that no copy exists.
    const fs::path place = folder / "locked";
    fs::create_directories(place);
    const Bytes old(3000, 0xAB);
    const Bytes fresh = ShiftingPattern(5000, 7);
    const std::string path = WriteFile(place / "a.bin", old);
    RunWithoutPrivileges(folder, [&] {
        // TMPDIR names a folder that does not exist, and the file's folder is made read-only
        // below, so no copy can be made anywhere.
        const ScopedVariable temporaryFolder("TMPDIR", (folder / "no such folder").string());
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
        OpenAndReplace(path, fresh);
        const FileError saved = [&] {
            // 4000 bytes lets part of the 5000 new bytes in before the write fails.
            const testing::FileSizeLimit limit(4000);
            return document.OnSaveDocument(path);
        }();
        EXPECT_TRUE(saved.Failed());
        EXPECT_TRUE(document.LastSaveError().targetDamaged);
        EXPECT_TRUE(document.LastSaveError().keptCopy.empty());
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(saved.message, path + " could not be written completely. No copy of its new contents could be "
                                                 "made.\n\n" + path + ": File too large");

        // Without the limit the same direct write completes.
        EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_TRUE(Holds(path, fresh));
    });
    EXPECT_EQ(Leftovers(place, {"a.bin"}), std::vector<std::string>{});
}

TEST_F(SafeSave, ABindMountedFileIsSavedInPlace)
{
    const std::string source = WriteFile(folder / "source.bin", {1, 2, 3});
    const std::string mounted = WriteFile(folder / "mounted.bin", {7, 7});
    const Bytes fresh{1, 0x22, 3, 4};
    {
        // The bind mount makes mounted.bin show source.bin's file; it is undone at the end of this
        // block.
        const ScopedMount bind(source.c_str(), mounted, nullptr, MS_BIND, nullptr);
        if (!bind.Mounted())
            GTEST_SKIP() << "this process may not bind-mount a file (needs root)";
        OpenAndReplace(mounted, fresh);
        EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(mounted)));
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(ReadFile(mounted), fresh);
        EXPECT_EQ(Leftovers(folder, {"source.bin", "mounted.bin"}), std::vector<std::string>{});
    }
    // The bytes went into the mounted file; the file under the mount point is as it was.
    EXPECT_EQ(ReadFile(source), fresh);
    EXPECT_EQ(ReadFile(mounted), (Bytes{7, 7}));
}

TEST_F(SafeSave, ALongNameIsStillReplacedByARename)
{
    // Names up to 255 bytes, the usual file name limit on Linux file systems, still have to be
    // replaced by renaming a temporary into place.
    for (const std::size_t length : {std::size_t{200}, std::size_t{250}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string path = WriteFile(folder / std::string(length, 'n'), {1, 2, 3});
        // An uncommon mode 0640, whose survival across the rename is checked below.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        OpenAndReplace(path, {4, 5});
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // A new inode shows the file was replaced, not rewritten.
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(ReadFile(path), (Bytes{4, 5}));
        EXPECT_EQ(Leftovers(folder, {std::string(length, 'n')}), std::vector<std::string>{});
        fs::remove(path);
    }
}

TEST_F(SafeSave, BytesInManySpansAreSavedExactlyByARenameAndInPlace)
{
    const Bytes fresh = ShiftingPattern(3 << 20, 9);
    const auto size = static_cast<std::int64_t>(fresh.size());
    // Spans of a few hundred bytes, and one longer than the writer gathers.
    std::vector<std::int64_t> cuts = testing::SplitBytes::RandomCuts(size, 8000, 21);
    // Dropping every cut between 1 MiB and 2.5 MiB leaves one 1.5 MiB span among thousands of
    // small ones.
    std::erase_if(cuts, [](std::int64_t cut) { return cut > (1 << 20) && cut < (5 << 19); });
    const testing::SplitBytes split(fresh.data(), size, cuts);
    ASSERT_GT(split.SpanCount(), 3000);
    const std::string path = (folder / "a.bin").string();
    const std::string other = (folder / "other.bin").string();
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "in place" : "by a rename");
        fs::remove(other);
        WriteFile(path, ShiftingPattern(1000, 1));
        if (hardLink)
            fs::create_hard_link(path, other);
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        // FileSaver is given the split bytes directly, with no progress callback.
        const FileError error = FileSaver(path, {}).Save(split);
        EXPECT_FALSE(error.Failed()) << error.message;
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        // The inode stays the same only when the second name forces writing in place, and only
        // then does other.bin see the new bytes.
        EXPECT_EQ(after.st_ino == before.st_ino, hardLink);
        EXPECT_TRUE(Holds(path, fresh));
        EXPECT_EQ(Holds(other, fresh), hardLink);
        EXPECT_EQ(Leftovers(folder, {"a.bin", "other.bin"}), std::vector<std::string>{});
    }
}

// What a save killed at a random moment leaves: the file is the old or the
// new content, and anything else beside it is a whole copy of the new one.
struct KilledSave {
    // Set to make the save work in place through a second name.
    bool hardLink;
    const char* what;
};

TEST_F(SafeSave, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewContent)
{
    // A small memory file system makes 256 MiB quick to write; where none can
    // be mounted, the disk takes a smaller file.
    const fs::path place = folder / "place";
    fs::create_directories(place);
    // A 1 GiB memory file system, or the test folder's disk if mounting is refused.
    const ScopedMount memory("byteloom-test", place, "tmpfs", 0, "size=1g");
    const std::size_t size = memory.Mounted() ? 256u << 20 : 32u << 20;
    const Bytes old(1 << 20, 0x11);
    const Bytes fresh = ShiftingPattern(size, 5);
    // Seeded from the device, so the kill moments differ from run to run.
    std::mt19937 random(std::random_device{}());
    const std::string path = (place / "a.bin").string();
    const std::string other = (place / "other.bin").string();

    for (const KilledSave c : {KilledSave{false, "by a rename"}, KilledSave{true, "in place"}}) {
        SCOPED_TRACE(c.what);
        std::chrono::duration<double> whole{};
        constexpr int kKills = 3;
        // Run 0 completes and is timed; runs 1 to 3 are each killed within their own third of that
        // time. Run 2, for example, dies between 1/3 and 2/3 of the measured duration.
        for (int run = 0; run <= kKills; ++run) {
            fs::remove(other);
            WriteFile(path, old);
            if (c.hardLink)
                fs::create_hard_link(path, other);
            int ready[2];
            // The pipe lets the parent start its clock only once the child has begun.
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                (void)!write(ready[1], "s", 1);
                const FileError error = FileSaver(path, {}).Save(FlatBytes(fresh.data(), static_cast<std::int64_t>(size)));
                // _exit leaves without running the parent's exit handlers or test teardown in the
                // child.
                _exit(error.Failed() ? 1 : 0);
            }
            close(ready[1]);
            char started = 0;
            (void)!read(ready[0], &started, 1);
            close(ready[0]);
            const auto start = std::chrono::steady_clock::now();
            // The first run goes to the end and measures; the others are
            // killed at a random moment within their own part of that time.
            if (run > 0) {
                std::uniform_real_distribution<double> within(run - 1, run);
                const auto delay = whole * (within(random) / kKills);
                SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " s");
                std::this_thread::sleep_for(delay);
                // SIGKILL cannot be caught, so no cleanup in the saver runs.
                kill(child, SIGKILL);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (run == 0) {
                whole = std::chrono::steady_clock::now() - start;
                // Only the measured run is required to succeed; killed runs end by the signal.
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
            }
            SCOPED_TRACE("run " + std::to_string(run));
            const bool oldOrNew = Holds(path, old) || Holds(path, fresh);
            std::vector<std::string> expected{"a.bin"};
            if (c.hardLink) {
                // However the save was stopped, the two names must still be one file.
                EXPECT_TRUE(fs::equivalent(path, other)) << "the names were parted";
                expected.push_back("other.bin");
            }
            bool keptCopy = false;
            // Any extra name is allowed only when saving in place, must carry the copy prefix and
            // must hold all of the new content; it is removed so the next run starts clean.
            for (const std::string& name : Leftovers(place, expected)) {
                EXPECT_TRUE(c.hardLink) << "a temporary was left behind: " << name;
                EXPECT_EQ(name.rfind(".a.bin.byteloom-saving-", 0), 0u) << name;
                EXPECT_TRUE(Holds((place / name).string(), fresh)) << "a kept copy that is not whole: " << name;
                keptCopy = true;
                fs::remove(place / name);
            }
            // A file that is neither old nor new is accepted only if a whole copy of the new
            // content was kept.
            EXPECT_TRUE(oldOrNew || keptCopy) << "the file is a mixture and no copy of the new content was kept";
        }
    }
}

TEST_F(SafeSave, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    // Giving links to another user takes root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs links of another user: runs when the tests run as root";
    struct Case {
        const char* what;
        fs::perms folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool linkToFolder;  // the link is a folder on the way to the file
        bool refused;
    };
    // shared is mode 1777; stickyPrivate is 1755, which is sticky but writable only by its owner.
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms open = fs::perms::all;
    const fs::perms stickyPrivate = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec | fs::perms::sticky_bit;
    // Only the first two are refused: a sticky, world-writable folder holding a link owned by
    // neither the folder's owner nor this user (root).
    const Case cases[] = {
        {"another user's link in a shared folder", shared, 0, kNobody, false, true},
        {"another user's link to a folder on the way", shared, 0, kNobody, true, true},
        {"this user's own link", shared, 0, 0, false, false},
        {"the folder owner's link", shared, kNobody, kNobody, false, false},
        {"a folder without the sticky bit", open, 0, kNobody, false, false},
        {"a sticky folder only its owner may write", stickyPrivate, 0, kNobody, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path real = folder / ("real" + std::to_string(index));
        const fs::path links = folder / ("links" + std::to_string(index++));
        fs::create_directories(real);
        fs::create_directories(links);
        const std::string target = WriteFile(real / "a.bin", {1, 2, 3});
        const fs::path link = links / "link";
        if (c.linkToFolder)
            fs::create_directory_symlink(real, link);
        else
            fs::create_symlink(target, link);
        // lchown changes the link itself, not what it points to.
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(links.c_str(), c.folderOwner, c.folderOwner), 0);
        fs::permissions(links, c.folderMode);
        // With a folder link, the path goes through the link to the file inside it.
        const std::string path = c.linkToFolder ? (link / "a.bin").string() : link.string();

        OpenAndReplace(path, {9, 8});
        const FileError saved = document.OnSaveDocument(path);
        EXPECT_EQ(saved.Failed(), c.refused) << saved.message;
        // A refused save leaves the target alone; any other case writes through the link.
        EXPECT_EQ(ReadFile(target), c.refused ? (Bytes{1, 2, 3}) : (Bytes{9, 8}));
        // The link is never replaced by a regular file.
        EXPECT_TRUE(fs::is_symlink(link));
        if (c.refused) {
            // The message names the link only when it is a folder on the way, not the path itself.
            const std::string named = c.linkToFolder ? " " + link.string() : "";
            EXPECT_EQ(saved.message, "Incorrect filename.\n\n" + path + ": the symbolic link" + named +
                                                  " is in a shared folder (sticky, writable by everyone) and belongs "
                                                  "to another user");
            EXPECT_TRUE(document.IsModified());
        }
    }
}

TEST_F(SafeSave, ANewFileGetsTheFoldersDefaultAccessControlListOrElseTheUmask)
{
    constexpr std::uint32_t kAny = 0xFFFFFFFF;
    // Owner and "nobody" read-write, group read, the mask read-write, others read.
    const std::string list = AccessControlList(
        {{0x01, 6, kAny}, {0x02, 6, kNobody}, {0x04, 4, kAny}, {0x10, 6, kAny}, {0x20, 4, kAny}});
    struct Case {
        const char* what;
        bool defaultList;
        mode_t umask;
        unsigned mode;
    };
    const Case cases[] = {
        // The list's mask stands, and the umask does not apply.
        {"a folder with a default list", true, 022, 0664},
        {"a folder without one, umask 027", false, 027, 0640},
        {"a folder without one, umask 0", false, 0, 0666},
    };
    // Remembers the umask so it can be restored when the cases are done.
    const mode_t previous = ::umask(022);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path place = folder / std::to_string(index++);
        fs::create_directories(place);
        // A file system that refuses the default list skips that case.
        if (c.defaultList &&
            setxattr(place.c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0) {
            std::cout << "skipped: this file system keeps no access control lists\n";
            continue;
        }
        ::umask(c.umask);
        const std::string path = (place / "new.bin").string();
        ASSERT_TRUE(document.OnNewDocument());
        // The temporary Bytes lives to the end of the full expression, so its data pointer stays
        // valid through the call.
        document.ReplaceRange(0, 0, Bytes{1}.data(), 1, false);
        // Any umask call made during the save, by any thread, raises this count.
        const int callsBefore = umaskCalls;
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_EQ(umaskCalls.load(), callsBefore) << "the save changed the umask";
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // With the list the mode is 0664, the group bits showing the list's read-write mask.
        // Without it the mode is 0666 minus the umask: 0666 & ~027 = 0640.
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        // The new file's access list has to equal the folder's default list, and it has to be
        // absent when the folder has none.
        EXPECT_EQ(ExtendedAttribute(path, "system.posix_acl_access"),
                  c.defaultList ? std::optional<std::string>(list) : std::nullopt);
        EXPECT_EQ(Leftovers(place, {"new.bin"}), std::vector<std::string>{});
    }
    ::umask(previous);
}

}  // namespace
}  // namespace byteloom
