// Start-up, the settings store and the message boxes of the real program.
#include "ui/app/Application.h"
#include "ui/app/CByteloomApp.h"
#include "ui/frame/CMainFrame.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/platform/QtPath.h"
#include "ui/platform/QtSettingsStore.h"

#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace byteloom {

namespace {

// Records what a message box showed, so a test can check it after the box has closed.
struct SeenBox {
    QString title;
    QString text;
    // The default is NoIcon; only the answering callback overwrites these fields.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `trigger`, which is to show a message box, and answers it with OK;
// returns what the box showed.
SeenBox AnswerMessageBox(const std::function<void()>& trigger)
{
    SeenBox seen;
    // The callback copies the title, text and icon before pressing the accept-role button, which
    // closes the box.
    testing::AnswerDialog<QMessageBox>(trigger, [&seen](QMessageBox& box) {
        seen = {box.windowTitle(), box.text(), box.icon()};
        testing::PressButton(box, QDialogButtonBox::AcceptRole);
    });
    return seen;
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before every other slot; the organization name set here is part of the native
        // settings path that the settings test checks.
        ApplyApplicationIdentity();
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    }

    void settingsLiveInTheNativeStoreUnderQuorvaneByteloom()
    {
        {
            // The inner scope ends this store before QSettings opens the same native file, so the
            // values checked there were written by the store.
            QtSettingsStore store;
            store.WriteInt("View", "BytesPerRow", 32);
            store.WriteString("Recent File List", "File1", "/data/a b.bin");
            QCOMPARE(store.ReadInt("View", "BytesPerRow", 16), 32);
            // FontPoints was never written here, so ReadInt returns the given default, 11.
            QCOMPARE(store.ReadInt("View", "FontPoints", 11), 11);
            QCOMPARE(store.ReadString("Recent File List", "File1"), std::string("/data/a b.bin"));
            // Writing an empty string is how an entry is cleared; reading it back gives an empty
            // std::string.
            store.WriteString("Recent File List", "File1", "");
            QCOMPARE(store.ReadString("Recent File List", "File1"), std::string());
        }
        // This uses the same scope, organization and application as the store, so both work on one
        // file, whose name ends in .conf under the organization folder.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Byteloom");
        QCOMPARE(settings.value("View/BytesPerRow").toInt(), 32);
        QVERIFY(settings.fileName().endsWith(QStringLiteral("Quorvane/Byteloom.conf")));

        // A value that is not a number reads as the default.
        settings.setValue("View/FontPoints", "large");
        // sync writes "large" out before a fresh store reads it.
        settings.sync();
        QtSettingsStore store;
        QCOMPARE(store.ReadInt("View", "FontPoints", 11), 11);
    }

    void stringsThatAreNotUtf8ComeBackAsTheirBytes()
    {
        // Bytes that are not valid UTF-8 must survive a write and a read unchanged.
        const std::string name = "/data/\xFF\xFE caf\xE9.bin";
        {
            QtSettingsStore store;
            store.WriteString("Recent File List", "File1", name);
            // A valid UTF-8 path, to check that real text is kept as text rather than as raw
            // bytes.
            store.WriteString("Recent File List", "File2", "/data/caf\xC3\xA9.bin");
        }
        QtSettingsStore store;
        QCOMPARE(store.ReadString("Recent File List", "File1"), name);
        QCOMPARE(store.ReadString("Recent File List", "File2"), std::string("/data/caf\xC3\xA9.bin"));
        // UTF-8 stays readable text in the file, as entries written before were.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Byteloom");
        // QSettings reads the stored File2 as a QString equal to the UTF-8 text, so it was stored
        // as readable text.
        QCOMPARE(settings.value("Recent File List/File2").toString(), QStringLiteral("/data/caf\u00E9.bin"));
        // An entry written as a QString, the way QSettings itself writes, must read through the
        // store as its UTF-8 bytes.
        settings.setValue("Recent File List/File3", QStringLiteral("/older/entry \u00E9.bin"));
        settings.sync();
        QCOMPARE(store.ReadString("Recent File List", "File3"), std::string("/older/entry \xC3\xA9.bin"));
        // Empties the three entries, so the shared settings file keeps none of these test paths.
        for (const char* key : {"File1", "File2", "File3"})
            store.WriteString("Recent File List", key, "");
    }

