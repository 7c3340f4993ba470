#pragma once

#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string_view>
#include <vector>

namespace byteloom::fuzz {

// The C library's own wide-text conversions, in the C locale the fuzz
// programs run in, as the reference the program's readers must agree with.
// A NUL inside the text ends the C string early, so such text is never used up.
inline std::vector<wchar_t> WideCopy(std::u16string_view text)
{
    std::vector<wchar_t> wide(text.begin(), text.end());
    wide.push_back(L'\0');
    return wide;
}

struct LibraryUnsigned {
    std::uint64_t value = 0;
    std::size_t used = 0;
    bool overflow = false;
};

inline LibraryUnsigned LibraryWcstoull(std::u16string_view text, int base)
{
    const std::vector<wchar_t> wide = WideCopy(text);
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long long value = std::wcstoull(wide.data(), &end, base);
    return {value, static_cast<std::size_t>(end - wide.data()), errno == ERANGE};
}

// The whole text as one unsigned number, or none.
inline std::optional<std::uint64_t> LibraryWhole(std::u16string_view text, int base)
{
    const LibraryUnsigned converted = LibraryWcstoull(text, base);
    if (text.empty() || converted.used != text.size() || converted.overflow)
        return std::nullopt;
    return converted.value;
}

inline std::optional<double> LibraryWcstodWhole(std::u16string_view text)
{
    const std::vector<wchar_t> wide = WideCopy(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.data(), &end);
    if (text.empty() || static_cast<std::size_t>(end - wide.data()) != text.size())
        return std::nullopt;
    return value;
}

}  // namespace byteloom::fuzz
