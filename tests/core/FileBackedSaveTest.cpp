/*
 * Checks whole saves of documents that read their file on demand, through each route a save can
 * take. A save may replace the file by a rename, write over it in place when a second hard link
 * shares it, or go under another name. When space, readable bytes or room for copies are lacking,
 * a save must refuse and leave both the file and the document's edits as they were. After a save
 * the document must read the saved file while undo still reaches the old bytes. The tests also
 * check how long a replaced file stays open, and that a save loop killed at any moment leaves a
 * whole version.
 */
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/SaveTestFolder.h"
#include "support/ScopedMount.h"
#include "support/ScopedVariable.h"
#include "support/UnprivilegedChild.h"

#include "core/document/CHexDoc.h"
#include "core/files/FileError.h"
#include "core/filesource/FileSource.h"
#include "core/text/DigitGroups.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Whole saves of documents that read their file on demand: the file being
// replaced or overwritten may be the very one the document reads.
namespace byteloom {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;
using testing::Leftovers;
using testing::ReadFile;
using testing::RunWithoutPrivileges;
using testing::ScopedMount;
using testing::ScopedVariable;
using testing::ShiftingPattern;
using testing::WriteFile;
using Bytes = std::vector<std::uint8_t>;

// `bytes` without [offset, offset + count).
Bytes Without(const Bytes& bytes, std::size_t offset, std::size_t count)
{
    // Keeps the bytes before offset and appends those from offset + count on, so Without({0..9},
    // 2, 3) gives 0, 1, 5, 6, 7, 8, 9. offset + count must not pass the end.
    Bytes result(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    result.insert(result.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + count), bytes.end());
    return result;
}

std::uint64_t InodeOf(const std::string& path)
{
    struct stat status {};
    // 0 when stat fails.
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class FileBackedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every file of more than no bytes is read on demand, never copied into memory.
        document.SetMemoryCopyLimit(0);
    }
    // A null pointer with zero bytes inserts nothing, so ReplaceRange only removes.
    void Delete(std::int64_t offset, std::int64_t count) { document.ReplaceRange(offset, count, nullptr, 0, false); }

    // Declared before folder, which is initialised from its path.
    testing::SaveTestFolder testFolder{"backed"};
    fs::path folder = testFolder.Path();
    CHexDoc document;
};

