// The deliveries list with 50,000 rows (709):
//   build/bench/bench_deliveries --benchmark_counters_tabular=true
// Goals: the list fetched and shown at most 1.5 × the raw read of the same lines; a
// heading sort at most 1.5 × a plain stable sort of the same texts; the workbook at
// most 1.5 × libxlsxwriter writing the same cells alone. main() prints the median ratios of
// runs taken in turns.
#include "afhendingalisti.h"
#include "afhendingalistimodel.h"
#include "benchtiming.h"
#include "dateedit.h"
#include "faerslur.h"
#include "fakeserver.h"
#include "frame.h"
#include "frmafhendingar.h"
#include "mainhooks.h"
#include "rawframe.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace korvall::delivery;

namespace {

constexpr int kLines = 50000;
// AFH_RUNS counts when it is above zero; otherwise there are 9 runs.
const int kRuns = qEnvironmentVariableIntValue("AFH_RUNS") > 0 ? qEnvironmentVariableIntValue("AFH_RUNS") : 9;
// The reply to 709 is registered under this text, so the number and the two dates must agree with
// gNotandanr and the date fields set in Env, and with the keys in rawRead().
const QString kPayload = QStringLiteral("2001;01/01/2026;31/12/2026;");

QStringList afhendingar()
{
    static const char *const heiti[] = {"Lyngholt", "Heiðarsel", "Melar", "Skarð", "Álfhóll", "Þverá", "Bakki"};
    static const char *const flokkar[] = {"ESK", "SAL", "EYL", "BYG", "STA", "", "LOD"};
    QStringList l;
    l.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        // The product wraps modulo 2^32, which is defined for unsigned, and scatters the values
        // the same way on each run. i = 1 gives h = 2654435761 and from it 962305, "Þverá 161" and
        // 06.02.2026. Days stop at 28, so the date is valid in any month.
        const unsigned h = unsigned(i) * 2654435761u;
        l << QStringLiteral("%1;%2 %3;%4.%5.2026;Breyting %6 skráð á landeign og yfirfarin;%7;0%8;%9;%10;%11;")
                 .arg(900000 + int(h % 99999))
                 .arg(QString::fromUtf8(heiti[h % 7]))
                 .arg(h % 400)
                 .arg(1 + h % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + (h >> 8) % 12, 2, 10, QLatin1Char('0'))
                 .arg(i)
                 .arg(9100 + (h >> 4) % 400)
                 .arg((h >> 3) % 3)
                 .arg(QString::fromUtf8(flokkar[(h >> 5) % 7]))
                 .arg((h >> 6) % 3 ? QStringLiteral("S") : QStringLiteral("A"))
                 .arg((h >> 7) % 5);
    }
    return l;
}

// The desktop's opener: takes the file and removes it.
class Opener : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls the slot by name, so "open" and its QUrl parameter must match the
    // registration in Env. Removing the file keeps the workbooks of repeated runs from piling up.
    void open(const QUrl &url) { QFile::remove(url.toLocalFile()); }
};

struct Env
{
    Env()
    {
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        // QDir::tempPath() follows TMPDIR on Unix, so files made there land in a directory that
        // goes away with Env.
        qputenv("TMPDIR", tmp.path().toUtf8());
        server.start();
        server.writeClientIni(tmp.filePath("config/korvall"));
        server.on(746, QString()).reply({"ESK;Eignaskiptayfirlýsing;", "SAL;Sala;", "EYL;Eyðing;", "BYG;Bygging;"});
        server.on(709, kPayload).reply(afhendingar());
        QByteArray number;
        // Connects after the server has started and the ini file is written. The replies are
        // registered by now too, before the window is made and can ask for them.
        gTengi = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        gNotandanr = 2001;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        window = frmAfhendingar::instance();
        window->resize(1200, 800);
        window->show();
        window->fpDagFra()->setText(QStringLiteral("01/01/2026"));
        window->fpDagTil()->setText(QStringLiteral("31/12/2026"));
        QApplication::processEvents();
    }
    // The destructor's body runs before the members are destroyed, so the handler is unset while
    // the opener it points to still exists.
    ~Env() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QTemporaryDir tmp;
    korvall::fake::FakeServer server;
    Opener opener;
    frmAfhendingar *window = nullptr;
};

Env *env = nullptr;

void rawRead()
{
    QString line;
    QStringList lines;
    if (SendaBeidni(709, korvall::Payload().key(2001).key(QStringLiteral("01/01/2026")).key(QStringLiteral("31/12/2026")), gListaflagg) != 0)
        std::abort();
    while (LesaLinu(line, 500) == 0)
        lines.append(line);
    if (lines.size() != kLines)
        std::abort();
    benchmark::DoNotOptimize(lines.constData());
}

void fetchAndShow()
{
    // click() runs directly connected slots before it returns. Handling the events afterwards
    // brings the pending painting into the measured time as well.
    env->window->CmdSaekja()->click();
    QApplication::processEvents();
    if (env->window->listi()->count() != kLines)
        std::abort();
}

// -- The heading sort, and a plain stable sort of the column's texts as they stand.

