// "Skrifa skráningu": the table reloaded and written over a copy of the template, read
// back from the saved file; where the template path is kept; the dialogs' answers and
// the saves that fail; the demo's garage into the demo's template.
#include "tablefixture.h"
#include "garagedemo.h"

#include "cellformat.h"
#include "demotemplate.h"
#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linksetup.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "packageparts.h"
#include "paths.h"
#include "profile.h"
#include "reportfiles.h"
#include "rettindi.h"
#include "skraningarbok.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "usersettings.h"
#include "workbookwriter.h"
#include "worklistsdoors.h"
#include "valuationdoors.h"
#include "buildingtabledoors.h"
#include "xlsxreader.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <deque>
#include <map>
#include <optional>

using korvall::SpreadGrid;
using korvall::WorkbookWriter;
using korvall::XlsxReader;
using korvall::XlsxSheet;
using korvall::main::CommonDialog;
namespace bt = korvall::buildingtable;

namespace {

// The user at the file dialogs: each answer in turn, a missing one cancels; what each
// dialog was asked.
class ScriptedFileDialog : public CommonDialog
{
public:
    struct Asked
    {
        int dialog;
        QString title, defaultExt, filter, fileName;
    };
    std::deque<std::optional<QString>> answers;
    QList<Asked> asked;