TEST(SizeMessages, CountsOfBytesAreGroupedInThousandsByCommas)
{
    const struct {
        std::uint64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {65536, "65,536"},
                 {1234567, "1,234,567"},
                 {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"}};
    // The largest 64-bit value shows the grouping covers all twenty digits.
    for (const auto& c : cases)
        EXPECT_EQ(DecimalWithSeparators(c.value), c.text);
}

TEST_F(FileBackedSave, ASaveTheDiskHasNoRoomForIsRefusedBeforeAnythingIsWritten)
{
    const fs::path small = folder / "small";
    fs::create_directories(small);
    const ScopedMount disk("byteloom-test", small, "tmpfs", 0, "size=1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "this process may not mount a small file system (needs root)";
    // The new content would fit once the old one's blocks were freed, but
    // those are freed only by the rename that ends the save.
    const Bytes old = ShiftingPattern(600 * 1024, 1);
    const std::string path = WriteFile(small / "a.bin", old);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    const Bytes grown(100 * 1024, 0x77);
    // 614,400 old bytes plus 102,400 inserted make the 716,800 the message asks for. A 1 MiB disk
    // cannot hold that beside the old file.
    document.ReplaceRange(0, 0, grown.data(), static_cast<std::int64_t>(grown.size()), false);

    const FileError saved = document.OnSaveDocument(path);
    EXPECT_TRUE(saved.Failed());
    // Nothing was written, so statvfs now reports the free space the save found.
    struct statvfs space {};
    ASSERT_EQ(statvfs(small.c_str(), &space), 0);
    EXPECT_EQ(saved.message, "Not enough disk space to save " + path + ": 716,800 bytes needed, " +
                                          DecimalWithSeparators(space.f_bavail * space.f_frsize) + " free.");
    EXPECT_EQ(ReadFile(path), old);
    // Leftovers lists the folder's names other than those given, so an empty list means no
    // temporary file was left behind.
    EXPECT_EQ(Leftovers(small, {"a.bin"}), std::vector<std::string>{});
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FileBackedSave, BytesThatCouldNotBeReadAreNeverSaved)
{
    // false replaces the file by a rename; true adds a second link so the file is written in
    // place.
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "in place" : "by a rename");
        const fs::path place = folder / (hardLink ? "linked" : "renamed");
        fs::create_directories(place);
        const Bytes old = ShiftingPattern(600 * 1024, 2);
        const std::string path = WriteFile(place / "a.bin", old);
        if (hardLink)
            fs::create_hard_link(path, place / "other.bin");
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        ASSERT_NE(document.CurrentFile(), nullptr);
        // Another program cuts the file short; the edit changes the size, so
        // the whole document is written.
        ASSERT_EQ(truncate(path.c_str(), 200 * 1024), 0);
        Delete(5, 10);

        const FileError saved = document.OnSaveDocument(path);

        EXPECT_TRUE(saved.Failed());
        EXPECT_EQ(saved.message, "Failed to save document.\n\n" + path +
                                              ": some bytes of the file could not be read, and zeros would have been "
                                              "saved in their place. Nothing was written over the file.");
        // The file keeps its truncated content rather than gaining zeros.
        EXPECT_EQ(ReadFile(path), Bytes(old.begin(), old.begin() + 200 * 1024));
        EXPECT_TRUE(document.IsModified());
        std::vector<std::string> names{"a.bin"};
        if (hardLink)
            names.push_back("other.bin");
        EXPECT_EQ(Leftovers(place, names), std::vector<std::string>{});
    }
}

// How a save reaches the file: replaced by a rename, written in place
// because of a second hard link, or saved under another name.
struct SaveRoute {
    const char* what;
    // A second hard link to the file, so the save writes in place.
    bool hardLink;
    // Save to b.bin beside it instead of over a.bin.
    bool saveAs;
};

TEST_F(FileBackedSave, TheDocumentReadsTheSavedFileAfterwardsAndUndoStillReadsTheOldBytes)
{
    const SaveRoute routes[] = {
        {"by a rename", false, false}, {"in place", true, false}, {"under another name", false, true}};
    for (const SaveRoute& route : routes) {
        SCOPED_TRACE(route.what);
        const fs::path place = folder / route.what;
        fs::create_directories(place);
        // Several times the streaming buffer, so that a save reads the file
        // in many passes while bytes after a deletion move towards its start.
        const Bytes old = ShiftingPattern(3 << 20, 3);
        const std::string path = WriteFile(place / "a.bin", old);
        const std::string other = (place / "other.bin").string();
        if (route.hardLink)
            fs::create_hard_link(path, other);
        const std::string target = route.saveAs ? (place / "b.bin").string() : path;
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        ASSERT_NE(document.CurrentFile(), nullptr);
        Delete(100, 70000);
        const Bytes edited = Without(old, 100, 70000);

        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(target)));
        EXPECT_EQ(ReadFile(target), edited);
        // After the save the document is a single piece of the saved file.
        EXPECT_EQ(document.PieceCount(), 1u);
        struct stat status {};
        // The descriptor's inode must be the target's: a new file after a rename, the shared one
        // when written in place, b.bin after Save As.
        ASSERT_EQ(fstat(document.CurrentFile()->Descriptor(), &status), 0);
        EXPECT_EQ(status.st_ino, InodeOf(target)) << "the document does not read the saved file";
        EXPECT_EQ(BytesOf(document), edited);

        std::int64_t caret = 0;
        // Undo must still get the old bytes though their file was replaced or overwritten. Saving
        // them and then redoing checks both directions over the same file.
        ASSERT_TRUE(document.Undo(caret));
        EXPECT_EQ(BytesOf(document), old);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(target)));
        EXPECT_EQ(ReadFile(target), old);
        ASSERT_TRUE(document.Redo(caret));
        EXPECT_EQ(BytesOf(document), edited);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(target)));
        EXPECT_EQ(ReadFile(target), edited);
        ASSERT_TRUE(document.Undo(caret));
        EXPECT_EQ(BytesOf(document), old);

        if (route.hardLink) {
            // other.bin shares the inode, so it sees the save.
            EXPECT_EQ(ReadFile(other), edited);
        }
        if (route.saveAs) {
            // Save As leaves a.bin as it was.
            EXPECT_EQ(ReadFile(path), old);
        }
        std::vector<std::string> names{"a.bin"};
        // Besides a.bin, only other.bin or b.bin may remain.
        names.push_back(route.hardLink ? "other.bin" : "b.bin");
        EXPECT_EQ(Leftovers(place, names), std::vector<std::string>{});
    }
}

