#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace byteloom::testing {

// Answers the next modal dialog of type Dialog once it shows, and no other:
// it stops looking as soon as it has answered, or when it goes out of scope,
// so a dialog that never came cannot leave it behind to answer a later one.
// A dialog the answer leaves open is cancelled, so that the command that
// opened it returns and the test fails on what it checks instead of hanging
// until it is killed, with its output lost.
template <typename Dialog>
class NextDialogAnswer {
public:
    explicit NextDialogAnswer(std::function<void(Dialog*)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Look(); });
        m_timer.start();
    }
    NextDialogAnswer(const NextDialogAnswer&) = delete;
    NextDialogAnswer& operator=(const NextDialogAnswer&) = delete;

    [[nodiscard]] bool Answered() const { return m_answered; }
    // The answer did not close the dialog (and it was cancelled).
    [[nodiscard]] bool LeftOpen() const { return m_leftOpen; }

private:
    void Look()
    {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        m_timer.stop();
        m_answered = true;
        m_answer(dialog);
        if (dialog->isVisible()) {
            m_leftOpen = true;
            dialog->reject();
        }
    }

    std::function<void(Dialog*)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
    bool m_leftOpen = false;
};

}  // namespace byteloom::testing
