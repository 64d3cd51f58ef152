// The query window with 100,000 result rows of 10 columns (447): the reply read into
// its list beside the raw read of the same reply (the request and its lines read and
// kept), and the list's workbook beside a bare libxlsxwriter loop over the same cells:
//   build/bench/bench_queries --benchmark_counters_tabular=true
// Goals: fill / raw read at most 1.5, workbook / bare loop at most 1.5. main() prints the
// median ratios of runs taken in turns.
#include "benchtiming.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmfyrirspurnir.h"
#include "fyrirspurn.h"
#include "fyrirspurnarlisti.h"
#include "mainhooks.h"
#include "nyvinnubok.h"
#include "rawframe.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>

namespace kr = korvall::reports;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
// Unset, unparsable, zero and negative values all read as 0 or less here, so they fall back to 7.
// The same number sets the fixed iterations of each benchmark and the rounds of the ratios at the
// end.
const int kRuns = qEnvironmentVariableIntValue("SKRA_RUNS") > 0 ? qEnvironmentVariableIntValue("SKRA_RUNS") : 7;

QStringList reply()
{
    // The first line carries the column count, 10, and then the ten headings. It makes the reply
    // kRows + 1 lines long, the total that rawRead() checks.
    QStringList l{QStringLiteral("D;10;Landnúmer;Heiti;Sveitarfélag;Notkun;Stærð;Matshlutar;Verð;Fasteignamat;"
                                 "Lóðarmat;Ár")};
    l.reserve(kRows + 1);
    // Row 1234 becomes 0;L901234;Lyngbrekka
    // 34;Lyngvíkurbær;Íbúðarhús;1234,34;2;2234;12.345.234;2001234;1994. After the leading 0 come
    // the ten cells. Counted from 0, columns 4 to 9 hold numbers, some with a decimal comma or
    // thousands points, and bareWorkbook() relies on that split.
    for (int i = 0; i < kRows; ++i)
        l << QStringLiteral("0;L%1;Lyngbrekka %2;Lyngvíkurbær;Íbúðarhús;%3,%4;%5;%6;%7;%8;%9")
                 .arg(900000 + i)
                 .arg(i % 300)
                 .arg(i % 2000)
                 .arg(i % 100)
                 .arg(i % 7)
                 .arg(QString::number(1000 + i % 90000))
                 .arg(QStringLiteral("12.345.%1").arg(i % 1000, 3, 10, QLatin1Char('0')))
                 .arg(QString::number(2000000 + i))
                 .arg(1950 + i % 70);
    return l;
}

// The desktop is not asked to open anything while the bench runs.
class NoOpener : public QObject
{
    Q_OBJECT
public slots:
    // While the handler is set, a file URL opened through QDesktopServices ends here and its file
    // is deleted. bareWorkbook() deletes its own file too, so repeated runs on that side leave no
    // workbooks behind either.
    void open(const QUrl &url) { QFile::remove(url.toLocalFile()); }
};

