/*
 * Exercises a hex document's opening and saving against real files in a temporary folder made for
 * each test. Each test writes bytes with Write, opens them through document.OnOpenDocument, edits
 * with ReplaceRange and checks the document's bytes, marks, undo state and result messages. It
 * then checks the disk with Read and stat. Opening is tried on empty, missing, large, cancelled,
 * special and changing files. Saving is tried through links, under permission limits, onto
 * devices, with a size cap, with attributes and with cancellation, and every refused or failed
 * save must leave both the file and the document as they were.
 */
#include "support/DocumentProbe.h"
#include "support/ExtendedAttributes.h"
#include "support/FileResultChecks.h"
#include "support/FileSizeLimit.h"
#include "support/UnprivilegedChild.h"

#include "core/document/CHexDoc.h"
#include "core/document/InputFile.h"
#include "core/filesource/FileSource.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

namespace fs = std::filesystem;
using testing::AccessControlList;
using testing::BytesOf;
using testing::ExtendedAttribute;
using testing::kNobody;
using testing::MarksOf;
using testing::RunAsNobody;
using testing::RunWithoutPrivileges;
using Bytes = std::vector<std::uint8_t>;

// Gives every test its own empty folder and a fresh CHexDoc. Edit overwrites one byte, so the size
// is unchanged; each call adds one undo entry and marks that byte, as the open-failure case
// checks.
class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test's name, so concurrent runs of the
        // suite and separate tests in one run get separate folders. remove_all clears whatever an
        // earlier run left under the same name.
        folder = fs::path(::testing::TempDir()) / ("byteloom-file-" + std::to_string(getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // Some tests take write permission away from the folder; the owner's bits are added back
        // first so remove_all can reach and delete its contents.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder / name;
        // The ofstream is a temporary, so it is flushed and closed by the end of this statement
        // and the file can be opened at once. An empty vector gives a zero-length file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static Bytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file back through stream iterators into a byte vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces a range of length 1 with one byte. This overwrite is the only kind of edit that a
    // block device accepts on save.
    void Edit(std::int64_t offset, std::uint8_t value) { document.ReplaceRange(offset, 1, &value, 1, false); }

    fs::path folder;
    CHexDoc document;
};

TEST_F(DocumentFile, OpeningAFileLoadsEveryByteCleanAndUnmarked)
{
    const std::string path = Write("data.bin", {0, 1, 0xFE, 0xFF});
    // A clean open: the bytes match what was written, including the top values 0xFE and 0xFF,
    // nothing is marked, there is no undo or redo, and Notice is empty.
    const OpenResult opened = document.OnOpenDocument(path);
    ASSERT_TRUE(testing::Succeeded(opened));
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 0xFE, 0xFF}));
    EXPECT_EQ(MarksOf(document), (Bytes{0, 0, 0, 0}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.PathName(), path);
    EXPECT_TRUE(opened.Notice.empty());
}

TEST_F(DocumentFile, AnEmptyFileReplacesThePreviousDocument)
{
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("a.bin", {1, 2, 3}))));
    Edit(0, 9);
    // Opening replaces the whole state. The edit made to a.bin and its undo entry are gone, and
    // SavedDepth returns to 0 to match the empty journal.
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("empty.bin", {}))));
    EXPECT_EQ(document.Size(), 0);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.SavedDepth(), 0);
}

TEST_F(DocumentFile, AFileThatCannotBeOpenedLeavesThePreviousDocumentAndSaysWhy)
{
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("a.bin", {1, 2, 3}))));
    Edit(1, 9);
    std::string lastText;
    // Two ways to fail: a path that does not exist, and the folder itself. Both must report
    // Kind::Open and leave the edited a.bin document untouched, with its one undo entry and its
    // mark at offset 1.
    for (const std::string& path : {(folder / "missing.bin").string(), folder.string()}) {
        SCOPED_TRACE(path);
        const OpenResult opened = document.OnOpenDocument(path);
        EXPECT_EQ(opened.Error.kind, FileError::Kind::Open);
        EXPECT_EQ(BytesOf(document), (Bytes{1, 9, 3}));
        EXPECT_EQ(MarksOf(document), (Bytes{0, 1, 0}));
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.UndoStack().size(), 1u);
        // rfind at position 0 checks that the message starts with the fixed heading, then the path
        // and a colon; the system's reason that follows varies by case.
        EXPECT_EQ(opened.Error.message.rfind("Failed to open document.\n\n" + path + ": ", 0), 0u) << opened.Error.message;
        lastText = opened.Error.message;
    }
    // Only the last pass, the folder, has its reason text checked.
    EXPECT_NE(lastText.find("Is a directory"), std::string::npos);
}

