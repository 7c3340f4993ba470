/*
 * Checks what opening a file does when an in-place save of it was cut short and left a save
 * journal. The journal may sit beside the file or in the state folder under the file's device and
 * inode. InterruptSave builds such a half-done save by hand: it writes a journal for all the
 * planned ranges, then overwrites only the first one. FileCommands then opens the file with a
 * scripted answer to the restore question. Each test checks the file on disk, the loaded document,
 * the questions asked and whether the journal is still there. The last test kills a real saving
 * child process at random moments.
 */
#include "core/app/BusyState.h"
#include "core/app/FileCommands.h"
#include "core/app/RecentFileList.h"
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"
#include "core/patchsave/SaveJournal.h"

#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/MemorySettings.h"
#include "support/SaveTestFolder.h"
#include "support/ScopedVariable.h"
#include "support/ScriptedPrompts.h"
#include "support/UnprivilegedChild.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace byteloom {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The same size and seed always give the same bytes, because mt19937 is deterministic, so a test
// can compare against this pattern. Each byte takes the low 8 bits of one 32-bit draw.
Bytes Pattern(std::size_t size, std::uint32_t seed)
{
    Bytes bytes(size);
    std::mt19937 random(seed);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

class InterruptedSave : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        // Returns the path as a string, the form OpenDocumentFile and SaveJournal take here.
        return testing::WriteFile(folder / name, bytes);
    }
    static Bytes Read(const std::string& path) { return testing::ReadFile(path); }
    // What a save in place of `path` over `ranges` leaves when it dies after
    // writing the first of them: its journal, and the file partly new.
    static void InterruptSave(const std::string& path, const WriteRanges& ranges, bool inStateFolder = false)
    {
        // One read-write descriptor serves the stamp, the journal and the partial write that
        // follows.
        const int file = ::open(path.c_str(), O_RDWR);
        ASSERT_GE(file, 0);
        // The stamp is taken before any byte changes, so the journal describes the file as it was
        // before the save. Its device and inode also name the journal when it goes to the state
        // folder.
        const FileStamp stamp = StampOfDescriptor(file);
        SaveJournalHeader header{path, stamp.Device, stamp.Inode, stamp.Size, stamp, ranges};
        SaveJournal journal;
        const std::string journalPath = inStateFolder ? SaveJournal::PathInStateFolder(stamp.Device, stamp.Inode)
                                                      : SaveJournal::PathBeside(path);
        // The journal is complete on disk before the first range is overwritten, so the file is
        // never changed without a journal that covers the change.
        ASSERT_FALSE(journal.Create(journalPath, header, file, {}, 0).Failed());
        // Only ranges[0] is filled with 0xEE, and later ranges keep their old bytes. With {{10,
        // 500}, {60000, 20}}, bytes 10..509 change and bytes 60000..60019 do not. Callers must
        // pass at least one range.
        const Bytes written(static_cast<std::size_t>(ranges[0].Length), 0xEE);
        ASSERT_EQ(::pwrite(file, written.data(), written.size(), ranges[0].Offset),
                  static_cast<ssize_t>(written.size()));
        ::close(file);
    }

    // Declared before `folder`, which members initialise in order, so the folder exists when its
    // path is read.
    testing::SaveTestFolder testFolder{"interrupted"};
    fs::path folder = testFolder.Path();
    // Journals kept away from the file go to this test's own state folder.
    testing::ScopedVariable stateFolder{"XDG_STATE_HOME", (folder / "state").string()};
    testing::MemorySettings settings;
    CHexDoc document;
    RecentFileList recentFiles{settings};
    testing::ScriptedPrompts prompts;
    BusyState busy;
    // FileCommands holds the four members above, so they are declared first and live as long as it
    // does.
    FileCommands files{document, recentFiles, prompts, busy};
};

