#pragma once

#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

namespace byteloom {

// The window's own commands: Exit and showing or hiding the status bar.
class WindowController : public FeatureController {
public:
    explicit WindowController(const EditorContext& context);

private:
    void ToggleStatusBar();
    // The check mark, while the bar is shown; only the command hides it.
    void UpdateStatusBarMark();

    EditorContext m_context;
};

}  // namespace byteloom
