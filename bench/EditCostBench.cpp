// What edits cost on the document of pieces, where they must cost what they
// touch and never the file's size or the number of edits before them. Each
// figure beside what it is held to:
//   insert, delete, undo and redo of one byte at offset 0 of a 4 GiB document
//     vs the same at the end of a 1 KiB document (at most 2x each). A step
//     costs some 100 ns, and a batch of inserts at one place would measure a
//     document of ever more pieces, so each step is timed alone on the
//     unedited document, the two documents taking turns, 100,000 times; the
//     mean of the middle half, less the clock's own cost, is compared
//   delete of 1 GiB from the middle of the 4 GiB document, and its undo,
//     against a budget of 1 ms, and against the delete of one byte at the same
//     place, timed in turns with it (a delete cuts the same pieces whatever
//     its length: at most 2x); resident memory growth of each at most 4 MiB,
//     for a record of a few pieces
//   Insert Bytes of 1,073,741,824 copies of one value in the middle of the
//     4 GiB document, and its undo: the same budget, the same against Insert
//     Bytes of one copy, the same memory limit
//   a held key typing hex digits in insert mode at offset 0 of the 4 GiB
//     document: 1,000 keystrokes (500 bytes) sent to the view as key events,
//     each followed by a paint of the 1920 x 1080 view offscreen, vs the same
//     in the 1 KiB document (at most 2x per keystroke, by the median of seven
//     runs of each, in random order)
//   100,000 one-byte inserts scattered over a 1 GiB document, in a process of
//     its own: an insert at a random offset and its undo with 100,000 records
//     on the journal vs the same with 10 (at most 2x); resident memory after
//     the 100,000 against the bytes plus 64 MiB. Printed beside them: the deep
//     pairs within the first 4 KiB only, and one random load from memory the
//     size of what the inserts added. On the 2-core virtual machine this was
//     written on, a shallow pair costs 110 to 125 ns, a deep one 420 to 440 ns
//     (3.5 to 4 times: the limit is missed), yet only 135 to 145 ns when the
//     deep pairs stay in one place: the difference is the fetch of a random
//     leaf of the tree from memory, about two random loads of some 150 ns.
// The 4 GiB document is opened once and every edit on it is undone, so that
// each measurement starts from the file's bytes; they are checked after each.
// All ratios, with their limits, are the last lines printed, and the program
// exits non-zero when one is missed.
// Run: build/.../bench/EditCostBench [--benchmark_filter=...]; the view is
// painted offscreen unless QT_QPA_PLATFORM says otherwise. The files are
// sparse, made in BYTELOOM_BENCH_DIR (default /tmp) with varied bytes where
// the edits and the view look, and removed once opened.
#include "core/document/CHexDoc.h"
#include "core/platform/SettingsStore.h"
#include "ui/view/CHexView.h"

#include "BenchSupport.h"
#include "RatioReport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using byteloom::bench::BenchFolder;
using byteloom::bench::ResidentBytes;
using byteloom::bench::InChild;
using byteloom::bench::DefaultSettings;

using namespace byteloom;
using bench::Ratio;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
constexpr std::int64_t GiB = 1024 * MiB;
constexpr std::int64_t kLargeSize = 4 * GiB;
constexpr std::int64_t kSmallSize = KiB;
constexpr std::int64_t kPatternWindow = 64 * KiB;
constexpr std::uint8_t kTyped = 0xAB;
constexpr rlim_t kAddressSpaceLimit = 12 * GiB;

// ---- Files and their bytes ------------------------------------------------

[[nodiscard]] std::uint8_t PatternByte(std::int64_t offset)
{
    return static_cast<std::uint8_t>(offset * 37 + offset / 251 + 1);
}

// Where a file has varied bytes: its start and end, the middle, and around
// both ends of the gigabyte cut from the middle. The rest is a hole of zeros.
[[nodiscard]] std::vector<std::int64_t> PatternWindows(std::int64_t size)
{
    if (size <= kPatternWindow)
        return {0};
    return {0, size * 3 / 8 - kPatternWindow / 2, size / 2, size * 5 / 8 - kPatternWindow / 2, size - kPatternWindow};
}

