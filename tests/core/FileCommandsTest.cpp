/*
 * Tests the File commands that sit between the window and a CHexDoc: opening, saving, Save As,
 * New, the recent files list, the save-changes question, progress with cancel, and noticing
 * changes made by other programs. The fixture joins one document, a recent list kept in in-memory
 * settings, scripted prompts and a busy flag into one FileCommands. Each test runs commands and
 * then checks the document's bytes, path and modified flag, the bytes on disk, the recent entries
 * and the outcome the window would be asked to show. The prompts record every question, suggested
 * path and progress report, so tests can also check what the user would have been asked.
 */
#include "core/app/BusyState.h"
#include "core/app/FileCommands.h"
#include "core/app/RecentFileList.h"
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"

#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/FileSizeLimit.h"
#include "support/MemorySettings.h"
#include "support/SaveTestFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public ::testing::Test {
protected:
    // The observer is added before any command runs, so each HintReplaced the document sends is
    // counted; a test that loads two files expects exactly two.
    void SetUp() override { document.AddObserver(&notifications); }

    std::string MakeFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        return testing::WriteFile(m_folder / name, bytes);
    }
    static std::vector<std::uint8_t> ReadFile(const std::string& path) { return testing::ReadFile(path); }
    // Inserts one 0xAA at offset 0, so the document grows by one byte and becomes modified;
    // expected file contents such as {0xAA, 1, 2, 3} follow from this.
    void Modify()
    {
        const std::uint8_t byte = 0xAA;
        document.ReplaceRange(0, 0, &byte, 1, false);
    }
    [[nodiscard]] std::string PathIn(const std::string& name) const { return (m_folder / name).string(); }

    // Members are built in the order they are declared, so m_folder, which reads m_testFolder,
    // must stay below it.
    testing::SaveTestFolder m_testFolder{"file-commands"};
    const fs::path m_folder = m_testFolder.Path();
    testing::MemorySettings settings;
    CHexDoc document;
    RecentFileList recentFiles{settings};
    testing::ScriptedPrompts prompts;
    BusyState busy;
    // files is built from the document, recent list, prompts and busy flag, so it must stay
    // declared after all four.
    FileCommands files{document, recentFiles, prompts, busy};
    testing::NotificationCounter notifications;
};

TEST_F(FileCommandsTest, OpeningLoadsTheFileAndPutsItAtTheTopOfTheRecentFiles)
{
    const std::string first = MakeFile("first.bin", {1, 2, 3});
    const std::string second = MakeFile("second.bin", {4});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(first)));
    prompts.openPath = second;
    ASSERT_TRUE(testing::Succeeded(files.FileOpen()));

    EXPECT_EQ(testing::BytesOf(document), (std::vector<std::uint8_t>{4}));
    EXPECT_EQ(document.PathName(), second);
    EXPECT_EQ(recentFiles.Entries(), (std::vector<std::string>{second, first}));
    // Two loads, two HintReplaced notices; no question is asked because the first document was
    // never modified.
    EXPECT_EQ(notifications.Count(UpdateHint::HintReplaced), 2);
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(FileCommandsTest, RelativePathsAreRememberedAbsolute)
{
    MakeFile("relative.bin", {7});
    // The working folder is restored before any assertion, so a failing check cannot leave later
    // tests running inside this temporary folder.
    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    const bool opened = files.OpenDocumentFile("./relative.bin").Succeeded;
    fs::current_path(before);
    ASSERT_TRUE(opened);
    // The relative name is stored with the working folder in front, which is why the path still
    // works after the folder is changed back.
    EXPECT_EQ(document.PathName(), PathIn("relative.bin"));
    EXPECT_EQ(recentFiles.Entries().front(), PathIn("relative.bin"));
}