// How many files in `where` that no longer have a name this process holds open.
int UnnamedFilesHeldIn(const fs::path& where)
{
    int held = 0;
    // Each entry in /proc/self/fd is a link to the file open on that descriptor.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // The saved file may show as "(deleted)" too, having been made
        // without a name: what counts is whether its inode has one now.
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        struct stat status {};
        // The link's target must start with the folder and a slash. stat follows the descriptor
        // link to the open file, whose link count is 0 once it has no name.
        if (!error && target.rfind(where.string() + "/", 0) == 0 && stat(entry.path().c_str(), &status) == 0 &&
            status.st_nlink == 0)
            ++held;
    }
    return held;
}

TEST_F(FileBackedSave, AReplacedFileIsKeptOpenOnlyWhileTheJournalReadsMuchOfIt)
{
    struct Case {
        const char* what;
        std::int64_t size;
        std::int64_t deleted;
        int held;
    };
    // Up to 64 MiB of the old file are copied into memory for Undo; more keep the file open.
    const Case cases[] = {{"little", 3 << 20, 70000, 0}, {"much", 80 << 20, 65 << 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path place = folder / c.what;
        fs::create_directories(place);
        const Bytes old = ShiftingPattern(static_cast<std::size_t>(c.size), 5);
        const std::string path = WriteFile(place / "a.bin", old);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        Delete(100, c.deleted);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        // After a save over path, a held old file has no name, which is what UnnamedFilesHeldIn
        // counts.
        EXPECT_EQ(UnnamedFilesHeldIn(place), c.held);
        std::int64_t caret = 0;
        ASSERT_TRUE(document.Undo(caret));
        EXPECT_EQ(BytesOf(document), old);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_EQ(ReadFile(path), old);
        // A new document drops the journal, and with it the last use of the held file.
        ASSERT_TRUE(document.OnNewDocument());
        EXPECT_EQ(UnnamedFilesHeldIn(place), 0);
    }
}

TEST_F(FileBackedSave, ASavedFileSmallEnoughIsCopiedIntoMemoryAsAnOpenedOneIs)
{
    const Bytes old = ShiftingPattern(2 << 20, 7);
    const std::string path = WriteFile(folder / "a.bin", old);
    // The 2 MiB file fits under the 4 MiB limit; with 0 the saved file stays read on demand.
    for (const std::int64_t limit : {std::int64_t{0}, std::int64_t{4} << 20}) {
        SCOPED_TRACE(limit);
        document.SetMemoryCopyLimit(limit);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        Delete(0, 1);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        ASSERT_NE(document.CurrentFile(), nullptr);
        // Waits for the copy to finish before asking whether it is whole.
        document.CurrentFile()->WaitForMemoryCopy();
        EXPECT_EQ(document.CurrentFile()->IsCopiedWhole(), limit > 0);
        EXPECT_EQ(document.ReadsFromFile(), limit == 0);
        // Puts the original back so the next limit starts from the same 2 MiB file.
        WriteFile(folder / "a.bin", old);
    }
}

TEST_F(FileBackedSave, AFileTheDocumentReadsIsNeverWrittenWithoutACopy)
{
    // Neither the file's folder nor the temporary folder takes a copy.
    const fs::path place = folder / "locked";
    fs::create_directories(place);
    const Bytes old = ShiftingPattern(300 * 1024, 4);
    const std::string path = WriteFile(place / "a.bin", old);
    // Without privileges, the folder's read-and-execute permissions stop the save from making a
    // file beside a.bin.
    RunWithoutPrivileges(folder, [&] {
        // TMPDIR names a folder that does not exist, so no temporary copy can be made either.
        const ScopedVariable temporaryFolder("TMPDIR", (folder / "no such folder").string());
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        ASSERT_NE(document.CurrentFile(), nullptr);
        Delete(0, 1000);
        const FileError saved = document.OnSaveDocument(path);
        EXPECT_TRUE(saved.Failed());
        EXPECT_EQ(saved.message,
                  "Failed to save document.\n\n" + path +
                      ": no copy of the new contents could be made, beside the file or among the temporary files, "
                      "and the document reads its unchanged bytes from this very file. Nothing was written over it.");
        EXPECT_FALSE(document.LastSaveError().targetDamaged);
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(BytesOf(document), Without(old, 0, 1000));
    });
    // Outside the unprivileged run the file still reads as before, and no copy remains.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(Leftovers(place, {"a.bin"}), std::vector<std::string>{});
}

TEST_F(FileBackedSave, AFileIsNotOverwrittenWhenItsOldBytesHaveNowhereToGo)
{
    const fs::path small = folder / "small";
    fs::create_directories(small);
    const ScopedMount disk("byteloom-test", small, "tmpfs", 0, "size=1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "this process may not mount a small file system (needs root)";
    const ScopedVariable temporaryFolder("TMPDIR", (folder / "no such folder").string());
    // The copy of the new content fits beside the file; another copy of the
    // old one, which Undo reads, does not.
    const Bytes old = ShiftingPattern(400 * 1024, 5);
    const std::string path = WriteFile(small / "a.bin", old);
    const std::string other = (small / "other.bin").string();
    // The second link makes the save write in place, so the old bytes must first be kept
    // elsewhere.
    fs::create_hard_link(path, other);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Delete(0, 10);

    const FileError saved = document.OnSaveDocument(path);

    EXPECT_TRUE(saved.Failed());
    EXPECT_EQ(saved.message, "Failed to save document. The file's old contents, which Undo still reads, could "
                                      "not be kept anywhere; nothing was written over it.\n\n" +
                                          path + ": No space left on device");
    EXPECT_FALSE(document.LastSaveError().targetDamaged);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(ReadFile(other), old);
    EXPECT_EQ(Leftovers(small, {"a.bin", "other.bin"}), std::vector<std::string>{});
    // The document keeps its edit.
    EXPECT_EQ(BytesOf(document), Without(old, 0, 10));
}

// Which of the versions a killed save loop may leave the file holds: the
// original with `n` steps cut from its start; -1 for none.
int VersionHeld(const std::string& path, const Bytes& original, std::size_t step, int versions)
{
    // Version n is the original with n * step bytes cut from its start; anything else gives -1.
    // With step 4096, a file 12,288 bytes shorter than the original is version 3 if it equals the
    // original's last bytes.
    const Bytes bytes = ReadFile(path);
    // Longer than the original, or shorter by other than a whole number of steps.
    if (bytes.size() > original.size() || (original.size() - bytes.size()) % step != 0)
        return -1;
    const auto version = static_cast<int>((original.size() - bytes.size()) / step);
    if (version > versions || !std::equal(bytes.begin(), bytes.end(), original.end() - static_cast<std::ptrdiff_t>(bytes.size())))
        return -1;
    return version;
}

TEST_F(FileBackedSave, ASaveLoopKilledAtAnyMomentLeavesAWholeVersionOfTheFile)
{
    const fs::path place = folder / "place";
    fs::create_directories(place);
    // A 512 MiB tmpfs when mounting works; otherwise the ordinary folder and a 4 MiB file.
    const ScopedMount memory("byteloom-test", place, "tmpfs", 0, "size=512m");
    // Each save in the child removes one kStep from the start, so after save k the file is version
    // k. After all 20 saves it is 81,920 bytes shorter.
    constexpr std::size_t kStep = 4096;
    constexpr int kSaves = 20;
    const Bytes original = ShiftingPattern(memory.Mounted() ? 8u << 20 : 4u << 20, 6);
    const std::string path = (place / "a.bin").string();
    const std::string other = (place / "other.bin").string();
    std::mt19937 random(std::random_device{}());

    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "in place" : "by a rename");
        std::chrono::duration<double> onePass{};
        constexpr int kKills = 6;
        // Run 0 lets every save finish and times them; runs 1 to kKills kill the child.
        for (int run = 0; run <= kKills; ++run) {
            // Each run starts from the original file and, for the in-place route, a fresh second
            // link.
            fs::remove(other);
            WriteFile(path, original);
            if (hardLink)
                fs::create_hard_link(path, other);
            // The child says when each save begins.
            int saving[2];
            // The child writes one byte to this pipe just before each save, so the parent can
            // count the saves begun.
            ASSERT_EQ(pipe(saving), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(saving[0]);
                CHexDoc saver;
                saver.SetMemoryCopyLimit(0);
                // Exit code 2 means the open failed and 1 that a save failed. _exit skips the exit
                // handlers the forked copy inherited.
                if (saver.OnOpenDocument(path).Failed() || saver.CurrentFile() == nullptr)
                    _exit(2);
                for (int save = 0; save < kSaves; ++save) {
                    (void)!write(saving[1], "s", 1);
                    saver.ReplaceRange(0, static_cast<std::int64_t>(kStep), nullptr, 0, false);
                    if (saver.OnSaveDocument(path).Failed())
                        _exit(1);
                }
                _exit(0);
            }
            close(saving[1]);
            char begun = 0;
            (void)!read(saving[0], &begun, 1);
            // Timing starts once the first save has begun.
            const auto start = std::chrono::steady_clock::now();
            // The first run goes to the end and measures a save; the others
            // are killed at a random moment of a random save.
            if (run > 0) {
                const int save = std::uniform_int_distribution<int>(0, kSaves - 1)(random);
                // Waits until the chosen save begins, then sleeps a random part of one save's time
                // so the kill lands inside it.
                for (int count = 0; count < save; ++count)
                    (void)!read(saving[0], &begun, 1);
                std::this_thread::sleep_for(onePass * std::uniform_real_distribution<double>(0.0, 1.0)(random));
                kill(child, SIGKILL);
            }
            int status = 0;
            waitpid(child, &status, 0);
            close(saving[0]);
            if (run == 0) {
                // onePass is the average time of one save, which the later runs use to place their
                // kills.
                onePass = (std::chrono::steady_clock::now() - start) / kSaves;
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save loop failed";
                // Run 0 must leave version 20, all saves done.
                ASSERT_EQ(VersionHeld(path, original, kStep, kSaves), kSaves);
            }
            SCOPED_TRACE("run " + std::to_string(run));
            const int version = VersionHeld(path, original, kStep, kSaves);
            std::vector<std::string> expected{"a.bin"};
            if (hardLink) {
                // A kill must not leave path and other.bin naming different files.
                EXPECT_TRUE(fs::equivalent(path, other)) << "the names were parted";
                expected.push_back("other.bin");
            }
            // A save in place leaves its copy, named as such, when it was
            // killed after the copy was whole; a rename's temporary is named
            // only for the rename that follows at once.
            int kept = -1;
            for (const std::string& name : Leftovers(place, expected)) {
                // An in-place save's copy carries -saving- in its name, and a rename's temporary
                // does not. Either must hold a whole version of at least 1, and is removed so the
                // next run starts clean.
                const std::string prefix = hardLink ? ".a.bin.byteloom-saving-" : ".a.bin.byteloom-";
                EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
                const int copy = VersionHeld((place / name).string(), original, kStep, kSaves);
                EXPECT_GE(copy, 1) << "a copy that is not a whole version: " << name;
                kept = std::max(kept, copy);
                fs::remove(place / name);
            }
            // Either the file itself is a whole version, or a whole copy of one was left beside
            // it.
            EXPECT_TRUE(version >= 0 || kept >= 1) << "the file is a mixture and no whole copy of a version was kept";
        }
    }
    fs::remove(path);
    fs::remove(other);
}

}  // namespace
}  // namespace byteloom
