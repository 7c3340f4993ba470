#include "support/MainFrameFixture.h"
#include "support/WaitLimits.h"

#include "core/app/CommandId.h"
#include "ui/commands/CommandActions.h"

#include <QAction>
#include <QTest>

namespace byteloom {

// Another program changes the open file: the real window asks once, and
// Reload or Keep does what it says.
class ExternalChangeTest : public QObject {
    Q_OBJECT

    static void ChangeBehindTheEditorsBack(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void reloadReadsTheFileAsTheOtherProgramLeftIt()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("original")));
        fixture.ShowAndFocus();
        fixture.prompts.reloadAnswer = ReloadAnswer::Reload;

        ChangeBehindTheEditorsBack(fixture.path, QByteArray("changed elsewhere"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.prompts.reloadQuestions[0], std::string("data.bin has been changed by another program. Reload it?"));
        QCOMPARE(fixture.prompts.keepWasDefault[0], false);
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
        QTest::keyClicks(fixture.frame->View(), QStringLiteral("ab"));
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("ab112233"));
        fixture.prompts.reloadAnswer = ReloadAnswer::Keep;

        ChangeBehindTheEditorsBack(fixture.path, QByteArray("other"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.prompts.reloadQuestions[0],
                 std::string("data.bin has been changed by another program. Reload it?\n\n"
                             "Your changes will be lost if you reload."));
        QCOMPARE(fixture.prompts.keepWasDefault[0], true);
        QCOMPARE(fixture.DocumentBytes(), QByteArray::fromHex("ab112233"));
        QVERIFY(fixture.document.CanUndo());

        // The editor's own save is no news; only the next foreign change is.
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(testing::MainFrameFixture::ReadFile(fixture.path), QByteArray::fromHex("ab112233"));
        ChangeBehindTheEditorsBack(fixture.path, QByteArray("third"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{2}, testing::kEventWaitMs);
        QTest::qWait(200);
        QCOMPARE(fixture.prompts.reloadQuestions.size(), std::size_t{2});
    }

    void aDeletedFileIsReportedAndSaveWritesItBack()
    {
        testing::MainFrameFixture fixture;
        QVERIFY(fixture.Open(QByteArray("keep me")));
        fixture.ShowAndFocus();
        QVERIFY(QFile::remove(fixture.path));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.prompts.reloadQuestions.size(), std::size_t{1}, testing::kEventWaitMs);
        QCOMPARE(fixture.DocumentBytes(), QByteArray("keep me"));
        fixture.frame->Commands().Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(testing::MainFrameFixture::ReadFile(fixture.path), QByteArray("keep me"));
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ExternalChangeTest)
#include "ExternalChangeTest.moc"
