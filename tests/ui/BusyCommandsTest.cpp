// While the window is busy (a search, a load), the commands that would edit,
// load, save, search or compute are disabled, and the ones that only show or
// hide panes stay usable; all are as before once the work has ended.
#include "support/MainFrameFixture.h"

#include "core/commands/CommandId.h"
#include "core/search/SearchState.h"
#include "ui/commands/CommandActions.h"
#include "ui/search/SearchController.h"

#include <QAction>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace byteloom {

namespace {

using testing::MainFrameFixture;

// Each command is expected enabled when the window is free; while it is
// busy, only those marked as not waiting.
const std::map<int, bool> kStaysEnabledWhileBusy = {
    {ID_FILE_OPEN, false},       {ID_FILE_SAVE, false},        {ID_FILE_MRU_FIRST, false},
    {ID_EDIT_UNDO, false},       {ID_EDIT_PASTE, false},       {ID_EDIT_FIND, false},
    {ID_EDIT_FIND_NEXT, false},  {ID_EDIT_FIND_ALL, false},    {ID_TOOLS_CHECKSUMS, false},
    {ID_VIEW_INSPECTOR, true},   {ID_VIEW_FIND_RESULTS, true}, {ID_VIEW_BYTE_STATISTICS, true},
    {ID_VIEW_STATUS_BAR, true},  {ID_APP_EXIT, true},          {ID_APP_ABOUT, true},
};

std::map<int, bool> EnabledStates(const MainFrameFixture& fixture)
{
    std::map<int, bool> states;
    for (const auto& [commandId, staysEnabled] : kStaysEnabledWhileBusy)
        states[commandId] = fixture.frame->Commands().Action(commandId)->isEnabled();
    return states;
}

std::map<int, bool> AllEnabled()
{
    std::map<int, bool> states;
    for (const auto& [commandId, staysEnabled] : kStaysEnabledWhileBusy)
        states[commandId] = true;
    return states;
}

// A modified document with a search pattern and a recent file: every command
// of the table can be used.
void PrepareFreeWindow(MainFrameFixture& fixture)
{
    // Two slices of a search's work: it reports once between them. Opened
    // through the menu, so that the file shows among the recent ones.
    fixture.path = fixture.WriteFile(QStringLiteral("data.bin"), QByteArray(qsizetype{64} * 1024 * 1024, '\0'));
    fixture.prompts.openPath = fixture.path.toStdString();
    fixture.frame->Commands().Action(ID_FILE_OPEN)->trigger();
    QCOMPARE(fixture.document.Size(), std::int64_t{64} * 1024 * 1024);
    const std::uint8_t byte = 0x01;
    fixture.document.ReplaceRange(0, 1, &byte, 1, false);
    fixture.clipboard.Put(u"00");
    SearchController::Memory().Search = SearchState{u"01 02", {}, kSearchModeHex};
    QCOMPARE(EnabledStates(fixture), AllEnabled());
}

}  // namespace

class BusyCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SearchController::SetProgressDelay(std::chrono::milliseconds{0}); }
    void cleanup() { SearchController::SetProgressDelay(SearchController::kDefaultProgressDelay); }

    void commandsThatMustWaitAreDisabledWhileTheWindowIsBusy_data()
    {
        QTest::addColumn<int>("work");
        QTest::newRow("Find All") << static_cast<int>(ID_EDIT_FIND_ALL);
        QTest::newRow("Find Next") << static_cast<int>(ID_EDIT_FIND_NEXT);
        QTest::newRow("Open") << static_cast<int>(ID_FILE_OPEN);
    }

    void commandsThatMustWaitAreDisabledWhileTheWindowIsBusy()
    {
        QFETCH(int, work);
        MainFrameFixture fixture;
        PrepareFreeWindow(fixture);
        if (QTest::currentTestFailed())
            return;
        fixture.frame->Files().SetProgressThreshold(0);
        fixture.prompts.openPath = fixture.WriteFile(QStringLiteral("other.bin"), QByteArray(4096, '\x07')).toStdString();
        fixture.prompts.saveChangesAnswer = SaveChangesAnswer::No;

        std::map<int, bool> duringTheWork;
        fixture.prompts.onReport = [&] {
            if (duringTheWork.empty())
                duringTheWork = EnabledStates(fixture);
        };
        fixture.frame->Commands().Action(work)->trigger();

        QVERIFY(!duringTheWork.empty());
        QCOMPARE(duringTheWork, kStaysEnabledWhileBusy);
        if (work != ID_FILE_OPEN) {
            QCOMPARE(EnabledStates(fixture), AllEnabled());
        } else {
            // The new document has no edit to undo.
            std::map<int, bool> afterOpen = AllEnabled();
            afterOpen[ID_EDIT_UNDO] = false;
            QCOMPARE(EnabledStates(fixture), afterOpen);
        }
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::BusyCommandsTest)
#include "BusyCommandsTest.moc"
