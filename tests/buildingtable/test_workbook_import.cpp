// "&Opna Excel" and "E&xcel gögn": the workbook chosen and handed to the desktop, then
// read from disk into the grids and every row read stored through the grids' own row
// saves. Small workbooks written here: the cover's checks, the version, the units' and
// the other sheets' row rules, the links replaced only when their sheet is there, the
// table's date kept for a user who may not set it.
#include "tablefixture.h"
#include "garagedemo.h"

#include "ansi.h"
#include "buildingtabledoors.h"
#include "dateedit.h"
#include "demotemplate.h"
#include "demoworkbook.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "hubdemowalk.h"
#include "linksetup.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "packageparts.h"
#include "paths.h"
#include "profile.h"
#include "reitaprof.h"
#include "rettindi.h"
#include "skraningarlestur.h"
#include "skraningarsnid.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "toflureitir.h"
#include "typing.h"
#include "valuationdoors.h"
#include "workbookwriter.h"
#include "xlsxreader.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <random>
#include <xlsxwriter.h>

using korvall::SpreadGrid;
using korvall::main::CommonDialog;
using namespace tafla;

namespace {

const QString kImportLykill = QStringLiteral("100200;01;");
const QString kEyda = QStringLiteral("611\t0\tDelete from tmat:sstengi Where landnr = 100200 and mhlnr = '01'");

// One sheet of a test workbook: its rows by sheet row number, each cell a text or a
// number (5 March 2021, and any number in the cover's date cell, under a date format),
// a day (QDate, under a date format) or a time of day (QTime, under a time format).
struct Sida
{
    QString nafn;
    QList<QPair<int, QVariantList>> linur;
    // Merged ranges ("B7:B8"), the first cell's value shown across the range.
    QStringList sameinad = {};
    // A data sheet without rows of its own above row 7 is headed in row 6 as the
    // program's template heads it, as a filled-in template is; false leaves it unheaded.
    bool fyrirsagnir = true;
    // Rows above those headings (a title, a row moved up), written beside them.
    QList<QPair<int, QVariantList>> ofan = {};
};

constexpr double kFimmtiMars2021 = 44260; // 5 March 2021 as the spreadsheet counts days

void formulurAnNidurstodu(const QString &slod);

// The headings the program's own template writes over each data sheet (row 6), by
// sheet and column; the units of version 4 ("Samantekt") under those of "Einingar".
const QHash<QString, QHash<int, QString>> &snidmatsfyrirsagnir()
{
    static const QHash<QString, QHash<int, QString>> h = [] {
        QHash<QString, QHash<int, QString>> f;
        QTemporaryDir dir;
        const QString slod = dir.filePath(QStringLiteral("snidmat.xlsx"));
        korvall::XlsxReader bok;
        if (!korvall::demo::writeRegistrationTemplate(slod) || !bok.open(slod))
            return f;
        for (const QString &nafn : bok.sheetNames()) {
            const std::optional<korvall::XlsxSheet> s = bok.sheet(nafn);
            for (const korvall::XlsxCell &c : s ? s->cells() : QVector<korvall::XlsxCell>{})
                if (c.row == 6 && !c.text.isEmpty())
                    f[nafn].insert(c.column, c.text);
        }
        f.remove(QStringLiteral("Forsíða"));
        f.insert(QStringLiteral("Samantekt"), f.value(QStringLiteral("Einingar")));
        return f;
    }();
    return h;
}

// A text beginning with "=" is written as a formula saved without a result, as a
// program that computes nothing saves it; with stadgenglar, as libxlsxwriter writes it:
// 0 saved as a stand-in result and the workbook asking to be computed on opening. A
// boolean is written as one.
void skrifaBok(const QString &slod, const QList<Sida> &sidur, bool stadgenglar = false)
{
    bool formulur = false;
    lxw_workbook *bok = workbook_new(QFile::encodeName(slod).constData());
    lxw_format *dags = workbook_add_format(bok);
    format_set_num_format(dags, "dd.mm.yyyy");
    lxw_format *timi = workbook_add_format(bok);
    format_set_num_format(timi, "hh:mm");
    for (const Sida &s : sidur) {
        lxw_worksheet *blad = workbook_add_worksheet(bok, s.nafn.toUtf8().constData());
        bool ofar = false;
        for (const auto &l : s.linur)
            ofar = ofar || l.first < 7;
        if (s.fyrirsagnir && !ofar) {
            const QHash<int, QString> h = snidmatsfyrirsagnir().value(s.nafn);
            for (auto it = h.cbegin(); it != h.cend(); ++it)
                worksheet_write_string(blad, 5, lxw_col_t(it.key() - 1), it.value().toUtf8().constData(), nullptr);
        }
        for (const auto &[rod, holf] : s.linur + s.ofan) {
            for (int d = 0; d < holf.size(); ++d) {
                const QVariant &v = holf.at(d);
                if (v.typeId() == QMetaType::Bool)
                    worksheet_write_boolean(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toBool(), nullptr);
                else if (v.typeId() == QMetaType::QDate)
                    worksheet_write_number(blad, lxw_row_t(rod - 1), lxw_col_t(d),
                                           double(QDate(1899, 12, 30).daysTo(v.toDate())), dags);
                else if (v.typeId() == QMetaType::QTime)
                    worksheet_write_number(blad, lxw_row_t(rod - 1), lxw_col_t(d),
                                           v.toTime().msecsSinceStartOfDay() / 86400000.0, timi);
                else if (v.typeId() == QMetaType::Double)
                    worksheet_write_number(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toDouble(),
                                           v.toDouble() == kFimmtiMars2021 || (s.nafn == "Forsíða" && rod == 13)
                                               ? dags
                                               : nullptr);
                else if (v.toString().startsWith(QLatin1String("=\"")) && v.toString().endsWith('"') && (formulur = true))
                    // A text of its own, or texts joined by "&": saved with it as its result.
                    worksheet_write_formula_str(blad, lxw_row_t(rod - 1), lxw_col_t(d),
                                                v.toString().toUtf8().constData(), nullptr,
                                                v.toString().mid(2, v.toString().size() - 3)
                                                    .remove(QStringLiteral("\"&\""))
                                                    .toUtf8()
                                                    .constData());
                else if (v.toString().startsWith('=') && (formulur = true))
                    worksheet_write_formula(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toString().toUtf8().constData(),
                                            nullptr);
                else if (!v.toString().isEmpty())
                    worksheet_write_string(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toString().toUtf8().constData(),
                                           nullptr);
            }
        }
        // The range's first cell keeps its value; the cells it covers are written empty.
        for (const QString &svid : s.sameinad) {
            const QByteArray fyrst = svid.section(':', 0, 0).toLatin1(), sidast = svid.section(':', 1, 1).toLatin1();
            const lxw_row_t r1 = lxw_name_to_row(fyrst.constData()), r2 = lxw_name_to_row(sidast.constData());
            const lxw_col_t d1 = lxw_name_to_col(fyrst.constData()), d2 = lxw_name_to_col(sidast.constData());
            QString gildi;
            for (const auto &[rod, holf] : s.linur + s.ofan)
                if (lxw_row_t(rod - 1) == r1)
                    gildi = holf.value(int(d1)).toString();
            worksheet_merge_range(blad, r1, d1, r2, d2, gildi.toUtf8().constData(), nullptr);
        }
    }
    ASSERT_EQ(workbook_close(bok), LXW_NO_ERROR);
    if (formulur && !stadgenglar)
        formulurAnNidurstodu(slod);
}

// Every formula of the workbook's sheets without the result saved with it.
void formulurAnNidurstodu(const QString &slod)
{
    korvall::test::editPackageParts(
        slod, [](const QString &nafn) { return nafn.startsWith(QLatin1String("xl/worksheets/sheet")); },
        [](const QByteArray &xml) {
            return QString::fromUtf8(xml).remove(QRegularExpression(QStringLiteral("(?<=</f>)<v>[^<]*</v>"))).toUtf8();
        });
}

// The workbook's own part (xl/workbook.xml) with fra, which it holds, made til.
void breytaBokarhluta(const QString &slod, const QByteArray &fra, const QByteArray &til)
{
    korvall::test::editPackageParts(
        slod, [](const QString &nafn) { return nafn == QLatin1String("xl/workbook.xml"); },
        [&](const QByteArray &xml) {
            EXPECT_TRUE(xml.contains(fra)) << fra.constData();
            return QByteArray(xml).replace(fra, til);
        });
}

// The workbook as a spreadsheet program saves it: its formulas' saved results are
// computed ones, not stand-ins to be computed on opening.
void reiknud(const QString &slod)
{
    breytaBokarhluta(slod, " fullCalcOnLoad=\"1\"", "");
}

// The workbook counts its days from 1 January 1904, as spreadsheets saved on old Macs do.
void dagar1904(const QString &slod)
{
    breytaBokarhluta(slod, "<workbookPr ", "<workbookPr date1904=\"1\" ");
}

// Cuts one part of a written workbook short, as a copy broken off or a disk fault
// leaves it: the package is whole, the part's XML ends in the middle.
void styttaHluta(const QString &slod, const char *hluti)
{
    int fundnir = 0;
    korvall::test::editPackageParts(
        slod, [&](const QString &nafn) { return nafn == QLatin1String(hluti) && ++fundnir > 0; },
        [](const QByteArray &xml) { return xml.first(xml.size() * 2 / 3); });
    EXPECT_EQ(fundnir, 1) << hluti;
}

// The cover of part 01 of parcel 100200, version 4, computed, dated 5 March 2021.
struct Forsidureitir
{
    QVariant landnr = QStringLiteral("L100200");
    QVariant mhlnr = QStringLiteral("01");
    QString utgafa = QStringLiteral("Skráningartafla útgáfa 4.2");
    QString reikningur = QStringLiteral("Reikningi lokið 05.03.2021 14:10");
    QVariant dags = kFimmtiMars2021;
};

Sida forsida(const Forsidureitir &f = {})
{
    return {QStringLiteral("Forsíða"),
            {{8, {"", "", "", "", f.landnr}},
             {9, {"", "", "", "", f.mhlnr}},
             {12, {"", f.reikningur}},
             {13, {"", "", "", "", f.dags}},
             {21, {f.utgafa}}}};
}

// Every sheet of a filled-in workbook: two units on "Samantekt" (one on "Einingar"),
// a share, the part and a floor, a comment, the structures.
QList<Sida> fullBok(const Forsidureitir &f = {})
{
    return {forsida(f),
            {QStringLiteral("Samantekt"),
             {{6, {"Lokun", "Rými", "Notkun"}},
              {7, {"A", "0101", "Íbúð", "N", "0101", 95.5, 0.0, 0.0, 0.0, 101.25}},
              {8, {" B ", "0102", "Geymsla", "T", "B1", 8.0}},
              {9, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "alls 103,5"}}}},
            {QStringLiteral("Einingar"), {{7, {"E", "0201", "Íbúð", "N", "0201", 60.0}}}},
            {QStringLiteral("Sameign_sumra"),
             {{7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0, "", "1"}}}},
            {QStringLiteral("Hæðir"), {{7, {"", "Matshluti", 300.0, 800.0}}, {8, {"01", "Jarðhæð", 150.0, 400.0}}}},
            {QStringLiteral("Athugasemdir"), {{7, {"Þak endurnýjað", 1.0}}}},
            {QStringLiteral("Matshluti"),
             {{7, {"", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0}}}}};
}

// The filled-in workbook with rows added to its sheet sida (of fullBok()), or with
// (skipta) the sheet's rows replaced by them.
QList<Sida> medLinum(int sida, const QList<QPair<int, QVariantList>> &linur, bool skipta)
{
    QList<Sida> bok = fullBok();
    if (skipta)
        bok[sida].linur = linur;
    else
        bok[sida].linur << linur;
    return bok;
}

// The message of a workbook refused whole for the cell named.
QString hafnadBok(const QString &nafn, const QString &reitur)
{
    return "Skráningartaflan " + nafn + " verður ekki lesin. " + reitur + " Ekkert var lesið inn.";
}

// The user at the open-file dialog: the answer given (none cancels), what was asked.
class Skrarval : public CommonDialog
{
public:
    std::optional<QString> svar;
    QStringList spurt;
    int Action(int dialog) override
    {
        spurt << QStringLiteral("%1|%2|%3|%4|%5").arg(dialog).arg(DialogTitle, DefaultExt, Filter, FileName);
        if (svar)
            FileName = *svar;
        return 0;
    }
};

// The files handed to the desktop, none of them opened.
class OpnadarSkrar : public QObject
{
    Q_OBJECT
public:
    OpnadarSkrar() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opna"); }
    ~OpnadarSkrar() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList skrar;

public slots:
    void opna(const QUrl &url) { skrar << url.toLocalFile(); }
};

class RegistrationWorkbookImport : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        savedDialog = korvall::main::doors().CMDialog1;
        korvall::main::doors().CMDialog1 = [this]() -> CommonDialog * { return &skrarval; };
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
        gDecSign = QStringLiteral(",");
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t1", "01\t0102\tGeymsla\t00101\tStigagangur\tP\t50\t\t1"});
        serve(619, {"Matshluti\t40\t160"});
        for (int kodi : {613, 614, 615, 617, 713})
            server.on(kodi, kImportLykill).prefix().result(0);
        server.on(611).prefix().result(0);
        w = open();
        ASSERT_NE(w, nullptr);
        slod = dir.filePath(QStringLiteral("skráning.xlsm"));
    }
    void TearDown() override
    {
        korvall::main::doors().CMDialog1 = savedDialog;
        BuildingTable::TearDown();
    }

    // "&Opna Excel" with the workbook chosen, then the shared-ownership tab shown (its
    // links loaded) and the log emptied.
    // reiknadar: the formulas' results saved as a spreadsheet program saves them.
    void velja(const QList<Sida> &sidur, bool stadgenglar = false, bool reiknadar = false)
    {
        skrifaBok(slod, sidur, stadgenglar || reiknadar);
        if (reiknadar)
            reiknud(slod);
        veljaHana();
    }
    // "&Opna Excel" with the workbook at slod as it stands, as velja.
    void veljaHana()
    {
        skrarval.svar = slod;
        w->Command1(0)->click();
        w->tabLysing()->setCurrentIndex(3);
        settle();
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    // "&Opna Excel" with a committed workbook (copied, as the user's file), as velja.
    void veljaSkra(const char *nafn)
    {
        slod = dir.filePath(QFileInfo(QString::fromUtf8(nafn)).fileName());
        QFile::remove(slod);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/workbooks/") + nafn, slod));
        skrarval.svar = slod;
        w->Command1(0)->click();
        w->tabLysing()->setCurrentIndex(3);
        settle();
        server.clearLog();
        SkrifaStodulinu(QString());
    }
    // "E&xcel gögn" pressed as the user presses it: one action, whatever boxes it raises.
    void lesa()
    {
        QTest::mouseClick(w->Command1(1), Qt::LeftButton);
        settle();
    }
    QStringList vistanir() const { return sent({611, 613, 614, 615, 617, 713}); }
    // What the filled-in workbook stores, read again once its links are the ones the
    // grid shows: what a workbook read as without the rows passed over sends.
    QStringList vistarFullrar()
    {
        for (int i = 0; i < 2; ++i) {
            velja(fullBok());
            lesa();
        }
        return vistanir();
    }
    // The workbook read as the user reads it, its formulas with stand-in results (or
    // reiknadar, with those a spreadsheet program saved): refused whole for kassi,
    // nothing sent and the box saying why, or with no kassi stored as vaent.
    void lesinEdaHafnad(const QList<Sida> &bok, const QString &kassi, const QStringList &vaent, bool reiknadar = false)
    {
        boxes->clear();
        velja(bok, true, reiknadar);
        lesa();
        if (!kassi.isEmpty()) {
            EXPECT_EQ(sent(), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", kassi)});
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
            return;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), vaent);
    }
    // The workbook, its formulas' results saved, read with no box: stored as vaent, the
    // status line ending on stada.
    void lesinEins(const QList<Sida> &bok, const QStringList &vaent, const QString &stada)
    {
        boxes->clear();
        velja(bok, true, true);
        lesa();
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), vaent);
        EXPECT_EQ(korvall::statusLineText(), stada);
    }
    static QStringList dalkur(SpreadGrid *g, int col)
    {
        QStringList l;
        for (int r = 1; r <= g->maxRows(); ++r)
            l << g->text(col, r);
        return l;
    }

    QTemporaryDir dir;
    QString slod;
    Skrarval skrarval;
    OpnadarSkrar opnadar;
    std::function<CommonDialog *()> savedDialog;
    frmNyRein *w = nullptr;
};

} // namespace

TEST_F(RegistrationWorkbookImport, OpenExcelAsksForTheWorkbookAndHandsItToTheDesktop)
{
    server.clearLog();
    skrarval.svar.reset();
    w->Command1(0)->click();
    ASSERT_EQ(skrarval.spurt.size(), 1);
    EXPECT_EQ(skrarval.spurt[0],
              "1|Opna Skráningartöflu|.xlsx|Excel (*.xlsx;*.xlsm)|*.xlsx;*.xlsm|Allt (*.*)|*.* |*.xlsx");
    EXPECT_EQ(opnadar.skrar, QStringList{});
    // Cancelled: nothing chosen to read.
    w->Command1(1)->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Ekkert excelskjal opið eða hefur ekki verið valið");
    EXPECT_EQ(boxes->last().title, "Villuboð");
    EXPECT_EQ(boxes->last().style, 48);

    skrifaBok(slod, fullBok());
    skrarval.svar = slod;
    w->Command1(0)->click();
    EXPECT_EQ(opnadar.skrar, QStringList{slod});
    EXPECT_EQ(sent(), QStringList{});
}

// The whole workbook: the units stored first (from "Samantekt" for version 4), the
// links shown deleted and the sheet's stored, then floors, comments and the part's
// structures with the cover's date; the grids show what was read.
TEST_F(RegistrationWorkbookImport, ReadsEverySheetAndStoresItsRowsInOrder)
{
    velja(fullBok());
    lesa();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    const QString u = "\t0\t" + kImportLykill;
    EXPECT_EQ(vistanir(),
              (QStringList{
                  // The sizes as the grid's number cells hold them.
                  "614" + u + "A;0101;Íbúð;N;0101;95,5;0,0;0,0;0,0;101,3;;;;;;;;;5;",
                  "614" + u + "B;0102;Geymsla;T;B01;8,0;;;;;;;;;;;;;5;",
                  kEyda + " and haed = '01' and ein = '01' and eign = '00101'",
                  kEyda + " and haed = '01' and ein = '02' and eign = '00101'",
                  "615" + u + "01;0102;Geymsla;00101;Stigagangur;P;50,0000;; ; ;5;1;",
                  "613" + u + ";Matshluti;300,0;800,0;5;",
                  "613" + u + "01;Jarðhæð;150,0;400,0;5;",
                  "617" + u + "1;Þak endurnýjað;;5;",
                  "713" + u + "Matshluti;45,0;160,0;62,0;8,5;38,0;0,0;;;;;;;;;;;05.03.2021;5;",
              }));
    EXPECT_EQ(w->datSkranDags()->date(), QDate(2021, 3, 5));
    EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", "0102", ""}));
    EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0102", ""}));
    EXPECT_EQ(dalkur(w->sprHaed(), 2), (QStringList{"Matshluti", "Jarðhæð", ""}));
    EXPECT_EQ(dalkur(w->sprAth(), 1), (QStringList{"Þak endurnýjað", ""}));
    EXPECT_EQ(frmNyRein::loaded()->faerslaBreytt(), 0);
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
}

// A floor row refused as it was left (no floor number) holds its change until it is
// mended. The import fills the floors grid from the workbook and stores its rows as
// they come: the held change went with the row it was typed in, whether a workbook's
// floor stands there now (row 2) or nothing (row 3). Moved through after, the grid's
// rows store nothing again and no row nobody typed in is refused.
class ImportOverAHeldRow : public RegistrationWorkbookImport, public ::testing::WithParamInterface<int>
{};

TEST_P(ImportOverAHeldRow, TheImportTakesTheHeldChangesOfTheGridsItFills)
{
    const int held = GetParam();
    velja(fullBok());
    w->tabLysing()->setCurrentIndex(1);
    settle();
    SpreadGrid *haedir = w->sprHaed();
    const auto into = [&](int row) {
        QTest::mouseClick(haedir->viewport(), Qt::LeftButton, {}, haedir->cellRect(2, row).center());
        QCoreApplication::processEvents();
    };
    const auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    into(held);
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("R"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("is"));
    key(Qt::Key_Down);
    settle();
    ASSERT_EQ(korvall::statusLineText(), "Vantar hæðarnúmer");

    lesa();
    ASSERT_EQ(dalkur(haedir, 2), (QStringList{"Matshluti", "Jarðhæð", ""}));

    w->tabLysing()->setCurrentIndex(1);
    settle();
    server.clearLog();
    SkrifaStodulinu(QString());
    for (int row = 1; row <= haedir->maxRows(); ++row) {
        into(row);
        key(row < haedir->maxRows() ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(korvall::statusLineText(), "Vantar hæðarnúmer") << "leaving row " << row;
    }
    settle();
    EXPECT_EQ(vistanir(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(RegistrationWorkbookImport, ImportOverAHeldRow, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return i.param == 2 ? std::string("HeldOnAWorkbooksFloor")
                                                 : std::string("HeldOnARowLeftEmpty");
                         });

// The cover decides whether anything is read: each refusal says why and changes
// nothing on the server.
TEST_F(RegistrationWorkbookImport, TheCoverStopsAWorkbookOfAnotherPartOrNotYetComputed)
{
    const auto med = [](auto breyta) {
        Forsidureitir f;
        breyta(f);
        return fullBok(f);
    };
    const QString landnumer = hafnadBok("skráning.xlsm",
                                        "Reitur „Forsíða!E8“ inniheldur „%1“, ekki landeignanúmer, og merkið "
                                        "„Landeignanúmer“, sem segir hvar það stendur, finnst ekki á forsíðunni: "
                                        "skrifaðu landeignanúmerið í reitinn „Forsíða!E8“, eða „Landeignanúmer“ vinstra "
                                        "megin við það.");
    const struct
    {
        const char *name;
        QList<Sida> bok;
        QString stada;  // the status line after, when no box
        QString kassi;  // the box's text, when one
    } cases[] = {
        {"no cover", fullBok().mid(1), "", "Ekkert excelskjal opið eða hefur ekki verið valið"},
        {"another parcel", med([](Forsidureitir &f) { f.landnr = 100201.0; }), "Ekki sama landeignanúmer 100201 og L100200",
         ""},
        // A land number that is no number is refused by its cell, never as a run-time
        // error; the cover holds no label, so what reads it is said too.
        {"a land number that is no number", med([](Forsidureitir &f) { f.landnr = QStringLiteral("L10020x"); }), "",
         landnumer.arg("L10020x")},
        {"a land number past 32 bits", med([](Forsidureitir &f) { f.landnr = 1e10; }), "", landnumer.arg("10000000000")},
        {"a land number past 32 bits, as a text", med([](Forsidureitir &f) { f.landnr = QStringLiteral("L2147483648"); }),
         "", landnumer.arg("L2147483648")},
        {"part 1 is not part 01", med([](Forsidureitir &f) { f.mhlnr = 1.0; }), "Ekki sami matshluti", ""},
        {"not computed", med([](Forsidureitir &f) { f.reikningur = QStringLiteral("Reikna þarf skjalið"); }),
         "Reikna skjal, reyndu aftur þegar reikning er lokið", ""},
        {"no date", med([](Forsidureitir &f) { f.dags = QStringLiteral("31.02.2021"); }), "",
         "Skráningardagsetning töflu, 31.02.2021 ekki í lagi, verður að lagfærast."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(c.bok);
        lesa();
        EXPECT_EQ(vistanir(), QStringList{});
        if (c.kassi.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(korvall::statusLineText(), c.stada);
        } else {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, c.kassi);
        }
        EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
    }
}

// The version text picks the units' sheet; a workbook of neither version is read as
// the older one. The status line names the version (seen where a bad date stops the
// import right after it).
TEST_F(RegistrationWorkbookImport, TheVersionPicksTheUnitsSheet)
{
    const struct
    {
        const char *utgafa;
        const char *stada;
        const char *rymi; // the space stored first
    } cases[] = {
        {" Útgáfa 4.3.1 ", "Útgáfa 4.3.1", "0201"}, // holds "3." first
        {"Útgáfa 4.0", "Útgáfa 4.0", "0101"},
        {"Útgáfa 5.0", "Ekki útgáfa 3.x eða 4.x af excel-skjali", "0201"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utgafa);
        Forsidureitir f;
        f.utgafa = QString::fromUtf8(c.utgafa);
        f.dags = QStringLiteral("engin");
        velja(fullBok(f));
        lesa();
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.stada));
        f.dags = kFimmtiMars2021;
        velja(fullBok(f));
        lesa();
        EXPECT_EQ(sent({614}).value(0).section(';', 3, 3), QString::fromUtf8(c.rymi));
    }
}

// Which units' rows are taken and where the units end; B1 widened in columns 2 and 5.
// A row of data passed over for its first field (a word in the closure's column among
// them), or a unit below the end, would be lost while the rest is stored: the workbook
// is refused, naming the cell and where the units ended.
TEST_F(RegistrationWorkbookImport, UnitsRowsAreTakenByTheirFirstFieldUntilEightBlankRows)
{
    const auto eining = [](const char *lokun, const char *rymi, const char *eign = "0101") {
        return QVariantList{lokun, rymi, "Rými", "N", eign, 10.0};
    };
    const struct
    {
        const char *name;
        QList<QPair<int, QVariantList>> linur;
        QStringList rymi; // the spaces stored, in order
        QString kassi = {}; // else the refusal's cause
        QString nefnt = {}; // the text passed over, as the status line names it at the end
    } cases[] = {
        // Rows that are no unit (totals by their captions beside their sums, the
        // headings) are passed over; a caption beside no number is a text typed.
        {"first fields", {{7, eining("A", "0101")}, {8, {"Alls", "", "Ekki eining", "", "", 10.0}}, {9, eining("B", "0103")},
                          {10, eining("C", "0104")}, {11, eining("E", "0105")}, {13, {"Samtals:", "", "", "", "", 40.0}},
                          {14, {"Lokun", "Rými"}}},
         {"0101", "0103", "0104", "0105"}},
        // A text alone at a row's start, beside no value, is a note: passed over, named.
        {"a caption beside no number", {{7, eining("A", "0101")}, {13, {"Alls"}}}, {"0101"}, {},
         "Ekki lesið inn: „Samantekt!A13“ (Alls)."},
        {"a word in the closure's column", {{7, eining("A", "0101")}, {13, {"X"}}}, {"0101"}, {},
         "Ekki lesið inn: „Samantekt!A13“ (X)."},
        {"a caption between the units", {{7, eining("A", "0101")}, {8, {"2. hæð"}}, {9, eining("B", "0201")}},
         {"0101", "0201"}, {}, "Ekki lesið inn: „Samantekt!A8“ (2. hæð)."},
        {"a first field AB on a unit's row", {{7, eining("A", "0101")}, {8, eining("AB", "0102")}}, {},
         "Reitur „Samantekt!A8“ inniheldur „AB“, ekki gildi af listanum A, B, C, E, og línan yrði ekki lesin inn."},
        {"B1 widened, B12 and C1 kept", {{7, eining("A", "B1", "B1")}, {8, eining("A", "B12", "C1")}},
         {"B01", "B12"}},
        {"seven blank rows passed over", {{7, eining("A", "0101")}, {15, eining("A", "0102")}}, {"0101", "0102"}},
        {"the eighth ends the units", {{7, eining("A", "0101")}, {16, eining("A", "0102")}}, {},
         "Reitur „Samantekt!B16“ inniheldur „0102“ neðan við áttundu auðu línuna (línu 15), þar sem einingunum "
         "lýkur: línan yrði ekki lesin inn. Eyddu auðu línunum ofan við hana eigi línan að lesast inn, annars línunni."},
        {"rows that are no unit count no blank rows back",
         {{7, eining("A", "0101")}, {10, {"Heild", "", "Alls", "", "", 10.0}}, {17, eining("A", "0102")}}, {},
         "Reitur „Samantekt!B17“ inniheldur „0102“ neðan við áttundu auðu línuna (línu 16), þar sem einingunum "
         "lýkur: línan yrði ekki lesin inn. Eyddu auðu línunum ofan við hana eigi línan að lesast inn, annars línunni."},
        // What stands below "Athugasemdir" is the comments it heads; a unit there is named.
        {"Athugasemdir ends them", {{7, eining("A", "0101")}, {8, {"", "", "Athugasemdir"}}, {9, eining("A", "0102")}},
         {}, "Reitur „Samantekt!B9“ inniheldur „0102“ neðan við „Athugasemdir“ í reitnum „Samantekt!C8“, þar sem "
             "einingunum lýkur: línan yrði ekki lesin inn. Færðu línuna upp fyrir „Athugasemdir“ eigi hún að lesast inn, annars eyddu henni."},
        {"even in the first row", {{7, {"Athugasemdir"}}, {8, eining("A", "0102")}}, {},
         "Reitur „Samantekt!B8“ inniheldur „0102“ neðan við „Athugasemdir“ í reitnum „Samantekt!A7“, þar sem "
         "einingunum lýkur: línan yrði ekki lesin inn. Færðu línuna upp fyrir „Athugasemdir“ eigi hún að lesast inn, annars eyddu henni."},
        {"Athugasemdir in the first row, comments below", {{7, {"Athugasemdir"}}, {8, {"Lokið 2020."}}}, {}},
        {"comments below Athugasemdir", {{7, eining("A", "0101")}, {8, {"Athugasemdir"}}, {9, {"Bílskúr mældur 2020."}}},
         {"0101"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Sida> bok = fullBok();
        bok[1].linur = c.linur;
        boxes->clear();
        velja(bok);
        lesa();
        if (!c.kassi.isEmpty()) {
            EXPECT_EQ(sent(), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        QStringList rymi;
        for (const QString &l : sent({614}))
            rymi << l.section(';', 3, 3);
        EXPECT_EQ(rymi, c.rymi);
        EXPECT_EQ(w->sprEiningar(0)->maxRows(), c.rymi.size() + 1);
        if (!c.nefnt.isEmpty()) {
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð. " + c.nefnt);
        }
        if (QString(c.name).startsWith("B1")) {
            EXPECT_EQ(sent({614}).value(0).section(';', 6, 6), "B01");
        }
    }
}

// The other sheets end at their second blank row, wherever it lies; column 2 widened.
TEST_F(RegistrationWorkbookImport, OtherSheetsEndAtTheirSecondBlankRow)
{
    QList<Sida> bok = fullBok();
    bok[4].linur = {{7, {"", "Matshluti", 300.0, 800.0}},
                    {9, {"01", "Jarðhæð", 150.0, 400.0}},
                    // Below the end: a total the sheet computes and one typed.
                    {12, {"", "Hæðir samtals", "=SUM(C7:C9)", "=SUM(D7:D9)"}},
                    {13, {"", "Alls", 450.0}}};
    bok[3].linur = {{7, {"01", "B1", "Geymsla", "00101", "Stigagangur", "P", 50.0}}};
    velja(bok);
    lesa();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    const QString u = "\t0\t" + kImportLykill;
    EXPECT_EQ(sent({613}), (QStringList{"613" + u + ";Matshluti;300,0;800,0;5;", "613" + u + "01;Jarðhæð;150,0;400,0;5;"}));
    EXPECT_EQ(sent({615}).value(0).section(';', 3, 3), "B01");
    EXPECT_EQ(w->sprHaed()->maxRows(), 3);
}

// A workbook without a data sheet the import reads (renamed, or never there) is
// refused whole, the sheet named: no link is deleted and nothing else is sent.
TEST_F(RegistrationWorkbookImport, WithoutADataSheetNothingIsRead)
{
    for (const int sida : {1, 3, 4, 5, 6}) {
        QList<Sida> bok = fullBok();
        const QString nafn = bok.at(sida).nafn;
        SCOPED_TRACE(nafn.toStdString());
        bok.removeAt(sida);
        boxes->clear();
        velja(bok);
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
        EXPECT_EQ(boxes->texts(),
                  QStringList{"Blaðið „" + nafn + "“ vantar í skráningartöfluna skráning.xlsm. Ekkert var lesið inn."});
    }
}

// A data sheet whose headings are not found in its first rows (deleted, or written
// over) is refused naming the sheet, and one whose heading stands over another column
// (its columns moved) naming that cell: where its data begins, or which column is
// which, is not known. Nothing is sent, the shares' links are not deleted, and the
// grids show what they showed.
TEST_F(RegistrationWorkbookImport, ASheetWithoutItsHeadingsIsRefusedBeforeAnythingIsSent)
{
    for (const int sida : {1, 3, 4, 5, 6}) {
        QList<Sida> bok = fullBok();
        const QString nafn = bok.at(sida).nafn;
        SCOPED_TRACE(nafn.toStdString());
        bok[sida].fyrirsagnir = false;
        if (sida == 1)
            bok[sida].linur.removeFirst(); // its own headings in row 6
        boxes->clear();
        velja(bok);
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", "Fyrirsagnir blaðsins „" + nafn
                                                                              + "“ finnast ekki í 20 efstu línum þess.")});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
    }
    QList<Sida> bok = fullBok();
    bok[4].linur.prepend(qMakePair(6, QVariantList{"Hæð", "Heiti", "", "Botn flötur m2", "Brúttó rúmmál m3"}));
    boxes->clear();
    velja(bok);
    lesa();
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", "Reitur „Hæðir!D6“ inniheldur fyrirsögnina „Botn "
                                                                      "flötur m2“, sem á heima yfir dálki C: dálkar "
                                                                      "blaðsins hafa færst til.")});
}