QStringList shownTexts(int column)
{
    // Copies the texts in the list's present order. Taken before a heading click, they give
    // plainSort() the same starting order as the window's sort, and sorting the copy leaves the
    // list untouched.
    QStringList t;
    t.reserve(kLines);
    for (int i = 0; i < env->window->listi()->count(); ++i)
        t << env->window->listi()->rod(i)[column];
    return t;
}

void plainSort(QStringList &texts, Qt::SortOrder order)
{
    const auto less = [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    // Descending swaps the arguments instead of reversing an ascending result, so equal texts keep
    // their order both ways: of two rows "Melar 5", the first stays first in either direction.
    if (order == Qt::AscendingOrder)
        std::stable_sort(texts.begin(), texts.end(), less);
    else
        std::stable_sort(texts.begin(), texts.end(), [&less](const QString &a, const QString &b) { return less(b, a); });
    benchmark::DoNotOptimize(texts.constData());
}

void clickHead(int column)
{
    QHeaderView *head = env->window->LvwAfhendingar()->horizontalHeader();
    // Emits the header's signal directly, so no mouse handling is timed, just the response to the
    // signal and the events that follow it.
    emit head->sectionClicked(column);
    QApplication::processEvents();
}

// -- The workbook, and libxlsxwriter writing the same cells alone.
struct Cells
{
    // typed runs parallel to rows, and delivered to tallies. The texts are converted to the UTF-8
    // that libxlsxwriter takes beforehand, which keeps the conversion out of the baseline's time.
    std::vector<std::array<QByteArray, 7>> rows;
    std::vector<std::pair<double, double>> typed; // the date's day number, the count; NaN: a text
    std::vector<QByteArray> legend;
    std::vector<std::pair<QByteArray, double>> tallies; // code, count
    std::vector<bool> delivered;
    double sums[3] = {0, 0, 0};
};

Cells sameCells()
{
    // Reads the list as it stands, so fetchAndShow() has to come first.
    Cells c;
    AfhendingaTalning t;
    const auto *l = env->window->listi();
    for (int i = 0; i < l->count(); ++i) {
        const AfhendingarRod &r = l->rod(i);
        c.rows.push_back({r[kLandeign].toUtf8(), r[kHeiti].toUtf8(), r[kSvfel].toUtf8(), r[kDags].toUtf8(),
                          linubrotIBil(r[kLysing]).toUtf8(), flokkurMedMerki(r).toUtf8(), r[kEfj].toUtf8()});
        const QDate dags = QDate::fromString(r[kDags], QStringLiteral("dd.MM.yyyy"));
        bool tala = false;
        const double efj = r[kEfj].toDouble(&tala);
        // Spreadsheet dates are day numbers, and counting from 30 December 1899 gives the right
        // ones from March 1900 on: 01.01.2026 becomes 46023. A date or count that does not parse
        // becomes NaN and is written as text.
        c.typed.push_back({dags.isValid() ? double(QDate(1899, 12, 30).daysTo(dags)) : std::nan(""),
                           tala ? efj : std::nan("")});
        t.TeljaFlokk(r);
    }
    // Read after the loop, when the rows have been counted. Each code is padded to five characters
    // and gets the same word, as in "ESK  = Sala".
    for (const QString &k : t.FlokkarIlista())
        c.legend.push_back((k.leftJustified(5) + QStringLiteral("= Sala")).toUtf8());
    for (const clsTeljari &x : t.Teljarar().items()) {
        c.tallies.push_back({x.key.toUtf8(), x.Gildi.toDouble()});
        c.delivered.push_back(erAfhending(x.SubKey));
    }
    const auto s = t.samtolur();
    c.sums[0] = double(s.allt);
    c.sums[1] = double(s.afhent);
    c.sums[2] = double(s.stadfest);
    return c;
}

void libxlsxwriterAlone(const Cells &c)
{
    const QByteArray path = QFile::encodeName(env->tmp.filePath("alone.xlsx"));
    lxw_workbook *wb = workbook_new(path.constData());
    lxw_worksheet *listi = workbook_add_worksheet(wb, "Listi");
    const char *heads[] = {"Landeign", "Heiti", "sv.nr.", "Dags", "Lýsing", "Flokk", "Efj."};
    for (int k = 0; k < 7; ++k)
        worksheet_write_string(listi, 0, lxw_col_t(k), heads[k], nullptr);
    lxw_format *dmy = workbook_add_format(wb);
    format_set_num_format(dmy, "dd.mm.yyyy");
    lxw_row_t r = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const auto &row = c.rows[i];
        // Row 0 holds the headings, so r is raised before writing. After 50,000 rows it stands at
        // 50000, and the explanations start at 50001.
        ++r;
        for (int k = 0; k < 7; ++k) {
            // Columns 3 and 6 are the date and the count. NaN falls through to the text branch,
            // and an empty text writes no cell.
            if (k == 3 && !std::isnan(c.typed[i].first))
                worksheet_write_number(listi, r, lxw_col_t(k), c.typed[i].first, dmy);
            else if (k == 6 && !std::isnan(c.typed[i].second))
                worksheet_write_number(listi, r, lxw_col_t(k), c.typed[i].second, nullptr);
            else if (!row[size_t(k)].isEmpty())
                worksheet_write_string(listi, r, lxw_col_t(k), row[size_t(k)].constData(), nullptr);
        }
    }
    worksheet_write_string(listi, ++r, 0, "Skýringar:", nullptr);
    worksheet_write_string(listi, ++r, 0, "Flokkun með * eru afhendingar, en staðfestingar án *", nullptr);
    worksheet_write_string(listi, ++r, 0, "Flokkar á þessum lista eru:", nullptr);
    for (const QByteArray &l : c.legend)
        worksheet_write_string(listi, ++r, 0, l.constData(), nullptr);
    lxw_worksheet *s = workbook_add_worksheet(wb, "Samtölur notanda");
    r = 0;
    const char *sheads[] = {"Flokkur", "Fjöldi", "Afhent", "Staðf."};
    // Shifted one column to the right, which leaves column 0 to the "Samtals:" label.
    for (int k = 0; k < 4; ++k)
        worksheet_write_string(s, 0, lxw_col_t(k + 1), sheads[k], nullptr);
    for (size_t i = 0; i < c.tallies.size(); ++i) {
        ++r;
        worksheet_write_string(s, r, 1, c.tallies[i].first.constData(), nullptr);
        worksheet_write_number(s, r, 2, c.tallies[i].second, nullptr);
        // Column 3 stands under "Afhent" and column 4 under "Staðf.", so a code gets its X in one
        // of the two.
        worksheet_write_string(s, r, c.delivered[i] ? 3 : 4, "X", nullptr);
    }
    ++r;
    worksheet_write_string(s, r, 0, "Samtals:", nullptr);
    for (int k = 0; k < 3; ++k)
        worksheet_write_number(s, r, lxw_col_t(k + 2), c.sums[k], nullptr);
    // The library assembles the file in workbook_close() and frees the workbook there, so the call
    // belongs in the timed function, and wb, its sheets and its format must not be used
    // afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
    QFile::remove(QFile::decodeName(path));
}

