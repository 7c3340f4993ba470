// The Data Inspector pane on real widgets: its rows and texts, editing through
// the cell editors, refused input, dimmed rows and the byte-order choice.
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"
#include "ui/inspector/CInspectorPane.h"
#include "ui/inspector/InspectorPropertyGrid.h"

#include "support/DocumentProbe.h"
#include "support/WaitLimits.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace byteloom;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the value column, where the pane writes each decoded value.
QString ValueText(QTreeWidgetItem* row)
{
    return row->text(ValueColumn);
}

}  // namespace

// Each slot gets a fresh document and pane from init, but the temporary directory lives as long as
// the test object, so Open rewrites the same file each time.
class InspectorPaneTest : public QObject {
    Q_OBJECT

private:
    // Loads `bytes` from a file, so the journal starts empty.
    void Open(const Bytes& bytes)
    {
        // Writing the bytes to disk and opening that file, rather than inserting them, leaves the
        // undo stack empty, which lets the edit tests count undo steps from zero; a QVERIFY
        // failing in this helper returns from the helper only, with the failure still recorded
        // against the running test.
        const QString path = m_directory.filePath(QStringLiteral("bytes.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        QVERIFY(!m_document->OnOpenDocument(path.toStdString()).Failed());
    }

    void Show()
    {
        // Activating the window once it is exposed lets the key clicks of the editing helpers
        // reach the grid.
        m_pane->resize(320, 600);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get(), testing::kEventWaitMs));
        m_pane->activateWindow();
    }

    // The beeps the window would give for the edits so far.
    std::vector<BeepKind> Beeps() const
    {
        // Outcomes without a beep are skipped, so the result lists only the beeping outcomes, in
        // the order the edits happened.
        std::vector<BeepKind> beeps;
        for (const CommandOutcome& outcome : m_outcomes) {
            if (outcome.Beep)
                beeps.push_back(*outcome.Beep);
        }
        return beeps;
    }

    QTreeWidget* Grid() const { return m_pane->PropertyGrid(); }

    // Opens the value cell's editor from the keyboard, as F2 does.
    QWidget* OpenEditor(QTreeWidgetItem* row)
    {
        // Setting the current cell before F2 decides where the editor opens; indexWidget then
        // returns that editor, or null when none opened, which callers check.
        Grid()->setCurrentItem(row, ValueColumn);
        QTest::keyClick(Grid(), Qt::Key_F2);
        return Grid()->indexWidget(Grid()->currentIndex().siblingAtColumn(ValueColumn));
    }

    // Types `text` over the cell's value and presses Enter.
    void TypeValue(QTreeWidgetItem* row, const QString& text)
    {
        // The cast yields null when no editor opened or when the editor is not a line edit, such
        // as the byte-order combo box.
        auto* line = qobject_cast<QLineEdit*>(OpenEditor(row));
        QVERIFY(line != nullptr);
        QVERIFY(!line->isReadOnly());
        line->selectAll();
        // Key clicks carry Latin-1 only; other characters are typed as input-method text would be.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(line, text);
        else
            line->insert(text);
        QTest::keyClick(line, Qt::Key_Return);
        WaitForEditorToClose();
    }

    // The editor commits and closes once it has seen Enter, from the event loop.
    void WaitForEditorToClose()
    {
        // Both editor kinds are polled, a line edit for value rows and a combo box for the
        // byte-order row, so one helper serves either.
        QTRY_VERIFY_WITH_TIMEOUT(
            Grid()->findChildren<QLineEdit*>().isEmpty() && Grid()->findChildren<QComboBox*>().isEmpty(),
            testing::kEventWaitMs);
    }

private slots:
    void init()
    {
        // init runs before every slot: a new empty document, a cleared outcome list and a new pane
        // with no parent, which makes the pane a top-level window.
        m_document = std::make_unique<CHexDoc>();
        m_outcomes.clear();
        m_pane = std::make_unique<CInspectorPane>(*m_document, nullptr);
        // Every outcome the pane reports is kept, so Beeps can later read what the window would
        // have been told.
        m_pane->SetOutcomeHandler([this](const CommandOutcome& outcome) { m_outcomes.push_back(outcome); });
    }
    void cleanup()
    {
        // The pane is destroyed before the document because it was built on a reference to it.
        m_pane.reset();
        m_document.reset();
    }

