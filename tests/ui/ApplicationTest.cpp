// Start-up, the settings store and the message boxes of the real program.
#include "ui/app/Application.h"
#include "ui/app/CByteloomApp.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/platform/QtSettingsStore.h"
#include "ui/frame/CMainFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace byteloom {

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with OK, remembering what it showed.
void AnswerNextMessageBox(SeenBox& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            AnswerNextMessageBox(seen);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ApplyApplicationIdentity();
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    }

    void settingsLiveInTheNativeStoreUnderQuorvaneByteloom()
    {
        {
            QtSettingsStore store;
            store.WriteInt("View", "BytesPerRow", 32);
            store.WriteString("Recent File List", "File1", "/data/a b.bin");
            QCOMPARE(store.ReadInt("View", "BytesPerRow", 16), 32);
            QCOMPARE(store.ReadInt("View", "FontPoints", 11), 11);
            QCOMPARE(store.ReadString("Recent File List", "File1"), std::string("/data/a b.bin"));
            store.WriteString("Recent File List", "File1", "");
            QCOMPARE(store.ReadString("Recent File List", "File1"), std::string());
        }
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Byteloom");
        QCOMPARE(settings.value("View/BytesPerRow").toInt(), 32);
        QVERIFY(settings.fileName().endsWith(QStringLiteral("Quorvane/Byteloom.conf")));

        // A value that is not a number reads as the default.
        settings.setValue("View/FontPoints", "large");
        settings.sync();
        QtSettingsStore store;
        QCOMPARE(store.ReadInt("View", "FontPoints", 11), 11);
    }

    void messagesAreBoxesTitledByteloomWithTheirIcon()
    {
        MessageBoxMessages messages;
        SeenBox seen;
        AnswerNextMessageBox(seen);
        messages.ShowMessage("Not enough memory to open this file.", MessageIcon::Error);
        QCOMPARE(seen.title, QStringLiteral("Byteloom"));
        QCOMPARE(seen.text, QStringLiteral("Not enough memory to open this file."));
        QCOMPARE(seen.icon, QMessageBox::Critical);

        AnswerNextMessageBox(seen);
        messages.ShowMessage("Nothing found.", MessageIcon::Information);
        QCOMPARE(seen.icon, QMessageBox::Information);
    }

    void startingOnAMissingFileReportsItAndShowsNoWindow()
    {
        CByteloomApp byteloom;
        SeenBox seen;
        AnswerNextMessageBox(seen);
        QVERIFY(!byteloom.InitInstance({QStringLiteral("/no/such/file.bin")}));
        QVERIFY(seen.text.startsWith(QStringLiteral("Failed to open document.")));
        QVERIFY(!byteloom.MainFrame()->isVisible());
    }

    void startingOnAFileShowsItAndRemembersIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("start.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        file.close();

        CByteloomApp byteloom;
        QVERIFY(byteloom.InitInstance({path}));
        CMainFrame* frame = byteloom.MainFrame();
        QVERIFY(frame->isVisible());
        QVERIFY(frame->acceptDrops());
        QCOMPARE(frame->windowTitle(), QStringLiteral("start.bin - Byteloom"));
        QCOMPARE(frame->size(), QSize(1180, 760));
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Byteloom");
        QCOMPARE(settings.value("Recent File List/File1").toString(), path);
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("byteloom"));
    }

    void startingWithoutAFileShowsAnUntitledDocument()
    {
        CByteloomApp byteloom;
        QVERIFY(byteloom.InitInstance({}));
        QCOMPARE(byteloom.MainFrame()->windowTitle(), QStringLiteral("Untitled - Byteloom"));
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ApplicationTest)
#include "ApplicationTest.moc"