TEST_F(FileCommandsTest, ADotDotAfterASymbolicLinkNamesTheFileTheSystemFinds)
{
    // dir/link leads to real/inner, so dir/link/../file.bin is real/file.bin
    // for the system, while folding the ".." away would name dir/file.bin.
    fs::create_directories(m_folder / "real" / "inner");
    // The link is made absolute, so it leads to real/inner no matter which folder is current.
    fs::create_directories(m_folder / "dir");
    fs::create_directory_symlink(m_folder / "real" / "inner", m_folder / "dir" / "link");
    const std::string reached = MakeFile("real/file.bin", {1, 1});
    const std::string folded = MakeFile("dir/file.bin", {2, 2});

    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    const bool opened = files.OpenDocumentFile("dir/link/../file.bin").Succeeded;
    fs::current_path(before);
    ASSERT_TRUE(opened);
    // The stored path keeps "link/.." as written and only gains the folder in front; the system
    // then resolves it through the link.
    const std::string asOpened = PathIn("dir/link/../file.bin");
    EXPECT_EQ(testing::BytesOf(document), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(document.PathName(), asOpened);
    EXPECT_EQ(recentFiles.Entries().front(), asOpened);

    // Save writes the file that was read, after the working folder has changed.
    Modify();
    // The working folder is already back to what it was, so this save can only reach real/file.bin
    // if the stored path is absolute; folded.bin must stay {2, 2}.
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(ReadFile(reached), (std::vector<std::uint8_t>{0xAA, 1, 1}));
    EXPECT_EQ(ReadFile(folded), (std::vector<std::uint8_t>{2, 2}));

    // Save As to a path of the same shape.
    prompts.savePath = asOpened;
    Modify();
    // The second Modify puts another 0xAA in front, so the file read back is {0xAA, 0xAA, 1, 1}.
    ASSERT_TRUE(testing::Succeeded(files.FileSaveAs()));
    EXPECT_EQ(ReadFile(reached), (std::vector<std::uint8_t>{0xAA, 0xAA, 1, 1}));
    EXPECT_EQ(ReadFile(folded), (std::vector<std::uint8_t>{2, 2}));
}

TEST_F(FileCommandsTest, ANameThatIsNotUtf8OpensSavesAndIsRememberedByItsBytes)
{
    // The bytes 0xFF and 0xFE are never valid in UTF-8, so the path must be passed to the system
    // as raw bytes and kept that way.
    const std::string name = "\xFF\xFE name.bin";
    const std::string path = MakeFile(name, {5, 6});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    EXPECT_EQ(document.PathName(), path);
    EXPECT_EQ(recentFiles.Entries().front(), path);
    Modify();
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{0xAA, 5, 6}));
    // Exactly one entry in the folder means the save left no extra copy or renamed file beside the
    // original.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