[[nodiscard]] std::uint8_t FileByte(std::int64_t size, std::int64_t offset)
{
    for (const std::int64_t window : PatternWindows(size)) {
        if (offset >= window && offset < window + kPatternWindow)
            return PatternByte(offset);
    }
    return 0;
}

// Opens a sparse file of `size` bytes, removed once read.
void OpenFileOfSize(CHexDoc& document, std::int64_t size)
{
    const std::string path = BenchFolder() + "/byteloom-editcost-" + std::to_string(size) + ".bin";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    bool written = descriptor >= 0 && ftruncate(descriptor, size) == 0;
    for (const std::int64_t window : PatternWindows(size)) {
        std::vector<std::uint8_t> pattern(static_cast<std::size_t>(std::min(size, kPatternWindow)));
        for (std::size_t index = 0; index < pattern.size(); ++index)
            pattern[index] = PatternByte(window + static_cast<std::int64_t>(index));
        written = written && pwrite(descriptor, pattern.data(), pattern.size(), window) ==
                                 static_cast<ssize_t>(pattern.size());
    }
    if (descriptor >= 0)
        close(descriptor);
    const bool opened = written && !document.OnOpenDocument(path).Failed();
    unlink(path.c_str());
    if (!opened || document.Size() != size) {
        std::fprintf(stderr, "cannot make and open %s\n", path.c_str());
        std::exit(2);
    }
}

// Whether `count` bytes of the document from `offset` are those of the file
// of `fileSize` bytes from `fileOffset`.
[[nodiscard]] bool Matches(const CHexDoc& document, std::int64_t offset, std::int64_t fileSize, std::int64_t fileOffset,
                           std::int64_t count)
{
    if (offset < 0 || offset + count > document.Size())
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    document.Bytes().Read(offset, count, bytes.data());
    for (std::int64_t index = 0; index < count; ++index) {
        if (bytes[static_cast<std::size_t>(index)] != FileByte(fileSize, fileOffset + index))
            return false;
    }
    return true;
}

// Whether the document is the file of `size` bytes again, where it has
// varied bytes and on both sides of each such place.
[[nodiscard]] bool HoldsFileBytes(const CHexDoc& document, std::int64_t size)
{
    if (document.Size() != size)
        return false;
    for (const std::int64_t window : PatternWindows(size)) {
        const std::int64_t from = std::max<std::int64_t>(0, window - 16);
        if (!Matches(document, from, size, from, std::min(window + kPatternWindow + 16, size) - from))
            return false;
    }
    return true;
}

// ---- Measuring ----------------------------------------------------------

[[nodiscard]] double InMiB(double bytes)
{
    return bytes / static_cast<double>(MiB);
}

[[nodiscard]] double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Action>
double SecondsOf(Action&& action)
{
    const Clock::time_point start = Clock::now();
    action();
    return SecondsSince(start);
}

[[nodiscard]] double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The mean of the middle half of samples of one short step: steadier than
// the median where the clock counts in coarse steps (ten nanoseconds here), and
// free of the rounds that an interrupt or another process stretched.
[[nodiscard]] double TypicalSeconds(std::vector<double> samples)
{
    if (samples.size() < 4)
        return NAN;
    std::sort(samples.begin(), samples.end());
    const auto quarter = static_cast<std::ptrdiff_t>(samples.size() / 4);
    double sum = 0;
    for (auto sample = samples.begin() + quarter; sample != samples.end() - quarter; ++sample)
        sum += *sample;
    return sum / static_cast<double>(samples.size() - 2 * static_cast<std::size_t>(quarter));
}

// What SecondsOf reports for nothing at all.
[[nodiscard]] double ClockSeconds()
{
    std::vector<double> samples;
    for (int round = 0; round < 100000; ++round)
        samples.push_back(SecondsOf([] {}));
    return TypicalSeconds(samples);
}

// The documents the benchmarks share; the view of the typing benchmark
// watches one of them only while it runs.
struct SharedDocuments {
    CHexDoc large;
    CHexDoc small;
};
std::unique_ptr<SharedDocuments> g_documents;

CHexDoc& DocumentOfSize(std::int64_t size)
{
    return size == kLargeSize ? g_documents->large : g_documents->small;
}

