// Filling 100,000 rows of 20 text columns and showing them: our grid against a bare
// QAbstractTableModel holding the same strings and against QTableWidget.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_grid
// Goal: the grid at most 1.5 times the bare model. main() prints the median ratio of
// runs taken in turns.
#include "benchtiming.h"
#include "spreadgrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

QString cellText(int r, int c)
{
    return QStringLiteral("R%1C%2 text").arg(r).arg(c);
}

class BareModel : public QAbstractTableModel
{
public:
    std::vector<std::vector<QString>> rows;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return rows[size_t(i.row())][size_t(i.column())];
    }
};

// Heap in use, in kB (what the grid and its strings hold while shown).
long residentKb()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

void show(QAbstractItemView &view)
{
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
    view.viewport()->repaint();
}

// The rows filled and shown; the heap they hold, in kB.
long bareModel()
{
    const long before = residentKb();
    BareModel model;
    model.rows.resize(kRows);
    for (int r = 0; r < kRows; ++r) {
        model.rows[size_t(r)].resize(kCols);
        for (int c = 0; c < kCols; ++c)
            model.rows[size_t(r)][size_t(c)] = cellText(r + 1, c + 1);
    }
    QTableView view;
    view.setModel(&model);
    show(view);
    return residentKb() - before;
}

long spreadGrid()
{
    const long before = residentKb();
    korvall::SpreadGrid grid;
    grid.setMaxCols(kCols);
    grid.setMaxRows(kRows);
    grid.setRedraw(false);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            grid.setText(c, r, cellText(r, c));
    grid.setRedraw(true);
    show(grid);
    return residentKb() - before;
}

void BM_BareModel(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["memoryKb"] = double(bareModel());
}

void BM_SpreadGrid(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["memoryKb"] = double(spreadGrid());
}

void BM_QTableWidget(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = residentKb();
        QTableWidget table(kRows, kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                table.setItem(r, c, new QTableWidgetItem(cellText(r + 1, c + 1)));
        show(table);
        state.counters["memoryKb"] = double(residentKb() - before);
    }
}

BENCHMARK(BM_BareModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpreadGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The grid against the bare model, in turns.
    const int rounds = qEnvironmentVariableIntValue("GRID_ROUNDS") > 0 ? qEnvironmentVariableIntValue("GRID_ROUNDS") : 3;
    const korvall::bench::Ratio r = korvall::bench::medianRatio([] { bareModel(); }, [] { spreadGrid(); }, rounds);
    std::printf("\nSpreadGrid of %d rows x %d columns %.0f ms / bare model %.0f ms: median ratio %.2f (goal <= 1.5)\n",
                kRows, kCols, r.measuredMs, r.baselineMs, r.ratio);
    benchmark::Shutdown();
    return 0;
}
