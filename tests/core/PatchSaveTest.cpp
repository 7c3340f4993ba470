/*
 * Tests saving an edited file opened for on-demand reading. The inode and block count show whether
 * a save wrote only the changed bytes into the same file or replaced it. Each test writes files in
 * its own folder, and the environment variable for the state folder points into it. JournalsLeft
 * scans both places for journal files, which should be gone after every save, whether it
 * succeeded, was refused or was cancelled. The cases cover the in-place choice, undo after such a
 * save, a folder that cannot be written, old bytes that cannot be read, and cancelling through the
 * progress callback.
 */
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/SaveTestFolder.h"
#include "support/ScopedVariable.h"
#include "support/UnprivilegedChild.h"

#include "core/document/CHexDoc.h"
#include "core/filesource/FileSource.h"
#include "core/patchsave/SaveJournal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace byteloom {
namespace {

namespace fs = std::filesystem;
using testing::BytesOf;
using Bytes = std::vector<std::uint8_t>;

// A linear congruential step whose top byte becomes each output byte, because the low bits of such
// a step repeat quickly. The same seed always gives the same bytes, so each test's file content is
// reproducible.
Bytes Pattern(std::size_t size, std::uint32_t seed)
{
    Bytes bytes(size);
    std::uint32_t state = seed;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// The replaced length equals the new length, so the document size never changes: a pure overwrite.
void OverwriteIn(CHexDoc& edited, std::int64_t offset, const Bytes& bytes)
{
    edited.ReplaceRange(offset, static_cast<std::int64_t>(bytes.size()), bytes.data(),
                          static_cast<std::int64_t>(bytes.size()), false);
}

class PatchSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every file is read on demand, however small.
        document.SetMemoryCopyLimit(0);
    }
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        return testing::WriteFile(folder / name, bytes);
    }
    static Bytes Read(const std::string& path) { return testing::ReadFile(path); }
    // An inode that is the same after a save means the file was written in place, and a new one
    // means it was replaced.
    static ino_t InodeOf(const std::string& path)
    {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_ino;
    }
    void Overwrite(std::int64_t offset, const Bytes& bytes) { OverwriteIn(document, offset, bytes); }
    // The scan is recursive, so it also finds journals kept under the state folder.
    [[nodiscard]] std::vector<fs::path> JournalsLeft() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().string().ends_with(".byteloom-journal"))
                found.push_back(entry.path());
        }
        return found;
    }

    testing::SaveTestFolder testFolder{"patch"};
    // Members start in declaration order, so folder is set after testFolder and before
    // stateFolder, which uses it.
    fs::path folder = testFolder.Path();
    // Journals kept away from the file go to this test's own state folder.
    testing::ScopedVariable stateFolder{"XDG_STATE_HOME", (folder / "state").string()};
    CHexDoc document;
};

TEST_F(PatchSave, AOneByteOverwriteOfAGigabyteFileWritesOneBlockInPlace)
{
    const std::string path = (folder / "huge.bin").string();
    // Resizing an empty file makes a gigabyte of zeros. On file systems with sparse files this
    // allocates almost no blocks, and the block count check below relies on that.
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, std::uintmax_t{1} << 30);
    const ino_t inode = InodeOf(path);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    ASSERT_NE(document.CurrentFile(), nullptr);
    Overwrite(std::int64_t{1} << 29, {0x5A});

    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_ino, inode);
    EXPECT_EQ(status.st_size, std::int64_t{1} << 30);
    // A whole save would have written a gigabyte of zeros: a few blocks at most were written.
    EXPECT_LE(status.st_blocks, 256) << "512-byte blocks allocated";
    const int file = ::open(path.c_str(), O_RDONLY);
    std::uint8_t around[3] = {1, 1, 1};
    // This reads the byte before the edit, the edit itself and the byte after, at offsets 2^29 - 1
    // to 2^29 + 1.
    ASSERT_EQ(::pread(file, around, 3, (std::int64_t{1} << 29) - 1), 3);
    ::close(file);
    EXPECT_EQ(Bytes(around, around + 3), (Bytes{0, 0x5A, 0}));
    EXPECT_FALSE(document.IsModified());
    // The saved point now sits at the one edit made, so the document no longer reports changes.
    EXPECT_EQ(document.SavedDepth(), 1);
    EXPECT_FALSE(document.IsChanged(std::int64_t{1} << 29));
    EXPECT_EQ(document.DiskStamp(), StampOf(path));
    EXPECT_TRUE(JournalsLeft().empty());
}