// ---- One-byte edits at the start of 4 GiB and the end of 1 KiB --------------

constexpr int kStepRounds = 100000;

enum OneByteStep { kInsert, kDelete, kUndo, kRedo, kStepCount };
constexpr const char* kStepNames[kStepCount] = {"insert", "delete", "undo", "redo"};

using StepSamples = std::vector<double>[kStepCount];

// One round on one document from its loaded state: an insert, its undo and
// redo, and a delete, each timed alone; each edit is undone after. False
// when a step did not change the size as it should.
bool TimeOneByteSteps(CHexDoc& document, bool atStart, StepSamples& samples)
{
    std::int64_t caret = 0;
    const std::int64_t size = document.Size();
    const std::int64_t insertAt = atStart ? 0 : size;
    const std::int64_t deleteAt = atStart ? 0 : size - 1;
    samples[kInsert].push_back(SecondsOf([&] { document.ReplaceRange(insertAt, 0, &kTyped, 1, false); }));
    bool right = document.Size() == size + 1;
    samples[kUndo].push_back(SecondsOf([&] { document.Undo(caret); }));
    right = right && document.Size() == size;
    samples[kRedo].push_back(SecondsOf([&] { document.Redo(caret); }));
    right = right && document.Size() == size + 1 && document.Bytes().ByteAt(insertAt) == kTyped;
    document.Undo(caret);
    samples[kDelete].push_back(SecondsOf([&] { document.ReplaceRange(deleteAt, 1, nullptr, 0, false); }));
    right = right && document.Size() == size - 1;
    document.Undo(caret);
    return right;
}

// A step on the unedited document costs some 100 ns: a batch of them at one
// place would measure a document of ever more pieces, so each step is timed
// alone, the two documents taking turns, and the clock's own cost is taken off.
std::vector<Ratio> OneByteStepRatios(CHexDoc& large, CHexDoc& small)
{
    StepSamples atStartOfLarge;
    StepSamples atEndOfSmall;
    bool right = true;
    for (int round = 0; round < kStepRounds; ++round) {
        right = TimeOneByteSteps(large, true, atStartOfLarge) && right;
        right = TimeOneByteSteps(small, false, atEndOfSmall) && right;
    }
    const bool intact = right && HoldsFileBytes(large, kLargeSize) && HoldsFileBytes(small, kSmallSize);
    const double clock = ClockSeconds();
    std::vector<Ratio> ratios;
    std::printf("One-byte steps, ns (each less %.1f ns of reading the clock):", clock * 1e9);
    for (int step = 0; step < kStepCount; ++step) {
        const double atStart = TypicalSeconds(atStartOfLarge[step]) - clock;
        const double atEnd = TypicalSeconds(atEndOfSmall[step]) - clock;
        std::printf(" %s %.1f at 0 of 4 GiB, %.1f at the end of 1 KiB;", kStepNames[step], atStart * 1e9, atEnd * 1e9);
        ratios.push_back({std::string(kStepNames[step]) + " 1 byte: at 0 of 4 GiB / at end of 1 KiB",
                          intact ? atStart / atEnd : NAN, 2.0});
    }
    std::printf(" %zu and %zu pieces after\n", large.PieceCount(), small.PieceCount());
    if (!intact)
        std::printf("One-byte steps: a step did not do what it should, or left other bytes behind\n");
    return ratios;
}

// ---- A gigabyte deleted, a gigabyte of one value inserted -----------------

constexpr int kLargeEditRounds = 10000;
constexpr double kBudgetSeconds = 1e-3;
constexpr double kGrowthLimitBytes = 4.0 * MiB;

// An edit of the 4 GiB document whose undo gives the file's bytes back.
struct LargeEdit {
    const char* name;
    void (*apply)(CHexDoc&, std::int64_t amount);
    std::int64_t amount;
    // Whether the edited document is what the edit should have made.
    bool (*check)(const CHexDoc&, std::int64_t amount);
};

void DeleteFromMiddle(CHexDoc& document, std::int64_t length)
{
    document.ReplaceRange(kLargeSize * 3 / 8, length, nullptr, 0, false);
}

