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

    EditorContext m_context;
};

}  // namespace byteloom