TEST_F(PatchSave, OnlyOverwritesOfTheUnchangedFileAreSavedInPlace)
{
    struct Case {
        const char* name;
        std::function<void(CHexDoc&, const std::string&)> change;
        bool inPlace;
    };
    // Offset 262143 is the last byte of the 256 KiB file. Deleting the first byte and appending
    // one keeps the length, but it is not an overwrite. The last case sets the file's modification
    // time to a fixed value and leaves its access time alone.
    const Case cases[] = {
        {"scattered overwrites", [](CHexDoc& edited, const std::string&) {
             OverwriteIn(edited, 0, {1, 2});
             OverwriteIn(edited, 70000, Bytes(5000, 7));
             OverwriteIn(edited, 262143, {9});
         }, true},
        {"an insert", [](CHexDoc& edited, const std::string&) {
             const std::uint8_t byte = 3;
             edited.ReplaceRange(10, 0, &byte, 1, false);
         }, false},
        {"a delete", [](CHexDoc& edited, const std::string&) { edited.ReplaceRange(10, 5, nullptr, 0, false); },
         false},
        {"bytes moved, the length kept", [](CHexDoc& edited, const std::string&) {
             edited.ReplaceRange(0, 1, nullptr, 0, false);
             const std::uint8_t byte = 4;
             edited.ReplaceRange(edited.Size(), 0, &byte, 1, false);
         }, false},
        {"the file changed by another program", [](CHexDoc& edited, const std::string& path) {
             OverwriteIn(edited, 5, {6});
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = Write("choice.bin", Pattern(256 * 1024, 1));
        const ino_t inode = InodeOf(path);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        test.change(document, path);
        // The expected bytes are taken before saving, so they reflect the edited document rather
        // than the file.
        const Bytes expected = BytesOf(document);
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_EQ(Read(path), expected);
        EXPECT_EQ(InodeOf(path) == inode, test.inPlace);
        EXPECT_TRUE(JournalsLeft().empty());
        // Removing the file lets the next case's Write create a fresh one with a new inode.
        fs::remove(path);
    }
}

TEST_F(PatchSave, UndoAfterASaveInPlaceBringsBackTheOldBytesAndTheNextSaveWritesThem)
{
    const Bytes old = Pattern(512 * 1024, 2);
    const std::string path = Write("undo.bin", old);
    const ino_t inode = InodeOf(path);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    // A view has read the first blocks before the edits: what was cached must not come back after the save.
    ASSERT_EQ(document.Bytes().ByteAt(0), old[0]);
    Overwrite(0, {0xAA, 0xBB});
    // This overwrites 70000 bytes, well beyond one block.
    Overwrite(100000, Bytes(70000, 0xCC));
    Overwrite(300000, Bytes(3, 0xDD));
    // A delete and its undo: the removed file bytes come back as a record's pieces.
    document.ReplaceRange(400000, 1000, nullptr, 0, false);
    std::int64_t caret = 0;
    // Undoing the delete leaves three overwrites on the undo stack.
    ASSERT_TRUE(document.Undo(caret));
    const Bytes edited = BytesOf(document);

    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    ASSERT_EQ(Read(path), edited);
    // Three undos return to the bytes as first opened, and saving writes them back over the edited
    // file.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(document.Undo(caret));
    EXPECT_EQ(BytesOf(document), old);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(document.DiskStamp(), StampOf(path));

    // Redoing all three and saving writes the edited bytes again, still in place.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(document.Redo(caret));
    EXPECT_EQ(BytesOf(document), edited);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    EXPECT_EQ(Read(path), edited);
    ASSERT_TRUE(document.Undo(caret));
    // The file now holds the edited bytes, yet undo must still give the old byte at 300000.
    EXPECT_EQ(document.Bytes().ByteAt(300000), old[300000]);
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_TRUE(JournalsLeft().empty());
}

TEST_F(PatchSave, AFolderThatMayNotBeWrittenKeepsTheJournalInTheStateFolder)
{
    const Bytes old = Pattern(64 * 1024, 5);
    // The state folder exists beforehand so that a journal can be created beneath it.
    fs::create_directories(folder / "locked");
    fs::create_directories(folder / "state");
    const std::string path = Write("locked/doc.bin", old);
    const ino_t inode = InodeOf(path);
    Bytes expected = old;
    std::fill_n(expected.begin() + 10, 3, 0x77);
    // The test runs without privileges so that the folder's permissions apply to it.
    testing::RunWithoutPrivileges(folder, [&] {
        // With only read and execute on the folder, no new file can be made beside the document.
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        Overwrite(10, Bytes(3, 0x77));
        EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_EQ(Read(path), expected);
    });
    // Restoring write permission lets the test clean up the folder afterwards.
    fs::permissions(folder / "locked", fs::perms::owner_all);
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(InodeOf(path), inode);
    // The journal directory under the state folder shows that the journal went there.
    EXPECT_TRUE(fs::is_directory(folder / "state" / "byteloom" / "journals"));
    EXPECT_TRUE(JournalsLeft().empty());
}

TEST_F(PatchSave, OldBytesThatCannotBeReadRefuseTheSaveAndLeaveTheFile)
{
    const Bytes old = Pattern(128 * 1024, 3);
    const std::string path = Write("unreadable.bin", old);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Overwrite(1000, {1, 2, 3});
    // The document's descriptor now refuses reads, while it is still the same file, unchanged.
    const int writeOnly = ::open(path.c_str(), O_WRONLY);
    // The descriptor keeps its number but now refers to a write-only opening of the same file.
    ASSERT_GE(::dup2(writeOnly, document.CurrentFile()->Descriptor()), 0);
    ::close(writeOnly);

    // The save must fail before writing anything, leaving the old bytes and the modified state in
    // place.
    const FileError saved = document.OnSaveDocument(path);
    EXPECT_TRUE(saved.Failed());
    EXPECT_EQ(Read(path), old);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(saved.message, "Failed to save document.\n\n" + path +
                                          ": Bad file descriptor\n\nThe bytes to be overwritten could not be read, so "
                                          "they could not be kept for a restore. Nothing was written.");
    EXPECT_TRUE(JournalsLeft().empty());
}

TEST_F(PatchSave, ACancelWhileTheOldBytesAreKeptLeavesTheFileUntouched)
{
    // This is a 4 MiB file with its first 3 MiB overwritten.
    const Bytes old = Pattern(4 << 20, 4);
    const std::string path = Write("cancel.bin", old);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Overwrite(0, Bytes(3 << 20, 0xEE));
    int reports = 0;
    // The callback returns true on its first call (reports becomes 1) and false on the second
    // (reports becomes 2), which cancels the save.
    const FileError saved = document.OnSaveDocument(path, [&reports](std::int64_t, std::int64_t) { return ++reports < 2; });
    EXPECT_EQ(saved.kind, FileError::Kind::Cancelled);
    // The cancel is also kept as the document's last save error.
    EXPECT_EQ(document.LastSaveError().kind, FileError::Kind::Cancelled);
    EXPECT_EQ(Read(path), old);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(JournalsLeft().empty());
}

}  // namespace
}  // namespace byteloom
