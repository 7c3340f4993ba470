/*
 * Drives a real main window while another program changes, deletes, relinks or re-permissions its
 * open file, and checks what the user is asked and what Save then does. The fixture's prompts
 * record each reload question and answer it with reloadAnswer, so the tests wait with
 * QTRY_COMPARE_WITH_TIMEOUT, bounded by kEventWaitMs, for the number of questions to reach a
 * count. Outside writes go through QFile or, where the path is raw bytes, std::ofstream and the
 * POSIX calls symlink, rename, mkdir and mkfifo. Later steps, mostly Save, show whether the
 * window's idea of the file still matches the disk.
 */
#include "support/MainFrameFixture.h"
#include "support/WaitLimits.h"

#include "core/commands/CommandId.h"
#include "ui/commands/CommandActions.h"
#include "ui/search/SearchController.h"

#include <QAction>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace byteloom {

// Another program changes the open file: the real window asks once, and
// Reload or Keep does what it says.
class ExternalChangeTest : public QObject {
    Q_OBJECT

    static void ChangeBehindTheEditorsBack(const QString& path, const QByteArray& bytes)
    {
        // Truncate ensures that shorter contents leave none of the old bytes behind; a short write
        // fails the test.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        // The path is taken as bytes, so names that are not valid UTF-8 reach the system
        // unchanged.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

private slots:
    void aChangeDuringASearchIsAskedAboutOnlyOnceTheSearchHasEnded()
    {
        testing::MainFrameFixture fixture;
        // Two slices of the search's work: it reports once between them.
        QVERIFY(fixture.Open(QByteArray(qsizetype{64} * 1024 * 1024, '\0')));
        fixture.ShowAndFocus();
        // The hex pattern 01 02 never occurs in the 64 MiB of zeros opened above, so the search
        // runs to the end and reports its progress.
        SearchController::Memory().Search = SearchState{u"01 02", {}, kSearchModeHex};
        // With no delay the progress prompt is shown at once, so onReport is called while the
        // search runs.
        SearchController::SetProgressDelay(std::chrono::milliseconds{0});
        bool changedDuringTheRun = false;
        bool closedDuringTheRun = true;
        std::size_t questionsDuringTheRun = 0;
        fixture.prompts.onReport = [&] {
            // Only the first report acts; later reports, including any from inside the qWait
            // below, return at once.
            if (changedDuringTheRun)
                return;
            changedDuringTheRun = true;
            ChangeBehindTheEditorsBack(fixture.path, QByteArray("changed elsewhere"));
            // The system's report of the change and the window's own check
            // arrive while the search runs; so does a request to close.
            QTest::qWait(2500);
            // While qWait processes events for 2.5 s inside the report, the change notice and the
            // close request arrive; no question may have been asked yet.
            questionsDuringTheRun = fixture.prompts.reloadQuestions.size();
            closedDuringTheRun = fixture.frame->close();
        };
        fixture.frame->Commands().Action(ID_EDIT_FIND_NEXT)->trigger();
        // Restored before the checks, so a failing check cannot leave the shared delay at zero for
        // later tests.
        SearchController::SetProgressDelay(SearchController::kDefaultProgressDelay);
        QVERIFY(changedDuringTheRun);
        QCOMPARE(questionsDuringTheRun, std::size_t{0});
        // close() returning false means the window refused to close while the search ran.
        QVERIFY(!closedDuringTheRun);
        QVERIFY(fixture.frame->isVisible());
        // After the search has ended, the pending change yields exactly one question.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
    }

    void reloadReadsTheFileAsTheOtherProgramLeftIt()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("original")));
        fixture.ShowAndFocus();
        fixture.prompts.reloadAnswer = ReloadAnswer::Reload;

        ChangeBehindTheEditorsBack(fixture.path, QByteArray("changed elsewhere"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        // With no edits to lose, the question carries no warning and Keep is not the default.
        QCOMPARE(fixture.prompts.reloadQuestions[0], std::string("data.bin has been changed by another program. Reload it?"));
        QCOMPARE(fixture.prompts.keepWasDefault[0], false);
        // Answered with Reload, the document holds the file's new bytes and counts as unmodified.
        QCOMPARE(fixture.DocumentBytes(), QByteArray("changed elsewhere"));
        QVERIFY(!fixture.document.IsModified());
        // The reload asked nothing else (no "Save changes?").
        QVERIFY(fixture.prompts.questions.empty());
    }

    void keepLeavesTheEditsAndALaterSaveWritesThemWithoutAskingAgain()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray::fromHex("00112233")));
        fixture.ShowAndFocus();
        // Typing ab overwrites 0x00 at offset 0, an edit that Keep must preserve.
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("ab"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("ab112233"));
        fixture.prompts.reloadAnswer = ReloadAnswer::Keep;

        ChangeBehindTheEditorsBack(fixture.path, QByteArray("other"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.prompts.reloadQuestions[0],
                 std::string("data.bin has been changed by another program. Reload it?\n\n"
                             "Your changes will be lost if you reload."));
        // With edits at stake, Keep is the default and the question adds the warning.
        QCOMPARE(fixture.prompts.keepWasDefault[0], true);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("ab112233"));
        QVERIFY(fixture.document.CanUndo());

        // The editor's own save is no news; only the next foreign change is.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        // Save writes the kept edits without asking about the earlier change again.
        QCOMPARE(testing::MainFrameFixture::ReadFile(fixture.path), QByteArray::fromHex("ab112233"));
        ChangeBehindTheEditorsBack(fixture.path, QByteArray("third"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{2}, testing::kEventWaitMs);
        // A further 200 ms with no third question shows the window's own write was not taken for
        // an outside change.
        QTest::qWait(200);
        QCOMPARE(fixture.prompts.reloadQuestions.size(), std::size_t{2});
    }

    void aDocumentThatReadsItsFileSaysSoAndAfterKeepShowsTheFileAsItIsNow()
    {
        // Larger than what is read whole when opened, and not copied into memory.
        constexpr qsizetype kSize = 3 << 20;
        // kSize, 3 << 20, is 3,145,728 bytes; with a copy limit of 0 the untouched bytes stay in
        // the file.
        testing::MainFrameFixture fixture;
        fixture.document.SetMemoryCopyLimit(0);
        QVERIFY(fixture.Open(QByteArray(kSize, 'a')));
        fixture.ShowAndFocus();
        // "42" overwrites offset 0 with 0x42, the only edited byte.
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("42"));
        fixture.prompts.reloadAnswer = ReloadAnswer::Keep;

        // Cut short to a tenth, with other bytes.
        ChangeBehindTheEditorsBack(fixture.path, QByteArray(kSize / 10, 'b'));
        // kSize / 10 leaves 314,572 bytes of 'b' in the file.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.prompts.reloadQuestions[0],
                 std::string("data.bin has been changed by another program. The bytes you have not edited are read "
                             "from the file and may no longer be what you saw. Reload it?\n\n"
                             "Your changes will be lost if you reload."));
        // The edit stays; the rest is the file as it is now, and what it no
        // longer holds cannot be read: the user is told once.
        const QByteArray bytes = fixture.DocumentBytes();
        // The document keeps its size: offset 1 is read from the file as it is now, and the last
        // offset, past the file's new end, reads as zero.
        QCOMPARE(bytes.size(), kSize);
        QCOMPARE(bytes.at(0), '\x42');
        QCOMPARE(bytes.at(1), 'b');
        QCOMPARE(bytes.at(kSize - 1), '\0');
        QTRY_COMPARE_WITH_TIMEOUT(fixture.messages.shown.size(), std::size_t{1}, testing::kEventWaitMs);
        // rfind from position 0 can only match at the start, so this checks that the message
        // begins with the given text.
        QVERIFY(fixture.messages.shown[0].text.rfind("Some bytes of " + fixture.document.PathName() +
                                                         " could not be read: the file is shorter than when it was opened",
                                                     0) == 0);
        // Repainting reads bytes again; the count staying at 1 shows the failure is reported once.
        fixture.frame->View()->viewport()->repaint();
        QTest::qWait(100);
        QCOMPARE(fixture.messages.shown.size(), std::size_t{1});

        // Nothing is saved from bytes that could not be read.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        QVERIFY(fixture.document.IsModified());
        // Save refuses: the document stays modified and the file keeps only the other program's
        // bytes.
        QCOMPARE(testing::MainFrameFixture::ReadFile(fixture.path), QByteArray(kSize / 10, 'b'));
    }

    void aDeletedFileIsReportedAndSaveWritesItBack()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("keep me")));
        fixture.ShowAndFocus();
        // Deleting the file counts as a change and raises the question.
        QVERIFY(QFile::remove(fixture.path));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("keep me"));
        // Save recreates the file from the document's bytes.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(testing::MainFrameFixture::ReadFile(fixture.path), QByteArray("keep me"));
    }

    // The changes below went unnoticed once, and a later Save wrote over the
    // other program's bytes without a word.
    void aFileWhoseNameIsNotUtf8IsWatchedByItsBytes()
    {
        testing::MainFrameFixture fixture;
        // The name holds the lone byte 0xE9, which is not valid UTF-8, and is built with
        // encodeName so it is passed as raw bytes.
        const std::string path = QFile::encodeName(fixture.folder.path()).toStdString() + "/caf\xE9.bin";
        WriteBytes(path, "original");
        QVERIFY(fixture.OpenPath(path));
        fixture.ShowAndFocus();
        WriteBytes(path, "changed elsewhere");
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
    }

    void aSymbolicLinkPointedAtAnotherFileIsAChange()
    {
        testing::MainFrameFixture fixture;
        const std::string folder = QFile::encodeName(fixture.folder.path()).toStdString();
        WriteBytes(folder + "/first.bin", "first");
        WriteBytes(folder + "/second.bin", "second");
        QCOMPARE(symlink("first.bin", (folder + "/link.bin").c_str()), 0);
        QVERIFY(fixture.OpenPath(folder + "/link.bin"));
        fixture.ShowAndFocus();
        QCOMPARE(symlink("second.bin", (folder + "/link.new").c_str()), 0);
        // rename swaps the new link in over the old one in one step, so the name never goes
        // missing and only the target differs.
        QCOMPARE(rename((folder + "/link.new").c_str(), (folder + "/link.bin").c_str()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
    }

    void aLinkToAFolderOnThePathPointedElsewhereIsAChange()
    {
        testing::MainFrameFixture fixture;
        const std::string folder = QFile::encodeName(fixture.folder.path()).toStdString();
        QCOMPARE(mkdir((folder + "/one").c_str(), 0700), 0);
        QCOMPARE(mkdir((folder + "/two").c_str(), 0700), 0);
        WriteBytes(folder + "/one/data.bin", "one");
        WriteBytes(folder + "/two/data.bin", "two");
        QCOMPARE(symlink("one", (folder + "/current").c_str()), 0);
        // The file is reached through the link current, which is later pointed at two.
        QVERIFY(fixture.OpenPath(folder + "/current/data.bin"));
        fixture.ShowAndFocus();
        // "ff" overwrites the first byte, the 'o' of "one".
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("ff"));
        QCOMPARE(symlink("two", (folder + "/current.new").c_str()), 0);
        QCOMPARE(rename((folder + "/current.new").c_str(), (folder + "/current").c_str()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        // Kept: the edits stay, and the file now behind the name is the known one.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        // Save writes to the file the name now reaches, two/data.bin, so 0xFF followed by "ne"
        // lands there, while one/data.bin keeps "one".
        QCOMPARE(testing::MainFrameFixture::ReadFile(QFile::decodeName(QByteArray::fromStdString(folder + "/two/data.bin"))),
                 QByteArray("\xffne"));
        QCOMPARE(testing::MainFrameFixture::ReadFile(QFile::decodeName(QByteArray::fromStdString(folder + "/one/data.bin"))),
                 QByteArray("one"));
    }

    void aNewFileAtTheNameOfADeletedOneIsAskedAboutAgain()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("mine")));
        fixture.ShowAndFocus();
        fixture.prompts.reloadAnswer = ReloadAnswer::Keep;
        // After Keep on the deletion, the window still watches the name, so a new file there
        // raises a second question.
        QVERIFY(QFile::remove(fixture.path));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        ChangeBehindTheEditorsBack(fixture.path, QByteArray("someone else's"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{2}, testing::kEventWaitMs);
    }

    void bytesAppendedWhileTheFileLoadsAreAChange()
    {
        testing::MainFrameFixture fixture;
        const QString path = fixture.WriteFile(QStringLiteral("growing.bin"), QByteArray(4096, 'a'));
        fixture.ShowAndFocus();
        // A threshold of 0 makes the load report progress, so the fixture's onReport is called
        // during loading.
        fixture.frame->Files().SetProgressThreshold(0);
        bool appended = false;
        fixture.prompts.onReport = [&] {
            // exchange sets appended and returns its old value, so the four bytes are appended on
            // the first report only.
            if (!std::exchange(appended, true)) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::Append));
                file.write("tail");
            }
        };
        QVERIFY(fixture.OpenPath(path.toStdString()));
        QVERIFY(appended);
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
    }

    void newPermissionsAloneAreNoChange()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("same bytes")));
        fixture.ShowAndFocus();
        QFile file(fixture.path);
        // Only the owner's execute bit changes; the bytes stay the same.
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        // Long enough for the system's report and one look of the program's own.
        QTest::qWait(2500);
        // No question may follow a change of permissions alone.
        QVERIFY(fixture.prompts.reloadQuestions.empty());
    }

    void aPipeOpensEmptySaysSoInTheTitleAndIsNeverSavedOver()
    {
        testing::MainFrameFixture fixture;
        const QString pipe = fixture.folder.filePath(QStringLiteral("pipe"));
        // The window does not read a FIFO and says why in its title.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(fixture.OpenPath(pipe.toStdString()));
        fixture.ShowAndFocus();
        QCOMPARE(fixture.frame->windowTitle(), QStringLiteral("pipe (not read: not a regular file) - Byteloom"));
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("41"));
        // Save refuses with one message giving the reason, and the edit stays unsaved.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(fixture.messages.shown.size(), std::size_t{1});
        QVERIFY(fixture.messages.shown[0].text.find("not a regular file") != std::string::npos);
        QVERIFY(fixture.document.IsModified());
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ExternalChangeTest)
#include "ExternalChangeTest.moc"
