#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace byteloom::fuzz {

// A broken rule ends the run at once, so that libFuzzer keeps the input that
// broke it (a crash file) and prints which rule it was.
[[noreturn]] inline void Fail(const char* file, int line, const char* condition, const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                \
    do {                                                                             \
        if (!(condition))                                                            \
            ::byteloom::fuzz::Fail(__FILE__, __LINE__, #condition, (detail));        \
    } while (false)

// Text as the user might type it, made from raw bytes so that seed files stay
// readable: a byte below 0xF0 is the unit of the same value (ASCII and most of
// Latin-1); 0xF0..0xFF takes the next two bytes as any UTF-16 unit, so that
// surrogates, wide digits and other white space can appear too.
inline std::u16string TextFromBytes(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[index]);
        if (byte < 0xF0 || index + 2 >= bytes.size()) {
            text.push_back(static_cast<char16_t>(byte));
            continue;
        }
        const auto high = static_cast<std::uint8_t>(bytes[index + 1]);
        const auto low = static_cast<std::uint8_t>(bytes[index + 2]);
        text.push_back(static_cast<char16_t>(high << 8 | low));
        index += 2;
    }
    return text;
}

inline std::u16string ConsumeText(FuzzedDataProvider& input, std::size_t maximumBytes)
{
    return TextFromBytes(input.ConsumeRandomLengthString(maximumBytes));
}

// For messages: the units in hex.
inline std::string Dump(std::u16string_view text)
{
    std::string out;
    char buffer[8];
    for (const char16_t unit : text) {
        std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(unit));
        out += buffer;
    }
    return out;
}

template <typename Byte>
std::string DumpBytes(const Byte* bytes, std::size_t count)
{
    std::string out;
    char buffer[4];
    for (std::size_t index = 0; index < count; ++index) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned>(static_cast<std::uint8_t>(bytes[index])));
        out += buffer;
    }
    return out;
}

}  // namespace byteloom::fuzz
