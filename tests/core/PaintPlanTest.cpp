/*
 * Checks that PaintPlan turns bytes, change marks and a ViewState into placed fills, overlays and
 * glyph layers at the exact pixel positions of the default metrics. PlanFixture holds the bytes,
 * marks, state and plan, and each Paint rebuilds the plan. Its helpers read the result back as
 * strings of characters per layer or as lists of rectangles. The coordinate helpers below fix the
 * grid the expectations are written against. Later tests paint the same bytes split into many
 * spans, or from a source that records its reads, to show that the picture depends only on the
 * bytes and that only the rows shown are read.
 */
#include "core/view/PaintPlan.h"

#include "support/FlatMarks.h"
#include "support/SplitBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace byteloom {
namespace {

// Wide enough for the text column of a 16-byte row, which ends at TextLeft(16) = 616.
constexpr int ClientWidth = 700;
// A 24-pixel header plus exactly ten 18-pixel rows.
constexpr int ClientHeight = 24 + 10 * 18;

// Paints `bytes` with the initial metrics (CharWidth 8, rows 18 high under a
// 24-pixel header, so glyphs of visible row i sit at y = 24 + 18 i + 2).
struct PlanFixture {
    // marks starts as one zero per byte, so nothing shows as changed until a test sets an entry.
    explicit PlanFixture(std::vector<std::uint8_t> content, int rowWidth = 16)
        : bytes(std::move(content)), marks(bytes.size(), 0), bytesPerRow(rowWidth)
    {
    }

