// The Go to Offset parser against its steps written out plainly, with the C
// library's wcstoull doing the conversion. The last 17 bytes of an input are
// the radio choice, the caret and the file size; the rest is the typed text.

#include "FuzzCheck.h"
#include "WideConversion.h"

#include "core/search/GotoOffsetParser.h"

#include <cinttypes>
#include <limits>

namespace {

// Whitespace is the space and the units tab through carriage return (0x09 to 0x0D); Trim uses this
// set on both ends of the text.
bool IsSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Trims the text, takes one optional sign and trims again so "- 10" reads like "-10", then picks
// the base: a "0x" prefix or an "h" suffix forces hex, and otherwise the radio choice decides. A
// signed entry counts from the caret instead of from zero. Example: caret 100 and "-10" in decimal
// give 90, and "+0x10" gives 116.
byteloom::GotoParseResult Reference(std::u16string_view text, bool hexMode, std::int64_t caret, std::int64_t fileSize)
{
    byteloom::GotoParseResult result;
    text = Trim(text);
    int sign = 0;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        sign = text.front() == u'+' ? 1 : -1;
        text = Trim(text.substr(1));
    }
    bool hex = hexMode;
    // The size test needs a character after "0x", so a bare "0x" keeps both characters and goes to
    // the conversion as typed.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && (text.back() == u'h' || text.back() == u'H')) {
        hex = true;
        text.remove_suffix(1);
    }
    const std::optional<std::uint64_t> converted = byteloom::fuzz::LibraryWhole(text, hex ? 16 : 10);
    if (!converted) {
        result.Message = hex ? "Enter a hexadecimal offset, such as 1F40." : "Enter a decimal offset, such as 8000.";
        return result;
    }
    std::uint64_t value = *converted;
    // The negation wraps in 64-bit unsigned arithmetic, and adding the caret wraps as well, so the
    // cast below gives the signed sum: 2^64 - 10 + 100 wraps to 90. A result below zero shows up
    // as a negative int64.
    if (sign < 0)
        value = 0 - value;
    if (sign != 0)
        value += static_cast<std::uint64_t>(caret);
    const auto offset = static_cast<std::int64_t>(value);
    // The file size itself is accepted as a target, and the message prints the largest valid
    // offset in uppercase hex.
    if (offset < 0 || offset > fileSize) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "That offset is outside the file. Valid offsets run from 0 to 0x%" PRIX64 ".",
                      static_cast<std::uint64_t>(fileSize));
        result.Message = message;
        return result;
    }
    result.Accepted = true;
    result.TargetOffset = offset;
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    FuzzedDataProvider input(data, size);
    const bool hexMode = input.ConsumeBool();
    const auto caret = input.ConsumeIntegral<std::int64_t>();
    // The caret may be any int64, negative included, but the file size is never negative.
    const auto fileSize = input.ConsumeIntegralInRange<std::int64_t>(0, std::numeric_limits<std::int64_t>::max());
    const std::u16string text = fuzz::TextFromBytes(input.ConsumeRemainingBytesAsString());

    const GotoParseResult result = ParseGotoOffset(text, hexMode, caret, fileSize);
    const GotoParseResult expected = Reference(text, hexMode, caret, fileSize);
    const auto detail = [&] {
        return "text " + fuzz::Dump(text) + "hex " + std::to_string(hexMode) + " caret " +
                               std::to_string(caret) + " size " + std::to_string(fileSize); };
    FUZZ_CHECK(result.Accepted == expected.Accepted, detail());
    FUZZ_CHECK(result.Message == expected.Message, detail() + " message " + result.Message);
    if (result.Accepted) {
        FUZZ_CHECK(result.TargetOffset == expected.TargetOffset, detail());
        // Both sides could agree on an offset that is out of range, so this checks the range bound
        // directly as well.
        FUZZ_CHECK(result.TargetOffset >= 0 && result.TargetOffset <= fileSize, detail());
    }
    return 0;
}