    int Action(int dialog) override
    {
        asked << Asked{dialog, DialogTitle, DefaultExt, Filter, FileName};
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (answer) {
            FileName = *answer;
            return 0;
        }
        return CancelError ? cdlCancel : 0;
    }
};

// The files the desktop is asked to open, none of them opened.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

// A small template: the six sheets with a head in row 7, earlier data in rows 8 to 15
// of the floors, a sum below them, a marker on the cover telling templates apart, a
// date format on the table's date, and a hidden sheet of its own.
struct Snid
{
    QString merki = QStringLiteral("venjulegt");
    QByteArray fjolvar{};
    QString anBlads{};
};

void skrifaSnid(const QString &slod, const Snid &s = {})
{
    WorkbookWriter bok;
    for (const QString &blad : bt::bladSkraningarbokar()) {
        if (blad == s.anBlads)
            continue;
        const int i = bok.addSheet(blad);
        bok.setText(i, 7, 1, blad + QStringLiteral(" dálkar"));
    }
    if (const int forsida = bok.sheetIndex(bt::kBladForsida); forsida >= 0) {
        bok.setText(forsida, 1, 1, s.merki);
        bok.setNumber(forsida, 13, 5, 1, QStringLiteral("dd.mm.yyyy"));
    }
    if (const int haedir = bok.sheetIndex(bt::kBladHaedir); haedir >= 0) {
        for (int r = 8; r <= 15; ++r)
            for (int d = 1; d <= 4; ++d)
                bok.setText(haedir, r, d, QStringLiteral("gamalt"));
        bok.setFormula(haedir, 16, 3, QStringLiteral("SUM(C9:C15)"));
    }
    bok.setText(bok.addSheet(QStringLiteral("Kóðar")), 1, 1, QStringLiteral("J;S;P;H"));
    bok.setSheetHidden(bok.sheetIndex(QStringLiteral("Kóðar")), true);
    bok.setMacroProject(s.fjolvar);
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

// Takes the cell area (<sheetData>, every cell with it) out of the template's sheet
// blad, as a template from another program may hold a sheet without one. The
// template's sheets are parts sheet1.xml on, in the order skrifaSnid adds them.
void anReitahluta(const QString &slod, const QString &blad)
{
    const QString hluti = QStringLiteral("xl/worksheets/sheet%1.xml").arg(bt::bladSkraningarbokar().indexOf(blad) + 1);
    bool breytt = false;
    korvall::test::editPackageParts(
        slod, [&hluti](const QString &nafn) { return nafn == hluti; },
        [&breytt](const QByteArray &xml) {
            const QString an =
                QString::fromUtf8(xml).remove(QRegularExpression(QStringLiteral("<sheetData>.*</sheetData>")));
            breytt = an != QString::fromUtf8(xml);
            return an.toUtf8();
        });
    ASSERT_TRUE(breytt) << hluti.toStdString();
    XlsxReader r;
    ASSERT_TRUE(r.open(slod)) << r.errorString().toStdString();
    EXPECT_TRUE(r.sheet(blad)->cells().isEmpty()) << blad.toStdString();
}

QByteArray lesaSkra(const QString &slod)
{
    QFile f(slod);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dovazu()
{
    return korvall::findFileNoCase(FaWindowsMoppu(), QStringLiteral("dovazu.ini"));
}

QString ini(const QString &key)
{
    return korvall::profileString(dovazu(), QStringLiteral("Almennt"), key);
}

// A cell as read back: its shown text, or "#" and the number when it is a number.
QString holf(const XlsxSheet &blad, int rod, int dalkur)
{
    const korvall::XlsxCell *c = blad.cell(rod, dalkur);
    if (!c)
        return QString();
    return c->isNumber() && !c->isDate ? QStringLiteral("#") + QString::number(c->number) : c->text;
}

// Cells of a row, from column 1 on, joined by "|".
QString rod(const XlsxSheet &blad, int r, int dalkar)
{
    QStringList out;
    for (int d = 1; d <= dalkar; ++d)
        out << holf(blad, r, d);
    return out.join(QLatin1Char('|'));
}

const QString kVinnubok = QStringLiteral("100200;01;");

class RegistrationWorkbookExport : public tafla::BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
        savedDialog = korvall::main::doors().CMDialog1;
        korvall::main::doors().CMDialog1 = [this] { return &dialogs; };
        ASSERT_TRUE(files.isValid());
        savedDocuments = korvall::setDocumentsFolder(files.path());
        server.on(684, QStringLiteral("5000101;")).reply({QStringLiteral("Sandvellir 1")});
        serve(619, {QStringLiteral("Matshluti\t10.4\t34.7\t62\t8.5\t38\t0\t34.7"), QStringLiteral("Viðbygging\t1")});
        serve(274, {});
        serve(253, {QStringLiteral("\tMatshluti\t34.7\t0"), QStringLiteral("01\tJarðhæð\t34.7\t99.5")});
        serve(250, {QStringLiteral("Bílskúr byggður 2020.;1;"), QStringLiteral("  Geymsla innangengt.  ;2;")});
        serve(622, {QStringLiteral("A\t0101\tBílskúr\tN\t0101;30.2\t0\t0\t0\t32.5\t0\t2.6\t2.8\t88\t30.2\t30.2\t1\t88;"),
                    QStringLiteral("B\t0102\tGeymsla\tT\t0101;4,5;")});
    }
    void TearDown() override
    {
        korvall::main::doors().CMDialog1 = savedDialog;
        korvall::setDocumentsFolder(savedDocuments);
        BuildingTable::TearDown();
    }

    // The shared ownership under a division rule (its letter), for the next export.
    void serveShares(const QString &regla = QStringLiteral("J"), bool once = true)
    {
        const QStringList linur{QStringLiteral("01\t0101\tÍbúð\t00101\tStigagangur\t") + regla
                                + QStringLiteral("\t25\t\t1")};
        if (once)
            server.on(254, kVinnubok).reply(linur).once();
        else
            server.on(254, kVinnubok).reply(linur);
    }
    QString path(const QString &name) const { return files.filePath(name); }
    void press()
    {
        QPushButton *b = window()->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    // The marker of the template a saved workbook was made from.
    static QString madeFrom(const QString &saved)
    {
        XlsxReader r;
        if (!r.open(saved))
            return QString();
        return r.sheet(bt::kBladForsida)->text(1, 1);
    }

    ScriptedFileDialog dialogs;
    OpenedFiles opened;
    QTemporaryDir files;
    QString savedDocuments;
    std::function<CommonDialog *()> savedDialog;
};

} // namespace

TEST_F(RegistrationWorkbookExport, WritesTheReloadedTableOverACopyOfTheTemplate)
{
    const QString snid = path(QStringLiteral("snid.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid));
    const QByteArray snidAdur = lesaSkra(snid);
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
    ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("Kennitala"),
                                            QStringLiteral("5512340000")));
    serveShares();
    ASSERT_NE(open(), nullptr);
    server.clearLog();
    dialogs.answers = {path(QStringLiteral("Sand.xlsx"))};

    ASSERT_NO_FATAL_FAILURE(press());

    // Every grid written is reloaded first, tab by tab.
    QStringList codes;
    for (const QString &l : sent({619, 253, 250, 622, 254}))
        codes << l.section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(codes, (QStringList{"619", "253", "250", "622", "254"}));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].dialog, CommonDialog::SaveDialog);
    EXPECT_EQ(dialogs.asked[0].title, "Skrifa skráningartöflu Sand.xlsx");
    // Proposed in the documents folder, not where the program started.
    EXPECT_EQ(dialogs.asked[0].fileName, path(QStringLiteral("Sand.xlsx")));
    EXPECT_EQ(opened.files, QStringList{path(QStringLiteral("Sand.xlsx"))});
    EXPECT_EQ(korvall::statusLineText(), QString());
    EXPECT_EQ(lesaSkra(snid), snidAdur);
    // The total row's zero is gone from the grid as from the sheet.
    EXPECT_EQ(window()->sprHaed()->value(4, 1), QString());

    XlsxReader bok;
    ASSERT_TRUE(bok.open(path(QStringLiteral("Sand.xlsx")))) << bok.errorString().toStdString();
    EXPECT_EQ(bok.sheetNames(), (QStringList{"Forsíða", "Matshluti", "Hæðir", "Sameign_sumra", "Athugasemdir",
                                             "Einingar", "Kóðar"}));
    const auto blad = [&bok](const QString &nafn) { return bok.sheet(nafn).value_or(XlsxSheet()); };
    const XlsxSheet forsida = blad(bt::kBladForsida);
    const XlsxSheet haedir = blad(bt::kBladHaedir);
    const XlsxSheet sameign = blad(bt::kBladSameign);
    const XlsxSheet athugasemdir = blad(bt::kBladAthugasemdir);
    const XlsxSheet einingar = blad(bt::kBladEiningar);
    const struct
    {
        const char *hvar;
        QString er, aetti;
    } holfin[] = {
        {"the template's own cells", holf(forsida, 1, 1) + '|' + holf(haedir, 7, 1), "venjulegt|Hæðir dálkar"},
        {"the cover", QStringList{holf(forsida, 6, 5), holf(forsida, 8, 5), holf(forsida, 9, 5), holf(forsida, 11, 5),
                                  holf(forsida, 12, 5), holf(forsida, 13, 5)}.join('|'),
         "Sandvellir 1|L100200|01|Landsskrá fasteigna|5512340000|12.06.2020"},
        {"the structures' sizes, row 1 only", rod(blad(bt::kBladMatshluti), 8, 8) + '/' + rod(blad(bt::kBladMatshluti), 9, 2),
         "|#10.4|#34.7|#62|#8.5|#38|#0|/|"},
        {"the floors: the total row without its zero, the floor, the rest cleared",
         QStringList{rod(haedir, 8, 4), rod(haedir, 9, 4), rod(haedir, 10, 4), rod(haedir, 15, 4)}.join('/'),
         "|Matshluti|#34.7|/01|Jarðhæð|#34.7|#99.5/|||/|||"},
        {"the floors' sum below", haedir.cell(16, 3) ? haedir.cell(16, 3)->formula : QString(), "SUM(C9:C15)"},
        {"a share of 25 per cent", rod(sameign, 8, 9), "|0101|Íbúð|00101|Stigagangur|J|#0.25||1"},
        {"the comments, trimmed", rod(athugasemdir, 8, 1) + '/' + rod(athugasemdir, 9, 1) + '/' + rod(athugasemdir, 10, 1),
         "Bílskúr byggður 2020./Geymsla innangengt./"},
        {"the spaces: numbers as numbers, a space number as text",
         rod(einingar, 8, 18) + '/' + rod(einingar, 9, 7) + '/' + rod(einingar, 10, 2),
         "A|0101|Bílskúr|N|0101|#30.2|#0|#0|#0|#32.5|#0|#2.6|#2.8|#88|#30.2|#30.2|#1|#88/B|0102|Geymsla|T|0101|#4.5|/|"},
    };
    for (const auto &h : holfin)
        EXPECT_EQ(h.er, h.aetti) << h.hvar;
    const std::optional<XlsxSheet> kodar = bok.sheet(QStringLiteral("Kóðar"));
    ASSERT_TRUE(kodar.has_value());
    EXPECT_TRUE(kodar->isHidden());
    EXPECT_TRUE(forsida.cell(13, 5) && forsida.cell(13, 5)->isDate);
}

