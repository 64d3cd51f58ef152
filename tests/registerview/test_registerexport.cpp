// "Skrifa skráningu" of the register view: the register's table written over a copy of
// the template that dovazu.ini names, read back from the saved file; the dialogs'
// answers and a target that cannot be written.
#include "registerfixture.h"

#include "faerslur.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "linksetup.h"
#include "paths.h"
#include "profile.h"
#include "reportfiles.h"
#include "skraningarbok.h"
#include "skraningarsnid.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace skra;
namespace bt = korvall::buildingtable;

namespace {

QString dovazu()
{
    return QDir(FaWindowsMoppu()).filePath(QStringLiteral("dovazu.ini"));
}

QString holf(const korvall::XlsxSheet &blad, int rod, int dalkur)
{
    const korvall::XlsxCell *c = blad.cell(rod, dalkur);
    if (!c)
        return QString();
    return c->isNumber() && !c->isDate ? QStringLiteral("#") + QString::number(c->number) : c->text;
}

QString rod(const korvall::XlsxSheet &blad, int r, int dalkar)
{
    QStringList out;
    for (int d = 1; d <= dalkar; ++d)
        out << holf(blad, r, d);
    return out.join(QLatin1Char('|'));
}

QStringList haedir(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("0%1\tHæð %1\t%1.5\t%1").arg(i);
    return l;
}

class RegisterViewExport : public RegisterView
{
protected:
    void SetUp() override
    {
        RegisterView::SetUp();
        ASSERT_TRUE(files.isValid());
        savedDocuments = korvall::setDocumentsFolder(files.path());
        snid = files.filePath(QStringLiteral("snid.xlsm"));
        ASSERT_NO_FATAL_FAILURE(skraningarsnid::snidMedTitlumILinu7(snid));
        korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
        korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("Kennitala"),
                                    QStringLiteral("5402696029"));
        serve(684, {QStringLiteral("Heiðarbýli")}, QStringLiteral("7000101;"));
        serve(619, {QStringLiteral("Matshluti\t10.4\t34.7\t62\t8.5\t38\t0")});
        serve(250, {QStringLiteral("  Skráð í fasteignaskrá.  ;1;")});
        serve(254, {QStringLiteral("01\t0101\tÍbúð\t00101\tStigagangur\tJ\t25")});
        serve(622, {QStringLiteral("A\t0101\tBílskúr\tN\t0101;30.2\t0")});
    }
    void press(frmNyRein2 *w)
    {
        ASSERT_TRUE(w->cmdSkrifaExcel()->isVisible());
        QTest::mouseClick(w->cmdSkrifaExcel(), Qt::LeftButton);
        settle();
    }

    void TearDown() override
    {
        korvall::setDocumentsFolder(savedDocuments);
        RegisterView::TearDown();
    }

    QTemporaryDir files;
    QString savedDocuments;
    QString snid;
    OpenedFiles opened;
};

} // namespace