// A workbook the reader cannot read whole is refused whole, whichever sheet is
// damaged: it is said to be damaged, not missing, and nothing of it reaches the
// server or the grids.
TEST_F(RegistrationWorkbookImport, ADamagedWorkbookIsRefusedWhole)
{
    const struct
    {
        const char *hluti; // the part cut short (the sheets are numbered in fullBok's order)
        const char *sida;
    } cases[] = {
        {"xl/worksheets/sheet2.xml", "Samantekt"},
        {"xl/worksheets/sheet5.xml", "Hæðir"},
        {"xl/worksheets/sheet1.xml", "Forsíða"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sida);
        skrifaBok(slod, fullBok());
        styttaHluta(slod, c.hluti);
        skrarval.svar = slod;
        w->Command1(0)->click();
        w->tabLysing()->setCurrentIndex(3);
        settle();
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Skráningartaflan skráning.xlsm er skemmd og verður ekki lesin "
                                                     "(blaðið „%1“ er ólæsilegt). Ekkert var lesið inn.")
                                          .arg(QString::fromUtf8(c.sida)));
        EXPECT_EQ(boxes->last().title, "Villuboð");
        EXPECT_EQ(boxes->last().style, 48);
        EXPECT_EQ(korvall::statusLineText(), "");
        EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
    }
}

// An old binary .xls is neither offered nor taken: the user is told to save it as
// .xlsx, and nothing is handed to the desktop or read.
TEST_F(RegistrationWorkbookImport, AnOldBinaryWorkbookIsNamedAsSuch)
{
    const QString xls = dir.filePath(QStringLiteral("gömul.xls"));
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    f.close();
    server.clearLog();
    skrarval.svar = xls;
    w->Command1(0)->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Skráningartaflan gömul.xls er á gömlu .xls sniði, sem ekki er hægt að lesa. "
                                  "Vistaðu hana sem .xlsx í töflureikni og veldu hana.");
    EXPECT_EQ(opnadar.skrar, QStringList{});
    lesa();
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "Ekkert excelskjal opið eða hefur ekki verið valið");
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
}

// The table's date goes to the server with the structures: the workbook's only for a
// user who may set it by hand.
TEST_F(RegistrationWorkbookImport, TheCoversDateIsTakenOnlyByAUserWhoMaySetIt)
{
    for (const int rett : {-1, 0}) {
        SCOPED_TRACE(rett);
        Notandarettindi.SKR_SKRANINGARTOFLU = rett;
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        velja(fullBok());
        lesa();
        const QString dags = rett ? "05.03.2021" : "12.06.2020";
        EXPECT_EQ(w->datSkranDags()->text(), dags);
        EXPECT_EQ(sent({713}).value(0).section(';', -3, -3), dags);
    }
}

