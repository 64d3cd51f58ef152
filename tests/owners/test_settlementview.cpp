// The settlement view frmUppgj as its loader leaves it: a link row deleted with Alt+D
// (611, no question), the overview tab (274), and "Old Style" with the parcel's older
// table.
#include "test_settlementfixture.h"

#include "loduppgjor.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "whenmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;

namespace {

// The link rows and labels are put in by hand here, so no test depends on the requests that would
// fill them. frmUppgj::instance() hands out the window, and a test that opens it once per case
// must call frmUppgj::unloadWindow() before the next opna.
class SettlementView : public uppgjor::SettlementTest
{
protected:
    // The view as its loader fills it: its parcel, the heading labels and the link rows
    // (unit number, position) of sprSkoda.
    frmUppgj *opna(const QList<QStringList> &tengi, const QString &mhlnr = QStringLiteral("01"),
                   const QString &landnr = uppgjor::kLandnr)
    {
        frmUppgj *w = frmUppgj::instance();
        // Only this raw parcel number varies with landnr; the label below is given kBirtLandnr
        // whatever the case passes.
        w->setLandnr(landnr);
        w->labHeiti()->setText(QStringLiteral("Lyngásvegur 3"));
        w->labSveit()->setText(QStringLiteral("Lyngvíkurbær"));
        w->labLandnr()->setText(uppgjor::kBirtLandnr);
        w->labMhlnr()->setText(mhlnr);
        SpreadGrid *g = w->sprSkoda();
        // The rows must exist before their cells are filled. The lists count from 0 and the grid
        // from 1, so tengi[1][0] lands in column 1, row 2.
        g->setMaxRows(int(tengi.size()));
        for (int r = 0; r < tengi.size(); ++r)
            for (int d = 0; d < tengi.at(r).size(); ++d)
                g->setText(d + 1, r + 1, tengi.at(r).at(d));
        // With no link rows the block would run from row 1 to row 0, so an empty list skips the
        // lock.
        if (g->maxRows() > 0)
            g->setBlockLocked(1, 1, g->maxCols(), g->maxRows(), true);
        // isVisible() is true for a child only once its window is shown, and the events are run so
        // that a test can read the buttons straight after opna.
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QStringList einingar(SpreadGrid *g)
    {
        QStringList l;
        for (int r = 1; r <= g->maxRows(); ++r)
            l << g->text(1, r);
        return l;
    }
};

// Row 2 is the one the delete test works on; having a neighbour on both sides, it shows at once if
// a wrong row goes.
const QList<QStringList> kTengi{{"2301401", "01-0001", "412,5"}, {"2301402", "01-0002", "98,2"},
                                {"2301403", "02-0101", "34,7"}};

} // namespace

TEST_F(SettlementView, AltDDeletesTheActiveLinkRowWithoutAQuestion)
{
    // How row 2 turns into the condition: column 1 gives fnum as a bare number, and the four
    // digits after the dash of "01-0002" split in pairs, haed '00' and ein '02'.
    const QString eyda = QStringLiteral("611\t0\tDelete from tmat:tengi Where landnr = 100230 and fnum = 2301402 and "
                                        "mhlnr='01' and haed='00' and ein='02'");
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers keys;
        int maBreyta;
        QStringList rod;    // the active row's unit number and position
        QString landnr;     // the parcel the view opened for
        // 0 accepts the delete; 100 refuses it, and then the row must stay and the number appear
        // in the status line.
        int sql;            // the server's answer to 611
        // Empty where the key must send nothing at all: another modifier, no right to change, or a
        // unit, position or parcel that doesn't have the form the statement needs.
        QStringList sent;   // 611 payloads
        QStringList eftir;  // the unit numbers left
        QString stada;
    } cases[] = {
        {"Alt+D", Qt::AltModifier, 1, {"2301402", "01-0002"}, "100230", 0, {eyda},
         {"2301401", "2301403"}, "Færslu eytt"},
        {"refused", Qt::AltModifier, 1, {"2301402", "01-0002"}, "100230", 100, {eyda},
         {"2301401", "2301402", "2301403"}, "Villa, 100, eyða færslu"},
        {"Ctrl+Alt+D", Qt::ControlModifier | Qt::AltModifier, 1, {"2301402", "01-0002"}, "100230", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
        {"Shift+Alt+D", Qt::ShiftModifier | Qt::AltModifier, 1, {"2301402", "01-0002"}, "100230", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
        {"D alone", Qt::NoModifier, 1, {"2301402", "01-0002"}, "100230", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
        {"viewed only", Qt::AltModifier, 0, {"2301402", "01-0002"}, "100230", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
        {"blank unit", Qt::AltModifier, 1, {"  ", "01-0002"}, "100230", 0, {},
         {"2301401", "  ", "2301403"}, ""},
        {"unit no number", Qt::AltModifier, 1, {"2301402 or 1=1", "01-0002"}, "100230", 0, {},
         {"2301401", "2301402 or 1=1", "2301403"}, ""},
        {"quote in unit", Qt::AltModifier, 1, {"2301402", "01-00' or '1'='1"}, "100230", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
        {"land no number", Qt::AltModifier, 1, {"2301402", "01-0002"}, "100230 or 1=1", 0, {},
         {"2301401", "2301402", "2301403"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The log, the rules and the status line outlive the window, so each case starts by
        // emptying them; otherwise an expected "" in stada could meet the text of the case before.
        server.clearLog();
        server.clearRules();
        server.on(611).sql(c.sql);
        gMaBreytaGognum = c.maBreyta;
        SkrifaStodulinu(QString());
        QList<QStringList> tengi = kTengi;
        tengi[1] = c.rod;
        frmUppgj *w = opna(tengi, QStringLiteral("01"), c.landnr);
        SpreadGrid *g = w->sprSkoda();
        g->setFocus();
        // Column first, then row: this is row 2, the one filled from c.rod.
        g->setActiveCell(1, 2);
        QTest::keyClick(g, Qt::Key_D, c.keys);
        EXPECT_EQ(sent({611}), c.sent);
        EXPECT_EQ(einingar(g), c.eftir);
        EXPECT_EQ(g->maxRows(), c.eftir.size());
        EXPECT_EQ(korvall::statusLineText(), c.stada);
        frmUppgj::unloadWindow();
    }
    // Nothing clears the boxes between cases, so this one check covers them all: neither a delete,
    // a refusal nor an ignored key may raise a box.
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(SettlementView, OldStyleShowsOnlyWhileAPartLacksAMethodForAHolderOfTheRight)
{
    const struct
    {
        // Flags where -1 is true and 0 false. Both must be set before opna, because the button is
        // read as soon as the view is open.
        int adferdVantar, rettur;
        bool synd;
    } cases[] = {{-1, -1, true}, {-1, 0, false}, {0, -1, false}, {0, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.adferdVantar << ' ' << c.rettur);
        gAdferdVantar = c.adferdVantar;
        Notandarettindi.STADFESTA_MANNVIRKI = c.rettur;
        frmUppgj *w = opna(kTengi);
        EXPECT_EQ(w->Command1()->isVisible(), c.synd);
        // Activation asks again.
        gAdferdVantar = -1 - gAdferdVantar;
        // Setting the window that is already active does nothing in Qt, so it is first made
        // inactive; only then does the next line bring a real activation.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        // The flag was flipped above (-1 becomes 0, 0 becomes -1) while the right stayed. So case
        // -1 -1 now hides the button, 0 -1 now shows it, and without the right it stays hidden
        // both times.
        EXPECT_EQ(w->Command1()->isVisible(), gAdferdVantar != 0 && c.rettur != 0);
        frmUppgj::unloadWindow();
    }
}

TEST_F(SettlementView, TheOverviewTabShowsThePartsOrTheParcelsOverview)
{
    const struct
    {
        QString mhlnr;
        // Both "%" and an empty label ask for the whole parcel: the empty one is sent as "%".
        QString sent;
    } cases[] = {{"01", "274\t40\t100230;01;"}, {"%", "274\t40\t100230;%;"}, {"", "274\t40\t100230;%;"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mhlnr.toStdString());
        server.clearLog();
        server.clearRules();
        server.on(274).prefix().reply({"Íbúð 0101\t85,2\t0\t4,1\t0\t89,3", "Geymsla\t0\t6,0\t0\t0\t6,0"});
        frmUppgj *w = opna(kTengi, c.mhlnr);
        w->tabTengi()->setCurrentIndex(1);
        // The log was cleared before opna, so exactly one line also proves that opening the view
        // sends nothing and that the tab asks once.
        EXPECT_EQ(server.requestLines(), QStringList{c.sent});
        SpreadGrid *y = w->sprYfirlit();
        ASSERT_EQ(y->maxRows(), 2);
        EXPECT_EQ(y->text(1, 1), "Íbúð 0101");
        // The tab-separated fields go to columns 1 to 6 in order, so column 6 of row 2 is the last
        // field of the second line.
        EXPECT_EQ(y->text(6, 2), "6,0");
        // Cleared again so that the check below sees only what going back to the first tab sends,
        // which must be nothing.
        server.clearLog();
        w->tabTengi()->setCurrentIndex(0);
        EXPECT_EQ(server.requestLines(), QStringList());
        frmUppgj::unloadWindow();
    }
}

TEST_F(SettlementView, OldStyleOpensTheParcelsTableWithItsNameAndMunicipality)
{
    gAdferdVantar = -1;
    Notandarettindi.STADFESTA_MANNVIRKI = -1;
    // From this line the dialog is expected to show 125 and 4, without the padding and decimals
    // around them.
    server.on(174, "100230* ").line("     125     0.0   4");
    server.on(180, "100230").reply({"010001R 62.5000F 60.0000230140101012.500000", "&&&&"});
    frmUppgj *w = opna(kTengi);
    QStringList synt;
    // Has to be set up before the click, since a modal dialog holds up the click until it closes.
    // The texts are collected while it is open, and HaettaCMD then closes it.
    WhenModal<LodUppgjor> tafla([&](LodUppgjor &t) {
        synt << t.windowTitle() << t.LandnrTxt()->text() << t.HeitiTxt()->text() << t.SveitTxt()->text()
             << t.Skflm()->text() << t.FjSerTxt()->text() << t.LodSpread()->text(1, 1);
        QTest::mouseClick(t.HaettaCMD(), Qt::LeftButton);
    });
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    EXPECT_EQ(tafla.shown(), 1);
    // The name and municipality are the texts opna put in the view's labels, so they must have
    // come from there; "01 00 01" is the start of the 180 line, "010001", split in pairs.
    EXPECT_EQ(synt, (QStringList{"Skoða uppgjör", "L100230", "Lyngásvegur 3", "Lyngvíkurbær", "125", "4",
                                 "01 00 01"}));
    EXPECT_EQ(sent({174, 180}), (QStringList{"174\t1\t100230* ", "180\t40\t100230"}));
}