// Every way a File command can fall short, as the window is asked to show
// it: a load or save that failed as an error message with the system's
// reason, a question the user declined or a run the user stopped as nothing.
TEST_F(FileCommandsTest, AFailedCommandAsksForItsErrorMessageAndAStoppedOneForNothing)
{
    const std::string data = MakeFile("data.bin", std::vector<std::uint8_t>(3000, 0x11));
    // Each case names the failure for SCOPED_TRACE, holds the command that causes it, and gives
    // the exact text the outcome must carry.
    struct Case {
        const char* what;
        std::function<CommandOutcome()> run;
        // Empty: nothing is said.
        std::string message;
    };
    const Case cases[] = {
        {"a file that is not there", [&] { return files.OpenDocumentFile(PathIn("missing.bin")); },
         "Failed to open document.\n\n" + PathIn("missing.bin") + ": No such file or directory"},
        {"a folder opened as a file", [&] { return files.OpenDocumentFile(m_folder.string()); },
         "Failed to open document.\n\n" + m_folder.string() + ": Is a directory"},
        {"Save As into a folder that is not there",
         [&] {
             prompts.savePath = PathIn("no-such-folder/copy.bin");
             return files.FileSaveAs();
         },
         "Incorrect filename.\n\n" + PathIn("no-such-folder/copy.bin") + ": No such file or directory"},
        {"a disk that fills while the file is written",
         [&] {
             // 5000 bytes are added to the 3000 loaded ones, so the save has to write more than
             // the 4096-byte limit; the limit object lives only inside this lambda, so it is gone
             // when the next case starts.
             document.ReplaceRange(0, 0, std::vector<std::uint8_t>(5000, 0x22).data(), 5000, false);
             const testing::FileSizeLimit limit(4096);
             return files.FileSave();
         },
         "Failed to save document.\n\n" + data + ": File too large"},
        {"a save whose progress the user stopped",
         [&] {
             // A threshold of 0 shows progress even for this 3000-byte file, which gives the
             // scripted cancel a chance to stop the run.
             files.SetProgressThreshold(0);
             prompts.cancelProgress = true;
             return files.FileSave();
         },
         ""},
        {"a load whose progress the user stopped",
         [&] {
             files.SetProgressThreshold(0);
             prompts.cancelProgress = true;
             return files.OpenDocumentFile(data);
         },
         ""},
        {"Save As whose file dialog was cancelled",
         [&] {
             // An empty savePath stands for the user closing the file dialog without choosing a
             // name.
             prompts.savePath = std::nullopt;
             return files.FileSaveAs();
         },
         ""},
        {"Cancel to the question whether to save",
         [&] {
             prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
             return files.FileNew();
         },
         ""},
    };
    // Every case starts from the same state: default threshold, no cancel, data.bin freshly loaded
    // and then modified. Answering No lets that reload discard the edits left by the previous case
    // without saving them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.SetProgressThreshold(FileCommands::DefaultProgressThreshold);
        prompts.cancelProgress = false;
        prompts.saveChangesAnswer = SaveChangesAnswer::No;
        ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(data)));
        Modify();

        const CommandOutcome outcome = c.run();
        // Every case must fail. The cases with text must report it as an error, and the cases
        // without text must report no message at all.
        EXPECT_FALSE(outcome.Succeeded);
        if (c.message.empty()) {
            EXPECT_FALSE(outcome.Message.has_value()) << outcome.Message->Text;
        } else {
            ASSERT_TRUE(outcome.Message.has_value());
            EXPECT_EQ(outcome.Message->Text, c.message);
            EXPECT_EQ(outcome.Message->Icon, MessageIcon::Error);
        }
        // A failure fills in only the message; none of the other parts of the outcome are set.
        EXPECT_FALSE(outcome.EarlierMessage.has_value());
        EXPECT_FALSE(outcome.Beep.has_value());
        EXPECT_FALSE(outcome.Placement.has_value());
        EXPECT_TRUE(outcome.StatusText.empty());
    }
    // After every case, including the disk-full save, data.bin still holds its original 3000
    // bytes, so no failed or stopped save wrote to it.
    EXPECT_EQ(ReadFile(data), std::vector<std::uint8_t>(3000, 0x11));
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedLeavesTheDocumentAsItWas)
{
    const std::string original = MakeFile("original.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(original)));
    Modify();

    prompts.saveChangesAnswer = SaveChangesAnswer::No;
    // The open fails even though the save-changes question is answered No, and the document still
    // keeps its edits, its path and its modified flag.
    const CommandOutcome outcome = files.OpenDocumentFile(PathIn("missing.bin"));

    EXPECT_FALSE(outcome.Succeeded);
    EXPECT_EQ(testing::BytesOf(document), (std::vector<std::uint8_t>{0xAA, 1, 2, 3}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.PathName(), original);
    ASSERT_TRUE(outcome.Message.has_value());
    EXPECT_NE(outcome.Message->Text.find("Failed to open document."), std::string::npos);
    // A file that could not be opened is not added to the recent list.
    EXPECT_EQ(recentFiles.Entries(), (std::vector<std::string>{original}));
}

// A load stopped midway has already emptied the document; were the old path
// kept, Save would write the empty document over the old file.
TEST_F(FileCommandsTest, ALoadStoppedMidwayLeavesAnUntitledDocumentNotTheOldPath)
{
    const std::string original = MakeFile("original.bin", {1, 2, 3});
    const std::string large = MakeFile("large.bin", std::vector<std::uint8_t>(10, 0x55));
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(original)));
    // With a threshold of 5, the 10-byte file shows progress, and the scripted cancel stops that
    // load.
    files.SetProgressThreshold(5);
    prompts.cancelProgress = true;

    EXPECT_FALSE(testing::Succeeded(files.OpenDocumentFile(large)));
    EXPECT_EQ(document.Size(), 0);
    EXPECT_EQ(document.PathName(), "");
    EXPECT_FALSE(document.IsModified());
    // One HintReplaced comes from the first load and one from the document being emptied; a
    // cancelled load sends no third.
    EXPECT_EQ(notifications.Count(UpdateHint::HintReplaced), 2);

    prompts.savePath = std::nullopt;
    // With no path, Save turns into Save As and suggests "Untitled"; the empty savePath then
    // cancels it, so neither file is touched.
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.suggestedSavePaths, (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(ReadFile(original), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFile(large).size(), 10U);
}

// Cancel must block New, Open and SaveModified alike. Each one asks the same question, naming only
// the file name, and leaves both the document and the disk as they were.
TEST_F(FileCommandsTest, TheSaveChangesQuestionGuardsNewOpenAndClose)
{
    const std::string original = MakeFile("data.bin", {1, 2});
    const std::string other = MakeFile("other.bin", {9});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(original)));
    Modify();

    prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
    EXPECT_FALSE(testing::Succeeded(files.FileNew()));
    EXPECT_FALSE(testing::Succeeded(files.OpenDocumentFile(other)));
    EXPECT_FALSE(testing::Succeeded(files.SaveModified()));
    EXPECT_EQ(prompts.questions, std::vector<std::string>(3, "Save changes to data.bin?"));
    EXPECT_EQ(testing::BytesOf(document), (std::vector<std::uint8_t>{0xAA, 1, 2}));
    EXPECT_EQ(ReadFile(original), (std::vector<std::uint8_t>{1, 2}));

    // Yes saves first, then New gives an empty, untitled document.
    prompts.saveChangesAnswer = SaveChangesAnswer::Yes;
    EXPECT_TRUE(testing::Succeeded(files.FileNew()));
    EXPECT_EQ(ReadFile(original), (std::vector<std::uint8_t>{0xAA, 1, 2}));
    EXPECT_EQ(document.Size(), 0);
    EXPECT_EQ(document.PathName(), "");

    Modify();
    prompts.saveChangesAnswer = SaveChangesAnswer::No;
    EXPECT_TRUE(testing::Succeeded(files.OpenDocumentFile(other)));
    // An untitled document is named "Untitled" in the question.
    EXPECT_EQ(prompts.questions.back(), "Save changes to Untitled?");
    // The document opened from other.bin is unmodified, so SaveModified has nothing to save and
    // succeeds.
    EXPECT_TRUE(testing::Succeeded(files.SaveModified()));
}

