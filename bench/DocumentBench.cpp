// Load, save and edit costs of the document on a 1 GiB file, each beside the
// plain system operation it is measured against:
//   load         vs read() in 64 MiB chunks into a buffer already in memory
//   save         vs write() + fsync() of the same bytes to a new file
//   insert/erase at offset 0 vs one memmove of the tail of bytes and marks
//     (the former mark store's cost; the marks no longer move)
//   keystroke, undo, redo of an overwrite at 1 MiB and 1 GiB (must not grow)
// Peak resident memory of a load in a fresh process is checked against the
// bytes plus 64 MiB.
// A first load in a fresh process is timed against read() into freshly
// mapped memory of the same (huge) page size, in fresh processes too: memory
// that was never touched costs more here than reading the cached file, so
// this is the load a user waits for when the program starts on a file.
// Last, in a fresh process, a thousand small edits scattered over the 1 GiB
// document (its first and last bytes among them): resident memory afterwards
// against the bytes plus 64 MiB, and an insertion at offset 0 with its undo
// and redo against one memmove of the bytes, timed side by side. These are
// checked as well. All ratios, with their limits, are the last lines printed,
// and the program exits non-zero when one is missed.
// The former store, a mark byte per byte, measured 2053 MiB resident after the
// edits, and 2.10 / 1.91 / 2.01 x the memmove for the insertion, its undo and
// its redo; this one 1029 MiB and about 1.0 x.
// The journal must not slow editing down the longer the file is open: typed
// bytes (distinct offsets, so none merge) each followed later by its undo, with
// 10 and with 100,000 records on the undo stack, and undo and redo with 10 and
// with 100,000 records on the redo stack; the deep ones may cost at most twice
// the shallow ones. The time per edit while typing 100,000 bytes in a row is
// printed around the 2,000th, 20,000th and 100,000th edit. When the journal
// grew by one record at a time, each edit moved the whole stack: 0.2 ms per
// edit after 2,000 edits, 12 ms after 20,000.
// Writes are noisy on a virtual machine: the page cache's first use of memory
// the machine never touched costs ten times more than later writes, so each
// save benchmark writes once before it is timed, and the figures are medians
// of three repetitions.
// Run: scripts/bench.sh DocumentBench, or build/bench/bench/DocumentBench [--benchmark_filter=...]
// The file lives in BYTELOOM_BENCH_DIR (default /tmp).
#include "core/bytes/LargeByteArray.h"
#include "core/document/CHexDoc.h"

#include "BenchSupport.h"
#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using byteloom::bench::BenchFolder;
using byteloom::bench::ResidentBytes;
using byteloom::bench::InChild;

using byteloom::CHexDoc;
using byteloom::bench::Ratio;

constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
constexpr std::int64_t kChunk = 64LL * 1024 * 1024;

// Makes (once) a file of `size` bytes with varied contents and reads it once
// so that it sits in the page cache.
std::string FileOfSize(std::int64_t size)
{
    const std::string path = BenchFolder() + "/byteloom-bench-" + std::to_string(size) + ".bin";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    off_t existing = lseek(descriptor, 0, SEEK_END);
    if (existing != size) {
        std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(size, kChunk)));
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(i * 131 + 7);
        ftruncate(descriptor, 0);
        lseek(descriptor, 0, SEEK_SET);
        for (std::int64_t done = 0; done < size;) {
            const std::int64_t piece = std::min<std::int64_t>(size - done, static_cast<std::int64_t>(block.size()));
            done += write(descriptor, block.data(), static_cast<std::size_t>(piece));
        }
    }
    std::vector<char> sink(static_cast<std::size_t>(kChunk));
    lseek(descriptor, 0, SEEK_SET);
    while (read(descriptor, sink.data(), sink.size()) > 0) {
    }
    close(descriptor);
    return path;
}