// The floors' rules on grids of their own: rows 1 to 9 always, then up to the first
// without a name; zeros of the total row emptied; a short grid clears the sheet to row 15.
TEST_F(RegistrationWorkbookExport, FloorsRowsZerosAndClearing)
{
    const struct
    {
        const char *mal;
        QStringList linur; // the grid's rows; the last one the empty entry row
        const char *blad;  // names (column B) of sheet rows 8 to 19 after writing over "gamalt"
        const char *tolur; // floor areas (column C) of rows 8 and 9
    } mal[] = {
        {"two floors and the entry row: rows 10 to 15 cleared",
         {"\tMatshluti\t0\t0", "01\tJarðhæð\t50\t150", ""},
         "Matshluti|Jarðhæð|||||||gamalt|gamalt|gamalt|gamalt", "|#50"},
        {"seven rows still clear", {"\tMatshluti\t60\t0", "01\tA\t0\t1", "02\tB", "03\tC", "04\tD", "05\tE", ""},
         "Matshluti|A|B|C|D|E|||gamalt|gamalt|gamalt|gamalt", "#60|#0"},
        {"twelve rows, the fifth unnamed, the eleventh too: the export stops at the eleventh",
         {"\tMatshluti", "01\tA", "02\tB", "03\tC", "04\t\t9", "05\tE", "06\tF", "07\tG", "08\tH", "09\tI", "10\t", "11\tK"},
         "Matshluti|A|B|C||E|F|G|H|I|gamalt|gamalt", "|"},
    };
    for (const auto &m : mal) {
        SpreadGrid grid;
        grid.setMaxCols(4);
        grid.setColumnFormat(3, korvall::CellFormat::number(1, -1e6, 1e6));
        grid.setColumnFormat(4, korvall::CellFormat::number(1, -1e6, 1e6));
        grid.setMaxRows(int(m.linur.size()));
        for (int r = 1; r <= m.linur.size(); ++r)
            grid.setClipText(1, r, 4, r, m.linur[r - 1]);

        QMap<std::pair<int, int>, QString> sheet;
        for (int r = 8; r <= 19; ++r)
            for (int d = 1; d <= 4; ++d)
                sheet[{r, d}] = QStringLiteral("gamalt");
        for (const bt::Bokarholf &h : bt::haedafaerslur(grid)) {
            EXPECT_EQ(h.blad, bt::kBladHaedir);
            sheet[{h.rod, h.dalkur}] = h.tegund == bt::Bokarholf::Tegund::Tala ? QStringLiteral("#") + QString::number(h.tala)
                                                                                : h.texti;
        }
        QStringList nofn;
        for (int r = 8; r <= 19; ++r)
            nofn << sheet.value({r, 2});
        EXPECT_EQ(nofn.join('|'), QString::fromUtf8(m.blad)) << m.mal;
        const QString tolur = sheet.value({8, 3}) + '|' + sheet.value({9, 3});
        EXPECT_EQ(tolur, QString::fromUtf8(m.tolur)) << m.mal;
        // Zeros of the total row leave the grid too; a floor's zero stays.
        EXPECT_NE(grid.value(3, 1), QStringLiteral("0")) << m.mal;
    }
}

