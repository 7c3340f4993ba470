#pragma once

#include "core/files/FileError.h"

#include <string>

namespace byteloom {

// How an open ended: the failure, if any, and what the user should know about
// a file that did open (the copies earlier unfinished saves left beside it).
struct OpenResult {
    FileError Error;
    // Empty when there is nothing to tell.
    std::string Notice;

    [[nodiscard]] bool Failed() const { return Error.Failed(); }
};

}  // namespace byteloom