bool DeletedFromMiddle(const CHexDoc& document, std::int64_t length)
{
    const std::int64_t cut = kLargeSize * 3 / 8;
    return document.Size() == kLargeSize - length && Matches(document, cut - KiB, kLargeSize, cut - KiB, KiB) &&
           Matches(document, cut, kLargeSize, cut + length, KiB);
}

void FillInMiddle(CHexDoc& document, std::int64_t count)
{
    document.ReplaceRangeByFill(kLargeSize / 2, 0, count, kTyped);
}

bool FilledInMiddle(const CHexDoc& document, std::int64_t count)
{
    const std::int64_t middle = kLargeSize / 2;
    return document.Size() == kLargeSize + count && Matches(document, middle - KiB, kLargeSize, middle - KiB, KiB) &&
           document.Bytes().ByteAt(middle) == kTyped && document.Bytes().ByteAt(middle + count - 1) == kTyped &&
           Matches(document, middle + count, kLargeSize, middle, KiB);
}

struct EditFigures {
    double editSeconds = NAN;
    double undoSeconds = NAN;
    double editGrowth = NAN;
    double undoGrowth = NAN;
};

// The first edit and undo on the document: their growth of resident memory,
// and whether they did what they should.
bool MeasureGrowth(CHexDoc& document, const LargeEdit& edit, EditFigures& figures)
{
    std::int64_t caret = 0;
    const std::int64_t before = ResidentBytes();
    edit.apply(document, edit.amount);
    const std::int64_t edited = ResidentBytes();
    const bool applied = edit.check(document, edit.amount);
    const std::size_t pieces = document.PieceCount();
    document.Undo(caret);
    const std::int64_t undone = ResidentBytes();
    figures.editGrowth = static_cast<double>(edited - before);
    figures.undoGrowth = static_cast<double>(undone - edited);
    std::printf("%s: resident %.1f MiB before, %+.3f MiB after it, %+.3f MiB after its undo; %zu pieces after it, %zu "
                "after its undo\n",
                edit.name, InMiB(static_cast<double>(before)), InMiB(figures.editGrowth), InMiB(figures.undoGrowth),
                pieces, document.PieceCount());
    return applied && HoldsFileBytes(document, kLargeSize);
}

// Times `edit` and `reference` and their undos one step at a time, taking
// turns so that both see the same machine, less the clock's own cost.
void MeasureTimes(CHexDoc& document, const LargeEdit& edit, const LargeEdit& reference, EditFigures& edited,
                  EditFigures& referenced)
{
    std::vector<double> samples[4];
    std::int64_t caret = 0;
    for (int round = 0; round < kLargeEditRounds; ++round) {
        const LargeEdit* const sides[2] = {&edit, &reference};
        for (int side = 0; side < 2; ++side) {
            samples[side * 2].push_back(SecondsOf([&] { sides[side]->apply(document, sides[side]->amount); }));
            samples[side * 2 + 1].push_back(SecondsOf([&] { document.Undo(caret); }));
        }
    }
    const double clock = ClockSeconds();
    edited.editSeconds = TypicalSeconds(samples[0]) - clock;
    edited.undoSeconds = TypicalSeconds(samples[1]) - clock;
    referenced.editSeconds = TypicalSeconds(samples[2]) - clock;
    referenced.undoSeconds = TypicalSeconds(samples[3]) - clock;
    std::printf("%s: %.1f ns, its undo %.1f ns (slowest of %d: %.1f / %.1f us); %s: %.1f ns, its undo %.1f ns\n",
                edit.name, edited.editSeconds * 1e9, edited.undoSeconds * 1e9, kLargeEditRounds,
                *std::max_element(samples[0].begin(), samples[0].end()) * 1e6,
                *std::max_element(samples[1].begin(), samples[1].end()) * 1e6, reference.name,
                referenced.editSeconds * 1e9, referenced.undoSeconds * 1e9);
}