void workbook()
{
    env->window->AfhendingarExcel();
}

void BM_RawRead709(benchmark::State &state)
{
    for (auto _ : state)
        rawRead();
}
BENCHMARK(BM_RawRead709)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_FetchAndShow709(benchmark::State &state)
{
    for (auto _ : state)
        fetchAndShow();
}
BENCHMARK(BM_FetchAndShow709)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_HeadingSort(benchmark::State &state)
{
    // Works on the rows BM_FetchAndShow709 left in the list, hence the registration after it. A
    // click starts from the order the previous one left.
    for (auto _ : state)
        clickHead(kHeiti);
}
BENCHMARK(BM_HeadingSort)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Workbook(benchmark::State &state)
{
    for (auto _ : state)
        workbook();
}
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void print(const char *what, const korvall::bench::Ratio &r, const char *baseline)
{
    std::printf("%s of %d rows %.1f ms / %s %.1f ms: median ratio %.2f (goal <= 1.5)\n", what, kLines, r.measuredMs,
                baseline, r.baselineMs, r.ratio);
}

} // namespace

int main(int argc, char **argv)
{
    korvall::bench::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvall::setEndProgramHandler([] { std::abort(); });
    Env e;
    env = &e;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    // The baseline goes first and the measured function second; swapped, the ratio would be
    // inverted.
    print("deliveries fetched and shown (709)", korvall::bench::medianRatio(rawRead, fetchAndShow, kRuns),
          "raw read");

    // Each round sorts the rows as they stand, by the next column in turn, both ways
    // from the same order.
    {
        fetchAndShow();
        std::vector<double> ratios, b, m;
        const int columns[] = {kHeiti, kDags, kLysing, kLandeign};
        // Four columns with alternating directions give each column one fixed direction in the
        // plain sort: kHeiti and kLysing ascending, kDags and kLandeign descending. Nine rounds
        // take kHeiti three times and the others twice.
        for (int i = 0; i < kRuns; ++i) {
            const int column = columns[i % 4];
            QStringList texts = shownTexts(column);
            QElapsedTimer t;
            t.start();
            const Qt::SortOrder order = i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder;
            plainSort(texts, order);
            b.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            clickHead(column);
            m.push_back(t.nsecsElapsed() / 1e6);
            ratios.push_back(m.back() / b.back());
        }
        // The braces fill Ratio by position: measured time, baseline time, ratio.
        print("heading sort", {korvall::bench::median(m), korvall::bench::median(b), korvall::bench::median(ratios)},
              "plain stable sort of the texts");
    }

    // Fetches again after the heading sorts and before sameCells() reads the list, so that both
    // writers start from the same freshly fetched rows.
    fetchAndShow();
    const Cells cells = sameCells();
    print("workbook", korvall::bench::medianRatio([&cells] { libxlsxwriterAlone(cells); }, workbook, kRuns),
          "libxlsxwriter alone");
    benchmark::Shutdown();
    return 0;
}

#include "bench_deliveries.moc"
