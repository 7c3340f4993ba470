#include "ui/frame/ProgressDialogReporter.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace byteloom {

namespace {

// The dialog counts in thousandths, as its values are ints and files are not.
constexpr int Steps = 1000;

}  // namespace

ProgressDialogReporter::ProgressDialogReporter(QWidget* parent, const QString& text)
    : m_dialog(QString(), QStringLiteral("Cancel"), 0, Steps, parent)
{
    // The text names the file; the dialog's own label would take a name that
    // looks like markup for markup.
    auto* label = new QLabel(&m_dialog);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    m_dialog.setLabel(label);
    m_dialog.setWindowTitle(QStringLiteral("Byteloom"));
    // Application-modal: no other command may start while the document is half loaded.
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setMinimumDuration(0);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
    m_dialog.show();
    QCoreApplication::processEvents();
}

bool ProgressDialogReporter::Report(std::int64_t done, std::int64_t total)
{
    const auto step = total > 0 ? static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * Steps) : Steps;
    m_dialog.setValue(std::clamp(step, 0, Steps));
    QCoreApplication::processEvents();
    return !m_dialog.wasCanceled();
}

}  // namespace byteloom