TEST_F(FileCommandsTest, AFailedSaveStopsTheCloseAndKeepsTheChanges)
{
    const std::string original = MakeFile("data.bin", {1, 2});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(original)));
    Modify();
    // With write permission removed from the file, Save cannot write to it in place.
    fs::permissions(original, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // A file that may not be written is saved under a new name; the user cancels that.
    prompts.saveChangesAnswer = SaveChangesAnswer::Yes;
    prompts.savePath = std::nullopt;
    EXPECT_FALSE(testing::Succeeded(files.SaveModified()));
    // The save falls back to Save As, suggesting the current path; an empty savePath cancels that,
    // so the save fails.
    EXPECT_EQ(prompts.suggestedSavePaths, (std::vector<std::string>{original}));

    // A name in a folder that does not exist fails and says so.
    prompts.savePath = PathIn("no-such-folder/copy.bin");
    // The chosen name is in a folder that does not exist. The save fails, and the document keeps
    // its edits and its old path.
    const CommandOutcome failed = files.SaveModified();
    EXPECT_FALSE(failed.Succeeded);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.PathName(), original);
    EXPECT_TRUE(failed.Message.has_value());
    EXPECT_EQ(ReadFile(original), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(FileCommandsTest, SaveAsWritesTheNewFileAndMakesItTheDocumentsPath)
{
    Modify();
    prompts.savePath = PathIn("saved.bin");
    // An untitled document has no path, so Save asks for a name, suggesting "Untitled".
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.suggestedSavePaths, (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(ReadFile(PathIn("saved.bin")), (std::vector<std::uint8_t>{0xAA}));
    EXPECT_EQ(document.PathName(), PathIn("saved.bin"));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(recentFiles.Entries().front(), PathIn("saved.bin"));

    // With a path, Save asks nothing.
    Modify();
    prompts.savePath = std::nullopt;
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    // Save asks nothing when the document already has a path, so the number of suggestions stays
    // at one.
    EXPECT_EQ(prompts.suggestedSavePaths.size(), 1U);
    EXPECT_EQ(ReadFile(PathIn("saved.bin")), (std::vector<std::uint8_t>{0xAA, 0xAA}));

    // Save As always asks, and a cancel changes nothing.
    EXPECT_FALSE(testing::Succeeded(files.FileSaveAs()));
    EXPECT_EQ(prompts.suggestedSavePaths.back(), PathIn("saved.bin"));
}

TEST_F(FileCommandsTest, ARecentFileThatIsGoneLeavesTheListButACancelledQuestionDoesNot)
{
    const std::string kept = MakeFile("kept.bin", {1});
    const std::string gone = MakeFile("gone.bin", {2});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(kept)));
    // The recent list is now {gone, kept}, so index 1 is kept.bin.
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(gone)));
    fs::remove(gone);
    Modify();

    prompts.saveChangesAnswer = SaveChangesAnswer::Cancel;
    // Cancelling the save-changes question fails the command before any file is tried, so the list
    // keeps both entries.
    EXPECT_FALSE(testing::Succeeded(files.OpenRecentFile(1)));
    EXPECT_EQ(recentFiles.Entries().size(), 2U);

    prompts.saveChangesAnswer = SaveChangesAnswer::No;
    EXPECT_TRUE(testing::Succeeded(files.OpenRecentFile(1)));
    EXPECT_EQ(document.PathName(), kept);
    // Opening kept.bin moves it to the top, so index 1 is now gone.bin.
    EXPECT_EQ(recentFiles.Entries(), (std::vector<std::string>{kept, gone}));

    EXPECT_FALSE(testing::Succeeded(files.OpenRecentFile(1)));
    // Opening a file that no longer exists drops it from the list. Index 5 is out of range and
    // simply fails.
    EXPECT_EQ(recentFiles.Entries(), (std::vector<std::string>{kept}));
    EXPECT_FALSE(testing::Succeeded(files.OpenRecentFile(5)));
}

