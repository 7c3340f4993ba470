#pragma once

namespace byteloom {

// Marks a command busy for as long as a long load, save, search or
// replacement runs: its progress dialog lets events through, and no second
// such command may start inside it.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

}  // namespace byteloom
