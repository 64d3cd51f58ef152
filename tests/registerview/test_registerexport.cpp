// "Skrifa skráningu" of the register view: the register's table written over a copy of
// the template that dovazu.ini names, read back from the saved file; the dialogs'
// answers and a target that cannot be written.
#include "registerfixture.h"

#include "faerslur.h"
#include "frmnyrein2.h"
#include "linksetup.h"
#include "paths.h"
#include "profile.h"
#include "reportfiles.h"
#include "skraningarbok.h"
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

// The six sheets, earlier data in rows 8 to 15 of the floors.
void skrifaSnid(const QString &slod)
{
    korvall::WorkbookWriter bok;
    for (const QString &blad : bt::bladSkraningarbokar())
        bok.setText(bok.addSheet(blad), 7, 1, blad);
    const int haedir = bok.sheetIndex(bt::kBladHaedir);
    for (int r = 8; r <= 15; ++r)
        for (int d = 1; d <= 4; ++d)
            bok.setText(haedir, r, d, QStringLiteral("gamalt"));
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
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
        ASSERT_NO_FATAL_FAILURE(skrifaSnid(snid));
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
        EXPECT_EQ(rod(*r.sheet(bt::kBladAthugasemdir), 8, 1), QString::fromUtf8("Skráð í fasteignaskrá."));
        // A space number that reads as a number goes as one.
        EXPECT_EQ(rod(*r.sheet(bt::kBladEiningar), 8, 6), QString::fromUtf8("A|#101|Bílskúr|N|#101|#30.2"));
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