    // Returns the fixture's own plan, so the reference shows whatever the latest Paint built.
    const PaintPlan& Paint(bool focused = true)
    {
        const FlatBytes flat(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        return PaintFrom(flat, focused);
    }

    // Paints what `source` holds, which must be `bytes` (in spans of its own).
    const PaintPlan& PaintFrom(const ByteSource& source, bool focused = true)
    {
        // The layout is rebuilt from the current bytesPerRow and byte count on every paint, so
        // tests may reassign either between paints.
        const ViewLayout layout(ViewMetrics{}, bytesPerRow, static_cast<std::int64_t>(bytes.size()), ClientWidth,
                                ClientHeight);
        // Marks are looked up by offset alongside the bytes; the tests keep `marks` as long as
        // `bytes` and reassign both together.
        const testing::FlatMarks markSource(marks);
        plan.Build({layout, state, &source, &markSource, focused});
        return plan;
    }

    // The characters of a layer on one line of glyphs between two x, left to
    // right, a blank for every empty cell; from the first glyph when no start is given.
    std::string TextAt(GlyphLayer layer, int y, int fromX = INT_MIN, int toX = INT_MAX) const
    {
        std::vector<PlacedGlyph> glyphs;
        for (const PlacedGlyph& glyph : plan.Glyphs(layer))
            if (glyph.Y == y && glyph.X >= fromX && glyph.X < toX)
                glyphs.push_back(glyph);
        std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        std::string text;
        // Blanks count from fromX when it is given, so leading empty cells show as spaces. For
        // example, Normal from HexLeft(0) = 88 with the first glyph at 112 gives three blanks, for
        // x = 88, 96 and 104. With no glyphs and no start, the loop never runs and the result is
        // empty.
        int x = fromX != INT_MIN || glyphs.empty() ? fromX : glyphs.front().X;
        for (const PlacedGlyph& glyph : glyphs) {
            // One blank per 8-pixel step, the CharWidth; a gap that is not a multiple of 8 still
            // gets a blank for its remainder.
            for (; x < glyph.X; x += 8)
                text += ' ';
            text += glyph.Character;
            // x resumes right after the glyph, so adjacent digits at 88 and 96 get no blank
            // between them.
            x = glyph.X + 8;
        }
        return text;
    }

    [[nodiscard]] bool HasFill(const PaintRect& rect) const
    {
        // Matches position, size and colour exactly; a fill of the right colour elsewhere does not
        // count.
        return std::find(plan.Fills().begin(), plan.Fills().end(), rect) != plan.Fills().end();
    }

    [[nodiscard]] std::vector<PaintRect> FillsOf(Rgb colour) const
    {
        // Keeps the plan's order, which the selection test compares against as a whole list.
        std::vector<PaintRect> found;
        for (const PaintRect& rect : plan.Fills())
            if (rect.Colour == colour)
                found.push_back(rect);
        return found;
    }

    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> marks;
    int bytesPerRow;
    ViewState state;
    PaintPlan plan;
};

// Glyphs sit 2 pixels below their row's top.
constexpr int GlyphY(int visibleRow)
{
    return 24 + 18 * visibleRow + 2;
}
constexpr int RowTop(int visibleRow)
{
    return 24 + 18 * visibleRow;
}
// Each hex cell is 24 pixels: two digits and a blank. After every eighth column an extra 8 pixels
// split the groups, so HexLeft(8) = 88 + 192 + 8 = 288. HexLeft(15) = 456, whose digits end at
// 472, before the separator at 480.
constexpr int HexLeft(int column)
{
    return 88 + 24 * column + column / 8 * 8;
}
// One 8-pixel character per byte from 488, so a 16-byte row's text ends at 616.
constexpr int TextLeft(int column)
{
    return 488 + 8 * column;
}

TEST(PaintGlyphs, ColoursFollowTheByteAndItsChangeMark)
{
    struct Case {
        std::uint8_t byte;
        bool changed;
        GlyphLayer hex;
        GlyphLayer text;
        char glyph;
    };
    // A change mark overrides the byte's own class in both columns. An unmarked 0x00 is dim in
    // both. 0x7F and above keep the normal hex colour but show a dim '.' as text, while 0x20
    // through 0x7E show as themselves.
    const std::vector<Case> cases = {
        {0x00, false, GlyphLayer::Dim, GlyphLayer::Dim, '.'},
        {0x00, true, GlyphLayer::Changed, GlyphLayer::Changed, '.'},
        {0x20, false, GlyphLayer::Normal, GlyphLayer::Normal, ' '},
        {0x41, false, GlyphLayer::Normal, GlyphLayer::Normal, 'A'},
        {0x7E, false, GlyphLayer::Normal, GlyphLayer::Normal, '~'},
        {0x7F, false, GlyphLayer::Normal, GlyphLayer::Dim, '.'},
        {0x80, false, GlyphLayer::Normal, GlyphLayer::Dim, '.'},
        {0xFF, true, GlyphLayer::Changed, GlyphLayer::Changed, '.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaintPlan::HexGlyphLayer(c.byte, c.changed), c.hex) << int(c.byte);
        EXPECT_EQ(PaintPlan::TextGlyphLayer(c.byte, c.changed), c.text) << int(c.byte);
        EXPECT_EQ(PaintPlan::TextGlyph(c.byte), c.glyph) << int(c.byte);
    }
}

TEST(PaintGlyphs, ARowShowsItsOffsetDigitsAndText)
{
    PlanFixture view({0x00, 0x41, 0x7F, 0xAB, 0x20, 0x31});
    view.marks[5] = 1;
    view.state.CaretOffset = 6;  // on the end position, out of the way
    view.Paint();
    EXPECT_EQ(view.TextAt(GlyphLayer::Focus, GlyphY(0)), "00000000");  // the caret's row
    const int separator = 480;
    // The zero byte is the only dim hex pair, at x 88 and 96.
    EXPECT_EQ(view.TextAt(GlyphLayer::Dim, GlyphY(0), HexLeft(0), separator), "00");
    // Three blanks stand for byte 0's cell; byte 5 is marked, so its 31 goes to the Changed layer
    // instead.
    EXPECT_EQ(view.TextAt(GlyphLayer::Normal, GlyphY(0), HexLeft(0), separator), "   41 7F AB 20");
    EXPECT_EQ(view.TextAt(GlyphLayer::Changed, GlyphY(0), HexLeft(0), separator), "               31");
    // Bytes 0, 2 and 3 show dim dots; 'A' at byte 1 leaves a blank here.
    EXPECT_EQ(view.TextAt(GlyphLayer::Dim, GlyphY(0), TextLeft(0)), ". ..");
    // The expected text ends at 'A', so the space byte 0x20 at column 4 adds no glyph on this
    // layer.
    EXPECT_EQ(view.TextAt(GlyphLayer::Normal, GlyphY(0), TextLeft(0)), " A");
    EXPECT_EQ(view.TextAt(GlyphLayer::Changed, GlyphY(0), TextLeft(0)), "     1");
}

TEST(PaintCaret, TheHexBlockCoversTheNextDigitWithAWhiteGlyphAndTheTextCellIsOutlined)
{
    PlanFixture view({0x12, 0x34, 0x56});
    view.state.CaretOffset = 1;
    view.Paint();
    // With NibbleIndex 0, the block covers only the first digit of byte 1, 8 pixels wide. That
    // digit '3' moves to the OnCaret layer, leaving a blank at x 112 in the normal text.
    EXPECT_TRUE(view.HasFill({HexLeft(1), RowTop(0), 8, 18, palette::Focused}));
    EXPECT_EQ(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)), "3");
    EXPECT_EQ(view.TextAt(GlyphLayer::Normal, GlyphY(0), HexLeft(0), 480), "12  4 56");
    // The outline, one pixel along the inside of (tx - 1, top) .. (tx + 9, top + 18).
    const std::vector<PaintRect> outline = view.FillsOf(palette::CaretOutline);
    // Four one-pixel sides. The top starts at TextLeft(1) - 1 = 495 and is 10 wide; the right side
    // stands at 496 + 8 = 504 and is 18 high.
    EXPECT_EQ(outline.size(), 4U);
    EXPECT_TRUE(view.HasFill({TextLeft(1) - 1, RowTop(0), 10, 1, palette::CaretOutline}));
    EXPECT_TRUE(view.HasFill({TextLeft(1) + 8, RowTop(0), 1, 18, palette::CaretOutline}));

