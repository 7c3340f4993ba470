/*
 * Binds the three row-width commands and the three zoom commands to the view for this controller.
 * A row-width command applies its width to the model and the settings, then re-marks which width
 * is checked; a zoom command goes through ApplyZoom with a callback that rebuilds the view's font.
 * The marks are also set once here, so the menu matches the width already in use.
 */
#include "ui/view/ViewController.h"

#include "core/commands/CommandId.h"
#include "core/view/ViewSettingsCommands.h"
#include "ui/commands/CommandActions.h"
#include "ui/view/CHexView.h"

namespace byteloom {

namespace {

constexpr int kRowWidthCommands[] = {ID_VIEW_ROW_8, ID_VIEW_ROW_16, ID_VIEW_ROW_32};

}  // namespace

ViewController::ViewController(const EditorContext& context) : m_context(context)
{
    CHexView& view = m_context.View;
    SettingsStore& settings = m_context.Settings;
    for (const int commandId : kRowWidthCommands) {
        m_context.Commands.Bind(commandId, this, [this, &view, &settings, commandId] {
            ApplyRowWidth(view.Model(), settings, commandId);
            UpdateRowWidthMarks();
        });
    }
    for (const int commandId : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET}) {
        m_context.Commands.Bind(commandId, this, [&view, &settings, commandId] {
            // The font rebuild is passed as a callback, so ApplyZoom decides whether and when the
            // view's font follows the new size.
            ApplyZoom(view.Model(), settings, commandId, [&view] { view.RebuildFont(); });
        });
    }
    UpdateRowWidthMarks();
}

void ViewController::UpdateRowWidthMarks()
{
    const int bytesPerRow = m_context.View.Model().Settings().BytesPerRow;
    // Every width command stays enabled; only the one whose width equals the model's bytes per row
    // is checked, so with 16 per row only the 16 command is checked.
    for (const int commandId : kRowWidthCommands)
        m_context.Commands.SetState(commandId, CommandState{true, bytesPerRow == RowWidthOf(commandId)});
}

}  // namespace byteloom
