// A 10,000-row, three-column report laid out by the report surface and written as a
// PDF, against drawing the same cells straight onto a QPdfWriter, in the same run.
// Then runs the two in turns and prints the median of their ratios (goal: at most 1.5).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_report
#include "benchtiming.h"
#include "reportdocument.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using korvall::bench::median;

namespace {

constexpr int kRows = 10000;
// The widths add up to 9500, the width of the yellow head in directPdf(). From the left margin of
// 400 the columns start at 400, 1900 and 7900. The last is drawn right-aligned there, so a change
// here needs the same change in those fixed places.
const QString kFormat = QStringLiteral("1500|6000|>2000;");

struct Row
{
    QString number, name, size;
};

const std::vector<Row> &rows()
{
    // The rows are built on the first call and kept. Both ways of drawing therefore read the same
    // strings, and only the first caller pays for making them.
    static const std::vector<Row> data = [] {
        std::vector<Row> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            out.push_back({QStringLiteral("%1").arg(100000 + i), QStringLiteral("Landeign %1 í Akrahreppi").arg(i),
                           QStringLiteral("%1,50 m²").arg(i * 7 % 9000)});
        return out;
    }();
    return data;
}

struct Output
{
    qint64 bytes = 0;
    // Zero pages marks a PDF that could not be written; run() turns it into a benchmark error.
    int pages = 0;
};

void layOut(korvall::ReportDocument &doc)
{
    // The two margins match the x of 400 and the y of 1000 at which directPdf() begins.
    doc.setMarginLeft(400);
    doc.setMarginTop(1000);
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    doc.beginTable();
    const korvall::ReportRow head{QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Stærð")};
    // Every row is its own addTable() call with the head passed along again, so the cost per call
    // is measured 10,000 times, not once for a large table.
    for (const Row &r : rows())
        doc.addTable(kFormat, head, {{r.number, r.name, r.size}}, QColor(255, 255, 0), std::nullopt, true);
    doc.endTable();
    doc.endDoc();
}

Output reportSurfacePdf()
{
    korvall::ReportDocument doc;
    layOut(doc);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // On failure the default Output goes back, with its page count of 0.
    if (!doc.writePdf(&out, QStringLiteral("Landeignir")))
        return {};
    return {out.size(), doc.pageCount()};
}

// The same cells, head and page breaks, drawn by hand at fixed places.
Output directPdf()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setTitle(QStringLiteral("Landeignir"));
    // At 1440 units to the inch a point is 20 units, so the fixed numbers below are twentieths of
    // a point.
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    QFont font(QStringLiteral("Liberation Sans"));
    // 200 units at 1440 to the inch are 10 points, the size layOut() asks for.
    font.setPixelSize(200);
    font.setKerning(false); // as the report surface draws
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    const QFontMetricsF fm(font);
    // The extra 30 is 15 above and 15 below the text, which is why each baseline lies at y + 15 +
    // the ascent.
    const double rowH = fm.lineSpacing() + 30;
    // A4 is 16838 units high, and half an inch, 720, is kept free, so no row may reach below
    // 16118.
    const double bottom = 16838 - 720;
    double y = 1000;
    int pages = 1;
    p.fillRect(QRectF(400, y, 9500, rowH), QColor(255, 255, 0));
    p.drawText(QPointF(460, y + 15 + fm.ascent()), QStringLiteral("Landeign"));
    p.drawText(QPointF(1960, y + 15 + fm.ascent()), QStringLiteral("Heiti"));
    // The column ends at 9900 and the text stops 60 before that, at 9840. Taking off the text's
    // width gives the left end that drawText() needs.
    p.drawText(QPointF(9840 - fm.horizontalAdvance(QStringLiteral("Stærð")), y + 15 + fm.ascent()),
               QStringLiteral("Stærð"));
    y += rowH;
    for (const Row &r : rows()) {
        // The test comes before the row is drawn, so a row that would cross the limit goes whole
        // to the next page and starts at 1000 again.
        if (y + rowH > bottom) {
            writer.newPage();
            ++pages;
            y = 1000;
        }
        const double base = y + 15 + fm.ascent();
        p.drawText(QPointF(460, base), r.number);
        p.drawText(QPointF(1960, base), r.name);
        p.drawText(QPointF(9840 - fm.horizontalAdvance(r.size), base), r.size);
        y += rowH;
    }
    // Ending the painter finishes the PDF. Before that the buffer lacks the end of the file and
    // its size would be too small.
    p.end();
    return {out.size(), pages};
}

void run(benchmark::State &state, Output (*make)())
{
    Output last;
    for (auto _ : state) {
        last = make();
        if (last.pages == 0)
            state.SkipWithError("PDF not written");
    }
    // The counters describe the last document made, not a sum or mean over the iterations.
    state.counters["pages"] = last.pages;
    state.counters["kB"] = double(last.bytes) / 1024;
}

void BM_ReportSurfacePdf(benchmark::State &state)
{
    run(state, reportSurfacePdf);
}
BENCHMARK(BM_ReportSurfacePdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The layout alone, without the PDF.
void BM_ReportSurfaceLayout(benchmark::State &state)
{
    for (auto _ : state) {
        korvall::ReportDocument doc;
        layOut(doc);
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_ReportSurfaceLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DirectPdf(benchmark::State &state)
{
    run(state, directPdf);
}
BENCHMARK(BM_DirectPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

double milliseconds(Output (*make)())
{
    // The clock covers building and destroying the document and buffer as well as writing the PDF.
    // The returned Output is ignored.
    QElapsedTimer t;
    t.start();
    make();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The two side by side, in turns, so that both see the same load of the machine.
    std::vector<double> surface, direct, ratios;
    // Even rounds run the report surface first and odd rounds the direct drawing, so neither side
    // always gains from running second.
    for (int round = 0; round < 7; ++round) {
        const bool surfaceFirst = round % 2 == 0;
        // On odd rounds a is only a placeholder 0, and the surface is timed after the direct
        // drawing, into c. In both cases c holds the surface's time and b the direct one.
        const double a = surfaceFirst ? milliseconds(reportSurfacePdf) : 0;
        const double b = milliseconds(directPdf);
        const double c = surfaceFirst ? a : milliseconds(reportSurfacePdf);
        surface.push_back(c);
        direct.push_back(b);
        // Each ratio uses two runs from the same round. The median of these ratios can differ from
        // the ratio of the two medians printed beside it.
        ratios.push_back(c / b);
    }
    std::printf("report surface against direct drawing, 7 rounds in turns: medians %.0f ms / %.0f ms, "
                "median ratio %.2f (goal <= 1.5)\n",
                median(surface), median(direct), median(ratios));
    return 0;
}
