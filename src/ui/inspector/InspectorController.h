#pragma once

#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

namespace byteloom {

class CInspectorPane;

// The Data Inspector: its pane docked at the right of the window, the View
// menu's command that shows and hides it (checked while it is shown), and
// the pane following every caret move and edit.
class InspectorController : public FeatureController {
public:
    explicit InspectorController(const EditorContext& context);
    ~InspectorController() override;
    InspectorController(const InspectorController&) = delete;
    InspectorController& operator=(const InspectorController&) = delete;

    [[nodiscard]] CInspectorPane& Pane() const { return *m_pane; }

private:
    // The values of the bytes at the caret, after every caret move and edit.
    void FollowCaret();

    EditorContext m_context;
    CInspectorPane* m_pane = nullptr;
};

}  // namespace byteloom