// The large edit's ratios: time against the budget and against the one-byte
// edit of the same kind, resident growth against its limit.
std::vector<Ratio> LargeEditRatios(CHexDoc& document, const LargeEdit& edit, const LargeEdit& reference)
{
    EditFigures edited;
    EditFigures referenced;
    if (MeasureGrowth(document, edit, edited)) {
        MeasureTimes(document, edit, reference, edited, referenced);
        if (!HoldsFileBytes(document, kLargeSize))
            edited = referenced = EditFigures();
    } else {
        std::printf("%s: the document did not hold what it should\n", edit.name);
        edited = EditFigures();
    }
    const std::string name = edit.name;
    return {
        {name + " / 1 ms", edited.editSeconds / kBudgetSeconds, 1.0},
        {"its undo / 1 ms", edited.undoSeconds / kBudgetSeconds, 1.0},
        {name + " / of 1 byte", edited.editSeconds / referenced.editSeconds, 2.0},
        {"its undo / undo of 1 byte", edited.undoSeconds / referenced.undoSeconds, 2.0},
        {name + ": resident growth / 4 MiB", edited.editGrowth / kGrowthLimitBytes, 1.0},
        {"its undo: resident growth / 4 MiB", edited.undoGrowth / kGrowthLimitBytes, 1.0},
    };
}

std::vector<Ratio> LargeEditFigures(CHexDoc& document)
{
    const LargeEdit deleteGiB{"delete 1 GiB", DeleteFromMiddle, GiB, DeletedFromMiddle};
    const LargeEdit deleteByte{"delete 1 byte", DeleteFromMiddle, 1, DeletedFromMiddle};
    const LargeEdit fillGiB{"Insert Bytes 1 GiB", FillInMiddle, GiB, FilledInMiddle};
    const LargeEdit fillByte{"Insert Bytes 1 byte", FillInMiddle, 1, FilledInMiddle};
    std::vector<Ratio> ratios = LargeEditRatios(document, deleteGiB, deleteByte);
    const std::vector<Ratio> fill = LargeEditRatios(document, fillGiB, fillByte);
    ratios.insert(ratios.end(), fill.begin(), fill.end());
    return ratios;
}

// ---- A held key in insert mode, with the view painted after each stroke ----

constexpr int kKeystrokes = 1000;

// A shown view of 1920 x 1080 client pixels at the start of `document`, in
// insert mode, typing in the hex column.
struct TypingView {
    explicit TypingView(CHexDoc& document) : view(document, settings)
    {
        view.resize(1920, 1080);
        view.show();
        QApplication::processEvents();
        view.resize(1920 + (1920 - view.viewport()->width()), 1080 + (1080 - view.viewport()->height()));
        QApplication::processEvents();
        view.OnInitialUpdate();
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(&view, &insert);
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Keystroke(bool repeated)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), repeated);
        QApplication::sendEvent(&view, &press);
    }

    void Paint() { view.viewport()->render(&image); }

    DefaultSettings settings;
    CHexView view;
    QImage image;
};

// Whether the held key typed its bytes at the start, before the file's.
[[nodiscard]] bool TypedAtStart(const TypingView& typing, std::int64_t size)
{
    const CHexDoc& document = typing.view.Document();
    const std::int64_t typed = kKeystrokes / 2;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(typed));
    if (document.Size() != size + typed || typing.view.State().CaretOffset != typed)
        return false;
    document.Bytes().Read(0, typed, bytes.data());
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0xAA; }) &&
           Matches(document, typed, size, 0, 16);
}

// Each iteration holds the key for 1,000 strokes, each painted, and undoes
// what they typed; the time reported is that of one stroke and its paint.
void HeldKeyWithPaint(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    TypingView typing(DocumentOfSize(size));
    CHexDoc& document = typing.view.Document();
    if (!typing.view.State().InsertMode) {
        state.SkipWithError("the Insert key did not switch to insert mode");
        return;
    }
    typing.Paint();
    bool typedRight = true;
    double keySeconds = 0;
    double paintSeconds = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int stroke = 0; stroke < kKeystrokes; ++stroke) {
            const double key = SecondsOf([&] { typing.Keystroke(stroke > 0); });
            const double paint = SecondsOf([&] { typing.Paint(); });
            keySeconds += key;
            paintSeconds += paint;
            seconds += key + paint;
        }
        state.SetIterationTime(seconds / kKeystrokes);
        typedRight = typedRight && TypedAtStart(typing, size);
        std::int64_t caret = 0;
        while (document.Size() > size && document.Undo(caret)) {
        }
        typing.view.Model().PlaceCaret(0, 0);
    }
    const auto strokes = static_cast<double>(state.iterations() * kKeystrokes);
    state.counters["key_us"] = keySeconds * 1e6 / strokes;
    state.counters["paint_us"] = paintSeconds * 1e6 / strokes;
    if (!typedRight || !HoldsFileBytes(document, size))
        state.SkipWithError("the held key did not type its bytes at the start, or their undo left others");
}
BENCHMARK(HeldKeyWithPaint)
    ->Arg(kLargeSize)
    ->Arg(kSmallSize)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// ---- 100,000 scattered inserts into 1 GiB ---------------------------------