TEST_F(DocumentFile, ALargeFileOpensWithoutBeingReadAndItsBytesAreReadWhenAsked)
{
    // The file is one byte longer than InputFile::MaxChunk. Every 4093rd byte holds its index
    // divided by 4093 and truncated to a byte (offset 8186 holds 2), and the last byte is 0xEE, so
    // a region read from the wrong place shows up.
    Bytes bytes(static_cast<std::size_t>(InputFile::MaxChunk + 1));
    for (std::size_t i = 0; i < bytes.size(); i += 4093)
        bytes[i] = static_cast<std::uint8_t>(i / 4093);
    bytes.back() = 0xEE;
    const std::string path = Write("big.bin", bytes);
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copied into memory" : "read on demand");
        // A limit of 0 turns copying off, and 1 << 30 (1 GiB) admits the file. The same bytes are
        // therefore checked both when read on demand and when copied into memory.
        document.SetMemoryCopyLimit(copied ? std::int64_t{1} << 30 : 0);
        int progressCalls = 0;
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path, [&](std::int64_t, std::int64_t) {
            ++progressCalls;
            return true;
        })));
        // The open must not walk through the file, so the progress callback is never called.
        EXPECT_EQ(progressCalls, 0);
        ASSERT_NE(document.CurrentFile(), nullptr);
        if (copied) {
            // Waits for the copy into memory before checking IsCopiedWhole and ReadsFromFile, so
            // that both checks see its finished state.
            document.CurrentFile()->WaitForMemoryCopy();
            EXPECT_TRUE(document.CurrentFile()->IsCopiedWhole());
            EXPECT_FALSE(document.ReadsFromFile());
        } else {
            EXPECT_TRUE(document.ReadsFromFile());
            // 32 << 20 is 32 MiB: after the open, the document holds no more than that much of the
            // file.
            EXPECT_LE(document.HeldBytes(), std::int64_t{32} << 20);
        }
        // Comparing every byte pulls the whole file through the document; no read may fail along
        // the way.
        EXPECT_EQ(BytesOf(document), bytes);
        EXPECT_EQ(document.Bytes().FailedReads(), 0u);
    }
}

TEST_F(DocumentFile, ACancelledLoadLeavesTheDocumentEmptyWithoutAMessage)
{
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("a.bin", {1, 2}))));
    const std::string path = Write("b.bin", Bytes(100, 5));
    // The callback returns false at its first call. The earlier a.bin document is not brought
    // back: the document ends empty and unmodified.
    const OpenResult opened = document.OnOpenDocument(path, [](std::int64_t, std::int64_t) { return false; });
    EXPECT_EQ(document.Size(), 0);
    EXPECT_FALSE(document.IsModified());
    // The user's own stop, which nobody is told of.
    EXPECT_EQ(opened.Error.kind, FileError::Kind::Cancelled);
}

TEST_F(DocumentFile, ANamedPipeNeverBlocksOpeningOrSaving)
{
    const std::string pipe = (folder / "pipe").string();
    // mkfifo makes a pipe that nothing writes to or reads from. Opening it must return at once
    // with an empty document rather than wait for a writer.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("a.bin", {1, 2}))));
    const OpenResult opened = document.OnOpenDocument(pipe);
    EXPECT_TRUE(testing::Succeeded(opened));
    EXPECT_EQ(document.Size(), 0);
    EXPECT_TRUE(opened.Notice.empty());

    // Saving into a pipe nobody reads is refused at once, too.
    Edit(0, 0);
    const FileError saved = document.OnSaveDocument(pipe);
    EXPECT_TRUE(saved.Failed());
    EXPECT_TRUE(document.IsModified());
    // The refusal starts with the same heading used for the other refused targets, and the edit
    // stays unsaved.
    EXPECT_EQ(saved.message.rfind("Incorrect filename.", 0), 0u);
}

