/*
 * Paints the per-block entropies of the last result as a horizontal strip, with a colour legend
 * beneath it. SetStatistics stores a copy of the result; Clear and SetFaded only change state and
 * repaint. The strip is rendered as a one-pixel-high image, one pixel per device column, and
 * stretched to the strip's rectangle. BlockAt maps a point to a block from the strip's width
 * alone, and both hover text and clicks use it, so they follow the stored blocks even when the
 * pixels show averages.
 */
#include "ui/stats/EntropyStripWidget.h"

#include "core/stats/ByteStatsTexts.h"
#include "core/stats/EntropyColor.h"
#include "ui/platform/QtText.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace byteloom {

namespace {

// Legend colours come from the same EntropyColor the strip's pixels use.
QColor ColorOf(double bitsPerByte) { return QColor::fromRgb(EntropyColor(bitsPerByte)); }

}  // namespace

EntropyStripWidget::EntropyStripWidget(QWidget* parent) : PointTextWidget(parent)
{
    setMouseTracking(true);
    // Fixed height: both size hints give three lines plus 6 pixels, two lines for the strip and
    // one for the legend.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void EntropyStripWidget::SetStatistics(const ByteStatisticsResult& statistics)
{
    m_statistics = statistics;
    update();
}

void EntropyStripWidget::Clear()
{
    m_statistics = {};
    update();
}

void EntropyStripWidget::SetFaded(bool faded)
{
    m_faded = faded;
    update();
}

QSize EntropyStripWidget::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 70, metrics.height() * 3 + 6};
}

QSize EntropyStripWidget::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 30, metrics.height() * 3 + 6};
}

QRect EntropyStripWidget::StripRect() const
{
    const int height = fontMetrics().height() * 2;
    // A 1-pixel inset on every side leaves room for the frame; the width never drops below 1.
    return {1, 1, std::max(width() - 2, 1), height};
}

std::int64_t EntropyStripWidget::DeviceColumns() const
{
    // A strip 500 pixels wide at a device pixel ratio of 1.5 has 750 columns.
    return std::max<std::int64_t>(std::lround(StripRect().width() * devicePixelRatioF()), 1);
}

std::int64_t EntropyStripWidget::BlockAt(QPointF point) const
{
    const QRect strip = StripRect();
    const std::int64_t blocks = BlockCount();
    // With no blocks, or outside the strip, the result is -1, so there is no tooltip and no click.
    if (blocks == 0 || point.y() < strip.top() || point.y() > strip.bottom() + 1 || point.x() < strip.left() ||
        point.x() >= strip.left() + strip.width())
        return -1;
    const double across = (point.x() - strip.left()) / strip.width();
    // With 1000 blocks, a point a quarter of the way across gives block 250.
    const auto block = static_cast<std::int64_t>(across * static_cast<double>(blocks));
    return std::clamp<std::int64_t>(block, 0, blocks - 1);
}

QString EntropyStripWidget::TextAt(QPointF point) const
{
    const std::int64_t block = BlockAt(point);
    if (block < 0)
        return {};
    return ToQString(
        StatisticsBlockText(m_statistics.Block(block), m_statistics.BlockEntropies[static_cast<std::size_t>(block)]));
}

QImage EntropyStripWidget::StripImage(int columns) const
{
    QImage image(columns, 1, QImage::Format_RGB32);
    const auto& entropies = m_statistics.BlockEntropies;
    const auto blocks = static_cast<std::int64_t>(entropies.size());
    for (int column = 0; column < columns; ++column) {
        // The blocks whose start falls in this column, or the one it lies in.
        std::int64_t first = column * blocks / columns;
        const std::int64_t end = std::max((column + 1) * blocks / columns, first + 1);
        first = std::min(first, blocks - 1);
        double sum = 0;
        for (std::int64_t block = first; block < end; ++block)
            sum += entropies[static_cast<std::size_t>(block)];
        // The alpha byte is set to 0xFF, so every pixel is stored opaque in the RGB32 image.
        image.setPixel(column, 0, EntropyColor(sum / static_cast<double>(end - first)) | 0xFF000000U);
    }
    return image;
}

void EntropyStripWidget::mousePressEvent(QMouseEvent* event)
{
    const std::int64_t block = BlockAt(event->position());
    // A right click, or a click outside the blocks, goes on to QWidget's default handling.
    if (event->button() == Qt::LeftButton && block >= 0) {
        emit blockClicked(m_statistics.Block(block).Offset);
        return;
    }
    QWidget::mousePressEvent(event);
}

void EntropyStripWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect strip = StripRect();
    const QColor text = palette().color(QPalette::WindowText);
    if (BlockCount() > 0) {
        // The same rounding as DeviceColumns, so a result measured at this width gets exactly one
        // pixel per block.
        const int columns = std::max(static_cast<int>(std::lround(strip.width() * devicePixelRatioF())), 1);
        if (m_faded)
            painter.setOpacity(0.35);
        painter.drawImage(QRectF(strip), StripImage(columns));
        // Opacity goes back to full, so the frame and the legend are never faded.
        painter.setOpacity(1.0);
    }
    QColor frame = text;
    frame.setAlphaF(0.5F);
    painter.setPen(frame);
    // Shrunk by a pixel, so the 1-pixel pen draws the frame inside the strip rectangle.
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    PaintLegend(painter, strip);
}

void EntropyStripWidget::PaintLegend(QPainter& painter, const QRect& strip) const
{
    // "0", the scale, "8 bits per byte", under the strip's left end.
    const QFontMetrics metrics = fontMetrics();
    const int top = strip.top() + strip.height() + 4;
    const QString low = QStringLiteral("0");
    const QString high = QStringLiteral("8 bits per byte");
    const int scaleWidth = metrics.horizontalAdvance(QLatin1Char('0')) * 24;
    const int scaleLeft = strip.left() + metrics.horizontalAdvance(low) + 6;
    QLinearGradient gradient(scaleLeft, 0, scaleLeft + scaleWidth, 0);
    // A stop at each whole bit from 0 to 8 keeps the legend's colours on the same curve as
    // EntropyColor.
    for (int bits = 0; bits <= 8; ++bits)
        gradient.setColorAt(bits / 8.0, ColorOf(bits));
    // The scale is an ascent tall and centred on the legend's text line.
    const QRect scale(scaleLeft, top + (metrics.height() - metrics.ascent()) / 2, scaleWidth, metrics.ascent());
    painter.fillRect(scale, gradient);
    painter.setPen(palette().color(QPalette::WindowText));
    const int baseline = top + metrics.ascent();
    painter.drawText(strip.left(), baseline, low);
    painter.drawText(scale.right() + 7, baseline, high);
}

}  // namespace byteloom
