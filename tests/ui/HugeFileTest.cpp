// A file of 4 GiB and one byte in the real main window: offsets past 32 bits
// in the status bar, the inspector, the painted offset column, the search and
// Go to, and typing at the end. Needs about 4.5 GiB of memory, so it runs
// only where that much is free, and never under AddressSanitizer.
#include "support/HexViewHarness.h"
#include "support/MainFrameFixture.h"

#include "core/search/FindAndSelect.h"
#include "core/search/GotoOffsetParser.h"
#include "core/search/SearchState.h"
#include "core/view/PaintPlan.h"
#include "ui/inspector/CInspectorPane.h"

#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace byteloom {

namespace {

constexpr std::int64_t kSize = (std::int64_t{1} << 32) + 1;
constexpr std::int64_t kLastByte = kSize - 1;
// Marks near the end, one of them across the 32-bit boundary:
// DE AD BE EF at 0xFFFFFFF8, CA FE 42 at 0xFFFFFFFE .. 0x100000000.
constexpr std::int64_t kDeadBeef = 0xFFFFFFF8;
constexpr std::int64_t kCafe = 0xFFFFFFFE;

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
std::int64_t AvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::int64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> name >> kibibytes >> unit) {
        if (name == "MemAvailable:")
            return kibibytes * 1024;
    }
    return 0;
}

// The texts that `layer` draws, one per line of glyphs, top to bottom.
std::vector<std::string> LinesOf(const PaintPlan& plan, GlyphLayer layer)
{
    std::map<int, std::string> lines;
    for (const PlacedGlyph& glyph : plan.Glyphs(layer))
        lines[glyph.Y] += glyph.Character;
    std::vector<std::string> texts;
    for (const auto& [top, text] : lines)
        texts.push_back(text);
    return texts;
}

