#pragma once

#include <QDockWidget>

#include <cstdint>

class QLabel;
class QTableView;

namespace byteloom {

class FindResultsModel;

// The dockable "Find Results": what the last Find All found, a line saying
// how many (or that the list stopped at its limit), a line that shows once
// the document has been edited since, and the table of matches. Activating
// a row (double-click or Enter) asks for its match to be selected.
class CFindResultsPane : public QDockWidget {
    Q_OBJECT
public:
    CFindResultsPane(FindResultsModel& model, QWidget* parent = nullptr);

    void SetSummary(const QString& text);
    void SetOutOfDate(bool outOfDate);

    [[nodiscard]] QTableView* Table() const { return m_table; }
    [[nodiscard]] QLabel* SummaryLabel() const { return m_summary; }
    [[nodiscard]] QLabel* OutOfDateLabel() const { return m_outOfDate; }

signals:
    void matchActivated(int row);

private:
    QLabel* m_summary = nullptr;
    QLabel* m_outOfDate = nullptr;
    QTableView* m_table = nullptr;
};

}  // namespace byteloom
