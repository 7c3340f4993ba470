#pragma once

#include <cstdint>

namespace byteloom {

class CHexDoc;
class UserMessages;

// ReplaceRange at the boundary of a command: when the document cannot get the
// memory for the edit it stays as it was, `outOfMemoryMessage` is shown with
// the error icon and the result is false.
bool ReplaceOrReport(CHexDoc& document, std::int64_t offset, std::int64_t length, const std::uint8_t* newBytes,
                     std::int64_t count, UserMessages& messages, const char* outOfMemoryMessage);

}  // namespace byteloom
