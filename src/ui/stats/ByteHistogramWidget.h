#pragma once

#include "core/stats/ByteCounter.h"
#include "ui/stats/PointTextWidget.h"

#include <cstdint>

namespace byteloom {

// The histogram of the 256 byte values: one bar per value, on a linear or a
// logarithmic scale, with the counts up the side and the values along the
// bottom. Hovering a bar tells its value, count and share.
class ByteHistogramWidget : public PointTextWidget {
    Q_OBJECT
public:
    explicit ByteHistogramWidget(QWidget* parent = nullptr);

    // `total` is the number of bytes counted, the sum of the counts.
    void SetCounts(const ByteCounts& counts, std::uint64_t total);
    void Clear();
    void SetLogarithmic(bool logarithmic);
    // Out of date: the bars are drawn faded.
    void SetFaded(bool faded);

    [[nodiscard]] bool HasCounts() const { return m_hasCounts; }
    [[nodiscard]] const ByteCounts& Counts() const { return m_counts; }
    [[nodiscard]] bool IsLogarithmic() const { return m_logarithmic; }
    // Where the bar of `value` stands, at full height; its width may be under a pixel.
    [[nodiscard]] QRectF BarColumn(int value) const;
    // The value whose bar column holds `point`, or -1.
    [[nodiscard]] int ValueAt(QPointF point) const;
    // What hovering `point` tells: "0x41 (65): 1,234 bytes, 12.50 %", or empty.
    [[nodiscard]] QString TextAt(QPointF point) const override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRect PlotArea() const;
    // The height of a bar as a share of the plot's, 0 to 1.
    [[nodiscard]] double HeightShare(std::uint64_t count) const;
    void PaintAxes(QPainter& painter, const QRect& plot) const;
    void PaintBars(QPainter& painter, const QRect& plot) const;

    ByteCounts m_counts{};
    std::uint64_t m_total = 0;
    std::uint64_t m_largest = 0;
    bool m_hasCounts = false;
    bool m_logarithmic = false;
    bool m_faded = false;
};

}  // namespace byteloom