void ReferenceRead(benchmark::State& state)
{
    const std::string path = FileOfSize(kGiB);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kGiB), 1);  // pages in memory
    for (auto _ : state) {
        const int descriptor = open(path.c_str(), O_RDONLY);
        std::int64_t done = 0;
        while (done < kGiB) {
            const ssize_t got = read(descriptor, buffer.data() + done, static_cast<std::size_t>(std::min(kChunk, kGiB - done)));
            if (got <= 0)
                break;
            done += got;
        }
        close(descriptor);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(ReferenceRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void DocumentLoad(benchmark::State& state)
{
    const std::string path = FileOfSize(kGiB);
    CHexDoc document;
    for (auto _ : state) {
        state.PauseTiming();
        document.DeleteContents();
        state.ResumeTiming();
        if (document.OnOpenDocument(path).Failed())
            state.SkipWithError("load failed");
    }
}
BENCHMARK(DocumentLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void WriteAndSync(const std::uint8_t* bytes, const std::string& path)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::int64_t done = 0; done < kGiB;)
        done += write(descriptor, bytes + done, static_cast<std::size_t>(std::min(kChunk, kGiB - done)));
    fsync(descriptor);
    close(descriptor);
}

void ReferenceWriteAndSync(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kGiB), 0x5A);
    const std::string path = BenchFolder() + "/byteloom-bench-reference-out.bin";
    WriteAndSync(bytes.data(), path);  // warm-up, see above
    unlink(path.c_str());
    for (auto _ : state) {
        WriteAndSync(bytes.data(), path);
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(ReferenceWriteAndSync)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void DocumentSave(benchmark::State& state)
{
    CHexDoc document;
    std::ignore = document.OnOpenDocument(FileOfSize(kGiB));
    const std::string path = BenchFolder() + "/byteloom-bench-saved.bin";
    std::ignore = document.OnSaveDocument(path);  // warm-up, see above
    for (auto _ : state) {
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
        if (document.OnSaveDocument(path).Failed())
            state.SkipWithError("save failed");
    }
    unlink(path.c_str());
}
BENCHMARK(DocumentSave)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void ReferenceMemmoveOfBytesAndMarks(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kGiB + 1), 3);
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(kGiB + 1), 0);
    for (auto _ : state) {
        std::memmove(bytes.data() + 1, bytes.data(), static_cast<std::size_t>(kGiB));
        std::memmove(marks.data() + 1, marks.data(), static_cast<std::size_t>(kGiB));
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(marks.data());
    }
}
BENCHMARK(ReferenceMemmoveOfBytesAndMarks)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first insertion right after a load.
void DocumentFirstInsertAtStart(benchmark::State& state)
{
    const std::string path = FileOfSize(kGiB);
    CHexDoc document;
    const std::uint8_t byte = 0xAB;
    for (auto _ : state) {
        state.PauseTiming();
        std::ignore = document.OnOpenDocument(path);
        state.ResumeTiming();
        document.ReplaceRange(0, 0, &byte, 1, false);
    }
}
BENCHMARK(DocumentFirstInsertAtStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void DocumentDeleteAtStart(benchmark::State& state)
{
    const std::string path = FileOfSize(kGiB);
    CHexDoc document;
    for (auto _ : state) {
        state.PauseTiming();
        std::ignore = document.OnOpenDocument(path);
        state.ResumeTiming();
        document.ReplaceRange(0, 1, nullptr, 0, false);
    }
}
BENCHMARK(DocumentDeleteAtStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// A hex byte typed in two keystrokes, then undone and redone, on documents of two sizes.
void DocumentKeystrokeUndoRedo(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    CHexDoc document;
    std::ignore = document.OnOpenDocument(FileOfSize(size));
    const std::int64_t offset = size / 2;
    std::int64_t caret = 0;
    for (auto _ : state) {
        const std::uint8_t high = 0x40;
        const std::uint8_t full = 0x41;
        document.ReplaceRange(offset, 1, &high, 1, false);
        document.ReplaceRange(offset, 1, &full, 1, true);
        document.Undo(caret);
        document.Redo(caret);
        document.Undo(caret);  // the next edit drops the redo record: the journal stays small
    }
}
BENCHMARK(DocumentKeystrokeUndoRedo)->Arg(1024 * 1024)->Arg(kGiB)->Unit(benchmark::kNanosecond);

// Peak resident memory of a process that loads the 1 GiB file (run in a
// fresh child), over the bytes plus 64 MiB.
std::vector<double> PeakMemoryOfALoad()
{
    const std::string path = FileOfSize(kGiB);
    CHexDoc document;
    if (document.OnOpenDocument(path).Failed())
        return {};
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    std::printf("Peak resident memory of a 1 GiB load: %.1f MiB\n", peak / (1024.0 * 1024.0));
    return {peak / static_cast<double>(kGiB + 64 * 1024 * 1024)};
}

double MiB(std::int64_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

template <typename Action>
double Milliseconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr std::int64_t kJournalBatch = 100;

// Overwrites the byte at `offset` as a keystroke would, in a step of its own
// unless it lands where the last one did.
void TypeByte(CHexDoc& document, std::int64_t offset)
{
    const auto byte = static_cast<std::uint8_t>(offset * 37 + 1);
    document.ReplaceRange(offset, 1, &byte, 1, true);
}

// Opens a 1 MiB file and types `count` bytes into it from its start, one
// journal record each.
void OpenAndType(CHexDoc& document, std::int64_t count)
{
    std::ignore = document.OnOpenDocument(FileOfSize(1024 * 1024));
    for (std::int64_t offset = 0; offset < count; ++offset)
        TypeByte(document, offset);
}

// A batch of typed bytes and then their undo, with `depth` records below them
// on the undo stack.
void JournalEditAndUndo(benchmark::State& state)
{
    const std::int64_t depth = state.range(0);
    CHexDoc document;
    OpenAndType(document, depth);
    std::int64_t caret = 0;
    for (auto _ : state) {
        for (std::int64_t step = 0; step < kJournalBatch; ++step)
            TypeByte(document, depth + step);
        for (std::int64_t step = 0; step < kJournalBatch; ++step)
            document.Undo(caret);
    }
    if (document.UndoStack().size() != static_cast<std::size_t>(depth))
        state.SkipWithError("the journal lost its depth");
    state.SetItemsProcessed(state.iterations() * kJournalBatch);
}
BENCHMARK(JournalEditAndUndo)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A batch of undos and then their redo, with `depth` records below them on the
// redo stack.
void JournalUndoAndRedo(benchmark::State& state)
{
    const std::int64_t depth = state.range(0);
    CHexDoc document;
    OpenAndType(document, depth + kJournalBatch);
    std::int64_t caret = 0;
    for (std::int64_t step = 0; step < depth; ++step)
        document.Undo(caret);
    for (auto _ : state) {
        for (std::int64_t step = 0; step < kJournalBatch; ++step)
            document.Undo(caret);
        for (std::int64_t step = 0; step < kJournalBatch; ++step)
            document.Redo(caret);
    }
    if (document.RedoStack().size() != static_cast<std::size_t>(depth))
        state.SkipWithError("the journal lost its depth");
    state.SetItemsProcessed(state.iterations() * kJournalBatch);
}
BENCHMARK(JournalUndoAndRedo)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Types 100,000 bytes in a row and prints the time per edit around the
// 2,000th, 20,000th and 100,000th, growth of the journal included.
void PrintTypingCostByDepth()
{
    constexpr std::int64_t kWindow = 1000;
    const std::int64_t marks[] = {2000, 20000, 100000};
    CHexDoc document;
    OpenAndType(document, 0);
    std::printf("Typing 100,000 bytes, microseconds per edit:");
    double total = 0;
    std::int64_t typed = 0;
    for (const std::int64_t mark : marks) {
        total += Milliseconds([&] {
            for (; typed < mark - kWindow; ++typed)
                TypeByte(document, typed);
        });
        const double window = Milliseconds([&] {
            for (; typed < mark; ++typed)
                TypeByte(document, typed);
        });
        total += window;
        std::printf(" %.3f around edit %lld;", window * 1000.0 / kWindow, static_cast<long long>(mark));
    }
    std::printf(" %.1f ms for all of them\n", total);
}

// A thousand small edits anywhere: overwrites (some typed as two coalesced
// keystrokes), a few insertions and deletions, and the first and last bytes.
void EditScattered(CHexDoc& document)
{
    std::mt19937_64 random(2024);
    const std::uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    document.ReplaceRange(0, 1, bytes, 1, false);
    document.ReplaceRange(document.Size() - 1, 1, bytes, 1, false);
    for (int edit = 2; edit < 1000; ++edit) {
        const auto offset = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(document.Size()));
        const auto count = static_cast<std::int64_t>(random() % 4 + 1);
        if (edit % 100 == 0) {
            document.ReplaceRange(offset, 0, bytes, count, false);
        } else if (edit % 100 == 50) {
            document.ReplaceRange(offset, count, nullptr, 0, false);
        } else if (edit % 3 == 0) {
            document.ReplaceRange(offset, 1, bytes, 1, false);
            document.ReplaceRange(offset, 1, bytes + 1, 1, true);
        } else {
            document.ReplaceRange(offset, count, bytes, count, false);
        }
    }
}

// Runs in a child so that its resident memory is the document's alone.
// What the scattered edits are held to, in the order ScatteredEditFigures()
// gives its figures.
const Ratio kScatteredEditLimits[] = {
    {"resident after edits / (bytes + 64 MiB)", NAN, 1.0},
    {"insert at 0 / memmove of the bytes", NAN, 1.1},
    {"undo of it / memmove of the bytes", NAN, 1.1},
    {"redo of it / memmove of the bytes", NAN, 1.1},
};

std::vector<double> ScatteredEditFigures()
{
    const std::string path = FileOfSize(kGiB);
    CHexDoc document;
    if (document.OnOpenDocument(path).Failed())
        return {};
    const std::int64_t loaded = ResidentBytes();
    EditScattered(document);
    const std::int64_t edited = ResidentBytes();
    std::printf("Resident memory, 1 GiB document: %.1f MiB after the load, %.1f MiB after 1000 scattered edits\n",
                MiB(loaded), MiB(edited));

    // The reference lives in the same kind of storage as the document's bytes.
    byteloom::LargeByteArray reference;
    reference.AssignZeroed(kGiB + 1);
    std::memset(reference.Data(), 0x5A, static_cast<std::size_t>(kGiB + 1));
    const std::uint8_t byte = 0xAB;
    std::int64_t caret = 0;
    // What the former store, a mark byte per byte, moved as well.
    byteloom::LargeByteArray marks;
    marks.AssignZeroed(kGiB + 1);
    std::memset(marks.Data(), 1, static_cast<std::size_t>(kGiB + 1));
    double marksTime = 1e300;
    double memmoveTime = 1e300;
    double insertTime = 1e300;
    double undoTime = 1e300;
    double redoTime = 1e300;
    for (int round = 0; round < 5; ++round) {
        memmoveTime = std::min(memmoveTime, Milliseconds([&] {
            std::memmove(reference.Data() + 1, reference.Data(), static_cast<std::size_t>(kGiB));
            benchmark::DoNotOptimize(reference.Data());
        }));
        marksTime = std::min(marksTime, Milliseconds([&] {
            std::memmove(marks.Data() + 1, marks.Data(), static_cast<std::size_t>(kGiB));
            benchmark::DoNotOptimize(marks.Data());
        }));
        insertTime = std::min(insertTime, Milliseconds([&] { document.ReplaceRange(0, 0, &byte, 1, false); }));
        undoTime = std::min(undoTime, Milliseconds([&] { document.Undo(caret); }));
        redoTime = std::min(redoTime, Milliseconds([&] { document.Redo(caret); }));
        document.Undo(caret);
    }
    std::printf("Best of 5, ms: memmove of 1 GiB %.1f, insert at 0 %.1f, its undo %.1f, its redo %.1f\n", memmoveTime,
                insertTime, undoTime, redoTime);
    std::printf("A mark byte per byte, as the former store kept them, would cost another %.1f ms per insertion "
                "and %.1f MiB resident\n",
                marksTime, MiB(kGiB));

    return {static_cast<double>(edited) / static_cast<double>(kGiB + 64 * 1024 * 1024), insertTime / memmoveTime,
            undoTime / memmoveTime, redoTime / memmoveTime};
}

// read() of the whole file into memory mapped just before, with the huge
// pages the document's storage asks for.
double ReadIntoFreshMemoryMilliseconds(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    void* mapping = mmap(nullptr, static_cast<std::size_t>(kGiB), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return NAN;
    madvise(mapping, static_cast<std::size_t>(kGiB), MADV_HUGEPAGE);
    auto* buffer = static_cast<std::uint8_t*>(mapping);
    const int descriptor = open(path.c_str(), O_RDONLY);
    std::int64_t done = 0;
    while (done < kGiB) {
        const ssize_t got = read(descriptor, buffer + done, static_cast<std::size_t>(std::min(kChunk, kGiB - done)));
        if (got <= 0)
            break;
        done += got;
    }
    close(descriptor);
    benchmark::DoNotOptimize(buffer);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return done == kGiB ? elapsed : NAN;
}

double FirstLoadMilliseconds(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    CHexDoc document;
    const bool loaded = !document.OnOpenDocument(path).Failed();
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return loaded && document.Size() == kGiB ? elapsed : NAN;
}

// Each side five times, taking turns, each time in a process of its own; the
// medians are compared.
Ratio FirstLoadInFreshProcesses()
{
    const std::string path = FileOfSize(kGiB);
    std::vector<double> reference;
    std::vector<double> load;
    for (int round = 0; round < 5; ++round) {
        const std::vector<double> read = InChild([&] { return std::vector<double>{ReadIntoFreshMemoryMilliseconds(path)}; });
        const std::vector<double> loaded = InChild([&] { return std::vector<double>{FirstLoadMilliseconds(path)}; });
        if (read.size() != 1 || loaded.size() != 1 || !std::isfinite(read[0]) || !std::isfinite(loaded[0]))
            return {"first load / read into fresh memory", NAN, 1.15};
        reference.push_back(read[0]);
        load.push_back(loaded[0]);
    }
    std::sort(reference.begin(), reference.end());
    std::sort(load.begin(), load.end());
    std::printf("First load of 1 GiB in a fresh process, ms: %.1f .. %.1f (median %.1f); read() into fresh memory %.1f "
                ".. %.1f (median %.1f)\n",
                load.front(), load.back(), load[2], reference.front(), reference.back(), reference[2]);
    return {"first load / read into fresh memory", load[2] / reference[2], 1.15};
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<double> peak = InChild(PeakMemoryOfALoad);
    std::vector<Ratio> ratios = {{"peak resident of a load / (bytes + 64 MiB)", peak.empty() ? NAN : peak[0], 1.0}};
    ratios.push_back(FirstLoadInFreshProcesses());
    benchmark::Initialize(&argc, argv);
    byteloom::bench::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();

    PrintTypingCostByDepth();
    // In a child of its own, so that its resident memory is the document's alone.
    const std::vector<double> scattered = InChild(ScatteredEditFigures);
    for (std::size_t index = 0; index < std::size(kScatteredEditLimits); ++index) {
        Ratio ratio = kScatteredEditLimits[index];
        if (index < scattered.size())
            ratio.ratio = scattered[index];
        ratios.push_back(ratio);
    }

    ratios.push_back(times.Compare("load / read into memory in use", "DocumentLoad", "ReferenceRead", 1.25));
    ratios.push_back(times.Compare("save / write + fsync", "DocumentSave", "ReferenceWriteAndSync", 1.25));
    ratios.push_back(times.Compare("first insert at 0 / memmove of bytes and marks", "DocumentFirstInsertAtStart",
                                   "ReferenceMemmoveOfBytesAndMarks", 1.1));
    ratios.push_back(times.Compare("delete at 0 / memmove of bytes and marks", "DocumentDeleteAtStart",
                                   "ReferenceMemmoveOfBytesAndMarks", 1.1));
    ratios.push_back(times.Compare("keystroke, undo, redo: 1 GiB / 1 MiB", "DocumentKeystrokeUndoRedo/1073741824",
                                   "DocumentKeystrokeUndoRedo/1048576", 1.5));
    ratios.push_back(times.Compare("typed byte and undo: 100,000 deep / 10 deep", "JournalEditAndUndo/100000",
                                   "JournalEditAndUndo/10", 2.0));
    ratios.push_back(times.Compare("undo and redo: 100,000 deep / 10 deep", "JournalUndoAndRedo/100000",
                                   "JournalUndoAndRedo/10", 2.0));
    return byteloom::bench::PrintRatios(ratios) ? 0 : 1;
}