// Where the template comes from and where a chosen one is kept: a stables table (rule
// H) only ever takes and keeps "ExcelTemp2", so another table never gets the stables
// template.
TEST_F(RegistrationWorkbookExport, TemplatePathAndItsSettings)
{
    const QString venjulegt = path(QStringLiteral("venjulegt.xlsx"));
    const QString hesthus = path(QStringLiteral("hesthus.xlsx"));
    const QString gamalt = path(QStringLiteral("gamalt.xls"));
    const QString vantar = path(QStringLiteral("vantar.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(venjulegt));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(hesthus, {QStringLiteral("hesthús")}));
    {
        QFile f(gamalt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xD0\xCF\x11\xE0 an old binary workbook");
    }
    const QString opnaTitill = QStringLiteral("Opna nýja skráningartöflu til að skrifa í");
    const QString opnaTitillH = QStringLiteral("Opna nýja skráningartöflu til að skrifa í (Ath. verður að vera fyrir hesthús)");
    const QString vantarSnid = QStringLiteral("Vantar excelskjal til að skrifa skráninguna í");
    const QString xlsBox = QStringLiteral("Ekki er hægt að skrifa í skráningartöflu á .xls sniði (%1). Vistaðu hana sem "
                                          ".xlsm í töflureikni og veldu hana.");
    // V the usual template, H the stables one, X an old .xls, M a file that is not there.
    const auto skra = [&](const QString &k) {
        return k == "V" ? venjulegt : k == "H" ? hesthus : k == "X" ? gamalt : k == "M" ? vantar : QString();
    };
    const struct
    {
        const char *mal;
        const char *notandi, *excelTemp, *excelTemp2; // kept before
        const char *regla;
        std::optional<const char *> opnar;            // the open dialog's answer (nullopt: cancelled)
        const char *titill;                           // open dialog's title: "" none, "V" usual, "H" stables
        const char *snid;                             // template written from ("" nothing written)
        const char *kassi;                            // the box shown
        const char *notandiEftir, *excelTempEftir, *excelTemp2Eftir;
    } mal[] = {
        {"the user's template", "V", "H", "H", "J", {}, "", "venjulegt", "", "V", "H", "H"},
        {"no user's template: dovazu.ini's", "", "V", "H", "S", {}, "", "venjulegt", "", "", "V", "H"},
        {"a stables table takes ExcelTemp2, never the user's", "V", "V", "H", "H", {}, "", "hesthús", "", "V", "V", "H"},
        {"nothing kept: chosen and kept for the user and dovazu.ini", "", "", "", "P", "V", "V", "venjulegt", "", "V",
         "V", ""},
        {"rule H, nothing kept: the stables template kept only as ExcelTemp2", "", "", "", "H", "H", "H", "hesthús", "",
         "", "", "H"},
        {"rule H with the user's template kept: it stays the user's", "V", "V", "", "H", "H", "H", "hesthús", "", "V",
         "V", "H"},
        {"a kept template that is gone, the dialog cancelled", "M", "", "", "J", std::nullopt, "V", "", "vantar", "M",
         "", ""},
        {"an .xls chosen is refused and not kept", "", "", "", "J", "X", "V", "", "xls", "", "", ""},
        {"an .xls kept: refused, then another chosen", "X", "", "", "J", "V", "V", "venjulegt", "xls", "V", "V", ""},
    };
    ASSERT_NE(open(), nullptr);
    int n = 0;
    for (const auto &m : mal) {
        SCOPED_TRACE(m.mal);
        korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), skra(m.notandi));
        ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"),
                                                skra(m.excelTemp)));
        ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp2"),
                                                skra(m.excelTemp2)));
        serveShares(QString::fromUtf8(m.regla));
        boxes->clear();
        dialogs.asked.clear();
        const QString ut = path(QStringLiteral("ut%1.xlsx").arg(++n));
        dialogs.answers.clear();
        if (QString::fromUtf8(m.titill).isEmpty()) {
            dialogs.answers = {ut};
        } else {
            dialogs.answers = {m.opnar ? std::optional<QString>(skra(QString::fromUtf8(*m.opnar))) : std::nullopt, ut};
        }

        ASSERT_NO_FATAL_FAILURE(press());

        const QString titill = QString::fromUtf8(m.titill);
        QStringList titlar;
        for (const auto &a : dialogs.asked)
            if (a.dialog == CommonDialog::OpenDialog)
                titlar << a.title;
        const QStringList aettuTitlar =
            titill.isEmpty() ? QStringList() : QStringList{titill == "H" ? opnaTitillH : opnaTitill};
        EXPECT_EQ(titlar, aettuTitlar);
        if (!titill.isEmpty()) {
            EXPECT_EQ(dialogs.asked[0].fileName, "*.xlsm");
            EXPECT_EQ(dialogs.asked[0].defaultExt, ".xlsm");
        }
        EXPECT_EQ(madeFrom(ut), QString::fromUtf8(m.snid));
        const QString kassi = QString::fromUtf8(m.kassi);
        QStringList kassar;
        if (kassi == "vantar")
            kassar << vantarSnid;
        else if (kassi == "xls")
            kassar << xlsBox.arg(gamalt);
        EXPECT_EQ(boxes->texts(), kassar);
        if (kassi == "xls") {
            EXPECT_EQ(boxes->shown().value(0).icon, 1);
        }
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), skra(m.notandiEftir));
        EXPECT_EQ(ini(QStringLiteral("ExcelTemp")), skra(m.excelTempEftir));
        EXPECT_EQ(ini(QStringLiteral("ExcelTemp2")), skra(m.excelTemp2Eftir));
    }
}

