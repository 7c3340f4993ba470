#include "ui/app/Application.h"

#include <QApplication>
#include <QMainWindow>

namespace byteloom {

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Byteloom"));
    QApplication::setApplicationVersion(QStringLiteral(BYTELOOM_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Byteloom"));
    window.resize(1180, 760);
    window.show();
    return QApplication::exec();
}

}  // namespace byteloom
