/*
 * Builds the dock pane that shows the results of Find All: a wrapping summary label, an
 * out-of-date label that starts hidden, and a read-only table bound to the given model. The owner
 * sets the summary text and shows or hides the out-of-date line through the two setters.
 * Activating a table row emits the row number, and the owner turns it into a selection.
 */
#include "ui/findall/CFindResultsPane.h"

#include "core/findall/FindAllTexts.h"
#include "ui/findall/FindResultsModel.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace byteloom {

namespace {

// Plain text means a summary that contains angle brackets is shown as written, not read as markup;
// wrapping keeps long lines inside a narrow dock.
QLabel* PlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CFindResultsPane::CFindResultsPane(FindResultsModel& model, QWidget* parent)
    : QDockWidget(QStringLiteral("Find Results"), parent)
{
    // QMainWindow's saved state finds each dock widget by its object name, so this name lets the
    // pane's place be stored and restored.
    setObjectName(QStringLiteral("FindResults"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    auto* content = new QWidget(this);
    m_summary = PlainLabel(content);
    m_outOfDate = PlainLabel(content);
    // The text is set once here; after that only its visibility changes, through SetOutOfDate.
    m_outOfDate->setText(QString::fromLatin1(kFindAllOutOfDateText));
    m_outOfDate->hide();

    m_table = new QTableView(content);
    // The view does not take ownership of the model, so the model has to outlive this pane.
    m_table->setModel(&model);
    m_table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    // Every row as high as the font: the view then finds the visible rows by
    // arithmetic, however many there are, and asks for their data alone.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Four pixels of padding over the font height.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int digitWidth = m_table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Sixteen digits fit any 64-bit offset in hex, plus 16 pixels of margin.
    m_table->setColumnWidth(FindResultsModel::HexOffsetColumn, digitWidth * 16 + 16);
    // Nineteen digits is the most a positive int64 needs in decimal (9223372036854775807).
    m_table->setColumnWidth(FindResultsModel::DecimalOffsetColumn, digitWidth * 19 + 16);
    // Double-click and Enter both activate a row.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) { emit matchActivated(index.row()); });

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_summary);
    layout->addWidget(m_outOfDate);
    // Stretch factor 1 gives the table all the spare height; the labels keep their natural size.
    layout->addWidget(m_table, 1);
    setWidget(content);
}

void CFindResultsPane::SetSummary(const QString& text)
{
    m_summary->setText(text);
}

void CFindResultsPane::SetOutOfDate(bool outOfDate)
{
    m_outOfDate->setVisible(outOfDate);
}

}  // namespace byteloom