TEST_F(RegisterViewExport, WritesTheRegistersTableAndSaysWhatItCouldNot)
{
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *what;
        int floors;
        std::optional<QString> answer;
        QStringList boxes;
        QString floorsRow15; // what the sheet's row 15 holds then
    };
    const QString ut = files.filePath(QStringLiteral("Heið.xlsm"));
    const QString ekkiTil = files.filePath(QStringLiteral("engin/mappa/ut.xlsm"));
    const Case cases[] = {
        {"three floors: rows 8 to 11 written, 11 to 15 cleared", 3, ut, {}, "|||"},
        {"eight floors: rows 8 to 16 written, none cleared", 8, ut, {}, "08|Hæð 8|#8.5|#8"},
        {"cancelled", 3, std::nullopt, {"Skráning ekki skrifuð"}, {}},
        {"the template's own name", 3, snid, {"Vantar nafn á excelskjal til að skrifa skráninguna í"}, {}},
        {"a target that cannot be written", 3, ekkiTil, {"Skráningin var ekki skrifuð í " + ekkiTil + ": "}, {}},
    };
    for (const Case &c : cases) {
        QFile::remove(ut);
        server.on(253, kLykill).database(0).reply(haedir(c.floors)).once();
        boxes->clear();
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        opened.files.clear();
        server.clearLog();
        press(w);
        EXPECT_EQ(sent({253, 250, 622, 254, 513, 619}).size(), 6) << c.what;
        EXPECT_EQ(dialogs.asked, QStringList{"2|Skrifa skráningartöflu Heið.xlsm|.xlsm|Excel (*.xls;*.xlsm)|*.xls;"
                                             "*.xlsm|Allt (*.*)|*.* |"
                                             + files.filePath(QStringLiteral("Heið.xlsm"))})
            << c.what;
        QStringList shown = boxes->texts();
        if (!c.boxes.isEmpty() && !shown.isEmpty() && shown.first().startsWith(c.boxes.first()))
            shown.first() = c.boxes.first();
        EXPECT_EQ(shown, c.boxes) << c.what;
        if (c.floorsRow15.isNull()) {
            EXPECT_FALSE(QFile::exists(ut)) << c.what;
            EXPECT_EQ(opened.files, QStringList()) << c.what;
            continue;
        }
        EXPECT_EQ(opened.files, QStringList{ut}) << c.what;
        korvall::XlsxReader r;
        ASSERT_TRUE(r.open(ut)) << c.what;
        const auto forsida = r.sheet(bt::kBladForsida);
        EXPECT_EQ(QStringList({holf(*forsida, 6, 5), holf(*forsida, 8, 5), holf(*forsida, 9, 5),
                               holf(*forsida, 11, 5), holf(*forsida, 12, 5)})
                      .join(u'|'),
                  QString::fromUtf8("Heiðarbýli|L300300|01|Landsskrá fasteigna|5402696029"));
        EXPECT_EQ(rod(*r.sheet(bt::kBladHaedir), 8, 4), QString::fromUtf8("01|Hæð 1|#1.5|#1"));
        EXPECT_EQ(rod(*r.sheet(bt::kBladHaedir), 15, 4), c.floorsRow15) << c.what;
        EXPECT_EQ(rod(*r.sheet(bt::kBladMatshluti), 8, 4), "|#10.4|#34.7|#62");
        EXPECT_EQ(rod(*r.sheet(bt::kBladSameign), 8, 7), QString::fromUtf8("|0101|Íbúð|00101|Stigagangur|J|#0.25"));
        // The share in a percent format of its own, whatever the template's.
        EXPECT_EQ(r.sheet(bt::kBladSameign)->cell(8, 7)->numberFormat, "0.00%");
        EXPECT_EQ(rod(*r.sheet(bt::kBladAthugasemdir), 8, 1), QString::fromUtf8("Skráð í fasteignaskrá."));
        // A space number goes as text, its zeros kept; the sizes as numbers.
        EXPECT_EQ(rod(*r.sheet(bt::kBladEiningar), 8, 6), QString::fromUtf8("A|0101|Bílskúr|N|0101|#30.2"));
        EXPECT_EQ(r.sheet(bt::kBladEiningar)->cell(8, 2)->kind, korvall::XlsxCell::Kind::Text);
    }
}

// A template holding formulas nested deeper than any reader computes (parentheses,
// functions, signs) is copied by "Skrifa skráningu" and the program lives: the copy
// holds them for the spreadsheet program, each computed where it can be.
TEST_F(RegisterViewExport, ATemplateWithAFormulaNestedThousandsDeepIsCopied)
{
    const QString dypt = QStringLiteral("(").repeated(5000) + QStringLiteral("1") + QStringLiteral(")").repeated(5000);
    const QString foll = QStringLiteral("SUM(").repeated(5000) + QStringLiteral("1") + QStringLiteral(")").repeated(5000);
    const QString formerki = QStringLiteral("-").repeated(12186) + QStringLiteral("2");
    {
        korvall::WorkbookWriter bok;
        for (const QString &blad : bt::bladSkraningarbokar())
            bok.setText(bok.addSheet(blad), 7, 1, blad);
        const int forsida = bok.sheetIndex(bt::kBladForsida);
        bok.setFormula(forsida, 30, 1, dypt);
        bok.setFormula(forsida, 31, 1, foll);
        bok.setFormula(forsida, 32, 1, formerki);
        ASSERT_TRUE(bok.save(snid)) << bok.errorString().toStdString();
    }
    serve(253, haedir(1));
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    const QString ut = files.filePath(QStringLiteral("ut.xlsm"));
    dialogs.answers = {ut};
    press(w);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(opened.files, QStringList{ut});
    korvall::XlsxReader r;
    ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
    const auto forsida = r.sheet(bt::kBladForsida);
    ASSERT_TRUE(forsida.has_value());
    const struct
    {
        int row;
        QString formula;
        const char *shown; // empty: left for the spreadsheet program
    } holf[] = {{30, dypt, ""}, {31, foll, ""}, {32, formerki, "2"}};
    for (const auto &h : holf) {
        const korvall::XlsxCell *c = forsida->cell(h.row, 1);
        ASSERT_NE(c, nullptr) << h.row;
        EXPECT_EQ(c->formula, h.formula) << h.row;
        EXPECT_EQ(c->text, QString::fromLatin1(h.shown)) << h.row;
    }
}