TEST_F(FileCommandsTest, LargeFilesShowProgressAndCanBeCancelled)
{
    const std::string small = MakeFile("small.bin", {1, 2, 3});
    const std::string large = MakeFile("large.bin", std::vector<std::uint8_t>(10, 0x55));
    files.SetProgressThreshold(5);

    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(small)));
    EXPECT_TRUE(prompts.progressTitles.empty());
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(large)));
    // Only the 10-byte file is above the threshold of 5, so there is one progress title; its total
    // is 10 bytes, and the last report is 10 of 10.
    EXPECT_EQ(prompts.progressTitles, (std::vector<std::string>{"Opening large.bin..."}));
    EXPECT_EQ(prompts.progressTotals, (std::vector<std::int64_t>{10}));
    ASSERT_FALSE(prompts.reports.empty());
    EXPECT_EQ(prompts.reports.back(), (std::pair<std::int64_t, std::int64_t>{10, 10}));

    Modify();
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.progressTitles.back(), "Saving large.bin...");
    // The save writes 11 bytes: the 10 loaded ones plus the 0xAA from Modify.
    EXPECT_EQ(prompts.progressTotals.back(), 11);

    // A cancelled load is the user's choice: no message, not dropped from the
    // recent files, and the emptied document is untitled.
    prompts.cancelProgress = true;
    // Index 0 is large.bin, which the last save moved to the top.
    const CommandOutcome cancelled = files.OpenRecentFile(0);
    EXPECT_FALSE(cancelled.Succeeded);
    EXPECT_FALSE(cancelled.Message.has_value());
    EXPECT_EQ(document.Size(), 0);
    EXPECT_EQ(document.PathName(), "");
    EXPECT_EQ(recentFiles.Entries().front(), large);
    // The cancelled load read the file but did not change it; it still holds the 11 saved bytes.
    EXPECT_EQ(ReadFile(large).size(), 11U);
}

