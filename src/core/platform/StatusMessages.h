#pragma once

#include <string>

namespace byteloom {

// The status bar's message area: search results and other one-line news,
// shown until the next menu use replaces them.
class StatusMessages {
public:
    virtual ~StatusMessages() = default;
    virtual void SetMessageText(const std::string& text) = 0;
};

}  // namespace byteloom
