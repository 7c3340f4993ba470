#pragma once

#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

namespace byteloom {

// The Help menu's About command.
class AboutController : public FeatureController {
public:
    explicit AboutController(const EditorContext& context);
};

}  // namespace byteloom
