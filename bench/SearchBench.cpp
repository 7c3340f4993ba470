// Search and Replace All throughput, each goal beside its reference in the
// same run:
//   forward and backward exact search, 4 and 16 bytes, over random bytes
//     where the pattern is absent     vs memchr of an absent byte (>= 0.7 x);
//     glibc memmem printed beside them
//   every match of strings and instruction bytes in the machine's own
//     libraries and programs          vs memchr over the same data (>= 0.5 x)
//   case-folded text, UTF-8 and UTF-16 LE, absent   vs memchr (>= 0.6 x)
//   the random bytes as one span and cut into 10,000 spans, 4 and 16 bytes
//     absent, forward and backward as Find Next and Find Previous run it
//     (in slices, with progress)      vs memchr of an absent byte (>= 0.7 x)
//   adversarial: zeros with 00x7 01 and 00 00 00 01 (both directions), 00x8
//     (every match, as Replace All lists them), A...AB over As  (>= 1 GB/s);
//     for information: the linear fallback's own case (every start a
//     candidate that fails late) and 00x8 by repeated single searches
//   near misses between matches: 00 x m over [00 x m][(00 x (m - 1) 01) x r]
//     repeated, m in 2..64, r in 1..256, every match as Replace All lists
//     them                            vs a glibc memmem loop (>= 1 x, and
//                                        >= 1 GB/s)
//   Replace All of a 2-byte pattern with 1,000,000 matches in the buffer
//                                     vs one memcpy of the buffer (<= 3 x)
// Times are the best of a few runs, references and candidates interleaved,
// since the machine is shared. Size: first argument or BYTELOOM_SEARCH_BENCH_MIB
// (MiB, default 1024; the adversarial and near-miss buffers are a quarter of
// it). Further arguments name the sections to run (random, binaries,
// spans, adversarial, near-misses, replace-all; default all). The Replace All
// document file goes to BYTELOOM_BENCH_DIR (default /tmp).
// Run: build/release/bench/SearchBench [MiB [section...]]
#include "core/document/CHexDoc.h"
#include "core/search/PatternMatcher.h"
#include "core/search/ReplaceAll.h"
#include "core/search/SearchPattern.h"
#include "core/search/SlicedSearch.h"

#include "BenchSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using byteloom::bench::BenchFolder;

using byteloom::PatternMatcher;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMiB = 1024 * 1024;
// Other programs share the two cores: the best of several runs is the figure.
constexpr int kRuns = 7;

struct Goal {
    std::string Name;
    double Value;
    double Limit;
    bool AtLeast;  // Value must be >= Limit, else <= Limit
    std::string Unit;
    [[nodiscard]] bool Met() const { return AtLeast ? Value >= Limit : Value <= Limit; }
};

std::vector<Goal> g_goals;
volatile std::int64_t g_sink = 0;

double Seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Best times of a reference and a candidate, run alternately.
std::pair<double, double> BestOf(int runs, const std::function<void()>& reference, const std::function<void()>& candidate)
{
    double best[2] = {1e30, 1e30};
    for (int run = 0; run < runs; ++run) {
        best[0] = std::min(best[0], Seconds(reference));
        best[1] = std::min(best[1], Seconds(candidate));
    }
    return {best[0], best[1]};
}

double GBps(std::int64_t bytes, double seconds)
{
    return static_cast<double>(bytes) / seconds / 1e9;
}

void Report(const std::string& name, std::int64_t bytes, double referenceSeconds, double seconds)
{
    std::printf("  %-46s %7.2f GB/s  (reference %6.2f GB/s)\n", name.c_str(), GBps(bytes, seconds),
                GBps(bytes, referenceSeconds));
}

void AddRatioGoal(const std::string& name, double referenceSeconds, double seconds, double limit)
{
    g_goals.push_back({name, referenceSeconds / seconds, limit, true, "x memchr"});
}

// Every match from the start, each search beginning where the last match ended.
std::int64_t CountAll(const PatternMatcher& matcher, const std::uint8_t* data, std::int64_t size)
{
    std::int64_t count = 0;
    std::int64_t begin = 0;
    while (const auto found = matcher.FindFirst(data, begin, size)) {
        ++count;
        begin = *found + matcher.Length();
    }
    return count;
}

// Every match from the end backwards, each search ending where the last match began.
std::int64_t CountAllBackward(const PatternMatcher& matcher, const std::uint8_t* data, std::int64_t size)
{
    std::int64_t count = 0;
    std::int64_t end = size;
    while (const auto found = matcher.FindLast(data, 0, end)) {
        ++count;
        end = *found;
    }
    return count;
}

