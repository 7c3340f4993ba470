// BuildPattern in its three modes, and the fast matchers (the kernels the
// processor gets, SSE2 and AVX2 each by name, the one-off functions and
// AppendAll) against trying every start one after another; then the search
// and Replace All's listing over the data cut into spans.

#include "FuzzCheck.h"
#include "ReferenceUtf8.h"
#include "support/SplitBytes.h"

#include "core/edit/ParseHexBytes.h"
#include "core/search/PatternMatcher.h"
#include "core/search/ReplaceAll.h"
#include "core/search/SearchPattern.h"
#include "core/search/SlicedSearch.h"

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using byteloom::FoldByte;

// Mode 1 gives the UTF-8 of the text from the reference encoder, and mode 2 gives two bytes per
// UTF-16 unit, low byte first. Any other mode parses the text as hex bytes.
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

// The caller makes sure every byte from at to at + pattern.size() - 1 lies inside data.
bool MatchesAt(const std::uint8_t* data, std::int64_t at, const Bytes& pattern, bool fold)
{
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const std::uint8_t byte = data[at + static_cast<std::int64_t>(k)];
        if (fold ? FoldByte(byte) != FoldByte(pattern[k]) : byte != pattern[k])
            return false;
    }
    return true;
}

// The plain answers: every start tried one after another, byte by byte,
// once for the whole data; each range's answers are read off from there.
class PlainScan {
public:
    // Keeps one flag per start where the whole pattern fits in the data. An empty pattern stores
    // no flags, so every query then finds nothing.
    PlainScan(const std::uint8_t* data, std::int64_t size, const Bytes& pattern, bool fold)
        : m_length(static_cast<std::int64_t>(pattern.size()))
    {
        for (std::int64_t at = 0; m_length > 0 && at + m_length <= size; ++at)
            m_matches.push_back(MatchesAt(data, at, pattern, fold));
    }