TEST_F(DocumentFile, AFileThatShrinksWhileBeingReadKeepsExactlyWhatWasRead)
{
    const std::string path = Write("shrinking.bin", Bytes(100, 0x5A));
    InputFile file;
    // Uses InputFile on its own: Length is taken at Open, and the file is shrunk between Open and
    // ReadInto.
    ASSERT_FALSE(file.Open(path).Failed());
    ASSERT_EQ(file.Length(), 100u);
    fs::resize_file(path, 40);
    LargeByteArray bytes;
    // The destination is sized for the 100 bytes announced. ReadInto must trim it to the 40 it got
    // instead of keeping 60 trailing zeros.
    bytes.AssignZeroed(100);
    ASSERT_FALSE(file.ReadInto(bytes, {}).Failed());
    ASSERT_EQ(bytes.Size(), 40);
    EXPECT_EQ(Bytes(bytes.Data(), bytes.Data() + 40), Bytes(40, 0x5A));
}

// The descriptor through which this process has `path` open, found in /proc.
int OpenDescriptorOf(const fs::path& path)
{
    // Each entry in /proc/self/fd is a symbolic link to what that descriptor refers to, and the
    // entry's name is the descriptor number. An entry whose link cannot be read is skipped, and -1
    // means nothing matched.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) == path && !error)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST_F(DocumentFile, AFileChangedUnderADocumentThatReadsItIsReadAsItIsOrItsFailureIsToldOnce)
{
    struct Case {
        const char* what;
        // Done to the file after it was opened and its first bytes were read.
        std::function<void(const std::string& path)> change;
        // Where reading starts to fail; -1: it never does.
        std::int64_t readableUpTo;
        // The errno whose strerror text the failure message must carry; 0 expects the wording for
        // a file that got shorter instead.
        int error;
    };
    // 3 << 20 bytes is 3 MiB.
    const std::int64_t length = std::int64_t{3} << 20;
    const Case cases[] = {
        // The open descriptor keeps the bytes of a deleted file readable.
        {"deleted", [](const std::string& path) { fs::remove(path); }, -1, 0},
        {"permission withdrawn", [](const std::string& path) { fs::permissions(path, fs::perms::none); }, -1, 0},
        {"cut short", [](const std::string& path) { fs::resize_file(path, 1000); }, 1000, 0},
        // As a disk that goes away would: every read fails.
        {"unreadable",
         [](const std::string& path) {
             // Puts a write-only descriptor in place of the document's own. dup2 reuses the same
             // number, so the document keeps reading through it and every read fails with EBADF.
             const int writeOnly = open("/dev/null", O_WRONLY | O_CLOEXEC);
             ASSERT_GE(writeOnly, 0);
             // canonical resolves the temporary folder's path so that it compares equal to the
             // target of the /proc link.
             const int descriptor = OpenDescriptorOf(fs::canonical(path));
             ASSERT_GE(descriptor, 0);
             ASSERT_GE(dup2(writeOnly, descriptor), 0);
             close(writeOnly);
         },
         0, EBADF},
    };
    // Each case writes a fresh file and reopens the document, replacing the previous case's file
    // and listener.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (folder / (std::string(c.what) + ".bin")).string();
        {
            // Sparse, with a mark at each end.
            std::ofstream file(path, std::ios::binary);
            file.put('\x11');
            file.seekp(length - 1);
            file.put('\xEE');
        }
        // A limit of 0 keeps the document reading from the file, so a change to the file reaches
        // the reads that come later.
        document.SetMemoryCopyLimit(0);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        int told = 0;
        // Installed after the open, so it counts only failures that come after the change.
        document.SetReadFailureListener([&told] { ++told; });
        // Reads the first byte before the change, so the file is already in use when it changes.
        EXPECT_EQ(document.Bytes().ByteAt(0), 0x11);
        c.change(path);
        // An edit made before the failure is kept whatever the file does.
        Edit(length - 2, 0x5A);

        const Bytes bytes = BytesOf(document);
        // The size stays at the length seen at open, even when the file is now only 1000 bytes
        // long.
        ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), length);
        EXPECT_EQ(bytes[static_cast<std::size_t>(length - 2)], 0x5A);
        // The deleted and permission-withdrawn cases: the descriptor that is already open still
        // reads both end marks, so nothing fails and nobody is told.
        if (c.readableUpTo < 0) {
            EXPECT_EQ(bytes.front(), 0x11);
            EXPECT_EQ(bytes.back(), 0xEE);
            EXPECT_EQ(document.Bytes().FailedReads(), 0u);
            EXPECT_EQ(told, 0);
            continue;
        }
        // What could not be read shows as zeros, and the user is told once,
        // whatever the number of reads that fail.
        EXPECT_EQ(bytes.back(), 0x00);
        // A single listener call stands for every read that failed, whatever the number of reads.
        EXPECT_GT(document.Bytes().FailedReads(), 0u);
        EXPECT_EQ(document.Bytes().ByteAt(length - 1), 0x00);
        EXPECT_EQ(told, 1);
        // "cut short" expects the fixed wording about a shorter file; "unreadable" expects
        // strerror(EBADF) as the system words it.
        const std::string reason = c.error == 0 ? "the file is shorter than when it was opened" : std::strerror(c.error);
        EXPECT_EQ(document.ReadFailureText().rfind("Some bytes of " + path + " could not be read: " + reason, 0), 0u)
            << document.ReadFailureText();
    }
}

