/*
 * Measures the main window from the outside: one benchmark runs the all command into the notebook,
 * the other paints the grid at changing scroll positions. Each takes its dictionary folder from
 * datasetOrSkip() and returns early when that is empty, then builds a real window over a stub
 * desktop. The window keeps its state between iterations, so a loop that must start afresh resets
 * it untimed.
 */
#include "benchdata.h"

#include "app/desktopservices.h"
#include "app/sidepanel.h"
#include "app/tfrmtremvik.h"
#include "notebooks/tfrmnotebook.h"
#include "widgets/drawgrid.h"

#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Answers without opening a modal box, which would wait for a user and stall the benchmark; a
// yes-or-no question gets No.
class QuietDesktopServices final : public DesktopServices {
public:
    void showMessage(QWidget *, const QString &, const QString &, Side) override {}
    bool askYesNo(QWidget *, const QString &, const QString &, Side) override { return false; }
    void openUrl(const QString &, const std::function<void()> &) override {}
    void terminate(int code) override { std::exit(code); }
    void copyToClipboard(const QString &) override {}
};

} // namespace

// The all command through the real window: every match appended to the notebook, with
// the window repainting after each frame's batch.
// range(0): the dataset; on the generated one "(P/" qualifies about 50,000 entries, on
// the FreeDict one ":" qualifies all 47,440.
static void BM_AllMatchesIntoNotebook(benchmark::State &state)
{
    const QString dir = datasetOrSkip(state, 0);
    if (dir.isEmpty())
        return;
    QuietDesktopServices services;
    TfrmTremvik window(services, dir);
    window.show();
    window.pnlpl->edtPhrase->setText(state.range(0) == 0 ? QStringLiteral("(P/")
                                                         : QStringLiteral(":"));
    int batches = 0;
    QObject::connect(&window, &TfrmTremvik::allMatchesProgress, &window, [&](int) { ++batches; });
    TfrmNotebook *notebook = window.notebook(Side::pl);
    int lines = 0;
    for (auto _ : state) {
        // Without this reset every run would append to the lines of the one before, and the line
        // count would grow with the iterations. It is kept out of the measured time.
        state.PauseTiming();
        notebook->sbtDeleteClick();
        batches = 0;
        state.ResumeTiming();
        window.sbtplAllMouseDown(Side::pl, Qt::LeftButton, {}, 0, 0);
        lines = notebook->lineCount();
    }
    state.counters["lines"] = lines;
    state.counters["repaints"] = batches;
}
BENCHMARK(BM_AllMatchesIntoNotebook)
    ->ArgName("dataset")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Painting one screenful of rows with comments, as scrolling does.
static void BM_PaintScreenful(benchmark::State &state)
{
    const QString dir = datasetOrSkip(state, 0);
    if (dir.isEmpty())
        return;
    QuietDesktopServices services;
    TfrmTremvik window(services, dir);
    window.resize(960, 720);
    window.show();
    DrawGrid *grid = window.pnlpl->dgd;
    QPixmap target(grid->viewport()->size());
    int top = 1000;
    for (auto _ : state) {
        grid->setTopRow(top);
        // 9973 shares no factor with 40000, so all 40000 positions come up before one repeats:
        // 1000, 10973, 20946, 30919, 892. Each jump is far longer than a screen, so successive
        // paintings share no rows.
        top = (top + 9973) % 40000;
        // setTopRow() merely schedules a repaint; render() paints at once, so the work falls
        // inside the measured iteration.
        grid->viewport()->render(&target);
    }
    state.counters["rows"] = grid->fullRowsInView();
}
BENCHMARK(BM_PaintScreenful)->ArgName("dataset")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
