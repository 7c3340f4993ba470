// Whether the window keeps handling its events during the long runs over a
// 4 GiB document: Tools > Checksums (on a worker thread) and Find All (on the
// window's thread). A thread posts an event to the window every 10 ms and the
// window notes how long each one waited; a 10 ms timer of the window notes
// how late it fired. Both are measured in the real main window (offscreen
// unless QT_QPA_PLATFORM says otherwise), with the real progress dialog after
// its delay, and again with no progress dialog at all, where only the runs'
// own letting-through keeps the window alive. The reference is the same
// window idle, in the same run.
// Goals: the longest wait of any event during a run <= 100 ms; the first
// rows of Find All painted in the Find Results pane <= 0.2 s after it starts.
// The document is made in memory of one 4 GiB fill piece with a 2-byte
// pattern written every MiB: it costs no memory, and the runs read it as fast
// as bytes can be read, so that nothing but the program's own rhythm counts.
// Size: first argument in MiB (default 4096).
// Run: build/release/bench/ResponsivenessBench [MiB]
#include "BenchSupport.h"

#include "core/app/RecentFileList.h"
#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/search/SearchState.h"
#include "ui/checksum/CChecksumDlg.h"
#include "ui/checksum/ChecksumController.h"
#include "ui/commands/CommandActions.h"
#include "ui/findall/CFindResultsPane.h"
#include "ui/frame/CMainFrame.h"
#include "ui/search/SearchController.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr auto kTick = 10ms;
constexpr double kGoalWaitMs = 100;
constexpr double kGoalFirstRowsMs = 200;
constexpr std::uint8_t kPattern[] = {0xCA, 0xFE};
const auto kProbeType = static_cast<QEvent::Type>(QEvent::User + 17);

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// An event stamped with the moment it was posted.
class ProbeEvent : public QEvent {
public:
    ProbeEvent() : QEvent(kProbeType), m_posted(Clock::now()) {}
    [[nodiscard]] Clock::time_point Posted() const { return m_posted; }

private:
    Clock::time_point m_posted;
};

// Notes the longest wait of the probe events and of the timer while
// recording, and the first paint of a row of the Find Results table.
class Watch : public QObject {
public:
    explicit Watch(QObject* window) : m_window(window)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTick);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTick(); });
        m_timer.start();
        m_poster = std::thread([this] {
            while (!m_stop) {
                QCoreApplication::postEvent(m_window, new ProbeEvent);
                std::this_thread::sleep_for(kTick);
            }
        });
        m_window->installEventFilter(this);
    }
    ~Watch() override
    {
        m_stop = true;
        m_poster.join();
        m_window->removeEventFilter(this);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    void Start(QAbstractItemModel* rows = nullptr, QObject* rowsViewport = nullptr)
    {
        m_longestPosted = 0;
        m_longestTimer = 0;
        m_handled = 0;
        m_rows = rows;
        m_firstRowsPainted = {};
        if (rowsViewport != nullptr)
            rowsViewport->installEventFilter(this);
        m_start = Clock::now();
        m_lastTick = m_start;
        m_recording = true;
    }
    void Stop() { m_recording = false; }

    [[nodiscard]] double LongestPostedMs() const { return m_longestPosted; }
    [[nodiscard]] double LongestTimerMs() const { return m_longestTimer; }
    [[nodiscard]] int Handled() const { return m_handled; }
    // NaN when no row was painted.
    [[nodiscard]] double FirstRowsMs() const
    {
        return m_firstRowsPainted == Clock::time_point{} ? NAN : Milliseconds(m_firstRowsPainted - m_start);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == kProbeType) {
            if (m_recording) {
                m_longestPosted = std::max(
                    m_longestPosted, Milliseconds(Clock::now() - static_cast<ProbeEvent*>(event)->Posted()));
                ++m_handled;
            }
            return true;
        }
        if (event->type() == QEvent::Paint && watched != m_window && m_recording && m_rows != nullptr &&
            m_rows->rowCount() > 0 && m_firstRowsPainted == Clock::time_point{})
            m_firstRowsPainted = Clock::now();
        return false;
    }

private:
    void OnTick()
    {
        const auto now = Clock::now();
        if (m_recording)
            m_longestTimer = std::max(m_longestTimer, Milliseconds(now - m_lastTick) - Milliseconds(kTick));
        m_lastTick = now;
    }

    QObject* m_window;
    QTimer m_timer;
    std::atomic<bool> m_stop = false;
    std::thread m_poster;
    bool m_recording = false;
    Clock::time_point m_start;
    Clock::time_point m_lastTick;
    double m_longestPosted = 0;
    double m_longestTimer = 0;
    int m_handled = 0;
    QAbstractItemModel* m_rows = nullptr;
    Clock::time_point m_firstRowsPainted;
};

struct Figures {
    double seconds = 0;
    double longestPostedMs = 0;
    double longestTimerMs = 0;
    int handled = 0;
    double firstRowsMs = NAN;
};

