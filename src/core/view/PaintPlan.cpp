/*
 * Turns one paint of the hex view into lists a window can replay: rectangles to fill, glyphs
 * grouped by colour layer, overlays and an optional hint. Build clears the lists, gathers the
 * per-paint values into a Frame and copies the bytes and change marks of the rows on screen. It
 * then appends fills in drawing order: background, offset band, the rows, the two separators and
 * the header last. PaintRows walks the visible rows and hands each cell to PaintCell, which adds
 * the selection band and then either the plain glyphs or one of the two caret painters. Every x is
 * stored as a content coordinate already shifted by ScrollX.
 */
#include "core/view/PaintPlan.h"

#include "core/text/HexDigits.h"
#include "core/text/TextGlyphs.h"

#include <algorithm>

namespace byteloom {

// What one paint computes once, before the rows.
struct PaintPlan::Frame {
    const PaintInput& Input;
    const ViewLayout& Layout;
    const ViewMetrics& Metrics;
    std::int64_t Size;
    int BytesPerRow;
    int ScrollX;
    int OffsetRight;
    int Separator;
    int ContentWidth;
    // The caret's row and column, split from its offset; the row picks the highlighted offset
    // label and the column picks the highlighted header label.
    std::int64_t CaretRow;
    int CaretColumn;
    // Width of the insert-mode bar: a fifth of a character, at least two pixels, so CharWidth 8
    // gives 2 and 15 gives 3.
    int BarWidth;
    // Empty when nothing is selected; lo and hi are both inclusive offsets.
    std::optional<SelectionRange> Selection;
    // One row more than fit whole: the partly visible one at the bottom.
    int RowsToPaint;
    // The offset of the first cell shown, where the copy of the shown bytes starts.
    std::int64_t FirstShown;
};

// A changed byte always takes the changed colour, even when it is zero; only an unchanged zero
// byte is dimmed.
GlyphLayer PaintPlan::HexGlyphLayer(std::uint8_t byte, bool changed)
{
    if (changed)
        return GlyphLayer::Changed;
    return byte == 0 ? GlyphLayer::Dim : GlyphLayer::Normal;
}

// Same precedence as the hex digits, but dimming follows ShowsAsItself rather than a zero value.
GlyphLayer PaintPlan::TextGlyphLayer(std::uint8_t byte, bool changed)
{
    if (changed)
        return GlyphLayer::Changed;
    return ShowsAsItself(byte) ? GlyphLayer::Normal : GlyphLayer::Dim;
}

char PaintPlan::TextGlyph(std::uint8_t byte)
{
    // Indexed directly by the byte, so the table needs an entry for each of the 256 values.
    return TextGlyphs[byte];
}

Rgb PaintPlan::LayerColour(GlyphLayer layer) const
{
    // Focus is the only layer whose colour depends on the last Build, through the focus state;
    // OnCaret and Count both fall through to the on-caret colour.
    switch (layer) {
    case GlyphLayer::HeaderLabel: return palette::HeaderLabel;
    case GlyphLayer::RowOffset: return palette::RowOffset;
    case GlyphLayer::Focus: return m_focusColour;
    case GlyphLayer::Normal: return palette::GlyphNormal;
    case GlyphLayer::Dim: return palette::GlyphDim;
    case GlyphLayer::Changed: return palette::GlyphChanged;
    case GlyphLayer::OnCaret:
    case GlyphLayer::Count: break;
    }
    return palette::GlyphOnCaret;
}

void PaintPlan::Build(const PaintInput& input)
{
    // Build appends to these lists and the plan is reused between paints, so every list is cleared
    // first.
    m_fills.clear();
    m_overlays.clear();
    for (auto& glyphs : m_glyphs)
        glyphs.clear();
    m_hint.reset();
    m_focusColour = input.Focused ? palette::Focused : palette::Unfocused;
    // Stored for Text, which spaces characters by it without a Frame.
    m_charWidth = input.Layout.Metrics().CharWidth;

    const ViewLayout& layout = input.Layout;
    const ViewMetrics& metrics = layout.Metrics();
    const int bytesPerRow = layout.BytesPerRow();
    const int rowsToPaint = layout.VisibleRows() + 1;
    // TopRow 60 at 16 bytes per row puts the first shown byte at offset 960.
    const std::int64_t firstShown = input.State.TopRow * bytesPerRow;
    const Frame frame{input,
                      layout,
                      metrics,
                      layout.DocumentSize(),
                      bytesPerRow,
                      input.State.ScrollX,
                      layout.OffsetColumnRight(),
                      layout.SeparatorX(),
                      layout.ContentWidth(),
                      input.State.CaretOffset / bytesPerRow,
                      static_cast<int>(input.State.CaretOffset % bytesPerRow),
                      std::max(2, metrics.CharWidth / 5),
                      GetSelectionRange(input.State.CaretOffset, input.State.SelectionAnchor, layout.DocumentSize()),
                      rowsToPaint,
                      firstShown};
    // The copy stops at the document end: with Size 1000, firstShown 960 and 21 rows of 16, count
    // is min(40, 336) = 40. The end position itself is never read.
    ReadShownRows(input, firstShown,
                  std::clamp<std::int64_t>(frame.Size - firstShown, 0, std::int64_t{rowsToPaint} * bytesPerRow));

    const int clientBottom = layout.ClientHeight();
    // Fills are replayed in the order they are added, so later fills cover earlier ones.
    Fill(0, 0, layout.ClientWidth(), clientBottom, palette::ClientBackground);
    Fill(-frame.ScrollX, metrics.HeaderHeight, frame.OffsetRight, clientBottom, palette::OffsetBand);
    PaintRows(frame);
    // The separators are added after the rows, so stripe, selection and caret fills cannot cover
    // them.
    Fill(frame.OffsetRight - 1 - frame.ScrollX, metrics.HeaderHeight, 1, clientBottom, palette::Separator);
    Fill(frame.Separator - frame.ScrollX, metrics.HeaderHeight, 1, clientBottom, palette::Separator);
    PaintHeader(frame);

    // An empty document still has row 0 holding the end position, where the caret sits; the hint
    // is placed two rows lower.
    if (frame.Size == 0) {
        const int left = layout.HexCellLeft(0);
        m_hint = WrappedText{{left - frame.ScrollX, metrics.HeaderHeight + 2 * metrics.RowHeight,
                              frame.ContentWidth - left, 4 * metrics.RowHeight, palette::EmptyHint},
                             EmptyDocumentHint};
    }
}

void PaintPlan::ReadShownRows(const PaintInput& input, std::int64_t first, std::int64_t count)
{
    // Resized before the early return, so a zero count leaves both vectors empty instead of
    // holding the previous paint's bytes.
    m_shownBytes.resize(static_cast<std::size_t>(count));
    m_shownMarks.resize(static_cast<std::size_t>(count));
    if (count == 0)
        return;
    input.Bytes->Read(first, count, m_shownBytes.data());
    // Resize keeps values from the previous paint, so without a mark source the zero fill is
    // needed to mark every shown byte unchanged.
    if (input.Marks != nullptr)
        input.Marks->CopyChangeMarks(first, count, m_shownMarks.data());
    else
        std::fill(m_shownMarks.begin(), m_shownMarks.end(), std::uint8_t{0});
}

std::uint8_t PaintPlan::ShownByte(const Frame& frame, std::int64_t offset) const
{
    // Offsets are relative to FirstShown; callers pass only offsets below Size within the painted
    // rows, which are the ones ReadShownRows copied.
    return m_shownBytes[static_cast<std::size_t>(offset - frame.FirstShown)];
}

bool PaintPlan::ShownChanged(const Frame& frame, std::int64_t offset) const
{
    return m_shownMarks[static_cast<std::size_t>(offset - frame.FirstShown)] != 0;
}

void PaintPlan::PaintRows(const Frame& frame)
{
    const ViewLayout& layout = frame.Layout;
    const ViewMetrics& metrics = frame.Metrics;
    const int digits = layout.OffsetDigits();
    const std::int64_t rowCount = layout.RowCount();
    for (int i = 0; i < frame.RowsToPaint; ++i) {
        const std::int64_t row = frame.Input.State.TopRow + i;
        // Near the document end fewer rows exist than fit on screen; RowCount includes the row of
        // the end position.
        if (row >= rowCount)
            break;
        const int y = layout.RowTop(i);
        // Stripes follow the absolute row number, so they stay put while scrolling.
        if (row % 2 == 1)
            Fill(frame.OffsetRight - frame.ScrollX, y, frame.ContentWidth - frame.OffsetRight, metrics.RowHeight,
                 palette::Stripe);

        const std::int64_t rowStart = row * frame.BytesPerRow;
        char offsetText[16];
        // Written from the last digit backward, one nibble per digit, so 0x3A0 with 8 digits
        // becomes 000003A0. At most 16 digits fit the buffer, and Text takes the length, so no
        // terminator is needed.
        auto value = static_cast<std::uint64_t>(rowStart);
        for (int d = digits - 1; d >= 0; --d, value >>= 4)
            offsetText[d] = UpperHexDigits[value & 0xF];
        Text(row == frame.CaretRow ? GlyphLayer::Focus : GlyphLayer::RowOffset, metrics.Margin - frame.ScrollX,
             y + metrics.RowTextOffset, offsetText, digits);

        // The loop goes one cell past the last byte: offset == Size is the end position, visited
        // so that a caret there is drawn.
        for (int column = 0; column < frame.BytesPerRow; ++column) {
            const std::int64_t offset = rowStart + column;
            if (offset > frame.Size)
                break;
            PaintCell(frame, offset, column, y);
        }
    }
}

void PaintPlan::PaintCell(const Frame& frame, std::int64_t offset, int column, int y)
{
    const ViewLayout& layout = frame.Layout;
    const ViewMetrics& metrics = frame.Metrics;
    const int hx = layout.HexCellLeft(column) - frame.ScrollX;
    const int tx = layout.TextCellLeft(column) - frame.ScrollX;
    const auto& selection = frame.Selection;
    // The end position is never selected.
    if (offset < frame.Size && selection && selection->lo <= offset && offset <= selection->hi) {
        // The hex band runs on through the space (and the group gap) to the
        // next selected cell, so a selection reads as one band.
        const bool continues = column != frame.BytesPerRow - 1 && offset + 1 <= selection->hi;
        // At CharWidth 8, 8 offset digits and Margin 8, column 0 to 1 spans 24 pixels (two digits
        // and a space) and column 7 to 8 spans 32, taking in the group gap. The row's last cell
        // and the selection's last byte get only the two digits.
        const int width = continues ? layout.HexCellLeft(column + 1) - layout.HexCellLeft(column) : 2 * metrics.CharWidth;
        Fill(hx, y, width, metrics.RowHeight, palette::Selection);
        Fill(tx, y, metrics.CharWidth, metrics.RowHeight, palette::Selection);
    }

    // The caret painter draws the cell's glyphs itself, so the digit under a block can switch
    // layer.
    if (offset == frame.Input.State.CaretOffset) {
        if (frame.Input.State.Column == ActiveColumn::HexColumn)
            PaintHexCaret(frame, offset, hx, tx, y);
        else
            PaintTextCaret(frame, offset, hx, tx, y);
        return;
    }
    // The end position shows nothing unless the caret is on it.
    if (offset == frame.Size)
        return;
    const std::uint8_t byte = ShownByte(frame, offset);
    const bool changed = ShownChanged(frame, offset);
    const int glyphTop = y + metrics.RowTextOffset;
    const GlyphLayer hexLayer = HexGlyphLayer(byte, changed);
    // High nibble first: 0xA5 draws A, then 5.
    Glyph(hexLayer, hx, glyphTop, UpperHexDigits[byte >> 4]);
    Glyph(hexLayer, hx + metrics.CharWidth, glyphTop, UpperHexDigits[byte & 0xF]);
    Glyph(TextGlyphLayer(byte, changed), tx, glyphTop, TextGlyph(byte));
}

// The active column shows a block over the digit the next keystroke replaces,
// or, when the next keystroke inserts a new byte, a thin bar before the cell.
void PaintPlan::PaintHexCaret(const Frame& frame, std::int64_t offset, int hx, int tx, int y)
{
    const ViewMetrics& metrics = frame.Metrics;
    const ViewState& state = frame.Input.State;
    // At nibble 0 in insert mode the next digit starts a new byte, shown as a bar before the cell;
    // otherwise a block covers the digit at NibbleIndex.
    const bool bar = state.InsertMode && state.NibbleIndex == 0;
    if (bar)
        Fill(hx - frame.BarWidth - 1, y + 1, frame.BarWidth, metrics.RowHeight - 2, m_focusColour);
    else
        Fill(hx + state.NibbleIndex * metrics.CharWidth, y, metrics.CharWidth, metrics.RowHeight, m_focusColour);

    // At the end position there is no byte, so only the caret shape and the outline appear.
    if (offset != frame.Size) {
        const std::uint8_t byte = ShownByte(frame, offset);
        const bool changed = ShownChanged(frame, offset);
        const GlyphLayer hexLayer = HexGlyphLayer(byte, changed);
        const int glyphTop = y + metrics.RowTextOffset;
        // Only the digit under the block switches to OnCaret, so it reads against the focus fill;
        // with the bar, both digits keep their own layer.
        Glyph(!bar && state.NibbleIndex == 0 ? GlyphLayer::OnCaret : hexLayer, hx, glyphTop, UpperHexDigits[byte >> 4]);
        Glyph(!bar && state.NibbleIndex == 1 ? GlyphLayer::OnCaret : hexLayer, hx + metrics.CharWidth, glyphTop,
              UpperHexDigits[byte & 0xF]);
        Glyph(TextGlyphLayer(byte, changed), tx, glyphTop, TextGlyph(byte));
    }
    // The text cell of the same byte gets an outline one pixel wider than the cell on each side.
    Outline(tx - 1, y, tx + metrics.CharWidth + 1, y + metrics.RowHeight, palette::CaretOutline);
}

void PaintPlan::PaintTextCaret(const Frame& frame, std::int64_t offset, int hx, int tx, int y)
{
    const ViewMetrics& metrics = frame.Metrics;
    const ViewState& state = frame.Input.State;
    // The text column uses the same test as the hex column, so here too the bar depends on
    // NibbleIndex.
    const bool bar = state.InsertMode && state.NibbleIndex == 0;
    if (bar)
        m_overlays.push_back({tx - frame.BarWidth, y + 1, frame.BarWidth, metrics.RowHeight - 2, m_focusColour});
    else
        Fill(tx, y, metrics.CharWidth, metrics.RowHeight, m_focusColour);

    if (offset != frame.Size) {
        const std::uint8_t byte = ShownByte(frame, offset);
        const bool changed = ShownChanged(frame, offset);
        const int glyphTop = y + metrics.RowTextOffset;
        // With a block, the character under it takes OnCaret; with the bar it keeps its usual
        // layer.
        Glyph(bar ? TextGlyphLayer(byte, changed) : GlyphLayer::OnCaret, tx, glyphTop, TextGlyph(byte));
        const GlyphLayer hexLayer = HexGlyphLayer(byte, changed);
        Glyph(hexLayer, hx, glyphTop, UpperHexDigits[byte >> 4]);
        Glyph(hexLayer, hx + metrics.CharWidth, glyphTop, UpperHexDigits[byte & 0xF]);
    }
    // The hex cell of the same byte gets an outline two pixels wider than its two digits on each
    // side.
    Outline(hx - 2, y, hx + 2 * metrics.CharWidth + 2, y + metrics.RowHeight, palette::CaretOutline);
}

// The band spans the whole width and does not scroll; its labels move with the columns.
void PaintPlan::PaintHeader(const Frame& frame)
{
    const ViewLayout& layout = frame.Layout;
    const ViewMetrics& metrics = frame.Metrics;
    Fill(0, 0, layout.ClientWidth(), metrics.HeaderHeight, palette::HeaderBand);
    // The header's last pixel row is a separator line.
    Fill(0, metrics.HeaderHeight - 1, layout.ClientWidth(), 1, palette::Separator);

    const int y = metrics.HeaderTextOffset;
    Text(GlyphLayer::HeaderLabel, metrics.Margin - frame.ScrollX, y, "Offset", 6);
    for (int column = 0; column < frame.BytesPerRow; ++column) {
        // Column labels are two hex digits: column 10 is 0A and column 31 is 1F.
        const char label[2] = {UpperHexDigits[(column >> 4) & 0xF], UpperHexDigits[column & 0xF]};
        Text(column == frame.CaretColumn ? GlyphLayer::Focus : GlyphLayer::HeaderLabel,
             layout.HexCellLeft(column) - frame.ScrollX, y, label, 2);
    }
    // Only the 8-byte row width gets the shorter title.
    const bool narrow = frame.BytesPerRow == 8;
    Text(GlyphLayer::HeaderLabel, layout.TextCellLeft(0) - frame.ScrollX, y, narrow ? "Text" : "Decoded text",
         narrow ? 4 : 12);
}

void PaintPlan::Fill(int x, int y, int width, int height, Rgb colour)
{
    m_fills.push_back({x, y, width, height, colour});
}

// A one-pixel frame along the inside of the rectangle, right and bottom exclusive.
void PaintPlan::Outline(int left, int top, int right, int bottom, Rgb colour)
{
    // With left 10, top 0, right 20 and bottom 18, the top edge covers x 10 to 19 and the right
    // edge sits at x 19.
    Fill(left, top, right - left, 1, colour);
    Fill(left, top, 1, bottom - top, colour);
    Fill(right - 1, top, 1, bottom - top, colour);
    Fill(left, bottom - 1, right - left, 1, colour);
}

void PaintPlan::Text(GlyphLayer layer, int x, int y, const char* text, int length)
{
    // Characters sit at a fixed pitch of m_charWidth, which Build sets before any text is laid
    // out.
    for (int i = 0; i < length; ++i)
        Glyph(layer, x + i * m_charWidth, y, text[i]);
}

void PaintPlan::Glyph(GlyphLayer layer, int x, int y, char character)
{
    // A blank has nothing to draw.
    if (character != ' ')
        m_glyphs[static_cast<std::size_t>(layer)].push_back({x, y, character});
}

}  // namespace byteloom
