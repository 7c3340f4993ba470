#include "ui/app/Application.h"

#include "ui/about/Emblem.h"
#include "ui/app/CByteloomApp.h"
#include "ui/platform/QtPath.h"

#include <QApplication>
#include <QCommandLineParser>

namespace byteloom {

void ApplyApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Byteloom"));
    QApplication::setApplicationVersion(QStringLiteral(BYTELOOM_VERSION));
    // Matches the installed byteloom.desktop, so that the desktop groups the
    // windows under the program's own entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("byteloom"));
    // Windows and dialogs show the emblem where the desktop has no installed icon to use.
    QApplication::setWindowIcon(ApplicationIcon());
}

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    ApplyApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Byteloom, a hex editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The file to open."),
                                 QStringLiteral("[file]"));
    parser.process(application);

    // A file name need not be UTF-8: the path opened is the argument's own bytes.
    CByteloomApp byteloom;
    if (!byteloom.InitInstance(ArgumentBytes(parser.positionalArguments(), argc, argv)))
        return 1;
    return QApplication::exec();
}

}  // namespace byteloom