// A template chosen through a folder named in a letter dovazu.ini's code page lacks
// ("Ł"): the file will not keep it, and the user is told which setting and why as the
// template is chosen; the table is still written from it. The usual rule's choice is
// still kept for the user.
TEST_F(RegistrationWorkbookExport, AChosenTemplateTheSettingsFileCannotKeepIsToldAndStillUsed)
{
    const QString mappa = path(QString::fromUtf8("Łódź"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    const QString snid = mappa + QStringLiteral("/snid.xlsx");
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid, {QString::fromUtf8("úr Łódź")}));
    const struct
    {
        const char *regla;
        const char *lykill;
        QString notandiEftir;
    } mal[] = {{"J", "ExcelTemp", snid}, {"H", "ExcelTemp2", QString()}};
    ASSERT_NE(open(), nullptr);
    int n = 0;
    for (const auto &m : mal) {
        SCOPED_TRACE(m.regla);
        korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), QString());
        for (const char *lykill : {"ExcelTemp", "ExcelTemp2"})
            ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QString::fromLatin1(lykill),
                                                    QString()));
        const QByteArray dovazuAdur = lesaSkra(dovazu());
        serveShares(QString::fromLatin1(m.regla));
        boxes->clear();
        opened.files.clear();
        const QString ut = path(QStringLiteral("ut%1.xlsx").arg(++n));
        dialogs.answers = {snid, ut};

        ASSERT_NO_FATAL_FAILURE(press());

        EXPECT_EQ(boxes->texts(),
                  QStringList{QStringLiteral("Skráningartaflan %1 var ekki geymd í %2 ([Almennt] %3): skráin getur "
                                             "ekki geymt stafinn „Ł“ (Windows-1252). Hún er notuð í þetta sinn.")
                                  .arg(snid, dovazu(), QString::fromLatin1(m.lykill))});
        EXPECT_EQ(boxes->shown().value(0).icon, 3);
        EXPECT_EQ(lesaSkra(dovazu()), dovazuAdur);
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), m.notandiEftir);
        EXPECT_EQ(madeFrom(ut), QString::fromUtf8("úr Łódź"));
        EXPECT_EQ(opened.files, QStringList{ut});
    }
}

// After rule H's dialog, a table of another rule is asked for its own template again.
TEST_F(RegistrationWorkbookExport, AStablesTemplateChosenIsNotTakenByAnotherTable)
{
    const QString venjulegt = path(QStringLiteral("venjulegt.xlsx"));
    const QString hesthus = path(QStringLiteral("hesthus.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(venjulegt));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(hesthus, {QStringLiteral("hesthús")}));
    ASSERT_NE(open(), nullptr);

    serveShares(QStringLiteral("H"));
    dialogs.answers = {hesthus, path(QStringLiteral("a.xlsx"))};
    ASSERT_NO_FATAL_FAILURE(press());
    serveShares(QStringLiteral("J"));
    dialogs.answers = {venjulegt, path(QStringLiteral("b.xlsx"))};
    ASSERT_NO_FATAL_FAILURE(press());
    serveShares(QStringLiteral("H"));
    dialogs.answers = {path(QStringLiteral("c.xlsx"))};
    ASSERT_NO_FATAL_FAILURE(press());

    EXPECT_EQ(madeFrom(path(QStringLiteral("a.xlsx"))) + '|' + madeFrom(path(QStringLiteral("b.xlsx"))) + '|'
                  + madeFrom(path(QStringLiteral("c.xlsx"))),
              "hesthús|venjulegt|hesthús");
    EXPECT_EQ(dialogs.asked.size(), 5);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// The save dialog's answers and a save that fails: nothing is opened unless written.
TEST_F(RegistrationWorkbookExport, SaveAnswersAndFailures)
{
    const QString snid = path(QStringLiteral("snid.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid));
    const QByteArray snidAdur = lesaSkra(snid);
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
    const QString vantarNafn = QStringLiteral("Vantar nafn á excelskjal til að skrifa skráninguna í");
    const QString enginMappa = path(QStringLiteral("engin/mappa/ut.xlsx"));
    const struct
    {
        const char *mal;
        std::optional<QString> svar;
        QString kassi; // the start of the box's text; empty: no box
        int takn;      // its icon
        bool skrifad;
    } mal[] = {
        {"cancelled", std::nullopt, QStringLiteral("Skráning ekki skrifuð"), 4, false},
        {"the pattern left", QStringLiteral("*.xlsx"), vantarNafn, 4, false},
        {"the template itself", snid, vantarNafn, 4, false},
        {"a folder that is not there", enginMappa,
         QStringLiteral("Skráningin var ekki skrifuð í ") + enginMappa + QStringLiteral(": "), 1, false},
        {"written and opened", path(QStringLiteral("ut.xlsx")), QString(), 0, true},
    };
    serveShares(QStringLiteral("J"), false);
    ASSERT_NE(open(), nullptr);
    for (const auto &m : mal) {
        SCOPED_TRACE(m.mal);
        boxes->clear();
        opened.files.clear();
        dialogs.answers = {m.svar};

        ASSERT_NO_FATAL_FAILURE(press());

        if (m.kassi.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        } else {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_TRUE(boxes->last().text.startsWith(m.kassi)) << boxes->last().text.toStdString();
            EXPECT_EQ(boxes->last().icon, m.takn);
        }
        const QString skrad = m.svar.value_or(QString());
        EXPECT_EQ(opened.files, m.skrifad ? QStringList{skrad} : QStringList());
        if (!m.skrifad && skrad != snid) {
            EXPECT_FALSE(QFile::exists(skrad));
        }
        EXPECT_EQ(lesaSkra(snid), snidAdur);
    }
    // No half-written file is left beside the one written.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"snid.xlsx", "ut.xlsx"}));
}

// Templates the export cannot write from: a critical box before any save dialog.
TEST_F(RegistrationWorkbookExport, TemplatesThatCannotBeWrittenFrom)
{
    const QString anHaeda = path(QStringLiteral("anhaeda.xlsx"));
    const QString ekkiBok = path(QStringLiteral("ekkibok.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(anHaeda, {QStringLiteral("x"), {}, bt::kBladHaedir}));
    {
        QFile f(ekkiBok);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no workbook here");
    }
    const struct
    {
        QString snid;
        QString kassi;
    } mal[] = {
        {anHaeda, QStringLiteral("Blaðið \"Hæðir\" vantar í skráningartöfluna ") + anHaeda},
        {ekkiBok, QStringLiteral("Skráningartaflan ") + ekkiBok + QStringLiteral(" verður ekki lesin: ")},
    };
    serveShares(QStringLiteral("J"), false);
    ASSERT_NE(open(), nullptr);
    for (const auto &m : mal) {
        SCOPED_TRACE(m.snid.toStdString());
        korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), m.snid);
        boxes->clear();
        dialogs.asked.clear();
        dialogs.answers = {path(QStringLiteral("ut.xlsx"))};
        ASSERT_NO_FATAL_FAILURE(press());
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_TRUE(boxes->last().text.startsWith(m.kassi)) << boxes->last().text.toStdString();
        EXPECT_EQ(boxes->last().icon, 1);
        EXPECT_TRUE(dialogs.asked.isEmpty());
        EXPECT_EQ(korvall::statusLineText(), QString());
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("ut.xlsx"))));
}

// A template whose sheet has no cell area would lose the table's cells written into
// it: the save is refused, naming the sheet, nothing is written or opened and no
// success is told.
TEST_F(RegistrationWorkbookExport, ATemplateSheetWithoutACellAreaIsRefusedAndNothingWritten)
{
    const QString snid = path(QStringLiteral("snid.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid));
    ASSERT_NO_FATAL_FAILURE(anReitahluta(snid, bt::kBladHaedir));
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
    serveShares();
    ASSERT_NE(open(), nullptr);
    const QString ut = path(QStringLiteral("ut.xlsx"));
    dialogs.answers = {ut};
    ASSERT_NO_FATAL_FAILURE(press());
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Skráningin var ekki skrifuð í %1: Blaðið \"Hæðir\" tekur ekki "
                                                         "við reitum: í því er enginn reitahluti (sheetData)")
                                              .arg(ut)});
    EXPECT_EQ(boxes->shown().value(0).icon, 1);
    EXPECT_EQ(opened.files, QStringList());
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"snid.xlsx"});
    EXPECT_EQ(korvall::statusLineText(), QString());
}