constexpr std::int64_t kScatteredSize = GiB;
constexpr int kScatteredInserts = 100000;
constexpr int kShallowDepth = 10;
constexpr int kWindowInserts = 1000;
constexpr int kPairs = 10000;
constexpr int kPairRounds = 5;

[[nodiscard]] std::vector<std::int64_t> RandomOffsets(std::mt19937_64& random, std::int64_t size, int count)
{
    std::uniform_int_distribution<std::int64_t> offsets(0, size);
    std::vector<std::int64_t> drawn(static_cast<std::size_t>(count));
    for (std::int64_t& offset : drawn)
        offset = offsets(random);
    return drawn;
}

// Inserts `count` bytes at random offsets; the seconds they took.
double InsertScattered(CHexDoc& document, std::mt19937_64& random, int count)
{
    const std::vector<std::int64_t> offsets = RandomOffsets(random, document.Size(), count);
    return SecondsOf([&] {
        for (const std::int64_t offset : offsets)
            document.ReplaceRange(offset, 0, &kTyped, 1, false);
    });
}

// An insert at a random offset up to `reach` and its undo, at the journal's
// present depth: the median over rounds of the seconds per pair.
double InsertUndoPairSeconds(CHexDoc& document, std::mt19937_64& random, std::int64_t reach)
{
    const std::vector<std::int64_t> offsets = RandomOffsets(random, reach, kPairs);
    std::vector<double> rounds;
    std::int64_t caret = 0;
    for (int round = 0; round < kPairRounds; ++round) {
        rounds.push_back(SecondsOf([&] {
            for (const std::int64_t offset : offsets) {
                document.ReplaceRange(offset, 0, &kTyped, 1, false);
                document.Undo(caret);
            }
        }) / kPairs);
    }
    return Median(rounds);
}

// One load from a random place in `bytes` of memory, each load waiting for
// the one before: what it costs to reach a piece that no cache holds.
double RandomLoadSeconds(std::int64_t bytes)
{
    struct alignas(64) Line {
        std::size_t next = 0;
    };
    const auto lines = static_cast<std::size_t>(std::max<std::int64_t>(bytes, MiB)) / sizeof(Line);
    std::vector<std::size_t> order(lines);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), std::mt19937_64(7));
    std::vector<Line> memory(lines);
    for (std::size_t index = 0; index < lines; ++index)
        memory[order[index]].next = order[(index + 1) % lines];
    constexpr int kLoads = 1000000;
    std::size_t at = 0;
    const double seconds = SecondsOf([&] {
        for (int load = 0; load < kLoads; ++load)
            at = memory[at].next;
    });
    benchmark::DoNotOptimize(at);
    return seconds / kLoads;
}

