// Start-up to the first painted frame: Byteloom with an empty document next
// to a bare Qt Widgets program with one empty QMainWindow (StartupReference,
// built beside this program). Each run starts a fresh process, so that
// loading the libraries and plugins counts as it does for the user.
// Byteloom should stay within 1.5 times the reference; the ratio and its
// limit are the last line printed, and the program exits non-zero when it is
// missed.
#include "ui/app/Application.h"
#include "ui/app/CByteloomApp.h"
#include "ui/frame/CMainFrame.h"

#include "RatioReport.h"
#include "reference/FirstPaintExit.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* ChildSwitch = "--startup-child";

// The program's own start-up, as main() runs it, ended at the first paint.
int RunByteloomChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    byteloom::ApplyApplicationIdentity();
    FirstPaintExit firstPaint;
    application.installEventFilter(&firstPaint);
    byteloom::CByteloomApp byteloom;
    if (!byteloom.InitInstance({}))
        return 1;
    return QApplication::exec();
}

std::filesystem::path OwnFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void RunToFirstPaint(benchmark::State& state, const std::string& program, bool asChild)
{
    std::string switchText = ChildSwitch;
    for (auto _ : state) {
        char* args[] = {const_cast<char*>(program.c_str()), asChild ? switchText.data() : nullptr, nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
    }
}

void BM_ReferenceFirstFrame(benchmark::State& state)
{
    RunToFirstPaint(state, (OwnFolder() / "StartupReference").string(), false);
}

void BM_ByteloomFirstFrame(benchmark::State& state)
{
    RunToFirstPaint(state, std::filesystem::read_symlink("/proc/self/exe").string(), true);
}

BENCHMARK(BM_ReferenceFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_ByteloomFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], ChildSwitch) == 0)
        return RunByteloomChild(argc, argv);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The runs must not read or change the user's settings.
    const auto settings = std::filesystem::temp_directory_path() / ("byteloom-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(settings);
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);

    benchmark::Initialize(&argc, argv);
    byteloom::bench::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    std::filesystem::remove_all(settings);
    const std::vector<byteloom::bench::Ratio> ratios = {
        times.Compare("Byteloom / reference, to the first frame", "BM_ByteloomFirstFrame", "BM_ReferenceFirstFrame", 1.5)};
    return byteloom::bench::PrintRatios(ratios) ? 0 : 1;
}
