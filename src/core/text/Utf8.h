#pragma once

#include <string>
#include <string_view>

namespace byteloom {

// UTF-16 text as UTF-8 bytes. A surrogate without its partner becomes
// U+FFFD (EF BF BD); nothing else is changed, line ends and NULs included.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace byteloom