// Runs in a child of its own, so that its resident memory is the document's alone.
std::vector<double> ScatteredInsertFigures()
{
    CHexDoc document;
    OpenFileOfSize(document, kScatteredSize);
    const std::int64_t loaded = ResidentBytes();
    std::mt19937_64 random(2025);
    InsertScattered(document, random, kShallowDepth);
    const std::size_t shallowPieces = document.PieceCount();
    const double shallow = InsertUndoPairSeconds(document, random, document.Size());
    const double early = InsertScattered(document, random, kWindowInserts);
    const double middle = InsertScattered(document, random, kScatteredInserts - kShallowDepth - 2 * kWindowInserts);
    const double late = InsertScattered(document, random, kWindowInserts);
    const std::size_t deepPieces = document.PieceCount();
    const double deep = InsertUndoPairSeconds(document, random, document.Size());
    // The same depth of journal and tree, the pairs within the first 4 KiB: what
    // the deep pairs cost beyond this is the memory a random piece is fetched from.
    const double deepInOnePlace = InsertUndoPairSeconds(document, random, 4 * KiB);
    const std::int64_t resident = ResidentBytes();
    std::printf("100,000 inserts into 1 GiB: resident %.1f MiB after the load, %.1f MiB after them; %zu pieces "
                "after 10 inserts, %zu after 100,000\n",
                InMiB(static_cast<double>(loaded)), InMiB(static_cast<double>(resident)), shallowPieces, deepPieces);
    std::printf("Insert and its undo at a random offset: %.1f ns with 10 records, %.1f ns with 100,000 (%.1f ns "
                "with 100,000 but all within 4 KiB); inserts 11-1,010 %.1f ns each, 99,001-100,000 %.1f ns each; all "
                "100,000 in %.1f ms\n",
                shallow * 1e9, deep * 1e9, deepInOnePlace * 1e9, early * 1e9 / kWindowInserts,
                late * 1e9 / kWindowInserts, (early + middle + late) * 1e3);
    const double randomLoad = RandomLoadSeconds(resident - loaded);
    std::printf("A random load within %.1f MiB (what the inserts added): %.1f ns; the deep pairs cost %.1f ns more "
                "than the shallow ones\n",
                InMiB(static_cast<double>(resident - loaded)), randomLoad * 1e9, (deep - shallow) * 1e9);
    // Every insert made a record of its own, and undoing them all gives the file back.
    const bool recorded = document.UndoStack().size() == kScatteredInserts &&
                          document.Size() == kScatteredSize + kScatteredInserts;
    std::int64_t caret = 0;
    while (document.Undo(caret)) {
    }
    if (!recorded || !HoldsFileBytes(document, kScatteredSize))
        return {};
    return {deep / shallow, static_cast<double>(resident) / static_cast<double>(kScatteredSize + 64 * MiB)};
}

std::vector<Ratio> ScatteredInsertRatios()
{
    const std::vector<double> figures = InChild(ScatteredInsertFigures);
    const bool measured = figures.size() == 2;
    return {
        {"insert+undo: 100,000 deep / 10 deep", measured ? figures[0] : NAN, 2.0},
        {"resident after 100,000 / (bytes + 64 MiB)", measured ? figures[1] : NAN, 1.0},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    // The machine is shared: memory that runs away (bytes an edit store
    // never gives back, say) fails an allocation here instead of waking the
    // system's out-of-memory killer. The 4 GiB document and its room to grow
    // take 4.5 GiB of address space.
    const rlimit addressSpace{kAddressSpaceLimit, kAddressSpaceLimit};
    setrlimit(RLIMIT_AS, &addressSpace);
    // First, while this process holds nothing large: the child's memory is its own.
    const std::vector<Ratio> scattered = ScatteredInsertRatios();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The repetitions of the held key on the two documents run in random
    // order, so that a machine that grows busier or quieter meanwhile weighs
    // on both alike; a flag given on the command line comes later and wins.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleave.data());
    int argumentCount = static_cast<int>(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    g_documents = std::make_unique<SharedDocuments>();
    OpenFileOfSize(g_documents->large, kLargeSize);
    OpenFileOfSize(g_documents->small, kSmallSize);
    std::vector<Ratio> ratios = LargeEditFigures(g_documents->large);
    const std::vector<Ratio> steps = OneByteStepRatios(g_documents->large, g_documents->small);
    ratios.insert(ratios.end(), steps.begin(), steps.end());

    bench::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    g_documents.reset();

    ratios.push_back(times.Compare("held key + paint: 4 GiB / 1 KiB", "HeldKeyWithPaint/" + std::to_string(kLargeSize),
                                   "HeldKeyWithPaint/" + std::to_string(kSmallSize), 2.0));
    ratios.insert(ratios.end(), scattered.begin(), scattered.end());
    return bench::PrintRatios(ratios) ? 0 : 1;
}
