// The hex view's paint and pointer costs on a 1 KiB and a 1 GiB document,
// in a 1920 x 1080 view at 16 bytes per row, each beside what it is held to:
//   paint of the 1 GiB document vs the same paint of the 1 KiB one (at most 1.1x)
//   paint vs a reference that draws the same visible characters with one
//     QPainter::drawText per row on a cleared image (at most 2x)
//   scroll to a row, a click and a caret move on both documents (must not grow)
// The ratios and their limits are the last lines printed, and the program
// exits non-zero when one is missed.
// Run: scripts/bench.sh ViewPaintBench, or build/bench/bench/ViewPaintBench [--benchmark_filter=...]
// The documents' files live in BYTELOOM_BENCH_DIR (default /tmp); the large
// one is sparse, with the same 64 KiB of varied bytes where the view looks.
#include "core/document/CHexDoc.h"
#include "core/platform/SettingsStore.h"
#include "ui/view/CHexView.h"

#include "BenchSupport.h"
#include "RatioReport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using byteloom::bench::DefaultSettings;

using namespace byteloom;

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t GiB = 1024 * 1024 * 1024;
constexpr std::int64_t PatternSize = 64 * 1024;

std::string BenchFolder()
{
    const char* folder = std::getenv("BYTELOOM_BENCH_DIR");
    return folder != nullptr ? folder : "/tmp";
}

// Where the view looks: the middle of the document, on a row boundary.
std::int64_t ViewedOffset(std::int64_t size)
{
    return size > PatternSize ? (size / 2) & ~(PatternSize - 1) : 0;
}