    // NibbleIndex 1 moves the block 8 pixels right, onto the second digit '4'.
    view.state.NibbleIndex = 1;
    view.Paint();
    EXPECT_TRUE(view.HasFill({HexLeft(1) + 8, RowTop(0), 8, 18, palette::Focused}));
    EXPECT_EQ(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)), "4");
}

TEST(PaintCaret, InTheTextColumnTheBlockIsOnTheCharacterAndTheHexCellIsOutlined)
{
    PlanFixture view({0x12, 0x41});
    view.state.CaretOffset = 1;
    view.state.Column = ActiveColumn::TextColumn;
    // Painted unfocused, the block takes palette::Unfocused. The hex outline spans both digits
    // plus 2 pixels each side: it starts at HexLeft(1) - 2 = 110, is 20 wide, and has its right
    // side at 112 + 17 = 129.
    view.Paint(false);
    EXPECT_TRUE(view.HasFill({TextLeft(1), RowTop(0), 8, 18, palette::Unfocused}));
    EXPECT_EQ(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)), "A");
    EXPECT_TRUE(view.HasFill({HexLeft(1) - 2, RowTop(0), 20, 1, palette::CaretOutline}));
    EXPECT_TRUE(view.HasFill({HexLeft(1) + 17, RowTop(0), 1, 18, palette::CaretOutline}));
}

TEST(PaintCaret, InsertTypingShowsABarBeforeTheCell)
{
    PlanFixture view({0x12, 0x41});
    view.state.CaretOffset = 1;
    view.state.InsertMode = true;
    view.Paint();
    // Bar width max(2, CharWidth / 5) = 2, ending one pixel before the hex cell.
    EXPECT_TRUE(view.HasFill({HexLeft(1) - 3, RowTop(0) + 1, 2, 16, palette::Focused}));
    // In insert mode with NibbleIndex 0 no digit is under the caret, so OnCaret stays empty.
    EXPECT_TRUE(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)).empty());

    // In the text column the bar overlaps the previous character, so it is drawn over it.
    view.state.Column = ActiveColumn::TextColumn;
    view.Paint();
    // The text bar starts at TextLeft(1) - 2 = 494, inside byte 0's character cell. It goes to
    // Overlays, not Fills, and 'A' keeps its Normal glyph.
    ASSERT_EQ(view.plan.Overlays().size(), 1U);
    EXPECT_EQ(view.plan.Overlays()[0], (PaintRect{TextLeft(1) - 2, RowTop(0) + 1, 2, 16, palette::Focused}));
    EXPECT_EQ(view.TextAt(GlyphLayer::Normal, GlyphY(0), TextLeft(0)), " A");

    // The second digit of an inserted byte is typed over a block again.
    view.state.Column = ActiveColumn::HexColumn;
    view.state.NibbleIndex = 1;
    view.Paint();
    EXPECT_TRUE(view.HasFill({HexLeft(1) + 8, RowTop(0), 8, 18, palette::Focused}));
}