TEST_F(FileCommandsTest, ASaveOverAFileAnotherProgramChangedAsksFirstAndNoLeavesItAlone)
{
    const std::string path = MakeFile("data.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    Modify();
    // Another program rewrites the file after it was opened, so the save must ask before writing.
    MakeFile("data.bin", {7, 7, 7, 7, 7});

    // Answering no fails the save, leaves the other program's five bytes on disk, and keeps the
    // document modified.
    prompts.saveOverAnswer = false;
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.saveOverQuestions,
              (std::vector<std::string>{"data.bin has been changed by another program since it was opened. Save over it?"}));
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{7, 7, 7, 7, 7}));
    EXPECT_TRUE(document.IsModified());

    prompts.saveOverAnswer = true;
    EXPECT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{0xAA, 1, 2, 3}));
    // After an accepted save, the document's disk stamp matches the file again, so the next save
    // finds no outside change.
    EXPECT_EQ(document.DiskStamp(), StampOf(path));
    // The program's own save is no change by another program.
    Modify();
    EXPECT_TRUE(testing::Succeeded(files.FileSave()));
    // Still two questions: the refused one and the accepted one. The third save asks nothing.
    EXPECT_EQ(prompts.saveOverQuestions.size(), 2U);
}

TEST_F(FileCommandsTest, ChangesThatLeaveTheBytesAloneOrThatTheUserKeptAreNotAskedAboutAgain)
{
    const std::string path = MakeFile("data.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    Modify();
    // New permission bits move only the inode's change time.
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_FALSE(files.ExternalChanges().NoteChange());

    // A deleted file that the user chose to keep editing is written back without a question ...
    fs::remove(path);
    // Deleting the file is reported once; Accept records that the user keeps editing, so the next
    // save writes the file back without asking.
    EXPECT_TRUE(files.ExternalChanges().NoteChange());
    files.ExternalChanges().Accept();
    EXPECT_TRUE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{0xAA, 1, 2, 3}));
    // ... but a new file made at its name after the user kept it is another program's.
    Modify();
    fs::remove(path);
    EXPECT_TRUE(files.ExternalChanges().NoteChange());
    files.ExternalChanges().Accept();
    MakeFile("data.bin", {9});
    // A file made at that name after Accept counts as a new outside change. The save asks, the
    // scripted answer refuses, and {9} stays on disk.
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.saveOverQuestions.size(), 1U);
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{9}));
}

TEST_F(FileCommandsTest, AChangeToldButNotYetAnsweredStillStopsASave)
{
    const std::string path = MakeFile("data.bin", {1, 2, 3});
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    Modify();
    MakeFile("data.bin", {4, 5, 6, 7});
    // NoteChange reports a change only once; the second call returns false. The save still asks,
    // and the scripted refusal keeps the other program's bytes.
    EXPECT_TRUE(files.ExternalChanges().NoteChange());
    EXPECT_FALSE(files.ExternalChanges().NoteChange());
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(prompts.saveOverQuestions.size(), 1U);
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{4, 5, 6, 7}));
}