TEST_F(RegisterViewExport, WithoutAKeptTemplateTheChosenOneIsKept)
{
    korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"),
                                files.filePath(QStringLiteral("farin.xlsm")));
    serve(253, haedir(1));
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    const QString ut = files.filePath(QStringLiteral("ut.xlsm"));
    dialogs.answers = {snid, ut};
    press(w);
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked.first(), "1|Opna nýja skráningartöflu til að skrifa í|.xlsm|Excel (*.xls;*.xlsm)|"
                                     "*.xls;*.xlsm|Allt (*.*)|*.* |*.xlsm");
    EXPECT_EQ(korvall::profileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), snid);
    EXPECT_TRUE(QFile::exists(ut));

    // None chosen: said so, nothing asked further.
    korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"),
                                files.filePath(QStringLiteral("farin.xlsm")));
    dialogs.asked.clear();
    dialogs.answers = {std::nullopt};
    boxes->clear();
    press(w);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(boxes->texts(), QStringList{"Vantar excelskjal til að skrifa skráninguna í"});
}

// A template chosen through a folder named in a letter dovazu.ini's code page lacks
// ("Ł"): the file will not keep it, and the user is told which setting and why as the
// template is chosen; the register's table is still written from it. Not kept, it is
// asked for (and the user told) again at the next export.
TEST_F(RegisterViewExport, AChosenTemplateTheSettingsFileCannotKeepIsToldAndStillUsed)
{
    const QString farin = files.filePath(QStringLiteral("farin.xlsm"));
    korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), farin);
    const QString mappa = files.filePath(QString::fromUtf8("Łódź"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    const QString valid = mappa + QStringLiteral("/snid.xlsm");
    ASSERT_NO_FATAL_FAILURE(skraningarsnid::snidMedTitlumILinu7(valid));
    serve(253, haedir(1));
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    const QString kassi = QStringLiteral("Skráningartaflan %1 var ekki geymd í %2 ([Almennt] ExcelTemp): skráin getur "
                                         "ekki geymt stafinn „Ł“ (Windows-1252). Hún er notuð í þetta sinn.")
                              .arg(valid, dovazu());
    for (const QString &ut : {files.filePath(QStringLiteral("ut1.xlsm")), files.filePath(QStringLiteral("ut2.xlsm"))}) {
        SCOPED_TRACE(ut.toStdString());
        dialogs.asked.clear();
        dialogs.answers = {valid, ut};
        boxes->clear();
        opened.files.clear();
        press(w);
        ASSERT_EQ(dialogs.asked.size(), 2);
        EXPECT_TRUE(dialogs.asked.first().startsWith(QStringLiteral("1|Opna nýja skráningartöflu til að skrifa í|")));
        EXPECT_EQ(boxes->texts(), QStringList{kassi});
        EXPECT_EQ(boxes->shown().value(0).icon, 3);
        EXPECT_EQ(korvall::profileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), farin);
        EXPECT_EQ(opened.files, QStringList{ut});
        korvall::XlsxReader r;
        ASSERT_TRUE(r.open(ut)) << r.errorString().toStdString();
        EXPECT_EQ(rod(*r.sheet(bt::kBladHaedir), 8, 4), QString::fromUtf8("01|Hæð 1|#1.5|#1"));
    }
}