TEST(PaintSelection, TheHexBandRunsThroughTheGapsUpToTheCaret)
{
    std::vector<std::uint8_t> bytes(32, 0x55);
    PlanFixture view(bytes);
    view.state.SelectionAnchor = 2;
    view.state.CaretOffset = 5;
    view.Paint();
    const std::vector<PaintRect> band = view.FillsOf(palette::Selection);
    // Each selected byte before the caret fills its full 24-pixel hex cell, gap included, and its
    // 8-pixel text cell. The caret's byte 5 fills only its 16 pixels of digits. Fills come in byte
    // order, hex before text.
    const std::vector<PaintRect> expected = {
        {HexLeft(2), RowTop(0), 24, 18, palette::Selection}, {TextLeft(2), RowTop(0), 8, 18, palette::Selection},
        {HexLeft(3), RowTop(0), 24, 18, palette::Selection}, {TextLeft(3), RowTop(0), 8, 18, palette::Selection},
        {HexLeft(4), RowTop(0), 24, 18, palette::Selection}, {TextLeft(4), RowTop(0), 8, 18, palette::Selection},
        {HexLeft(5), RowTop(0), 16, 18, palette::Selection}, {TextLeft(5), RowTop(0), 8, 18, palette::Selection},
    };
    EXPECT_EQ(band, expected);
    // The band does not take the caret's digit off the OnCaret layer.
    EXPECT_EQ(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)), "5");

    // Across the eighth column the band fills the wider group gap; it stops at the row's end.
    view.state.SelectionAnchor = 6;
    view.state.CaretOffset = 20;
    view.Paint();
    // Column 7 is 24 + 8 = 32 wide to bridge the group gap. Column 15, the last of row 0, is only
    // 16 wide.
    EXPECT_TRUE(view.HasFill({HexLeft(7), RowTop(0), 32, 18, palette::Selection}));
    EXPECT_TRUE(view.HasFill({HexLeft(15), RowTop(0), 16, 18, palette::Selection}));
}

TEST(PaintRows, OddRowsAreStripedAndTheEndPositionHasARow)
{
    PlanFixture view(std::vector<std::uint8_t>(16, 0x61));
    view.Paint();
    // Row 1 holds only the end position: offset and stripe, no cells.
    EXPECT_EQ(view.FillsOf(palette::Stripe), (std::vector<PaintRect>{{80, RowTop(1), 624 - 80, 18, palette::Stripe}}));
    EXPECT_EQ(view.TextAt(GlyphLayer::RowOffset, GlyphY(1)), "00000010");
    EXPECT_EQ(view.TextAt(GlyphLayer::Normal, GlyphY(1), HexLeft(0)), "");

    view.state.CaretOffset = 16;
    view.Paint();
    // The end position takes the caret like any byte: the block sits at column 0 of row 1.
    EXPECT_TRUE(view.HasFill({HexLeft(0), RowTop(1), 8, 18, palette::Focused}));
}

TEST(PaintRows, OnlyTheRowsShownAndOneMoreArePainted)
{
    PlanFixture view(std::vector<std::uint8_t>(4096, 0x61));
    view.state.TopRow = 101;
    view.Paint();
    int offsetRows = 0;
    for (const PlacedGlyph& glyph : view.plan.Glyphs(GlyphLayer::RowOffset))
        offsetRows += glyph.X == 8 ? 1 : 0;
    // Counts rows by the first digit of their offset, at x 8: ten whole rows plus the eleventh in
    // part.
    EXPECT_EQ(offsetRows, 11);
    // The first row shown starts at 101 × 16 = 1616 = 0x650.
    EXPECT_EQ(view.TextAt(GlyphLayer::RowOffset, GlyphY(0)), "00000650");
    // Stripes follow the absolute row: row 101 is odd.
    EXPECT_TRUE(view.HasFill({80, RowTop(0), 544, 18, palette::Stripe}));
    EXPECT_FALSE(view.HasFill({80, RowTop(1), 544, 18, palette::Stripe}));
}

TEST(PaintEmptyDocument, ShowsTheCaretMarkTheOutlineAndTheHint)
{
    PlanFixture view({});
    view.Paint();
    EXPECT_EQ(view.TextAt(GlyphLayer::Focus, GlyphY(0)), "00000000");
    // In an empty document offset 0 is the end position, so it still gets the block, the four
    // outline sides and the row offset in the focus layer.
    EXPECT_TRUE(view.HasFill({HexLeft(0), RowTop(0), 8, 18, palette::Focused}));
    EXPECT_EQ(view.FillsOf(palette::CaretOutline).size(), 4U);
    EXPECT_TRUE(view.TextAt(GlyphLayer::OnCaret, GlyphY(0)).empty());
    EXPECT_TRUE(view.TextAt(GlyphLayer::Normal, GlyphY(0)).empty());
    ASSERT_TRUE(view.plan.Hint());
    EXPECT_EQ(view.plan.Hint()->Text, "This file is empty. Type hex digits to add bytes, open a file with Ctrl+O, or "
                                      "drop a file onto this window.");
    // The box starts at the hex column's left edge, two rows below the header, reaches x 624 and
    // is four rows high.
    EXPECT_EQ(view.plan.Hint()->Box, (PaintRect{88, 24 + 36, 624 - 88, 72, palette::EmptyHint}));

    view.bytes = {1};
    view.marks = {0};
    view.Paint();
    // A single byte is enough to drop the hint.
    EXPECT_FALSE(view.plan.Hint());
}