Bytes RandomBytesWithout(std::int64_t size, std::uint8_t absent, unsigned seed)
{
    Bytes bytes(static_cast<std::size_t>(size));
    std::mt19937_64 random(seed);
    for (std::size_t k = 0; k + 8 <= bytes.size(); k += 8) {
        std::uint64_t word = random();
        std::memcpy(&bytes[k], &word, 8);
    }
    std::replace(bytes.begin(), bytes.end(), absent, static_cast<std::uint8_t>(absent + 1));
    return bytes;
}

Bytes AbsentPattern(const Bytes& data, std::size_t length, std::mt19937& random)
{
    for (;;) {
        Bytes pattern(length);
        for (auto& byte : pattern)
            byte = static_cast<std::uint8_t>(1 + random() % 255);
        if (memmem(data.data(), data.size(), pattern.data(), pattern.size()) == nullptr)
            return pattern;
    }
}

void RandomDataGoals(std::int64_t size)
{
    std::printf("Random bytes, %lld MiB, pattern absent:\n", static_cast<long long>(size / kMiB));
    const Bytes data = RandomBytesWithout(size, 0x00, 1);
    std::mt19937 random(2);
    auto memchrAbsent = [&] { g_sink = memchr(data.data(), 0x00, data.size()) != nullptr; };
    for (const std::size_t length : {4u, 16u}) {
        const Bytes pattern = AbsentPattern(data, length, random);
        const PatternMatcher matcher(pattern, false);
        const std::string label = std::to_string(length) + "-byte";
        const auto [reference, forward] =
            BestOf(kRuns, memchrAbsent, [&] { g_sink = matcher.FindFirst(data.data(), 0, size).has_value(); });
        Report("forward exact " + label, size, reference, forward);
        AddRatioGoal("forward exact " + label, reference, forward, 0.7);
        const auto [reference2, backward] =
            BestOf(kRuns, memchrAbsent, [&] { g_sink = matcher.FindLast(data.data(), 0, size).has_value(); });
        Report("backward exact " + label, size, reference2, backward);
        AddRatioGoal("backward exact " + label, reference2, backward, 0.7);
        const double glibc =
            Seconds([&] { g_sink = memmem(data.data(), data.size(), pattern.data(), pattern.size()) != nullptr; });
        std::printf("  %-46s %7.2f GB/s  (for comparison)\n", ("glibc memmem " + label).c_str(), GBps(size, glibc));
    }
    const struct {
        const char* Name;
        std::u16string Text;
        int Mode;
    } folded[] = {
        {"case-folded UTF-8 \"Sample Text\"", u"Sample Text", 1},
        {"case-folded UTF-16 LE \"Sample\"", u"Sample", 2},
    };
    for (const auto& f : folded) {
        const Bytes pattern = *byteloom::BuildPattern(f.Text, f.Mode);
        const PatternMatcher matcher(pattern, true);
        const auto [reference, seconds] = BestOf(kRuns, memchrAbsent, [&] { g_sink = CountAll(matcher, data.data(), size); });
        Report(f.Name, size, reference, seconds);
        AddRatioGoal(f.Name, reference, seconds, 0.6);
        const auto [reference2, backward] =
            BestOf(kRuns, memchrAbsent, [&] { g_sink = CountAllBackward(matcher, data.data(), size); });
        Report(std::string(f.Name) + " backward", size, reference2, backward);
        AddRatioGoal(std::string(f.Name) + " backward", reference2, backward, 0.6);
    }
}

