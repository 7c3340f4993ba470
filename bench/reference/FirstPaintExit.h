#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <unistd.h>

// Installed on the application, ends the process once the first paint under
// way has reached the screen: the start-up programs measure time to it.
class FirstPaintExit : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
