#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace byteloom::testing {

// What became of a modal dialog a command opened.
struct DialogOutcome {
    bool Shown = false;
    // The dialog was still open after the answer; it was then cancelled.
    bool LeftOpen = false;
};

// Runs `trigger`, which may open a modal dialog of type Dialog, and once the
// dialog runs hands it to `answer`. A dialog the answer leaves open is
// cancelled, so that the trigger always returns.
template <typename Dialog>
DialogOutcome AnswerDialog(const std::function<void()>& trigger, const std::function<void(Dialog&)>& answer)
{
    DialogOutcome outcome;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        outcome.Shown = true;
        answer(*dialog);
        if (dialog->isVisible()) {
            outcome.LeftOpen = true;
            dialog->reject();
        }
    });
    // The timer only fires while a dialog's own event loop runs: a trigger
    // that opens nothing returns before it can.
    poll.start();
    trigger();
    return outcome;
}

// Whether `trigger` opened any modal dialog (which is then cancelled).
inline bool OpensDialog(const std::function<void()>& trigger)
{
    return AnswerDialog<QDialog>(trigger, [](QDialog& dialog) { dialog.reject(); }).Shown;
}

}  // namespace byteloom::testing
