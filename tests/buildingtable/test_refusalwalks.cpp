// The building table's writing presses as the user makes them, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal (or, where the refused write stands on its own, the press goes on and names
// it), the refusal is told, and no word of success stays.
#include "tablefixture.h"

#include "faerslur.h"
#include "frmeydafast.h"
#include "frmmstilla.h"
#include "frmnyrein.h"
#include "frmskyring.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "refusalwalk.h"
#include "stepwalk.h"
#include "spreadgrid.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariant>

#include <xlsxwriter.h>

using korvall::SpreadGrid;
using korvall::main::CommonDialog;
using korvall::test::WhenModal;
using namespace tafla;

namespace {

const QString kLykill = QStringLiteral("100200;01;");

// A part with no valuation-unit number yet (249).
QString anNumers(const char *eign)
{
    return QStringLiteral("\t01\t%1\t5000101\tSandvellir 1\t310\tÍbúð\t\t\t\t1\t50\tm²\t150\t0.3\t").arg(eign);
}

// The open-file dialog answered with the workbook.
class VinnubokarVal : public CommonDialog
{
public:
    QString svar;
    int Action(int) override
    {
        FileName = svar;
        return 0;
    }
};

// The workbook handed to the desktop, not opened.
class Skjabord : public QObject
{
    Q_OBJECT
public:
    Skjabord() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opna"); }
    ~Skjabord() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

public slots:
    void opna(const QUrl &) {}
};

// A filled-in workbook of part 01 of parcel 100200 (version 4, computed, dated 5 March
// 2021): two units, a shared-by-some link, two floors, a comment and the structures.
void skrifaBok(const QString &slod)
{
    struct Lina
    {
        const char *sida;
        int rod;
        QVariantList holf;
    };
    const Lina linur[] = {
        {"Forsíða", 8, {"", "", "", "", "L100200"}},
        {"Forsíða", 9, {"", "", "", "", "01"}},
        {"Forsíða", 12, {"", "Reikningi lokið 05.03.2021 14:10"}},
        {"Forsíða", 13, {"", "", "", "", "05.03.2021"}},
        {"Forsíða", 21, {"Skráningartafla útgáfa 4.2"}},
        // Each data sheet under its headings (row 6).
        {"Samantekt", 6, {"Lokun", "Rými", "Notkun"}},
        {"Samantekt", 7, {"A", "0101", "Íbúð", "N", "0101", 95.5}},
        {"Samantekt", 8, {"B", "0102", "Geymsla", "T", "B1", 8.0}},
        {"Sameign_sumra", 6, {"", "Rýmisnr. eignar", "Notkun", "Sameign"}},
        {"Sameign_sumra", 7, {"01", "0102", "Geymsla", "00101", "Stigagangur", "P", 50.0, "", "1"}},
        {"Hæðir", 6, {"Hæð", "Heiti"}},
        {"Hæðir", 7, {"", "Matshluti", 300.0, 800.0}},
        {"Hæðir", 8, {"01", "Jarðhæð", 150.0, 400.0}},
        {"Athugasemdir", 6, {"Athugasemd"}},
        {"Athugasemdir", 7, {"Þak endurnýjað", 1.0}},
        {"Matshluti", 6, {"", "Botnplata m³"}},
        {"Matshluti", 7, {"", 45.0, 160.0, 62.0, 8.5, 38.0, 0.0}},
    };
    lxw_workbook *bok = workbook_new(QFile::encodeName(slod).constData());
    QMap<QString, lxw_worksheet *> blod;
    for (const Lina &l : linur) {
        lxw_worksheet *&blad = blod[QString::fromUtf8(l.sida)];
        if (!blad)
            blad = workbook_add_worksheet(bok, l.sida);
        for (int d = 0; d < l.holf.size(); ++d) {
            const QVariant &v = l.holf.at(d);
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(blad, lxw_row_t(l.rod - 1), lxw_col_t(d), v.toDouble(), nullptr);
            else if (!v.toString().isEmpty())
                worksheet_write_string(blad, lxw_row_t(l.rod - 1), lxw_col_t(d), v.toString().toUtf8().constData(),
                                       nullptr);
        }
    }
    ASSERT_EQ(workbook_close(bok), LXW_NO_ERROR);
}

class TableWalks : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        savedDialog = korvall::main::doors().CMDialog1;
        korvall::main::doors().CMDialog1 = [this]() -> CommonDialog * { return &skrarval; };
        savedValuation = korvall::valuation::doors();
        korvall::valuation::registerDoors();
        Notandarettindi.SKR_SKRANINGARTOFLU = -1;
        Notandarettindi.UTHL_MATSNR = -1;
        gDecSign = QStringLiteral(",");
    }
    void TearDown() override
    {
        frmNyRein::unloadWindow();
        korvall::main::doors().CMDialog1 = savedDialog;
        korvall::valuation::doors() = savedValuation;
        BuildingTable::TearDown();
    }
    // The table opened afresh against the rules given (the description's code tables
    // kept): the window, or null.
    frmNyRein *opnaAftur(const std::function<void()> &reglur)
    {
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.clearRules();
        server.rules(QStringLiteral("when 315\nreply 1;x;\nwhen 109\n"));
        reglur();
        frmNyRein *w = open();
        boxes->clear();
        return w;
    }
    void smellaFlipa(frmNyRein *w, int flipi)
    {
        QTabBar *bar = w->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(flipi).center());
        settle();
    }
    // The space descriptions of three spaces, opened afresh, every store accepted.
    SpreadGrid *opnaRlys()
    {
        // From a fresh start: a row an earlier press left marked is not stored as its
        // window goes.
        frmNyRein *w = opnaAftur([&] {
            serve(622, {});
            serve(417, {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
                        "01001\t0\tGeymsla\t\t\t4\t\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;",
                        "0201\t0\tÍbúð\t\t\t4\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;"});
            server.on(419, kLykill).prefix().result(0);
        });
        if (!w)
            return nullptr;
        smellaFlipa(w, 2);
        QTabBar *bar = w->tabEin()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        settle();
        SpreadGrid *g = w->sprRlys();
        g->setFocus(Qt::MouseFocusReason);
        server.clearLog();
        boxes->clear();
        return g;
    }
    // A space-description row by its space (419: land, part, floor, rest, the space).
    static QString rlysRod(const korvall::fake::LoggedRequest &r)
    {
        return r.code == 419 ? r.payload.split(QLatin1Char(';')).value(4) : QString();
    }

    QTemporaryDir dir;
    VinnubokarVal skrarval;
    Skjabord skjabord;
    std::function<CommonDialog *()> savedDialog;
    korvall::valuation::ValuationDoors savedValuation;
};

} // namespace

