// The reference for StartupBench: a minimal Qt Widgets program showing one
// empty QMainWindow. It ends as soon as its first frame has been painted.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>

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