struct Env
{
    Env()
    {
        // The client's ini file is written below this same directory a few lines on, so the two
        // paths have to stay in step.
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        qputenv("TMPDIR", tmp.filePath("tmp").toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.on(449, QStringLiteral("101;")).reply({});
        // The key text has to match what the requests send: rawRead() builds it from the number
        // 101, and the window is given 101 as its query.
        server.on(447, QStringLiteral("101;")).reply(reply());
        QByteArray number;
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        window = new kr::frmFyrirspurnir;
        window->faGildi(QStringLiteral("101"), QStringLiteral("Landeignir"), QString());
        // The list needs its rows before the cells below can be marked by index. This first fill
        // also runs outside all timing.
        fill();
        // Numeric columns as the user marks them: right-aligned, two in thousands.
        for (int c = 4; c < kColumns; ++c)
            window->listi()->setjaJofnun(c, true);
        // That is 200,000 setData() calls, done once here so that they do not count towards the
        // workbook's time.
        for (int c : {6, 7})
            for (int r = 0; r < kRows; ++r)
                window->listi()->setData(window->listi()->index(r, c), QStringLiteral("Þ"),
                                         korvall::main::SubItemTagRole);
    }
    ~Env()
    {
        // The window goes first, while the server and the temporary directory still exist, since
        // members are destroyed only after this body. The URL handler is dropped before the opener
        // it points to is destroyed.
        delete window;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    void fill()
    {
        window->Framkvaemafyrirsp();
        // A fill that came up short would look fast, so a wrong row count ends the program instead
        // of giving a time.
        if (window->listi()->rowCount() != kRows)
            std::abort();
    }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    NoOpener opener;
    kr::frmFyrirspurnir *window = nullptr;
};

// The timed functions take no arguments, so they reach the set-up through this pointer. main()
// sets it before any benchmark runs and keeps ownership.
Env *env = nullptr;

void rawRead()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(kr::KEYRA_FYRIRSPURN, korvall::Payload().key(101), 0) != 0)
        std::abort();
    // Any nonzero result ends the loop, whether the reply is finished or the read failed. The line
    // count below tells the two apart.
    while (LesaLinu(line, kr::kFyrirspurnLinulengd) == 0)
        lines.append(line);
    if (lines.size() != kRows + 1)
        std::abort();
    // The compiler must treat the lines as used, so it cannot drop the work of keeping them.
    benchmark::DoNotOptimize(lines.constData());
}

void fill()
{
    env->fill();
}

void workbook()
{
    env->window->KeyraExcel();
}

// The same cells, their kinds and values known in advance, straight into the library.
void bareWorkbook()
{
    const kr::FyrirspurnarListi &listi = *env->window->listi();
    const QString path = korvall::nyVinnubokarslod(QStringLiteral("Landeignir"));
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Landeignir");
    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), listi.hausar()[c].texti.toUtf8().constData(), nullptr);
    // The headings are in sheet row 0 and row 1 stays empty, so list row 0 is written to sheet row
    // 2, which a spreadsheet shows as row 3.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString text = listi.texti(r, c);
            // The first four columns are text and the rest numbers, as reply() lays them out. Text
            // that does not convert is written as 0.
            if (c >= 4)
                worksheet_write_number(ws, lxw_row_t(r + 2), lxw_col_t(c), kr::islenskTala(text).value_or(0), nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r + 2), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
    }
    // Closing is what writes the file and frees the workbook, so it belongs inside the timed work
    // and must come before the file is removed.
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
    QFile::remove(path);
}

void BM_RawRead447(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawRead447)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Fill447(benchmark::State &state)
{
    for (auto _ : state)
        fill();
}
BENCHMARK(BM_Fill447)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_BareWorkbook(benchmark::State &state)
{
    for (auto _ : state)
        bareWorkbook();
}
BENCHMARK(BM_BareWorkbook)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Workbook(benchmark::State &state)
{
    for (auto _ : state)
        workbook();
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void ratio(const char *what, void (*base)(), void (*measured)(), const char *baseName)
{
    // The base goes first and the measured function second. The goal is only printed as text: a
    // ratio above it does not change the exit code.
    const korvall::bench::Ratio r = korvall::bench::medianRatio(base, measured, kRuns);
    std::printf("%s of %d rows x %d columns %.1f ms / %s %.1f ms: median ratio %.2f (goal <= 1.5)\n", what, kRows,
                kColumns, r.measuredMs, baseName, r.baselineMs, r.ratio);
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    // Qt picks its platform plugin when QApplication is built, so the default must be set before
    // that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    // Env builds a widget and so needs the QApplication. Being declared after it, Env is also
    // destroyed before it.
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    ratio("query rows into the list (447)", rawRead, fill, "raw read");
    ratio("their workbook", bareWorkbook, workbook, "bare libxlsxwriter loop");
    benchmark::Shutdown();
    return 0;
}

#include "bench_queries.moc"