    void messagesAreBoxesTitledByteloomWithTheirIcon()
    {
        MessageBoxMessages messages;
        SeenBox seen = AnswerMessageBox(
            [&] { messages.ShowMessage("Not enough memory to open this file.", MessageIcon::Error); });
        QCOMPARE(seen.title, QStringLiteral("Byteloom"));
        QCOMPARE(seen.text, QStringLiteral("Not enough memory to open this file."));
        // MessageIcon::Error maps to QMessageBox::Critical, and the title is the application name,
        // not a caption passed by the caller.
        QCOMPARE(seen.icon, QMessageBox::Critical);

        // Reuses the same messages object to check the Information mapping.
        seen = AnswerMessageBox([&] { messages.ShowMessage("Nothing found.", MessageIcon::Information); });
        QCOMPARE(seen.icon, QMessageBox::Information);
    }

    void startingOnAMissingFileReportsItAndShowsNoWindow()
    {
        CByteloomApp byteloom;
        // Starts true, so the check below proves that InitInstance returned false rather than
        // never having run.
        bool started = true;
        const SeenBox seen = AnswerMessageBox([&] { started = byteloom.InitInstance({"/no/such/file.bin"}); });
        QVERIFY(!started);
        // Only the start of the text is checked; the rest may vary.
        QVERIFY(seen.text.startsWith(QStringLiteral("Failed to open document.")));
        // The frame exists even when start-up fails, but it is never shown.
        QVERIFY(!byteloom.MainFrame()->isVisible());
    }

    void startingOnAFileShowsItAndRemembersIt()
    {
        // The temporary folder and its file are removed when the test ends.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("start.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        file.close();

        CByteloomApp byteloom;
        // PathBytes turns the QString path into the byte string that InitInstance takes.
        QVERIFY(byteloom.InitInstance({PathBytes(path)}));
        CMainFrame* frame = byteloom.MainFrame();
        QVERIFY(frame->isVisible());
        QVERIFY(frame->acceptDrops());
        // The title is the file name alone, not the whole path, followed by the application name.
        QCOMPARE(frame->windowTitle(), QStringLiteral("start.bin - Byteloom"));
        QCOMPARE(frame->size(), QSize(1180, 760));
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Quorvane", "Byteloom");
        // A successful start-up records the file as the first recent entry.
        QCOMPARE(settings.value("Recent File List/File1").toString(), path);
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("byteloom"));
    }

    void startingWithoutAFileShowsAnUntitledDocument()
    {
        CByteloomApp byteloom;
        QVERIFY(byteloom.InitInstance({}));
        QCOMPARE(byteloom.MainFrame()->windowTitle(), QStringLiteral("Untitled - Byteloom"));
    }

    void anEmptyArgumentStartsAnUntitledDocument()
    {
        CByteloomApp byteloom;
        // An empty string is treated like no argument at all.
        QVERIFY(byteloom.InitInstance({""}));
        QVERIFY(byteloom.MainFrame()->isVisible());
        QCOMPARE(byteloom.MainFrame()->windowTitle(), QStringLiteral("Untitled - Byteloom"));
    }

    void startingOnANameThatIsNotUtf8OpensItAndRemembersItsBytes()
    {
        QTemporaryDir folder;
        // The folder path is made into bytes first and bytes that are not UTF-8 are appended, so
        // the name can only be created through std::fopen.
        const std::string path = PathBytes(folder.path()) + "/\xFF\xFE.bin";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        QVERIFY(file != nullptr);
        std::fputs("abc", file);
        std::fclose(file);

        CByteloomApp byteloom;
        QVERIFY(byteloom.InitInstance({path}));
        // The two bytes that are not UTF-8 appear as two replacement characters in the title.
        QCOMPARE(byteloom.MainFrame()->windowTitle(), QStringLiteral("\uFFFD\uFFFD.bin - Byteloom"));
        QtSettingsStore store;
        // The recent list keeps the exact bytes, not the replaced text, so the same file can be
        // named again.
        QCOMPARE(store.ReadString("Recent File List", "File1"), path);
        // QTemporaryDir cannot remove names that are not UTF-8.
        std::filesystem::remove(path);
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::ApplicationTest)
#include "ApplicationTest.moc"
