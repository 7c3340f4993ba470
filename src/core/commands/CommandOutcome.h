#pragma once

#include "core/caret/CaretPlacement.h"
#include "core/platform/Beeper.h"
#include "core/platform/UserMessages.h"

#include <optional>
#include <string>
#include <utility>

namespace byteloom {

// A message box a command asks for once it has run.
struct OutcomeMessage {
    std::string Text;
    MessageIcon Icon = MessageIcon::Information;
    friend bool operator==(const OutcomeMessage&, const OutcomeMessage&) = default;
};

// What a command or a gesture asks of the window once it has run. The bytes
// have already changed (or not) through the document, which told its
// observers; everything else the user sees of the command is here, applied
// in one place in this order: the caret, the status text, the beep, the
// messages.
struct CommandOutcome {
    // None: caret, selection and nibble stay where they are.
    std::optional<CaretPlacement> Placement;
    // For the status bar's message pane; empty leaves it alone.
    std::string StatusText;
    std::optional<BeepKind> Beep;
    // A step the command went on past went wrong (a file it was asked to put
    // back could not be restored before it was opened): told first.
    std::optional<OutcomeMessage> EarlierMessage;
    std::optional<OutcomeMessage> Message;
    // False when the command did not do what was asked: it failed, was
    // refused or cancelled. Callers that go on only after success (closing
    // the window after a save) read it.
    bool Succeeded = true;

    [[nodiscard]] static CommandOutcome Placed(CaretPlacement placement)
    {
        CommandOutcome outcome;
        outcome.Placement = placement;
        return outcome;
    }
    // A failure the user is told of in a message box.
    [[nodiscard]] static CommandOutcome Failure(std::string text, MessageIcon icon = MessageIcon::Error)
    {
        CommandOutcome outcome;
        outcome.Message = OutcomeMessage{std::move(text), icon};
        outcome.Succeeded = false;
        return outcome;
    }
    // A refusal the user hears: nothing changed.
    [[nodiscard]] static CommandOutcome Refused(BeepKind beep = BeepKind::Default)
    {
        CommandOutcome outcome;
        outcome.Beep = beep;
        outcome.Succeeded = false;
        return outcome;
    }
    // Cancelled by the user: nothing changed and nothing is said.
    [[nodiscard]] static CommandOutcome Cancelled()
    {
        CommandOutcome outcome;
        outcome.Succeeded = false;
        return outcome;
    }
};

}  // namespace byteloom
