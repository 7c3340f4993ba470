#pragma once

#include "support/WaitLimits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Answers the modal dialogs a command opens, for the Qt tests. A modal dialog
// runs an event loop of its own, so the answer is given from a timer that
// looks at the active modal window while that loop runs. Whatever happens,
// the command returns: a dialog the answer leaves open is cancelled, and a
// modal window of another kind is closed once the wait is over, so a failing
// test reports what it saw instead of hanging until it is killed with its
// output lost.

namespace byteloom::testing {

// What became of the modal dialog a command was expected to open.
struct DialogOutcome {
    bool Shown = false;
    // The dialog was still open after the answer; it was then cancelled.
    bool LeftOpen = false;
};

namespace dialog_driver {

// A modal window as a failure message names it: its class, its title and,
// for a message box, its text.
inline QString Describe(const QWidget& window)
{
    QString description = QString::fromLatin1(window.metaObject()->className()) + QStringLiteral(" \"") +
                          window.windowTitle() + QLatin1Char('"');
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        description += QStringLiteral(" saying \"") + box->text() + QLatin1Char('"');
    return description;
}

inline void Close(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

inline QString ButtonText(const QAbstractButton& button)
{
    QString text = button.text();
    return text.remove(QLatin1Char('&'));
}

inline QStringList ButtonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts.append(QLatin1Char('"') + ButtonText(*button) + QLatin1Char('"'));
    return texts;
}

inline void Fail(const QString& message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

}  // namespace dialog_driver

// Answers the next modal dialog of type Dialog (with the given title, when
// one is given) that shows from now on, and no other: it stops looking once
// it has answered, when its wait is over, or when it goes out of scope, so a
// dialog that never came cannot leave it behind to answer a later one. The
// dialog is made the active window before the answer runs (the offscreen
// platform has no window manager to do it), so that keys typed reach it.
template <typename Dialog = QDialog>
class NextDialog {
public:
    using Answer = std::function<void(Dialog&)>;

    explicit NextDialog(Answer answer, QString title = {}, int waitMs = kEventWaitMs)
        : m_answer(std::move(answer)), m_title(std::move(title)), m_waitMs(waitMs)
    {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Look(); });
        m_timer.start();
    }
    NextDialog(const NextDialog&) = delete;
    NextDialog& operator=(const NextDialog&) = delete;
    NextDialog(NextDialog&&) = delete;
    NextDialog& operator=(NextDialog&&) = delete;
    ~NextDialog() = default;

    [[nodiscard]] bool Answered() const { return m_outcome.Shown; }
    [[nodiscard]] bool LeftOpen() const { return m_outcome.LeftOpen; }
    [[nodiscard]] DialogOutcome Outcome() const { return m_outcome; }

    // Waits for the dialog until the wait is over; when none came, records a
    // test failure that names the modal windows seen meanwhile.
    [[nodiscard]] bool Wait()
    {
        if (!m_outcome.Shown && m_timer.isActive()) {
            const auto remaining = static_cast<int>(qMax(qint64{0}, m_waitMs - m_clock.elapsed()));
            static_cast<void>(QTest::qWaitFor([this] { return m_outcome.Shown || !m_timer.isActive(); }, remaining));
        }
        return Check();
    }

    // After the command that should have opened the dialog has returned:
    // records a test failure when it did not.
    [[nodiscard]] bool Check()
    {
        m_timer.stop();
        if (!m_outcome.Shown && !m_reported) {
            m_reported = true;
            dialog_driver::Fail(Missed());
        }
        return m_outcome.Shown;
    }

    // Gives up without a failure: for a test that checks that no dialog came.
    void Stop() { m_timer.stop(); }

private:
    [[nodiscard]] QString Wanted() const
    {
        QString wanted = QString::fromLatin1(Dialog::staticMetaObject.className());
        if (!m_title.isEmpty())
            wanted += QStringLiteral(" titled \"") + m_title + QLatin1Char('"');
        return wanted;
    }