// A sheet's cells are checked as the grid's row save checks a typed row, before
// anything is read in: a cell the save could not store (a key holding a separator or a
// control character, once composed; a character the register cannot take) or its
// cell would not take (a comment's line number that is not whole) refuses the
// workbook whole, naming the cell, and
// nothing is sent or shown changed. A free text is cleaned as a typed one: a tab inside
// a cell stays in that cell, a separator in a name goes as a blank.
TEST_F(RegistrationWorkbookImport, ARowIsStoredOnlyWithCellsATypedRowCouldHold)
{
    const QString u = "\t0\t" + kImportLykill;
    const QString takn = QStringLiteral("Reitur „%1“ inniheldur óleyfilegt tákn.");
    const QVariantList hluti{"", "Matshluti", 300.0, 800.0};
    const struct
    {
        const char *name;
        int sida; // of fullBok()
        QList<QPair<int, QVariantList>> linur;
        QString kassi = {}; // the refusal's cause, when the workbook is refused
        int kodi = 0;       // else the request of the sheet
        QStringList sent = {};
        int dalkur = 0; // of the grid shown
        QStringList synt = {};
    } cases[] = {
        {"a tab inside a comment", 5, {{7, {"Þak\tleki", 5.0}}}, "", 617, {"617" + u + "5;Þak leki;;5;"}, 1,
         {"Þak leki", ""}},
        {"a separator in a floor's name is cleaned", 4, {{7, hluti}, {8, {"01", "Jarð;hæð", 150.0, 400.0}}}, "", 613,
         {"613" + u + ";Matshluti;300,0;800,0;5;", "613" + u + "01;Jarð hæð;150,0;400,0;5;"}, 2,
         {"Matshluti", "Jarð;hæð", ""}},
        {"a separator in a floor number", 4, {{7, hluti}, {8, {"0;", "Jarðhæð", 150.0, 400.0}}},
         takn.arg("Hæðir!A8")},
        // U+037E, the Greek question mark, goes as ";" composed.
        {"a floor number composing to a separator", 4,
         {{7, hluti}, {8, {QString::fromUtf16(u"0\u037e"), "Jarðhæð", 150.0, 400.0}}}, takn.arg("Hæðir!A8")},
        {"a separator in a space number", 1,
         {{7, {"A", "01;01", "Íbúð", "N", "0101", 10.0}}, {8, {"A", "0102", "Geymsla", "T", "0101", 8.0}}},
         takn.arg("Samantekt!B7")},
        {"a separator in a class, a key the register takes", 1,
         {{7, {"A", "0101", "Íbúð", "N;T", "0101", 10.0}}}, takn.arg("Samantekt!D7")},
        {"a separator in a shared space's number", 3,
         {{7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0}},
          {8, {"01", "01;01", "Íbúð", "00101", "Stigagangur", "P", 50.0}}},
         takn.arg("Sameign_sumra!B8")},
        {"a line feed in a sharing rule", 3, {{7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P\n", 50.0}}},
         takn.arg("Sameign_sumra!F7")},
        {"a character the register cannot take", 3,
         {{7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0}},
          {8, {"01", "0101", "Íbúð ✓", "00101", "Stigagangur", "P", 50.0}}},
         "Reitur „Sameign_sumra!C8“ inniheldur stafinn „✓“ sem ekki er hægt að senda í skrána."},
        {"a character the register cannot take in a floor's name", 4,
         {{7, hluti}, {8, {"01", "Jarðhæð ✓", 150.0, 400.0}}},
         "Reitur „Hæðir!B8“ inniheldur stafinn „✓“ sem ekki er hægt að senda í skrána."},
        {"a line number with decimals", 5, {{7, {"Þak", 2.5}}},
         "Reitur „Athugasemdir!B7“ inniheldur „2,5“, ekki heila tölu frá 0 til 64000."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table as it opens, its two stored links shown.
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        QList<Sida> bok = fullBok();
        bok[c.sida].linur = c.linur;
        velja(bok);
        boxes->clear();
        lesa();
        if (c.kassi.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            EXPECT_EQ(sent({c.kodi}), c.sent);
            SpreadGrid *g = c.kodi == 617 ? w->sprAth() : w->sprHaed();
            EXPECT_EQ(dalkur(g, c.dalkur), c.synt);
            EXPECT_EQ(sent({713}).size(), 1);
            continue;
        }
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
        EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// Every row the import would put into a grid is judged as the grid judges it before a
// request goes: each cell by its column's own format (the masks, the lengths, the
// ranges, the lists) and the row by its grid's row check. One refusal anywhere, on any
// sheet, refuses the workbook whole, naming the sheet, the cell, what it holds and what
// the column takes: nothing is sent, the grids show what they showed. A row at the
// limits is stored.
TEST_F(RegistrationWorkbookImport, AWorkbookPassesEveryCheckTheGridWouldMakeBeforeARequestGoes)
{
    const QVariantList hluti{"", "Matshluti", 300.0, 800.0};
    const QVariantList eining{"A", "0101", "Íbúð", "N", "0101", 95.5};
    const QVariantList sameign{"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0};
    // A row of fullBok()'s sheet with one cell put in its place (d from 1).
    const auto med = [](QVariantList rod, int d, const QVariant &gildi) {
        while (rod.size() < d)
            rod << QString();
        rod[d - 1] = gildi;
        return rod;
    };
    const QString notkun20 = QStringLiteral("Íbúð með svölum og ú"), notkun22 = notkun20 + "ti";
    ASSERT_EQ(notkun20.size(), 20);
    const struct
    {
        const char *name;
        int sida; // of fullBok()
        QList<QPair<int, QVariantList>> linur;
        QString reitur; // the refusal; empty when the workbook is stored
        QStringList sameinad = {};
        bool dagar1904 = false;
    } cases[] = {
        // The row checks.
        {"a floor number in the part's row", 4, {{7, med(hluti, 1, "01")}},
         "Reitur „Hæðir!A7“ inniheldur „01“: Matshluti í fyrstu línu."},
        {"a space number merged over two rows", 3, {{7, sameign}, {8, med(sameign, 2, "")}},
         "Reitur „Sameign_sumra!B8“ er auður: Vantar hæð og einingu.", {"B7:B8"}},
        // The cells' formats.
        {"two letters for a one-letter rule", 3, {{7, med(sameign, 6, "PP")}},
         "Reitur „Sameign_sumra!F7“ inniheldur „PP“, ekki einn bókstaf."},
        {"a unit's usage one past its 20 characters", 1, {{7, med(eining, 3, notkun20 + "r")}},
         "Reitur „Samantekt!C7“ inniheldur „" + notkun20 + "r“, ekki texta með mest 20 stöfum."},
        {"a shared space's usage one past its 22 characters", 3, {{7, med(sameign, 3, notkun22 + "r")}},
         "Reitur „Sameign_sumra!C7“ inniheldur „" + notkun22 + "r“, ekki texta með mest 22 stöfum."},
        {"a share of 1000", 3, {{7, med(sameign, 7, 1000.0)}},
         "Reitur „Sameign_sumra!G7“ inniheldur „1000“, ekki tölu með 4 aukastöfum frá 0 til 999,9999."},
        {"a share below nothing", 3, {{7, med(sameign, 7, -5.0)}},
         "Reitur „Sameign_sumra!G7“ inniheldur „-5“, ekki tölu með 4 aukastöfum frá 0 til 999,9999."},
        {"a structure size of seven digits, on the sheet read last", 6,
         {{7, {"", 1234567.0, 160.0, 62.0, 8.5, 38.0, 0.0}}},
         "Reitur „Matshluti!B7“ inniheldur „1234567“, ekki tölu með 1 aukastaf frá -999999,9 til 999999,9."},
        {"an area of 1e300", 1, {{7, med(eining, 6, 1e300)}},
         "Reitur „Samantekt!F7“ inniheldur „1E+300“, ekki tölu með 1 aukastaf frá 0 til 9999999,9."},
        {"a line number of eleven digits", 5, {{7, {"Þak endurnýjað", 10000000000.0}}},
         "Reitur „Athugasemdir!B7“ inniheldur „10000000000“, ekki heila tölu frá 0 til 64000."},
        {"a common space against its mask", 3, {{7, med(sameign, 4, "0010A")}},
         "Reitur „Sameign_sumra!D7“ inniheldur „0010A“, ekki eitt tákn, síðan fjóra tölustafi."},
        {"a floor number against its mask", 4, {{7, hluti}, {8, {"0A", "Jarðhæð", 150.0, 400.0}}},
         "Reitur „Hæðir!A8“ inniheldur „0A“, ekki eitt tákn, síðan einn tölustaf."},
        // A row beginning with "S" or "B" is a unit, but its closure must be one the
        // grid's list offers.
        {"a unit's closure S", 1, {{7, med(eining, 1, "S")}},
         "Reitur „Samantekt!A7“ inniheldur „S“, ekki gildi af listanum A, B, C, E."},
        {"a unit's closure Bx", 1, {{7, eining}, {8, med(eining, 1, "Bx")}},
         "Reitur „Samantekt!A8“ inniheldur „Bx“, ekki gildi af listanum A, B, C, E."},
        {"a class not in the grid's list", 1, {{7, med(eining, 4, "NN")}},
         "Reitur „Samantekt!D7“ inniheldur „NN“, ekki gildi af listanum N, U, T, B, F, V, S, I, L, H, G."},
        {"a comment number with decimals", 5, {{7, {"Þak endurnýjað", 1.5}}},
         "Reitur „Athugasemdir!B7“ inniheldur „1,5“, ekki heila tölu frá 0 til 64000."},
        {"a comment number below nothing", 5, {{7, {"Þak endurnýjað", -1.0}}},
         "Reitur „Athugasemdir!B7“ inniheldur „-1“, ekki heila tölu frá 0 til 64000."},
        // Day 0 is what a formula pointing at an empty cell gives, whatever date its
        // format shows for it (1 January 1904 in that system).
        {"day 0 of the 1904 date system", 0,
         {{8, {"", "", "", "", "L100200"}}, {9, {"", "", "", "", "01"}},
          {12, {"", "Reikningi lokið 05.03.2021 14:10"}}, {13, {"", "", "", "", 0.0}},
          {21, {"Skráningartafla útgáfa 4.2"}}},
         "Reitur „Forsíða!E13“ inniheldur „0“, ekki dagsetningu.", {}, true},
        // At the limits: stored.
        {"every cell at its limit", 3,
         {{7, {"01", "0102", notkun22, "00101", notkun22, "p", 999.9999}}, {8, med(med(sameign, 7, 0.0), 2, "0103")}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table as it opens, its two stored links shown.
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        QList<Sida> bok = fullBok();
        bok[c.sida].linur = c.linur;
        bok[c.sida].sameinad = c.sameinad;
        skrifaBok(slod, bok);
        if (c.dagar1904)
            dagar1904(slod);
        skrarval.svar = slod;
        w->Command1(0)->click();
        w->tabLysing()->setCurrentIndex(3);
        settle();
        server.clearLog();
        SkrifaStodulinu(QString());
        boxes->clear();
        lesa();
        if (c.reitur.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            EXPECT_EQ(sent({615}).size(), 2);
            EXPECT_EQ(sent({615}).value(0).section(';', 3, 8),
                      "0102;" + notkun22 + ";00101;" + notkun22 + ";P;999,9999");
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
            continue;
        }
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.reitur)});
        if (boxes->count() == 1) {
            EXPECT_EQ(boxes->last().title, "Villuboð");
            EXPECT_EQ(boxes->last().style, 48);
        }
        EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// Every number column a data sheet fills, as the records declare its field, with a value
// out of the field's form in a row of the sheet: a text, a sign where none goes, past the
// range either way. The workbook is refused whole before a request goes, the cell named
// with what its column takes; the same sheet with the value in form is stored
// (ReadsEverySheetAndStoresItsRowsInOrder). A decimal more than the column keeps is the
// grid's cell's to round, as it takes a sheet's value (101,25 stored as 101,3 there).
TEST_F(RegistrationWorkbookImport, EveryNumberColumnOfASheetTakesOnlyItsFieldsForm)
{
    using korvall::FieldForm;
    using korvall::buildingtable::Rodir;
    const struct
    {
        int sida; // of fullBok()
        Rodir g;
        int dalkar;
        int rod; // the sheet's row whose cell is written
    } sidur[] = {{1, Rodir::Einingar, 18, 7}, {3, Rodir::Sumir, 9, 7}, {4, Rodir::Haed, 4, 8},
                 {5, Rodir::Ath, 2, 7},       {6, Rodir::Mannv, 7, 7}};
    int reyndir = 0;
    for (const auto &s : sidur) {
        for (int d = 1; d <= s.dalkar; ++d) {
            const korvall::RecordField *f = korvall::buildingtable::dalkreitur(s.g, d);
            if (!f)
                continue;
            ++reyndir;
            SCOPED_TRACE(f->label.toStdString());
            const FieldForm &form = f->form;
            QVariantList gildi{QStringLiteral("1x")};
            if (!form.takesSign())
                gildi << -5.0;
            gildi << double(qint64(form.maximum()) + 1);
            if (form.takesSign())
                gildi << double(qint64(form.minimum()) - 1);
            for (const QVariant &g : gildi) {
                SCOPED_TRACE(g.toString().toStdString());
                QList<Sida> bok = fullBok();
                for (auto &[rod, holf] : bok[s.sida].linur) {
                    if (rod != s.rod)
                        continue;
                    while (holf.size() < d)
                        holf << QString();
                    holf[d - 1] = g;
                }
                frmNyRein::unloadWindow();
                w = open();
                ASSERT_NE(w, nullptr);
                boxes->clear();
                velja(bok);
                lesa();
                EXPECT_EQ(sent(), QStringList{});
                const QString reitur = QStringLiteral("„%1!%2%3“").arg(bok[s.sida].nafn).arg(QChar(u'A' + d - 1)).arg(s.rod);
                ASSERT_EQ(boxes->count(), 1);
                // Named with what the column takes, never as a character it cannot carry.
                EXPECT_TRUE(boxes->last().text.contains(reitur + QStringLiteral(" inniheldur „")))
                    << boxes->last().text.toStdString();
                EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("“, ekki ")))
                    << boxes->last().text.toStdString();
            }
        }
    }
    EXPECT_EQ(reyndir, 13 + 2 + 2 + 1 + 6);
}

// docs/workbook-columns.md says of each data sheet's column what the working table's
// cell it goes into takes, as the refusal words it: the words of the window's own grids.
TEST_F(RegistrationWorkbookImport, TheColumnsPageSaysWhatEachGridCellTakes)
{
    QFile f(QStringLiteral(KORVALL_SOURCE_DIR "/docs/workbook-columns.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QHash<QString, SpreadGrid *> grids{{"Matshluti", w->sprMannv()},
                                             {"Hæðir", w->sprHaed()},
                                             {"Sameign_sumra", w->sprSumir()},
                                             {"Athugasemdir", w->sprAth()},
                                             {"Einingar", w->sprEiningar(0)}};
    int lesnar = 0;
    bool tafla = false;
    for (const QString &l : QString::fromUtf8(f.readAll()).split('\n')) {
        if (l.startsWith("| sheet |")) {
            tafla = true;
            EXPECT_TRUE(l.endsWith("| the grid takes |")) << l.toStdString();
            continue;
        }
        if (!tafla || l.startsWith("|---"))
            continue;
        if (!l.startsWith('|'))
            break;
        QStringList reitir = l.mid(1, l.size() - 2).split('|');
        for (QString &r : reitir)
            r = r.trimmed();
        ASSERT_EQ(reitir.size(), 9) << l.toStdString();
        SpreadGrid *g = grids.value(reitir.at(0));
        const int d = korvall::XlsxReader::columnNumber(reitir.at(1));
        const QString tekur = g ? korvall::buildingtable::hvadReiturTekur(g->format(d, 1)) : QString();
        EXPECT_EQ(reitir.at(8), tekur) << l.toStdString();
        lesnar += g ? 1 : 0;
    }
    EXPECT_EQ(lesnar, 7 + 4 + 9 + 2 + 18);
}

// Workbooks saved by the programs users edit them in (tests/buildingtable/workbooks,
// made by make-workbooks.py): the same filled-in workbook re-saved by LibreOffice in
// an English locale (the table date shown m/d/yyyy, formulas computed, shares with
// percent formats, a volume with a thousands format, shared strings, merged cells), in
// the 1904 date system, and with its strings inline. Each sends the workbook's values,
// never the text a locale shows for them.
TEST_F(RegistrationWorkbookImport, WorkbooksSavedBySpreadsheetProgramsSendTheirValues)
{
    const QString u = "\t0\t" + kImportLykill;
    const QStringList vaent{
        // F7 = W7*X7 and J7 = F7*1.05 as computed; 1234.5 shown "1,234.5".
        "614" + u + "A;0101;Íbúð;N;0101;95,2;0,0;0,0;0,0;100,0;;;;1234,5;;;;;5;",
        "614" + u + "B;0102;Geymsla;T;B01;8,0;;;;;;;;;;;;;5;",
        kEyda + " and haed = '01' and ein = '01' and eign = '00101'",
        kEyda + " and haed = '01' and ein = '02' and eign = '00101'",
        // 0.5 shown "50%", 1 shown "100.00%".
        "615" + u + "01;0102;Geymsla;00101;Stigagangur;P;50,0000;; ; ;5;1;",
        "615" + u + "01;0101;Íbúð;00101;Stigagangur;P;100,0000;; ; ;5;1;",
        // The part's row sums the floors below it.
        "613" + u + ";Matshluti;170,5;440,0;5;",
        "613" + u + "01;Jarðhæð;150,0;400,0;5;",
        "613" + u + "02;Ris;20,5;40,0;5;",
        "617" + u + "1;Þak endurnýjað;;5;",
        "617" + u + "2;Gluggar yfirfarnir;;5;",
        // 5 March 2021, shown 3/5/2021.
        "713" + u + "Matshluti;45,0;160,0;62,0;8,5;38,0;0,0;;;;;;;;;;;05.03.2021;5;",
    };
    for (const char *nafn : {"endurvistud.xlsx", "dagar1904.xlsx", "innistrengir.xlsx"}) {
        SCOPED_TRACE(nafn);
        // The table as it opens, its two stored links shown.
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(veljaSkra(nafn));
        lesa();
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), vaent);
        EXPECT_EQ(w->datSkranDags()->date(), QDate(2021, 3, 5));
        EXPECT_EQ(w->sprSumir()->text(7, 2), "100,0000");
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// A cell's value as the import takes it, whatever its format would show in a locale.
TEST(RegistrationWorkbookCell, ANumberIsReadByItsValueNotItsLooks)
{
    using korvall::XlsxCell;
    const auto tala = [](double v, const QString &snid, const QString &synt = QString()) {
        XlsxCell c;
        c.kind = XlsxCell::Kind::Number;
        c.number = v;
        c.numberFormat = snid;
        c.isDate = korvall::XlsxReader::isDateFormat(snid);
        c.text = synt;
        return c;
    };
    XlsxCell texti;
    texti.kind = XlsxCell::Kind::Text;
    texti.text = QStringLiteral(" 0101 ");
    const struct
    {
        const char *name;
        XlsxCell reitur;
        bool dagar1904;
        QString gildi;
    } cases[] = {
        {"a text as it stands", texti, false, " 0101 "},
        {"a date shown month first", tala(44260, "m/d/yyyy"), false, "05.03.2021"},
        {"a date with a month name", tala(44260, "d-mmm-yy"), false, "05.03.2021"},
        {"a date and time", tala(44260.75, "dd.mm.yyyy hh:mm"), false, "05.03.2021"},
        {"a date counted from 1904", tala(42798, "m/d/yyyy"), true, "05.03.2021"},
        {"a date under a locale tag", tala(44260, "[$-409]m/d/yyyy"), false, "05.03.2021"},
        {"a time of day alone as shown", tala(0.75, "h:mm", "18:00"), false, "18:00"},
        {"a length of time as shown", tala(1.5, "[h]:mm:ss", "36:00:00"), false, "36:00:00"},
        {"a percentage", tala(1, "0%"), false, "100"},
        {"a fraction of a per cent", tala(0.125, "0.00%"), false, "12,5"},
        {"a per cent sign in quotes is no percentage", tala(12, "0\"%\""), false, "12"},
        {"thousands and rounding not taken", tala(1234.56, "#,##0.0"), false, "1234,56"},
        {"a whole number padded as shown", tala(101, "0000"), false, "0101"},
        {"a negative number", tala(-2.5, "General"), false, "-2,5"},
        {"a small number without an exponent", tala(0.00001, "General"), false, "0,00001"},
        {"a large one", tala(123456789012.0, "0"), false, "123456789012"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(korvall::buildingtable::gildiReits(c.reitur, c.dagar1904, QLatin1Char(',')), c.gildi);
    }
}

// A workbook saved by a program that computes nothing (openpyxl) holds formulas
// without results: it is refused whole, the first such cell named, nothing sent and
// nothing shown changed.
TEST_F(RegistrationWorkbookImport, FormulasWithoutResultsRefuseTheWorkbook)
{
    ASSERT_NO_FATAL_FAILURE(veljaSkra("formulur-openpyxl.xlsx"));
    boxes->clear();
    lesa();
    EXPECT_EQ(sent(), QStringList{});
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Skráningartaflan formulur-openpyxl.xlsx er óreiknuð: í reitnum „Samantekt!F7“ er "
                                  "formúla án niðurstöðu. Ekkert var lesið inn; opnaðu vinnubókina í töflureikni og "
                                  "vistaðu hana");
    EXPECT_EQ(boxes->last().title, "Villuboð");
    EXPECT_EQ(boxes->last().style, 48);
    EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
    EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
    EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
}

// A formula without a result refuses the workbook only where the import reads its
// cell: a cover cell it reads, a units' row within the 21 columns read. One beside
// the columns read, below the end of a sheet, on the units' sheet of the other version
// or on a cover cell not read is passed over, and the workbook is read as without it.
TEST_F(RegistrationWorkbookImport, AFormulaWithoutResultRefusesOnlyWhereItIsRead)
{
    // What the workbook sends without the formula, once its links are the ones shown.
    for (int i = 0; i < 2; ++i) {
        velja(fullBok());
        lesa();
    }
    const QStringList anFormulu = vistanir();
    ASSERT_EQ(anFormulu.size(), 8) << anFormulu.join('\n').toStdString();
    const auto med = [](int blad, int rod, int dalkur) {
        QList<Sida> bok = fullBok();
        QVariantList holf;
        for (int d = 1; d < dalkur; ++d)
            holf << QString();
        holf << QStringLiteral("=1+1");
        bok[blad].linur << qMakePair(rod, holf);
        return bok;
    };
    const struct
    {
        const char *name;
        QList<Sida> bok;
        QString reitur; // the cell named, when the workbook is refused
    } cases[] = {
        {"the table's date on the cover", med(0, 13, 5), "Forsíða!E13"},
        {"a units' cell read", med(1, 7, 21), "Samantekt!U7"},
        {"a units' cell past the columns read", med(1, 7, 22), ""},
        {"the other version's units", med(2, 7, 6), ""},
        {"a floor's cell read", med(4, 8, 3), "Hæðir!C8"},
        {"below the floors' second blank row", med(4, 11, 3), ""},
        {"a cover cell not read", med(0, 20, 2), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(c.bok);
        lesa();
        if (c.reitur.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            EXPECT_EQ(vistanir(), anFormulu);
        } else {
            EXPECT_EQ(vistanir(), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{"Skráningartaflan skráning.xlsm er óreiknuð: í reitnum „" + c.reitur
                                                  + "“ er formúla án niðurstöðu. Ekkert var lesið inn; opnaðu "
                                                    "vinnubókina í töflureikni og vistaðu hana"});
        }
    }
}

// A "Sameign_sumra" row its row save would not store for a missing key (a missing
// space number or common space) refuses the workbook whole, as a refused row of any
// sheet does: no stored link is deleted, nothing of any sheet is stored, the grid shows
// the links as they were and the message names the cell and the row check's words.
TEST_F(RegistrationWorkbookImport, ARefusedSharedOwnershipRowRefusesTheWorkbookWhole)
{
    const QVariantList gott{"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0};
    const struct
    {
        const char *name;
        QVariantList rod8;
        QString kassi;
    } cases[] = {
        {"no common space", {"01", "0101", "Íbúð", "", "Stigagangur", "P", 50.0},
         "Reitur „Sameign_sumra!D8“ er auður: Eignarhald vantar."},
        {"no space number", {"01", "", "Íbúð", "00101", "Stigagangur", "P", 50.0},
         "Reitur „Sameign_sumra!B8“ er auður: Vantar hæð og einingu."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Sida> bok = fullBok();
        bok[3].linur = {{7, gott}, {8, c.rod8}};
        velja(bok);
        boxes->clear();
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// A link's delete the server refuses ends the import there: no further link is
// deleted, no row of the sheet is read in or stored and no later sheet is stored; the
// grid shows the links that stand on the server, the frame's message is the one the
// user sees and the status line keeps it. The units stored before stay stored.
TEST_F(RegistrationWorkbookImport, ARefusedDeleteStopsTheImport)
{
    const QString eyda0101 = kEyda + " and haed = '01' and ein = '01' and eign = '00101'";
    const QString eyda0102 = kEyda + " and haed = '01' and ein = '02' and eign = '00101'";
    const struct
    {
        const char *name;
        int hafnad; // which delete the server refuses
        QStringList eydingar;
        QStringList standa; // the links that stand, as the grid shows them after
    } cases[] = {
        {"the first delete refused", 1, {eyda0101}, {"0101", "0102", ""}},
        // The first link is gone on the server: the grid is read back and shows so.
        {"the second delete refused", 2, {eyda0101, eyda0102}, {"0102", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        velja(fullBok());
        boxes->clear();
        // The links as the server holds them: the first delete that goes through takes
        // the first link away.
        server.clearRules();
        if (c.hafnad == 1) {
            server.on(611).sql(125).once();
        } else {
            server.on(611, eyda0101.section('\t', 2)).setState("0101", "eytt");
            server.on(611).sql(125).once();
        }
        server.on(611).prefix().result(0);
        server.on(254, kImportLykill).ifState("0101", "eytt").reply({"01\t0102\tGeymsla\t00101\tStigagangur\tP\t50\t\t1"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t1",
                    "01\t0102\tGeymsla\t00101\tStigagangur\tP\t50\t\t1"});
        for (int kodi : {613, 614, 615, 617, 713})
            server.on(kodi, kImportLykill).prefix().result(0);
        lesa();
        EXPECT_EQ(sent({611, 615}), c.eydingar);
        EXPECT_EQ(sent({614}).size(), 2);
        EXPECT_EQ(sent({613, 617, 713}), QStringList{});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), c.standa);
        ASSERT_EQ(boxes->count(), 1) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(boxes->last().text, "sqlvilla 125");
        EXPECT_EQ(korvall::statusLineText(), "Tókst ekki að uppfæra færslu, sqlvilla: 125 (beiðni 611)");
    }
}

// A row save the server refuses ends the import there: no row after it is sent, and
// the status line ends on the refusal's cause, not on a word of progress written after
// it ("Lestri lokið", "Sæki hæðir", "Geymi mannvirki"), whichever sheet's row it was.
TEST_F(RegistrationWorkbookImport, AWriteTheServerRefusesEndsTheImportOnItsCause)
{
    const QList<int> rod{614, 615, 613, 617, 713};
    // The refusal in the frame's words, or in the floors' row save's own.
    const QHash<int, QString> ord{{613, QStringLiteral("Villa: (-1) skrá færslu")}};
    for (const int kodi : rod) {
        SCOPED_TRACE(kodi);
        velja(fullBok());
        boxes->clear();
        server.clearRules();
        server.on(kodi, kImportLykill).prefix().sql(125).once();
        for (int k : {611, 613, 614, 615, 617, 713})
            server.on(k).prefix().result(0);
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t1"});
        lesa();
        QStringList kodar;
        for (const QString &l : sent({613, 614, 615, 617, 713}))
            kodar << l.section('\t', 0, 0);
        // The refused row is the last sent: its kind's first, after every earlier kind's.
        ASSERT_FALSE(kodar.isEmpty());
        EXPECT_EQ(kodar.last(), QString::number(kodi)) << kodar.join(' ').toStdString();
        EXPECT_EQ(kodar.count(QString::number(kodi)), 1) << kodar.join(' ').toStdString();
        for (const int seinna : rod.mid(rod.indexOf(kodi) + 1))
            EXPECT_FALSE(kodar.contains(QString::number(seinna))) << seinna;
        EXPECT_EQ(boxes->texts(), QStringList{"sqlvilla 125"});
        EXPECT_EQ(korvall::statusLineText(),
                  ord.value(kodi, QStringLiteral("Tókst ekki að uppfæra færslu, sqlvilla: 125 (beiðni %1)").arg(kodi)));
    }
}

namespace {

// The values the filled-in workbook of make-workbooks.py sends, as LibreOffice saved it.
QStringList endurvistadGildi()
{
    const QString u = "\t0\t" + kImportLykill;
    return {
        "614" + u + "A;0101;Íbúð;N;0101;95,2;0,0;0,0;0,0;100,0;;;;1234,5;;;;;5;",
        "614" + u + "B;0102;Geymsla;T;B01;8,0;;;;;;;;;;;;;5;",
        kEyda + " and haed = '01' and ein = '01' and eign = '00101'",
        kEyda + " and haed = '01' and ein = '02' and eign = '00101'",
        "615" + u + "01;0102;Geymsla;00101;Stigagangur;P;50,0000;; ; ;5;1;",
        "615" + u + "01;0101;Íbúð;00101;Stigagangur;P;100,0000;; ; ;5;1;",
        "613" + u + ";Matshluti;170,5;440,0;5;",
        "613" + u + "01;Jarðhæð;150,0;400,0;5;",
        "613" + u + "02;Ris;20,5;40,0;5;",
        "617" + u + "1;Þak endurnýjað;;5;",
        "617" + u + "2;Gluggar yfirfarnir;;5;",
        "713" + u + "Matshluti;45,0;160,0;62,0;8,5;38,0;0,0;;;;;;;;;;;05.03.2021;5;",
    };
}

} // namespace

// Workbooks a user's spreadsheet program saved (workbooks/tegundir, made by
// make-kinds.py with openpyxl and LibreOffice) holding one cell that is not what its
// column means (an error, a text for a number, a key with a blank or a line feed, a
// day before the first, a line number with decimals): each is refused whole, the
// message naming the sheet and the cell; nothing is sent and nothing shown changes. A
// renamed data sheet is named as missing.
TEST_F(RegistrationWorkbookImport, ACellNotOfItsColumnsKindRefusesTheWorkbook)
{
    const struct
    {
        const char *skra;
        QString kassi;
    } cases[] = {
        {"villa-deiling.xlsx",
         hafnadBok("villa-deiling.xlsx", "Reitur „Samantekt!F7“ inniheldur „#DIV/0!“, ekki tölu í dálkinum „Botnflötur“.")},
        // The part's sum above the floor holds the floor's error too, and is read first.
        {"villa-na.xlsx", hafnadBok("villa-na.xlsx", "Reitur „Hæðir!C7“ inniheldur „#N/A“, ekki tölu í dálkinum „Botn flötur m2“.")},
        {"sanngildi.xlsx", hafnadBok("sanngildi.xlsx", "Reitur „Hæðir!D8“ inniheldur „TRUE“, ekki tölu í dálkinum „Brúttó rúmmál m3“.")},
        {"hlutur-texti.xlsx",
         hafnadBok("hlutur-texti.xlsx", "Reitur „Sameign_sumra!G7“ inniheldur „50%“, ekki tölu í dálkinum „Eignar hlutur“.")},
        {"haed-kjallari.xlsx", hafnadBok("haed-kjallari.xlsx", "Reitur „Hæðir!A8“ inniheldur „Kjallari“, ekki "
                                                               "auðkenni með mest 2 stöfum.")},
        {"blad-endurnefnt.xlsx",
         "Blaðið „Hæðir“ vantar í skráningartöfluna blad-endurnefnt.xlsx. Ekkert var lesið inn."},
        // A key goes as it is read or not at all, on every sheet: never trimmed.
        {"haed-bil.xlsx",
         hafnadBok("haed-bil.xlsx", "Reitur „Hæðir!A8“ inniheldur „ 01“, ekki auðkenni með mest 2 stöfum.")},
        {"sameign-bil.xlsx", hafnadBok("sameign-bil.xlsx", "Reitur „Sameign_sumra!B7“ inniheldur „0102 “, ekki "
                                                           "auðkenni með mest 5 stöfum.")},
        {"rymi-nbsp.xlsx", hafnadBok("rymi-nbsp.xlsx", QString::fromUtf16(u"Reitur „Samantekt!B7“ inniheldur "
                                                                          u"„01\u00a001“, ekki auðkenni með mest 5 "
                                                                          u"stöfum."))},
        {"haed-linubil.xlsx", hafnadBok("haed-linubil.xlsx",
                                        "Reitur „Hæðir!A8“ inniheldur „1\n“, ekki auðkenni með mest 2 stöfum.")},
        // A day before the first is no date, nor is an empty cell a formula points at:
        // named by the number, not by the date its format shows for it.
        {"dags-null.xlsx", hafnadBok("dags-null.xlsx", "Reitur „Forsíða!E13“ inniheldur „0“, ekki dagsetningu.")},
        {"dags-tomur.xlsx", hafnadBok("dags-tomur.xlsx", "Reitur „Forsíða!E13“ inniheldur „0“, ekki dagsetningu.")},
        // A number by its kind, but no line number the comments' grid takes.
        {"ath-aukastafir.xlsx", hafnadBok("ath-aukastafir.xlsx", "Reitur „Athugasemdir!B7“ inniheldur „1,5“, ekki "
                                                                 "heila tölu frá 0 til 64000.")},
        // A key holding the Greek question mark (";" composed) is refused, never sent.
        {"sameign-037e.xlsx",
         hafnadBok("sameign-037e.xlsx", QString::fromUtf16(u"Reitur „Sameign_sumra!B7“ inniheldur „0101\u037e02“, "
                                                           u"ekki auðkenni með mest 5 stöfum."))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.skra);
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(veljaSkra((QByteArray("tegundir/") + c.skra).constData()));
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{c.kassi});
        if (boxes->count() == 1) {
            EXPECT_EQ(boxes->last().title, "Villuboð");
            EXPECT_EQ(boxes->last().style, 48);
        }
        EXPECT_EQ(dalkur(w->sprEiningar(0), 2), (QStringList{"0101", ""}));
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_EQ(w->datSkranDags()->text(), "12.06.2020");
    }
}

// The same rule on workbooks written here: a text in a number column, a key longer
// than its field or with a blank at its end, a boolean. (A text in the comments'
// line-number column is the comment's: TheCommentsTakeATextInAnyColumn.)
TEST_F(RegistrationWorkbookImport, EveryCellReadIsJudgedByItsKind)
{
    const auto med = [](int sida, QList<QPair<int, QVariantList>> linur) {
        QList<Sida> bok = fullBok();
        bok[sida].linur = linur;
        return bok;
    };
    const struct
    {
        const char *name;
        QList<Sida> bok;
        QString reitur;
    } cases[] = {
        {"a separator in a longer floor number",
         med(4, {{7, {"", "Matshluti", 300.0, 800.0}}, {8, {"0;1", "Jarðhæð", 150.0, 400.0}}}),
         "Reitur „Hæðir!A8“ inniheldur „0;1“, ekki auðkenni með mest 2 stöfum."},
        {"a space number longer than its field", med(1, {{7, {"A", "010101", "Íbúð", "N", "0101", 10.0}}}),
         "Reitur „Samantekt!B7“ inniheldur „010101“, ekki auðkenni með mest 5 stöfum."},
        {"a boolean share", med(3, {{7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P", true}}}),
         "Reitur „Sameign_sumra!G7“ inniheldur „TRUE“, ekki tölu í dálkinum „Eignar hlutur“."},
        // The units' sheet, which trims its texts, takes its keys as they stand, as every
        // sheet does.
        {"a space number with a blank after it on the units' sheet",
         med(1, {{7, {"A", "0101 ", "Íbúð", "N", "0101", 10.0}}}),
         "Reitur „Samantekt!B7“ inniheldur „0101 “, ekki auðkenni með mest 5 stöfum."},
        {"a part number with a blank before it on the units' sheet",
         med(1, {{7, {"A", "0101", "Íbúð", "N", "0101", 10.0}}, {8, {"B", "0102", "Geymsla", "T", " B1", 8.0}}}),
         "Reitur „Samantekt!E8“ inniheldur „ B1“, ekki auðkenni með mest 5 stöfum."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(c.bok);
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.reitur)});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
    }
}

// A cell of its column's kind is read by its meaning, whatever its format shows: a
// percent format on an area (0.5 shown 50%) sends 0,5, a space number typed as the
// number 102 sends 0102, and a text goes as a typed text goes (the Greek question mark
// composed to ";", which a text carries as a blank), each in a workbook saved by
// LibreOffice.
TEST_F(RegistrationWorkbookImport, ACellIsReadForWhatItsColumnMeans)
{
    const struct
    {
        const char *skra;
        int lina; // of endurvistadGildi()
        QString fra, til; // the one value that differs from the filled-in workbook's
    } cases[] = {
        {"hlutfallssnid.xlsx", 0, ";0101;95,2;0,0;", ";0101;95,2;0,5;"},
        {"rymi-tala.xlsx", 0, {}, {}},
        // A free text: the Greek question mark goes as ";" composed, and so as a blank.
        {"texti-037e.xlsx", 4, ";Geymsla;", ";Geymsla kjallari;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.skra);
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(veljaSkra((QByteArray("tegundir/") + c.skra).constData()));
        lesa();
        QStringList vaent = endurvistadGildi();
        if (!c.fra.isEmpty())
            vaent[c.lina].replace(c.fra, c.til);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), vaent);
    }
    // The bytes the server received for the text: a blank (0x20), no stand-in "?".
    EXPECT_EQ(korvall::toAnsi(sent({615}).value(0)),
              QByteArray("615\t0\t100200;01;01;0102;Geymsla kjallari;00101;Stigagangur;P;50,0000;; ; ;5;1;"));
}

// An OpenDocument workbook is named as such when chosen, and is not kept to be read.
TEST_F(RegistrationWorkbookImport, AnOdsWorkbookIsNamedAsSuch)
{
    boxes->clear();
    opnadar.skrar.clear();
    ASSERT_NO_FATAL_FAILURE(veljaSkra("tegundir/bok.ods"));
    EXPECT_EQ(boxes->texts(), QStringList{"Skráningartaflan bok.ods er á .ods sniði, sem ekki er hægt að lesa. "
                                          "Vistaðu hana sem .xlsx í töflureikni og veldu hana."});
    EXPECT_EQ(opnadar.skrar, QStringList{});
    boxes->clear();
    lesa();
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(boxes->texts(), QStringList{"Ekkert excelskjal opið eða hefur ekki verið valið"});
}

// A workbook a script wrote with libxlsxwriter: each formula carries 0 as a stand-in
// result and the workbook asks to be computed on opening. A formula the client
// computes itself sends its result; one it cannot refuses the workbook as not yet
// computed.
TEST_F(RegistrationWorkbookImport, StandInResultsAreComputedOrRefused)
{
    const QString u = "\t0\t" + kImportLykill;
    QList<Sida> reiknanleg = fullBok();
    reiknanleg[1].linur[1].second[5] = QStringLiteral("=2*50");
    reiknanleg[4].linur[0].second[2] = QStringLiteral("=SUM(C8:C9)");
    velja(reiknanleg, true);
    lesa();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(sent({614}).value(0), "614" + u + "A;0101;Íbúð;N;0101;100,0;0,0;0,0;0,0;101,3;;;;;;;;;5;");
    EXPECT_EQ(sent({613}).value(0), "613" + u + ";Matshluti;150,0;800,0;5;");

    QList<Sida> oreiknanleg = fullBok();
    oreiknanleg[4].linur[1].second[2] = QStringLiteral("=VLOOKUP(1,A1:B2,2)");
    boxes->clear();
    velja(oreiknanleg, true);
    lesa();
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(boxes->texts(), QStringList{"Skráningartaflan skráning.xlsm er óreiknuð: í reitnum „Hæðir!C8“ er "
                                          "fallið VLOOKUP, sem forritið reiknar ekki sjálft. Ekkert var lesið inn; "
                                          "opnaðu vinnubókina í töflureikni og vistaðu hana"});
}

// A workbook asking to be computed on opening, its formulas with saved results: a date
// built by DATE is computed and stored; a function the client does not compute is named
// as the cause, in the cell read or in a cell it reads; a formula of another kind the
// client cannot compute is told as one.
TEST_F(RegistrationWorkbookImport, AFormulaTheClientCannotComputeIsToldByItsFunction)
{
    const QString u = "\t0\t" + kImportLykill;
    const QString oreiknud = QStringLiteral("Skráningartaflan skráning.xlsm er óreiknuð: í reitnum „%1“ er %2. Ekkert "
                                            "var lesið inn; opnaðu vinnubókina í töflureikni og vistaðu hana");
    const struct
    {
        const char *name;
        int sida, lina, dalkur; // of fullBok(): the cell that gets the formula
        const char *formula;
        QString kassi; // empty: stored
    } cases[] = {
        {"a date built by DATE", 0, 3, 5, "=DATE(2021,3,5)", ""},
        {"a month past December", 0, 3, 5, "=DATE(2020,15,5)", ""},
        {"INDIRECT", 4, 1, 3, "=INDIRECT(\"C7\")", oreiknud.arg("Hæðir!C8", "fallið INDIRECT, sem forritið reiknar ekki sjálft")},
        {"a cell reading one of INDIRECT", 4, 1, 3, "=2*'Forsíða'!A1",
         oreiknud.arg("Hæðir!C8", "fallið INDIRECT, sem forritið reiknar ekki sjálft")},
        {"a defined name", 4, 1, 3, "=Flatarmal*2",
         oreiknud.arg("Hæðir!C8", "formúla sem forritið getur ekki reiknað sjálft")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Sida> bok = fullBok();
        bok[c.sida].linur[c.lina].second[c.dalkur - 1] = QString::fromUtf8(c.formula);
        // A cell the import does not read, holding what the formula above reads.
        bok[0].linur << qMakePair(1, QVariantList{"=INDIRECT(\"E8\")"});
        boxes->clear();
        velja(bok, true);
        lesa();
        if (c.kassi.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            EXPECT_EQ(sent({713}),
                      QStringList{"713" + u + "Matshluti;45,0;160,0;62,0;8,5;38,0;0,0;;;;;;;;;;;05.03.2021;5;"});
            continue;
        }
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{c.kassi});
    }
}

// A floor number typed -1 is taken as the floors grid takes it typed; one longer than
// the grid's two characters is refused as that.
TEST_F(RegistrationWorkbookImport, ANegativeFloorNumberIsTakenAsTheGridTakesIt)
{
    const QString u = "\t0\t" + kImportLykill;
    const struct
    {
        double haed;
        QString sent;  // the floor's row stored
        QString kassi; // else the refusal's cause
    } cases[] = {
        {-1, "613" + u + "-1;Jarðhæð;150,0;400,0;5;", ""},
        {-10, "", "Reitur „Hæðir!A8“ inniheldur „-10“, ekki auðkenni með mest 2 stöfum."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.haed);
        QList<Sida> bok = fullBok();
        bok[4].linur[1].second[0] = c.haed;
        boxes->clear();
        velja(bok);
        lesa();
        if (c.kassi.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            EXPECT_EQ(sent({613}).value(1), c.sent);
            EXPECT_EQ(w->sprHaed()->text(1, 2), "-1");
            continue;
        }
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
    }
}

// A row below a sheet's end that holds what a row of the sheet holds (a key in a key
// column, a number typed in a number column, a comment) would be lost while the rest is
// stored: the workbook is refused whole, naming the cell and the row the sheet ended
// at; nothing is sent. A units' row passed over for its first field is named by it.
TEST_F(RegistrationWorkbookImport, NoRowTypedIsPassedOverUnseen)
{
    const auto eining = [](const char *lokun, const char *notkun = "Geymsla") {
        return QVariantList{lokun, "0103", notkun, "T", "0101", 5.0};
    };
    const QString nedan = QStringLiteral("Reitur „%1“ inniheldur „%2“ neðan við aðra auðu línu blaðsins (línu %3), "
                                         "þar sem því lýkur: línan yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni.");
    const struct
    {
        const char *name;
        int sida; // of fullBok(): the rows are added to it
        QList<QPair<int, QVariantList>> linur;
        QString kassi;
    } cases[] = {
        {"a unit without a closure", 1, {{10, eining("")}},
         "Reitur „Samantekt!A10“ er auður: Vantar lokun, og línan yrði ekki lesin inn."},
        {"a unit with its closure typed a", 1, {{10, eining("a")}},
         "Reitur „Samantekt!A10“ inniheldur „a“, ekki gildi af listanum A, B, C, E, og línan yrði ekki lesin inn."},
        {"a unit whose usage holds Athugasemdir", 1, {{10, eining("A", "Athugasemdir: geymsla")}},
         "Reitur „Samantekt!C10“ inniheldur „Athugasemdir: geymsla“, og „Athugasemdir“ lýkur einingunum: línan "
         "yrði ekki lesin inn."},
        // Row 9's total stands in U, beside the columns the grid takes: the row is blank.
        {"a unit below eight blank rows", 1, {{18, {"", "0104", "", "", "", 12.5}}},
         "Reitur „Samantekt!B18“ inniheldur „0104“ neðan við áttundu auðu línuna (línu 16), þar sem einingunum "
         "lýkur: línan yrði ekki lesin inn. Eyddu auðu línunum ofan við hana eigi línan að lesast inn, annars línunni."},
        {"a floor", 4, {{11, {"02", "Ris", 20.0, 40.0}}}, nedan.arg("Hæðir!A11", "02").arg(10)},
        {"a share", 3, {{10, {"01", "0101", "Íbúð", "00101", "Stigagangur", "P", 50.0}}},
         nedan.arg("Sameign_sumra!B10", "0101").arg(9)},
        {"a common space alone", 3, {{10, {"", "", "", "00102"}}}, nedan.arg("Sameign_sumra!D10", "00102").arg(9)},
        {"a comment", 5, {{10, {"Gluggar yfirfarnir"}}}, nedan.arg("Athugasemdir!A10", "Gluggar yfirfarnir").arg(9)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Sida> bok = fullBok();
        bok[c.sida].linur << c.linur;
        boxes->clear();
        velja(bok);
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
        EXPECT_EQ(dalkur(w->sprSumir(), 2), (QStringList{"0101", "0102", ""}));
        EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// What the reading passes over that holds no row stays passed over and the workbook is
// stored as without it: empty rows, a caption among the units, the sheets' own
// headings, the comments below "Athugasemdir" on the units' sheet, and the template's
// totals computed below a sheet's end.
TEST_F(RegistrationWorkbookImport, EmptyRowsHeadingsAndCommentsStayPassedOver)
{
    for (int i = 0; i < 2; ++i) {
        velja(fullBok());
        lesa();
    }
    const QStringList anAukalina = vistanir();
    ASSERT_EQ(anAukalina.size(), 8) << anAukalina.join('\n').toStdString();
    QList<Sida> bok = fullBok();
    bok[1].linur << qMakePair(10, QVariantList{"Geymslur alls", "", "", "", "", 8.0})
                 << qMakePair(11, QVariantList{" ", "", " "})
                 << qMakePair(12, QVariantList{"Athugasemdir"})
                 << qMakePair(13, QVariantList{"Lokun", "Rými", "Notkun", "Fl.", "Eign"})
                 << qMakePair(14, QVariantList{"Bílskúr mældur 2020, geymsla 2021."})
                 << qMakePair(15, QVariantList{"", "Sjá teikningu 12."});
    bok[4].linur << qMakePair(16, QVariantList{"", "Hæðir samtals", "=SUM(C7:C9)", "=SUM(D7:D9)"})
                 << qMakePair(17, QVariantList{"Hæð", "Heiti", "Botn flötur m2", "Brúttó rúmmál m3"});
    bok[5].linur << qMakePair(12, QVariantList{" "});
    boxes->clear();
    velja(bok);
    lesa();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(vistanir(), anAukalina);
}

// Each row is judged on its cells as typed by what it would store: one that would store
// something (its sheet's key typed, or the part's own row) is stored or the workbook
// refused naming the cell, even when its column's kind refuses every cell of it; one
// that would store nothing (a total, typed or by formula, a caption, comments, a
// template's zeros or factor, a line number alone) is passed over above and below the
// sheet's end, and the workbook is stored as without it. The structures are one row:
// a second row that could be them, above the end or below it, is refused by its cell.
TEST_F(RegistrationWorkbookImport, EachRowIsJudgedByWhatItWouldStore)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const auto nullur = [](double q) {
        QVariantList l{"", "", "", "", ""};
        for (int d = 6; d <= 18; ++d)
            l << (d == 17 ? q : 0.0);
        return l;
    };
    const struct
    {
        const char *name;
        int sida; // of fullBok()
        QList<QPair<int, QVariantList>> linur;
        QString kassi = {}; // the refusal's cause; none: stored as without the rows
        bool skipta = false; // the rows replace the sheet's
    } cases[] = {
        // Every cell refused by its column's kind: a row typed all the same. (A text
        // alone at a row's start, "Kjallari" alone in A, is a note, named.)
        {"a floor Kjallari with its sizes", 4, {{9, {"Kjallari", "", 20.0, 40.0}}},
         "Reitur „Hæðir!A9“ inniheldur „Kjallari“, ekki auðkenni með mest 2 stöfum."},
        {"a floor Kjallari with its sizes above floor 02", 4,
         {{9, {"Kjallari", "", 20.0, 40.0}}, {10, {"02", "Ris", 20.0, 40.0}}},
         "Reitur „Hæðir!A9“ inniheldur „Kjallari“, ekki auðkenni með mest 2 stöfum."},
        {"a floor Kjallari alone, a note", 4, {{9, {"Kjallari"}}}},
        {"a share of 0101 and 50% as texts", 3, {{7, {"", "0101 ", "", "", "", "", "50%"}}},
         "Reitur „Sameign_sumra!B7“ inniheldur „0101 “, ekki auðkenni með mest 5 stöfum.", true},
        {"a unit whose closure, space and area are refused", 1, {{10, {true, "01 01 ", "", "", "", "12,5"}}},
         "Reitur „Samantekt!A10“ inniheldur „TRUE“, ekki gildi af listanum A, B, C, E, og línan yrði ekki lesin inn."},
        {"a comment that is a boolean", 5, {{8, {true, "tvö"}}},
         "Reitur „Athugasemdir!A8“ inniheldur „TRUE“, ekki texta."},
        {"the part's structures as texts, another row below", 6,
         {{8, {"", "45", "160", "62", "8,5", "38", "0"}}, {9, {"Bílskúr", 10.0, 20.0}}},
         "Reitur „Matshluti!B8“ inniheldur „45“, ekki tölu í dálkinum „Botnplata m³“.", true},
        // Stores nothing, wherever it stands.
        {"a floors' total typed", 4, {{9, {"", "Samtals", 450.0, 1200.0}}}},
        {"a floors' total typed below the end", 4, {{12, {"", "Hæðir samtals", 450.0, 1200.0}}}},
        {"a floors' total by formula", 4, {{9, {"", "Hæðir samtals", "=SUM(C7:C8)", "=SUM(D7:D8)"}}}},
        {"a units' total Samtals by formula", 1, {{9, {"Samtals", "", "", "", "", "=SUM(F7:F8)"}}}},
        {"a units' total Alls typed", 1, {{9, {"Alls", "", "", "", "", 103.5}}}},
        {"a units' total below the eighth blank row", 1, {{20, {"Alls", "", "", "", "", 103.5}}}},
        {"a template's zeros and factor", 1, {{9, nullur(1.0)}, {10, nullur(1.0)}, {30, nullur(0.0)}}},
        {"zeros in the share column", 3, {{8, {"", "", "", "", "", "", 0.0}}, {9, {"", "", "", "", "", "", 0.0}}}},
        {"comments below Athugasemdir with a space, an area and a date", 1,
         {{10, {"Athugasemdir"}}, {11, {"", "0101", "", "", "", 12.5}}, {12, {"Sjá", "", "", "", "", kFimmtiMars2021}},
          {13, {"Alls", "", "", "", "", 103.5}}}},
        {"comments below Athugasemdir past eight blank rows", 1,
         {{20, {"Athugasemdir"}}, {21, {"", "0101", "Geymsla"}}}},
        // Data below a sheet's end, named by its cell.
        {"a unit below Athugasemdir", 1, {{10, {"", "", "Athugasemdir"}}, {11, {"A", "0103", "Geymsla", "T", "0101", 5.0}}},
         "Reitur „Samantekt!B11“ inniheldur „0103“ neðan við „Athugasemdir“ í reitnum „Samantekt!C10“, þar sem "
         "einingunum lýkur: línan yrði ekki lesin inn. Færðu línuna upp fyrir „Athugasemdir“ eigi hún að lesast inn, annars eyddu henni."},
        {"a floor's name and area alone below the end", 4, {{12, {"", "Ris", 20.0}}},
         "Reitur „Hæðir!B12“ inniheldur „Ris“ neðan við aðra auðu línu blaðsins (línu 10), þar sem því lýkur: línan "
         "yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni."},
        {"a floor's area alone below the end", 4, {{12, {"", "", 20.0}}},
         "Reitur „Hæðir!C12“ inniheldur „20“ neðan við aðra auðu línu blaðsins (línu 10), þar sem því lýkur: línan "
         "yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni. Sé línan samtala má eyða henni eða merkja hana „Samtals“."},
        {"a structures' row below the end", 6, {{10, {"", 12.0}}},
         "Reitur „Matshluti!B10“ inniheldur „12“ neðan við aðra auðu línu blaðsins (línu 9), þar sem því lýkur: línan "
         "yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni. Sé línan samtala má eyða henni eða merkja hana „Samtals“."},
        {"a line number alone", 5, {{8, {"", 2.0}}, {12, {"", 5.0}}, {1048575, {"", 5.0}}}},
        // Beside the structures' row, a row captioned as a total is one, above the end and below it.
        {"a structures' total below the part", 6, {{8, {"Samtals", 45.0, 160.0}}, {12, {"Alls", 45.0, 160.0}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        lesinEdaHafnad(medLinum(c.sida, c.linur, c.skipta), c.kassi, an);
    }
}

// Nothing typed is dropped for the reading's sake: each row is stored as typed, passed
// over as a total (a caption such as "Samtals" or "Alls" in any column, a key column
// too, in any letter case, or sums by formula), or the workbook refused naming the cell
// and what the row lacks, in the words of the grid's row save. The keyless rows as
// users leave them (the key forgotten, a blank, a formula showing nothing, merged down
// from the row above, the row shifted a column right), totals above, between and below
// the rows, the part's row under a total, and a unit typed below "Athugasemdir".
TEST_F(RegistrationWorkbookImport, ATypedRowIsStoredPassedOverAsATotalOrRefusedByItsCell)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const QStringList anHaeda = QStringList(an).filter(QRegularExpression("^(?!613\t)"));
    const QVariantList hluti{"", "Matshluti", 300.0, 800.0}, haed{"01", "Jarðhæð", 150.0, 400.0};
    const QVariantList eining{"A", "0103", "Íbúð", "N", "0103", 40.0};
    const QString audur = QStringLiteral("Reitur „%1“ er auður: %2.");
    const QString samtala = QStringLiteral("Reitur „%1“ inniheldur „%2“ í línu án skýringar: %3. Sé línan samtala má "
                                           "eyða henni eða merkja hana „Samtals“.");
    const QString undirAth = QStringLiteral("Reitur „%1“ inniheldur „0103“ neðan við „Athugasemdir“ í reitnum „%2“, "
                                            "þar sem einingunum lýkur: línan yrði ekki lesin inn. Færðu línuna upp fyrir „Athugasemdir“ eigi hún að lesast inn, annars eyddu henni.");
    QVariantList ath20(19, QString());
    ath20 << "Athugasemdir";
    const struct
    {
        const char *name;
        int sida; // of fullBok()
        QList<QPair<int, QVariantList>> linur;
        QString kassi = {};      // the refusal's cause; none: stored
        bool skipta = false;     // the rows replace the sheet's
        QStringList vaent = {};  // stored, when not as without the rows
        QStringList sameinad = {};
        bool reiknadar = false;  // formulas with the results a spreadsheet program saved
    } cases[] = {
        // A row of data without its key: refused by the cell, as the grid's row save.
        {"a floor whose number was forgotten, between two floors", 4,
         {{9, {"", "Ris", 20.0, 40.0}}, {10, {"02", "Þakhæð", 10.0, 20.0}}}, audur.arg("Hæðir!A9", "Vantar hæðarnúmer")},
        {"a floor whose number was forgotten, last", 4, {{9, {"", "Ris", 20.0, 40.0}}},
         audur.arg("Hæðir!A9", "Vantar hæðarnúmer")},
        {"a floor numbered with a blank", 4, {{9, {" ", "Ris", 20.0, 40.0}}}, audur.arg("Hæðir!A9", "Vantar hæðarnúmer")},
        {"the only floor numbered with a blank", 4, {{7, hluti}, {8, {" ", "Jarðhæð", 150.0, 400.0}}},
         audur.arg("Hæðir!A8", "Vantar hæðarnúmer"), true},
        // A floor's number computed is no number typed, whatever it shows.
        {"a floor numbered by a formula showing nothing", 4, {{9, {"=\"\"", "Ris", 20.0, 40.0}}},
         "Reitur „Hæðir!A9“ inniheldur formúluna =\"\", en dálkurinn „Hæð“ tekur aðeins það sem slegið er inn.", false,
         {}, {}, true},
        {"a floor number merged down over two rows", 4, {{7, hluti}, {8, haed}, {9, {"", "Kjallari", 50.0, 100.0}}},
         audur.arg("Hæðir!A9", "Vantar hæðarnúmer"), true, {}, {"A8:A9"}},
        {"a floor shifted one column right", 4, {{9, {"", "02", "Ris", 20.0}}},
         "Reitur „Hæðir!C9“ inniheldur „Ris“, ekki tölu í dálkinum „Botn flötur m2“."},
        {"a unit whose space number was forgotten", 1, {{10, {"A", "", "Geymsla", "T", "0103", 5.0}}},
         audur.arg("Samantekt!B10", "Vantar hæðarnúmer")},
        {"a unit whose space number is a blank", 1, {{10, {"A", " ", "Geymsla", "T", "0103", 5.0}}},
         audur.arg("Samantekt!B10", "Vantar hæðarnúmer")},
        {"closure E and an area only", 1, {{10, {"E", "", "", "", "", 12.5}}},
         audur.arg("Samantekt!B10", "Vantar hæðarnúmer")},
        {"a unit's space number merged down", 1, {{10, eining}, {11, {"B", "", "Geymsla", "T", "0103", 3.0}}},
         audur.arg("Samantekt!B11", "Vantar hæðarnúmer"), false, {}, {"B10:B11"}},
        {"a unit shifted one column right", 1, {{10, {"", "A", "0103", "Íbúð", "N", "0103", 40.0}}},
         "Reitur „Samantekt!A10“ er auður: Vantar lokun, og línan yrði ekki lesin inn."},
        {"a share with usage, rule and 50 % but neither key", 3,
         {{8, {"01", "", "Geymsla", "", "Stigagangur", "P", 50.0}}},
         audur.arg("Sameign_sumra!B8", "Vantar hæð og einingu")},
        // On the comments' sheet a text in any column is a comment.
        // The comments' number column holds the number alone: a text there is no comment.
        {"a comment typed in column B", 5, {{8, {"", "Gluggar yfirfarnir"}}},
         "Reitur „Athugasemdir!B8“ inniheldur „Gluggar yfirfarnir“, ekki tölu í dálkinum „Númer“."},
        {"a caption above the part's row makes the part's row a floor without its number", 4,
         {{7, {"", "Hæðir hússins"}}, {8, hluti}, {9, haed}}, audur.arg("Hæðir!A8", "Vantar hæðarnúmer"), true},
        // Typed numbers with neither key nor caption: a total, it may be.
        {"floor sizes without number or name", 4, {{9, {"", "", 450.0, 1200.0}}},
         samtala.arg("Hæðir!C9", "450", "Vantar hæðarnúmer")},
        {"a units' sum without caption", 1, {{10, {"", "", "", "", "", 103.5}}},
         "Reitur „Samantekt!F10“ inniheldur „103,5“ í línu án skýringar: Vantar lokun, og línan yrði ekki lesin inn. "
         "Sé línan samtala má eyða henni eða merkja hana „Samtals“."},
        {"shares' sum without caption", 3, {{8, {"", "", "", "", "", "", 100.0}}},
         samtala.arg("Sameign_sumra!G8", "100", "Vantar hæð og einingu")},
        // Below "Athugasemdir", in any letter case: comments, but a unit is named.
        {"a unit below a note row", 1, {{10, {"Athugasemdir: sjá neðar"}}, {11, eining}},
         undirAth.arg("Samantekt!B11", "Samantekt!A10")},
        {"a unit appended below the comments", 1,
         {{10, {"Athugasemdir"}}, {11, {"Bílskúr mældur 2020."}}, {12, eining}},
         undirAth.arg("Samantekt!B12", "Samantekt!A10")},
        {"a unit below the word alone in T of an empty row", 1, {{10, ath20}, {11, eining}},
         undirAth.arg("Samantekt!B11", "Samantekt!T10")},
        {"a unit below ATHUGASEMDIR", 1, {{10, {"ATHUGASEMDIR"}}, {11, eining}},
         undirAth.arg("Samantekt!B11", "Samantekt!A10")},
        {"comments below ATHUGASEMDIR with a space and an area", 1,
         {{10, {"ATHUGASEMDIR"}}, {11, {"", "0101", "", "", "", 12.5}}}},
        {"comments below athugasemdir: with a space and an area", 1,
         {{10, {"", "", "athugasemdir:"}}, {11, {"", "0101", "", "", "", 12.5}}}},
        // Totals and captions, passed over wherever they stand.
        {"Samtals in the floor column with sums", 4, {{9, {"Samtals", "", 450.0, 1200.0}}}},
        {"ALLS in the floor column by formula", 4, {{9, {"ALLS", "", "=SUM(C7:C8)", "=SUM(D7:D8)"}}}},
        {"the template's totals row with its caption moved to A", 4,
         {{16, {"Hæðir samtals", "", "=SUM(C9:C15)", "=SUM(D9:D15)"}}}},
        // Sums of their own columns over the rows above are a total by their place,
        // whatever their caption says (none here); typed numbers need the caption.
        {"floor sums by formula alone, between the floors", 4,
         {{9, {"", "", "=SUM(C7:C8)", "=SUM(D7:D8)"}}, {10, {"", "samtals:", 450.0, 1200.0}}}},
        {"floor sums typed alone, between the floors", 4, {{9, {"", "", 450.0, 1200.0}}},
         samtala.arg("Hæðir!C9", "450", "Vantar hæðarnúmer")},
        {"Samtals in the units' space column", 1, {{10, {"", "Samtals", "", "", "", "=SUM(F7:F8)"}}}},
        {"Alls in the shares' unit column", 3, {{8, {"", "Alls", "", "", "", "", "=SUM(G7:G7)"}}}},
        {"a total by formula above the part's row", 4,
         {{7, {"", "Samtals", "=SUM(C9:C15)", "=SUM(D9:D15)"}}, {8, hluti}, {9, haed}}, {}, true},
        {"a total typed above the part's row, in capitals", 4, {{7, {"", "SAMTALS", 450.0, 1200.0}}, {8, hluti}, {9, haed}},
         {}, true},
        // Its caption made by a formula, its result saved by a spreadsheet program.
        {"the totals' caption made by a formula, between the floors", 4,
         {{9, {"", "=\"Hæðir \"&\"samtals\"", "=SUM(C7:C8)", "=SUM(D7:D8)"}}}, {},
         false, {}, {}, true},
        // The structures are one row, and have no totals: "Samtals" beside sizes is
        // their text, so two rows could be them.
        {"a total above the structures' part row", 6,
         {{7, {"Samtals", 1.0, 2.0}}, {8, {"", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}}}, {}, true},
        {"nothing above the floors' end but the template's totals below it", 4,
         {{16, {"", "Hæðir samtals", "=SUM(C9:C15)", "=SUM(D9:D15)"}}}, {}, true, anHaeda},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Sida> bok = medLinum(c.sida, c.linur, c.skipta);
        bok[c.sida].sameinad = c.sameinad;
        lesinEdaHafnad(bok, c.kassi, c.vaent.isEmpty() ? an : c.vaent, c.reiknadar);
    }
}

// Each sheet is read by its own layout (docs/workbook-columns.md): only the columns its
// grid takes make, unmake or name a row; the comments have no totals, so a comment that
// reads like one is a comment; the structures are one row, a text alone above it its
// caption and a caption-shaped text beside its sizes its text, two rows that could be
// it refused by both cells, and none stored over the register's sizes without a word;
// a total is known by its word ("samtals", "samtala", "alls" among any words, units and
// numbers) or by its values all formulas, a text without numbers staying data; below
// "Athugasemdir" on the units' sheet a row is a unit only by a closure and a space
// number; the floors' part row is the one above the first floor, computed or typed; a
// value in a date's or a time's format in a number, share or key column is refused by
// its cell, as the grid refuses a date typed; and a template's rows of a closure, zeros
// and the factor are its own. Each workbook ends with its word: what is stored, the
// refusal's cell, or the structures named as not stored.
TEST_F(RegistrationWorkbookImport, EachSheetIsReadByItsOwnLayout)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const QString u = "\t0\t" + kImportLykill;
    // The filled-in workbook's lines with those of one request (kodi) replaced by lines.
    const auto breytt = [&](const char *kodi, const QStringList &linur) {
        QStringList l;
        bool sett = false;
        for (const QString &lina : an) {
            if (!lina.startsWith(QLatin1String(kodi) + '\t')) {
                l << lina;
            } else if (!sett) {
                for (const QString &n : linur)
                    l << QLatin1String(kodi) + u + n;
                sett = true;
            }
        }
        return l;
    };
    const auto mannvirki = [&](const QString &texti, const QString &staerdir) {
        return breytt("713", {texti + ";" + staerdir + ";;;;;;;;;;;05.03.2021;5;"});
    };
    const QString staerdir = "45,0;160,0;62,0;8,5;38,0;0,0";
    const QVariantList mannv{"", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0};
    const QVariantList haed01{"01", "Jarðhæð", 150.0, 400.0}, haed02{"02", "Ris", 150.0, 400.0};
    const QStringList hlutiOgTvaer{";Matshluti;300,0;800,0;5;", "01;Jarðhæð;150,0;400,0;5;", "02;Ris;150,0;400,0;5;"};
    const QString audur = QStringLiteral("Reitur „%1“ er auður: %2.");
    const QString ekkiTala = QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki tölu í dálkinum „%3“.");
    const QString tvaer = QStringLiteral("Reitirnir „%1“ og „%2“ eru hvor í sinni línu, en mannvirkin eru ein lína: "
                                         "eyddu þeirri sem ekki á við.");
    // A units' row as a template fills it: the closure A, zeros and the factor 1.
    QVariantList forfyllt{"A", "", "", "", ""};
    for (int d = 6; d <= 18; ++d)
        forfyllt << (d == 17 ? 1.0 : 0.0);
    QVariantList einingT7{"A", "", "Geymsla", "T", "0101", 6.0};
    while (einingT7.size() < 19)
        einingT7 << "";
    einingT7 << "Brúttóflötur alls";
    struct Tilvik
    {
        std::string name;
        int sida; // of fullBok()
        QList<QPair<int, QVariantList>> linur;
        bool skipta = false;    // the rows replace the sheet's
        QString kassi = {};     // the refusal's cause
        QStringList vaent = {}; // stored, when not as without the rows
        QString stada = QStringLiteral("Færsla uppfærð"); // the status line's last word
    };
    std::vector<Tilvik> cases{
        // The comments have no totals: a comment that reads like one is stored.
        {"comments that read like totals", 5,
         {{8, {"Íbúðir alls: 12", 2.0}}, {9, {"Gluggar alls 14", 3.0}}, {10, {"Bílastæði alls 12", 4.0}},
          {11, {"Geymslur samtals:", 5.0}}},
         false, {},
         breytt("617", {"1;Þak endurnýjað;;5;", "2;Íbúðir alls: 12;;5;", "3;Gluggar alls 14;;5;",
                        "4;Bílastæði alls 12;;5;", "5;Geymslur samtals:;;5;"})},
        // The structures: one row.
        {"the structures' text Sökklar alls beside its sizes", 6, {{7, {"Sökklar alls", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}}},
         true, {}, mannvirki("Sökklar alls", staerdir)},
        {"the structures' text Samtals beside its sizes", 6, {{7, {"Samtals", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}}}, true,
         {}, mannvirki("Samtals", staerdir)},
        // A text without sizes is a note, named at the end: a caption above them, a
        // source below them.
        {"a caption above the structures' sizes", 6, {{7, {"Mannvirki"}}, {8, mannv}}, true, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!A7“ (Mannvirki)."},
        {"a caption above the structures' text and sizes", 6,
         {{7, {"Mannvirki"}}, {8, {"Hús", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}}}, true, {}, mannvirki("Hús", staerdir),
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!A7“ (Mannvirki)."},
        {"two captions above the structures' sizes", 6, {{7, {"Mannvirki"}}, {8, {"Stærðir úr teikningu"}}, {9, mannv}},
         true, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!A7“ (Mannvirki), „Matshluti!A8“ (Stærðir úr teikningu)."},
        {"a source below the structures' sizes", 6, {{7, mannv}, {8, {"Heimild: teikning nr. 12 frá 2020"}}}, true, {},
         {}, "Færsla uppfærð. Ekki lesið inn: „Matshluti!A8“ (Heimild: teikning nr. 12 frá 2020)."},
        {"a total below the structures' sizes", 6, {{7, mannv}, {8, {"Alls", "=B7", "=C7"}}}, true},
        {"two rows of sizes", 6, {{7, mannv}, {8, {"Bílskúr", 10.0, 20.0}}}, true,
         tvaer.arg("Matshluti!B7", "Matshluti!A8")},
        {"a sizes' row below a total", 6, {{7, {"Samtals", 1.0, 2.0}}, {8, mannv}}, true},
        {"two rows captioned as totals", 6, {{7, {"Samtals", 1.0, 2.0}}, {8, {"Alls", 45.0}}}, true,
         tvaer.arg("Matshluti!A7", "Matshluti!A8")},
        {"a text below the structures' sizes", 6, {{7, mannv}, {8, {"Mælt 2020"}}}, true, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!A8“ (Mælt 2020)."},
        {"a number alone in the structures' text column", 6, {{7, mannv}, {8, {2020.0}}}, true, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!A8“ (2020)."},
        {"the structures' text alone", 6, {{7, {"Mannvirki"}}}, true, {}, breytt("713", {}),
         "Mannvirki ekki geymd: engar stærðir eru á blaðinu „Matshluti“. Ekki lesið inn: „Matshluti!A7“ (Mannvirki)."},
        {"the structures as zeros", 6, {{7, {"", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}}, true, {}, breytt("713", {}),
         "Mannvirki ekki geymd: í „Matshluti!B7:G7“ eru stærðirnar allar 0."},
        {"the structures as zeros with their text", 6, {{7, {"Mannvirki", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}}, true, {},
         mannvirki("Mannvirki", "0,0;0,0;0,0;0,0;0,0;0,0")},
        // The units: only the grid's columns count.
        {"a unit in the template's row 7 beside its caption in T, its space number forgotten", 1,
         {{6, {"Lokun", "Rými", "Notkun"}}, {7, einingT7}, {8, {"A", "0101", "Íbúð", "N", "0101", 95.5}}}, true,
         audur.arg("Samantekt!B7", "Vantar hæðarnúmer")},
        // Stored nowhere, the comments there are named at the end (their headings are not).
        {"comments below Athugasemdir with no closure of the list", 1,
         {{10, {"Athugasemdir"}}, {11, {"Rými", "0102"}}, {12, {"S", "0103", "Geymsla"}}, {13, {"Lokun", "Rými"}}},
         false, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Samantekt!A11“ (Rými), „Samantekt!B11“ (0102), „Samantekt!A12“ (S), "
         "„Samantekt!B12“ (0103), „Samantekt!C12“ (Geymsla)."},
        {"the template's rows of a closure, zeros and the factor", 1, {{10, forfyllt}, {11, forfyllt}, {30, forfyllt}}},
        {"a units' total Alls kr.", 1, {{10, {"Alls kr.", "", "", "", "", 103.5}}}},
        {"a units' total Samtals (m2) in the usage by formula", 1,
         {{10, {"", "", "Samtals (m2)", "", "", "=SUM(F7:F8)"}}}},
        // The floors: a total by its word or its formulas; the part's row above the first floor.
        // A text alone below the last floor, outside column A: a caption below the data.
        {"Alls konar viðgerðir without numbers", 4, {{9, {"", "Alls konar viðgerðir"}}}, false, {}, {},
         "Færsla uppfærð. Ekki lesið inn: „Hæðir!B9“ (Alls konar viðgerðir)."},
        {"Alls konar viðgerðir between two floors", 4, {{9, {"", "Alls konar viðgerðir"}}, {10, haed02}}, false,
         audur.arg("Hæðir!A9", "Vantar hæðarnúmer")},
        {"the part's row computed from its floors", 4,
         {{7, {"", "Matshluti", "=SUM(C8:C9)", "=SUM(D8:D9)"}}, {8, haed01}, {9, haed02}}, true, {},
         breytt("613", hlutiOgTvaer)},
        {"the part's row of sums alone in the template's row 8", 4,
         {{8, {"", "", "=SUM(C9:C10)", "=SUM(D9:D10)"}}, {9, haed01}, {10, haed02}}, true, {},
         breytt("613", {";;300,0;800,0;5;", "01;Jarðhæð;150,0;400,0;5;", "02;Ris;150,0;400,0;5;"})},
        {"the part's row computed below a total by formula", 4,
         {{7, {"", "Samtals", "=SUM(C9:C10)", "=SUM(D9:D10)"}},
          {8, {"", "Matshluti", "=SUM(C9:C10)", "=SUM(D9:D10)"}},
          {9, haed01},
          {10, haed02}},
         true, {}, breytt("613", hlutiOgTvaer)},
        {"the part's row of zeros", 4, {{7, {"", "Matshluti", 0.0, 0.0}}, {8, haed01}}, true, {},
         breytt("613", {";Matshluti;0,0;0,0;5;", "01;Jarðhæð;150,0;400,0;5;"})},
        {"the part's row of zeros alone", 4, {{7, {"", "", 0.0, 0.0}}, {8, haed01}}, true, {},
         breytt("613", {";;0,0;0,0;5;", "01;Jarðhæð;150,0;400,0;5;"})},
        {"the part's row named Hús alls", 4, {{7, {"", "Hús alls", 300.0, 800.0}}, {8, haed01}}, true, {},
         breytt("613", {";Hús alls;300,0;800,0;5;", "01;Jarðhæð;150,0;400,0;5;"})},
        {"the part's row holding a date, by its own cell", 4, {{7, {"", "Matshluti", QDate(2021, 3, 1), 800.0}}, {8, haed01}},
         true, ekkiTala.arg("Hæðir!C7", "01.03.2021", "Botn flötur m2")},
        // Dates and times where a number, a share or a key goes.
        {"an area typed as a date", 1, {{7, {"", "", "", "", "", QDate(2021, 3, 1)}}}, false,
         ekkiTala.arg("Samantekt!F7", "01.03.2021", "Botnflötur")},
        {"a floor's area typed as a time", 4, {{8, {"", "", QTime(12, 30)}}}, false, ekkiTala.arg("Hæðir!C8", "12:30", "Botn flötur m2")},
        {"a comment's number as a date", 5, {{7, {"", QDate(2021, 3, 5)}}}, false,
         ekkiTala.arg("Athugasemdir!B7", "05.03.2021", "Númer")},
        {"a share typed 5.3, made a date", 3, {{7, {"", "", "", "", "", "", QDate(2021, 3, 5)}}}, false,
         ekkiTala.arg("Sameign_sumra!G7", "05.03.2021", "Eignar hlutur")},
        {"a space number as a date", 1, {{8, {"", QDate(2021, 3, 1)}}}, false,
         "Reitur „Samantekt!B8“ inniheldur „01.03.2021“, ekki auðkenni með mest 5 stöfum."},
    };
    // A total's word among any words, units and numbers, or its values all formulas
    // whatever its caption.
    for (const char *heiti : {"Samtals m²", "Samtals (m2)", "Samtals hæða", "Brúttóflötur hæða samtals", "Samtals 1. hæð",
                              "Samtala", "Alls kr."})
        cases.push_back({std::string("a floors' total ") + heiti, 4, {{9, {"", heiti, 450.0, 1200.0}}}});
    for (const char *heiti : {"Samtala", "Hæðir samtals", ""})
        cases.push_back({std::string("the template's totals row by formula captioned ") + heiti, 4,
                         {{16, {"", heiti, "=SUM(C9:C15)", "=SUM(D9:D15)"}}}});
    // A dash where its sums go: a total all the same.
    cases.push_back({"Samtals with dashes for its sums", 4, {{9, {"", "Samtals", "—", "—"}}}});
    // A text that is no total's caption makes the row data, whatever its values: a floor
    // whose number was forgotten, refused by that cell.
    for (const char *heiti : {"Heild", "Total", "Hæð_2"})
        cases.push_back({std::string("a row of sums by formula captioned ") + heiti, 4,
                         {{9, {"", heiti, "=C8", "=D8"}}}, false, audur.arg("Hæðir!A9", "Vantar hæðarnúmer")});
    cases.push_back({"Kjallari with its area by formula", 4, {{9, {"", "Kjallari", "=C8/2"}}}, false,
                     audur.arg("Hæðir!A9", "Vantar hæðarnúmer")});
    cases.push_back({"a unit by formulas without its space number", 1,
                     {{10, {"A", "", "Geymsla", "T", "0101", "=F7", "", "", "", "=J7"}}}, false,
                     audur.arg("Samantekt!B10", "Vantar hæðarnúmer")});
    cases.push_back({"a share by formula without its keys", 3, {{8, {"", "", "Geymsla", "", "Stigagangur", "P", "=G7"}}},
                     false, audur.arg("Sameign_sumra!B8", "Vantar hæð og einingu")});
    for (const Tilvik &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(medLinum(c.sida, c.linur, c.skipta), true);
        lesa();
        if (!c.kassi.isEmpty()) {
            EXPECT_EQ(sent(), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), c.vaent.isEmpty() ? an : c.vaent);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
    }
}

// Every cell of a sheet the import reads is stored where the layout puts it, the
// template's own in its place, named, or refused by its cell: the tidy-ups users make
// in a workbook (a value computed beside the comments, a title cleared or sorted among
// them, a subtitle, a signature with its date, a note on the cover, group captions, a
// title row with a second text, a date line, a key typed twice) are never guessed into
// a comment, a number, a title or a version.
TEST_F(RegistrationWorkbookImport, EveryCellIsTheLayoutsNamedOrRefusedByIt)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const QString formula = QStringLiteral("Reitur „%1“ inniheldur formúluna %2, en dálkurinn „%3“ tekur aðeins það "
                                           "sem slegið er inn.");
    const QString ofan = QStringLiteral("Reitur „%1“ inniheldur „%2“ ofan við fyrirsagnir blaðsins, þar sem aðeins "
                                        "titill þess, „Athugasemdir“, stendur: athugasemd á heima neðan við "
                                        "fyrirsagnirnar.");
    const QString tvisvar = QStringLiteral("Reitirnir „%1“ og „%2“ hafa sama lykil, „%3“, en hann má aðeins "
                                           "standa einu sinni á blaðinu.");
    struct Tilvik
    {
        std::string name;
        QList<Sida> bok;
        QString kassi = {};     // the refusal's cause
        QString stada = QStringLiteral("Færsla uppfærð"); // the status line's last word, when stored as without
        bool reiknadar = true;  // the formulas' results as a spreadsheet program saved them
        QStringList vaent = {}; // stored, when not as without
    };
    const auto med = [](int sida, const QList<QPair<int, QVariantList>> &linur, bool skipta = false,
                        const QList<QPair<int, QVariantList>> &yfir = {}) {
        QList<Sida> bok = medLinum(sida, linur, skipta);
        bok[sida].ofan = yfir;
        return bok;
    };
    std::vector<Tilvik> cases{
        // A value computed in the comments' number column is no number the user typed.
        {"a text computed beside the comment", med(5, {{7, {"Þak endurnýjað", "=\"Þak\""}}}, true),
         formula.arg("Athugasemdir!B7", "=\"Þak\"", "Númer")},
        {"the comment's length computed as its number", med(5, {{7, {"Þak endurnýjað", "=LEN(A7)"}}}, true),
         formula.arg("Athugasemdir!B7", "=LEN(A7)", "Númer")},
        {"a check of the comment's length as its number",
         med(5, {{7, {"Þak endurnýjað", "=IF(LEN(A7)>255,1,0)"}}, {8, {"Gluggar", "=IF(LEN(A8)>255,1,0)"}}}, true),
         formula.arg("Athugasemdir!B7", "=IF(LEN(A7)>255,1,0)", "Númer")},
        {"a text typed in the comments' number column", med(5, {{7, {"Þak endurnýjað", "Sjá teikningu"}}}, true),
         "Reitur „Athugasemdir!B7“ inniheldur „Sjá teikningu“, ekki tölu í dálkinum „Númer“."},
        // A floor's or a unit's number computed.
        {"a floor's number computed", med(4, {{9, {"=A8", "Ris", 10.0, 20.0}}}),
         formula.arg("Hæðir!A9", "=A8", "Hæð")},
        {"a unit's space number computed", med(1, {{9, {"A", "=B8", "Íbúð", "N", "0101", 5.0}}}),
         formula.arg("Samantekt!B9", "=B8", "Rými")},
        // The title cleared, or sorted among the comments with the headings both ways.
        {"a comment above the headings, the title cleared", med(5, {}, false, {{3, {"Bílskúr byggður 2020."}}}),
         ofan.arg("Athugasemdir!A3", "Bílskúr byggður 2020.")},
        {"the comments sorted descending with the title and headings",
         med(5, {{1, {"Þak endurnýjað", 1.0}}, {2, {"Athugasemdir"}}, {3, {"Athugasemd"}}}, true),
         ofan.arg("Athugasemdir!A1", "Þak endurnýjað")},
        {"the comments sorted ascending with the title and headings",
         med(5, {{1, {"Athugasemd"}}, {2, {"Athugasemdir"}}, {3, {"Þak endurnýjað", 1.0}}}, true),
         "Reitur „Athugasemdir!A2“ inniheldur titil blaðsins, „Athugasemdir“, neðan við fyrirsagnir þess: eyddu "
         "honum þar eða færðu hann upp fyrir þær."},
        {"a subtitle under the comments' title",
         med(5, {}, false, {{1, {"Athugasemdir"}}, {2, {"Sandvellir 1, bílskúr"}}}),
         ofan.arg("Athugasemdir!A2", "Sandvellir 1, bílskúr")},
        {"a date line above the comments' headings",
         med(5, {}, false, {{1, {"Athugasemdir"}}, {3, {"Dagsetning:", QDate(2021, 3, 5)}}}),
         ofan.arg("Athugasemdir!A3", "Dagsetning:")},
        {"a signature with its date under the comments", med(5, {{8, {"Skráð af: Jón Jónsson", QDate(2020, 9, 15)}}}),
         "Reitur „Athugasemdir!B8“ inniheldur „15.09.2020“, ekki tölu í dálkinum „Númer“."},
        // One blank row is inside the comments' data: what stands below it is read as a
        // comment, as the sheet is read to its second blank row (a new one, named).
        {"a signature under the comments after a blank row", med(5, {{9, {"Skráð af: Jón Jónsson"}}}), {},
         "Færsla uppfærð. Ný athugasemd: „Athugasemdir!A9“ (lína 2).", true,
         [&] {
             QStringList v = an;
             v.insert(v.size() - 1, "617\t0\t" + kImportLykill + "2;Skráð af: Jón Jónsson;;5;");
             return v;
         }()},
        // A title row with a second text (an address), in a numbers column.
        {"the floors' title with an address", med(4, {}, false, {{1, {"Hæðir", "", "Laugavegur 1"}}}), {},
         "Færsla uppfærð. Ekki lesið inn: „Hæðir!C1“ (Laugavegur 1)."},
        {"the structures' title with an address",
         med(6, {}, false, {{1, {"Matshluti - mannvirki", "", "", "Laugavegur 1"}}}), {},
         "Færsla uppfærð. Ekki lesið inn: „Matshluti!D1“ (Laugavegur 1)."},
        {"the units' title with an address",
         [&] {
             QList<Sida> b = fullBok();
             b[1].linur.prepend({1, {"Samantekt", "", "", "", "", "", "Laugavegur 1"}});
             return b;
         }(),
         {}, "Færsla uppfærð. Ekki lesið inn: „Samantekt!G1“ (Laugavegur 1)."},
        {"the comments' title with an address", med(5, {}, false, {{1, {"Athugasemdir", "", "Laugavegur 1"}}}), {},
         "Færsla uppfærð. Ekki lesið inn: „Athugasemdir!C1“ (Laugavegur 1)."},
        // A text alone above the headings that is no title of the sheet is named.
        {"a date line above the floors' headings", med(4, {}, false, {{1, {"Hæðir"}}, {3, {"Dagsetning:", QDate(2021, 3, 5)}}}),
         {}, "Færsla uppfærð. Ekki lesið inn: „Hæðir!A3“ (Dagsetning:), „Hæðir!B3“ (05.03.2021)."},
        {"a subtitle under the floors' title", med(4, {}, false, {{1, {"Hæðir"}}, {2, {"Sandvellir 1"}}}), {},
         "Færsla uppfærð. Ekki lesið inn: „Hæðir!A2“ (Sandvellir 1)."},
        // Group captions over the units' headings.
        {"group captions over the units' headings",
         [&] {
             QList<Sida> b = fullBok();
             b[1].linur.prepend({5, {"", "", "", "", "", "Flatarmál", "", "", "", "", "", "Salarhæð"}});
             b[1].sameinad = {"F5:K5", "L5:M5"};
             return b;
         }()},
        // The structures' row sorted above the headings: a row captioned as a total below
        // them could be the structures as well.
        {"the structures' row above the headings over a captioned row",
         med(6, {{7, {"Sökklar alls", 10.0, 20.0}}}, true, {{3, {"", 45.0, 160.0}}}),
         "Reitirnir „Matshluti!B3“ og „Matshluti!A7“ eru hvor í sinni línu, en mannvirkin eru ein lína: eyddu þeirri "
         "sem ekki á við."},
        // A comment is one cell's text: a second text in its row is not glued on.
        {"a second text beside the comment", med(5, {{7, {"Þak endurnýjað", 1.0, "Sjá teikningu"}}}, true),
         "Reitur „Athugasemdir!C7“ inniheldur „Sjá teikningu“ í sömu línu og athugasemdin í reitnum "
         "„Athugasemdir!A7“: athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; annars eyddu honum."},
        // A key typed twice on a sheet.
        {"a floor typed twice", med(4, {{9, {"01", "Kjallari", 10.0, 20.0}}}), tvisvar.arg("Hæðir!A8", "Hæðir!A9", "01")},
        {"a comment's number typed twice", med(5, {{8, {"Gluggar", 1.0}}}),
         tvisvar.arg("Athugasemdir!B7", "Athugasemdir!B8", "1")},
        {"a unit typed twice", med(1, {{10, {"A", "0101", "Íbúð", "N", "0101", 5.0}}}),
         tvisvar.arg("Samantekt!B7", "Samantekt!B10", "0101")},
    };
    for (const Tilvik &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(c.bok, true, c.reiknadar);
        lesa();
        if (!c.kassi.isEmpty()) {
            EXPECT_EQ(sent(), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
            EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(vistanir(), c.vaent.isEmpty() ? an : c.vaent);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
    }
}

// A comment without its number never takes a line that holds another comment, and no
// comment the register holds goes again under another number. The register holds
// lines 1 and 3 (a comment was deleted once): a comment whose text the register holds
// is stored on that line (an older export, read back, changes nothing); another is a
// new line numbered after every number the sheet and the register hold, named as new
// on the status line. A number typed for a new comment on a line whose comment stands
// unnumbered on the sheet cannot be told from a replacement: refused naming both.
TEST_F(RegistrationWorkbookImport, AnUnnumberedCommentIsTheLineThatHoldsItsTextOrANewOne)
{
    serve(250, {QStringLiteral("Bílskúr byggður 2020.;1;"), QStringLiteral("Geymsla innangengt úr bílskúr.;3;")});
    const QString u = "617\t0\t" + kImportLykill;
    const QString bilskur = QStringLiteral("Bílskúr byggður 2020."), geymsla = QStringLiteral("Geymsla innangengt úr bílskúr.");
    const struct
    {
        const char *name;
        QList<QPair<int, QVariantList>> linur; // of "Athugasemdir"
        QStringList vaent;                      // the comments stored
        QString stada;                          // the status line's end
        QString kassi = {};
    } cases[] = {
        {"an older export, untouched", {{7, {bilskur}}, {8, {geymsla}}}, {u + "1;" + bilskur + ";;5;", u + "3;" + geymsla + ";;5;"},
         "Færsla uppfærð"},
        {"an older export, its rows swapped", {{7, {geymsla}}, {8, {bilskur}}},
         {u + "3;" + geymsla + ";;5;", u + "1;" + bilskur + ";;5;"}, "Færsla uppfærð"},
        {"an older export, its first comment deleted", {{7, {geymsla}}}, {u + "3;" + geymsla + ";;5;"}, "Færsla uppfærð"},
        {"an older export and a comment added without its number",
         {{7, {bilskur}}, {8, {geymsla}}, {9, {"Málað í maí."}}},
         {u + "1;" + bilskur + ";;5;", u + "3;" + geymsla + ";;5;", u + "4;Málað í maí.;;5;"},
         "Færsla uppfærð. Ný athugasemd: „Athugasemdir!A9“ (lína 4)."},
        {"an older export and a comment added with its number", {{7, {bilskur}}, {8, {geymsla}}, {9, {"Málað í maí.", 7.0}}},
         {u + "1;" + bilskur + ";;5;", u + "3;" + geymsla + ";;5;", u + "7;Málað í maí.;;5;"}, "Færsla uppfærð"},
        {"two comments added without numbers beside a numbered one",
         {{7, {"Málað í maí."}}, {8, {bilskur, 1.0}}, {9, {"Þak yfirfarið.", 5.0}}, {10, {"Rennur hreinsaðar."}}},
         {u + "6;Málað í maí.;;5;", u + "1;" + bilskur + ";;5;", u + "5;Þak yfirfarið.;;5;",
          u + "7;Rennur hreinsaðar.;;5;"},
         "Færsla uppfærð. Nýjar athugasemdir: „Athugasemdir!A7“ (lína 6), „Athugasemdir!A10“ (lína 7)."},
        {"a register's text typed twice", {{7, {bilskur}}, {8, {bilskur}}},
         {u + "1;" + bilskur + ";;5;", u + "4;" + bilskur + ";;5;"},
         "Færsla uppfærð. Ný athugasemd: „Athugasemdir!A8“ (lína 4)."},
        {"a new comment numbered where an older export's comment stands unnumbered",
         {{7, {bilskur}}, {8, {geymsla}}, {9, {"Málað í maí.", 3.0}}},
         {},
         {},
         "Reitirnir „Athugasemdir!B9“ og „Athugasemdir!A8“ eiga báðir við línu 3: „Athugasemdir!A8“ er athugasemdin "
         "sem þar stendur. Sé „Málað í maí.“ ný athugasemd, gefðu henni annað númer; eigi hún að koma í stað "
         "hinnar, eyddu línu hinnar."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(medLinum(5, c.linur, true));
        lesa();
        if (!c.kassi.isEmpty()) {
            EXPECT_EQ(sent({611, 613, 614, 615, 617, 713}), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(sent({617}), c.vaent);
        EXPECT_EQ(korvall::statusLineText(), c.stada);
    }
}

// A comment is the text its cell shows: a number under a format (per cent, currency,
// a date with its time, a time alone, grouping) goes as the spreadsheet program shows
// it, never as its value or a date without its time.
TEST_F(RegistrationWorkbookImport, AFormattedCommentIsSentAsItShows)
{
    const struct
    {
        double gildi;
        const char *snid;
        const char *synt;
    } cases[] = {
        {0.5, "0%", "50%"},
        {0.125, "0.0%", "12,5%"},
        {1500, "#,##0 \"kr.\"", "1.500 kr."},
        {44260.6041666667, "dd.mm.yyyy hh:mm", "05.03.2021 14:30"},
        {0.6041666667, "hh:mm", "14:30"},
        {1234567.5, "#,##0.00", "1.234.567,50"},
        {3, "0\" hæðir\"", "3 hæðir"},
    };
    slod = dir.filePath(QStringLiteral("snid.xlsx"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.synt);
        skrifaBok(slod, medLinum(5, {{7, {"x", 1.0}}}, true));
        {
            korvall::XlsxReader lesari;
            ASSERT_TRUE(lesari.open(slod));
            korvall::WorkbookWriter bok;
            ASSERT_TRUE(bok.copyWorkbook(lesari, false));
            bok.setNumber(bok.sheetIndex(QStringLiteral("Athugasemdir")), 7, 1, c.gildi, QString::fromUtf8(c.snid));
            ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
        }
        veljaHana();
        boxes->clear();
        lesa();
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(sent({617}), QStringList{"617\t0\t" + kImportLykill + "1;" + QString::fromUtf8(c.synt) + ";;5;"});
    }
}

// The rows the reading passes over are no data, wherever they stand: an older export's
// headings kept above the sheet's own, the template's empty row under its headings, a
// blank row between rows of data (inside the data: the sheet ends at its second blank
// row), line numbers with a gap beside the comments, a logo's text before the title,
// and a retitled title. On each sheet the workbook is read as without them, or they are
// named as not read; none is refused with another row's cause.
TEST_F(RegistrationWorkbookImport, RowsTheReadingPassesOverAreNoDataOnAnySheet)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    // Each sheet of fullBok() by its index, its title and the headings of its first
    // columns as the template writes them.
    const struct
    {
        int sida;
        const char *titill;
    } blod[] = {{1, "Samantekt"}, {3, "Sameign_sumra"}, {4, "Hæðir"}, {5, "Athugasemdir"}, {6, "Matshluti"}};
    // The sheet's headings row as the template writes it (row 6).
    const auto fyrirsagnir = [](const QString &blad) {
        QVariantList l;
        const QHash<int, QString> h = snidmatsfyrirsagnir().value(blad);
        for (int d = 1; d <= 20; ++d)
            l << h.value(d);
        return l;
    };
    // The sheet's rows moved down by one, the headings in row 7 and an empty row 8 under
    // them, with what stands above.
    const auto nedar = [&](Sida &s, const QList<QPair<int, QVariantList>> &ofan) {
        s.linur.removeIf([](const QPair<int, QVariantList> &l) { return l.first < 7; });
        for (auto &l : s.linur)
            l.first += 2;
        s.linur.prepend({7, fyrirsagnir(s.nafn)});
        s.linur << ofan;
    };
    struct Tilvik
    {
        std::string name;
        QList<Sida> bok;
        QString stada = QStringLiteral("Færsla uppfærð");
        QStringList vaent = {}; // when not an
    };
    std::vector<Tilvik> cases;
    for (const auto &b : blod) {
        const QString titill = QString::fromUtf8(b.titill);
        {
            // An older export's headings in row 4 above the sheet's own in row 7.
            QList<Sida> bok = fullBok();
            nedar(bok[b.sida], {{1, {titill}}, {4, fyrirsagnir(bok[b.sida].nafn)}});
            cases.push_back({b.titill + std::string(": an older export's headings above its own"), bok});
        }
        {
            // The template's empty row under the headings, the data below it.
            QList<Sida> bok = fullBok();
            nedar(bok[b.sida], {{1, {titill}}});
            cases.push_back({b.titill + std::string(": the template's empty row under its headings"), bok});
        }
        {
            // A logo's text merged over A1:C4, the title in D1.
            QList<Sida> bok = fullBok();
            bok[b.sida].ofan = {{1, {"Merki", "", "", titill}}};
            bok[b.sida].sameinad = {"A1:C4"};
            cases.push_back({b.titill + std::string(": a logo before the title"), bok,
                             QStringLiteral("Færsla uppfærð. Ekki lesið inn: „%1!A1“ (Merki).").arg(bok[b.sida].nafn)});
        }
        {
            // The title retitled.
            QList<Sida> bok = fullBok();
            bok[b.sida].ofan = {{1, {titill + QStringLiteral(" við skráningu")}}};
            cases.push_back({b.titill + std::string(": a retitled title"), bok,
                             QStringLiteral("Færsla uppfærð. Ekki lesið inn: „%1!A1“ (%2 við skráningu).")
                                 .arg(bok[b.sida].nafn, titill)});
        }
    }
    {
        // The units below an older export's headings and eight blank rows: the blank rows
        // count from the first row of data.
        QList<Sida> bok = fullBok();
        nedar(bok[1], {{1, {"Samantekt"}}, {4, fyrirsagnir(QStringLiteral("Samantekt"))}});
        for (auto &l : bok[1].linur)
            if (l.first > 7)
                l.first += 7;
        cases.push_back({"the units eight blank rows below an older export's headings", bok});
    }
    {
        // A blank row between two comments is inside the sheet's data.
        QList<Sida> bok = medLinum(5, {{9, {"Gluggar yfirfarnir.", 2.0}}}, false);
        QStringList vaent = an;
        vaent.insert(vaent.size() - 1, "617\t0\t" + kImportLykill + "2;Gluggar yfirfarnir.;;5;");
        cases.push_back({"a blank row between two comments", bok, QStringLiteral("Færsla uppfærð"), vaent});
    }
    {
        // Line numbers with a gap beside the comments, a blank row between them.
        QList<Sida> bok = medLinum(5, {{7, {"Þak endurnýjað", 1.0}}, {8, {"", 2.0}}, {10, {"", 3.0}}, {11, {"", 4.0}}},
                                   true);
        cases.push_back({"line numbers with a gap beside the comments", bok});
    }
    {
        // The comments below the template's empty row and an older export's headings.
        QList<Sida> bok = fullBok();
        nedar(bok[5], {{1, {"Athugasemdir"}}, {4, fyrirsagnir(QStringLiteral("Athugasemdir"))}});
        bok[5].linur << qMakePair(11, QVariantList{"Gluggar yfirfarnir.", 2.0});
        QStringList vaent = an;
        vaent.insert(vaent.size() - 1, "617\t0\t" + kImportLykill + "2;Gluggar yfirfarnir.;;5;");
        cases.push_back({"comments apart by a blank row below two rows of headings", bok, QStringLiteral("Færsla uppfærð"),
                         vaent});
    }
    for (const Tilvik &c : cases) {
        SCOPED_TRACE(c.name);
        lesinEins(c.bok, c.vaent.isEmpty() ? an : c.vaent, c.stada);
    }
}

// Every refusal names its cell and a true cause, and its advice, followed, gives a
// workbook that is read as meant: each refusal below is met, its advice followed as a
// user follows it, and the workbook then read in with no box.
TEST_F(RegistrationWorkbookImport, EachRefusalsAdviceFollowedReadsTheWorkbook)
{
    serve(250, {QStringLiteral("Þak endurnýjað;1;")});
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const QString u = "617\t0\t" + kImportLykill;
    struct Tilvik
    {
        std::string name;
        QList<Sida> bok;
        QString kassi;        // the refusal
        QList<Sida> radlagt;  // the workbook with the advice followed
        QStringList vaent = {}; // stored then, when not an
        QString stada = QStringLiteral("Færsla uppfærð");
    };
    const auto med = [](int sida, const QList<QPair<int, QVariantList>> &linur, bool skipta = false,
                        const QList<QPair<int, QVariantList>> &yfir = {}) {
        QList<Sida> bok = medLinum(sida, linur, skipta);
        bok[sida].ofan = yfir;
        return bok;
    };
    const auto an2 = [&](const QString &athugasemd) {
        QStringList v = an;
        v.insert(v.size() - 1, u + athugasemd);
        return v;
    };
    // The floor "02" stored after the ground floor.
    QStringList medRisi = an;
    medRisi.insert(medRisi.indexOf(QRegularExpression("^613.*Jarðhæð.*")) + 1,
                   "613\t0\t" + kImportLykill + "02;Ris;20,0;40,0;5;");
    // A cover whose labels are gone and whose land number moved to E10: its label typed
    // beside it.
    const auto forsidaAnMerkis = [](bool merki) {
        QList<Sida> bok = fullBok();
        bok[0].linur.removeFirst();
        bok[0].linur << qMakePair(10, merki ? QVariantList{"", "", "", "Landeignanúmer", "L100200"}
                                            : QVariantList{"", "", "", "", "L100200"});
        return bok;
    };
    std::vector<Tilvik> cases{
        {"a signature's date beside it, deleted", med(5, {{8, {"Skráð af: Jón Jónsson", "", "15.09.2020"}}}),
         "Reitur „Athugasemdir!C8“ inniheldur „15.09.2020“ í sömu línu og athugasemdin í reitnum „Athugasemdir!A8“: "
         "athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; annars eyddu honum.",
         med(5, {{8, {"Skráð af: Jón Jónsson"}}}), an2("2;Skráð af: Jón Jónsson;;5;"),
         "Færsla uppfærð. Ný athugasemd: „Athugasemdir!A8“ (lína 2)."},
        {"a second comment beside the first, on its own row", med(5, {{8, {"Gluggar", "", "Sjá teikningu."}}}),
         "Reitur „Athugasemdir!C8“ inniheldur „Sjá teikningu.“ í sömu línu og athugasemdin í reitnum "
         "„Athugasemdir!A8“: athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; annars "
         "eyddu honum.",
         med(5, {{8, {"Gluggar"}}, {9, {"Sjá teikningu."}}}),
         [&] {
             QStringList v = an2("2;Gluggar;;5;");
             v.insert(v.size() - 1, u + "3;Sjá teikningu.;;5;");
             return v;
         }(),
         "Færsla uppfærð. Nýjar athugasemdir: „Athugasemdir!A8“ (lína 2), „Athugasemdir!A9“ (lína 3)."},
        {"a second text beside a comment below a blank row under two rows of headings, deleted",
         [&] {
             QList<Sida> b = fullBok();
             b[5].linur = {{1, {"Athugasemdir"}}, {4, {"Athugasemd", "Númer"}}, {7, {"Athugasemd", "Númer"}},
                           {9, {"Þak endurnýjað", 1.0}}, {11, {"Gluggar", 2.0, "Sjá teikningu."}}};
             return b;
         }(),
         "Reitur „Athugasemdir!C11“ inniheldur „Sjá teikningu.“ í sömu línu og athugasemdin í reitnum "
         "„Athugasemdir!A11“: athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; annars "
         "eyddu honum.",
         [&] {
             QList<Sida> b = fullBok();
             b[5].linur = {{1, {"Athugasemdir"}}, {4, {"Athugasemd", "Númer"}}, {7, {"Athugasemd", "Númer"}},
                           {9, {"Þak endurnýjað", 1.0}}, {11, {"Gluggar", 2.0}}};
             return b;
         }(),
         an2("2;Gluggar;;5;")},
        {"the comments' title sorted below the headings, moved up",
         med(5, {{7, {"Þak endurnýjað", 1.0}}, {8, {"Athugasemdir"}}}, true),
         "Reitur „Athugasemdir!A8“ inniheldur titil blaðsins, „Athugasemdir“, neðan við fyrirsagnir þess: eyddu "
         "honum þar eða færðu hann upp fyrir þær.",
         med(5, {{7, {"Þak endurnýjað", 1.0}}}, true, {{1, {"Athugasemdir"}}})},
        {"a comment above the headings, moved below them", med(5, {{7, {"Þak endurnýjað", 1.0}}}, true, {{3, {"Gluggar", 2.0}}}),
         "Reitur „Athugasemdir!A3“ inniheldur „Gluggar“ ofan við fyrirsagnir blaðsins, þar sem aðeins titill þess, "
         "„Athugasemdir“, stendur: athugasemd á heima neðan við fyrirsagnirnar.",
         med(5, {{7, {"Þak endurnýjað", 1.0}}, {8, {"Gluggar", 2.0}}}, true), an2("2;Gluggar;;5;")},
        {"a floor below the second blank row, a blank row deleted", med(4, {{11, {"02", "Ris", 20.0, 40.0}}}),
         "Reitur „Hæðir!A11“ inniheldur „02“ neðan við aðra auðu línu blaðsins (línu 10), þar sem því lýkur: línan "
         "yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars línunni.",
         med(4, {{10, {"02", "Ris", 20.0, 40.0}}}),
         medRisi},
        {"a comment below the second blank row, deleted", med(5, {{10, {"Gluggar", 2.0}}}),
         "Reitur „Athugasemdir!A10“ inniheldur „Gluggar“ neðan við aðra auðu línu blaðsins (línu 9), þar sem því "
         "lýkur: línan yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, annars "
         "línunni.",
         med(5, {})},
        {"a floor typed twice, the second deleted", med(4, {{9, {"01", "Kjallari", 10.0, 20.0}}}),
         "Reitirnir „Hæðir!A8“ og „Hæðir!A9“ hafa sama lykil, „01“, en hann má aðeins standa einu sinni á blaðinu.",
         med(4, {})},
        {"a total without its caption, captioned", med(4, {{9, {"", "", 450.0, 1200.0}}}),
         "Reitur „Hæðir!C9“ inniheldur „450“ í línu án skýringar: Vantar hæðarnúmer. Sé línan samtala má eyða henni "
         "eða merkja hana „Samtals“.",
         med(4, {{9, {"", "Samtals", 450.0, 1200.0}}})},
        {"a floor's number computed, typed", med(4, {{9, {"=\"02\"", "Ris", 20.0, 40.0}}}),
         "Reitur „Hæðir!A9“ inniheldur formúluna =\"02\", en dálkurinn „Hæð“ tekur aðeins það sem slegið er inn.",
         med(4, {{9, {"02", "Ris", 20.0, 40.0}}}),
         medRisi},
        {"two rows of structures, one deleted", med(6, {{8, {"", 10.0, 20.0}}}),
         "Reitirnir „Matshluti!B7“ og „Matshluti!B8“ eru hvor í sinni línu, en mannvirkin eru ein lína: eyddu þeirri "
         "sem ekki á við.",
         med(6, {})},
        {"the cover's land number moved and its label gone, labelled", forsidaAnMerkis(false),
         "Reitur „Forsíða!E8“ er auður, og merkið „Landeignanúmer“, sem segir hvar það stendur, finnst ekki á "
         "forsíðunni: skrifaðu landeignanúmerið í reitinn „Forsíða!E8“, eða „Landeignanúmer“ vinstra megin við það.",
         forsidaAnMerkis(true)},
        {"a new comment numbered on a stored comment's line, renumbered",
         med(5, {{7, {"Þak endurnýjað"}}, {8, {"Gluggar", 1.0}}}, true),
         "Reitirnir „Athugasemdir!B8“ og „Athugasemdir!A7“ eiga báðir við línu 1: „Athugasemdir!A7“ er athugasemdin "
         "sem þar stendur. Sé „Gluggar“ ný athugasemd, gefðu henni annað númer; eigi hún að koma í stað hinnar, eyddu "
         "línu hinnar.",
         med(5, {{7, {"Þak endurnýjað"}}, {8, {"Gluggar", 2.0}}}, true), an2("2;Gluggar;;5;")},
    };
    for (const Tilvik &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        velja(c.bok, true, true);
        lesa();
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("skráning.xlsm", c.kassi)});
        EXPECT_EQ(sent({611, 613, 614, 615, 617, 713}), QStringList{});
        lesinEins(c.radlagt, c.vaent.isEmpty() ? an : c.vaent, c.stada);
    }
}

// A note on the cover that names a version ("Leiðrétt útgáfa 14.4.2021") is no
// version: the template's own version text is, where the template keeps it; two texts
// either of which could be the version are refused naming both.
TEST_F(RegistrationWorkbookImport, TheVersionIsTheTemplatesTextNotANote)
{
    Forsidureitir f;
    f.utgafa = QStringLiteral("Skráningartafla útgáfa 3.1");
    QList<Sida> bok = fullBok(f);
    bok.removeAt(1); // version 3 keeps its units on "Einingar"
    // Read twice: the second time the grid shows the links the first stored.
    for (int i = 0; i < 2; ++i) {
        boxes->clear();
        velja(bok, true);
        lesa();
    }
    const QStringList an = vistanir();
    ASSERT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    bok[0].linur.prepend({3, {"Leiðrétt útgáfa 14.4.2021"}});
    lesinEdaHafnad(bok, {}, an);
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    // The version moved from the template's place (rows deleted above it): neither text
    // is where the template keeps it.
    bok[0].linur.last().first = 17;
    lesinEdaHafnad(bok,
                   "Reitirnir „Forsíða!A3“ og „Forsíða!A17“ geta hvor verið útgáfa skjalsins: eyddu þeim sem ekki á "
                   "við eða færðu útgáfuna í reitinn „Forsíða!A21“.",
                   {});
}

// "Athugasemdir" in any cell of a units' row ends the units, a key or a number column
// too: what stands below it is the comments, and a unit's row there (a closure and a
// space number) is refused, named with the cell that ended the units.
TEST_F(RegistrationWorkbookImport, AthugasemdirInAnyColumnEndsTheUnits)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    for (int d = 0; d < 21; ++d) {
        SCOPED_TRACE(d + 1);
        QVariantList stopp;
        for (int k = 0; k < d; ++k)
            stopp << "";
        stopp << "Athugasemdir";
        QList<Sida> bok = fullBok();
        bok[1].linur << qMakePair(10, stopp) << qMakePair(11, QVariantList{"", "0104", "Geymsla mæld 2020.", "", "", 5.0});
        lesinEdaHafnad(bok, {}, an);
        bok[1].linur.last().second[0] = "A";
        lesinEdaHafnad(bok,
                       QStringLiteral("Reitur „Samantekt!B11“ inniheldur „0104“ neðan við „Athugasemdir“ í reitnum "
                                      "„Samantekt!%1“, þar sem einingunum lýkur: línan yrði ekki lesin inn. Færðu línuna upp fyrir „Athugasemdir“ eigi hún að lesast inn, annars eyddu henni.")
                           .arg(korvall::XlsxReader::columnName(d + 1) + "10"),
                       {});
    }
}

// A number cell whose stored value is no number (another program's damage) refuses the
// workbook, naming the cell and what it holds, rather than reading it as empty.
TEST_F(RegistrationWorkbookImport, ADamagedNumberCellIsRefusedByName)
{
    for (const char *gildi : {"95,5", "abc", "1,095.5", "1E-400", "1E+400"}) {
        SCOPED_TRACE(gildi);
        skrifaBok(slod, fullBok());
        int fundnir = 0;
        korvall::test::editPackageParts(
            slod, [](const QString &nafn) { return nafn == QLatin1String("xl/worksheets/sheet2.xml"); },
            [&](const QByteArray &xml) {
                fundnir += xml.count("<v>95.5</v>");
                return QByteArray(xml).replace("<v>95.5</v>", "<v>" + QByteArray(gildi) + "</v>");
            });
        ASSERT_EQ(fundnir, 1);
        skrarval.svar = slod;
        QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        settle();
        server.clearLog();
        boxes->clear();
        lesa();
        EXPECT_EQ(sent(), QStringList{});
        EXPECT_EQ(boxes->texts(),
                  QStringList{QStringLiteral("Skráningartaflan skráning.xlsm er skemmd og verður ekki lesin: í reitnum "
                                             "„Samantekt!F7“ er „%1“ geymt sem tala, en það er engin tala. Ekkert var "
                                             "lesið inn.")
                                  .arg(gildi)});
    }
}

namespace {

// The generator's rows and the model of the rule that judges them, written apart from
// the reader: what a row typed below a sheet's data, or above its headings (under the
// sheet's title in row 1), comes to.
//  - Its key typed (a floor number, a space number, a share's two keys): a record,
//    stored, in the sheet's order (above the headings first); a unit's record also
//    needs its closure, else it is refused by that cell.
//  - Else a total: a total's caption ("Samtals", "Alls") beside a value (a number,
//    zeros too, or a formula); or values that all sum their own columns over the rows
//    above, whatever the caption. Passed over without a word.
//  - Else a note: a text at the row's start (column A, or B on "Sameign_sumra", whose
//    headings begin there), beside it only texts and dates, no value typed: passed over
//    and every cell of it named on the status line; so is any text beside the columns
//    the sheet's grid takes.
//  - Else nothing typed but zeros (and a unit's closure): the template's own row.
//  - Else texts alone (a name, a caption without a value): below the sheet's last row
//    whose key is typed, a caption or a signature below the data, named; above it, data.
//  - Else anything typed (a name, a value typed or computed): data without its key,
//    refused by the key's cell (by the first value's when values alone were typed; a
//    unit without a closure by the closure's).
//  - On "Athugasemdir" every text typed in any column is its row's comment, the texts
//    joined from left to right; a line number alone is nothing; a number or a formula
//    beside the comment's columns is a value computed there, named, a run of them down a
//    column together.
//  - On "Matshluti" a row with sizes beside the structures' is a total when captioned,
//    else refused (the structures are one row); a row without sizes is a note.
struct Slegid
{
    enum class Hvad { Faersla, Samtala, Minnispunktur, Snidmat, Hafnad, Athugasemd, Textar };
    Hvad hvad = Hvad::Snidmat;
    QString reitur = {}; // the cell a refusal names ("Hæðir!A9")
    QString lykill = {}; // a record's key as its request carries it; a comment's text
    QString numer = {};  // a comment's line number, when typed
    // A row of texts alone: above the sheet's last row of data refused by this cell.
    QString hafnadOfar = {};
    // A comment's number computed, or a text typed in its column: refused by this cell.
    QString hafnadNumer = {};
    // A second text in a comment's row: refused by its cell, never glued on.
    QString annarTexti = {};
    // The row's first cell holding anything, as a refusal of the whole row names it.
    QString fyrsti = {};
};

struct Slembilina
{
    int rod = 0;
    QVariantList holf;
    QString hja;          // a text beside the sheet's grid columns
    Slegid sp;            // what the model says it comes to
    bool lykill = false;  // its key typed (and on the units' sheet its closure): a row of data with it
    QList<std::pair<int, QString>> reiknud = {}; // beside the comments: column, the value shown
    QStringList nefndir = {}; // what a note, or texts alone below the data, names
};

QString dalkstafur(int d)
{
    return korvall::XlsxReader::columnName(d);
}

// One row for sheet sida (of fullBok()) at row r, from the random source g; n (below
// 90) numbers this workbook's keys apart.
Slembilina slembilina(int sida, int r, int n, std::mt19937 &g)
{
    const auto lik = [&g](int af) { return int(g() % 100) < af; };
    const auto eitt = [&g](const QVariantList &l) { return l.at(int(g() % unsigned(l.size()))); };
    const QVariantList nofn{"", "Ris", "Hæð_2", "Samtals", "Alls"}, minnis{"Skráð af: Jón", "Heimild: teikning nr. 12",
                                                                         "2. hæð"};
    const QStringList heiti{"Forsíða", "Samantekt", "Einingar", "Sameign_sumra", "Hæðir", "Athugasemdir", "Matshluti"};
    const QString blad = heiti.at(sida);
    const auto cell = [&](int d) { return blad + "!" + dalkstafur(d) + QString::number(r); };
    const auto erHeiti = [](const QVariant &v) {
        return v.toString() == QLatin1String("Samtals") || v.toString() == QLatin1String("Alls");
    };
    // A value: none, typed, computed from the sheet's first row of data, zero, or (below
    // the data) the sum of its column from the first row of data down to the row above.
    const auto gildi = [&](int d) -> QVariant {
        switch (g() % 5) {
        case 0: return QVariant();
        case 1: return 12.5;
        case 2: return QStringLiteral("=%1%2").arg(dalkstafur(d)).arg(7);
        case 3: return 0.0;
        default: return r > 8 ? QVariant(QStringLiteral("=SUM(%1%2:%1%3)").arg(dalkstafur(d)).arg(7).arg(r - 1)) : QVariant(12.5);
        }
    };
    const auto tomt = [](const QVariant &v) { return !v.isValid() || v.toString().isEmpty(); };
    const auto formula = [](const QVariant &v) { return v.typeId() == QMetaType::QString && v.toString().startsWith('='); };
    const auto summa = [](const QVariant &v) { return v.toString().startsWith(QLatin1String("=SUM(")); };
    const auto ekkiNull = [&](const QVariant &v) { return !tomt(v) && !(v.typeId() == QMetaType::Double && v.toDouble() == 0); };
    const auto synt = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
    };
    Slembilina l;
    l.rod = r;
    Slegid &sp = l.sp;
    if (sida == 5) {
        // The comments: texts in A, C and D, a line number in B, and beside them in E a
        // number or a formula (its result shown), a value computed there.
        const QVariant a = lik(60) ? QVariant(QStringLiteral("Athugasemd %1").arg(n)) : QVariant();
        QVariant b = lik(40) ? QVariant(double(10 + n)) : QVariant();
        // The line number computed, or a text typed in its column, is no number typed.
        const bool ekkiNumer = lik(12);
        if (ekkiNumer)
            b = lik(50) ? QVariant(QStringLiteral("=%1+0").arg(10 + n)) : QVariant(QStringLiteral("Sjá lið 3"));
        // Mostly one text a row, as comments are typed; now and then a second beside it.
        const QVariant c = lik(tomt(a) ? 60 : 10) ? QVariant(QStringLiteral("Gluggar endurnýjaðir 2019.")) : QVariant();
        const QVariant d = lik(tomt(a) && tomt(c) ? 40 : 5) ? QVariant(QStringLiteral("Sjá teikningu.")) : QVariant();
        QVariant e = lik(40) ? (lik(50) ? QVariant(14.0) : QVariant(QStringLiteral("=2*15"))) : QVariant();
        // A row of nothing would be a blank row, which ends the sheet.
        if (tomt(a) && tomt(b) && tomt(c) && tomt(d) && tomt(e))
            e = 14.0;
        l.holf = {a, b, c, d, e};
        for (int k = 0; k < 5 && sp.fyrsti.isEmpty(); ++k)
            if (!tomt(l.holf.at(k)))
                sp.fyrsti = cell(k + 1);
        if (ekkiNumer)
            sp.hafnadNumer = cell(2);
        if (!tomt(e))
            l.reiknud << std::pair{5, formula(e) ? QStringLiteral("30") : QStringLiteral("14")};
        QStringList textar;
        for (const auto &[k, v] : {std::pair{1, a}, std::pair{3, c}, std::pair{4, d}})
            if (!tomt(v) && (textar << v.toString()).size() == 2)
                sp.annarTexti = cell(k);
        if (!textar.isEmpty() || (ekkiNumer && !formula(b))) {
            const QString fyrsti = sp.fyrsti, hafnadNumer = sp.hafnadNumer, annarTexti = sp.annarTexti;
            sp = {Slegid::Hvad::Athugasemd, {}, textar.join(' '), tomt(b) ? QString() : QString::number(int(b.toDouble()))};
            sp.fyrsti = fyrsti;
            sp.hafnadNumer = hafnadNumer;
            sp.annarTexti = annarTexti;
        }
        return l;
    }
    if (sida == 6) {
        // The structures: a text in A, a size in B.
        const QVariant a = eitt({"", "Heimild: teikning nr. 12", "Alls", "Samtals", "Hús"});
        const QVariant b = eitt({QVariant(), 12.0, "=B7"});
        l.holf = {a, b};
        if (!tomt(b)) {
            sp = erHeiti(a) ? Slegid{Slegid::Hvad::Samtala} : Slegid{Slegid::Hvad::Hafnad, blad + "!" + dalkstafur(tomt(a) ? 2 : 1) + QString::number(r)};
        } else if (!tomt(a)) {
            sp = {Slegid::Hvad::Minnispunktur};
            l.nefndir << QStringLiteral("„%1“ (%2)").arg(cell(1), a.toString());
        }
        if (sp.hvad != Slegid::Hvad::Hafnad && lik(15))
            l.hja = QStringLiteral("Mælt af: Jón");
        return l;
    }
    // The sheets of records: their columns by role.
    const bool einingar = sida == 1;
    const int lykilD = sida == 4 ? 1 : 2, nafnD = sida == 4 ? 2 : 3, gildiD = sida == 4 ? 3 : sida == 3 ? 7 : 6;
    const int dalkar = sida == 4 ? 4 : sida == 3 ? 9 : 18;
    // A note may start where the sheet's headings do: "Sameign_sumra"'s at B.
    const int upphaf = sida == 3 ? 2 : 1;
    QVariantList holf(dalkar);
    const bool lykill = lik(40);
    const bool lokun = einingar && (lykill ? lik(85) : lik(30));
    if (lykill) {
        if (sida == 4) {
            holf[0] = QString::number(10 + n % 90);
        } else if (einingar) {
            holf[1] = QStringLiteral("02%1").arg(n, 2, 10, QLatin1Char('0'));
            holf[3] = QStringLiteral("T");
            holf[4] = QStringLiteral("0101");
        } else {
            holf[0] = QStringLiteral("01");
            holf[1] = QStringLiteral("02%1").arg(n, 2, 10, QLatin1Char('0'));
            holf[3] = QStringLiteral("002%1").arg(n, 2, 10, QLatin1Char('0'));
            holf[4] = QStringLiteral("Stigagangur");
            holf[5] = QStringLiteral("P");
        }
    }
    if (lokun)
        holf[0] = QStringLiteral("A");
    // A key computed: no key the user typed, refused by its cell.
    const bool reiknadurLykill = lykill && (!einingar || lokun) && lik(8);
    if (reiknadurLykill)
        holf[lykilD - 1] = QStringLiteral("=%1+0").arg(holf.at(lykilD - 1).toString().toInt());
    holf[nafnD - 1] = eitt(nofn);
    // A note at the row's start where no key or closure stands there.
    const bool minnispunktur = !lykill && !lokun && lik(30);
    const int minnisD = minnispunktur && upphaf > 1 && lik(50) ? upphaf : 1;
    if (minnispunktur)
        holf[minnisD - 1] = eitt(minnis);
    holf[gildiD - 1] = gildi(gildiD);
    if (sida == 4)
        holf[3] = gildi(4);
    // Most notes stand alone in their rows, as a caption or a signature does; some
    // with their date, or a name, in a second cell.
    if (minnispunktur && lik(60)) {
        holf[nafnD - 1] = lik(30) ? QVariant(QDate(2020, 9, 15)) : QVariant();
        holf[gildiD - 1] = lik(50) ? QVariant(0.0) : QVariant();
        if (sida == 4)
            holf[3] = QVariant();
    }
    // A row of nothing would be a blank row, which ends the sheet: a template's zero.
    if (std::all_of(holf.cbegin(), holf.cend(), tomt))
        holf[gildiD - 1] = 0.0;
    l.holf = holf;
    l.lykill = lykill && (!einingar || lokun);
    QList<int> textar, gildin, summur;
    int fyrsti = 0;
    bool ekkiTomt = false, dagar = false;
    for (int d = 1; d <= dalkar; ++d) {
        const QVariant &v = holf.at(d - 1);
        if (tomt(v) || (d == lykilD && lykill) || (einingar && d == 1 && lokun) || (sida == 3 && lykill))
            continue;
        if (v.typeId() == QMetaType::QDate) {
            dagar = true;
        } else if (v.typeId() == QMetaType::Double || formula(v)) {
            ekkiTomt = true;
            if (ekkiNull(v)) {
                gildin << d;
                if (summa(v))
                    summur << d;
            }
        } else {
            textar << d;
        }
        if (fyrsti == 0 && ekkiNull(v))
            fyrsti = d;
    }
    bool heitiTexta = false;
    for (const int d : textar)
        heitiTexta = heitiTexta || erHeiti(holf.at(d - 1));
    // Every text and date of the row, as the status line names them.
    const auto nefna = [&] {
        for (int d = 1; d <= dalkar; ++d)
            if (const QVariant &v = holf.at(d - 1); !tomt(v) && (v.typeId() == QMetaType::QDate || textar.contains(d)))
                l.nefndir << QStringLiteral("„%1“ (%2)").arg(cell(d), synt(v));
    };
    if (reiknadurLykill) {
        sp = {Slegid::Hvad::Hafnad, cell(lykilD)};
    } else if (lykill && (!einingar || lokun)) {
        sp = {Slegid::Hvad::Faersla, {}, holf.at(lykilD - 1).toString()};
        if (sida == 3)
            sp.lykill += ";" + holf.at(3).toString();
    } else if (lykill) {
        sp = {Slegid::Hvad::Hafnad, cell(1)};
    } else if ((heitiTexta && ekkiTomt) || (!summur.isEmpty() && summur == gildin)) {
        sp = {Slegid::Hvad::Samtala};
    } else if (!textar.isEmpty() && gildin.isEmpty() && !lokun && fyrsti == textar.first() && fyrsti <= upphaf) {
        sp = {Slegid::Hvad::Minnispunktur};
        nefna();
    } else if (textar.isEmpty() && gildin.isEmpty() && !dagar) {
        sp = {Slegid::Hvad::Snidmat};
    } else if (!textar.isEmpty() && gildin.isEmpty() && !lokun) {
        // Texts alone, not at the row's start: named below the data, refused above it.
        sp = {Slegid::Hvad::Textar};
        sp.hafnadOfar = cell(einingar ? 1 : lykilD);
        nefna();
    } else if (einingar && !lokun) {
        sp = {Slegid::Hvad::Hafnad, cell(textar.isEmpty() ? gildin.first() : 1)};
    } else {
        // A note's text where a two-character part number goes is refused by that cell
        // first, by its kind.
        sp = {Slegid::Hvad::Hafnad,
              cell(minnispunktur && minnisD == 1 ? 1 : textar.isEmpty() && !lokun ? gildin.first() : lykilD)};
    }
    if (sp.hvad != Slegid::Hvad::Hafnad && lik(15))
        l.hja = QStringLiteral("Mælt af: Jón");
    return l;
}

// The cells the status line names as not read, each with how often: a run down a
// column ("E8:E10") as its cells.
QHash<QString, int> nefndirReitir(const QString &stada)
{
    QHash<QString, int> nefndir;
    static const QRegularExpression nafn(QStringLiteral("„([^!„“]+)!([A-Z]+)(\\d+)(?::[A-Z]+(\\d+))?“"));
    for (auto m = nafn.globalMatch(stada); m.hasNext();) {
        const QRegularExpressionMatch n = m.next();
        const int fra = n.captured(3).toInt(), til = n.captured(4).isEmpty() ? fra : n.captured(4).toInt();
        for (int r = fra; r <= til; ++r)
            ++nefndir[n.captured(1) + "!" + n.captured(2) + QString::number(r)];
    }
    return nefndir;
}

// The values computed beside the comments, as the status line names them: a run down a
// column together, by its first row.
QStringList reiknudNefnd(const QList<Slembilina> &linur)
{
    struct Runa
    {
        int d, r1, r2;
        QString fyrsta, sidasta;
    };
    QList<Runa> runur;
    for (const Slembilina &l : linur)
        for (const auto &[d, synt] : l.reiknud) {
            Runa *fyrri = nullptr;
            for (Runa &u : runur)
                if (u.d == d && u.r2 == l.rod - 1)
                    fyrri = &u;
            if (fyrri) {
                fyrri->r2 = l.rod;
                fyrri->sidasta = synt;
            } else {
                runur << Runa{d, l.rod, l.rod, synt, synt};
            }
        }
    QStringList n;
    for (const Runa &u : runur)
        n << (u.r1 == u.r2 ? QStringLiteral("„Athugasemdir!%1%2“ (%3)").arg(dalkstafur(u.d)).arg(u.r1).arg(u.fyrsta)
                           : QStringLiteral("„Athugasemdir!%1%2:%1%3“ (%4 … %5)")
                                 .arg(dalkstafur(u.d))
                                 .arg(u.r1)
                                 .arg(u.r2)
                                 .arg(u.fyrsta, u.sidasta));
    return n;
}

} // namespace

// Workbooks of typed rows (slembilina(): rows with and without keys, values typed,
// computed from other cells, summed over the rows above, or both, texts in every
// column, captions with and without numbers, notes with their dates or a second text,
// texts beside the grid's columns, values computed beside the comments) added below a
// sheet's data or above its headings, each read as the user reads it and held to the
// model above: every row stored, refused by its cell with nothing sent, or passed over
// by its written rule, a note named.
TEST_F(RegistrationWorkbookImport, TypedRowsComeToWhatTheModelSays)
{
    const QStringList an = vistarFullrar();
    ASSERT_EQ(an.size(), 8) << an.join('\n').toStdString();
    const int linaEftir[] = {0, 10, 0, 8, 9, 8, 8}; // the row under each sheet's data, by fullBok()'s order
    const QList<int> blod{1, 3, 4, 5, 6};
    int hafnadar = 0, vistadar = 0, nefndar = 0, ofar = 0, reiknadar = 0;
    for (unsigned fraeid = 1; fraeid <= 1800; ++fraeid) {
        std::mt19937 g(fraeid);
        const int sida = blod.at(int(g() % unsigned(blod.size())));
        int r = linaEftir[sida] + (sida != 6 && g() % 5 == 0 ? 1 : 0);
        int rOfar = 2;
        const int fjoldi = 1 + int(g() % 3);
        QList<Sida> bok = fullBok();
        QList<Slembilina> linur;
        for (int i = 0; i < fjoldi; ++i) {
            // A row above the headings (under the sheet's title), or below the data.
            const bool ofan = g() % 4 == 0;
            linur << slembilina(sida, ofan ? rOfar++ : r++, int(fraeid % 30) * 3 + i, g);
            QVariantList holf = linur.last().holf;
            if (!linur.last().hja.isEmpty()) {
                while (holf.size() < (sida == 1 ? 22 : sida == 3 ? 11 : sida == 6 ? 19 : 6))
                    holf << QVariant();
                holf << linur.last().hja;
            }
            (ofan ? bok[sida].ofan : bok[sida].linur) << qMakePair(linur.last().rod, holf);
        }
        // The sheet's title, as the template writes it (its name), or another text there.
        QString titill;
        if (!bok.at(sida).ofan.isEmpty()) {
            titill = g() % 4 == 0 ? QStringLiteral("Titill blaðsins") : bok.at(sida).nafn;
            bok[sida].ofan.prepend(qMakePair(1, QVariantList{titill}));
            ++ofar;
        }
        // In the sheet's order: above the headings first.
        std::stable_sort(linur.begin(), linur.end(), [](const Slembilina &a, const Slembilina &b) { return a.rod < b.rod; });
        SCOPED_TRACE(QStringLiteral("seed %1, sheet %2").arg(fraeid).arg(bok.at(sida).nafn).toStdString());
        // Above the headings a row of one text alone, no key, is no row of data: it is
        // named (on the comments' sheet refused, below).
        for (Slembilina &l : linur) {
            if (l.rod >= 6 || sida == 5 || l.lykill)
                continue;
            QVariantList holf = l.holf;
            if (!l.hja.isEmpty())
                holf << l.hja;
            const auto tomur = [](const QVariant &v) { return !v.isValid() || v.toString().isEmpty(); };
            const qsizetype fjoldi = std::count_if(holf.cbegin(), holf.cend(), [&](const QVariant &v) { return !tomur(v); });
            const auto eini = std::find_if(holf.cbegin(), holf.cend(), [&](const QVariant &v) { return !tomur(v); });
            if (fjoldi == 1 && eini->typeId() == QMetaType::QString && !eini->toString().startsWith('=')) {
                l.sp = {Slegid::Hvad::Snidmat};
                l.nefndir.clear();
                if (l.hja.isEmpty())
                    l.nefndir << QStringLiteral("„%1!%2%3“ (%4)")
                                     .arg(bok.at(sida).nafn, dalkstafur(int(eini - holf.cbegin()) + 1))
                                     .arg(l.rod)
                                     .arg(eini->toString());
            }
        }
        // Texts alone are data above the sheet's last row whose key is typed, the
        // workbook's own rows (below the headings) having theirs; a caption below it.
        for (qsizetype i = 0; i < linur.size(); ++i) {
            Slembilina &l = linur[i];
            if (l.sp.hvad != Slegid::Hvad::Textar)
                continue;
            bool lykillNedar = l.rod < 6;
            for (qsizetype j = i + 1; j < linur.size(); ++j)
                lykillNedar = lykillNedar || linur.at(j).lykill;
            if (lykillNedar) {
                l.sp = {Slegid::Hvad::Hafnad, l.sp.hafnadOfar};
                l.nefndir.clear();
            }
        }
        // What the model says: the first refusal (on the units' sheet a row taken by its
        // closure before one passed over for it), else the records, the notes named.
        // A units' row is taken by its first field: "A", or beginning with B, C, E or S.
        const auto tekinn = [](const Slembilina &l) {
            const QString f = l.holf.value(0).toString().trimmed();
            return f == QLatin1String("A") || (!f.isEmpty() && QStringLiteral("BCES").contains(f.front()));
        };
        QString hafnad;
        for (const bool tekin : {true, false})
            for (const Slembilina &l : linur)
                if (hafnad.isEmpty() && l.sp.hvad == Slegid::Hvad::Hafnad && (sida != 1 || tekin == tekinn(l)))
                    hafnad = l.sp.reitur;
        if (sida == 5) {
            // The comments: above the headings the title alone (another text there, or a
            // row, refused by its first cell); below them, to the second blank row, every
            // row is the comments' (one blank row between them is inside the data); then a
            // number computed or a text in its column, a comment's row first.
            hafnad.clear();
            if (!titill.isEmpty() && titill != bok.at(sida).nafn)
                hafnad = QStringLiteral("Athugasemdir!A1");
            for (const Slembilina &l : linur)
                if (hafnad.isEmpty() && l.rod < 6)
                    hafnad = l.sp.fyrsti;
            for (const Slembilina &l : linur)
                if (hafnad.isEmpty() && l.rod > 6)
                    hafnad = l.sp.annarTexti;
            for (const bool tekin : {true, false})
                for (const Slembilina &l : linur)
                    if (hafnad.isEmpty() && !l.sp.hafnadNumer.isEmpty()
                        && tekin == (l.sp.hvad == Slegid::Hvad::Athugasemd))
                        hafnad = l.sp.hafnadNumer;
        }
        QStringList nefnd0;
        if (!titill.isEmpty() && titill != bok.at(sida).nafn)
            nefnd0 << QStringLiteral("„%1!A1“ (%2)").arg(bok.at(sida).nafn, titill);
        QStringList nefnd = nefnd0, lyklar, athugasemdir, nyjarAth;
        QList<int> numerar{1};
        for (const Slembilina &l : linur)
            if (l.sp.hvad == Slegid::Hvad::Athugasemd)
                numerar << (l.sp.numer.isEmpty() ? 0 : l.sp.numer.toInt());
        for (qsizetype i = 0, k = 1; i < linur.size(); ++i) {
            const Slembilina &l = linur.at(i);
            nefnd << l.nefndir;
            if (!l.hja.isEmpty())
                nefnd << QStringLiteral("„%1!%2%3“ (%4)")
                             .arg(bok.at(sida).nafn, dalkstafur(sida == 1 ? 23 : sida == 3 ? 12 : sida == 6 ? 20 : 7))
                             .arg(l.rod)
                             .arg(l.hja);
            if (l.sp.hvad == Slegid::Hvad::Faersla)
                lyklar << l.sp.lykill;
            if (l.sp.hvad == Slegid::Hvad::Athugasemd) {
                // A line number left blank is a new line after every number the sheet and
                // the register hold (none), named with the comment's first text's cell.
                if (numerar.at(k) == 0) {
                    numerar[k] = *std::max_element(numerar.cbegin(), numerar.cend()) + 1;
                    int d = 1;
                    while (d < l.holf.size() && (d == 2 || l.holf.at(d - 1).toString().isEmpty()))
                        ++d;
                    nyjarAth << QStringLiteral("„Athugasemdir!%1%2“ (lína %3)").arg(dalkstafur(d)).arg(l.rod).arg(numerar.at(k));
                }
                athugasemdir << QString::number(numerar.at(k++)) + ";" + l.sp.lykill;
            }
        }
        if (sida == 5) {
            nefnd = reiknudNefnd(linur);
            reiknadar += int(nefnd.size());
        }
        boxes->clear();
        velja(bok, true);
        lesa();
        if (!hafnad.isEmpty()) {
            ++hafnadar;
            EXPECT_EQ(sent(), QStringList{});
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_TRUE(boxes->last().text.contains("„" + hafnad + "“")) << boxes->last().text.toStdString();
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        // The filled-in workbook's requests, each, with the records added after their kind's.
        QStringList nyjar = sent(std::initializer_list<int>{613, 614, 615, 617, 713});
        for (const QString &l : an) {
            if (!l.startsWith(QLatin1String("611\t"))) {
                EXPECT_TRUE(nyjar.removeOne(l)) << l.toStdString();
            }
        }
        QStringList fengnir, fengnarAth;
        for (const QString &l : nyjar) {
            const QStringList f = l.split(';');
            if (l.startsWith(QLatin1String("613\t")))
                fengnir << f.value(2);
            else if (l.startsWith(QLatin1String("614\t")))
                fengnir << f.value(3);
            else if (l.startsWith(QLatin1String("615\t")))
                fengnir << f.value(3) + ";" + f.value(5);
            else if (l.startsWith(QLatin1String("617\t")))
                fengnarAth << f.value(2) + ";" + f.value(3);
            else
                ADD_FAILURE() << l.toStdString();
        }
        EXPECT_EQ(fengnir, lyklar);
        EXPECT_EQ(fengnarAth, athugasemdir);
        vistadar += int(lyklar.size() + athugasemdir.size());
        nefndar += int(nefnd.size());
        const QString nyjarOrd = nyjarAth.isEmpty() ? QString()
            : (nyjarAth.size() == 1 ? ". Ný athugasemd: " : ". Nýjar athugasemdir: ") + nyjarAth.join(", ") + ".";
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð" + nyjarOrd
                                                 + (nefnd.isEmpty() ? QString()
                                                                    : (nyjarOrd.isEmpty() ? ". " : " ")
                                                                        + QStringLiteral("Ekki lesið inn: ") + nefnd.join(", ")
                                                                        + "."));
        // The account: each cell written is in one entry at most, named or stored, and
        // each value stored is one cell's text, never two glued. The cells named, a run
        // down a column ("E8:E10") as its cells.
        const QHash<QString, int> nefndir =
            nefndirReitir(korvall::statusLineText().section(QStringLiteral("Ekki lesið inn: "), 1));
        for (auto it = nefndir.cbegin(); it != nefndir.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "named twice: " << it.key().toStdString();
        QStringList textar; // every text written into the sheet, each one cell's
        for (const auto &[rod, holf] : bok.at(sida).linur + bok.at(sida).ofan)
            for (const QVariant &v : holf)
                if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                    textar << v.toString();
        const int dalkar = sida == 1 ? 18 : sida == 3 ? 9 : sida == 4 ? 4 : sida == 5 ? 4 : 7;
        for (const Slembilina &l : linur) {
            const bool geymd = l.sp.hvad == Slegid::Hvad::Faersla || l.sp.hvad == Slegid::Hvad::Athugasemd;
            for (int d = 1; geymd && d <= std::min(dalkar, int(l.holf.size())); ++d)
                if (const QVariant &v = l.holf.at(d - 1); v.isValid() && !v.toString().isEmpty()) {
                    EXPECT_FALSE(nefndir.contains(bok.at(sida).nafn + "!" + dalkstafur(d) + QString::number(l.rod)))
                        << "stored and named: " << dalkstafur(d).toStdString() << l.rod;
                }
        }
        for (const QString &a : fengnarAth) {
            EXPECT_TRUE(textar.contains(a.section(';', 1)) || a.section(';', 1) == QLatin1String("Þak endurnýjað"))
                << "no one cell's text: " << a.toStdString();
        }
        for (const QString &k : fengnir) {
            EXPECT_TRUE(textar.contains(k.section(';', 0, 0)) && (!k.contains(';') || textar.contains(k.section(';', 1))))
                << "no typed key: " << k.toStdString();
        }
    }
    // The road covered every outcome, above the headings and beside the comments too.
    EXPECT_GT(hafnadar, 300);
    EXPECT_GT(vistadar, 600);
    EXPECT_GT(nefndar, 400);
    EXPECT_GT(ofar, 400);
    EXPECT_GT(reiknadar, 150);
}

namespace {

// The demo: the garage's table opened from its hub as the demo user does, and the
// workbook korvall-demoworkbook writes read into it against the demo scenarios.
class RegistrationWorkbookImportDemo : public GarageTableDemo
{
protected:
    void prepare() override
    {
        korvall::main::doors().CMDialog1 = [this]() -> CommonDialog * { return &skrarval; };
    }
    void restore() override { korvall::main::doors().CMDialog1 = savedDialog; }

    Skrarval skrarval;
    OpnadarSkrar opnadar;
    std::function<CommonDialog *()> savedDialog = korvall::main::doors().CMDialog1;
};

} // namespace

TEST_F(RegistrationWorkbookImportDemo, TheGaragesWorkbookIsReadIntoItsTable)
{
    settle();
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud->mdiArea()->setActiveSubWindow(sub);
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, 3); // the garage, part 02
    QTest::mouseClick(frmVMhl::loaded()->butSkra(), Qt::LeftButton);
    settle();
    frmNyRein *w = frmNyRein::loaded();
    ASSERT_NE(w, nullptr);
    w->tabLysing()->setCurrentIndex(3);
    settle();

    QTemporaryDir dir;
    const QString slod = dir.filePath(QStringLiteral("bilskur.xlsx"));
    QString villa;
    ASSERT_TRUE(korvall::demo::writeRegistrationWorkbook(slod, &villa)) << villa.toStdString();
    skrarval.svar = slod;
    QTest::mouseClick(w->Command1(0), Qt::LeftButton);
    EXPECT_EQ(opnadar.skrar, QStringList{slod});
    server.clearLog();
    QTest::mouseClick(w->Command1(1), Qt::LeftButton);
    settle();

    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    QStringList kodar;
    for (const QString &l : server.requestLines(QList<int>{611, 613, 614, 615, 617, 713}))
        kodar << l.section('\t', 0, 0);
    EXPECT_EQ(kodar, (QStringList{"614", "614", "611", "615", "613", "613", "617", "617", "617", "713"}));
    EXPECT_EQ(w->sprEiningar(0)->text(6, 1), "30,4");
    EXPECT_EQ(w->sprAth()->text(1, 3), "Mælt upp í september 2020.");
    // The demo user may set the table's date: the cover's is taken.
    EXPECT_EQ(server.requestLines(QList<int>{713}).value(0).section(';', -3, -3), "15.09.2020");
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
}

namespace {

// The demo garage's table there and back: "Skrifa skráningu" writes it into the demo's
// template, the user opens the workbook in a spreadsheet program (LibreOffice, in an
// English locale), changes one cell and saves it, and "E&xcel gögn" reads it back.
// workbooks/hringferd.xlsx is that workbook, made by workbooks/make-workbooks.py from
// what DISABLED_WritesTheExport writes; CI reads the committed file.
const QList<int> kVistanir{613, 614, 615, 617, 713};

class RegistrationWorkbookRoundTrip : public GarageTableDemo
{
protected:
    void prepare() override
    {
        korvall::main::doors().CMDialog1 = [this]() -> CommonDialog * { return &skrarval; };
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
        savedFiles = qgetenv("KORVALL_FILES");
        qputenv("KORVALL_FILES", files.filePath(QStringLiteral("demo")).toUtf8());
    }
    void restore() override
    {
        korvall::main::doors().CMDialog1 = savedDialog;
        if (savedFiles.isEmpty())
            qunsetenv("KORVALL_FILES");
        else
            qputenv("KORVALL_FILES", savedFiles);
        HreinsaRettindi();
    }

    // What the table sends when every row is stored: every tab visited first, as the
    // export reloads them, and "Sameign" left in front.
    QStringList vistadarLinur(frmNyRein *w)
    {
        auto *tabEin = w->findChild<QTabWidget *>(QStringLiteral("tabEin"));
        EXPECT_NE(tabEin, nullptr);
        for (const int t : {0, 1, 2, 4, 3}) {
            w->tabLysing()->setCurrentIndex(t);
            settle();
            if (t == 1 && tabEin) {
                tabEin->setCurrentIndex(1);
                settle();
            }
        }
        server.clearLog();
        skraningarsnid::vistaToflu(w);
        return server.requestLines(kVistanir);
    }

    // "Skrifa skráningu" into the demo's template (or into snidmat, a template of the
    // test's), the workbook saved at ut.
    void skrifaUt(frmNyRein *w, const QString &ut, const std::function<void(const QString &)> &snidmat = {})
    {
        const QString snid = files.filePath(QStringLiteral("skraningartafla.xlsx"));
        QString villa;
        QFile::remove(snid);
        if (snidmat)
            snidmat(snid);
        else
            ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(snid, &villa)) << villa.toStdString();
        ASSERT_TRUE(korvall::writeProfileString(korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("dovazu.ini")),
                                                QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid));
        QFile::remove(ut);
        skrarval.svar = ut;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel")), Qt::LeftButton);
        settle();
        ASSERT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        ASSERT_TRUE(QFile::exists(ut));
    }

    // A cell typed into a workbook: a text, a number, a formula beginning with "=", or
    // (an empty text) its contents gone.
    struct Reitur
    {
        const char *blad;
        int r, d;
        QVariant gildi;
    };
    // The workbook at ut with the cells typed into it as a user types them, saved at slod.
    static void slaInn(const QString &ut, const QList<Reitur> &reitir, const QString &slod)
    {
        korvall::XlsxReader lesari;
        ASSERT_TRUE(lesari.open(ut));
        korvall::WorkbookWriter bok;
        ASSERT_TRUE(bok.copyWorkbook(lesari, false));
        for (const Reitur &r : reitir) {
            const int blad = bok.sheetIndex(QString::fromUtf8(r.blad));
            if (r.gildi.typeId() == QMetaType::Double)
                bok.setNumber(blad, r.r, r.d, r.gildi.toDouble());
            else if (r.gildi.toString().startsWith('='))
                bok.setFormula(blad, r.r, r.d, r.gildi.toString());
            else if (r.gildi.toString().isEmpty())
                bok.clear(blad, r.r, r.d);
            else
                bok.setText(blad, r.r, r.d, r.gildi.toString());
        }
        ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
    }

    // "&Opna Excel" choosing the workbook at slod, then "E&xcel gögn": the rows stored.
    QStringList lesaInn(frmNyRein *w, const QString &slod)
    {
        skrarval.svar = slod;
        QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        server.clearLog();
        boxes->clear();
        QTest::mouseClick(w->Command1(1), Qt::LeftButton);
        settle();
        return server.requestLines(kVistanir);
    }

    Skrarval skrarval;
    OpnadarSkrar opnadar;
    QTemporaryDir files;
    QByteArray savedFiles;
    std::function<CommonDialog *()> savedDialog = korvall::main::doors().CMDialog1;
};

} // namespace

// Writes the export the round trip's workbook is made from, to the path in
// KORVALL_ROUNDTRIP_EXPORT (run by make-workbooks.py, not by the suite).
TEST_F(RegistrationWorkbookRoundTrip, DISABLED_WritesTheExport)
{
    const QString ut = qEnvironmentVariable("KORVALL_ROUNDTRIP_EXPORT");
    ASSERT_FALSE(ut.isEmpty());
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
}

// A template of General cells only, as a user starts one in a new workbook (the six
// sheets, each data sheet's headings in row 6, the cover's computation state and a
// version 3 text), or with numbers formats where the table keeps texts and shares: "0"
// on the space numbers and "0.00" on the shares.
void almenntSnid(const QString &slod, bool talnasnid)
{
    korvall::WorkbookWriter bok;
    for (const QString &blad : bt::bladSkraningarbokar()) {
        const int s = bok.addSheet(blad);
        bok.setText(s, 1, 1, blad);
        const QHash<int, QString> h = snidmatsfyrirsagnir().value(blad);
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            bok.setText(s, 6, it.key(), it.value());
    }
    bok.setText(0, 12, 2, QStringLiteral("Reikningi lokið"));
    bok.setText(0, 21, 1, QStringLiteral("Skráningartafla útgáfa 3.0"));
    for (int r = 8; talnasnid && r <= 30; ++r) {
        for (const auto &[blad, d, snid] : {std::tuple{3, 7, "0.00"}, {3, 2, "0"}, {5, 2, "0"}, {5, 5, "0"}}) {
            bok.setNumber(blad, r, d, 0, QString::fromUtf8(snid));
            bok.clear(blad, r, d);
        }
    }
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

// Writes the export into the General template, for the LibreOffice round trip's
// workbook (run by make-workbooks.py, not by the suite).
TEST_F(RegistrationWorkbookRoundTrip, DISABLED_WritesTheExportIntoAGeneralTemplate)
{
    const QString ut = qEnvironmentVariable("KORVALL_ROUNDTRIP_EXPORT");
    ASSERT_FALSE(ut.isEmpty());
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut, [](const QString &s) { almenntSnid(s, false); }));
}

// The export into a template whose formats know nothing of the table (General cells,
// or numbers formats on the space numbers and the shares) read back sends what the
// table held, the share of 100 per cent as 100 and the keys with their zeros: read
// straight back, and (the General one) as LibreOffice saved it
// (workbooks/hringferd-almennt.xlsx, made by make-workbooks.py).
TEST_F(RegistrationWorkbookRoundTrip, TheExportIntoAPlainTemplateReadBackSendsWhatTheTableHeld)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QStringList vaent = vistadarLinur(w);
    ASSERT_EQ(vaent.filter(QStringLiteral(";100,0000;")).size(), 1) << vaent.join('\n').toStdString();
    QTemporaryDir dir;
    for (const bool talnasnid : {false, true}) {
        SCOPED_TRACE(talnasnid ? "numbers formats" : "General");
        const QString slod = dir.filePath(QStringLiteral("almennt.xlsx"));
        ASSERT_NO_FATAL_FAILURE(skrifaUt(w, slod, [talnasnid](const QString &s) { almenntSnid(s, talnasnid); }));
        EXPECT_EQ(lesaInn(w, slod), vaent);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
    const QString endurvistud = dir.filePath(QStringLiteral("hringferd-almennt.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/workbooks/hringferd-almennt.xlsx"),
                            endurvistud));
    EXPECT_EQ(lesaInn(w, endurvistud), vaent);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// What the program writes, it reads back, whatever template the settings name: the
// export into a template whose data sheets hold no headings, and into one whose sheets
// are empty, read straight back sends what the table held, with no box; the export
// wrote the headings (and the cover's labels and computation state) the import looks
// for where the template lacks them.
TEST_F(RegistrationWorkbookRoundTrip, TheExportIntoATemplateWithoutHeadingsReadsBackToWhatItWrote)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QStringList vaent = vistadarLinur(w);
    ASSERT_EQ(vaent.size(), 8) << vaent.join('\n').toStdString();
    QTemporaryDir dir;
    for (const bool tomt : {false, true}) {
        SCOPED_TRACE(tomt ? "six empty sheets" : "no headings");
        const QString slod = dir.filePath(QStringLiteral("ut.xlsx"));
        ASSERT_NO_FATAL_FAILURE(skrifaUt(w, slod, [tomt](const QString &s) { skraningarsnid::snidAnFyrirsagna(s, tomt); }));
        EXPECT_EQ(lesaInn(w, slod), vaent);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    }
}

// The export writes a heading over every column the import reads, the comments' number
// too, where its template leaves the heading's cell empty: every data sheet of the
// export into the demo's template is headed over each column its grid takes.
TEST_F(RegistrationWorkbookRoundTrip, TheExportHeadsEveryColumnTheImportReads)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString slod = dir.filePath(QStringLiteral("ut.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, slod));
    korvall::XlsxReader bok;
    ASSERT_TRUE(bok.open(slod));
    for (const bt::Bladsnid &s : bt::bladsnid()) {
        const std::optional<korvall::XlsxSheet> blad = bok.sheet(s.blad);
        ASSERT_TRUE(blad) << s.blad.toStdString();
        for (int d = 1; d <= s.dalkar; ++d) {
            const korvall::XlsxCell *c = blad->cell(6, d);
            EXPECT_TRUE(c && bt::erFyrirsogn(bt::bokardalkur(s.blad, 0, d), c->text))
                << s.blad.toStdString() << " " << d << ": " << (c ? c->text.toStdString() : std::string("(empty)"));
        }
    }
}

// A template whose headings the import would not know (a sheet headed in English) is
// refused before anything is written, naming its cell and the heading the import
// looks for there: the export would not be read back. What the export writes is read
// back before it is saved too: a workbook the import would read otherwise than the
// register holds (a template's example floor below the floors' end, which the import
// would refuse; a cover whose land number's label stands beside another cell than the
// one the export writes) is not written, and the box says why, naming the cell.
TEST_F(RegistrationWorkbookRoundTrip, AnExportTheImportCouldNotReadBackIsRefused)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString snid = files.filePath(QStringLiteral("skraningartafla.xlsx"));
    const QString aftur = "Í skráningartöfluna " + snid
        + " var ekkert skrifað: skráningin yrði ekki lesin aftur inn eins og skráin geymir hana. ";
    const struct
    {
        const char *name;
        std::function<void(korvall::WorkbookWriter &)> breyta;
        QString kassi;
    } cases[] = {
        {"the floors headed in English",
         [](korvall::WorkbookWriter &bok) {
             const int haedir = bok.sheetIndex(QStringLiteral("Hæðir"));
             int d = 1;
             for (const char *h : {"Floor", "Name", "Area m2", "Volume m3"})
                 bok.setText(haedir, 6, d++, QString::fromUtf8(h));
         },
         "Í skráningartöflunni " + snid
             + " er „Floor“ í reitnum „Hæðir!A6“, þar sem fyrirsögnin „Hæð“ á að standa, og engin fyrirsögn blaðsins "
               "finnst: skráningin yrði ekki lesin aftur inn. Ekkert var skrifað."},
        {"an example floor below the floors' end",
         [](korvall::WorkbookWriter &bok) {
             const int haedir = bok.sheetIndex(QStringLiteral("Hæðir"));
             bok.setText(haedir, 18, 1, QStringLiteral("09"));
             bok.setText(haedir, 18, 2, QStringLiteral("Dæmi"));
         },
         aftur + "Reitur „Hæðir!A18“ inniheldur „09“ neðan við aðra auðu línu blaðsins (línu 11), þar sem því lýkur: "
                 "línan yrði ekki lesin inn. Eyddu annarri auðu línunni ofan við hana eigi línan að lesast inn, "
                 "annars línunni."},
        {"the land number's label beside another cell",
         [](korvall::WorkbookWriter &bok) {
             const int forsida = bok.sheetIndex(QStringLiteral("Forsíða"));
             bok.clear(forsida, 8, 4);
             bok.setText(forsida, 10, 4, QStringLiteral("Landeignanúmer"));
         },
         aftur + "Reitur „Forsíða!E10“ við merkið „Landeignanúmer“ yrði lesinn sem landeignanúmerið, en það er "
                 "skrifað í reitinn „Forsíða!E8“."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QTemporaryDir tmp;
            const QString demo = tmp.filePath(QStringLiteral("demo.xlsx"));
            ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(demo));
            korvall::XlsxReader lesari;
            ASSERT_TRUE(lesari.open(demo));
            korvall::WorkbookWriter bok;
            ASSERT_TRUE(bok.copyWorkbook(lesari, false));
            c.breyta(bok);
            QFile::remove(snid);
            ASSERT_TRUE(bok.save(snid)) << bok.errorString().toStdString();
        }
        ASSERT_TRUE(korvall::writeProfileString(korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("dovazu.ini")),
                                                QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid));
        const QString ut = dir.filePath(QStringLiteral("ut.xlsx"));
        skrarval.svar = ut;
        boxes->clear();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel")), Qt::LeftButton);
        settle();
        EXPECT_FALSE(QFile::exists(ut));
        EXPECT_EQ(boxes->texts(), QStringList{c.kassi});
    }
}

// Read back, the workbook sends what the table held: the sizes, the floors, the
// comments, the structures, the shares (100 per cent, shown so by the template's
// percent format) and the table's date, and the changed cell (the ground floor's area,
// 34.7 to 36.2) as changed.
TEST_F(RegistrationWorkbookRoundTrip, EveryValueReadBackIsTheOneExported)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QStringList vaent = vistadarLinur(w);
    ASSERT_EQ(vaent.size(), 8) << vaent.join('\n').toStdString();
    ASSERT_EQ(vaent.filter(QStringLiteral(";100,0000;")).size(), 1) << vaent.join('\n').toStdString();
    for (QString &l : vaent)
        l.replace(QStringLiteral(";01;Jarðhæð;34,7;"), QStringLiteral(";01;Jarðhæð;36,2;"));

    QTemporaryDir dir;
    const QString slod = dir.filePath(QStringLiteral("hringferd.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/workbooks/hringferd.xlsx"), slod));
    EXPECT_EQ(lesaInn(w, slod), vaent);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// The export read straight back, never opened in a spreadsheet program: its formulas
// carry the results the export computed, so the workbook is taken and every value
// sent is the one exported.
TEST_F(RegistrationWorkbookRoundTrip, TheExportReadStraightBackSendsWhatItWrote)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString slod = dir.filePath(QStringLiteral("beint.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, slod));
    const QStringList vaent = vistadarLinur(w);
    ASSERT_EQ(vaent.size(), 8) << vaent.join('\n').toStdString();

    EXPECT_EQ(lesaInn(w, slod), vaent);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
}

// The export into the demo's template, filled in a spreadsheet program with 1 to 12
// floors: typed down to the template's totals row ("Hæðir samtals" with its sums, row
// 16) and past it by rows inserted above it (the totals moved down, their sums
// widened), each floor number typed as text. Read back, every floor is sent and the
// totals are not, also with a blank row between the part and its floors. A floor's
// area typed as text is refused naming the cell.
TEST_F(RegistrationWorkbookRoundTrip, TheExportFilledPastItsTotalsRowReadsBack)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QStringList vaent = vistadarLinur(w);
    QList<int> haedir;
    for (int i = 0; i < vaent.size(); ++i)
        if (vaent.at(i).startsWith(QLatin1String("613\t")))
            haedir << i;
    ASSERT_FALSE(haedir.isEmpty()) << vaent.join('\n').toStdString();
    const QString hlutinn = vaent.at(haedir.first());
    const QString fremst = hlutinn.section(';', 0, 1) + ';', aftast = hlutinn.section(';', -2);

    QTemporaryDir dir;
    const QString ut = dir.filePath(QStringLiteral("utflutt.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
    // The floors typed into the export; bil: a blank row left above them.
    const auto fylla = [&](const QString &slod, int fjoldi, bool textatolur, bool bil) {
        korvall::XlsxReader lesari;
        ASSERT_TRUE(lesari.open(ut));
        korvall::WorkbookWriter bok;
        ASSERT_TRUE(bok.copyWorkbook(lesari, false));
        const int blad = bok.sheetIndex(QStringLiteral("Hæðir"));
        for (int r = 9; r <= 15; ++r)
            for (int d = 1; d <= 4; ++d)
                bok.clear(blad, r, d);
        const int fyrsta = bil ? 10 : 9;
        for (int i = 1; i <= fjoldi; ++i) {
            const int r = fyrsta + i - 1;
            bok.setText(blad, r, 1, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
            bok.setText(blad, r, 2, QStringLiteral("Hæð %1").arg(i));
            if (textatolur)
                bok.setText(blad, r, 3, QStringLiteral("%1,5").arg(10 * i));
            else
                bok.setNumber(blad, r, 3, 10 * i + 0.5);
            bok.setNumber(blad, r, 4, 30 * i);
        }
        const int sidasta = fyrsta + fjoldi - 1, samtals = std::max(16, sidasta + 1);
        bok.setText(blad, samtals, 2, QStringLiteral("Hæðir samtals"));
        bok.setFormula(blad, samtals, 3, QStringLiteral("SUM(C9:C%1)").arg(std::max(15, sidasta)));
        bok.setFormula(blad, samtals, 4, QStringLiteral("SUM(D9:D%1)").arg(std::max(15, sidasta)));
        ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
    };
    for (int fjoldi = 1; fjoldi <= 12; ++fjoldi) {
        SCOPED_TRACE(fjoldi);
        const QString slod = dir.filePath(QStringLiteral("haedir%1.xlsx").arg(fjoldi));
        ASSERT_NO_FATAL_FAILURE(fylla(slod, fjoldi, false, false));
        QStringList lesnar = vaent.mid(0, haedir.first());
        lesnar << hlutinn;
        for (int i = 1; i <= fjoldi; ++i)
            lesnar << fremst + QStringLiteral("%1;Hæð %2;%3,5;%4,0;").arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(10 * i).arg(30 * i)
                    + aftast;
        lesnar << vaent.mid(haedir.last() + 1);
        EXPECT_EQ(lesaInn(w, slod), lesnar);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
    // One blank row between the part's row and its floors is the one the sheet allows.
    {
        const QString slod = dir.filePath(QStringLiteral("bil.xlsx"));
        ASSERT_NO_FATAL_FAILURE(fylla(slod, 3, false, true));
        QStringList lesnar = vaent.mid(0, haedir.first());
        lesnar << hlutinn;
        for (int i = 1; i <= 3; ++i)
            lesnar << fremst + QStringLiteral("%1;Hæð %2;%3,5;%4,0;").arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(10 * i).arg(30 * i)
                    + aftast;
        lesnar << vaent.mid(haedir.last() + 1);
        EXPECT_EQ(lesaInn(w, slod), lesnar);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
    const struct
    {
        const char *name;
        bool textatolur, bil;
        QString kassi;
    } hafnad[] = {
        {"an area typed as text", true, false, "Reitur „Hæðir!C9“ inniheldur „10,5“, ekki tölu í dálkinum „Botn flötur m2“."},
    };
    for (const auto &c : hafnad) {
        SCOPED_TRACE(c.name);
        const QString slod = dir.filePath(QStringLiteral("hafnad.xlsx"));
        ASSERT_NO_FATAL_FAILURE(fylla(slod, 3, c.textatolur, c.bil));
        EXPECT_EQ(lesaInn(w, slod), QStringList{});
        EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("hafnad.xlsx", c.kassi)});
    }
}

// The program's own export, typed into as a user types into it: a floor typed with its
// number forgotten, a unit with its space number forgotten or a blank, and a share with
// neither key are each refused naming the cell, nothing sent; a total with its sums
// above the part's row (the template's empty row 7), a total's caption moved into the
// floor column and a unit's sum captioned in its space column are passed over, and
// the workbook reads back as the table was.
TEST_F(RegistrationWorkbookRoundTrip, TheExportTypedIntoIsStoredAsTypedOrRefusedByItsCell)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QStringList vaent = vistadarLinur(w);
    ASSERT_EQ(vaent.size(), 8) << vaent.join('\n').toStdString();
    QTemporaryDir dir;
    const QString ut = dir.filePath(QStringLiteral("utflutt.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
    const struct
    {
        const char *name;
        QList<Reitur> reitir;
        QString kassi; // the refusal's cause; none: read back as the table was
        bool athugasemd = false; // and the comment typed stored after the table's
    } cases[] = {
        {"floor 02 typed with its number forgotten",
         {{"Hæðir", 10, 2, "Ris"}, {"Hæðir", 10, 3, 20.5}, {"Hæðir", 10, 4, 50.0}},
         "Reitur „Hæðir!A10“ er auður: Vantar hæðarnúmer."},
        {"a unit typed with its space number forgotten",
         {{"Einingar", 10, 1, "A"}, {"Einingar", 10, 3, "Geymsla"}, {"Einingar", 10, 4, "T"}, {"Einingar", 10, 6, 5.0}},
         "Reitur „Einingar!B10“ er auður: Vantar hæðarnúmer."},
        {"a unit typed with a blank for its space number",
         {{"Einingar", 10, 1, "B"}, {"Einingar", 10, 2, " "}, {"Einingar", 10, 3, "Geymsla"}, {"Einingar", 10, 6, 5.0}},
         "Reitur „Einingar!B10“ er auður: Vantar hæðarnúmer."},
        {"a share typed with neither key",
         {{"Sameign_sumra", 9, 3, "Geymsla"}, {"Sameign_sumra", 9, 6, "P"}, {"Sameign_sumra", 9, 7, 0.5}},
         "Reitur „Sameign_sumra!B9“ er auður: Vantar hæð og einingu."},
        {"the floors' totals above the part's row",
         {{"Hæðir", 7, 2, "Samtals"}, {"Hæðir", 7, 3, "=SUM(C9:C15)"}, {"Hæðir", 7, 4, "=SUM(D9:D15)"}}, ""},
        {"the totals' caption moved into the floor column",
         {{"Hæðir", 16, 1, "Hæðir samtals"}, {"Hæðir", 16, 2, ""}}, ""},
        {"a units' sum captioned in the space column",
         {{"Einingar", 11, 2, "Alls"}, {"Einingar", 11, 6, "=SUM(F8:F10)"}}, ""},
        // Only the columns the grid takes count: the template's caption in T7 makes no
        // total of the unit typed beside it.
        {"a unit typed in the template's row 7 with its space number forgotten",
         {{"Einingar", 7, 1, "A"}, {"Einingar", 7, 3, "Geymsla"}, {"Einingar", 7, 4, "T"}, {"Einingar", 7, 5, "0101"},
          {"Einingar", 7, 6, 6.0}},
         "Reitur „Einingar!B7“ er auður: Vantar hæðarnúmer."},
        // The comments have no totals: one that reads like a total is stored.
        {"a comment typed in that reads like a total", {{"Athugasemdir", 10, 1, "Íbúðir alls: 12"}}, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString slod = dir.filePath(QStringLiteral("slegin.xlsx"));
        ASSERT_NO_FATAL_FAILURE(slaInn(ut, c.reitir, slod));
        const QStringList lesnar = lesaInn(w, slod);
        if (c.athugasemd) {
            QStringList med = vaent;
            const QStringList ath = vaent.filter(QRegularExpression("^617\t"));
            ASSERT_FALSE(ath.isEmpty());
            const QString sidasta = ath.last();
            med.insert(med.indexOf(sidasta) + 1,
                       sidasta.section(';', 0, 1) + ";" + QString::number(ath.size() + 1) + ";Íbúðir alls: 12;"
                           + sidasta.section(';', 4));
            EXPECT_EQ(lesnar, med);
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        } else if (c.kassi.isEmpty()) {
            EXPECT_EQ(lesnar, vaent);
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        } else {
            EXPECT_EQ(lesnar, QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("slegin.xlsx", c.kassi)});
        }
    }
}

// The program's own export, typed into as the cases of the workbook's reading say: a
// floor whose number was forgotten beside sizes by formula, or with its area computed,
// is refused by that cell; a comment typed in a column beside the comments' is stored,
// one typed beside another comment refused by its cell (a comment is one cell's text);
// one blank row between two floors is passed over; a note below the structures, a
// signature below the floors and a caption between the units are named on the status
// line and the rest stored; a total with dashes for its sums and one below the
// structures are passed over.
TEST_F(RegistrationWorkbookRoundTrip, TheExportTypedIntoAsUsersTypeIsStoredNamedOrRefusedByItsCell)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QStringList vaent = vistadarLinur(w);
    const QStringList ath = vaent.filter(QRegularExpression("^617\t")), haedir = vaent.filter(QRegularExpression("^613\t"));
    ASSERT_EQ(ath.size(), 2) << vaent.join('\n').toStdString();
    ASSERT_EQ(haedir.size(), 2) << vaent.join('\n').toStdString();
    // vaent with the line lina of the request kodi put after that request's last line.
    const auto med = [&](const QStringList &sama, const QString &lina) {
        QStringList l = vaent;
        l.insert(l.indexOf(sama.last()) + 1, sama.last().section(';', 0, 1) + ';' + lina + sama.last().section(';', -2));
        return l;
    };
    QTemporaryDir dir;
    const QString ut = dir.filePath(QStringLiteral("utflutt.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
    const QString rett = QStringLiteral("Færsla uppfærð");
    const struct
    {
        const char *name;
        QList<Reitur> reitir;
        QString kassi = {};     // the refusal's cause
        QStringList vistad = {}; // else stored: as the table was when empty
        QString stada = {};      // and the status line's last word, "Færsla uppfærð" when empty
    } cases[] = {
        {"Hæð_2 with its sizes by formula and no number",
         {{"Hæðir", 10, 2, "Hæð_2"}, {"Hæðir", 10, 3, "=C9"}, {"Hæðir", 10, 4, "=D9"}},
         "Reitur „Hæðir!A10“ er auður: Vantar hæðarnúmer."},
        {"Kjallari with its area computed and no number", {{"Hæðir", 10, 2, "Kjallari"}, {"Hæðir", 10, 3, "=C9/2"}},
         "Reitur „Hæðir!A10“ er auður: Vantar hæðarnúmer."},
        {"a comment typed in Athugasemdir!C10", {{"Athugasemdir", 10, 3, "Gluggar endurnýjaðir 2019."}}, {},
         med(ath, "3;Gluggar endurnýjaðir 2019.;;"), rett + ". Ný athugasemd: „Athugasemdir!C10“ (lína 3)."},
        {"a comment typed beside the second", {{"Athugasemdir", 9, 4, "Sjá teikningu."}},
         "Reitur „Athugasemdir!D9“ inniheldur „Sjá teikningu.“ í sömu línu og athugasemdin í reitnum "
         "„Athugasemdir!A9“: athugasemd er texti eins reits. Sé textinn athugasemd, færðu hann í línu sína; annars eyddu honum."},
        {"one blank row between two floors",
         {{"Hæðir", 11, 1, "02"}, {"Hæðir", 11, 2, "Ris"}, {"Hæðir", 11, 3, 20.0}, {"Hæðir", 11, 4, 50.0}}, {},
         med(haedir, "02;Ris;20,0;50,0;")},
        {"a note below the structures", {{"Matshluti", 10, 1, "Heimild: teikning nr. 12 frá 2020"}}, {}, {},
         rett + ". Ekki lesið inn: „Matshluti!A10“ (Heimild: teikning nr. 12 frá 2020)."},
        {"a signature below the floors", {{"Hæðir", 11, 1, "Skráð af: Jón"}}, {}, {},
         rett + ". Ekki lesið inn: „Hæðir!A11“ (Skráð af: Jón)."},
        {"a caption between the units, a signature beside them",
         {{"Einingar", 10, 1, "2. hæð"}, {"Einingar", 8, 23, "Mælt af: Jón"}}, {}, {},
         rett + ". Ekki lesið inn: „Einingar!W8“ (Mælt af: Jón), „Einingar!A10“ (2. hæð)."},
        {"Samtals with dashes for its sums", {{"Hæðir", 16, 2, "Samtals"}, {"Hæðir", 16, 3, "—"}, {"Hæðir", 16, 4, "—"}}},
        {"Alls with sums below the structures", {{"Matshluti", 9, 1, "Alls"}, {"Matshluti", 9, 2, "=B8"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString slod = dir.filePath(QStringLiteral("slegin.xlsx"));
        ASSERT_NO_FATAL_FAILURE(slaInn(ut, c.reitir, slod));
        const QStringList lesnar = lesaInn(w, slod);
        if (!c.kassi.isEmpty()) {
            EXPECT_EQ(lesnar, QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok("slegin.xlsx", c.kassi)});
            continue;
        }
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(lesnar, c.vistad.isEmpty() ? vaent : c.vistad);
        EXPECT_EQ(korvall::statusLineText(), c.stada.isEmpty() ? rett : c.stada);
    }
}

namespace {

// The data sheets a workbook may hold, as a spreadsheet user's change touches them.
const QStringList kGagnablod{"Samantekt", "Einingar", "Sameign_sumra", "Hæðir", "Athugasemdir", "Matshluti"};

// A workbook changed as a spreadsheet user changes it: on the data sheets named (all
// when none are), the rows from fra down moved by um (a negative um deletes the rows
// above fra that it covers, which must be empty), rows and columns hidden, and the
// sheets in the reverse order.
struct Umbreyting
{
    std::string name;
    QStringList blod = {};
    int fra = 0, um = 0;
    QList<int> faldarLinur = {}, faldirDalkar = {};
    bool umsnua = false;
};

// A formula's row references moved as the spreadsheet program moves them when rows
// are deleted or inserted (the workbook's formulas read their own sheet).
QString fluttFormula(const QString &formula, int fra, int um)
{
    static const QRegularExpression tilvisun(QStringLiteral("(\"[^\"]*\")|(\\$?[A-Z]{1,3}\\$?)(\\d+)(?![\\d(])"));
    QString ut;
    qsizetype fyrr = 0;
    for (auto m = tilvisun.globalMatch(formula); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        ut += formula.mid(fyrr, t.capturedStart() - fyrr);
        fyrr = t.capturedEnd();
        if (t.hasCaptured(1) && !t.captured(1).isEmpty()) {
            ut += t.captured(1);
            continue;
        }
        const int r = t.captured(3).toInt();
        ut += t.captured(2) + QString::number(r >= fra ? r + um : r);
    }
    return ut + formula.mid(fyrr);
}

// Writes the workbook at fra changed by u to til, cell by cell: values, formulas with
// their saved results, number formats and merged ranges.
void umbreyta(const QString &fra, const QString &til, const Umbreyting &u)
{
    korvall::XlsxReader lesari;
    ASSERT_TRUE(lesari.open(fra));
    QStringList nofn = lesari.sheetNames();
    if (u.umsnua)
        std::reverse(nofn.begin(), nofn.end());
    lxw_workbook *bok = workbook_new(QFile::encodeName(til).constData());
    QHash<QString, lxw_format *> snid;
    const auto snidFyrir = [&](const QString &kodi) -> lxw_format * {
        if (kodi.isEmpty() || kodi == QLatin1String("General"))
            return nullptr;
        lxw_format *&f = snid[kodi];
        if (!f) {
            f = workbook_add_format(bok);
            format_set_num_format(f, kodi.toUtf8().constData());
        }
        return f;
    };
    for (const QString &nafn : nofn) {
        lxw_worksheet *blad = workbook_add_worksheet(bok, nafn.toUtf8().constData());
        const std::optional<korvall::XlsxSheet> sida = lesari.sheet(nafn);
        ASSERT_TRUE(sida);
        const bool breytt = u.blod.isEmpty() ? kGagnablod.contains(nafn) : u.blod.contains(nafn);
        const auto rod = [&](int r) { return breytt && u.um != 0 && r >= u.fra ? r + u.um : r; };
        for (const korvall::XlsxCell &c : sida->cells()) {
            if (breytt && u.um < 0 && c.row < u.fra && c.row >= u.fra + u.um) {
                EXPECT_TRUE(c.text.isEmpty() && !c.hasFormula()) << qPrintable(nafn) << " " << c.row;
                continue;
            }
            const auto r = lxw_row_t(rod(c.row) - 1);
            const auto d = lxw_col_t(c.column - 1);
            lxw_format *f = snidFyrir(c.numberFormat);
            const QByteArray formula = "=" + (breytt ? fluttFormula(c.formula, u.fra, u.um) : c.formula).toUtf8();
            switch (c.kind) {
            case korvall::XlsxCell::Kind::Number:
                if (c.hasFormula())
                    worksheet_write_formula_num(blad, r, d, formula.constData(), f, c.number);
                else
                    worksheet_write_number(blad, r, d, c.number, f);
                break;
            case korvall::XlsxCell::Kind::Text:
                if (c.hasFormula())
                    worksheet_write_formula_str(blad, r, d, formula.constData(), f, c.text.toUtf8().constData());
                else
                    worksheet_write_string(blad, r, d, c.text.toUtf8().constData(), f);
                break;
            case korvall::XlsxCell::Kind::Boolean:
                worksheet_write_boolean(blad, r, d, c.number != 0, f);
                break;
            case korvall::XlsxCell::Kind::Error:
            case korvall::XlsxCell::Kind::Empty:
                if (f)
                    worksheet_write_blank(blad, r, d, f);
                break;
            }
        }
        for (const QString &svid : sida->mergedRanges()) {
            const QByteArray a = svid.section(':', 0, 0).toLatin1(), b = svid.section(':', 1, 1).toLatin1();
            const lxw_row_t r1 = lxw_name_to_row(a.constData()), r2 = lxw_name_to_row(b.constData());
            const lxw_col_t d1 = lxw_name_to_col(a.constData()), d2 = lxw_name_to_col(b.constData());
            const korvall::XlsxCell *c = sida->cell(int(r1) + 1, int(d1) + 1);
            worksheet_merge_range(blad, lxw_row_t(rod(int(r1) + 1) - 1), d1, lxw_row_t(rod(int(r2) + 1) - 1), d2,
                                  c ? c->text.toUtf8().constData() : "", nullptr);
        }
        if (!breytt)
            continue;
        lxw_row_col_options falid{};
        falid.hidden = 1;
        for (const int r : u.faldarLinur)
            worksheet_set_row_opt(blad, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &falid);
        for (const int d : u.faldirDalkar)
            worksheet_set_column_opt(blad, lxw_col_t(d - 1), lxw_col_t(d - 1), LXW_DEF_COL_WIDTH, nullptr, &falid);
    }
    ASSERT_EQ(workbook_close(bok), LXW_NO_ERROR);
}

// The changes: one to all four of the empty rows above the headings deleted, on each
// data sheet alone and on all; rows inserted there; blank rows inserted where the
// template leaves space between its headings and its data; empty rows and columns
// hidden; the sheets reordered; and all of these at once.
std::vector<Umbreyting> umbreytingar(const QStringList &blod)
{
    std::vector<Umbreyting> u;
    for (int k = 1; k <= 4; ++k) {
        for (const QString &b : blod)
            u.push_back({QStringLiteral("%1 rows deleted above the headings of %2").arg(k).arg(b).toStdString(), {b},
                         2 + k, -k});
        u.push_back({QStringLiteral("%1 rows deleted above every sheet's headings").arg(k).toStdString(), {}, 2 + k, -k});
        u.push_back({QStringLiteral("%1 rows inserted above every sheet's headings").arg(k).toStdString(), {}, 2, k});
        u.push_back({QStringLiteral("%1 rows inserted above the headings of %2").arg(k).arg(blod.value(k % blod.size()))
                         .toStdString(),
                     {blod.value(k % blod.size())}, 2, k});
    }
    for (int k = 1; k <= 3; ++k)
        u.push_back({QStringLiteral("%1 blank rows inserted below every sheet's headings").arg(k).toStdString(), {}, 7,
                     k});
    // As many as end the units, which count eight blank rows from their first row of data.
    for (const QString &b : blod)
        if (b == QLatin1String("Samantekt") || b == QLatin1String("Einingar"))
            u.push_back({QStringLiteral("8 blank rows inserted below the headings of %1").arg(b).toStdString(), {b}, 7, 8});
    // The cover, tidied as every sheet is: one to four of its empty rows deleted above
    // its labels, between them and between the date and the version; rows inserted
    // above and among them.
    const QStringList forsida{QStringLiteral("Forsíða")};
    for (int k = 1; k <= 4; ++k) {
        u.push_back({QStringLiteral("%1 empty rows deleted above the cover's labels").arg(k).toStdString(), forsida, 6, -k});
        u.push_back({QStringLiteral("%1 empty rows deleted between the cover's date and version").arg(k).toStdString(),
                     forsida, 18, -k});
        u.push_back({QStringLiteral("%1 rows inserted above the cover's labels").arg(k).toStdString(), forsida, 3, k});
        u.push_back({QStringLiteral("%1 rows inserted among the cover's labels").arg(k).toStdString(), forsida, 10, k});
    }
    u.push_back({"the empty row above the cover's land number deleted", forsida, 8, -1});
    u.push_back({"the empty row above the cover's signature deleted", forsida, 11, -1});
    u.push_back({"empty rows and columns hidden", {}, 0, 0, {2, 3, 4, 5, 40}, {25, 30}});
    u.push_back({"the sheets reordered", {}, 0, 0, {}, {}, true});
    u.push_back({"two rows deleted above every sheet's headings, one inserted below them, rows hidden, sheets reordered",
                 {}, 4, -2, {2, 3}, {26}, true});
    return u;
}

} // namespace

// The program's own export of the demo garage, and the demo's filled-in workbook,
// changed as spreadsheet users change them (umbreytingar()): each changed workbook
// stores exactly what the unchanged one stores (the links' deletes aside), with no
// box. So do the export and the changed export as LibreOffice re-saved them
// (workbooks/umbreytt-*.xlsx, made by make-workbooks.py from what
// DISABLED_WritesTheChangedExport writes), and both workbooks changed in LibreOffice
// as users fill and tidy them (workbooks/tiltekt, made by make-tidied.py: a length
// check beside the comments, rows sorted with their heading row, a row moved above the
// headings, the cover's empty rows deleted or inserted, the totals' caption retyped,
// headings on two rows, signatures and notes below the data, a title above the
// headings, a title retitled, a logo's text before it, a blank row between comments),
// each naming exactly what it does not store. No import deletes the shares'
// links without writing back every share the workbook holds.
TEST_F(RegistrationWorkbookRoundTrip, AWorkbookChangedAsUsersChangeItStoresWhatItStoredBefore)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString ut = dir.filePath(QStringLiteral("utflutt.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
    const QString demo = dir.filePath(QStringLiteral("demo.xlsx"));
    ASSERT_TRUE(korvall::demo::writeRegistrationWorkbook(demo));
    const QString slod = dir.filePath(QStringLiteral("breytt.xlsx"));
    QHash<QString, QStringList> vaentAf;
    // The workbook at slod read in: what it stores, its links deleted only beside every
    // share it holds written back (vaent's).
    const auto lesinn = [&](const QString &slod, const QStringList &vaent) {
        const QStringList lesid = lesaInn(w, slod);
        if (!server.requestLines(QList<int>{611}).isEmpty()) {
            for (const QString &l : vaent.filter(QRegularExpression("^615\t"))) {
                EXPECT_TRUE(lesid.contains(l)) << "a link deleted without " << l.toStdString();
            }
        }
        return lesid;
    };
    for (const QString &upphaf : {ut, demo}) {
        SCOPED_TRACE(QFileInfo(upphaf).fileName().toStdString());
        const QStringList vaent = lesaInn(w, upphaf);
        vaentAf.insert(upphaf, vaent);
        ASSERT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        ASSERT_GE(vaent.size(), 8) << vaent.join('\n').toStdString();
        ASSERT_EQ(vaent.filter(QRegularExpression("^615\t")).size(), 1) << vaent.join('\n').toStdString();
        korvall::XlsxReader lesari;
        ASSERT_TRUE(lesari.open(upphaf));
        QStringList blod;
        for (const QString &b : lesari.sheetNames())
            if (kGagnablod.contains(b))
                blod << b;
        ASSERT_EQ(blod.size(), 5);
        for (const Umbreyting &u : umbreytingar(blod)) {
            SCOPED_TRACE(u.name);
            QFile::remove(slod);
            ASSERT_NO_FATAL_FAILURE(umbreyta(upphaf, slod, u));
            EXPECT_EQ(lesinn(slod, vaent), vaent);
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        }
    }
    // Re-saved by LibreOffice (en-US): the export as it was, and as changed.
    const QStringList vaent = lesaInn(w, ut);
    for (const char *nafn : {"umbreytt-utflutt.xlsx", "umbreytt-linur.xlsx"}) {
        SCOPED_TRACE(nafn);
        const QString afrit = dir.filePath(QString::fromUtf8(nafn));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/workbooks/") + nafn, afrit));
        EXPECT_EQ(lesinn(afrit, vaent), vaent);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
    // Filled and tidied in LibreOffice: "utflutt-" from the export, "demo-" from the
    // demo's workbook; what each names, after the import's last word.
    const QString rett = QStringLiteral("Færsla uppfærð");
    const auto nefnir = [&](const QString &nefnd) { return rett + QStringLiteral(". Ekki lesið inn: ") + nefnd + '.'; };
    const QString formula = QStringLiteral("Reitur „Athugasemdir!B%1“ inniheldur formúluna =%2(A%1%3), en dálkurinn "
                                           "„Númer“ tekur aðeins það sem slegið er inn.");
    const QString ofan = QStringLiteral("Reitur „Athugasemdir!A%1“ inniheldur „%2“ ofan við fyrirsagnir blaðsins, "
                                        "þar sem aðeins titill þess, „Athugasemdir“, stendur: athugasemd á heima neðan "
                                        "við fyrirsagnirnar.");
    const QString titillNedan = QStringLiteral("Reitur „Athugasemdir!A2“ inniheldur titil blaðsins, „Athugasemdir“, "
                                               "neðan við fyrirsagnir þess: eyddu honum þar eða færðu hann upp fyrir "
                                               "þær.");
    // One blank row below the comments is inside their data: the signature is read as
    // a comment, and its date, typed in "Númer", is no line number.
    const QString undirskrift = QStringLiteral("Reitur „Athugasemdir!B11“ inniheldur „15.09.2020“, ekki tölu í "
                                               "dálkinum „Númer“.");
    const struct
    {
        const char *skra;
        QString stada = {};
        QString kassi = {}; // refused: the cause
    } tiltekt[] = {
        {"utflutt-stafir", nefnir("„Athugasemdir!C8:C20“ (21 … 0)")},
        {"demo-stafir", nefnir("„Athugasemdir!C7:C20“ (21 … 0)")},
        {"utflutt-radad"},
        {"demo-radad"},
        {"utflutt-ofar"},
        {"demo-ofar"},
        {"utflutt-forsida-eydd7"},
        {"demo-forsida-eydd7"},
        {"utflutt-forsida-eyddar2-5"},
        {"demo-forsida-eyddar2-5"},
        {"utflutt-forsida-eyddar14-17"},
        {"demo-forsida-eyddar14-17"},
        {"utflutt-forsida-sett7"},
        {"demo-forsida-sett7"},
        {"utflutt-forsida-settar14"},
        {"demo-forsida-settar14"},
        {"utflutt-forsida-settar10"},
        {"demo-forsida-settar10"},
        {"utflutt-heild"},
        {"utflutt-total"},
        {"utflutt-heildarflotur"},
        {"utflutt-tvaer-linur"},
        {"demo-tvaer-linur"},
        {"utflutt-undirskrift", nefnir("„Einingar!A11“ (Skráð af:), „Einingar!B11“ (Jón Jónsson), „Hæðir!A11“ (Skráð "
                                       "af: Jón Jónsson), „Hæðir!B11“ (15.09.2020)")},
        {"demo-undirskrift", nefnir("„Samantekt!A10“ (Skráð af:), „Samantekt!B10“ (Jón Jónsson), „Hæðir!A10“ (Skráð af: "
                                    "Jón Jónsson), „Hæðir!B10“ (15.09.2020)")},
        {"utflutt-nafn-utan-a", nefnir("„Hæðir!B11“ (Skráð af: Jón)")},
        {"demo-nafn-utan-a", nefnir("„Hæðir!B10“ (Skráð af: Jón)")},
        {"utflutt-athugasemd-b", nefnir("„Sameign_sumra!B10“ (Athugið: sameign skipt 2020)")},
        {"demo-athugasemd-b", nefnir("„Sameign_sumra!B9“ (Athugið: sameign skipt 2020)")},
        {"utflutt-rymi-titill", nefnir("„Einingar!A3“ (Rými)")},
        {"demo-rymi-titill", nefnir("„Samantekt!A3“ (Rými)")},
        {"utflutt-stafir-b", {}, formula.arg(8).arg("LEFT", ",7")},
        {"demo-stafir-b", {}, formula.arg(7).arg("LEFT", ",7")},
        {"utflutt-lengd-b", {}, formula.arg(8).arg("LEN", "")},
        {"demo-lengd-b", {}, formula.arg(7).arg("LEN", "")},
        {"utflutt-ath-nidur", {}, ofan.arg(1).arg("Geymsla innangengt úr bílskúr.")},
        {"demo-ath-nidur", {}, ofan.arg(1).arg("Mælt upp í september 2020.")},
        {"utflutt-ath-upp", {}, titillNedan},
        {"demo-ath-upp", {}, titillNedan},
        {"utflutt-undirtitill", {}, ofan.arg(2).arg("Lyngvíkurvegur 14, bílskúr")},
        {"demo-undirtitill", {}, ofan.arg(2).arg("Lyngvíkurvegur 14, bílskúr")},
        {"utflutt-ath-undirskrift", {}, undirskrift},
        {"demo-ath-undirskrift", {}, undirskrift},
        {"utflutt-flokkar"},
        {"demo-flokkar"},
        {"utflutt-titill-heimili", nefnir("„Hæðir!C1“ (Laugavegur 1)")},
        {"demo-titill-heimili", nefnir("„Hæðir!C1“ (Laugavegur 1)")},
        {"utflutt-forsida-leidrett"},
        {"demo-forsida-leidrett"},
        {"utflutt-dagsetning", {}, ofan.arg(3).arg("Dagsetning:")},
        {"demo-dagsetning", {}, ofan.arg(3).arg("Dagsetning:")},
        // The comments' title retitled, a logo's text before the floors' title: named; a
        // blank row between two comments, inside their data.
        {"utflutt-ath-endurnefnt", nefnir("„Athugasemdir!A1“ (Athugasemdir við skráningu)")},
        {"demo-ath-endurnefnt", nefnir("„Athugasemdir!A1“ (Athugasemdir við skráningu)")},
        {"utflutt-merki", nefnir("„Hæðir!A1“ (Merki)")},
        {"demo-merki", nefnir("„Hæðir!A1“ (Merki)")},
        {"utflutt-ath-bil"},
        {"demo-ath-bil"},
    };
    for (const auto &t : tiltekt) {
        SCOPED_TRACE(t.skra);
        const QString nafn = QString::fromUtf8(t.skra) + QStringLiteral(".xlsx");
        const QString afrit = dir.filePath(nafn);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/workbooks/tiltekt/") + nafn, afrit));
        const QStringList &v = vaentAf.value(nafn.startsWith(QLatin1String("demo")) ? demo : ut);
        if (!t.kassi.isEmpty()) {
            EXPECT_EQ(lesinn(afrit, v), QStringList{});
            EXPECT_EQ(boxes->texts(), QStringList{hafnadBok(nafn, t.kassi)});
            continue;
        }
        EXPECT_EQ(lesinn(afrit, v), v);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(korvall::statusLineText(), t.stada.isEmpty() ? rett : t.stada);
        // Each cell named once at most.
        const QHash<QString, int> nefndir = nefndirReitir(korvall::statusLineText());
        for (auto it = nefndir.cbegin(); it != nefndir.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "named twice: " << it.key().toStdString();
    }
}

// Writes the export and the export with two rows deleted above every sheet's headings,
// one inserted below them and the sheets reordered, for make-workbooks.py to re-save
// through LibreOffice, into the folder KORVALL_CHANGED_EXPORTS (not run by the suite).
TEST_F(RegistrationWorkbookRoundTrip, DISABLED_WritesTheChangedExport)
{
    const QString mappa = qEnvironmentVariable("KORVALL_CHANGED_EXPORTS");
    ASSERT_FALSE(mappa.isEmpty());
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    const QString ut = mappa + QStringLiteral("/umbreytt-utflutt.xlsx");
    ASSERT_NO_FATAL_FAILURE(skrifaUt(w, ut));
    ASSERT_NO_FATAL_FAILURE(umbreyta(ut, mappa + QStringLiteral("/umbreytt-linur.xlsx"),
                                     {"", {}, 4, -2, {}, {}, true}));
}

#include "test_workbook_import.moc"