    void thePaneIsADockWithTheFourGroupsAndSixteenRows()
    {
        // The pane is a dock widget that can be closed, moved and floated.
        QCOMPARE(m_pane->windowTitle(), QStringLiteral("Data Inspector"));
        QCOMPARE(m_pane->objectName(), QStringLiteral("DataInspector"));
        QVERIFY(m_pane->features().testFlag(QDockWidget::DockWidgetClosable));
        QVERIFY(m_pane->features().testFlag(QDockWidget::DockWidgetMovable));
        QVERIFY(m_pane->features().testFlag(QDockWidget::DockWidgetFloatable));
        QCOMPARE(Grid()->headerItem()->text(0), QStringLiteral("Type"));
        QCOMPARE(Grid()->headerItem()->text(1), QStringLiteral("Value"));

        // Group titles get a # prefix so one flat list records both the groups and the order of
        // their rows.
        QStringList layout;
        for (int group = 0; group < Grid()->topLevelItemCount(); ++group) {
            QTreeWidgetItem* item = Grid()->topLevelItem(group);
            layout << QStringLiteral("# ") + item->text(0);
            for (int child = 0; child < item->childCount(); ++child)
                layout << item->child(child)->text(0);
        }
        const QStringList expected = {
            "# Position", "Offset", "Little-endian", "# Integers", "Binary", "Int8", "UInt8", "Int16", "UInt16",
            "Int32", "UInt32", "Int64", "UInt64", "# Floating point", "Float32", "Float64", "# Text and time",
            "Character", "UTF-8", "Unix time",
        };
        QCOMPARE(layout, expected);
        // Before the first refresh: no document, empty texts, byte order little-endian.
        QVERIFY(m_pane->InspectedDocument() == nullptr);
        // Before UpdateValues has run there is no inspected document and the value texts are
        // empty, yet the byte-order row already reads True for little-endian.
        QCOMPARE(ValueText(m_pane->OffsetRow()), QString());
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Int32)), QString());
        QCOMPARE(ValueText(m_pane->EndianRow()), QStringLiteral("True"));
        QVERIFY(m_pane->IsLittleEndian());
    }

    void rowsShowTheDecodedBytesAtTheOffset()
    {
        Open({0xFF, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x41});
        // At offset 1 the little-endian reads are 01 02 = 0x0201 = 513 for Int16 and 01 02 03 04 =
        // 0x04030201 = 67305985 for Int32; Int64 also takes the four zero bytes after them, so it
        // shows the same number, and Unix time reads 67305985 seconds as a date in 1972.
        m_pane->UpdateValues(1);
        QCOMPARE(m_pane->InspectedDocument(), m_document.get());
        QCOMPARE(m_pane->InspectedOffset(), 1);
        QCOMPARE(ValueText(m_pane->OffsetRow()), QStringLiteral("0x1  (1)"));
        const std::pair<RowKind, QString> expected[] = {
            {RowKind::Binary, "00000001"},
            {RowKind::Int8, "1"},
            {RowKind::UInt8, "1"},
            {RowKind::Int16, "513"},
            {RowKind::UInt16, "513"},
            {RowKind::Int32, "67305985"},
            {RowKind::UInt32, "67305985"},
            {RowKind::Int64, "67305985"},
            {RowKind::UInt64, "67305985"},
            {RowKind::Float32, "1.53998961e-36"},
            {RowKind::Float64, "3.3253574948006252e-316"},
            {RowKind::Character, "(control 0x01)"},
            {RowKind::Utf8, "U+0001 (control)"},
            {RowKind::UnixTime, "1972-02-19 00:06:25 UTC"},
        };
        for (const auto& [kind, text] : expected) {
            QCOMPARE(ValueText(m_pane->ValueRow(kind)), text);
            QVERIFY(m_pane->ValueRow(kind)->flags().testFlag(Qt::ItemIsEnabled));
        }
        // Offset 9 holds the last byte, 0x41: the character rows show A, while Int16 has only one
        // byte left.
        m_pane->UpdateValues(9);
        QCOMPARE(ValueText(m_pane->OffsetRow()), QStringLiteral("0x9  (9)"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Character)), QStringLiteral("A"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Utf8)), QStringLiteral("U+0041  A  (1 byte)"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Int16)), QStringLiteral("(not enough bytes)"));
        // Decoding wrote nothing, so the undo stack is still empty.
        QVERIFY(m_document->UndoStack().empty());
    }

    void anEmptyDocumentShowsEndOfFileInEveryDimmedRow()
    {
        // The document was never opened, so it is empty and offset 0 is its end: every value row
        // reads end of file and is neither enabled nor editable.
        m_pane->UpdateValues(0);
        QCOMPARE(ValueText(m_pane->OffsetRow()), QStringLiteral("0x0  (0)"));
        // Counting from 0 to RowKindCount and casting visits every value row kind.
        for (int number = 0; number < RowKindCount; ++number) {
            QTreeWidgetItem* row = m_pane->ValueRow(static_cast<RowKind>(number));
            QCOMPARE(ValueText(row), QStringLiteral("(end of file)"));
            QVERIFY(!row->flags().testFlag(Qt::ItemIsEnabled));
            QVERIFY(!row->flags().testFlag(Qt::ItemIsEditable));
        }
    }

    void rowsNeedingMoreBytesAreDimmedUntilTheCaretMovesBack()
    {
        Open({1, 2, 3, 4, 5, 6});
        // Offset 4 of six bytes leaves 05 06, enough for the 16-bit rows (0x0605 = 1541) but not
        // for the 32- and 64-bit ones, which are dimmed.
        m_pane->UpdateValues(4);
        QVERIFY(m_pane->ValueRow(RowKind::Int16)->flags().testFlag(Qt::ItemIsEnabled));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::UInt16)), QStringLiteral("1541"));
        for (RowKind kind : {RowKind::Int32, RowKind::UInt64, RowKind::Float32, RowKind::UnixTime}) {
            QCOMPARE(ValueText(m_pane->ValueRow(kind)), QStringLiteral("(not enough bytes)"));
            QVERIFY(!m_pane->ValueRow(kind)->flags().testFlag(Qt::ItemIsEnabled));
        }
        // Back at offset 0 four bytes fit again, 01 02 03 04 = 67305985, while UInt64 still lacks
        // two of its eight.
        m_pane->UpdateValues(0);
        QVERIFY(m_pane->ValueRow(RowKind::Int32)->flags().testFlag(Qt::ItemIsEnabled));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Int32)), QStringLiteral("67305985"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::UInt64)), QStringLiteral("(not enough bytes)"));
    }

    void anEditWritesTheBytesAsOneUndoStepAndShowsTheValueNormalised()
    {
        Open({0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
        m_pane->UpdateValues(1);
        Show();
        // Typing 0x10 in Int32 at offset 1 writes 10 00 00 00 over bytes 1 to 4 as one undo step;
        // the row then shows the value in decimal, 16, and Binary shows the first of those bytes.
        TypeValue(m_pane->ValueRow(RowKind::Int32), QStringLiteral("0x10"));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0xAA, 0x10, 0x00, 0x00, 0x00, 0xFF}));
        QCOMPARE(m_document->UndoStack().size(), std::size_t{1});
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Int32)), QStringLiteral("16"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Binary)), QStringLiteral("00010000"));
        QVERIFY(Beeps().empty());

        std::int64_t caret = 0;
        // One undo restores all four bytes and empties the stack, so the write was a single step.
        QVERIFY(m_document->Undo(caret));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
        QVERIFY(m_document->UndoStack().empty());
    }

    void editingTheSameRowTwiceMakesTwoUndoSteps()
    {
        Open({0x00, 0x00});
        m_pane->UpdateValues(0);
        Show();
        TypeValue(m_pane->ValueRow(RowKind::UInt8), QStringLiteral("7"));
        // Two commits on the same row are not merged: each is its own step, so one undo returns
        // the byte to 7.
        TypeValue(m_pane->ValueRow(RowKind::UInt8), QStringLiteral("9"));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x09, 0x00}));
        QCOMPARE(m_document->UndoStack().size(), std::size_t{2});
        std::int64_t caret = 0;
        QVERIFY(m_document->Undo(caret));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x07, 0x00}));
    }

    void eachEditableRowWritesItsEncoding()
    {
        Open(Bytes(8, 0x00));
        m_pane->UpdateValues(0);
        Show();
        // Binary accepts its digits with a space between the nibbles: 1010 0101 is 0xA5.
        TypeValue(m_pane->ValueRow(RowKind::Binary), QStringLiteral("1010 0101"));
        QCOMPARE(testing::BytesOf(*m_document)[0], 0xA5);
        // The accented character is written as the single byte 0xE9, not as its two UTF-8 bytes,
        // and reads back the same.
        TypeValue(m_pane->ValueRow(RowKind::Character), QStringLiteral("\u00E9"));
        QCOMPARE(testing::BytesOf(*m_document)[0], 0xE9);
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Character)), QStringLiteral("\u00E9"));
        // Negative zero sets only the sign bit, which little-endian order puts in the last of the
        // eight bytes.
        TypeValue(m_pane->ValueRow(RowKind::Float64), QStringLiteral("-0"));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80}));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Float64)), QStringLiteral("-0"));
        // 1e39 is beyond the largest float, so Float32 stores infinity, 00 00 80 7F little-endian,
        // over bytes 0 to 3 and shows inf; byte 7 keeps the sign bit from the edit before.
        TypeValue(m_pane->ValueRow(RowKind::Float32), QStringLiteral("1e39"));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x00, 0x00, 0x80, 0x7F, 0, 0, 0, 0x80}));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Float32)), QStringLiteral("inf"));
        // Four edits make four undo steps, and none of them beeped.
        QCOMPARE(m_document->UndoStack().size(), std::size_t{4});
        QVERIFY(Beeps().empty());
    }

    void refusedInputBeepsAndTheRowShowsTheDocumentsValueAgain()
    {
        Open({0x05, 0x06, 0x07});
        m_pane->UpdateValues(0);
        Show();
        // Each text is refused for UInt8: 256 is out of range, 0x has no digits, abc is not a
        // number and -1 is negative; after each the row shows 5 again.
        for (const QString& text : {QStringLiteral("256"), QStringLiteral("0x"), QStringLiteral("abc"),
                                    QStringLiteral("-1")}) {
            TypeValue(m_pane->ValueRow(RowKind::UInt8), text);
            QCOMPARE(ValueText(m_pane->ValueRow(RowKind::UInt8)), QStringLiteral("5"));
        }
        // Two characters are refused for Character and the row returns to its text for 0x05,
        // making five warning beeps in all with no byte changed.
        TypeValue(m_pane->ValueRow(RowKind::Character), QStringLiteral("AB"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Character)), QStringLiteral("(control 0x05)"));
        QCOMPARE(Beeps(), (std::vector<BeepKind>(5, BeepKind::Warning)));
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x05, 0x06, 0x07}));
        QVERIFY(m_document->UndoStack().empty());
    }

    void committingAnUnchangedValueWritesNothing()
    {
        Open({0x05});
        m_pane->UpdateValues(0);
        Show();
        auto* line = qobject_cast<QLineEdit*>(OpenEditor(m_pane->ValueRow(RowKind::Int8)));
        QVERIFY(line != nullptr);
        // Enter on the untouched editor commits the same value, which adds no undo step and gives
        // no beep.
        QTest::keyClick(line, Qt::Key_Return);
        WaitForEditorToClose();
        QVERIFY(m_document->UndoStack().empty());
        QVERIFY(Beeps().empty());
    }

    void aDimmedRowCannotBeEdited()
    {
        Open({0x01, 0x02, 0x03, 0x04});
        // At offset 2 only two of four bytes remain, so Int32 is dimmed; neither editItem nor a
        // double-click on its value cell may open an editor.
        m_pane->UpdateValues(2);
        Show();
        QTreeWidgetItem* row = m_pane->ValueRow(RowKind::Int32);
        QVERIFY(!row->flags().testFlag(Qt::ItemIsEnabled));
        Grid()->editItem(row, ValueColumn);
        const QRect cell = Grid()->visualItemRect(row);
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(Grid()->columnViewportPosition(ValueColumn) + 10, cell.center().y()));
        // Row 5 of top-level item 1 is Int32, since the Integers group runs Binary, Int8, UInt8,
        // Int16, UInt16, Int32.
        QVERIFY(Grid()->indexWidget(Grid()->model()->index(5, ValueColumn, Grid()->model()->index(1, 0))) ==
                nullptr);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
        QCOMPARE(ValueText(row), QStringLiteral("(not enough bytes)"));
        QVERIFY(m_document->UndoStack().empty());
    }

    void readOnlyRowsOpenAReadOnlyEditor()
    {
        Open({0x41, 0x42, 0x43, 0x44});
        m_pane->UpdateValues(0);
        Show();
        // Offset, UTF-8 and Unix time open editors that show the value but refuse typing, so Enter
        // leaves both the row and the document unchanged.
        for (QTreeWidgetItem* row :
             {m_pane->OffsetRow(), m_pane->ValueRow(RowKind::Utf8), m_pane->ValueRow(RowKind::UnixTime)}) {
            const QString before = ValueText(row);
            auto* line = qobject_cast<QLineEdit*>(OpenEditor(row));
            QVERIFY(line != nullptr);
            QVERIFY(line->isReadOnly());
            QCOMPARE(line->text(), before);
            QTest::keyClicks(line, QStringLiteral("99"));
            QCOMPARE(line->text(), before);
            QTest::keyClick(line, Qt::Key_Return);
            WaitForEditorToClose();
            QCOMPARE(ValueText(row), before);
        }
        QVERIFY(m_document->UndoStack().empty());
        QVERIFY(Beeps().empty());
    }

    void editKeysOnALabelEditTheValue()
    {
        Open({0x00});
        m_pane->UpdateValues(0);
        Show();
        Grid()->setFocus();
        // The label column is current, yet F2 opens the editor on the value, and that editor takes
        // focus.
        Grid()->setCurrentItem(m_pane->ValueRow(RowKind::UInt8), LabelColumn);
        QTest::keyClick(Grid(), Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line != nullptr);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("200"));
        QTest::keyClick(line, Qt::Key_Return);
        WaitForEditorToClose();
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{200}));
    }

    // Qt's wait for a double click after a click on the selected row must not
    // swallow the key that follows it.
    void editKeysRightAfterAClickOnTheSelectedRowsLabelEditTheValue()
    {
        // Each case pairs the key pressed right after the click with the text the editor must then
        // show: F2 keeps the current 5, a digit starts the editor with that digit.
        struct Case {
            const char* name;
            std::function<void()> press;
            QString shownAfterThePress;
        };
        const QList<Case> cases = {
            {"F2", [this] { QTest::keyClick(Grid(), Qt::Key_F2); }, QStringLiteral("5")},
            {"a digit", [this] { QTest::keyClick(Grid(), '7'); }, QStringLiteral("7")},
        };
        for (const Case& c : cases) {
            // Every case reloads the file, so the byte is 0x05 again before the click.
            Open({0x05});
            m_pane->UpdateValues(0);
            Show();
            Grid()->setFocus();
            QTreeWidgetItem* row = m_pane->ValueRow(RowKind::UInt8);
            Grid()->setCurrentItem(row, LabelColumn);
            // The row must already be selected, so the click below is a second click on it, which
            // starts the wait for a double click.
            QVERIFY2(row->isSelected(), c.name);
            const QModelIndex label = Grid()->currentIndex().siblingAtColumn(LabelColumn);
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(label).center());
            c.press();
            auto* line = qobject_cast<QLineEdit*>(Grid()->indexWidget(label.siblingAtColumn(ValueColumn)));
            QVERIFY2(line != nullptr, c.name);
            QCOMPARE(line->text(), c.shownAfterThePress);
            // End then 1 appends a digit, giving 51 after F2 and 71 after the digit, which the
            // expected value below computes as the shown number times ten plus one.
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClicks(line, QStringLiteral("1"));
            QTest::keyClick(line, Qt::Key_Return);
            WaitForEditorToClose();
            const auto expected = static_cast<std::uint8_t>(c.shownAfterThePress.toInt() * 10 + 1);
            QCOMPARE(testing::BytesOf(*m_document), (Bytes{expected}));
        }
    }

    void theByteOrderChoiceRedecodesWithoutWriting()
    {
        Open({0x01, 0x02, 0x03, 0x04});
        m_pane->UpdateValues(0);
        Show();
        // The byte-order row opens a combo box offering True and False, with True, little-endian,
        // current.
        auto* choice = qobject_cast<QComboBox*>(OpenEditor(m_pane->EndianRow()));
        QVERIFY(choice != nullptr);
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QStringLiteral("True"));
        QCOMPARE(choice->itemText(1), QStringLiteral("False"));
        QCOMPARE(choice->currentIndex(), 0);
        // Down selects False and the editor closes on its own, without Enter.
        QTest::keyClick(choice, Qt::Key_Down);
        WaitForEditorToClose();
        QCOMPARE(ValueText(m_pane->EndianRow()), QStringLiteral("False"));
        QVERIFY(!m_pane->IsLittleEndian());
        // Read big-endian, 01 02 03 04 is 0x01020304 = 16909060 and 01 02 is 0x0102 = 258, while
        // Binary covers one byte and is unchanged; the offset and bytes stay as they were.
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::UInt32)), QStringLiteral("16909060"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Int16)), QStringLiteral("258"));
        QCOMPARE(ValueText(m_pane->ValueRow(RowKind::Binary)), QStringLiteral("00000001"));
        QCOMPARE(m_pane->InspectedOffset(), 0);
        QVERIFY(m_document->UndoStack().empty());
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x01, 0x02, 0x03, 0x04}));

        // Edits now go in big-endian order.
        TypeValue(m_pane->ValueRow(RowKind::Int16), QStringLiteral("0x0A0B"));
        // 0x0A0B now goes in high byte first, over bytes 0 and 1.
        QCOMPARE(testing::BytesOf(*m_document), (Bytes{0x0A, 0x0B, 0x03, 0x04}));
    }

    void theDescriptionAreaFollowsTheCurrentRow()
    {
        Open({0x00});
        m_pane->UpdateValues(0);
        Show();
        // The title and text of the description area change with the current row.
        Grid()->setCurrentItem(m_pane->ValueRow(RowKind::Int8));
        QCOMPARE(m_pane->DescriptionTitle(), QStringLiteral("Int8"));
        QCOMPARE(m_pane->DescriptionText(), QStringLiteral("Signed 8-bit integer (-128 to 127)."));
        Grid()->setCurrentItem(m_pane->OffsetRow());
        QCOMPARE(m_pane->DescriptionTitle(), QStringLiteral("Offset"));
        QCOMPARE(m_pane->DescriptionText(), QStringLiteral("Byte offset of the cursor, in hex and decimal."));
    }

    void focusOnThePaneGoesToTheList()
    {
        Show();
        // Focus given to the pane passes to the grid; the handover is polled because it may arrive
        // through the event loop.
        m_pane->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(Grid()->hasFocus(), testing::kEventWaitMs);
    }

private:
    // One temporary directory serves every slot and is removed with the test object.
    QTemporaryDir m_directory;
    // Recreated in init and destroyed in cleanup, after the pane.
    std::unique_ptr<CHexDoc> m_document;
    // What each edit asked the window to show.
    std::vector<CommandOutcome> m_outcomes;
    // Built on m_document, so it must not outlive it.
    std::unique_ptr<CInspectorPane> m_pane;
};

// QTEST_MAIN supplies main, creating the application object the widgets need and running every
// private slot.
QTEST_MAIN(InspectorPaneTest)
#include "InspectorPaneTest.moc"