TEST_F(InterruptedSave, YesPutsTheFileBackAsItWasBeforeTheSaveAndRemovesTheJournal)
{
    const Bytes old = Pattern(100000, 1);
    const std::string path = Write("doc.bin", old);
    InterruptSave(path, {{10, 500}, {60000, 20}});
    // Without a visible change, a restore that does nothing would pass this test unnoticed.
    ASSERT_NE(Read(path), old);

    prompts.restoreAnswer = true;
    const CommandOutcome opened = files.OpenDocumentFile(path);
    ASSERT_TRUE(testing::Succeeded(opened));
    EXPECT_EQ(prompts.restoreQuestions,
              std::vector<std::string>{"A save of doc.bin was interrupted. Restore it as it was before that save?"});
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(testing::BytesOf(document), old);
    EXPECT_FALSE(fs::exists(SaveJournal::PathBeside(path)));
    // A restore that succeeds reports no message at all.
    EXPECT_FALSE(opened.EarlierMessage.has_value());
    EXPECT_FALSE(opened.Message.has_value());
}

TEST_F(InterruptedSave, AJournalInTheStateFolderIsFoundByTheFilesDeviceAndInode)
{
    const Bytes old = Pattern(70000, 7);
    const std::string path = Write("doc.bin", old);
    // Passing true sends the journal to the state folder, where OpenDocumentFile can find it only
    // by the file's device and inode. The ranges touch the first and last bytes of the file.
    InterruptSave(path, {{0, 1}, {69999, 1}}, true);
    ASSERT_NE(Read(path), old);

    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    EXPECT_EQ(prompts.restoreQuestions.size(), 1u);
    EXPECT_EQ(Read(path), old);
    // The journals folder is left empty, so the journal was removed after the restore.
    EXPECT_TRUE(fs::is_empty(folder / "state" / "byteloom" / "journals"));
}

TEST_F(InterruptedSave, NoOpensTheFileAsItIsAndAsksAgainNextTime)
{
    const Bytes old = Pattern(100000, 2);
    const std::string path = Write("doc.bin", old);
    InterruptSave(path, {{0, 4096}});
    // The first 4096 bytes of this file are 0xEE and the rest are old.
    const Bytes partly = Read(path);

    prompts.restoreAnswer = false;
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    EXPECT_EQ(testing::BytesOf(document), partly);
    EXPECT_EQ(Read(path), partly);
    // Declining keeps the journal, which is why the second open asks again.
    EXPECT_TRUE(fs::exists(SaveJournal::PathBeside(path)));
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    EXPECT_EQ(prompts.restoreQuestions.size(), 2u);
}

TEST_F(InterruptedSave, ARestoreThatFailsIsToldFirstAndTheFileOpensAsItIs)
{
    const Bytes old = Pattern(100000, 6);
    const std::string path = Write("doc.bin", old);
    InterruptSave(path, {{0, 4096}});
    const Bytes partly = Read(path);
    // The file is made read-only so that writing the old bytes back fails.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Run without privileges so the read-only permission bits actually stop the write.
    testing::RunWithoutPrivileges(folder, [&] {
        prompts.restoreAnswer = true;
        const CommandOutcome opened = files.OpenDocumentFile(path);
        EXPECT_TRUE(testing::Succeeded(opened));
        ASSERT_TRUE(opened.EarlierMessage.has_value());
        // The text is one line, then a blank line, then the path with the system's error.
        EXPECT_EQ(opened.EarlierMessage->Text, "Incorrect filename.\n\n" + path + ": Permission denied");
        EXPECT_EQ(opened.EarlierMessage->Icon, MessageIcon::Error);
        EXPECT_FALSE(opened.Message.has_value());
        EXPECT_EQ(testing::BytesOf(document), partly);
        // The document shows the file as it is on disk, and the journal stays for a later attempt.
        EXPECT_TRUE(fs::exists(SaveJournal::PathBeside(path))) << "kept for another try";
    });
    // Checked again outside the child: the failed restore changed nothing on disk.
    EXPECT_EQ(Read(path), partly);
}

