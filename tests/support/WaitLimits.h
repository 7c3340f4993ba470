#pragma once

namespace byteloom::testing {

// How long a Qt test waits for what the event loop brings in its own time (a
// window exposed or activated, the keyboard focus, a menu or dialog shown, a
// queued command, a file-change notice) before it calls the wait a failure.
// Qt's default of five seconds is too short on a machine busy with other
// builds, or right after another program's gigabytes of I/O pushed the
// toolkit's code and fonts out of the page cache: the first paint of a window
// then reads them back from a disk that is busy writing. A wait ends as soon
// as its condition holds, so the long limit costs a passing test nothing.
// Pass it to QTRY_*_WITH_TIMEOUT, qWaitForWindowExposed/Active and qWaitFor.
inline constexpr int kEventWaitMs = 30000;

}  // namespace byteloom::testing