TEST_F(DocumentFile, ANamedFileWithoutALengthIsReadToItsEnd)
{
    // Files under /proc report no length and have content all the same.
    const std::string status = "/proc/self/status";
    if (!fs::exists(status))
        GTEST_SKIP() << "no /proc here";
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(status)));
    const Bytes bytes = BytesOf(document);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
    EXPECT_NE(text.find("\nPid:"), std::string::npos);
    // A file like this is expected to leave no CurrentFile, unlike the large regular file above.
    EXPECT_EQ(document.CurrentFile(), nullptr);
}

TEST_F(DocumentFile, SavingWritesEveryByteClearsMarksAndRecordsTheSavedState)
{
    const std::string path = Write("a.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    testing::NotificationCounter notifications;
    // Added after the open, so it records the hints from the edits and the save; the last of them
    // must be HintSaved.
    document.AddObserver(&notifications);
    Edit(1, 0x20);
    const std::uint8_t appended[] = {7, 8};
    // Inserts two bytes at the end, which is offset 3 with a length of 0. Together with the
    // overwrite this gives a journal depth of 2, and the save records that depth.
    document.ReplaceRange(3, 0, appended, 2, false);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    EXPECT_EQ(Read(path), (Bytes{1, 0x20, 3, 7, 8}));
    EXPECT_EQ(MarksOf(document), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.SavedDepth(), 2);
    EXPECT_EQ(notifications.hints.back(), UpdateHint::HintSaved);
    EXPECT_TRUE(document.CanUndo());  // the journal survives a save
    // No temporary is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DocumentFile, SavingAnEmptyDocumentMakesAZeroLengthFile)
{
    const std::string path = (folder / "new.bin").string();
    // A new document has no path; the save gives it one and creates a zero-length file.
    ASSERT_TRUE(document.OnNewDocument());
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(document.PathName(), path);
}

TEST_F(DocumentFile, SavingKeepsPermissionBitsAndWritesThroughASymbolicLink)
{
    const std::string target = Write("target.bin", {1, 2, 3});
    // An unusual set of permission bits, including others' execute bit, so a save that reset the
    // mode would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_exec);
    const std::string link = (folder / "link.bin").string();
    // The document opens and saves through the link's own name. The link must still be a link
    // afterwards, and the change must reach its target.
    fs::create_symlink(target, link);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(link)));
    Edit(0, 0x44);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(link)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), (Bytes{0x44, 2, 3}));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_exec);
}

TEST_F(DocumentFile, AFileWithOtherHardLinksIsWrittenInPlaceSoEveryNameSeesTheChange)
{
    const std::string path = Write("a.bin", {1, 2, 3});
    const std::string other = (folder / "other.bin").string();
    // Gives the same inode a second name. A save that made a new file and renamed it over a.bin
    // would leave other.bin with the old bytes.
    fs::create_hard_link(path, other);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Edit(2, 0x33);
    // Until the file itself is written, a cancel leaves everything as it was.
    EXPECT_EQ(document.OnSaveDocument(path, [](std::int64_t, std::int64_t) { return false; }).kind,
              FileError::Kind::Cancelled);
    EXPECT_EQ(Read(other), (Bytes{1, 2, 3}));
    EXPECT_TRUE(document.IsModified());
    // Once it is being written, stopping half way would lose it, so a cancel
    // there is not honoured.
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path, [](std::int64_t done, std::int64_t total) { return done <= total / 2; })));
    EXPECT_EQ(Read(other), (Bytes{1, 2, 0x33}));
    // Both names still share one inode, and no other entry remains in the folder.
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "copy left behind";
    // The document's stamp matches the file as it was just written.
    EXPECT_EQ(document.DiskStamp(), StampOf(path));
}

