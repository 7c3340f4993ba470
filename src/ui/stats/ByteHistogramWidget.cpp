/*
 * Draws the histogram of the 256 byte values and answers what lies under the mouse. SetCounts
 * stores the counts and their largest value, and Clear empties them; each setter only schedules a
 * repaint. Each paint and each hit test first works out the plot area from the font and the
 * largest count. Painting draws the bars and then the axes. HeightShare scales bars and side marks
 * alike, linearly or logarithmically against the largest count, so the marks line up with the
 * bars.
 */
#include "ui/stats/ByteHistogramWidget.h"

#include "core/stats/ByteStatsTexts.h"
#include "core/text/DigitGroups.h"
#include "ui/platform/QtText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace byteloom {

namespace {

// One bar per byte value: every column of the plot is width / 256 wide, and that width may be
// fractional.
constexpr int kValues = 256;

QString CountLabel(std::uint64_t count) { return ToQString(DecimalWithSeparators(count)); }

QString ValueLabel(int value)
{
    // Always two uppercase hex digits: 10 becomes "0x0A" and 255 becomes "0xFF".
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

}  // namespace

ByteHistogramWidget::ByteHistogramWidget(QWidget* parent) : PointTextWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ByteHistogramWidget::SetCounts(const ByteCounts& counts, std::uint64_t total)
{
    m_counts = counts;
    m_total = total;
    // The largest count is the top of the scale: HeightShare and the side marks are both measured
    // against it.
    m_largest = *std::max_element(counts.begin(), counts.end());
    m_hasCounts = true;
    update();
}

void ByteHistogramWidget::Clear()
{
    m_counts = {};
    m_total = 0;
    m_largest = 0;
    m_hasCounts = false;
    update();
}

void ByteHistogramWidget::SetLogarithmic(bool logarithmic)
{
    m_logarithmic = logarithmic;
    update();
}

void ByteHistogramWidget::SetFaded(bool faded)
{
    m_faded = faded;
    update();
}

QSize ByteHistogramWidget::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 70, metrics.height() * 12};
}

QSize ByteHistogramWidget::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * 30, metrics.height() * 5};
}

QRect ByteHistogramWidget::PlotArea() const
{
    const QFontMetrics metrics = fontMetrics();
    // Room on the left for the widest count the side may show.
    const int left = metrics.horizontalAdvance(CountLabel(std::max<std::uint64_t>(m_largest, 100))) +
                     metrics.horizontalAdvance(QLatin1Char('0'));
    // Half the width of a value label, so the label centred under the last bar still fits inside
    // the widget.
    const int right = metrics.horizontalAdvance(QStringLiteral("0xFF")) / 2 + 2;
    const int top = metrics.height() / 2 + 1;
    // Room below the plot for the tick marks and one line of value labels.
    const int bottom = metrics.height() + metrics.descent() + 4;
    // Width and height are kept at least 1, so the divisions in BarColumn, ValueAt and PaintBars
    // never divide by zero on a tiny widget.
    return QRect(left, top, std::max(width() - left - right, 1), std::max(height() - top - bottom, 1));
}

double ByteHistogramWidget::HeightShare(std::uint64_t count) const
{
    // A zero count, or no counts at all, gives no height on either scale, which also keeps
    // log10(1) = 0 out of the denominator.
    if (m_largest == 0 || count == 0)
        return 0;
    if (m_logarithmic)
        return std::log10(1.0 + static_cast<double>(count)) / std::log10(1.0 + static_cast<double>(m_largest));
    return static_cast<double>(count) / static_cast<double>(m_largest);
}

QRectF ByteHistogramWidget::BarColumn(int value) const
{
    const QRect plot = PlotArea();
    const double step = plot.width() / double{kValues};
    // The full plot height, whatever the bar's count, so it can serve as the hit area of the
    // value.
    return {plot.left() + step * value, static_cast<double>(plot.top()), step, static_cast<double>(plot.height())};
}

int ByteHistogramWidget::ValueAt(QPointF point) const
{
    const QRect plot = PlotArea();
    // bottom() is top + height - 1, so the +1 lets the test cover the whole height in floating
    // point; on the right, the plot's own width is the limit.
    if (point.y() < plot.top() || point.y() > plot.bottom() + 1 || point.x() < plot.left() ||
        point.x() >= plot.left() + plot.width())
        return -1;
    // With the plot at x = 40 and 512 wide, x = 41 gives 1 * 256 / 512 = 0.5, which is value 0;
    // the clamp catches rounding at the right edge.
    const auto value = static_cast<int>((point.x() - plot.left()) * kValues / plot.width());
    return std::clamp(value, 0, kValues - 1);
}