// "E&xcel gögn": the units stored, the links shown deleted and the sheet's stored, then
// the floors, the comment and the part's structures.
TEST_F(TableWalks, WorkbookImport)
{
    const QString slod = dir.filePath(QStringLiteral("skráning.xlsx"));
    ASSERT_NO_FATAL_FAILURE(skrifaBok(slod));
    skrarval.svar = slod;
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmNyRein::Command1_Click", [&] {
        frmNyRein *w = opnaAftur([&] {
            serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
            serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t1",
                        "01\t0102\tGeymsla\t00101\tStigagangur\tP\t50\t\t1"});
            serve(619, {"Matshluti\t40\t160"});
            for (int kodi : {613, 614, 615, 617, 713})
                server.on(kodi, kLykill).prefix().result(0);
            server.on(611).prefix().result(0);
        });
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        smellaFlipa(w, 3);
        boxes->clear();
        QTest::mouseClick(w->Command1(1), Qt::LeftButton);
        settle();
    });
    EXPECT_EQ(result.writes, 9);
}

// "&Reikna": the units computed, the parts formed and each numbered part stored. The
// stores' results are not looked at: a refused part is named and the next still
// stored; a refused computation or forming stops.
TEST_F(TableWalks, Computation)
{
    const QList<korvall::test::RefusedWrite> table{
        {1, 512, {}, {}},
        {2, 514, {}, {}},
        {3, 616, QStringLiteral("2001001"), {616}},
        {4, 616, QStringLiteral("2001003"), {}},
    };
    const auto result = korvall::test::walkRefusedWrites(server, *boxes, "frmNyRein::Command3_Click", [&] {
        frmNyRein *w = opnaAftur([&] {
            serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
            serve(249, {QStringLiteral("2001001\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2001001\tA\t1\t95.5\tm²"
                                       "\t250\t0.6\t1"),
                        QStringLiteral("2001003\t01\t0301\t5000101\tSandvellir 1\t330\tBílskúr\t\tF2001003\t\t1\t30\tm²"
                                       "\t80\t0.2\t0")});
            serve(513, {"A\t0101\tÍbúð\tN\t0101\t95.5", "B\t0201\tGeymsla\tT\t0201\t40.2"});
            serve(514, {QStringLiteral("\t01\t0101\t\t\t\t\t\t\t\t\t101.3\t\t270.5\t0.7\t"),
                        QStringLiteral("\t01\t0201\t\t\t\t\t\t\t\t\t40.2\t\t100.1\t0.3\t")});
            serve(512, {});
            server.on(616, kLykill).prefix();
        });
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Command3(), Qt::LeftButton);
        settle();
    }, table);
    EXPECT_EQ(result.writes, 4);
}

