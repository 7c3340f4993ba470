#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

class CommandActions;

// The state of a command that needs at least one byte to work on (Find All,
// the checksums): set when the document became empty or got bytes, and at
// no other change.
class NeedsBytesState {
public:
    NeedsBytesState(CommandActions& commands, int commandId) : m_commands(commands), m_commandId(commandId) {}

    void Update(std::int64_t documentSize);

private:
    CommandActions& m_commands;
    int m_commandId;
    std::optional<bool> m_hasBytes;
};

}  // namespace byteloom
