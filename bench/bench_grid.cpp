// Filling 100,000 rows of 20 text columns and showing them: our grid against a bare
// QAbstractTableModel holding the same strings and against QTableWidget.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_grid
#include "spreadgrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>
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

void BM_BareModel(benchmark::State &state)
{
    for (auto _ : state) {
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
        state.counters["memoryKb"] = double(residentKb() - before);
    }
}

void BM_SpreadGrid(benchmark::State &state)
{
    for (auto _ : state) {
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
        state.counters["memoryKb"] = double(residentKb() - before);
    }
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
    return 0;
}