QByteArray BytesAt(const CHexDoc& document, std::int64_t offset, std::int64_t count)
{
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    document.Bytes().Read(offset, count, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

bool AnyLineStartsWith(const std::vector<std::string>& lines, const std::string& start)
{
    return std::any_of(lines.begin(), lines.end(), [&start](const std::string& line) { return line.starts_with(start); });
}

}  // namespace

class HugeFileTest : public QObject {
    Q_OBJECT

private:
    // The on-screen rectangle of the hex cell of `offset`, a row high.
    static QRect HexCell(const CHexView& view, std::int64_t offset)
    {
        const ViewLayout layout = view.Model().Layout();
        const ViewMetrics& metrics = view.Model().Metrics();
        const auto column = static_cast<int>(offset % layout.BytesPerRow());
        const auto row = static_cast<int>(offset / layout.BytesPerRow() - view.State().TopRow);
        return {layout.HexCellLeft(column) - view.State().ScrollX, layout.RowTop(row), 2 * metrics.CharWidth,
                metrics.RowHeight};
    }

private slots:
    void offsetsPastThirtyTwoBitsWorkEverywhere()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("a 4 GiB document is too large for AddressSanitizer's shadow memory");
#endif
        if (AvailableMemory() < (std::int64_t{8} << 30))
            QSKIP("needs 8 GiB of free memory");

        testing::MainFrameFixture fixture;
        const QString path = fixture.folder.filePath(QStringLiteral("huge.bin"));
        {
            // Sparse: only the marks take disk space.
            std::ofstream file(path.toStdString(), std::ios::binary);
            file.seekp(kDeadBeef);
            file.write("\xDE\xAD\xBE\xEF", 4);
            file.seekp(kCafe);
            file.write("\xCA\xFE\x42", 3);
            QVERIFY(file.good());
        }
        QVERIFY(fixture.OpenPath(path.toStdString()));
        QCOMPARE(fixture.document.Size(), kSize);
        QCOMPARE(fixture.Pane(3), QStringLiteral("Size: 4294967297 bytes"));
        fixture.ShowAndFocus();
        CHexView* view = fixture.frame->View();

        // The status bar at the end position and on the last byte.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x100000001 (4294967297)"));
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x100000000 (4294967296)"));
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(fixture.Pane(2), QStringLiteral("Selection: 17 bytes (0xFFFFFFF0-0x100000000)"));
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(fixture.Pane(2), QStringLiteral("No selection"));
        QCOMPARE(view->State().CaretOffset, kLastByte);

        // The inspector decodes the last byte at its offset.
        const auto* pane = fixture.frame->findChild<CInspectorPane*>();
        QVERIFY(pane != nullptr);
        QCOMPARE(pane->InspectedOffset(), kLastByte);
        QCOMPARE(pane->OffsetRow()->text(1), QStringLiteral("0x100000000  (4294967296)"));
        QCOMPARE(pane->ValueRow(RowKind::UInt8)->text(1), QStringLiteral("66"));

        // The last two rows are painted with nine-digit offsets and their bytes.
        const ViewLayout layout = view->Model().Layout();
        QCOMPARE(layout.OffsetDigits(), 9);
        PaintPlan plan;
        plan.Build({layout, view->State(), &fixture.document.Bytes(), &fixture.document.Marks(), true});
        QVERIFY(AnyLineStartsWith(LinesOf(plan, GlyphLayer::Focus), "100000000"));
        QVERIFY(AnyLineStartsWith(LinesOf(plan, GlyphLayer::RowOffset), "0FFFFFFF0"));
        QVERIFY(AnyLineStartsWith(LinesOf(plan, GlyphLayer::Normal), "DEADBEEFCAFE"));
        const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(testing::AreaHasColour(image, HexCell(*view, kDeadBeef), plan.LayerColour(GlyphLayer::Normal)));
        QVERIFY(testing::AreaHasColour(image, HexCell(*view, kCafe + 1), plan.LayerColour(GlyphLayer::Normal)));
        const QRect lastOffset(layout.OffsetTextLeft() - view->State().ScrollX, HexCell(*view, kLastByte).top(),
                               9 * view->Model().Metrics().CharWidth, view->Model().Metrics().RowHeight);
        QVERIFY(testing::AreaHasColour(image, lastOffset, plan.LayerColour(GlyphLayer::Focus)));

        // The search finds the mark across the boundary from the start and,
        // backwards, wrapped round from the end.
        SearchState search;
        search.FindText = u"CA FE 42";
        const FindResult forward = FindAndSelect(fixture.document.Bytes(), 0, 0, -1, search, true);
        QVERIFY(forward.Found);
        QVERIFY(forward.Outcome.Placement.has_value());
        QCOMPARE(forward.Outcome.Placement->SelectionAnchor, kCafe);
        QCOMPARE(forward.Outcome.Placement->CaretOffset, kLastByte);
        QCOMPARE(forward.Outcome.StatusText, std::string("Found at 0xFFFFFFFE"));
        const FindResult backward = FindAndSelect(fixture.document.Bytes(), 0, 0, -1, search, false);
        QVERIFY(backward.Found);
        QVERIFY(backward.Outcome.Placement.has_value());
        QCOMPARE(backward.Outcome.Placement->SelectionAnchor, kCafe);
        QCOMPARE(backward.Outcome.StatusText, std::string("Found at 0xFFFFFFFE (wrapped to end)"));
        view->Model().SetSelection(forward.Outcome.Placement->SelectionAnchor, forward.Outcome.Placement->CaretOffset);
        QCOMPARE(fixture.Pane(2), QStringLiteral("Selection: 3 bytes (0xFFFFFFFE-0x100000000)"));

        // Go to takes offsets past 32 bits, absolute and relative.
        QCOMPARE(GotoFileSizeText(kSize),
                 std::string("File size is 0x100000001 (4294967297) bytes. Prefix with + or - to move relative to the "
                             "cursor."));
        const struct {
            const char16_t* text;
            bool hexMode;
            std::int64_t target;  // -1: refused
        } gotos[] = {
            {u"100000000", true, kLastByte},  {u"4294967297", false, kSize}, {u"0x100000001", false, kSize},
            {u"-FFFFFFFF", true, 1},          {u"+1", true, kSize},          {u"100000002", true, -1},
        };
        for (const auto& go : gotos) {
            const GotoParseResult parsed = ParseGotoOffset(go.text, go.hexMode, kLastByte, kSize);
            QCOMPARE(parsed.Accepted, go.target >= 0);
            if (parsed.Accepted)
                QCOMPARE(parsed.TargetOffset, go.target);
            else
                QCOMPARE(parsed.Message,
                         std::string("That offset is outside the file. Valid offsets run from 0 to 0x100000001."));
        }
        view->Model().SetCaret(0, false);
        view->Model().SetCaret(ParseGotoOffset(u"100000000", true, 0, kSize).TargetOffset, false);
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x100000000 (4294967296)"));
        QCOMPARE(pane->InspectedOffset(), kLastByte);

        // Typing at the end grows the document past 4 GiB + 1.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QStringLiteral("7e"));
        QCOMPARE(fixture.document.Size(), kSize + 1);
        QCOMPARE(static_cast<int>(fixture.document.Bytes().ByteAt(kSize)), 0x7E);
        QCOMPARE(fixture.Pane(3), QStringLiteral("Size: 4294967298 bytes"));
        QCOMPARE(fixture.Pane(1), QStringLiteral("Offset: 0x100000002 (4294967298)"));

        // Inserting at the start, deleting a gigabyte behind it and undoing
        // move pieces, not the 4 GiB after them.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Insert);
        QTest::keyClicks(view, QStringLiteral("4142"));
        QCOMPARE(fixture.document.Size(), kSize + 3);
        QCOMPARE(BytesAt(fixture.document, 0, 3), QByteArray::fromHex("414200"));
        QCOMPARE(BytesAt(fixture.document, kDeadBeef + 2, 4), QByteArray::fromHex("deadbeef"));
        QVERIFY(fixture.document.PieceCount() <= 4);
        constexpr std::int64_t kGiB = std::int64_t{1} << 30;
        view->Model().SetSelection(2, 2 + kGiB - 1);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(fixture.document.Size(), kSize + 3 - kGiB);
        QCOMPARE(BytesAt(fixture.document, kDeadBeef + 2 - kGiB, 4), QByteArray::fromHex("deadbeef"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fixture.document.Size(), kSize + 3);
        QCOMPARE(BytesAt(fixture.document, kDeadBeef + 2, 4), QByteArray::fromHex("deadbeef"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fixture.document.Size(), kSize + 1);
        QCOMPARE(BytesAt(fixture.document, 0, 1), QByteArray::fromHex("00"));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(BytesAt(fixture.document, 0, 2), QByteArray::fromHex("4100"));
        QVERIFY(fixture.messages.shown.empty());
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::HugeFileTest)
#include "HugeFileTest.moc"