// "&Nýtt matsnr." for one part and for a block of two: for each part a number from the
// register, the part stored with it, then why the unit was formed.
TEST_F(TableWalks, NewValuationUnitNumbers)
{
    const auto opnaEignir = [&] {
        frmNyRein *w = opnaAftur([&] {
            serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
            serve(249, {anNumers("0201"), anNumers("0301")});
            server.on(166, "5000101010201").reply({"2001234"});
            server.on(166, "5000101010301").reply({"2001235"});
            server.on(616, kLykill).prefix();
            server.on(595).prefix();
        });
        if (w)
            smellaFlipa(w, 5);
        return w;
    };
    const auto smella = [](frmNyRein *w, int col, int row, Qt::KeyboardModifiers mod = {}) {
        SpreadGrid *g = w->sprEignir();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->cellRect(col, row).center());
        QCoreApplication::processEvents();
    };

    const auto einn = korvall::test::walkRefusals(server, *boxes, "frmNyRein::butMatsnr_Click", [&] {
        frmNyRein *w = opnaEignir();
        ASSERT_NE(w, nullptr);
        smella(w, 5, 1);
        WhenModal<frmEydaFast> astaeda([](frmEydaFast &d) {
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
            // A refused reason leaves the dialog open for another try; the user leaves it.
            if (d.isVisible())
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        });
        QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
        settle();
    });
    EXPECT_EQ(einn.writes, 3);

    const auto blokk = korvall::test::walkRefusals(server, *boxes, "frmNyRein::butMatsnr_Click", [&] {
        frmNyRein *w = opnaEignir();
        ASSERT_NE(w, nullptr);
        smella(w, 5, 1);
        smella(w, 5, 2, Qt::ShiftModifier);
        WhenModal<frmskyring> skyring([](frmskyring &d) {
            auto *o = d.findChild<QRadioButton *>(QStringLiteral("Option2_1"));
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            QTest::mouseClick(d.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        });
        QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
        settle();
    });
    EXPECT_EQ(blokk.writes, 6);
}

// "Stilla byggingarstig fyrir allar línur" (a right click on the heading "Bstig" of the
// space descriptions): the stage set on the three rows and each row stored on its own.
TEST_F(TableWalks, OneStageOnEveryRow)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmNyRein::tengjaRlys [lambda 2]",
        [&] {
            SpreadGrid *g = opnaRlys();
            ASSERT_NE(g, nullptr);
            WhenModal<frmMStilla> val([](frmMStilla &d) {
                d.lstListi()->setCurrentRow(1);
                d.cmdStadfesta()->click();
            });
            QHeaderView *h = g->horizontalHeader();
            const QPoint p(h->sectionViewportPosition(5) + h->sectionSize(5) / 2, h->height() / 2);
            QTest::mousePress(h->viewport(), Qt::RightButton, {}, p);
            QTest::mouseRelease(h->viewport(), Qt::RightButton, {}, p);
            settle();
        },
        rlysRod);
    EXPECT_EQ(result.writes, 3);
}

// A text typed over a block of the three space-description rows: each row stored on its
// own.
TEST_F(TableWalks, SpaceDescriptionBlock)
{
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmNyRein::sprRlys_Change",
        [&] {
            SpreadGrid *g = opnaRlys();
            ASSERT_NE(g, nullptr);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 1).center());
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, g->cellRect(3, 3).center());
            settle();
            korvall::test::typeText(g, QStringLiteral("H"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
        },
        rlysRod);
    EXPECT_EQ(result.writes, 3);
}

#include "test_refusalwalks.moc"

// Alt+D on a space-size row, then on a structure row: the row's SQL deletes in order (the
// space, then its description; the structure sizes, then the part's description and
// history), the row gone.
TEST_F(TableWalks, AltDDeletesTheRowOnTheServer)
{
    const struct
    {
        const char *row;
        int tab; // of the description's tabs
        int line;
        int writes;
    } roads[] = {
        {"frmNyRein::sprEiningar_KeyDown", 2, 2, 2},
        {"frmNyRein::sprMannv_KeyDown", 0, 1, 3},
    };
    for (const auto &road : roads) {
        // The first delete is the row's; the later ones (its description, the part's
        // description and history) are not looked at: a refused one leaves out only
        // itself.
        const auto later = [](const korvall::fake::LoggedRequest &r) {
            for (const char *table : {"tmat:rlys", "tmat:blys", "tmat:bsaga"})
                if (r.code == 611 && r.payload.contains(QLatin1String(table)))
                    return QString::fromLatin1(table);
            return QString();
        };
        const auto result = korvall::test::walkSteps(server, *boxes, road.row, [&] {
            frmNyRein *w = opnaAftur([&] {
                serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5", "B\t0102\tGeymsla\tT\t0101;8"});
                serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
                serve(619, {"Matshluti\t40\t160"});
                server.on(611).prefix().result(0);
            });
            ASSERT_NE(w, nullptr);
            smellaFlipa(w, road.tab);
            SpreadGrid *g = road.tab == 2 ? w->sprEiningar(0) : w->sprMannv();
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(1, road.line);
            QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
            settle();
        }, later);
        EXPECT_EQ(result.writes, road.writes) << road.row;
    }
}
