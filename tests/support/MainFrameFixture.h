#pragma once

#include "core/app/FileCommands.h"
#include "core/app/RecentFileList.h"
#include "core/document/CHexDoc.h"
#include "support/FakeClipboard.h"
#include "support/MemorySettings.h"
#include "support/RecordingBeeper.h"
#include "support/RecordingMessages.h"
#include "support/ScriptedPrompts.h"
#include "support/WaitLimits.h"
#include "ui/app/StartDocument.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/StatusBarPanes.h"
#include "ui/platform/MessageBoxMessages.h"
#include "ui/view/CHexView.h"

#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace byteloom::testing {

// A main window with every platform service replaced by a recording fake:
// scripted file dialogs, recorded messages and beeps, an in-memory clipboard
// (or, when asked, Qt's own) and settings. Files live in a temporary folder of its own.
// With real dialogs, the window's questions, file dialogs and message boxes
// are its own, as the program shows them.
struct MainFrameFixture {
    enum class Clipboard { Fake, System };
    enum class Dialogs { Scripted, Real };

    explicit MainFrameFixture(Clipboard clipboardKind = Clipboard::Fake, Dialogs dialogs = Dialogs::Scripted)
    {
        FramePlatform platform;
        if (dialogs == Dialogs::Scripted) {
            platform.Prompts = &prompts;
            platform.Messages = &messages;
        }
        platform.Beep = &beeper;
        platform.Clipboard = clipboardKind == Clipboard::Fake ? &clipboard : nullptr;
        frame = std::make_unique<CMainFrame>(document, settings, recentFiles, platform);
        if (dialogs == Dialogs::Real) {
            boxMessages.SetParent(frame.get());
            shownMessages = &boxMessages;
        }
    }
    ~MainFrameFixture()
    {
        frame.reset();
        // QTemporaryDir cannot remove names that are not UTF-8.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString(), ignored);
    }
    MainFrameFixture(const MainFrameFixture&) = delete;
    MainFrameFixture& operator=(const MainFrameFixture&) = delete;

    // Writes `bytes` to a file of the folder and returns its path.
    [[nodiscard]] QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString filePath = folder.filePath(name);
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return filePath;
    }
    [[nodiscard]] static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opens a file holding `bytes` through the File commands, as a user would.
    bool Open(const QByteArray& bytes, const QString& name = QStringLiteral("data.bin"))
    {
        path = WriteFile(name, bytes);
        return OpenPath(path.toStdString());
    }
    // Opens `filePath` as the command line does, and shows what the open
    // asks for in the window; true when the file opened.
    bool OpenPath(const std::string& filePath)
    {
        return StartDocument(*frame, filePath, beeper, *shownMessages);
    }
    void ShowAndFocus()
    {
        frame->show();
        frame->activateWindow();
        frame->View()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(frame->View()->hasFocus(), testing::kEventWaitMs);
    }
    [[nodiscard]] QByteArray DocumentBytes() const
    {
        QByteArray bytes(static_cast<qsizetype>(document.Size()), Qt::Uninitialized);
        document.Bytes().Read(0, document.Size(), reinterpret_cast<std::uint8_t*>(bytes.data()));
        return bytes;
    }
    // The text of indicator pane 1..4 of the status bar.
    [[nodiscard]] QString Pane(int index) const { return frame->StatusPanes().Pane(index)->text(); }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    RecordingMessages messages;
    MessageBoxMessages boxMessages;
    RecordingBeeper beeper;
    FakeClipboard clipboard;
    MemorySettings settings;
    CHexDoc document;
    RecentFileList recentFiles{settings};
    QString path;
    // Where the File commands' messages go: the recording, or with real
    // dialogs the program's own message boxes.
    UserMessages* shownMessages = &messages;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace byteloom::testing