namespace {

const QString kVinnubaekur = QStringLiteral(KORVALL_SOURCE_DIR "/tests/registerview/workbooks/");

// The register's table written by "Skrifa skráningu" into a General template and read
// back by the working table's "&Opna Excel" and "E&xcel gögn", its row saves answered.
class RegisterViewRoundTrip : public RegisterViewExport
{
protected:
    void SetUp() override
    {
        RegisterViewExport::SetUp();
        snid = files.filePath(QStringLiteral("almennt.xlsx"));
        ASSERT_NO_FATAL_FAILURE(skraningarsnid::almenntSnid(snid));
        korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
        serve(253, {QStringLiteral("\tMatshluti\t34.7\t99.5"), QStringLiteral("01\tJarðhæð\t34.7\t99.5")});
        for (int kodi : {613, 614, 615, 617, 713})
            server.on(kodi, kLykill).prefix().result(0);
        server.on(611).prefix().result(0);
    }
    // The export of the register view, saved at ut.
    void skrifaUt(const QString &ut)
    {
        frmNyRein2 *w = open();
        ASSERT_NE(w, nullptr);
        QFile::remove(ut);
        dialogs.answers = {ut};
        press(w);
        ASSERT_EQ(boxes->texts(), QStringList{});
        ASSERT_TRUE(QFile::exists(ut));
    }
    // The workbook at slod read into the working table: the rows it stores (the links
    // an earlier reading stored are deleted first, as the import replaces them).
    QStringList lesaInn(const QString &slod)
    {
        frmNyRein *tafla = frmNyRein::loaded();
        EXPECT_NE(tafla, nullptr);
        if (!tafla)
            return {};
        dialogs.answers = {slod};
        QTest::mouseClick(tafla->Command1(0), Qt::LeftButton);
        server.clearLog();
        boxes->clear();
        QTest::mouseClick(tafla->Command1(1), Qt::LeftButton);
        settle();
        return sent({613, 614, 615, 617, 713});
    }
};

// What the register's table, read back into the working table, stores.
QStringList skraInn()
{
    const QString u = QStringLiteral("\t0\t") + kLykill;
    return {
        "614" + u + "A;0101;Bílskúr;N;0101;30,2;0,0;;;;;;;;;;;;5;",
        "615" + u + "01;0101;Íbúð;00101;Stigagangur;J;25,0000;; ; ;5;1;",
        "613" + u + ";Matshluti;34,7;99,5;5;",
        "613" + u + "01;Jarðhæð;34,7;99,5;5;",
        "617" + u + "1;Skráð í fasteignaskrá.;;5;",
        "713" + u + "Matshluti;10,4;34,7;62,0;8,5;38,0;0,0;;;;;;;;;;;12.06.2020;5;",
    };
}

} // namespace

// Writes the export the LibreOffice round trip's workbooks are made from, to the path
// in KORVALL_ROUNDTRIP_EXPORT (run by workbooks/make-roundtrip.py, not by the suite).
TEST_F(RegisterViewRoundTrip, DISABLED_WritesTheExport)
{
    const QString ut = qEnvironmentVariable("KORVALL_ROUNDTRIP_EXPORT");
    ASSERT_FALSE(ut.isEmpty());
    ASSERT_NO_FATAL_FAILURE(skrifaUt(ut));
}

// Read back, the register's table sends what its grids held, the space numbers with
// their zeros and the share of 25 per cent as 25: the export as written, as LibreOffice
// saved it (workbooks/skra-endurvistud.xlsx) and with the space number typed there as
// 0101, which the spreadsheet program keeps as the number 101
// (workbooks/skra-slegid.xlsx; both made by workbooks/make-roundtrip.py).
TEST_F(RegisterViewRoundTrip, TheExportReadBackSendsTheRegistersTable)
{
    const QStringList vaent = skraInn();
    const QString ut = files.filePath(QStringLiteral("Heið.xlsm"));
    ASSERT_NO_FATAL_FAILURE(skrifaUt(ut));
    for (const QString &skra : {ut, kVinnubaekur + QStringLiteral("skra-endurvistud.xlsx"),
                                kVinnubaekur + QStringLiteral("skra-slegid.xlsx")}) {
        SCOPED_TRACE(skra.toStdString());
        const QString afrit = files.filePath(QStringLiteral("lesin-") + QFileInfo(skra).fileName());
        QFile::remove(afrit);
        ASSERT_TRUE(QFile::copy(skra, afrit));
        EXPECT_EQ(lesaInn(afrit), vaent);
        EXPECT_EQ(boxes->texts(), QStringList{});
    }
}

// What the register view writes, the working table reads back whatever template the
// settings name: one whose data sheets hold no headings (the General template with its
// headings gone) and one of six empty sheets (no headings, no labels, no computation
// state). The export writes what the import looks for where the template lacks it.
TEST_F(RegisterViewRoundTrip, TheExportIntoATemplateWithoutHeadingsReadsBack)
{
    const QStringList vaent = skraInn();
    for (const bool tomt : {false, true}) {
        SCOPED_TRACE(tomt ? "six empty sheets" : "no headings");
        korvall::WorkbookWriter bok;
        for (const QString &blad : bt::bladSkraningarbokar()) {
            const int s = bok.addSheet(blad);
            if (!tomt) {
                bok.setText(s, 1, 1, blad);
                if (blad == bt::kBladForsida) {
                    bok.setText(s, 12, 2, QStringLiteral("Reikningi lokið"));
                    bok.setText(s, 21, 1, QStringLiteral("Skráningartafla útgáfa 3.0"));
                }
            }
        }
        ASSERT_TRUE(bok.save(snid)) << bok.errorString().toStdString();
        const QString ut = files.filePath(QStringLiteral("an-fyrirsagna.xlsx"));
        ASSERT_NO_FATAL_FAILURE(skrifaUt(ut));
        EXPECT_EQ(lesaInn(ut), vaent);
        EXPECT_EQ(boxes->texts(), QStringList{});
    }
}