TEST_F(FileCommandsTest, ASaveOverAFileChangedUnderADocumentThatReadsItWritesTheEditsOntoTheFileAsItIsNow)
{
    // Two blocks of the cache apart, so that one is read before the change and one after.
    constexpr std::size_t kSize = 3 << 20;
    const std::string path = MakeFile("large.bin", std::vector<std::uint8_t>(kSize, 0x11));
    // A limit of 0 keeps the document from copying the file into memory, so it reads bytes from
    // the file as they are needed.
    document.SetMemoryCopyLimit(0);
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    ASSERT_TRUE(document.ReadsFromFile());
    EXPECT_EQ(document.Bytes().ByteAt(0), 0x11);  // its block is now cached
    const std::uint8_t typed = 0xAB;
    document.ReplaceRange(100, 1, &typed, 1, false);

    // Another program rewrites the file where it is.
    std::vector<std::uint8_t> now(kSize, 0x22);
    {
        // Opening with in|out overwrites the bytes in place, without truncating or replacing the
        // file, so the document is still reading the same file.
        std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
            .write(reinterpret_cast<const char*>(now.data()), static_cast<std::streamsize>(now.size()));
    }
    ASSERT_TRUE(files.ExternalChanges().HasChanged());
    prompts.saveOverAnswer = true;
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    // The save is expected to write the file as it is now with only the typed byte changed: 0x22
    // everywhere except 0xAB at offset 100.
    now[100] = 0xAB;
    EXPECT_EQ(ReadFile(path), now);
    // Offset 0 now reads 0x22, so the block cached before the change was dropped and read again.
    EXPECT_EQ(document.Bytes().ByteAt(0), 0x22);
}

TEST_F(FileCommandsTest, TheWindowIsBusyWhileALoadOrSaveRunsAndFreeAfter)
{
    const std::string path = MakeFile("busy.bin", std::vector<std::uint8_t>(64, 0x11));
    // A threshold of 0 makes even 64 bytes report progress, so the busy flag is sampled during
    // both the load and the save.
    files.SetProgressThreshold(0);
    std::vector<bool> busyAtReports;
    prompts.onReport = [&] { busyAtReports.push_back(busy.IsBusy()); };
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    ASSERT_FALSE(busyAtReports.empty());
    EXPECT_FALSE(busy.IsBusy());
    Modify();
    const std::size_t loadReports = busyAtReports.size();
    ASSERT_TRUE(testing::Succeeded(files.FileSave()));
    ASSERT_GT(busyAtReports.size(), loadReports);
    EXPECT_FALSE(busy.IsBusy());
    // The flag was set at every report during both runs and is cleared when each run ends.
    EXPECT_EQ(std::count(busyAtReports.begin(), busyAtReports.end(), false), 0);
}

TEST_F(FileCommandsTest, BytesAppendedWhileTheFileLoadsAreAChangeOfTheFile)
{
    const std::string path = MakeFile("growing.bin", std::vector<std::uint8_t>(64, 0x11));
    files.SetProgressThreshold(0);
    bool appended = false;
    // "more" is appended once, during the first progress report, so the file grows from 64 to 68
    // bytes while it is being read.
    prompts.onReport = [&] {
        if (!appended)
            std::ofstream(path, std::ios::binary | std::ios::app) << "more";
        appended = true;
    };
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    ASSERT_TRUE(appended);
    // The document holds only the 64 bytes that were read, but the file has changed since, so
    // HasChanged and NoteChange both report it and the save is refused.
    EXPECT_EQ(document.Size(), 64);
    // What was read is not what the name holds now.
    EXPECT_TRUE(files.ExternalChanges().HasChanged());
    EXPECT_TRUE(files.ExternalChanges().NoteChange());
    Modify();
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    EXPECT_EQ(ReadFile(path).size(), 68U);
}

