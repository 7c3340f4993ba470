#include "ui/edit/EditController.h"

#include "core/app/CommandRules.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/edit/ClipboardCommands.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/EditCommandRules.h"
#include "core/edit/JournalCommands.h"
#include "core/edit/PasteCommand.h"
#include "core/edit/SelectAllCommand.h"
#include "core/platform/ClipboardText.h"
#include "ui/commands/CommandActions.h"
#include "ui/edit/CInsertDlg.h"
#include "ui/view/CHexView.h"
#include "ui/view/ShowOutcome.h"

#include <QApplication>
#include <QClipboard>

namespace byteloom {

EditController::EditController(const EditorContext& context) : m_context(context)
{
    RegisterCommands();
    // Paste is usable exactly while the clipboard holds text; another program
    // may put text there at any time, and its shortcut must follow at once.
    if (QClipboard* clipboard = QApplication::clipboard(); clipboard != nullptr)
        QObject::connect(clipboard, &QClipboard::dataChanged, &m_context.Commands, &CommandActions::RefreshStates);
}

void EditController::RegisterCommands()
{
    RegisterCommand(ID_EDIT_UNDO, &EditController::Undo);
    RegisterCommand(ID_EDIT_REDO, &EditController::Redo);
    RegisterCommand(ID_EDIT_CUT, &EditController::Cut);
    RegisterCommand(ID_EDIT_COPY, &EditController::Copy);
    RegisterCommand(ID_EDIT_COPY_HEX, &EditController::CopyHexString);
    RegisterCommand(ID_EDIT_COPY_C_ARRAY, &EditController::CopyCArray);
    RegisterCommand(ID_EDIT_PASTE, &EditController::Paste);
    RegisterCommand(ID_EDIT_DELETE, &EditController::Delete);
    RegisterCommand(ID_EDIT_SELECT_ALL, &EditController::SelectAll);
    RegisterCommand(ID_EDIT_INSERT_MODE, &EditController::ToggleInsertMode);
    RegisterCommand(ID_EDIT_INSERT_BYTES, &EditController::InsertBytes);
}

void EditController::RegisterCommand(int commandId, void (EditController::*handler)())
{
    m_context.Commands.SetHandler(
        commandId, [this, handler] { (this->*handler)(); }, [this, commandId] { return StateOf(commandId); });
}

CommandState EditController::StateOf(int commandId) const
{
    const CHexDoc& document = m_context.Document;
    const ViewState& state = m_context.View.State();
    // Only Paste needs to ask the clipboard, which may mean asking another program.
    const bool clipboardHasText = commandId == ID_EDIT_PASTE && m_context.Clipboard.HasText();
    const EditCommandInputs inputs{document.Size(),    state.CaretOffset,   state.SelectionAnchor, clipboardHasText,
                                   document.CanUndo(), document.CanRedo(), state.InsertMode};
    return {EditCommandEnabled(commandId, inputs).value_or(false), EditCommandChecked(commandId, inputs)};
}

void EditController::Undo()
{
    ShowOutcome(m_context, UndoCommand(m_context.Document));
}

void EditController::Redo()
{
    ShowOutcome(m_context, RedoCommand(m_context.Document));
}

void EditController::Cut()
{
    ShowOutcome(m_context, CutCommand(m_context.Document, m_context.View.State(), m_context.Clipboard));
}

void EditController::Copy()
{
    CopyAs(CopyFormFor(m_context.View.State().Column));
}

void EditController::CopyHexString()
{
    CopyAs(ClipboardForm::HexString);
}

void EditController::CopyCArray()
{
    CopyAs(ClipboardForm::CArray);
}

void EditController::CopyAs(ClipboardForm form)
{
    ShowOutcome(m_context, CopyCommand(m_context.Document, m_context.View.State(), form, m_context.Clipboard));
}

void EditController::Paste()
{
    ShowOutcome(m_context, PasteCommand(m_context.Document, m_context.View.State(), m_context.Clipboard));
}

void EditController::Delete()
{
    ShowOutcome(m_context, DeleteCommand(m_context.Document, m_context.View.State()));
}

void EditController::SelectAll()
{
    ShowOutcome(m_context, SelectAllCommand(m_context.Document.Size()));
}

void EditController::ToggleInsertMode()
{
    ShowOutcome(m_context, m_context.View.Keys().ToggleInsertMode());
}

void EditController::InsertBytes()
{
    const std::optional<InsertBytesValues> values = AskInsertBytes();
    if (!values)
        return;
    ShowOutcome(m_context, InsertBytesCommand(m_context.Document, m_context.View.State(), *values));
}

std::optional<InsertBytesValues> EditController::AskInsertBytes()
{
    CInsertDlg dialog(m_context.Messages, &m_context.View);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}

}  // namespace byteloom