std::string MakeFile(std::int64_t size)
{
    const std::string path = BenchFolder() + "/byteloom-viewbench-" + std::to_string(size) + ".bin";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0 || ftruncate(descriptor, size) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::vector<std::uint8_t> pattern(static_cast<std::size_t>(std::min(size, PatternSize)));
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
    if (pwrite(descriptor, pattern.data(), pattern.size(), ViewedOffset(size)) != static_cast<ssize_t>(pattern.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    close(descriptor);
    return path;
}

// A shown view of 1920 x 1080 client pixels on a document of `size` bytes,
// scrolled to the middle, with a selection and the caret in view.
struct ViewUnderTest {
    explicit ViewUnderTest(std::int64_t size) : base(ViewedOffset(size))
    {
        const std::string path = MakeFile(size);
        if (document.OnOpenDocument(path).Failed()) {
            std::fprintf(stderr, "cannot open %s\n", path.c_str());
            std::exit(1);
        }
        unlink(path.c_str());
        view = std::make_unique<CHexView>(document, settings);
        view->resize(1920, 1080);
        view->show();
        QApplication::processEvents();
        view->resize(1920 + (1920 - view->viewport()->width()), 1080 + (1080 - view->viewport()->height()));
        QApplication::processEvents();
        view->OnInitialUpdate();
        HexViewModel& model = view->Model();
        model.ScrollToRow(base / 16);
        model.SetSelection(base + 20, base + 16 * 5 + 3);
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Paint() { view->viewport()->render(&image); }

    // The characters our paint shows, one string per line: the header and the rows.
    [[nodiscard]] QStringList VisibleLines() const
    {
        const ViewLayout layout = view->Model().Layout();
        QStringList lines;
        QString header = QStringLiteral("Offset    ");
        for (int column = 0; column < 16; ++column)
            header += QStringLiteral("%1 %2").arg(column, 2, 16, QLatin1Char('0')).arg(column == 7 ? " " : "");
        lines << header.toUpper() + QStringLiteral("  Decoded text");
        const std::int64_t top = view->State().TopRow;
        for (std::int64_t row = top; row <= top + layout.VisibleRows() && row < layout.RowCount(); ++row) {
            QString line = QStringLiteral("%1  ").arg(row * 16, 8, 16, QLatin1Char('0')).toUpper();
            QString text;
            for (std::int64_t offset = row * 16; offset < row * 16 + 16 && offset < document.Size(); ++offset) {
                const std::uint8_t byte = document.Bytes().ByteAt(offset);
                line += QStringLiteral("%1 %2").arg(byte, 2, 16, QLatin1Char('0')).arg(offset % 16 == 7 ? " " : "").toUpper();
                text += (byte >= 0x20 && byte <= 0x7E) ? QChar(byte) : QChar('.');
            }
            lines << line + QStringLiteral(" ") + text;
        }
        return lines;
    }

    CHexDoc document;
    DefaultSettings settings;
    std::unique_ptr<CHexView> view;
    QImage image;
    std::int64_t base;
};

std::map<std::int64_t, std::unique_ptr<ViewUnderTest>> g_views;

ViewUnderTest& ViewOf(std::int64_t size)
{
    auto& slot = g_views[size];
    if (!slot)
        slot = std::make_unique<ViewUnderTest>(size);
    return *slot;
}

void BM_Paint(benchmark::State& state)
{
    ViewUnderTest& subject = ViewOf(state.range(0));
    for (auto _ : state) {
        subject.Paint();
        benchmark::DoNotOptimize(subject.image.constBits());
    }
}

void BM_ReferenceDrawTextPerRow(benchmark::State& state)
{
    ViewUnderTest& subject = ViewOf(state.range(0));
    const QStringList lines = subject.VisibleLines();
    const QFont& font = subject.view->Font().Font();
    const ViewMetrics& metrics = subject.view->Model().Metrics();
    const int ascent = subject.view->Font().Ascent();
    QImage image(subject.image.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setFont(font);
        painter.setPen(QColor(28, 32, 40));
        painter.drawText(QPoint(metrics.Margin, metrics.HeaderTextOffset + ascent), lines.front());
        for (int i = 1; i < lines.size(); ++i)
            painter.drawText(QPoint(metrics.Margin, metrics.HeaderHeight + (i - 1) * metrics.RowHeight +
                                                        metrics.RowTextOffset + ascent),
                             lines[i]);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Alternates between the first row and the last first row: every call moves
// the rows, across the whole document for the large one.
void BM_ScrollToRow(benchmark::State& state)
{
    ViewUnderTest& subject = ViewOf(state.range(0));
    HexViewModel& model = subject.view->Model();
    const std::int64_t rows[2] = {0, model.Layout().MaxTopRow()};
    int which = 0;
    for (auto _ : state)
        model.ScrollToRow(rows[which ^= 1]);
    model.ScrollToRow(subject.base / 16);
}

void BM_Click(benchmark::State& state)
{
    ViewUnderTest& subject = ViewOf(state.range(0));
    const ViewLayout layout = subject.view->Model().Layout();
    QWidget* viewport = subject.view->viewport();
    const QPointF points[2] = {QPointF(layout.HexCellLeft(3) + 2, layout.RowTop(4) + 3),
                               QPointF(layout.TextCellLeft(9) + 2, layout.RowTop(7) + 3)};
    int which = 0;
    for (auto _ : state) {
        const QPointF point = points[which ^= 1];
        QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
}

void BM_CaretMove(benchmark::State& state)
{
    ViewUnderTest& subject = ViewOf(state.range(0));
    HexViewModel& model = subject.view->Model();
    const std::int64_t around = subject.base + 16 * 6;
    std::int64_t step = 0;
    for (auto _ : state)
        model.SetCaret(around + (++step % 64), false);
}

// Paints are compared by the median of three runs: one run alone swings by
// half on a busy machine.
BENCHMARK(BM_Paint)->Arg(KiB)->Arg(GiB)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenceDrawTextPerRow)
    ->Arg(KiB)
    ->Arg(GiB)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScrollToRow)->Arg(KiB)->Arg(GiB);
BENCHMARK(BM_Click)->Arg(KiB)->Arg(GiB);
BENCHMARK(BM_CaretMove)->Arg(KiB)->Arg(GiB);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    g_views.clear();  // the views go before the application does
    benchmark::Shutdown();
    const std::string kib = "/1024";
    const std::string gib = "/1073741824";
    const std::vector<bench::Ratio> ratios = {
        times.Compare("paint 1 GiB / paint 1 KiB", "BM_Paint" + gib, "BM_Paint" + kib, 1.1),
        times.Compare("paint 1 KiB / drawText per row", "BM_Paint" + kib, "BM_ReferenceDrawTextPerRow" + kib, 2.0),
        times.Compare("paint 1 GiB / drawText per row", "BM_Paint" + gib, "BM_ReferenceDrawTextPerRow" + gib, 2.0),
        // These take well under a microsecond; a file a million times larger
        // leaves them within run-to-run noise.
        times.Compare("scroll to a row, 1 GiB / 1 KiB", "BM_ScrollToRow" + gib, "BM_ScrollToRow" + kib, 1.25),
        times.Compare("click, 1 GiB / 1 KiB", "BM_Click" + gib, "BM_Click" + kib, 1.25),
        times.Compare("caret move, 1 GiB / 1 KiB", "BM_CaretMove" + gib, "BM_CaretMove" + kib, 1.25),
    };
    return bench::PrintRatios(ratios) ? 0 : 1;
}