// An .xlsm template's macros go into an .xlsm copy, under the names they know the
// sheets by, and never into an .xlsx.
TEST_F(RegistrationWorkbookExport, MacrosGoOnlyIntoAnXlsm)
{
    const QByteArray fjolvar("an invented macro project, not run here");
    const QString snid = path(QStringLiteral("snid.xlsm"));
    ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid, {QStringLiteral("fjölvar"), fjolvar}));
    korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
    serveShares(QStringLiteral("J"), false);
    ASSERT_NE(open(), nullptr);
    const struct
    {
        const char *nafn;
        bool fjolvarMed;
    } mal[] = {{"ut.xlsm", true}, {"ut.xlsx", false}};
    for (const auto &m : mal) {
        SCOPED_TRACE(m.nafn);
        dialogs.asked.clear();
        dialogs.answers = {path(QString::fromUtf8(m.nafn))};
        ASSERT_NO_FATAL_FAILURE(press());
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].fileName, path(QStringLiteral("Sand.xlsm")));
        EXPECT_EQ(dialogs.asked[0].defaultExt, ".xlsm");
        XlsxReader bok;
        ASSERT_TRUE(bok.open(path(QString::fromUtf8(m.nafn))));
        EXPECT_EQ(bok.hasMacros(), m.fjolvarMed);
        EXPECT_EQ(bok.part(QStringLiteral("xl/vbaProject.bin")), m.fjolvarMed ? fjolvar : QByteArray());
        EXPECT_EQ(bok.sheet(bt::kBladEiningar)->text(8, 3), "Bílskúr");
    }
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

namespace {

const QString kExportFixtures = QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/fixtures/");

// Every part of a zip package, by name.
std::map<QString, QByteArray> packageParts(const QString &slod)
{
    std::map<QString, QByteArray> out;
    zip_t *zip = zip_open(QFile::encodeName(slod).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        QByteArray data;
        char buf[8192];
        zip_int64_t n;
        while (f && (n = zip_fread(f, buf, sizeof buf)) > 0)
            data.append(buf, qsizetype(n));
        if (f)
            zip_fclose(f);
        out[QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0))] = data;
    }
    zip_discard(zip);
    return out;
}

// A cell element as a sheet part holds it: its format, type, and what it carries.
struct CellElement
{
    QString s, t;
    bool formula = false, value = false;
    QString v; // the value as saved
};

std::map<QString, CellElement> cellElements(const QByteArray &xml)
{
    std::map<QString, CellElement> out;
    QXmlStreamReader x(xml);
    QString at;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("c")) {
            at = x.attributes().value(QLatin1String("r")).toString();
            out[at] = {x.attributes().value(QLatin1String("s")).toString(),
                       x.attributes().value(QLatin1String("t")).toString(), false, false, QString()};
        } else if (x.name() == QLatin1String("f")) {
            out[at].formula = true;
        } else if (x.name() == QLatin1String("v")) {
            out[at].value = true;
            out[at].v = x.readElementText();
        }
    }
    return out;
}

// A sheet part without its cells and its used range: what a copy keeps as it is.
QByteArray aroundCells(QByteArray xml)
{
    const qsizetype from = xml.indexOf("<sheetData"), to = xml.indexOf("</sheetData>");
    if (from >= 0 && to > from)
        xml.remove(from, to - from);
    return QString::fromUtf8(xml).remove(QRegularExpression(QStringLiteral("<dimension [^>]*>"))).toUtf8();
}