TEST_F(DocumentFile, ASaveThatRunsOutOfSpaceLeavesTheFileIntactAndTheDocumentModified)
{
    const Bytes original(3000, 0xAB);
    const std::string path = Write("a.bin", original);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    const Bytes grown(5000, 0xCD);
    document.ReplaceRange(0, 3000, grown.data(), 5000, false);

    // A file size limit makes the write fail part-way, as a full disk would.
    const FileError saved = [&] {
        // Caps the size this process may write at 4096 bytes while the limit object lives. The
        // 5000-byte save crosses that cap part-way, and the lambda lifts the cap before the checks
        // read the file.
        testing::FileSizeLimit limit(4096);
        return document.OnSaveDocument(path);
    }();

    EXPECT_TRUE(saved.Failed());
    // The original 3000 bytes are still on disk and only a.bin remains, so the failed write
    // reached neither the file nor the folder.
    EXPECT_EQ(Read(path), original);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.SavedDepth(), 0);
    // All 5000 bytes stay marked as changed.
    EXPECT_EQ(MarksOf(document), Bytes(5000, 1));
    EXPECT_EQ(saved.message.rfind("Failed to save document.\n\n" + path + ": ", 0), 0u) << saved.message;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "temporary left behind";
}

TEST_F(DocumentFile, ASaveOverADeviceIsRefusedAndLeavesTheDocumentModified)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(Write("a.bin", {1, 2, 3}))));
    Edit(0, 9);
    // /dev/full is a character device. The save is refused with a reason that names devices, pipes
    // and sockets, and the byte at 0 stays marked.
    const FileError saved = document.OnSaveDocument("/dev/full");
    EXPECT_TRUE(saved.Failed());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(MarksOf(document), (Bytes{1, 0, 0}));
    EXPECT_EQ(saved.message.rfind("Incorrect filename.\n\n/dev/full: this is a device, a pipe or a socket", 0), 0u)
        << saved.message;
}

TEST_F(DocumentFile, ABlockDeviceOpensWithItsBytesAndIsSavedOnlyInPlaceAndOnlyForOverwrites)
{
    Bytes image(64 * 1024, 0);
    image[0] = 0xEB;
    image[510] = 0x55;
    image[511] = 0xAA;
    const std::string backing = Write("disk.img", image);
    std::string device;
    // Attaches the image to a free loop device; losetup prints the device path, which is kept up
    // to its newline. If there is no output, no loop device can be used and the test is skipped.
    if (FILE* losetup = popen(("losetup -f --show " + backing + " 2>/dev/null").c_str(), "r")) {
        char line[256] = {};
        if (fgets(line, sizeof line, losetup) != nullptr)
            device = std::string(line, strcspn(line, "\n"));
        pclose(losetup);
    }
    if (device.empty())
        GTEST_SKIP() << "losetup is not allowed here: no loop device to try";
    struct Detach {
        std::string device;
        // Detaches the device however the test ends, including after a failed assertion.
        ~Detach() { std::ignore = std::system(("losetup -d " + device).c_str()); }
    } detach{device};
    // A device's journal lives in the state folder, not in /dev.
    const fs::path state = folder / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    struct Unset {
        // Removes the variable again so later tests do not see the state folder of this one.
        ~Unset() { ::unsetenv("XDG_STATE_HOME"); }
    } unset;

    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(device)));
    // Unlike the pipe, the block device is read: its bytes equal the image.
    EXPECT_FALSE(document.IsUnreadSpecialFile());
    EXPECT_TRUE(document.IsBlockDevice());
    EXPECT_EQ(BytesOf(document), image);

    Edit(1, 0x3C);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(device)));
    image[1] = 0x3C;
    EXPECT_EQ(Read(backing), image);
    EXPECT_FALSE(document.IsModified());
    // After the save, the journals folder under the state folder is missing or empty.
    EXPECT_TRUE(!fs::exists(state) || fs::is_empty(state / "byteloom" / "journals"));

    const std::uint8_t typed = 0x41;
    // Inserting a byte at 0 would change the device's size. The save is refused with the full
    // message, and the image stays as the first save wrote it.
    document.ReplaceRange(0, 0, &typed, 1, false);
    const FileError inserted = document.OnSaveDocument(device);
    EXPECT_TRUE(inserted.Failed());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(inserted.message, "Incorrect filename.\n\n" + device +
                                          ": this is a device: its size cannot change. Byteloom saves a device only "
                                          "when bytes were overwritten, not inserted or deleted.");
    EXPECT_EQ(Read(backing), image);
}