TEST_F(InterruptedSave, AJournalCutShortOrOfAnotherFileIsRemovedWithoutAQuestion)
{
    struct Case {
        const char* name;
        bool cutShort;
    };
    for (const Case& test : {Case{"cut short", true}, Case{"of another file", false}}) {
        SCOPED_TRACE(test.name);
        const Bytes old = Pattern(50000, 3);
        const std::string path = Write("doc.bin", old);
        const std::string journal = SaveJournal::PathBeside(path);
        if (test.cutShort) {
            InterruptSave(path, {{100, 200}});
            // Removing one byte from the end makes the journal incomplete.
            fs::resize_file(journal, fs::file_size(journal) - 1);
        } else {
            const std::string other = Write("other.bin", old);
            InterruptSave(other, {{100, 200}});
            // Moved beside doc.bin, but its header names other.bin and other.bin's device and
            // inode, so it does not match doc.bin.
            fs::rename(SaveJournal::PathBeside(other), journal);
        }
        // In the cut-short case, bytes 100..299 are 0xEE here, and they must stay that way.
        const Bytes before = Read(path);
        ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
        EXPECT_TRUE(prompts.restoreQuestions.empty());
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(Read(path), before);
    }
}

// A child edits 200 scattered ranges of a file of a few megabytes and saves
// in place over and over, between the old and the new bytes by undo and
// redo; it is killed at a random moment. The file must then be wholly old
// or wholly new, after the restore when a journal is left.
TEST_F(InterruptedSave, AKilledSaveLeavesTheFileWholeOrRestorableToWhole)
{
    // 6 << 20 is 6,291,456 bytes.
    constexpr std::size_t kSize = 6 << 20;
    const Bytes old = Pattern(kSize, 4);
    std::mt19937 random(5);
    WriteRanges ranges;
    for (int i = 0; i < 200; ++i) {
        // Offsets stay below kSize - 16384, so a range of up to 16384 bytes always fits. Ranges
        // may overlap, and later copies overwrite earlier ones.
        const auto offset = static_cast<std::int64_t>(random() % (kSize - 16384));
        ranges.push_back({offset, static_cast<std::int64_t>(1 + random() % 16384)});
    }
    Bytes edited = old;
    const Bytes fresh = Pattern(16384, 6);
    for (const WriteRange& range : ranges)
        std::copy_n(fresh.begin(), range.Length, edited.begin() + range.Offset);

    int journalsFound = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round starts from the old bytes.
        const std::string path = Write("killed.bin", old);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CHexDoc saver;
            saver.SetMemoryCopyLimit(0);
            if (saver.OnOpenDocument(path).Failed())
                ::_exit(2);
            for (const WriteRange& range : ranges)
                saver.ReplaceRange(range.Offset, range.Length, fresh.data(), range.Length, false);
            // The loop never ends by itself; only the kill or a failed save stops it. Undoing
            // everything saves the old bytes and redoing everything saves the new ones.
            for (std::int64_t caret = 0;;) {
                if (saver.OnSaveDocument(path).Failed())
                    ::_exit(3);
                while (saver.Undo(caret)) {
                }
                if (saver.OnSaveDocument(path).Failed())
                    ::_exit(3);
                while (saver.Redo(caret)) {
                }
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + random() % 150000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that was not killed by the signal had a failed step.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);

        prompts.restoreQuestions.clear();
        prompts.restoreAnswer = true;
        ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
        // Each round adds 0 or 1, depending on whether the kill left a journal.
        journalsFound += static_cast<int>(prompts.restoreQuestions.size());
        const Bytes now = Read(path);
        // Either way, no mix of old and new bytes may remain.
        EXPECT_TRUE(now == old || now == edited);
        EXPECT_EQ(testing::BytesOf(document), now);
        EXPECT_FALSE(fs::exists(SaveJournal::PathBeside(path)));
        // Replaces the open document before the file is deleted; the outcome is not checked.
        std::ignore = files.FileNew();
        fs::remove(path);
    }
    // The count is printed, not asserted, because a kill can land between saves and leave no
    // journal.
    std::cout << "journals left by the killed saves: " << journalsFound << " of 12\n";
}

}  // namespace
}  // namespace byteloom
