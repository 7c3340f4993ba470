#pragma once

#include "core/edit/ClipboardForms.h"
#include "core/edit/InsertBytesCommand.h"
#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

#include <optional>

namespace byteloom {

struct CommandState;

// The Edit menu's editing commands: Undo and Redo, the clipboard exports,
// Cut and Paste, Delete, Select All, the typing mode and Insert Bytes with
// its dialog. Each command's rule is the core's; the controller reads the
// document, the view and the clipboard for it and shows the outcome. The
// states follow the view's changes (which include every change of the
// bytes) and the clipboard's.
class EditController : public FeatureController {
public:
    explicit EditController(const EditorContext& context);
    ~EditController() override;

private:
    void RegisterCommands();
    void RegisterCommand(int commandId, void (EditController::*handler)());
    [[nodiscard]] CommandState StateOf(int commandId) const;
    // Every command's state, from the document and the view as they are now.
    void UpdateStates();
    void OnClipboardChanged();

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void CopyHexString();
    void CopyCArray();
    void Paste();
    void Delete();
    void SelectAll();
    void ToggleInsertMode();
    void InsertBytes();

    void CopyAs(ClipboardForm form);
    // The Insert Bytes dialog, fresh every time; none when it was cancelled.
    [[nodiscard]] std::optional<InsertBytesValues> AskInsertBytes();

    EditorContext m_context;
    // Asked of the clipboard only when it changes: asking may mean asking another program.
    bool m_clipboardHasText = false;
};

}  // namespace byteloom
