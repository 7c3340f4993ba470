#pragma once

namespace byteloom {

// Whether a menu item or shortcut can be used now, and whether it shows a check mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The mark a menu item shows: a check mark for a setting that is on or off,
// a radio mark for one choice out of several (the row widths).
enum class CommandMark { None, Check, Radio };

[[nodiscard]] CommandMark MarkOf(int commandId);

// Whether a command is disabled while the window is busy (see BusyState):
// all that edit, load, save, search, ask something in a dialog or compute at
// length. What only shows or hides a pane or changes how the bytes are laid
// out stays usable, and so do Exit (closing waits for the work itself) and
// About. A command not named here waits.
[[nodiscard]] bool CommandWaitsWhileBusy(int commandId);

}  // namespace byteloom
