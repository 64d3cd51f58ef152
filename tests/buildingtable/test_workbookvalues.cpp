// The workbook import takes each text as the grid takes a typed one: counted composed,
// as the wire sends it, and turned into capitals where the grid's cell turns them,
// before its check; a whole number past any machine integer is refused as the number
// outside its column's range that it is.
#include "tablefixture.h"

#include "frmnyrein.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariant>

#include <optional>
#include <xlsxwriter.h>

using korvall::main::CommonDialog;
using namespace tafla;

namespace {

constexpr double kDagurForsidu = 44260; // 5 March 2021 as the spreadsheet counts days

using Gildalinur = QList<QPair<int, QVariantList>>;

// A workbook of part 01 of parcel 100200 (version 4, computed, dated 5 March 2021)
// with one unit, a share, the part and a floor, a comment and the structures; the
// sheet named gets the rows given in place of its own.
void skrifaGildabok(const QString &slod, const QString &sida, const Gildalinur &linur)
{
    QList<QPair<QString, Gildalinur>> sidur{
        {"Forsíða",
         {{8, {"", "", "", "", "L100200"}},
          {9, {"", "", "", "", "01"}},
          {12, {"", "Reikningi lokið 05.03.2021 14:10"}},
          {13, {"", "", "", "", kDagurForsidu}},
          {21, {"Skráningartafla útgáfa 4.2"}}}},
        {"Samantekt", {{6, {"Lokun", "Rými", "Notkun"}}, {7, {"A", "0101", "Íbúð", "N", "0101", 95.5}}}},
        {"Einingar", {}},
        {"Sameign_sumra",
         {{6, {"", "Rýmisnr. eignar", "Notkun", "Sameign"}},
          {7, {"01", "0101", "Íbúð", "00101", "Stigagangur", "P", 50.0, "", "1"}}}},
        {"Hæðir",
         {{6, {"Hæð", "Heiti"}}, {7, {"", "Matshluti", 300.0, 800.0}}, {8, {"01", "Jarðhæð", 150.0, 400.0}}}},
        {"Athugasemdir", {{6, {"Athugasemd"}}, {7, {"Þak endurnýjað", 1.0}}}},
        {"Matshluti", {{6, {"", "Botnplata m³"}}, {7, {"", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}}}},
    };
    lxw_workbook *bok = workbook_new(QFile::encodeName(slod).constData());
    lxw_format *dags = workbook_add_format(bok);
    format_set_num_format(dags, "dd.mm.yyyy");
    for (auto &[nafn, rows] : sidur) {
        // The sheet's headings (row 6) stay over the rows given in place of its own.
        if (nafn == sida)
            rows = rows.mid(0, 1) + linur;
        lxw_worksheet *blad = workbook_add_worksheet(bok, nafn.toUtf8().constData());
        for (const auto &[rod, holf] : rows)
            for (int d = 0; d < holf.size(); ++d) {
                const QVariant &v = holf.at(d);
                if (v.typeId() == QMetaType::Double)
                    worksheet_write_number(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toDouble(),
                                           nafn == "Forsíða" ? dags : nullptr);
                else if (!v.toString().isEmpty())
                    worksheet_write_string(blad, lxw_row_t(rod - 1), lxw_col_t(d), v.toString().toUtf8().constData(),
                                           nullptr);
            }
    }
    ASSERT_EQ(workbook_close(bok), LXW_NO_ERROR);
}

// The user at the open-file dialog, choosing the workbook.
class BokarVal : public CommonDialog
{
public:
    QString svar;
    int Action(int) override
    {
        FileName = svar;
        return 0;
    }
};

// The desktop, which opens no file here: the workbook is read from disk as it was saved.
class Skrifbord : public QObject
{
    Q_OBJECT
public:
    Skrifbord() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opna"); }
    ~Skrifbord() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

public slots:
    void opna(const QUrl &) {}
};

class WorkbookValues : public BuildingTable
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
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t1"});
        serve(619, {"Matshluti\t40\t160"});
        for (int kodi : {613, 614, 615, 617, 713})
            server.on(kodi, QStringLiteral("100200;01;")).prefix().result(0);
        server.on(611).prefix().result(0);
    }
    void TearDown() override
    {
        korvall::main::doors().CMDialog1 = savedDialog;
        BuildingTable::TearDown();
    }
    // The table opened afresh, the workbook chosen with "&Opna Excel" and read with
    // "E&xcel gögn", as the user presses them.
    void lesa(const QString &sida, const Gildalinur &linur)
    {
        frmNyRein::unloadWindow();
        w = open();
        ASSERT_NE(w, nullptr);
        const QString slod = dir.filePath(QStringLiteral("skráning.xlsx"));
        ASSERT_NO_FATAL_FAILURE(skrifaGildabok(slod, sida, linur));
        skrarval.svar = slod;
        QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        settle();
        server.clearLog();
        SkrifaStodulinu(QString());
        boxes->clear();
        QTest::mouseClick(w->Command1(1), Qt::LeftButton);
        settle();
    }

    QTemporaryDir dir;
    BokarVal skrarval;
    Skrifbord skrifbord;
    std::function<CommonDialog *()> savedDialog;
    frmNyRein *w = nullptr;
};

