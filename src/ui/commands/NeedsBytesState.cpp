/*
 * Passes the command's state on only when the document turns empty or gets bytes.
 */
#include "ui/commands/NeedsBytesState.h"

#include "core/app/CommandRules.h"
#include "ui/commands/CommandActions.h"

namespace byteloom {

void NeedsBytesState::Update(std::int64_t documentSize)
{
    const bool hasBytes = documentSize > 0;
    // The first call always passes, as an unset optional equals no bool.
    if (m_hasBytes == hasBytes)
        return;
    m_hasBytes = hasBytes;
    m_commands.SetState(m_commandId, CommandState{hasBytes});
}

}  // namespace byteloom
