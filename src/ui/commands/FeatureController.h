#pragma once

namespace byteloom {

// One feature of the editor (files, editing, search, the inspector, ...): it
// registers its commands' handlers and their enabled and checked rules with
// the window's commands, and owns its dialogs or panes. The main window only
// creates the controllers and tells them when the view's state changed.
class FeatureController {
public:
    virtual ~FeatureController() = default;
    // The caret, the selection, the typing mode or the bytes changed; the
    // status bar has just been brought up to date.
    virtual void OnStatusRefresh() {}
};

}  // namespace byteloom