TEST_F(DocumentFile, AFolderWithoutWritePermissionFallsBackToWritingInPlace)
{
    const std::string path = Write("a.bin", {1, 2, 3});
    const std::string locked = Write("locked.bin", {4, 5, 6});
    RunWithoutPrivileges(folder, [&] {
        // locked.bin becomes read-only even for its owner, so it can be neither replaced nor
        // written in place.
        fs::permissions(locked, fs::perms::owner_read);
        // The folder can be read and searched but not written, so no file can be made beside
        // a.bin. The save must still succeed by writing a.bin itself.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
        Edit(0, 7);
        EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));
        EXPECT_EQ(Read(path), (Bytes{7, 2, 3}));
        EXPECT_FALSE(document.IsModified());

        // A file that cannot be written either: refused, and left alone.
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(locked)));
        Edit(1, 8);
        const FileError refused = document.OnSaveDocument(locked);
        EXPECT_TRUE(refused.Failed());
        EXPECT_EQ(Read(locked), (Bytes{4, 5, 6}));
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(refused.message.rfind("Incorrect filename.\n\n" + locked + ": Permission denied", 0), 0u)
            << refused.message;
    });
    EXPECT_EQ(Read(path), (Bytes{7, 2, 3}));
    EXPECT_EQ(Read(locked), (Bytes{4, 5, 6}));
}

TEST_F(DocumentFile, ASaveToATargetThatCannotBeAFileIsRefusedAndLeavesEverythingAsItWas)
{
    const std::string source = Write("a.bin", {1, 2, 3});
    const fs::path subfolder = folder / "sub";
    fs::create_directory(subfolder);
    const std::string inside = Write("sub/inside.bin", {7});
    const std::string readOnly = Write("read-only.bin", {4, 5, 6});
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string plain = Write("plain.bin", {8});
    // Keeps the read-only file's inode so that it can be shown later that the file was not
    // replaced.
    struct stat readOnlyBefore {};
    ASSERT_EQ(stat(readOnly.c_str(), &readOnlyBefore), 0);
    const struct {
        std::string target;
        const char* reason;
    } cases[] = {
        {subfolder.string(), "Is a directory"},
        {subfolder.string() + "/", "Is a directory"},
        // The folder itself may be written, so only the file's own bits refuse.
        {readOnly, "Permission denied"},
        {plain + "/new.bin", "Not a directory"},
    };
    RunWithoutPrivileges(folder, [&] {
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(source)));
        Edit(0, 9);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.target);
            const FileError refused = document.OnSaveDocument(c.target);
            EXPECT_EQ(refused.kind, FileError::Kind::Open);
            EXPECT_EQ(refused.message, "Incorrect filename.\n\n" + c.target + ": " + c.reason);
            EXPECT_TRUE(document.IsModified());
            EXPECT_EQ(MarksOf(document), (Bytes{1, 0, 0}));
            // A refused save leaves the document on its original path.
            EXPECT_EQ(document.PathName(), source);
        }
    });
    EXPECT_TRUE(fs::is_directory(subfolder));
    EXPECT_EQ(Read(inside), (Bytes{7}));
    struct stat readOnlyAfter {};
    ASSERT_EQ(stat(readOnly.c_str(), &readOnlyAfter), 0);
    EXPECT_EQ(readOnlyAfter.st_ino, readOnlyBefore.st_ino) << "the read-only file was replaced";
    EXPECT_EQ(Read(readOnly), (Bytes{4, 5, 6}));
    EXPECT_EQ(Read(plain), (Bytes{8}));
    EXPECT_EQ(Read(source), (Bytes{1, 2, 3}));
    // Only a.bin, sub, read-only.bin and plain.bin remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4) << "temporary left behind";
}