QString ByteHistogramWidget::TextAt(QPointF point) const
{
    const int value = ValueAt(point);
    // Before any counts are set, nothing is shown for the point, so no tooltip appears.
    if (value < 0 || !m_hasCounts)
        return {};
    return ToQString(ByteValueText(value, m_counts[static_cast<std::size_t>(value)], m_total));
}

void ByteHistogramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect plot = PlotArea();
    // Bars come first, so the axis lines and grid lines are drawn over them.
    PaintBars(painter, plot);
    PaintAxes(painter, plot);
}

void ByteHistogramWidget::PaintBars(QPainter& painter, const QRect& plot) const
{
    if (!m_hasCounts)
        return;
    QColor color = palette().color(QPalette::Highlight);
    if (m_faded)
        color.setAlphaF(0.35F);
    // Gaps between the bars only where they are wide enough to keep some width.
    const double step = plot.width() / double{kValues};
    // With a 1024-pixel plot the step is 4, so each bar is 3 pixels wide with a 1-pixel gap; below
    // a step of 4 the bars touch.
    const double gap = step >= 4 ? 1 : 0;
    for (int value = 0; value < kValues; ++value) {
        const std::uint64_t count = m_counts[static_cast<std::size_t>(value)];
        if (count == 0)
            continue;
        // A value that occurs at all stays visible, however small its share.
        const double height = std::max(HeightShare(count) * plot.height(), 1.0);
        // The bar rises from the plot's bottom edge and is at least 1 pixel wide, even when 256
        // bars share fewer pixels.
        const QRectF bar(plot.left() + step * value, plot.top() + plot.height() - height, std::max(step - gap, 1.0),
                         height);
        painter.fillRect(bar, color);
    }
}

void ByteHistogramWidget::PaintAxes(QPainter& painter, const QRect& plot) const
{
    const QFontMetrics metrics = fontMetrics();
    const QColor text = palette().color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlphaF(0.25F);
    painter.setPen(text);
    const int baseline = plot.top() + plot.height();
    painter.drawLine(plot.left() - 1, plot.top(), plot.left() - 1, baseline);
    painter.drawLine(plot.left() - 1, baseline, plot.left() + plot.width(), baseline);

    // Along the bottom: every 0x20, 0x40 or 0x80, as the width allows.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("0xFF"));
    int stride = 0x20;
    // Each label needs 1.5 label widths of room. With a 300-pixel plot and 40-pixel labels, 0x20
    // gives 37 pixels, which is too little, and 0x40 gives 75, which fits; the stride never goes
    // past 0x80.
    while (stride < 0x80 && plot.width() * stride / kValues < labelWidth * 3 / 2)
        stride *= 2;
    for (int value = 0; value <= kValues; value += stride) {
        // The last step lands on 256, which is labelled 0xFF, so the final bar always gets a tick;
        // each tick sits at the centre of its bar.
        const int shown = std::min(value, kValues - 1);
        const int x = plot.left() + static_cast<int>(std::lround((shown + 0.5) * plot.width() / kValues));
        const QString label = ValueLabel(shown);
        painter.drawLine(x, baseline, x, baseline + 3);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, baseline + 3 + metrics.ascent(), label);
    }

    // Up the side: 0, half and the largest count on a linear scale, the
    // powers of ten on a logarithmic one, as many as fit a line apart.
    std::vector<std::uint64_t> marks;
    if (m_largest > 0 && m_logarithmic) {
        // power * 10 is only reached while power <= m_largest / 10, so it never goes past the
        // largest count and never wraps. A largest count of 5000 gives marks at 1, 10, 100 and
        // 1000.
        for (std::uint64_t power = 1; power <= m_largest; power *= 10) {
            marks.push_back(power);
            if (power > m_largest / 10)
                break;
        }
    } else if (m_largest > 0) {
        // On the linear scale a largest count of 1 gives the marks 0 and 1, and the 0 is dropped
        // by the spacing test below.
        marks = {m_largest / 2, m_largest};
    }
    // Starts one line below the baseline, so the 0 mark is always drawn.
    int lastY = baseline + metrics.height();
    const auto drawMark = [&](std::uint64_t count, int y) {
        // Marks are drawn bottom to top, and one that falls less than a line above the last drawn
        // mark is skipped rather than overlapping it.
        if (lastY - y < metrics.height())
            return;
        const QString label = CountLabel(count);
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.left() + plot.width(), y);
        painter.setPen(text);
        // The label is right-aligned 4 pixels left of the plot and roughly centred on its grid
        // line.
        painter.drawText(plot.left() - 4 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2 - 1, label);
        lastY = y;
    };
    drawMark(0, baseline);
    for (const std::uint64_t count : marks)
        drawMark(count, baseline - static_cast<int>(std::lround(HeightShare(count) * plot.height())));
}

}  // namespace byteloom
