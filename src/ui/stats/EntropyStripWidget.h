#pragma once

#include "core/stats/ByteStatisticsResult.h"
#include "ui/stats/PointTextWidget.h"

#include <QImage>

#include <cstdint>

namespace byteloom {

// The entropy of the measured range block by block, left to right, as a
// strip of colours, with a legend of the scale underneath. The blocks were
// measured for the strip's width at the time; at another width they are
// resampled, each pixel showing the mean of the blocks it covers. Hovering a
// block tells its offsets and entropy; a click on it asks for the caret to
// move to its first byte.
class EntropyStripWidget : public PointTextWidget {
    Q_OBJECT
public:
    explicit EntropyStripWidget(QWidget* parent = nullptr);

    void SetStatistics(const ByteStatisticsResult& statistics);
    void Clear();
    void SetFaded(bool faded);

    [[nodiscard]] std::int64_t BlockCount() const { return m_statistics.BlockCount(); }
    [[nodiscard]] StatisticsBlock Block(std::int64_t index) const { return m_statistics.Block(index); }
    // The strip's width in device pixels: the most blocks it can show one by one.
    [[nodiscard]] std::int64_t DeviceColumns() const;
    [[nodiscard]] QRect StripRect() const;
    // The block drawn at `point`, or -1.
    [[nodiscard]] std::int64_t BlockAt(QPointF point) const;
    // What hovering `point` tells: "0x400–0x7FF: 7.91 bits per byte", or empty.
    [[nodiscard]] QString TextAt(QPointF point) const override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void blockClicked(std::int64_t offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // One pixel per column of the strip's device width.
    [[nodiscard]] QImage StripImage(int columns) const;
    void PaintLegend(QPainter& painter, const QRect& strip) const;

    ByteStatisticsResult m_statistics;
    bool m_faded = false;
};

}  // namespace byteloom
