#include "ui/view/ViewController.h"

#include "core/commands/CommandId.h"
#include "core/view/ViewSettingsCommands.h"
#include "ui/commands/CommandActions.h"
#include "ui/view/CHexView.h"

namespace byteloom {

ViewController::ViewController(const EditorContext& context) : m_context(context)
{
    CHexView& view = m_context.View;
    SettingsStore& settings = m_context.Settings;
    for (const int commandId : {ID_VIEW_ROW_8, ID_VIEW_ROW_16, ID_VIEW_ROW_32}) {
        m_context.Commands.SetHandler(
            commandId, [&view, &settings, commandId] { ApplyRowWidth(view.Model(), settings, commandId); },
            [&view, commandId] {
                return CommandState{true, view.Model().Settings().BytesPerRow == RowWidthOf(commandId)};
            });
    }
    for (const int commandId : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET}) {
        m_context.Commands.SetHandler(commandId, [&view, &settings, commandId] {
            ApplyZoom(view.Model(), settings, commandId, [&view] { view.RebuildFont(); });
        });
    }
}

}  // namespace byteloom
