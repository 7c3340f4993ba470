#pragma once

#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

namespace byteloom {

// The View menu's row widths (one radio mark on the width in use) and the
// zoom commands, which Ctrl with the wheel runs too.
class ViewController : public FeatureController {
public:
    explicit ViewController(const EditorContext& context);

private:
    // The radio mark on the width in use; only these commands change it.
    void UpdateRowWidthMarks();

    EditorContext m_context;
};

}  // namespace byteloom
