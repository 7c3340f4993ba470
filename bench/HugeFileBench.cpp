// Files far larger than memory, read on demand, each goal beside its
// reference in the same run:
//   open  open to the first painted frame, 64 GiB sparse file vs 1 KiB file,
//         each in a fresh process, median of several       (<= 1.2 x)
//   memory  resident memory after opening 64 GiB, painting 1,024 screens
//         spread over it to the last one, 10,000 scattered one-byte
//         overwrites and a search through all of it for an absent pattern;
//         the peak is held to the same limit             (<= 256 MiB)
//   search  an absent 4-byte pattern through a 16 GiB file-backed document
//         vs cat of the file to /dev/null, the file in the page cache
//                                                           (>= 0.5 x)
//   save  save of a one-byte overwrite in a 16 GiB sparse file, fsync
//         included (<= 100 ms), the file still sparse; a whole rewrite of a
//         smaller file printed beside it for context
//   paint  a screen of a file-backed 64 MiB document, its blocks read once,
//         vs the same screen of the document copied into memory (<= 1.1 x)
// Sparse files live in BYTELOOM_BENCH_DIR (default /tmp) and are deleted.
// Arguments name the sections to run (default all); BYTELOOM_REWRITE_MIB
// sets the size of the whole rewrite shown for context (default 1024).
// Run: scripts/bench.sh HugeFileBench, or build/bench/bench/HugeFileBench [section...]
#include "core/document/CHexDoc.h"
#include "core/filesource/FileSource.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SlicedSearch.h"
#include "ui/view/CHexView.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QImage>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace byteloom;
using bench::BenchFolder;
using bench::DefaultSettings;
using bench::InChild;
using bench::ResidentBytes;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
constexpr std::int64_t GiB = 1024 * MiB;
// Never in the files below: zeros, the marks written into them and the
// overwrites are all other bytes.
const Bytes AbsentPattern = {0xB1, 0x0C, 0x4A, 0x7E};

struct Goal {
    std::string Name;
    double Value;
    double Limit;
    bool AtLeast;  // Value must be >= Limit, else <= Limit
    std::string Unit;
    [[nodiscard]] bool Met() const
    {
        // A figure that could not be measured (NaN) meets no limit.
        return AtLeast ? Value >= Limit : Value <= Limit;
    }
};

std::vector<Goal> g_goals;

double Seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) * KiB;
    return NAN;
}

// A sparse file of `size` bytes whose only data are a few marked bytes near
// the start, the middle and the end. Deleted with the object.
class SparseFile {
public:
    SparseFile(const std::string& name, std::int64_t size) : m_path(BenchFolder() + "/byteloom-hugebench-" + name)
    {
        const int descriptor = open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (descriptor < 0 || ftruncate(descriptor, size) != 0) {
            std::perror(m_path.c_str());
            std::exit(2);
        }
        const Bytes mark = {'B', 'y', 't', 'e', 'l', 'o', 'o', 'm'};
        for (const std::int64_t at : {std::int64_t{0}, size / 2, size - 8})
            if (size >= 8 && pwrite(descriptor, mark.data(), mark.size(), at) != 8) {
                std::perror(m_path.c_str());
                std::exit(2);
            }
        close(descriptor);
    }
    ~SparseFile() { unlink(m_path.c_str()); }
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

struct FileFacts {
    std::int64_t Size = -1;
    std::int64_t Blocks = -1;  // 512-byte units on disk
};

FileFacts FactsOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_size, info.st_blocks};
}

