#pragma once

namespace byteloom {

// Whether a menu item or shortcut can be used now, and whether it shows a check mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// What the command states depend on, read from the document, the view and
// the window each time the states are refreshed.
struct CommandContext {
    bool canUndo = false;
    bool canRedo = false;
    bool insertMode = false;
    bool statusBarVisible = true;
    bool inspectorVisible = false;
    int bytesPerRow = 16;
};

// The mark a menu item shows: a check mark for a setting that is on or off,
// a radio mark for one choice out of several (the row widths).
enum class CommandMark { None, Check, Radio };

[[nodiscard]] CommandMark MarkOf(int commandId);

// The state of a command that has a handler, by the rules of the program.
// Commands without a rule are always enabled and never checked.
[[nodiscard]] CommandState DefaultCommandState(int commandId, const CommandContext& context);

}  // namespace byteloom