TEST_F(FileCommandsTest, ADeviceOrPipeIsNotReadAndNeverSavedOver)
{
    const std::string pipe = PathIn("pipe");
    // Opening the FIFO for both reading and writing, without blocking, returns at once and keeps a
    // writer open, so the three bytes stay waiting in the pipe.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A writer with bytes waiting: they are neither read nor overwritten.
    const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "abc", 3), 3);
    // Opening a pipe succeeds but reads nothing: the document is empty and is marked as an unread
    // special file.
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(pipe)));
    EXPECT_TRUE(document.IsUnreadSpecialFile());
    EXPECT_EQ(document.Size(), 0);
    Modify();
    const CommandOutcome refused = files.FileSave();
    EXPECT_FALSE(refused.Succeeded);
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(refused.Message.has_value());
    EXPECT_EQ(refused.Message->Text,
              "Incorrect filename.\n\n" + pipe +
                  ": this is a device, a pipe or a socket, not a regular file. Byteloom does not read such files and "
                  "does not save over them.");
    char waiting[8] = {};
    // All three bytes are still in the pipe, so neither the open nor the refused save touched it.
    EXPECT_EQ(read(writer, waiting, sizeof waiting), 3);
    close(writer);

    // Save As a regular file reads as a regular document again.
    prompts.savePath = PathIn("copy.bin");
    // Saving as a regular file clears the special-file mark; the copy holds only the 0xAA typed by
    // Modify.
    EXPECT_TRUE(testing::Succeeded(files.FileSaveAs()));
    EXPECT_FALSE(document.IsUnreadSpecialFile());
    EXPECT_EQ(ReadFile(PathIn("copy.bin")), (std::vector<std::uint8_t>{0xAA}));
}

TEST_F(FileCommandsTest, ASaveThatDamagedTheFileIsNoOtherProgramsChangeAndItsCopyIsNamedAtTheNextOpen)
{
    // A second hard link makes the save write into the file itself.
    const std::string path = MakeFile("data.bin", std::vector<std::uint8_t>(3000, 0x11));
    fs::create_hard_link(path, PathIn("other.bin"));
    ASSERT_TRUE(testing::Succeeded(files.OpenDocumentFile(path)));
    // All 3000 bytes are replaced by 5000 bytes of 0x22, so the file must grow while it is
    // written.
    document.ReplaceRange(0, 3000, std::vector<std::uint8_t>(5000, 0x22).data(), 5000, false);

    // The disk fails once the copy beside the file is whole.
    files.SetProgressThreshold(0);
    std::optional<testing::FileSizeLimit> limit;
    prompts.onReport = [&] {
        const auto& [done, total] = prompts.reports.back();
        // The limit is set at the first report that is at least halfway, e.g. done 5000 of a total
        // of 10000; emplace runs only once.
        if (done * 2 >= total && !limit)
            limit.emplace(1000);
    };
    EXPECT_FALSE(testing::Succeeded(files.FileSave()));
    // The limit and the hook are removed before anything else is read or written, so later opens
    // run without a size cap.
    limit.reset();
    prompts.onReport = nullptr;
    const std::string kept = document.LastSaveError().keptCopy;
    ASSERT_TRUE(document.LastSaveError().targetDamaged);
    ASSERT_EQ(fs::path(kept).parent_path(), m_folder);
    // A save that damaged the file is the program's own doing, so it is not reported as an outside
    // change.
    EXPECT_FALSE(files.ExternalChanges().NoteChange());
    EXPECT_FALSE(files.ExternalChanges().HasChanged());

    prompts.saveChangesAnswer = SaveChangesAnswer::No;
    // other.bin is the same file by a second name, but the warning about the kept copy is tied to
    // data.bin's path, so it is not shown here.
    const CommandOutcome other = files.OpenDocumentFile(PathIn("other.bin"));
    ASSERT_TRUE(testing::Succeeded(other));
    EXPECT_FALSE(other.Message.has_value()) << "the copy is of data.bin, not of other.bin";
    const CommandOutcome reopened = files.OpenDocumentFile(path);
    ASSERT_TRUE(testing::Succeeded(reopened));
    ASSERT_TRUE(reopened.Message.has_value());
    EXPECT_EQ(reopened.Message->Icon, MessageIcon::Warning);
    EXPECT_EQ(reopened.Message->Text, "A save of " + path + " did not finish. The whole contents it was writing are kept in:\n\n" +
                                          kept + "\n\nCompare them with the file, and delete them when they are no longer needed.");
    // The kept copy holds all 5000 bytes that the save was trying to write.
    EXPECT_EQ(ReadFile(kept), std::vector<std::uint8_t>(5000, 0x22));
}

}  // namespace
}  // namespace byteloom