// The parts of the template each sheet of the registration workbook is.
const std::map<QString, QString> kBladhlutar{{"Forsíða", "xl/worksheets/sheet1.xml"},
                                             {"Matshluti", "xl/worksheets/sheet2.xml"},
                                             {"Hæðir", "xl/worksheets/sheet3.xml"},
                                             {"Sameign_sumra", "xl/worksheets/sheet4.xml"},
                                             {"Athugasemdir", "xl/worksheets/sheet5.xml"},
                                             {"Einingar", "xl/worksheets/sheet6.xml"}};

// The table written into a template a spreadsheet program saved, with formats, widths,
// validation, protection, a chart, notes and formulas (fixtures/make-export-template.sh).
class RegistrationWorkbookExportTemplate : public RegistrationWorkbookExport
{
protected:
    // The template and the copy the export wrote from it.
    void exportIntoTemplate()
    {
        snid = path(QStringLiteral("snid.xlsx"));
        ASSERT_TRUE(QFile::copy(kExportFixtures + QStringLiteral("export-template.xlsx"), snid));
        korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
        ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("Kennitala"),
                                                QStringLiteral("5512340000")));
        serveShares();
        ASSERT_NE(open(), nullptr);
        ut = path(QStringLiteral("Sand.xlsx"));
        dialogs.answers = {ut};
        ASSERT_NO_FATAL_FAILURE(press());
        ASSERT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
        ASSERT_TRUE(QFile::exists(ut));
    }
    QString snid, ut;
};

} // namespace

