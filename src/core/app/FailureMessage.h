#pragma once

#include <exception>
#include <string>

namespace byteloom {

// The message for a failure that reached a command, key, mouse or drop
// handler: running out of memory, or a system call the program could not
// complete. The operation did not happen; the user is told so plainly.
[[nodiscard]] std::string DescribeFailure(const std::exception_ptr& failure);

}  // namespace byteloom