TEST(PaintHeader, TheBandStaysWhileItsLabelsScrollWithTheColumns)
{
    PlanFixture view({1, 2, 3});
    view.state.CaretOffset = 2;
    view.state.ScrollX = 40;
    view.Paint(false);
    // ScrollX moves neither the band nor the separator line at y 23.
    EXPECT_TRUE(view.HasFill({0, 0, ClientWidth, 24, palette::HeaderBand}));
    EXPECT_TRUE(view.HasFill({0, 23, ClientWidth, 1, palette::Separator}));
    // Starting at 8 - 40 = -32, 'Offset' takes six cells, then four blanks reach 48 = HexLeft(0) -
    // 40. The 02 label is missing because the caret's label is drawn on the Focus layer.
    EXPECT_EQ(view.TextAt(GlyphLayer::HeaderLabel, 4, 8 - 40),
              "Offset    00 01    03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F  Decoded text");
    // The caret's column label is in the focus colour, whichever column is active.
    EXPECT_EQ(view.TextAt(GlyphLayer::Focus, 4, HexLeft(2) - 40), "02");
    // In an unfocused plan the Focus layer takes palette::Unfocused.
    EXPECT_EQ(view.plan.LayerColour(GlyphLayer::Focus), palette::Unfocused);

    view.bytesPerRow = 8;
    view.state.ScrollX = 0;
    view.Paint();
    // With 8 bytes a row, the text column begins at HexLeft(7) + 32 = 288, and its label shortens
    // to "Text".
    const int textColumnLeft = HexLeft(7) + 4 * 8;
    EXPECT_EQ(view.TextAt(GlyphLayer::HeaderLabel, 4, textColumnLeft), "Text");
}

// Everything a plan draws, in a form that compares.
using GlyphList = std::vector<std::tuple<int, int, char>>;
// Fills, overlays and one glyph list per layer, with defaulted equality, so whole plans compare in
// one expression.
struct PlanPicture {
    std::vector<PaintRect> fills;
    std::vector<PaintRect> overlays;
    std::vector<GlyphList> layers;
    friend bool operator==(const PlanPicture&, const PlanPicture&) = default;
};

PlanPicture PictureOf(const PaintPlan& plan)
{
    PlanPicture picture{plan.Fills(), plan.Overlays(), {}};
    // Layers are walked in enum order up to Count, so a glyph drawn on the wrong layer changes the
    // picture.
    for (int layer = 0; layer < static_cast<int>(GlyphLayer::Count); ++layer) {
        GlyphList glyphs;
        for (const PlacedGlyph& glyph : plan.Glyphs(static_cast<GlyphLayer>(layer)))
            glyphs.emplace_back(glyph.X, glyph.Y, glyph.Character);
        picture.layers.push_back(std::move(glyphs));
    }
    return picture;
}

