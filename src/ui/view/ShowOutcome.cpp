/*
 * Hands a command's outcome to ApplyCommandOutcome, using the context view's model and the
 * window's status, beep and message services.
 */
#include "ui/view/ShowOutcome.h"

#include "core/view/ApplyCommandOutcome.h"
#include "ui/commands/EditorContext.h"
#include "ui/view/CHexView.h"

namespace byteloom {

void ShowOutcome(const EditorContext& context, const CommandOutcome& outcome)
{
    ApplyCommandOutcome({context.View.Model(), context.Status, context.Beep, context.Messages}, outcome);
}

}  // namespace byteloom
