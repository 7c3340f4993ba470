#pragma once

#include <QList>
#include <QPointF>

class QPainter;

namespace byteloom {

class PaintPlan;
class ViewFont;

// Draws a paint plan with a painter: rectangles as solid fills, and each glyph
// layer as one glyph run, so the cost of a paint is a handful of draw calls
// whatever the number of cells.
class PaintPlanRenderer {
public:
    void Render(QPainter& painter, const PaintPlan& plan, const ViewFont& font);

private:
    QList<quint32> m_glyphIndexes;
    QList<QPointF> m_glyphPositions;
};

}  // namespace byteloom