bool Report(const char* what, const Figures& figures, bool rows)
{
    const double longest = std::max(figures.longestPostedMs, figures.longestTimerMs);
    bool met = longest <= kGoalWaitMs && figures.handled > 0;
    std::printf("  %-44s %7.2f s  longest wait: posted %6.1f ms, timer %6.1f ms  (%d events)", what, figures.seconds,
                figures.longestPostedMs, figures.longestTimerMs, figures.handled);
    if (rows) {
        const bool rowsMet = figures.firstRowsMs <= kGoalFirstRowsMs;
        std::printf("  first rows %6.1f ms%s", figures.firstRowsMs, rowsMet ? "" : " MISSED");
        met = met && rowsMet;
    }
    std::printf("  %s\n", met ? "ok" : "MISSED");
    std::fflush(stdout);
    return met;
}

// Closes the checksum dialog as soon as it shows: the run has ended.
Figures RunChecksums(byteloom::CMainFrame& frame, Watch& watch)
{
    Figures figures;
    bool ended = false;
    Clock::time_point end;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (auto* dialog = qobject_cast<byteloom::CChecksumDlg*>(QApplication::activeModalWidget())) {
            if (!ended) {
                end = Clock::now();
                ended = true;
                watch.Stop();
            }
            dialog->reject();
        }
    });
    closer.start();
    const auto start = Clock::now();
    watch.Start();
    frame.Commands().Action(byteloom::ID_TOOLS_CHECKSUMS)->trigger();
    watch.Stop();
    closer.stop();
    figures.seconds = std::chrono::duration<double>((ended ? end : Clock::now()) - start).count();
    figures.longestPostedMs = watch.LongestPostedMs();
    figures.longestTimerMs = watch.LongestTimerMs();
    figures.handled = watch.Handled();
    return figures;
}

Figures RunFindAll(byteloom::CMainFrame& frame, Watch& watch)
{
    Figures figures;
    auto* pane = frame.findChild<byteloom::CFindResultsPane*>();
    const auto start = Clock::now();
    watch.Start(pane->Table()->model(), pane->Table()->viewport());
    frame.Commands().Action(byteloom::ID_EDIT_FIND_ALL)->trigger();
    watch.Stop();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.longestPostedMs = watch.LongestPostedMs();
    figures.longestTimerMs = watch.LongestTimerMs();
    figures.handled = watch.Handled();
    figures.firstRowsMs = watch.FirstRowsMs();
    return figures;
}

// Lets the window handle what waits for it, for `duration`.
void Settle(std::chrono::milliseconds duration)
{
    const auto until = Clock::now() + duration;
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int64_t size = (argc > 1 ? std::atoll(argv[1]) : 4096) * kMiB;
    if (size < 64 * kMiB) {
        std::fprintf(stderr, "ResponsivenessBench: at least 64 MiB\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    byteloom::bench::DefaultSettings settings;
    byteloom::RecentFileList recentFiles(settings);
    byteloom::CHexDoc document;
    document.OnNewDocument();
    document.ReplaceRangeByFill(0, 0, size, 0x00);
    for (std::int64_t at = kMiB; at + 2 <= size; at += kMiB)
        document.ReplaceRange(at, 2, kPattern, 2, false);
    byteloom::SearchController::Memory().Search = byteloom::SearchState{u"CA FE", {}, byteloom::kSearchModeHex};

    byteloom::CMainFrame frame(document, settings, recentFiles);
    frame.show();
    Settle(300ms);
    Watch watch(&frame);

    std::printf("%.2f GiB in memory (a fill piece with a 2-byte pattern every MiB), events every %lld ms\n",
                static_cast<double>(size) / (1024.0 * kMiB), static_cast<long long>(kTick.count()));
    Figures idle;
    {
        const auto start = Clock::now();
        watch.Start();
        Settle(500ms);
        watch.Stop();
        idle.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        idle.longestPostedMs = watch.LongestPostedMs();
        idle.longestTimerMs = watch.LongestTimerMs();
        idle.handled = watch.Handled();
    }
    bool met = Report("idle window (reference)", idle, false);

    struct Setting {
        const char* checksums;
        const char* findAll;
        std::chrono::milliseconds delay;
    };
    const Setting settingsToRun[] = {
        {"Checksums, progress dialog after 500 ms", "Find All, progress dialog after 500 ms",
         byteloom::ChecksumController::kDefaultProgressDelay},
        // No dialog at all: only the runs' own letting-through serves.
        {"Checksums, no progress dialog", "Find All, no progress dialog", std::chrono::hours{24}},
    };
    for (const Setting& setting : settingsToRun) {
        byteloom::ChecksumController::SetProgressDelay(setting.delay);
        byteloom::SearchController::SetProgressDelay(setting.delay);
        met = Report(setting.checksums, RunChecksums(frame, watch), false) && met;
        Settle(200ms);
        met = Report(setting.findAll, RunFindAll(frame, watch), true) && met;
        Settle(200ms);
    }
    std::printf("goals: longest wait <= %.0f ms, first rows <= %.0f ms: %s\n", kGoalWaitMs, kGoalFirstRowsMs,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