// One buffer shown as spans that end at given offsets, each read where it
// lies, as a document of many pieces shows its bytes.
class CutBuffer final : public byteloom::ByteSource {
public:
    CutBuffer(const std::uint8_t* data, std::int64_t size, std::vector<std::int64_t> spanEnds)
        : m_data(data), m_size(size), m_ends(std::move(spanEnds))
    {
        m_ends.push_back(size);
        std::sort(m_ends.begin(), m_ends.end());
        m_ends.erase(std::unique(m_ends.begin(), m_ends.end()), m_ends.end());
    }

    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    [[nodiscard]] std::int64_t SpanCount() const { return static_cast<std::int64_t>(m_ends.size()); }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override
    {
        std::memcpy(out, m_data + offset, static_cast<std::size_t>(count));
    }
    bool VisitSpans(std::int64_t offset, std::int64_t count, byteloom::SpanVisitor visit) const override
    {
        const std::int64_t end = offset + count;
        for (auto span = std::upper_bound(m_ends.begin(), m_ends.end(), offset); offset < end; ++span) {
            const std::int64_t spanEnd = std::min(end, *span);
            if (!visit(m_data + offset, spanEnd - offset))
                return false;
            offset = spanEnd;
        }
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::int64_t m_size;
    std::vector<std::int64_t> m_ends;
};

// The search of Find Next and Find Previous over the random bytes held as one
// span and cut at random into 10,000, in slices with a progress callback as
// the editor runs it.
void SpanGoals(std::int64_t size)
{
    constexpr std::int64_t kSpans = 10000;
    const Bytes data = RandomBytesWithout(size, 0x00, 4);
    std::mt19937_64 random(5);
    std::vector<std::int64_t> cuts;
    for (std::int64_t k = 1; k < kSpans; ++k)
        cuts.push_back(1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(size - 1)));
    const CutBuffer whole(data.data(), size, {});
    const CutBuffer pieces(data.data(), size, cuts);
    std::printf("Random bytes, %lld MiB, pattern absent, as one span and as %lld spans:\n",
                static_cast<long long>(size / kMiB), static_cast<long long>(pieces.SpanCount()));
    auto memchrAbsent = [&] { g_sink = memchr(data.data(), 0x00, data.size()) != nullptr; };
    const byteloom::ProgressCallback progress = [](std::int64_t done, std::int64_t) {
        g_sink = done;
        return true;
    };
    std::mt19937 patterns(6);
    for (const std::size_t length : {4u, 16u}) {
        const Bytes pattern = AbsentPattern(data, length, patterns);
        const PatternMatcher matcher(pattern, false);
        const struct {
            const char* Name;
            const CutBuffer& Spans;
        } sources[] = {{"one span", whole}, {"10,000 spans", pieces}};
        for (const auto& source : sources) {
            const std::string label = std::to_string(length) + "-byte, " + source.Name;
            const auto [reference, forward] = BestOf(kRuns, memchrAbsent, [&] {
                byteloom::SlicedSearch search(matcher, progress, size);
                g_sink = search.FindFirst(source.Spans, 0, size).Offset;
            });
            Report("forward " + label, size, reference, forward);
            AddRatioGoal("forward " + label, reference, forward, 0.7);
            const auto [reference2, backward] = BestOf(kRuns, memchrAbsent, [&] {
                byteloom::SlicedSearch search(matcher, progress, size);
                g_sink = search.FindLast(source.Spans, 0, size).Offset;
            });
            Report("backward " + label, size, reference2, backward);
            AddRatioGoal("backward " + label, reference2, backward, 0.7);
        }
    }
}

// The machine's libraries and programs end to end, repeated up to `size`.
Bytes MachineBinaries(std::int64_t size)
{
    Bytes data;
    data.reserve(static_cast<std::size_t>(size));
    std::vector<std::string> paths;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/bin"}) {
        DIR* dir = opendir(folder);
        if (dir == nullptr)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (std::string(folder) == "/usr/bin" || name.find(".so") != std::string::npos)
                paths.push_back(std::string(folder) + "/" + name);
        }
        closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    while (static_cast<std::int64_t>(data.size()) < size) {
        const std::size_t before = data.size();
        for (const std::string& path : paths) {
            struct stat info {};
            if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            const int file = open(path.c_str(), O_RDONLY);
            if (file < 0)
                continue;
            const std::size_t room = static_cast<std::size_t>(size) - data.size();
            const std::size_t take = std::min(room, static_cast<std::size_t>(info.st_size));
            const std::size_t at = data.size();
            data.resize(at + take);
            const ssize_t got = read(file, data.data() + at, take);
            data.resize(at + static_cast<std::size_t>(std::max<ssize_t>(0, got)));
            close(file);
            if (static_cast<std::int64_t>(data.size()) >= size)
                break;
        }
        if (data.size() == before)
            break;
    }
    return data;
}

