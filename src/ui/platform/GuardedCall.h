#pragma once

#include "core/app/FailureMessage.h"
#include "core/platform/UserMessages.h"

#include <exception>

namespace byteloom {

// Runs an event or command handler so that nothing it throws unwinds through
// Qt: a failure is shown to the user (when there is somewhere to show it)
// and the handler is simply over. The core changes nothing on failure.
template <typename Handler>
void RunGuarded(UserMessages* messages, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        if (messages == nullptr)
            return;
        try {
            messages->ShowMessage(DescribeFailure(std::current_exception()), MessageIcon::Error);
        } catch (...) {
            // Not even the message could be shown; the program carries on.
        }
    }
}

}  // namespace byteloom
