#pragma once

#include "core/stats/ByteStatisticsResult.h"

#include <QDockWidget>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace byteloom {

class ByteHistogramWidget;
class EntropyStripWidget;

// The dockable "Byte Statistics": a Refresh button and the choice of a
// logarithmic scale, a line naming what was measured and its entropy, a line
// that shows once the document has been edited since, the histogram of the
// byte values and the entropy strip, and a line telling what the mouse is over.
class CByteStatsPane : public QDockWidget {
    Q_OBJECT
public:
    explicit CByteStatsPane(QWidget* parent = nullptr);

    // `rangeText` names what was measured ("Whole document: 1,234 bytes").
    void ShowStatistics(const ByteStatisticsResult& statistics, const QString& rangeText);
    // The bytes of the range could not all be read: nothing to show but that.
    void ShowUnreadable(const QString& rangeText);
    void SetOutOfDate(bool outOfDate);

    [[nodiscard]] bool HasStatistics() const { return m_hasStatistics; }
    [[nodiscard]] bool IsOutOfDate() const { return m_outOfDate; }
    [[nodiscard]] ByteHistogramWidget* Histogram() const { return m_histogram; }
    [[nodiscard]] EntropyStripWidget* Strip() const { return m_strip; }
    [[nodiscard]] QPushButton* RefreshButton() const { return m_refresh; }
    [[nodiscard]] QCheckBox* LogarithmicBox() const { return m_logarithmic; }
    [[nodiscard]] QLabel* SummaryLabel() const { return m_summary; }
    [[nodiscard]] QLabel* OutOfDateLabel() const { return m_outOfDateLabel; }
    [[nodiscard]] QLabel* HoverLabel() const { return m_hover; }

signals:
    void refreshRequested();
    void blockClicked(std::int64_t offset);

private:
    ByteHistogramWidget* m_histogram = nullptr;
    EntropyStripWidget* m_strip = nullptr;
    QPushButton* m_refresh = nullptr;
    QCheckBox* m_logarithmic = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_outOfDateLabel = nullptr;
    QLabel* m_hover = nullptr;
    bool m_hasStatistics = false;
    bool m_outOfDate = false;
};

}  // namespace byteloom
