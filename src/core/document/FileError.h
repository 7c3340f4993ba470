#pragma once

#include <string>

namespace byteloom {

// Why a load or a save did not complete, with the text the user sees.
struct FileError {
    enum class Kind { None, Open, TooLarge, OutOfMemory, Read, Write, Cancelled };
    Kind kind = Kind::None;
    std::string message;

    [[nodiscard]] bool Failed() const { return kind != Kind::None; }
};

// "<headline>\n\n<path>: <system reason>"
[[nodiscard]] std::string DescribeSystemError(const std::string& headline, const std::string& path, int error);

}  // namespace byteloom