    [[nodiscard]] std::optional<std::int64_t> First(std::int64_t begin, std::int64_t end) const
    {
        // A start counts only when the whole match lies inside [begin, end).
        for (std::int64_t at = begin; m_length > 0 && at + m_length <= end; ++at) {
            if (m_matches[static_cast<std::size_t>(at)])
                return at;
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<std::int64_t> Last(std::int64_t begin, std::int64_t end) const
    {
        // The scan starts at the last start that fits: for end 10 and length 3 that is 7, then it
        // goes down to begin.
        for (std::int64_t at = end - m_length; m_length > 0 && at >= begin; --at) {
            if (m_matches[static_cast<std::size_t>(at)])
                return at;
        }
        return std::nullopt;
    }

    [[nodiscard]] std::int64_t Length() const { return m_length; }

private:
    std::int64_t m_length;
    std::vector<bool> m_matches;
};

std::string Describe(const Bytes& pattern, bool fold, std::int64_t begin, std::int64_t end, std::int64_t size)
{
    return "pattern " + byteloom::fuzz::DumpBytes(pattern.data(), pattern.size()) + "fold " + std::to_string(fold) +
           " range " + std::to_string(begin) + ".." + std::to_string(end) + " of " + std::to_string(size);
}

void CheckMatcher(const byteloom::PatternMatcher& matcher, const std::uint8_t* data, std::int64_t begin,
                  std::int64_t end, std::int64_t size, const Bytes& pattern, bool fold, const PlainScan& plain,
                  const char* kernels)
{
    const auto detail = [&] { return Describe(pattern, fold, begin, end, size) + " kernels " + kernels; };
    FUZZ_CHECK(matcher.FindFirst(data, begin, end) == plain.First(begin, end), detail());
    FUZZ_CHECK(matcher.FindLast(data, begin, end) == plain.Last(begin, end), detail());

    byteloom::MatchList starts;
    byteloom::SearchBudget budget;
    // The expected listing does not overlap: after a match, the search resumes at the match's end.
    // With pattern "aa" in "aaaa" the starts are 0 and 2, and next is 4. With no match, next stays
    // at begin.
    const std::int64_t next = matcher.AppendAll(data, begin, end, starts, budget);
    std::vector<std::int64_t> expected;
    std::int64_t expectedNext = begin;
    while (const auto found = plain.First(expectedNext, end)) {
        expected.push_back(*found);
        expectedNext = *found + plain.Length();
    }
    FUZZ_CHECK(std::vector<std::int64_t>(starts.begin(), starts.end()) == expected, detail() + " (all matches)");
    FUZZ_CHECK(next == expectedNext, detail() + " (where the next search begins)");
}

// The searches as Find Next, Find Previous and Replace All run them, over the
// data cut into spans where the input says (or into one-byte spans), whole
// and in slices with progress.
void CheckOverSpans(FuzzedDataProvider& input, const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                    std::int64_t size, const Bytes& pattern, bool fold, const PlainScan& plain)
{
    std::vector<std::int64_t> cuts;
    if (input.ConsumeBool()) {
        cuts = byteloom::testing::SplitBytes::EveryByte(size);
    } else {
        // The cut positions are passed to SplitBytes exactly as drawn, so they may repeat or come
        // in any order.
        const int count = input.ConsumeIntegralInRange(0, 64);
        for (int cut = 0; cut < count; ++cut)
            cuts.push_back(input.ConsumeIntegralInRange<std::int64_t>(0, size));
    }
    const byteloom::testing::SplitBytes split(data, size, cuts);
    const auto slice = input.ConsumeIntegralInRange<std::int64_t>(1, 5000);
    const auto detail = [&] {
        return Describe(pattern, fold, begin, end, size) + " over " + std::to_string(split.SpanCount()) +
               " spans, slice " + std::to_string(slice);
    };
    const byteloom::PatternMatcher matcher(pattern, fold);
    // The progress callback always returns true, so no search is ever cancelled.
    const byteloom::ProgressCallback going = [](std::int64_t, std::int64_t) { return true; };
    byteloom::SlicedSearch whole(matcher, {}, size);
    byteloom::SlicedSearch sliced(matcher, going, size, slice);
    for (byteloom::SlicedSearch* search : {&whole, &sliced}) {
        // An Offset of -1 stands for no match.
        FUZZ_CHECK(search->FindFirst(split, begin, end).Offset == plain.First(begin, end).value_or(-1), detail());
        FUZZ_CHECK(search->FindLast(split, begin, end).Offset == plain.Last(begin, end).value_or(-1), detail());
    }
    std::vector<std::int64_t> expected;
    // Replace All lists matches over the whole data, not over [begin, end), so its expected starts
    // are computed from 0 to size.
    for (std::int64_t next = 0; const auto found = plain.First(next, size);) {
        expected.push_back(*found);
        next = *found + plain.Length();
    }
    const auto listing = byteloom::FindAllMatches(matcher, split, going, slice);
    FUZZ_CHECK(listing && std::vector<std::int64_t>(listing->begin(), listing->end()) == expected,
               detail() + " (Replace All's listing)");
}

// Copies of the pattern put into the data, some with their case flipped or
// one byte changed, so that matches and near misses are common.
void Plant(FuzzedDataProvider& input, std::uint8_t* data, std::int64_t size, const Bytes& pattern)
{
    // Variant 0 copies the pattern as it is. Variant 1 flips the case of ASCII letters, variant 2
    // adds one to the byte at changed (0xFF wraps to 0x00), and variant 3 copies only the bytes up
    // to changed.
    const auto length = static_cast<std::int64_t>(pattern.size());
    const int plants = input.ConsumeIntegralInRange(0, 12);
    for (int plant = 0; plant < plants && length > 0 && length <= size; ++plant) {
        const auto at = input.ConsumeIntegralInRange<std::int64_t>(0, size - length);
        const int variant = input.ConsumeIntegralInRange(0, 3);
        // This draw needs length to be at least 1, and the loop condition guarantees it.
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

// A short unit repeated: periodic data and patterns keep the filter bytes
// matching while verification fails late, which is what makes a scan give
// up and hand over to the linear fallback.
std::string Repeated(const std::string& unit, std::size_t length)
{
    // Repeats the unit and cuts the result to the requested length: "abc" with 7 gives "abcabca".
    std::string text;
    text.reserve(length);
    while (text.size() < length)
        text += unit;
    text.resize(length);
    return text;
}

Bytes ConsumePattern(FuzzedDataProvider& input, const std::string& unit)
{
    using namespace byteloom;
    // There are three sources of patterns. The first is BuildPattern on fuzzed text, checked
    // against the reference, with modes -1 and 3 treated as mode 0. The second is up to 80 raw
    // bytes. The third is a periodic run of the unit with one byte overwritten.
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const int mode = input.ConsumeIntegralInRange(-1, 3);
        const std::u16string text = fuzz::ConsumeText(input, 96);
        const std::optional<Bytes> built = BuildPattern(text, mode);
        const std::optional<Bytes> expected = ReferencePattern(text, mode >= 0 && mode <= 2 ? mode : 0);
        FUZZ_CHECK(built == expected, "mode " + std::to_string(mode) + " text " + fuzz::Dump(text));
        // If the build is refused, the pattern is empty, and that exercises the paths where
        // nothing can match.
        return built.value_or(Bytes{});
    }
    case 1: {
        const std::string raw = input.ConsumeRandomLengthString(80);
        return {raw.begin(), raw.end()};
    }
    default: {
        const std::string periodic = Repeated(unit, input.ConsumeIntegralInRange<std::size_t>(1, 200));
        Bytes pattern(periodic.begin(), periodic.end());
        // The periodic pattern has at least one byte, so pattern.size() - 1 is a valid index.
        const auto changed = input.ConsumeIntegralInRange<std::size_t>(0, pattern.size() - 1);
        pattern[changed] = input.ConsumeIntegral<std::uint8_t>();
        return pattern;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace byteloom;
    FuzzedDataProvider input(data, size);
    const bool fold = input.ConsumeBool();
    std::string unit = input.ConsumeRandomLengthString(8);
    // An empty unit would never lengthen the text in Repeated, so it is replaced by "a".
    if (unit.empty())
        unit = "a";
    const Bytes pattern = ConsumePattern(input, unit);

    // The content is either up to 12000 bytes of the same unit as the pattern, or up to 4096
    // random bytes.
    const std::string content = input.ConsumeBool()
                                    ? Repeated(unit, input.ConsumeIntegralInRange<std::size_t>(0, 12000))
                                    : input.ConsumeRandomLengthString(4096);
    const auto contentSize = static_cast<std::int64_t>(content.size());
    // Exactly the document's bytes, so that a read past them is caught.
    const auto buffer = std::make_unique<std::uint8_t[]>(content.size());
    std::copy(content.begin(), content.end(), buffer.get());
    std::uint8_t* bytes = buffer.get();
    Plant(input, bytes, contentSize, pattern);

    const auto begin = input.ConsumeIntegralInRange<std::int64_t>(0, contentSize);
    // An input that ends early searches to the end of the data.
    const auto end = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int64_t>(begin, contentSize) : contentSize;
    const auto detail = [&] { return Describe(pattern, fold, begin, end, contentSize); };
    const PlainScan plain(bytes, contentSize, pattern, fold);

    FUZZ_CHECK(FindFirstMatch(bytes, begin, end, pattern, fold) == plain.First(begin, end), detail());
    FUZZ_CHECK(FindLastMatch(bytes, begin, end, pattern, fold) == plain.Last(begin, end), detail());
    const auto check = [&](const PatternMatcher& matcher, const char* kernels) {
        CheckMatcher(matcher, bytes, begin, end, contentSize, pattern, fold, plain, kernels);
    };
    // First the matcher with the kernels it picks for itself is checked, then one matcher for each
    // kernel set named as runnable.
    check(PatternMatcher(pattern, fold), "selected");
    for (const auto& kernels : byteloom::RunnableMatchKernels())
        check(PatternMatcher(pattern, fold, kernels.Kernels), kernels.Name);
    // This call reads the rest of the input for the span cuts and the slice size.
    CheckOverSpans(input, bytes, begin, end, contentSize, pattern, fold, plain);
    return 0;
}