// A view of 1920 x 1080 client pixels on `document`, as the window shows it.
class ShownView {
public:
    explicit ShownView(CHexDoc& document) : m_view(document, m_settings)
    {
        m_view.resize(1920, 1080);
        m_view.show();
        QApplication::processEvents();
        m_view.resize(1920 + (1920 - m_view.viewport()->width()), 1080 + (1080 - m_view.viewport()->height()));
        QApplication::processEvents();
        m_view.OnInitialUpdate();
        m_image = QImage(m_view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Paint() { m_view.viewport()->render(&m_image); }
    [[nodiscard]] HexViewModel& Model() { return m_view.Model(); }

private:
    DefaultSettings m_settings;
    CHexView m_view;
    QImage m_image;
};

// Runs `measure` in a forked child that has an application of its own: the
// parent makes none before these children, so each starts as fresh as the
// program does.
std::vector<double> InChildWithApplication(const std::function<std::vector<double>()>& measure)
{
    return InChild([&] {
        int argc = 1;
        char name[] = "HugeFileBench";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        return measure();
    });
}

void OpenGoal()
{
    constexpr int kRuns = 9;
    const SparseFile small("open-1k.bin", KiB);
    const SparseFile huge("open-64g.bin", 64 * GiB);
    auto firstFrame = [](const std::string& path) {
        return InChildWithApplication([&] {
            double seconds = 0;
            CHexDoc document;
            std::unique_ptr<ShownView> view;
            seconds = Seconds([&] {
                if (document.OnOpenDocument(path).Failed())
                    std::_Exit(3);
                view = std::make_unique<ShownView>(document);
                view->Paint();
            });
            return std::vector<double>{seconds};
        });
    };
    std::vector<double> smallTimes;
    std::vector<double> hugeTimes;
    for (int run = 0; run < kRuns; ++run) {
        // Alternated, and each side first half of the time, so that drift hits both.
        for (const bool hugeFirst : {run % 2 == 0, run % 2 != 0}) {
            const auto figures = firstFrame(hugeFirst ? huge.Path() : small.Path());
            (hugeFirst ? hugeTimes : smallTimes).push_back(figures.empty() ? NAN : figures[0]);
        }
    }
    const double smallMedian = Median(smallTimes);
    const double hugeMedian = Median(hugeTimes);
    std::printf("Open to the first painted frame, fresh process each, median of %d:\n", kRuns);
    std::printf("  %-46s %8.1f ms\n", "1 KiB file", smallMedian * 1e3);
    std::printf("  %-46s %8.1f ms\n", "64 GiB sparse file", hugeMedian * 1e3);
    g_goals.push_back({"open to first frame, 64 GiB / 1 KiB", hugeMedian / smallMedian, 1.2, false, "x"});
}

void MemoryGoal()
{
    constexpr std::int64_t kSize = 64 * GiB;
    constexpr int kScreens = 1024;
    constexpr int kEdits = 10000;
    const SparseFile huge("memory-64g.bin", kSize);
    std::printf("Resident memory, 64 GiB sparse file:\n");
    const auto figures = InChildWithApplication([&] {
        CHexDoc document;
        document.SetMemoryCopyLimit(0);
        if (document.OnOpenDocument(huge.Path()).Failed())
            std::_Exit(3);
        const double opened = static_cast<double>(ResidentBytes());
        auto view = std::make_unique<ShownView>(document);
        HexViewModel& model = view->Model();
        const std::int64_t lastTop = model.Layout().MaxTopRow();
        for (int screen = 0; screen < kScreens; ++screen) {
            model.ScrollToRow(lastTop * screen / (kScreens - 1));
            view->Paint();
        }
        const double paged = static_cast<double>(ResidentBytes());
        std::mt19937_64 random(7);
        for (int edit = 0; edit < kEdits; ++edit) {
            const std::uint8_t value = 0x55;
            const auto offset = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(kSize));
            document.ReplaceRange(offset, 1, &value, 1, false);
        }
        const double edited = static_cast<double>(ResidentBytes());
        const PatternMatcher matcher(AbsentPattern, false);
        const ProgressCallback progress = [](std::int64_t, std::int64_t) { return true; };
        SlicedSearch search(matcher, progress, kSize);
        std::int64_t found = 0;
        const double searchSeconds = Seconds([&] { found = search.FindFirst(document.Bytes(), 0, kSize).Offset; });
        const double searched = static_cast<double>(ResidentBytes());
        return std::vector<double>{opened,        paged, edited, searched, PeakResidentBytes(), searchSeconds,
                                   static_cast<double>(document.PieceCount()), static_cast<double>(found)};
    });
    if (figures.size() != 8) {
        g_goals.push_back({"resident after open, paging, edits, search", NAN, 256, false, "MiB"});
        return;
    }
    const char* steps[] = {"after open", "after 1,024 screens to the end", "after 10,000 one-byte overwrites",
                           "after searching all of it"};
    for (int step = 0; step < 4; ++step)
        std::printf("  %-46s %8.1f MiB\n", steps[step], figures[static_cast<std::size_t>(step)] / MiB);
    std::printf("  %-46s %8.1f MiB\n", "peak", figures[4] / MiB);
    std::printf("  %-46s %8.2f s (%.2f GB/s, %.0f pieces, found %.0f)\n", "search of 64 GiB", figures[5],
                static_cast<double>(kSize) / figures[5] / 1e9, figures[6], figures[7]);
    g_goals.push_back({"resident after open, paging, edits, search", figures[3] / MiB, 256, false, "MiB"});
    g_goals.push_back({"peak resident over all of it", figures[4] / MiB, 256, false, "MiB"});
}

// `cat path > /dev/null`, as the shell runs it.
double CatSeconds(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "cat";
    std::string argument = path;
    char* args[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int status = -1;
    const double seconds = Seconds([&] {
        if (posix_spawnp(&child, "cat", &actions, nullptr, args, environ) == 0)
            waitpid(child, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : NAN;
}

void SearchGoal()
{
    constexpr std::int64_t kSize = 16 * GiB;
    constexpr int kRuns = 3;
    const SparseFile file("search-16g.bin", kSize);
    CHexDoc document;
    document.SetMemoryCopyLimit(0);
    if (document.OnOpenDocument(file.Path()).Failed()) {
        g_goals.push_back({"search 16 GiB / cat", NAN, 0.5, true, "x cat"});
        return;
    }
    const PatternMatcher matcher(AbsentPattern, false);
    const ProgressCallback progress = [](std::int64_t, std::int64_t) { return true; };
    CatSeconds(file.Path());  // into the page cache
    double cat = 1e30;
    double search = 1e30;
    std::int64_t found = 0;
    for (int run = 0; run < kRuns; ++run) {
        cat = std::min(cat, CatSeconds(file.Path()));
        search = std::min(search, Seconds([&] {
                              SlicedSearch sliced(matcher, progress, kSize);
                              found = sliced.FindFirst(document.Bytes(), 0, kSize).Offset;
                          }));
    }
    std::printf("Search of a 16 GiB file-backed document, 4-byte pattern absent, best of %d:\n", kRuns);
    std::printf("  %-46s %8.2f GB/s (%.2f s, found %lld)\n", "search", static_cast<double>(kSize) / search / 1e9,
                search, static_cast<long long>(found));
    std::printf("  %-46s %8.2f GB/s (%.2f s)\n", "cat FILE > /dev/null", static_cast<double>(kSize) / cat / 1e9, cat);
    g_goals.push_back({"search 16 GiB / cat", cat / search, 0.5, true, "x cat"});
    // For information: the same search cut into pieces by scattered
    // overwrites, one every 4 MiB as in the memory section.
    std::mt19937_64 random(13);
    for (int edit = 0; edit < 4096; ++edit) {
        const std::uint8_t value = 0x55;
        document.ReplaceRange(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(kSize)), 1, &value, 1,
                              false);
    }
    double edited = 1e30;
    for (int run = 0; run < kRuns; ++run)
        edited = std::min(edited, Seconds([&] {
                              SlicedSearch sliced(matcher, progress, kSize);
                              found = std::max(found, sliced.FindFirst(document.Bytes(), 0, kSize).Offset);
                          }));
    std::printf("  %-46s %8.2f GB/s (%.2f s, %zu pieces; for information)\n", "search after 4,096 overwrites",
                static_cast<double>(kSize) / edited / 1e9, edited, document.PieceCount());
    if (found != -1)
        g_goals.push_back({"search found nothing", static_cast<double>(found), -1, false, "offset"});
}

bool RoomFor(std::int64_t bytes)
{
    struct statvfs info {};
    return statvfs(BenchFolder().c_str(), &info) == 0 &&
           static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize) > bytes + 4 * GiB;
}

// Opens `path`, overwrites one byte at `offset` and saves to `target`;
// the save's time, or NaN when something failed.
double OneByteSave(const std::string& path, std::int64_t offset, std::uint8_t value, const std::string& target)
{
    CHexDoc document;
    document.SetMemoryCopyLimit(0);
    if (document.OnOpenDocument(path).Failed())
        return NAN;
    document.ReplaceRange(offset, 1, &value, 1, false);
    bool saved = false;
    const double seconds = Seconds([&] { saved = !document.OnSaveDocument(target).Failed(); });
    return saved ? seconds : NAN;
}

std::int64_t ByteOnDisk(const std::string& path, std::int64_t offset)
{
    std::uint8_t byte = 0;
    const int descriptor = open(path.c_str(), O_RDONLY);
    const bool read = descriptor >= 0 && pread(descriptor, &byte, 1, offset) == 1;
    if (descriptor >= 0)
        close(descriptor);
    return read ? byte : -1;
}

void SaveGoal()
{
    constexpr std::int64_t kSize = 16 * GiB;
    const char* rewriteText = std::getenv("BYTELOOM_REWRITE_MIB");
    const std::int64_t rewriteSize = std::max<std::int64_t>(1, rewriteText ? std::atoll(rewriteText) : 1024) * MiB;
    std::printf("Save of a one-byte overwrite, fsync included:\n");
    {
        const SparseFile small("rewrite.bin", rewriteSize);
        const std::string copy = small.Path() + ".saved";
        const double seconds = RoomFor(rewriteSize) ? OneByteSave(small.Path(), rewriteSize / 3, 0x5A, copy) : NAN;
        unlink(copy.c_str());
        std::printf("  %-46s %8.3f s (%.1f s for 16 GiB at that rate; for context)\n",
                    ("whole rewrite of " + std::to_string(rewriteSize / MiB) + " MiB").c_str(), seconds,
                    seconds * static_cast<double>(kSize) / static_cast<double>(rewriteSize));
    }
    const SparseFile file("save-16g.bin", kSize);
    const std::int64_t offset = kSize / 2 + 12345;
    const FileFacts before = FactsOf(file.Path());
    // A save that rewrites the whole file needs its size again on the disk.
    if (!RoomFor(kSize)) {
        std::printf("  not run: the disk has no room for a whole rewrite of 16 GiB should the save make one\n");
        g_goals.push_back({"save of a one-byte overwrite in 16 GiB", NAN, 100, false, "ms"});
        return;
    }
    const double seconds = OneByteSave(file.Path(), offset, 0xA5, file.Path());
    const FileFacts after = FactsOf(file.Path());
    const std::int64_t byte = ByteOnDisk(file.Path(), offset);
    std::printf("  %-46s %8.1f ms\n", "one-byte overwrite in 16 GiB", seconds * 1e3);
    std::printf("  %-46s %lld -> %lld (size %lld -> %lld, byte on disk %02llX)\n", "st_blocks",
                static_cast<long long>(before.Blocks), static_cast<long long>(after.Blocks),
                static_cast<long long>(before.Size), static_cast<long long>(after.Size), static_cast<long long>(byte));
    g_goals.push_back({"save of a one-byte overwrite in 16 GiB", seconds * 1e3, 100, false, "ms"});
    g_goals.push_back({"saved file's blocks grew by (512 B)", static_cast<double>(after.Blocks - before.Blocks), 2048,
                       false, "blocks"});
    g_goals.push_back({"saved byte on disk is the typed one", byte == 0xA5 && after.Size == kSize ? 1.0 : 0.0, 1, true, ""});
}

void PaintGoal()
{
    constexpr std::int64_t kSize = 64 * MiB;
    constexpr int kRounds = 31;
    constexpr int kPaints = 20;
    const std::string path = BenchFolder() + "/byteloom-hugebench-paint.bin";
    {
        Bytes data(static_cast<std::size_t>(kSize));
        std::mt19937_64 random(11);
        for (std::size_t k = 0; k + 8 <= data.size(); k += 8) {
            const std::uint64_t word = random();
            std::memcpy(&data[k], &word, 8);
        }
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), kSize);
    }
    CHexDoc fileBacked;
    fileBacked.SetMemoryCopyLimit(0);
    CHexDoc copied;
    copied.SetMemoryCopyLimit(kSize);
    const bool opened = !fileBacked.OnOpenDocument(path).Failed() && !copied.OnOpenDocument(path).Failed();
    unlink(path.c_str());
    if (!opened || copied.CurrentFile() == nullptr || fileBacked.CurrentFile() == nullptr) {
        g_goals.push_back({"paint file-backed / copied into memory", NAN, 1.1, false, "x"});
        return;
    }
    copied.CurrentFile()->WaitForMemoryCopy();
    ShownView fileView(fileBacked);
    ShownView copyView(copied);
    for (ShownView* view : {&fileView, &copyView}) {
        const std::int64_t row = kSize / 2 / 16;
        view->Model().ScrollToRow(row);
        view->Model().SetSelection(row * 16 + 20, row * 16 + 16 * 5 + 3);
        view->Paint();  // reads the screen's blocks once
    }
    std::vector<double> fileTimes;
    std::vector<double> copyTimes;
    for (int round = 0; round < kRounds; ++round) {
        auto paintMany = [&](ShownView& view) {
            return Seconds([&] {
                for (int paint = 0; paint < kPaints; ++paint)
                    view.Paint();
            }) / kPaints;
        };
        if (round % 2 == 0) {
            fileTimes.push_back(paintMany(fileView));
            copyTimes.push_back(paintMany(copyView));
        } else {
            copyTimes.push_back(paintMany(copyView));
            fileTimes.push_back(paintMany(fileView));
        }
    }
    std::printf("Paint of a 1920 x 1080 screen, 64 MiB random bytes, median of %d rounds of %d:\n", kRounds, kPaints);
    std::printf("  %-46s %8.1f us%s\n", "file-backed, blocks read once", Median(fileTimes) * 1e6,
                fileBacked.CurrentFile()->IsCopiedWhole() ? " (copied whole: not file-backed!)" : "");
    std::printf("  %-46s %8.1f us%s\n", "copied into memory", Median(copyTimes) * 1e6,
                copied.CurrentFile()->IsCopiedWhole() ? "" : " (copy not whole!)");
    g_goals.push_back({"paint file-backed / copied into memory", Median(fileTimes) / Median(copyTimes), 1.1, false, "x"});
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> chosen(argv + 1, argv + argc);
    auto runs = [&](const char* section) {
        return chosen.empty() || std::find(chosen.begin(), chosen.end(), section) != chosen.end();
    };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The children that measure the open and the memory make their own
    // application: they come before this process makes one.
    if (runs("open"))
        OpenGoal();
    if (runs("memory"))
        MemoryGoal();
    if (runs("search"))
        SearchGoal();
    if (runs("save"))
        SaveGoal();
    if (runs("paint")) {
        QApplication application(argc, argv);
        PaintGoal();
    }

    bool allMet = true;
    std::printf("\nGoals:\n");
    for (const Goal& goal : g_goals) {
        std::printf("  %-50s %9.3f %-7s (limit %s %.2f) %s\n", goal.Name.c_str(), goal.Value, goal.Unit.c_str(),
                    goal.AtLeast ? ">=" : "<=", goal.Limit, goal.Met() ? "ok" : "MISSED");
        allMet = allMet && goal.Met();
    }
    std::printf("%s\n", allMet ? "All goals met." : "Some goals missed.");
    return allMet ? 0 : 1;
}
