#pragma once

class QMainWindow;

namespace byteloom {

class Beeper;
class BusyState;
class CHexDoc;
class CHexView;
class ClipboardText;
class CommandActions;
class DocumentPrompts;
class RecentFileList;
class SettingsStore;
class StatusMessages;
class UserMessages;

// What a feature controller works with: the one document, the view, the
// window's commands and the platform's services. All outlive the controllers.
struct EditorContext {
    CHexDoc& Document;
    CHexView& View;
    CommandActions& Commands;
    QMainWindow& Window;
    SettingsStore& Settings;
    RecentFileList& RecentFiles;
    DocumentPrompts& Prompts;
    UserMessages& Messages;
    StatusMessages& Status;
    Beeper& Beep;
    ClipboardText& Clipboard;
    // Whether a load, save, search or long computation runs, letting the
    // window's events through.
    BusyState& Busy;
};

}  // namespace byteloom