QString hafnadGildabok(const QString &reitur)
{
    return "Skráningartaflan skráning.xlsx verður ekki lesin. " + reitur + " Ekkert var lesið inn.";
}

} // namespace

TEST_F(WorkbookValues, EachValueIsStoredAsTheGridWouldHoldItOrRefusedForItsTrueCause)
{
    const QString tuttugu = QStringLiteral("Íbúð á jarðhæð búðir");
    const QString sundur = tuttugu.normalized(QString::NormalizationForm_D);
    ASSERT_EQ(tuttugu.size(), 20);
    ASSERT_EQ(sundur.size(), 24);
    const QVariantList eining{"A", "0101", "Íbúð", "N", "0101", 95.5};
    const auto med = [](QVariantList rod, int d, const QVariant &gildi) {
        rod[d - 1] = gildi;
        return rod;
    };
    const struct
    {
        const char *name;
        QString sida;
        Gildalinur linur;
        QString sent;   // a field the stored row sends, when the workbook is stored
        QString reitur; // else the refusal
    } cases[] = {
        {"a unit's letter in small", "Samantekt", {{7, med(eining, 5, "0101a")}}, ";0101A;", ""},
        {"a usage of twenty letters written apart", "Samantekt", {{7, med(eining, 3, sundur)}},
         ";" + tuttugu + ";", ""},
        {"a usage of twenty-one letters written apart", "Samantekt", {{7, med(eining, 3, sundur + "r")}}, "",
         "Reitur „Samantekt!C7“ inniheldur „" + sundur + "r“, ekki texta með mest 20 stöfum."},
        {"ß in a unit, two capitals past its five", "Samantekt", {{7, med(eining, 5, QStringLiteral("0055ß"))}}, "",
         "Reitur „Samantekt!E7“ inniheldur „0055ß“, ekki texta með mest 5 stöfum í hástöfum."},
        {"a line number of 2^63", "Athugasemdir", {{7, {"Þak endurnýjað", 9223372036854775808.0}}}, "",
         "Reitur „Athugasemdir!B7“ inniheldur „9,22337E+18“, ekki heila tölu frá 0 til 64000."},
        // A text in a number column is refused by its kind, whatever digits it holds.
        {"a line number of 2^63 written as text", "Athugasemdir", {{7, {"Þak endurnýjað", "9223372036854775808"}}},
         "", "Reitur „Athugasemdir!B7“ inniheldur „9223372036854775808“, ekki tölu í dálkinum „Númer“."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(lesa(c.sida, c.linur));
        const QString sent = this->sent({611, 613, 614, 615, 617, 713}).join('\n');
        if (c.reitur.isEmpty()) {
            EXPECT_EQ(boxes->texts(), QStringList{});
            EXPECT_TRUE(sent.contains(c.sent)) << sent.toStdString();
            // Nothing goes out as the workbook wrote it.
            EXPECT_FALSE(sent.contains("0101a"));
            EXPECT_FALSE(sent.contains(sundur));
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
            continue;
        }
        EXPECT_EQ(sent, QString());
        EXPECT_EQ(boxes->texts(), QStringList{hafnadGildabok(c.reitur)});
        EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
    }
}

#include "test_workbookvalues.moc"