    [[nodiscard]] QString Missed() const
    {
        const QString seen = m_seen.isEmpty() ? QStringLiteral("no modal window showed")
                                              : QStringLiteral("modal windows seen: ") + m_seen.join(QStringLiteral("; "));
        return QStringLiteral("expected a modal ") + Wanted() + QStringLiteral(", ") + seen;
    }

    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (m_clock.elapsed() > m_waitMs)
                m_timer.stop();
            return;
        }
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (dialog == nullptr || (!m_title.isEmpty() && dialog->windowTitle() != m_title)) {
            const QString description = dialog_driver::Describe(*modal);
            if (!m_seen.contains(description))
                m_seen.append(description);
            if (m_clock.elapsed() > m_waitMs) {
                m_timer.stop();
                m_reported = true;
                dialog_driver::Fail(Missed() + QStringLiteral(" (closed)"));
                dialog_driver::Close(*modal);
            }
            return;
        }
        m_timer.stop();
        m_outcome.Shown = true;
        QPointer<QWidget> guard(dialog);
        dialog->activateWindow();
        static_cast<void>(QTest::qWaitFor(
            [&guard] { return guard.isNull() || QApplication::activeWindow() == guard.data(); }, kEventWaitMs));
        if (guard.isNull())
            return;
        m_answer(*dialog);
        if (!guard.isNull() && dialog->isVisible()) {
            m_outcome.LeftOpen = true;
            dialog_driver::Close(*dialog);
        }
    }

    Answer m_answer;
    QString m_title;
    qint64 m_waitMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QStringList m_seen;
    DialogOutcome m_outcome;
    bool m_reported = false;
};

// Runs `trigger`, which is to open a modal dialog of type Dialog (titled
// `title`, when one is given), and hands the dialog to `answer`. Records a
// test failure, naming what showed instead, when no such dialog came.
template <typename Dialog = QDialog>
DialogOutcome AnswerDialog(const std::function<void()>& trigger, typename NextDialog<Dialog>::Answer answer,
                           QString title = {})
{
    NextDialog<Dialog> next(std::move(answer), std::move(title));
    trigger();
    static_cast<void>(next.Check());
    return next.Outcome();
}

// Whether `trigger` opened any modal dialog (which is then cancelled).
inline bool OpensDialog(const std::function<void()>& trigger)
{
    NextDialog<QDialog> next([](QDialog& dialog) { dialog.reject(); });
    trigger();
    next.Stop();
    return next.Answered();
}

// Clicks the dialog's button of this role (the first, when there are more);
// records a test failure naming the buttons there are when none has it.
inline bool PressButton(QWidget& dialog, QDialogButtonBox::ButtonRole role)
{
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == role) {
                button->click();
                return true;
            }
        }
    }
    dialog_driver::Fail(QStringLiteral("no button of role %1 in %2; its buttons: %3")
                            .arg(static_cast<int>(role))
                            .arg(dialog_driver::Describe(dialog), dialog_driver::ButtonTexts(dialog).join(u' ')));
    return false;
}

// Clicks the dialog's button that reads `text` (without its mnemonic mark).
inline bool PressButton(QWidget& dialog, const QString& text)
{
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (dialog_driver::ButtonText(*button) == text) {
            button->click();
            return true;
        }
    }
    dialog_driver::Fail(QStringLiteral("no button \"%1\" in %2; its buttons: %3")
                            .arg(text, dialog_driver::Describe(dialog), dialog_driver::ButtonTexts(dialog).join(u' ')));
    return false;
}

// Types `text` key by key into the dialog's line edit of this object name,
// over what it held, so that its validator sees each key as a user's.
inline bool TypeInto(QWidget& dialog, const QString& objectName, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(objectName);
    if (edit == nullptr) {
        dialog_driver::Fail(QStringLiteral("no line edit \"%1\" in %2").arg(objectName, dialog_driver::Describe(dialog)));
        return false;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return true;
}

}  // namespace byteloom::testing