TEST(PaintBytesInSpans, ADocumentOfManySpansPaintsAsTheSameBytesHeldFlat)
{
    constexpr std::int64_t size = 4096;
    std::vector<std::uint8_t> content(size);
    // The byte value varies within and across 256-byte blocks, so a span read from the wrong place
    // shows as different glyphs.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
    struct Case {
        const char* what;
        std::int64_t topRow;
        std::int64_t anchor, caret;
        ActiveColumn column;
        bool insert;
        int bytesPerRow;
    };
    const Case cases[] = {
        {"the first rows, caret in the hex column", 0, 3, 40, ActiveColumn::HexColumn, false, 16},
        {"scrolled, a selection across rows", 101, 1620, 1700, ActiveColumn::HexColumn, false, 16},
        {"scrolled, text column, insert bar", 101, 1650, 1650, ActiveColumn::TextColumn, true, 16},
        {"the last rows and the end position", 250, size, size, ActiveColumn::HexColumn, false, 16},
        {"eight bytes a row", 300, 2410, 2431, ActiveColumn::TextColumn, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanFixture view(content, c.bytesPerRow);
        // Every seventh byte is marked, so mark lookups near span boundaries are compared too.
        for (std::int64_t offset = 0; offset < size; offset += 7)
            view.marks[static_cast<std::size_t>(offset)] = 1;
        view.state.TopRow = c.topRow;
        view.state.SelectionAnchor = c.anchor;
        view.state.CaretOffset = c.caret;
        view.state.Column = c.column;
        view.state.InsertMode = c.insert;
        const PlanPicture flat = PictureOf(view.Paint());

        // Cuts everywhere, and at the first shown byte and either side of it.
        const std::int64_t firstShown = c.topRow * c.bytesPerRow;
        const auto seed = static_cast<std::uint32_t>(c.topRow);
        std::vector<std::int64_t> cuts = testing::SplitBytes::RandomCuts(size, 600, seed);
        cuts.insert(cuts.end(), {firstShown - 1, firstShown, firstShown + 1});
        const testing::SplitBytes split(content.data(), size, cuts);
        // Guards that the split really produced many spans, not a few large ones.
        ASSERT_GT(split.SpanCount(), 500);
        EXPECT_TRUE(PictureOf(view.PaintFrom(split)) == flat);
    }
}

// Bytes that are worked out from their offsets, as many as wanted; every read is recorded.
class RecordingBytes final : public ByteSource {
public:
    // Stores nothing, so any size, up to 2^40 here, costs no memory.
    explicit RecordingBytes(std::int64_t size) : m_size(size) {}
    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        // Read is const, hence `reads` is mutable; each call logs its half-open range.
        reads.emplace_back(offset, offset + count);
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = ByteOf(offset + i);
    }
    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override
    {
        // The whole request becomes one span filled through Read, so every visit is recorded as a
        // read as well.
        std::vector<std::uint8_t> span(static_cast<std::size_t>(count));
        Read(offset, count, span.data());
        return visit(span.data(), count);
    }
    // Letters, which show as themselves.
    [[nodiscard]] static std::uint8_t ByteOf(std::int64_t offset)
    {
        // Offsets cycle through 'A' to 'Z', all printable, so every byte shows on the Normal
        // layer.
        return static_cast<std::uint8_t>('A' + offset % 26);
    }

    // [begin, end) of every read.
    mutable std::vector<std::pair<std::int64_t, std::int64_t>> reads;

private:
    std::int64_t m_size;
};

TEST(PaintBytesInSpans, OnlyTheBytesOfTheRowsPaintedAreRead)
{
    constexpr std::int64_t size = std::int64_t{1} << 40;
    const RecordingBytes bytes(size);
    ViewState state;
    // Scrolled to the middle: TopRow = 2^39 / 16 = 2^35, with the caret 5 bytes into that row.
    state.TopRow = (size / 2) / 16;
    state.CaretOffset = size / 2 + 5;
    const ViewLayout layout(ViewMetrics{}, 16, size, ClientWidth, ClientHeight);
    PaintPlan plan;
    // A null mark source is accepted, and then no byte counts as changed.
    plan.Build({layout, state, &bytes, nullptr, true});

    // Ten rows fit whole; the eleventh shows in part.
    const std::int64_t first = state.TopRow * 16;
    std::int64_t read = 0;
    for (const auto& [begin, end] : bytes.reads) {
        EXPECT_GE(begin, first);
        // At most 11 rows × 16 = 176 bytes, all inside the rows painted.
        EXPECT_LE(end, first + 11 * 16);
        read += end - begin;
    }
    // The reads together may not exceed those 176 bytes, so a byte read twice would also fail.
    EXPECT_LE(read, 11 * 16);
    // Without marks no byte shows as changed; the last row's text shows its bytes.
    EXPECT_TRUE(plan.Glyphs(GlyphLayer::Changed).empty());
    std::vector<PlacedGlyph> lastRow;
    for (const PlacedGlyph& glyph : plan.Glyphs(GlyphLayer::Normal))
        if (glyph.Y == GlyphY(10) && glyph.X >= layout.TextCellLeft(0))
            lastRow.push_back(glyph);
    std::sort(lastRow.begin(), lastRow.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
    std::string shown;
    for (const PlacedGlyph& glyph : lastRow)
        shown += glyph.Character;
    std::string expected;
    for (std::int64_t offset = first + 10 * 16; offset < first + 11 * 16; ++offset)
        expected += static_cast<char>(RecordingBytes::ByteOf(offset));
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace byteloom