void RealDataGoals(std::int64_t size)
{
    Bytes data = MachineBinaries(size);
    const auto length = static_cast<std::int64_t>(data.size());
    // memchr needs a byte that never occurs: the rarest one is made to.
    std::int64_t counts[256] = {};
    for (const std::uint8_t byte : data)
        ++counts[byte];
    const auto rarest = static_cast<std::uint8_t>(std::min_element(counts, counts + 256) - counts);
    std::replace(data.begin(), data.end(), rarest, static_cast<std::uint8_t>(rarest ^ 1));
    std::printf("Libraries and programs of this machine, %lld MiB (byte %02X removed for memchr), every match:\n",
                static_cast<long long>(length / kMiB), rarest);
    auto memchrAbsent = [&] { g_sink = memchr(data.data(), rarest, data.size()) != nullptr; };
    const struct {
        const char* Name;
        Bytes Pattern;
    } patterns[] = {
        {"\"GLIBC_2.2.5\"", {'G', 'L', 'I', 'B', 'C', '_', '2', '.', '2', '.', '5'}},
        {"\"__stack_chk_fail\"", {'_', '_', 's', 't', 'a', 'c', 'k', '_', 'c', 'h', 'k', '_', 'f', 'a', 'i', 'l'}},
        {"\"malloc\"", {'m', 'a', 'l', 'l', 'o', 'c'}},
        {"\"error\"", {'e', 'r', 'r', 'o', 'r'}},
        {"endbr64 F3 0F 1E FA", {0xF3, 0x0F, 0x1E, 0xFA}},
        {"push rbp; mov rbp,rsp 55 48 89 E5", {0x55, 0x48, 0x89, 0xE5}},
        {"sub rsp,8 48 83 EC 08", {0x48, 0x83, 0xEC, 0x08}},
        {"nop dword 0F 1F 44 00 00", {0x0F, 0x1F, 0x44, 0x00, 0x00}},
    };
    for (const auto& p : patterns) {
        const PatternMatcher matcher(p.Pattern, false);
        std::int64_t matches = 0;
        const auto [reference, seconds] =
            BestOf(kRuns, memchrAbsent, [&] { g_sink = matches = CountAll(matcher, data.data(), length); });
        Report(std::string(p.Name) + " (" + std::to_string(matches) + ")", length, reference, seconds);
        AddRatioGoal(std::string("binaries ") + p.Name, reference, seconds, 0.5);
    }
}

void AdversarialGoals(std::int64_t size)
{
    std::printf("Adversarial, %lld MiB:\n", static_cast<long long>(size / kMiB));
    auto addSpeedGoal = [](const std::string& name, std::int64_t bytes, double seconds, bool goal = true) {
        std::printf("  %-46s %7.2f GB/s%s\n", name.c_str(), GBps(bytes, seconds), goal ? "" : "  (for information)");
        if (goal)
            g_goals.push_back({name, GBps(bytes, seconds), 1.0, true, "GB/s"});
    };
    auto best = [](const std::function<void()>& run) {
        double seconds = 1e30;
        for (int k = 0; k < kRuns; ++k)
            seconds = std::min(seconds, Seconds(run));
        return seconds;
    };
    {
        const Bytes zeros(static_cast<std::size_t>(size), 0x00);
        const struct {
            const char* Name;
            Bytes Pattern;
        } cases[] = {
            {"zeros, 00x7 01", {0, 0, 0, 0, 0, 0, 0, 1}},
            {"zeros, 00 00 00 01", {0, 0, 0, 1}},
        };
        for (const auto& c : cases) {
            const PatternMatcher matcher(c.Pattern, false);
            addSpeedGoal(std::string(c.Name) + " forward", size,
                         best([&] { g_sink = CountAll(matcher, zeros.data(), size); }));
            addSpeedGoal(std::string(c.Name) + " backward", size,
                         best([&] { g_sink = CountAllBackward(matcher, zeros.data(), size); }));
        }
        // 00x8 matches everywhere: every match, listed as Replace All lists
        // them, and one Find Previous after another from the end.
        const PatternMatcher eight(Bytes(8, 0), false);
        addSpeedGoal("zeros, 00x8 every match (Replace All's list)", size, best([&] {
                         const auto list = byteloom::FindAllMatches(eight, byteloom::FlatBytes(zeros.data(), size));
                         g_sink = list ? static_cast<std::int64_t>(list->size()) : -1;
                     }));
        addSpeedGoal("zeros, 00x8 every match, repeated FindFirst", size,
                     best([&] { g_sink = CountAll(eight, zeros.data(), size); }), false);
        addSpeedGoal("zeros, 00x8 every match, repeated FindLast", size,
                     best([&] { g_sink = CountAllBackward(eight, zeros.data(), size); }), false);
    }
    {
        const Bytes letters(static_cast<std::size_t>(size), 'A');
        Bytes pattern(63, 'A');
        pattern.push_back('B');
        const PatternMatcher matcher(pattern, false);
        addSpeedGoal("A x63 B over As forward", size, best([&] { g_sink = CountAll(matcher, letters.data(), size); }));
        addSpeedGoal("A x63 B over As backward", size,
                     best([&] { g_sink = CountAllBackward(matcher, letters.data(), size); }));
        const PatternMatcher folded(pattern, true);
        addSpeedGoal("A x63 B over As folded", size, best([&] { g_sink = CountAll(folded, letters.data(), size); }));
    }
    {
        // Every start passes the filter and fails late: the linear fallback's case.
        Bytes data(static_cast<std::size_t>(size), 0x00);
        for (std::size_t k = 63; k < data.size(); k += 64)
            data[k] = 0x01;
        const Bytes pattern(100, 0x00);
        const PatternMatcher matcher(pattern, false);
        addSpeedGoal("zeros with 01 every 64, 00x100 forward", size,
                     best([&] { g_sink = CountAll(matcher, data.data(), size); }), false);
        addSpeedGoal("zeros with 01 every 64, 00x100 backward", size,
                     best([&] { g_sink = CountAllBackward(matcher, data.data(), size); }), false);
    }
}

