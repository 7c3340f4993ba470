/*
 * Builds the dock's contents and keeps them consistent. The Refresh button and strip clicks go out
 * as the pane's own signals; the logarithmic box drives the histogram directly; both pictures send
 * their hover text to one shared label. ShowStatistics and ShowUnreadable each replace everything
 * measured and clear the out-of-date mark. SetOutOfDate shows or hides the mark and fades or
 * unfades both pictures together.
 */
#include "ui/stats/CByteStatsPane.h"

#include "core/stats/ByteStatsTexts.h"
#include "ui/platform/QtText.h"
#include "ui/stats/ByteHistogramWidget.h"
#include "ui/stats/EntropyStripWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace byteloom {

namespace {

QLabel* PlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Plain text, so a range or message containing "<" is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The out-of-date line stands out in the palette's highlight colours.
QLabel* MarkLabel(QWidget* parent)
{
    QLabel* label = PlainLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette colors = label->palette();
    colors.setColor(QPalette::Window, colors.color(QPalette::Highlight));
    colors.setColor(QPalette::WindowText, colors.color(QPalette::HighlightedText));
    label->setPalette(colors);
    // A quarter-line margin keeps the highlighted background clear of the bold text.
    label->setMargin(label->fontMetrics().height() / 4);
    return label;
}

}  // namespace

CByteStatsPane::CByteStatsPane(QWidget* parent) : QDockWidget(QStringLiteral("Byte Statistics"), parent)
{
    // The object name is what QMainWindow's saveState and restoreState use to identify the dock.
    setObjectName(QStringLiteral("ByteStatistics"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    auto* content = new QWidget(this);
    m_refresh = new QPushButton(QStringLiteral("Refresh"), content);
    m_refresh->setToolTip(QStringLiteral("Measure the selection, or the whole document when nothing is selected"));
    m_logarithmic = new QCheckBox(QStringLiteral("Logarithmic scale"), content);
    m_summary = PlainLabel(content);
    m_summary->setText(QStringLiteral("Press Refresh to measure the selection or the whole document."));
    m_outOfDateLabel = MarkLabel(content);
    m_outOfDateLabel->setText(ToQString(kStatisticsOutOfDateText));
    m_outOfDateLabel->hide();
    m_histogram = new ByteHistogramWidget(content);
    m_strip = new EntropyStripWidget(content);
    m_hover = PlainLabel(content);
    // The hover line does not wrap and is always one line tall, so the layout does not jump as its
    // text comes and goes.
    m_hover->setWordWrap(false);
    m_hover->setMinimumHeight(m_hover->fontMetrics().height());

    connect(m_refresh, &QPushButton::clicked, this, &CByteStatsPane::refreshRequested);
    // Switching the scale only redraws the counts already held; it never measures again.
    connect(m_logarithmic, &QCheckBox::toggled, m_histogram, &ByteHistogramWidget::SetLogarithmic);
    connect(m_strip, &EntropyStripWidget::blockClicked, this, &CByteStatsPane::blockClicked);
    // Both pictures write to the same line: whichever the mouse last moved over wins, and leaving
    // one empties it.
    connect(m_histogram, &ByteHistogramWidget::hovered, m_hover, &QLabel::setText);
    connect(m_strip, &EntropyStripWidget::hovered, m_hover, &QLabel::setText);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_logarithmic);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_summary);
    layout->addWidget(m_outOfDateLabel);
    // Stretch 1 gives the histogram all the spare height; the strip keeps its fixed height.
    layout->addWidget(m_histogram, 1);
    QLabel* stripCaption = PlainLabel(content);
    stripCaption->setText(QStringLiteral("Entropy per block:"));
    layout->addWidget(stripCaption);
    layout->addWidget(m_strip);
    layout->addWidget(m_hover);
    setWidget(content);
}

void CByteStatsPane::ShowStatistics(const ByteStatisticsResult& statistics, const QString& rangeText)
{
    // The summary reads as the range, an em dash, then the entropy.
    m_summary->setText(rangeText + QStringLiteral(" \u2014 ") + ToQString(EntropyText(statistics.Entropy)));
    // The measured length is the histogram's total, so each count's share is taken against it.
    m_histogram->SetCounts(statistics.Counts, static_cast<std::uint64_t>(statistics.Length));
    m_strip->SetStatistics(statistics);
    m_hover->clear();
    m_hasStatistics = true;
    SetOutOfDate(false);
}

void CByteStatsPane::ShowUnreadable(const QString& rangeText)
{
    m_summary->setText(rangeText + QStringLiteral(" \u2014 ") + ToQString(kStatisticsUnreadableText));
    m_histogram->Clear();
    m_strip->Clear();
    m_hover->clear();
    // No statistics are held, so later edits do not raise the out-of-date mark over the unreadable
    // notice.
    m_hasStatistics = false;
    SetOutOfDate(false);
}

void CByteStatsPane::SetOutOfDate(bool outOfDate)
{
    m_outOfDate = outOfDate;
    m_outOfDateLabel->setVisible(outOfDate);
    m_histogram->SetFaded(outOfDate);
    m_strip->SetFaded(outOfDate);
}

}  // namespace byteloom
