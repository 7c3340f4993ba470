#pragma once

#include "core/bytes/ByteSource.h"
#include "core/caret/ViewState.h"
#include "core/view/ViewLayout.h"
#include "core/view/ViewPalette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {

struct PaintRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    Rgb Colour;
    friend bool operator==(const PaintRect&, const PaintRect&) = default;
};

// One character whose cell's top-left corner is at (X, Y). Every character
// of the view is one CharWidth wide, so each is placed on its own.
struct PlacedGlyph {
    int X = 0;
    int Y = 0;
    char Character = ' ';
};

// Glyphs are grouped by the colour they are drawn in.
enum class GlyphLayer { HeaderLabel, RowOffset, Focus, Normal, Dim, Changed, OnCaret, Count };

// Text drawn inside a rectangle, wrapped at word boundaries.
struct WrappedText {
    PaintRect Box;
    std::string Text;
};

// What the inputs of one paint are: geometry, state, and the document's bytes
// and change marks (read only for the rows shown; no marks: none is set).
struct PaintInput {
    const ViewLayout& Layout;
    const ViewState& State;
    const ByteSource* Bytes = nullptr;
    const ChangeMarkSource* Marks = nullptr;
    bool Focused = false;
};

// Everything one paint of the view draws, decided without a window. The
// window fills Fills() in order, then draws the glyph layers, then Overlays(),
// then the hint. That is the same picture as painting row by row: no glyph
// reaches into a rectangle filled after it, except the insert bar of the text
// column, which overlaps the glyph before it and is therefore an overlay.
class PaintPlan {
public:
    void Build(const PaintInput& input);

    [[nodiscard]] const std::vector<PaintRect>& Fills() const { return m_fills; }
    [[nodiscard]] const std::vector<PaintRect>& Overlays() const { return m_overlays; }
    [[nodiscard]] const std::vector<PlacedGlyph>& Glyphs(GlyphLayer layer) const
    {
        return m_glyphs[static_cast<std::size_t>(layer)];
    }
    [[nodiscard]] Rgb LayerColour(GlyphLayer layer) const;
    [[nodiscard]] const std::optional<WrappedText>& Hint() const { return m_hint; }

    // The glyph layer of a byte's hex digits and of its text character.
    [[nodiscard]] static GlyphLayer HexGlyphLayer(std::uint8_t byte, bool changed);
    [[nodiscard]] static GlyphLayer TextGlyphLayer(std::uint8_t byte, bool changed);
    // Only printable ASCII shows as itself; every other byte is a dot.
    [[nodiscard]] static char TextGlyph(std::uint8_t byte);

    static constexpr const char* EmptyDocumentHint =
        "This file is empty. Type hex digits to add bytes, open a file with Ctrl+O, or drop a file onto this window.";

private:
    struct Frame;

    // Copies the bytes and marks of the rows shown into m_shownBytes and m_shownMarks.
    void ReadShownRows(const PaintInput& input, std::int64_t first, std::int64_t count);
    [[nodiscard]] std::uint8_t ShownByte(const Frame& frame, std::int64_t offset) const;
    [[nodiscard]] bool ShownChanged(const Frame& frame, std::int64_t offset) const;
    void PaintRows(const Frame& frame);
    void PaintCell(const Frame& frame, std::int64_t offset, int column, int y);
    void PaintHexCaret(const Frame& frame, std::int64_t offset, int hx, int tx, int y);
    void PaintTextCaret(const Frame& frame, std::int64_t offset, int hx, int tx, int y);
    void PaintHeader(const Frame& frame);
    void Fill(int x, int y, int width, int height, Rgb colour);
    void Outline(int left, int top, int right, int bottom, Rgb colour);
    void Text(GlyphLayer layer, int x, int y, const char* text, int length);
    void Glyph(GlyphLayer layer, int x, int y, char character);

    std::vector<PaintRect> m_fills;
    std::vector<PaintRect> m_overlays;
    std::array<std::vector<PlacedGlyph>, static_cast<std::size_t>(GlyphLayer::Count)> m_glyphs;
    Rgb m_focusColour = palette::Focused;
    int m_charWidth = 0;
    std::optional<WrappedText> m_hint;
    // The bytes and marks of the rows shown, from the frame's first shown
    // offset on; kept from paint to paint so that a paint allocates nothing.
    std::vector<std::uint8_t> m_shownBytes;
    std::vector<std::uint8_t> m_shownMarks;
};

}  // namespace byteloom