// [00 x m][(00 x (m - 1) 01) x r] over and over: one match of 00 x m, then r
// near misses of it that fail on their last byte.
Bytes NearMissBlocks(std::int64_t size, std::size_t m, std::size_t r)
{
    Bytes data(static_cast<std::size_t>(size), 0x00);
    const std::size_t block = m + m * r;
    for (std::size_t at = 0; at < data.size(); at += block) {
        for (std::size_t k = 1; k <= r; ++k) {
            const std::size_t one = at + m + k * m - 1;
            if (one < data.size())
                data[one] = 0x01;
        }
    }
    return data;
}

// The reference: glibc's memmem from each match's end, counting the matches.
std::int64_t CountWithMemmem(const Bytes& data, const Bytes& pattern)
{
    std::int64_t count = 0;
    const std::uint8_t* at = data.data();
    const std::uint8_t* const end = data.data() + data.size();
    while (const void* found = memmem(at, static_cast<std::size_t>(end - at), pattern.data(), pattern.size())) {
        ++count;
        at = static_cast<const std::uint8_t*>(found) + pattern.size();
    }
    return count;
}

void NearMissGoals(std::int64_t size)
{
    std::printf("Near misses between matches, %lld MiB, every match as Replace All lists them:\n",
                static_cast<long long>(size / kMiB));
    // Fewer runs: fifteen cases, and a slow one takes seconds a run.
    constexpr int kNearMissRuns = 3;
    for (const std::size_t m : {2u, 4u, 8u, 16u, 64u}) {
        const Bytes pattern(m, 0x00);
        const PatternMatcher matcher(pattern, false);
        for (const std::size_t r : {1u, 16u, 256u}) {
            const Bytes data = NearMissBlocks(size, m, r);
            std::int64_t expected = 0;
            std::int64_t listed = 0;
            const auto [reference, seconds] = BestOf(
                kNearMissRuns, [&] { g_sink = expected = CountWithMemmem(data, pattern); },
                [&] {
                    const auto list = byteloom::FindAllMatches(matcher, byteloom::FlatBytes(data.data(), size));
                    g_sink = listed = list ? static_cast<std::int64_t>(list->size()) : -1;
                });
            const std::string name = "00x" + std::to_string(m) + ", r " + std::to_string(r);
            std::printf("  %-46s %7.2f GB/s  (memmem loop %6.2f GB/s, %lld matches)\n", name.c_str(),
                        GBps(size, seconds), GBps(size, reference), static_cast<long long>(listed));
            g_goals.push_back({"near misses " + name, GBps(size, seconds), 1.0, true, "GB/s"});
            g_goals.push_back({"near misses " + name + " vs memmem", reference / seconds, 1.0, true, "x memmem"});
            if (listed != expected)
                g_goals.push_back({"near misses " + name + " list off memmem's count",
                                   static_cast<double>(std::llabs(listed - expected)), 0, false, "matches"});
        }
    }
}

