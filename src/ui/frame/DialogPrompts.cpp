/*
 * Answers the document's questions with Qt dialogs, each modal over m_parent. Every message box
 * shows its question as plain text and sets both its default and its escape button, so Enter and
 * Escape always give a known answer. The file choosers turn the chosen path back into the
 * document's byte form through ChosenPathBytes. Progress is shown by a ProgressDialogReporter, and
 * HandlePendingEvents lets a long run keep the window drawn.
 */
#include "ui/frame/DialogPrompts.h"

#include "ui/frame/ProgressDialogReporter.h"
#include "ui/platform/QtPath.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace byteloom {

namespace {

// A single filter, so any file can be chosen.
const QString FileFilter = QStringLiteral("All Files (*)");

}  // namespace

SaveChangesAnswer DialogPrompts::AskSaveChanges(const std::string& question)
{
    // A question about the user's own work carries the question icon, as Yes/No/Cancel boxes do.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Byteloom"), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    // The question names the file: a name that looks like markup is still only a name.
    box.setTextFormat(Qt::PlainText);
    // Enter saves and Escape cancels.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveChangesAnswer::Yes;
    case QMessageBox::No:
        return SaveChangesAnswer::No;
    // Escape and closing the box both land here as Cancel.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

ReloadAnswer DialogPrompts::AskReloadChangedFile(const std::string& question, bool keepIsDefault)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Byteloom"), QString::fromStdString(question),
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* reload = box.addButton(QStringLiteral("&Reload"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Keep"), QMessageBox::RejectRole);
    // The caller decides which answer Enter gives.
    box.setDefaultButton(keepIsDefault ? keep : reload);
    box.setEscapeButton(keep);
    box.exec();
    // Any way of leaving the box other than pressing Reload, including Escape or closing it,
    // counts as Keep.
    return box.clickedButton() == reload ? ReloadAnswer::Reload : ReloadAnswer::Keep;
}

bool DialogPrompts::AskSaveOverChangedFile(const std::string& question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Byteloom"), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Writing over a file another program changed takes an explicit Yes; Enter and Escape both
    // refuse.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool DialogPrompts::AskRestoreInterruptedSave(const std::string& question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Byteloom"), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Enter restores, but Escape still declines.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> DialogPrompts::AskOpenPath()
{
    const QString path = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open"), QString(), FileFilter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return ChosenPathBytes(path);
}

std::optional<std::string> DialogPrompts::AskSavePath(const std::string& suggestedPath)
{
    // The suggested path is converted for display and offered as the starting name and folder.
    const QString path = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"),
                                                      DisplayPath(suggestedPath), FileFilter);
    if (path.isEmpty())
        return std::nullopt;
    return ChosenPathBytes(path);
}

std::unique_ptr<ProgressReporter> DialogPrompts::BeginProgress(const std::string& text, std::int64_t /*total*/)
{
    // The caller owns the reporter; only the text is passed on to the dialog.
    return std::make_unique<ProgressDialogReporter>(m_parent, QString::fromStdString(text));
}

void DialogPrompts::HandlePendingEvents()
{
    // Keys and clicks wait in the queue until the run has ended; they must not
    // edit or move through a document that is being read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace byteloom
