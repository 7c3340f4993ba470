#pragma once

#include <QObject>

namespace byteloom {

// One feature of the editor (files, editing, search, the inspector, ...): it
// binds the commands it carries out to the window's commands, with itself as
// their owner, sets their enabled and checked states from the changes it
// watches, and owns its dialogs or panes. The main window only creates the
// controllers.
class FeatureController : public QObject {
public:
    ~FeatureController() override = default;
};

}  // namespace byteloom