void ReplaceAllGoal(std::int64_t size)
{
    constexpr std::int64_t kMatches = 1000000;
    std::printf("Replace All, %lld MiB, 2-byte pattern, %lld matches:\n", static_cast<long long>(size / kMiB),
                static_cast<long long>(kMatches));
    const std::string path = BenchFolder() + "/byteloom-search-bench.bin";
    {
        Bytes data = RandomBytesWithout(size, 0x00, 3);
        const std::int64_t stride = size / kMatches;
        for (std::int64_t k = 0; k < kMatches; ++k) {
            data[static_cast<std::size_t>(k * stride + stride / 2)] = 0x00;
            data[static_cast<std::size_t>(k * stride + stride / 2 + 1)] = 0x7F;
        }
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (std::int64_t done = 0; done < size;)
            done += write(file, data.data() + done, static_cast<std::size_t>(std::min(size - done, 64 * kMiB)));
        close(file);
    }
    const Bytes pattern = {0x00, 0x7F};
    const Bytes replacement = {0x7F, 0x00};

    double reference = 1e30;
    double warmReference = 1e30;
    double hugeReference = 1e30;
    double seconds = 1e30;
    std::int64_t replaced = 0;
    for (int run = 0; run < 3; ++run) {
        byteloom::CHexDoc document;
        if (document.OnOpenDocument(path).Failed()) {
            std::printf("  cannot load %s\n", path.c_str());
            return;
        }
        {
            // One memcpy of the buffer into memory of its own, as the copy
            // of any edit record gets it, and into memory already in use.
            auto* copy = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
            reference = std::min(reference, Seconds([&] {
                                     document.Bytes().Read(0, size, copy);
                                     g_sink = copy[size / 2];
                                 }));
            warmReference = std::min(warmReference, Seconds([&] {
                                         document.Bytes().Read(0, size, copy);
                                         g_sink = copy[size / 3];
                                     }));
            std::free(copy);
            auto* huge = static_cast<std::uint8_t*>(
                mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            madvise(huge, static_cast<std::size_t>(size), MADV_HUGEPAGE);
            hugeReference = std::min(hugeReference, Seconds([&] {
                                         document.Bytes().Read(0, size, huge);
                                         g_sink = huge[size / 2];
                                     }));
            munmap(huge, static_cast<std::size_t>(size));
        }
        seconds = std::min(seconds, Seconds([&] {
                               const auto result = byteloom::ReplaceAll(document, pattern, replacement, false);
                               replaced = result.MatchCount;
                           }));
    }
    unlink(path.c_str());
    std::printf("  %-46s %7.3f s (%lld replaced)\n", "Replace All", seconds, static_cast<long long>(replaced));
    std::printf("  %-46s %7.3f s\n", "memcpy into new memory", reference);
    std::printf("  %-46s %7.3f s (for comparison: %.2f x)\n", "memcpy into new huge-page memory", hugeReference,
                seconds / hugeReference);
    std::printf("  %-46s %7.3f s (for comparison: %.2f x)\n", "memcpy into memory in use", warmReference,
                seconds / warmReference);
    g_goals.push_back({"Replace All vs memcpy into new memory", seconds / reference, 3.0, false, "x memcpy"});
    if (replaced != kMatches)
        g_goals.push_back({"Replace All found every match", static_cast<double>(replaced), kMatches, true, "matches"});
}

std::int64_t BenchSize(int argc, char** argv)
{
    const char* text = argc > 1 ? argv[1] : std::getenv("BYTELOOM_SEARCH_BENCH_MIB");
    const std::int64_t mib = text != nullptr ? std::atoll(text) : 1024;
    return std::max<std::int64_t>(16, mib) * kMiB;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int64_t size = BenchSize(argc, argv);
    const std::vector<std::string> chosen(argv + std::min(argc, 2), argv + argc);
    auto runs = [&](const char* section) {
        return chosen.empty() || std::find(chosen.begin(), chosen.end(), section) != chosen.end();
    };
    if (runs("random"))
        RandomDataGoals(size);
    if (runs("binaries"))
        RealDataGoals(size);
    if (runs("spans"))
        SpanGoals(size);
    if (runs("adversarial"))
        AdversarialGoals(size / 4);
    if (runs("near-misses"))
        NearMissGoals(size / 4);
    if (runs("replace-all"))
        ReplaceAllGoal(size);

    bool allMet = true;
    std::printf("\nGoals:\n");
    for (const Goal& goal : g_goals) {
        std::printf("  %-50s %8.2f %-9s (limit %s %.2f) %s\n", goal.Name.c_str(), goal.Value, goal.Unit.c_str(),
                    goal.AtLeast ? ">=" : "<=", goal.Limit, goal.Met() ? "ok" : "MISSED");
        allMet = allMet && goal.Met();
    }
    std::printf("%s\n", allMet ? "All goals met." : "Some goals missed.");
    return allMet ? 0 : 1;
}
