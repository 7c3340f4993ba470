/*
 * Opens the starting file, or a new document when no path is given, through the frame's File
 * commands, and applies the outcome to the view.
 */
#include "ui/app/StartDocument.h"

#include "core/app/FileCommands.h"
#include "core/view/ApplyCommandOutcome.h"
#include "ui/frame/CMainFrame.h"
#include "ui/view/CHexView.h"

namespace byteloom {

bool StartDocument(CMainFrame& frame, const std::string& path, Beeper& beeper, UserMessages& messages)
{
    const CommandOutcome started = path.empty() ? frame.Files().FileNew() : frame.Files().OpenDocumentFile(path);
    // The outcome is applied whether or not it succeeded, before its success is returned.
    ApplyCommandOutcome({frame.View()->Model(), frame, beeper, messages}, started);
    return started.Succeeded;
}

}  // namespace byteloom
