// The reference for StartupBench: a minimal Qt Widgets program showing one
// empty QMainWindow. It ends as soon as its first frame has been painted.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdlib>
#include <unistd.h>

namespace {

// Ends the process once the paint that is under way has reached the screen.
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

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaintExit firstPaint;
    application.installEventFilter(&firstPaint);
    QMainWindow window;
    window.resize(1180, 760);
    window.show();
    return QApplication::exec();
}