// The copy is the template with its cells filled: every part the export does not write
// is the template's byte for byte (the styles gain the share's percent format); in the
// sheets, everything around the cells is too, each written cell but a share keeps the
// template cell's format (a date as a date), a share takes a percent format of its
// own, and no formula carries the template's stale result: each carries the result
// computed from the cells written.
TEST_F(RegistrationWorkbookExportTemplate, TheCopyKeepsEveryPartOfTheTemplateItDoesNotWrite)
{
    ASSERT_NO_FATAL_FAILURE(exportIntoTemplate());
    const std::map<QString, QByteArray> fra = packageParts(snid);
    std::map<QString, QByteArray> til = packageParts(ut);
    ASSERT_FALSE(fra.empty());
    QStringList nofnFra, nofnTil, breytt;
    for (const auto &[nafn, gogn] : fra)
        nofnFra << nafn;
    for (const auto &[nafn, gogn] : til) {
        nofnTil << nafn;
        if (fra.count(nafn) && fra.at(nafn) != gogn)
            breytt << nafn;
    }
    EXPECT_EQ(nofnTil, nofnFra);
    QStringList skrifad{QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/styles.xml")};
    for (const auto &[blad, hluti] : kBladhlutar)
        skrifad << hluti;
    skrifad.sort();
    EXPECT_EQ(breytt, skrifad);

    // The workbook asks to be computed on load and is otherwise the template's.
    QByteArray bok = til[QStringLiteral("xl/workbook.xml")];
    EXPECT_TRUE(bok.contains("fullCalcOnLoad=\"1\""));
    EXPECT_EQ(bok.replace(" fullCalcOnLoad=\"1\"", ""), fra.at(QStringLiteral("xl/workbook.xml")));

    // The sums over the cells written (the template saved 0 for each).
    const std::map<QString, QString> reiknad{{"Matshluti!H8", "108.5"},
                                             {"Hæðir!C16", "34.7"},
                                             {"Hæðir!D16", "99.5"},
                                             {"Einingar!T8", "32.5"}};
    int skrifudHolf = 0, formulur = 0;
    for (const auto &[blad, hluti] : kBladhlutar) {
        SCOPED_TRACE(blad.toStdString());
        EXPECT_EQ(aroundCells(til[hluti]), aroundCells(fra.at(hluti)));
        const std::map<QString, CellElement> adur = cellElements(fra.at(hluti)), eftir = cellElements(til[hluti]);
        for (const auto &[hvar, holf] : eftir) {
            if (holf.formula) {
                ++formulur;
                const auto r = reiknad.find(blad + '!' + hvar);
                EXPECT_EQ(holf.v, r == reiknad.end() ? QString() : r->second) << hvar.toStdString() << ": its result";
                EXPECT_EQ(holf.t, QString()) << hvar.toStdString() << ": a number";
            }
            const auto a = adur.find(hvar);
            if (a == adur.end() || (blad == bt::kBladSameign && hvar.startsWith(QLatin1Char('G'))))
                continue;
            EXPECT_EQ(holf.s, a->second.s) << hvar.toStdString() << ": the template's format";
            if (holf.t != a->second.t || holf.value != a->second.value)
                ++skrifudHolf;
        }
        // No cell of the template with a format of its own is lost.
        for (const auto &[hvar, holf] : adur)
            if (!holf.s.isEmpty() && holf.s != QLatin1String("0")) {
                EXPECT_TRUE(eftir.count(hvar)) << hvar.toStdString() << ": its format lost";
            }
    }
    EXPECT_EQ(formulur, 4);
    EXPECT_GE(skrifudHolf, 10);

    XlsxReader lesari;
    ASSERT_TRUE(lesari.open(ut)) << lesari.errorString().toStdString();
    const XlsxSheet forsida = *lesari.sheet(bt::kBladForsida);
    const XlsxSheet sameign = *lesari.sheet(bt::kBladSameign);
    EXPECT_EQ(forsida.text(1, 1) + '|' + forsida.text(6, 5) + '|' + forsida.text(13, 5),
              "Skráningartafla (prófun)|Sandvellir 1|12.06.2020");
    EXPECT_EQ(sameign.text(8, 7) + '|' + sameign.text(8, 6), "25.00%|J");
    EXPECT_EQ(sameign.cell(8, 7)->numberFormat, "0.00%");
    EXPECT_EQ(lesari.sheet(bt::kBladHaedir)->text(9, 3), "34.7");
}

// The copy computed by a spreadsheet program: LibreOffice Calc's CSV of the copy the
// export makes today (fixtures/make-export-csv.sh) shows each formula's result over
// the cells written, and the shares and the date in the template's formats.
TEST_F(RegistrationWorkbookExportTemplate, TheCopyComputedByASpreadsheetProgramShowsItsFormulasResults)
{
    ASSERT_NO_FATAL_FAILURE(exportIntoTemplate());
    const QString geymt = kExportFixtures + QStringLiteral("export-filled.xlsx");
    if (const QString keep = qEnvironmentVariable("KORVALL_KEEP_EXPORT"); !keep.isEmpty()) {
        QFile::remove(keep);
        ASSERT_TRUE(QFile::copy(ut, keep));
        GTEST_SKIP() << "kept for the fixture";
    }
    // The CSV is of the copy the export makes now.
    EXPECT_TRUE(packageParts(ut) == packageParts(geymt)) << "export-filled.xlsx is out of date: run make-export-csv.sh";

    const auto csv = [](const QString &blad) {
        QFile f(kExportFixtures + QStringLiteral("export-filled-%1.csv").arg(blad));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << blad.toStdString();
        QList<QStringList> rows;
        for (const QByteArray &line : f.readAll().split('\n'))
            rows << QString::fromUtf8(line).trimmed().split(QLatin1Char(','));
        return rows;
    };
    const auto at = [](const QList<QStringList> &rows, int rod, int dalkur) {
        return rows.value(rod - 1).value(dalkur - 1);
    };
    const QList<QStringList> matshluti = csv(QStringLiteral("Matshluti")), haedir = csv(QStringLiteral("Hæðir")),
                             einingar = csv(QStringLiteral("Einingar")), sameign = csv(QStringLiteral("Sameign_sumra")),
                             forsida = csv(QStringLiteral("Forsíða"));
    const struct
    {
        const char *hvad;
        QString er, aetti;
    } mal[] = {
        {"the structures' sum of D8:G8 (62 + 8.5 + 38 + 0)", at(matshluti, 8, 8), "108.5"},
        {"the floors' sums below them", at(haedir, 16, 3) + '|' + at(haedir, 16, 4), "34.7|99.5"},
        {"the spaces' gross area", at(einingar, 8, 20), "32.5"},
        {"a share of 25 per cent, in its own percent format", at(sameign, 8, 7), "25.00%"},
        {"the table's date", at(forsida, 13, 5), "12.06.2020"},
    };
    for (const auto &m : mal)
        EXPECT_EQ(m.er, m.aetti) << m.hvad;
}

namespace {

// The demo register as a user with the right to write tables reaches it.
class RegistrationWorkbookExportDemo : public GarageTableDemo
{
protected:
    void prepare() override
    {
        korvall::main::doors().CMDialog1 = [this] { return &dialogs; };
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
        // The demo's own folder, as tools/run-demo.sh names it.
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

    ScriptedFileDialog dialogs;
    OpenedFiles opened;
    QTemporaryDir files;
    QByteArray savedFiles;
    std::function<CommonDialog *()> savedDialog = korvall::main::doors().CMDialog1;
};

} // namespace

TEST_F(RegistrationWorkbookExportDemo, TheGaragesTableGoesIntoTheDemoTemplate)
{
    // As tools/run-demo.sh prepares it: the invented template, named in dovazu.ini.
    const QString snid = files.filePath(QStringLiteral("skraningartafla.xlsx"));
    QString villa;
    ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(snid, &villa)) << villa.toStdString();
    ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid));

    // The garage's "&Skráning" in the hub (row 3, part 02).
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud->mdiArea()->setActiveSubWindow(sub);
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, 3);
    QTest::mouseClick(frmVMhl::loaded()->butSkra(), Qt::LeftButton);
    frmNyRein *w = frmNyRein::loaded();
    ASSERT_NE(w, nullptr);
    // The save dialog proposes the demo's folder; the user takes the proposal.
    const QString ut = files.filePath(QStringLiteral("demo/Lyng.xlsx"));
    dialogs.answers = {ut};
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel")), Qt::LeftButton);

    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].fileName, ut);
    EXPECT_EQ(opened.files, QStringList{ut});
    XlsxReader bok;
    ASSERT_TRUE(bok.open(ut));
    const XlsxSheet forsida = *bok.sheet(bt::kBladForsida);
    const XlsxSheet haedir = *bok.sheet(bt::kBladHaedir);
    const XlsxSheet einingar = *bok.sheet(bt::kBladEiningar);
    EXPECT_EQ(forsida.text(6, 5) + '|' + forsida.text(8, 5) + '|' + forsida.text(9, 5) + '|' + forsida.text(13, 5),
              "Lyngvíkurvegur 14|L200102|02|01.08.2020");
    EXPECT_EQ(rod(haedir, 9, 4), "01|Jarðhæð|#34.7|#99.5");
    EXPECT_EQ(haedir.cell(16, 3) ? haedir.cell(16, 3)->formula : QString(), "SUM(C9:C15)");
    EXPECT_EQ(rod(*bok.sheet(bt::kBladSameign), 8, 7), "|0101|Bílskúr|00102|Geymsla|J|#1");
    EXPECT_EQ(rod(einingar, 8, 6) + '/' + rod(einingar, 9, 3), "A|0101|Bílskúr|N|0101|#30.2/B|0102|Geymsla");
    EXPECT_EQ(einingar.text(7, 20), "Brúttóflötur alls");
}

#include "test_workbook_export.moc"
