/*
 * Binds the Edit commands to member handlers and keeps their enabled and checked states current.
 * StateOf gathers the document's size and undo history, the view's caret, anchor and mode, and the
 * cached clipboard flag, then lets the core's rules decide. UpdateStates runs at construction and
 * on each status refresh of the view, while a clipboard change updates Paste alone. Each handler
 * calls a core command and hands its outcome to ShowOutcome.
 */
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


namespace byteloom {

namespace {

// The commands whose states UpdateStates sets; a command bound in RegisterCommands but left out
// here would stay usable from Bind on, whatever the document holds.
constexpr int kEditCommands[] = {ID_EDIT_UNDO,        ID_EDIT_REDO,   ID_EDIT_CUT,    ID_EDIT_COPY,
                                 ID_EDIT_COPY_HEX,    ID_EDIT_COPY_C_ARRAY, ID_EDIT_PASTE, ID_EDIT_DELETE,
                                 ID_EDIT_SELECT_ALL,  ID_EDIT_INSERT_MODE,  ID_EDIT_INSERT_BYTES};

}  // namespace

EditController::EditController(const EditorContext& context) : m_context(context)
{
    // Binding comes first: Bind makes each command usable, and the UpdateStates call at the end
    // then sets the real states.
    RegisterCommands();
    // Paste is usable exactly while the clipboard holds text; another program
    // may put text there at any time, and its shortcut must follow at once.
    m_clipboardHasText = m_context.Clipboard.HasText();
    m_context.Clipboard.SetChangeListener([this] { OnClipboardChanged(); });
    connect(&m_context.View, &CHexView::statusRefreshRequested, this, &EditController::UpdateStates);
    UpdateStates();
}

EditController::~EditController()
{
    // The listener captures this; clearing it keeps the clipboard from calling into a destroyed
    // controller.
    m_context.Clipboard.SetChangeListener({});
}

void EditController::UpdateStates()
{
    for (const int commandId : kEditCommands)
        m_context.Commands.SetState(commandId, StateOf(commandId));
}

void EditController::OnClipboardChanged()
{
    m_clipboardHasText = m_context.Clipboard.HasText();
    m_context.Commands.SetState(ID_EDIT_PASTE, StateOf(ID_EDIT_PASTE));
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

// The member pointer is wrapped in a lambda over this, and with this as the owner the binding
// lasts only as long as the controller.
void EditController::RegisterCommand(int commandId, void (EditController::*handler)())
{
    m_context.Commands.Bind(commandId, this, [this, handler] { (this->*handler)(); });
}

CommandState EditController::StateOf(int commandId) const
{
    const CHexDoc& document = m_context.Document;
    const ViewState& state = m_context.View.State();
    const EditCommandInputs inputs{document.Size(),    state.CaretOffset,   state.SelectionAnchor, m_clipboardHasText,
                                   document.CanUndo(), document.CanRedo(), state.InsertMode};
    // When the rule has no answer for a command (an empty optional), the command counts as
    // disabled.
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
    // Plain Copy takes its form from the column the view is in, as CopyFormFor maps it.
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
    // Select All reads only the document's size, not the view's caret or selection.
    ShowOutcome(m_context, SelectAllCommand(m_context.Document.Size()));
}

void EditController::ToggleInsertMode()
{
    // The typing mode belongs to the view's key handling, not to the document, so the toggle goes
    // through View.Keys().
    ShowOutcome(m_context, m_context.View.Keys().ToggleInsertMode());
}

void EditController::InsertBytes()
{
    // A cancelled dialog leaves the document as it is and shows no outcome.
    const std::optional<InsertBytesValues> values = AskInsertBytes();
    if (!values)
        return;
    ShowOutcome(m_context, InsertBytesCommand(m_context.Document, m_context.View.State(), *values));
}

std::optional<InsertBytesValues> EditController::AskInsertBytes()
{
    // The dialog lives on the stack with the view as parent and runs modally; its values are
    // copied out before it is destroyed at return.
    CInsertDlg dialog(m_context.Messages, &m_context.View);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}

}  // namespace byteloom
