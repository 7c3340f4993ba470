/*
 * Turns a paint plan into draw calls in a fixed order: solid fills, then each non-empty glyph
 * layer as one glyph run in that layer's colour, then overlay rectangles, then an optional wrapped
 * hint text. Later steps paint over earlier ones, so overlays cover glyphs and the hint covers
 * everything. The glyph index and position lists are members reused for each layer and each paint,
 * resized to the layer's count, so they carry nothing between calls.
 */
#include "ui/view/PaintPlanRenderer.h"

#include "core/view/PaintPlan.h"
#include "ui/view/ViewFont.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QRect>
#include <QString>

namespace byteloom {

namespace {

QColor ToColor(Rgb colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

void FillAll(QPainter& painter, const std::vector<PaintRect>& rects)
{
    for (const PaintRect& rect : rects)
        painter.fillRect(rect.X, rect.Y, rect.Width, rect.Height, ToColor(rect.Colour));
}

}  // namespace

void PaintPlanRenderer::Render(QPainter& painter, const PaintPlan& plan, const ViewFont& font)
{
    FillAll(painter, plan.Fills());
    // Without a built font there is no raw font or glyph table, so only the text layers are
    // skipped; fills, overlays and the hint still draw.
    if (font.IsBuilt()) {
        const int ascent = font.Ascent();
        for (int layer = 0; layer < static_cast<int>(GlyphLayer::Count); ++layer) {
            const auto& glyphs = plan.Glyphs(static_cast<GlyphLayer>(layer));
            if (glyphs.empty())
                continue;
            // Resizing to exactly the layer's count matters because the whole list becomes the
            // run; a leftover tail from a larger layer would draw stray glyphs.
            m_glyphIndexes.resize(static_cast<qsizetype>(glyphs.size()));
            m_glyphPositions.resize(static_cast<qsizetype>(glyphs.size()));
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const PlacedGlyph& glyph = glyphs[i];
                m_glyphIndexes[static_cast<qsizetype>(i)] = font.GlyphIndex(glyph.Character);
                // A plan glyph's Y is the top of its cell while a glyph run places baselines, so
                // the ascent is added: Y 40 with ascent 12 draws on baseline 52.
                m_glyphPositions[static_cast<qsizetype>(i)] = QPointF(glyph.X, glyph.Y + ascent);
            }
            QGlyphRun run;
            run.setRawFont(font.RawFont());
            run.setGlyphIndexes(m_glyphIndexes);
            run.setPositions(m_glyphPositions);
            painter.setPen(ToColor(plan.LayerColour(static_cast<GlyphLayer>(layer))));
            // The positions are already view coordinates, so the run is drawn from the origin.
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    FillAll(painter, plan.Overlays());
    if (const auto& hint = plan.Hint()) {
        painter.setFont(font.Font());
        painter.setPen(ToColor(hint->Box.Colour));
        painter.drawText(QRect(hint->Box.X, hint->Box.Y, hint->Box.Width, hint->Box.Height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(hint->Text));
    }
}

}  // namespace byteloom
