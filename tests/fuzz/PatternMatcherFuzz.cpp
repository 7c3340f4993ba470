// BuildPattern in its three modes, and the fast matchers (the kernels the
// processor gets, SSE2 and AVX2 each by name, the one-off functions and
// AppendAll) against trying every start one after another.

#include "FuzzCheck.h"
#include "ReferenceUtf8.h"

#include "core/edit/ParseHexBytes.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SearchPattern.h"

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using byteloom::FoldByte;

std::optional<Bytes> ReferencePattern(std::u16string_view text, int mode)
{
    if (mode == 1) {
        const std::string utf8 = byteloom::fuzz::UnitsToUtf8(text);
        return Bytes(utf8.begin(), utf8.end());
    }
    if (mode == 2) {
        Bytes bytes;
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return bytes;
    }
    return byteloom::ParseHexBytes(text);
}

bool MatchesAt(const std::uint8_t* data, std::int64_t at, const Bytes& pattern, bool fold)
{
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const std::uint8_t byte = data[at + static_cast<std::int64_t>(k)];
        if (fold ? FoldByte(byte) != FoldByte(pattern[k]) : byte != pattern[k])
            return false;
    }
    return true;
}

std::optional<std::int64_t> PlainFirst(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                       const Bytes& pattern, bool fold)
{
    const auto length = static_cast<std::int64_t>(pattern.size());
    if (length == 0)
        return std::nullopt;
    for (std::int64_t at = begin; at + length <= end; ++at) {
        if (MatchesAt(data, at, pattern, fold))
            return at;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PlainLast(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                      const Bytes& pattern, bool fold)
{
    const auto length = static_cast<std::int64_t>(pattern.size());
    if (length == 0)
        return std::nullopt;
    for (std::int64_t at = end - length; at >= begin; --at) {
        if (MatchesAt(data, at, pattern, fold))
            return at;
    }
    return std::nullopt;
}

std::string Describe(const Bytes& pattern, bool fold, std::int64_t begin, std::int64_t end, std::int64_t size)
{
    return "pattern " + byteloom::fuzz::DumpBytes(pattern.data(), pattern.size()) + "fold " + std::to_string(fold) +
           " range " + std::to_string(begin) + ".." + std::to_string(end) + " of " + std::to_string(size);
}

void CheckMatcher(const byteloom::PatternMatcher& matcher, const std::uint8_t* data, std::int64_t begin,
                  std::int64_t end, const Bytes& pattern, bool fold, const std::string& detail)
{
    FUZZ_CHECK(matcher.FindFirst(data, begin, end) == PlainFirst(data, begin, end, pattern, fold), detail);
    FUZZ_CHECK(matcher.FindLast(data, begin, end) == PlainLast(data, begin, end, pattern, fold), detail);

    byteloom::MatchList starts;
    const std::int64_t next = matcher.AppendAll(data, begin, end, starts);
    std::vector<std::int64_t> expected;
    std::int64_t expectedNext = begin;
    while (const auto found = PlainFirst(data, expectedNext, end, pattern, fold)) {
        expected.push_back(*found);
        expectedNext = *found + static_cast<std::int64_t>(pattern.size());
    }
    FUZZ_CHECK(std::vector<std::int64_t>(starts.begin(), starts.end()) == expected, detail + " (all matches)");
    FUZZ_CHECK(next == expectedNext, detail + " (where the next search begins)");
}

// Copies of the pattern put into the data, some with their case flipped or
// one byte changed, so that matches and near misses are common.
void Plant(FuzzedDataProvider& input, std::uint8_t* data, std::int64_t size, const Bytes& pattern)
{
    const auto length = static_cast<std::int64_t>(pattern.size());
    const int plants = input.ConsumeIntegralInRange(0, 12);
    for (int plant = 0; plant < plants && length > 0 && length <= size; ++plant) {
        const auto at = input.ConsumeIntegralInRange<std::int64_t>(0, size - length);
        const int variant = input.ConsumeIntegralInRange(0, 3);
        const auto changed = input.ConsumeIntegralInRange<std::int64_t>(0, length - 1);
        for (std::int64_t k = 0; k < length; ++k) {
            std::uint8_t byte = pattern[static_cast<std::size_t>(k)];
            if (variant == 1 && ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'))
                byte ^= 0x20;
            if (variant == 2 && k == changed)
                byte = static_cast<std::uint8_t>(byte + 1);
            if (variant == 3 && k > changed)
                break;
            data[at + k] = byte;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    FuzzedDataProvider input(data, size);
    const bool fold = input.ConsumeBool();
    const bool fromText = input.ConsumeBool();

    Bytes pattern;
    if (fromText) {
        const int mode = input.ConsumeIntegralInRange(-1, 3);
        const std::u16string text = fuzz::ConsumeText(input, 96);
        const std::optional<Bytes> built = BuildPattern(text, mode);
        const std::optional<Bytes> expected = ReferencePattern(text, mode >= 0 && mode <= 2 ? mode : 0);
        FUZZ_CHECK(built == expected, "mode " + std::to_string(mode) + " text " + fuzz::Dump(text));
        if (!built)
            return 0;
        pattern = *built;
    } else {
        const std::string raw = input.ConsumeRandomLengthString(80);
        pattern.assign(raw.begin(), raw.end());
    }

    const std::string content = input.ConsumeRandomLengthString(4096);
    const auto contentSize = static_cast<std::int64_t>(content.size());
    // Exactly the document's bytes, so that a read past them is caught.
    const auto buffer = std::make_unique<std::uint8_t[]>(content.size());
    std::copy(content.begin(), content.end(), buffer.get());
    std::uint8_t* bytes = buffer.get();
    Plant(input, bytes, contentSize, pattern);

    const auto begin = input.ConsumeIntegralInRange<std::int64_t>(0, contentSize);
    const auto end = input.ConsumeBool() ? contentSize : input.ConsumeIntegralInRange<std::int64_t>(begin, contentSize);
    const std::string detail = Describe(pattern, fold, begin, end, contentSize);

    FUZZ_CHECK(FindFirstMatch(bytes, begin, end, pattern, fold) == PlainFirst(bytes, begin, end, pattern, fold), detail);
    FUZZ_CHECK(FindLastMatch(bytes, begin, end, pattern, fold) == PlainLast(bytes, begin, end, pattern, fold), detail);
    CheckMatcher(PatternMatcher(pattern, fold), bytes, begin, end, pattern, fold, detail);
    CheckMatcher(PatternMatcher(pattern, fold, Sse2MatchKernels()), bytes, begin, end, pattern, fold, detail + " SSE2");
    if (ProcessorHasAvx2())
        CheckMatcher(PatternMatcher(pattern, fold, Avx2MatchKernels()), bytes, begin, end, pattern, fold,
                     detail + " AVX2");
    return 0;
}