TEST_F(DocumentFile, AnotherUsersFileInAFolderAnyoneMayWriteIsNeverReplaced)
{
    // Switching to another user needs root, so without root the test is skipped.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user: runs when the tests run as root";
    // The folder lets anyone make and rename files, so only the files' own
    // permissions stand between "nobody" and root's files.
    fs::permissions(folder, fs::perms::all);
    const std::string locked = Write("locked.bin", {1, 2, 3});
    const std::string shared = Write("shared.bin", {4, 5, 6});
    // locked.bin can be written only by its owner, root; shared.bin can be written by anyone.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    struct stat lockedBefore {};
    struct stat sharedBefore {};
    ASSERT_EQ(stat(locked.c_str(), &lockedBefore), 0);
    ASSERT_EQ(stat(shared.c_str(), &sharedBefore), 0);

    RunAsNobody([&] {
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(locked)));
        Edit(0, 9);
        const FileError refused = document.OnSaveDocument(locked);
        EXPECT_TRUE(refused.Failed());
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(refused.message, "Incorrect filename.\n\n" + locked + ": Permission denied");

        // A file anyone may write is saved, but stays root's.
        ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(shared)));
        Edit(0, 7);
        EXPECT_TRUE(testing::Succeeded(document.OnSaveDocument(shared)));
    });

    struct stat lockedAfter {};
    struct stat sharedAfter {};
    ASSERT_EQ(stat(locked.c_str(), &lockedAfter), 0);
    ASSERT_EQ(stat(shared.c_str(), &sharedAfter), 0);
    EXPECT_EQ(Read(locked), (Bytes{1, 2, 3}));
    // locked.bin keeps its inode and its owner, root.
    EXPECT_EQ(lockedAfter.st_ino, lockedBefore.st_ino);
    EXPECT_EQ(lockedAfter.st_uid, 0u);
    EXPECT_EQ(Read(shared), (Bytes{7, 5, 6}));
    // shared.bin keeps root as owner and keeps its mode. A file that nobody had made and renamed
    // into place would have neither.
    EXPECT_EQ(sharedAfter.st_uid, 0u);
    EXPECT_EQ(sharedAfter.st_mode, sharedBefore.st_mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "temporary left behind";
}

TEST_F(DocumentFile, AReplacedFileKeepsItsExtendedAttributesAndAccessControlList)
{
    const std::string path = Write("tagged.bin", {1, 2, 3});
    const std::string origin = "camera 7";
    // The test is skipped when the file system refuses user attributes.
    if (setxattr(path.c_str(), "user.byteloom.origin", origin.data(), origin.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    constexpr std::uint32_t kAny = 0xFFFFFFFF;
    // Owner read-write, "nobody" read-write through a named entry, group read, others nothing.
    const std::string list = AccessControlList(
        {{0x01, 6, kAny}, {0x02, 6, kNobody}, {0x04, 4, kAny}, {0x10, 6, kAny}, {0x20, 0, kAny}});
    // Access control lists may be unsupported; in that case only the attribute and the mode are
    // checked.
    const bool hasList = setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Edit(1, 0x22);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(path)));

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // A new inode shows the save replaced the file, which is the case where attributes and the
    // list must be carried over.
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was not replaced, so nothing was copied";
    EXPECT_EQ(Read(path), (Bytes{1, 0x22, 3}));
    EXPECT_EQ(ExtendedAttribute(path, "user.byteloom.origin"), origin);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (!hasList)
        return;
    EXPECT_EQ(ExtendedAttribute(path, "system.posix_acl_access"), list);

    // A file without a list of its own gains none from its folder's default list.
    const std::string plain = Write("plain.bin", {4, 5});
    // A default list on the folder is inherited by files newly created in it, yet the saved
    // plain.bin must still have no list of its own.
    ASSERT_EQ(setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(plain)));
    Edit(0, 0x44);
    ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(plain)));
    EXPECT_EQ(Read(plain), (Bytes{0x44, 5}));
    EXPECT_EQ(ExtendedAttribute(plain, "system.posix_acl_access"), std::nullopt);
}

TEST_F(DocumentFile, ACancelledSaveLeavesTheFileAndTheDocumentAsTheyWere)
{
    const std::string path = Write("a.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(document.OnOpenDocument(path)));
    Edit(0, 7);
    // The callback stops the save at its first call, before anything reaches the file.
    EXPECT_EQ(document.OnSaveDocument(path, [](std::int64_t, std::int64_t) { return false; }).kind,
              FileError::Kind::Cancelled);
    EXPECT_EQ(Read(path), (Bytes{1, 2, 3}));
    EXPECT_TRUE(document.IsModified());
}

}  // namespace
}  // namespace byteloom
