/*
 * Brings the hub or the picker to the same known start before each press, so one test can press
 * repeatedly under different server answers. The window of the last press goes first, then shared
 * state and server rules are laid anew, the window is filled, and the click comes last. Box
 * answers are queued before the click, because the questions come while it is being handled.
 */
#include "takefixture.h"

#include "faerslur.h"
#include "frmvland2.h"
#include "frmvmhl.h"
#include "landlisti.h"
#include "opidform.h"
#include "registersearch.h"
#include "sharedstate.h"
#include "takestate.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace takes {

namespace {

// One arg call fills both markers, %1 in three places. 200124 with Melabraut gives 0000200124,
// 200124 and L200124, and the street fields "Melabraut;3", which the merger list shows as
// "Melabraut 3".
QString mergeParcelLine(const QString &landnr, const QString &street)
{
    return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;%2;3;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, street);
}

} // namespace

void HubTake::TearDown()
{
    // Runs before the base TearDown, while the fixture's server and boxes are still in use.
    afresh();
    HubTest::TearDown();
}

void HubTake::afresh()
{
    frmVMhl::unloadWindow();
    // Without this a window waiting for deleteLater could outlive the reset and meet the next
    // load.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gFaerslaOpin = 0;
    korvall::test::setShared(gGagnagrunnur, 0);
    korvall::test::setShared(gMalsnr, 0);
    server.clearRules();
    server.setDefault("0", "0");
    server.on(291).reply({"Anna Jónsdóttir"});
    server.on(114, "321;KORVALL;BREYTA_MANNVIRKI;").prefix().result(1);
    // Free (in no working database), with two linked parcels, each free too.
    server.on(520).sql(100);
    server.on(740, hub::kLand + ";").reply({"200001;0;0;;0;;", "200002;0;0;;0;;"});
    boxes.clear();
}

void HubTake::pressTake(const QString &state311, const std::function<void()> &opened)
{
    afresh();
    // Has to follow afresh, which clears the rules, and precede the loading of the hub.
    if (!state311.isEmpty())
        server.on(311, hub::kLand + QStringLiteral(";")).reply({state311});
    frmVMhl *w = open(hub::Hamur::Skra, {hub::Part()});
    ASSERT_NE(w, nullptr);
    hubBefore.panel = panBas->text();
    hubBefore.rows = hubRows(w);
    // A failed ASSERT leaves only this helper: the calling test runs on without the press.
    ASSERT_TRUE(w->butVinnug()->isEnabled());
    if (opened)
        opened();
    boxes.answer(1);
    QTest::mouseClick(w->butVinnug(), Qt::LeftButton);
}

QStringList HubTake::hubRows(frmVMhl *w)
{
    QStringList out;
    const korvall::SpreadGrid *g = w->sprVMhl();
    for (int r = 1; r <= g->maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g->maxCols(); ++c)
            cells << g->text(c, r);
        out << cells.join('|');
    }
    return out;
}

void PickerTake::SetUp()
{
    SearchTest::SetUp();
    // No take of an earlier test is this run's.
    korvall::worklists::forgetOwnTakes();
    m_saved = korvall::worklists::doors();
    korvall::worklists::registerDoors();
    gOpidForm = nullptr;
    merge.setMaxCols(8);
    // Points at a member of this fixture; the base TearDown sets it back to null before the member
    // is destroyed.
    gSamrunaListi = &merge;
}

void PickerTake::TearDown()
{
    picker.reset();
    korvall::worklists::doors() = m_saved;
    SearchTest::TearDown();
}

void PickerTake::pressChoose(const QString &state520, const std::function<void()> &serve,
                             const std::optional<QList<int>> &answers)
{
    picker.reset();
    korvall::test::setShared(gGagnagrunnur, 0);
    server.clearRules();
    server.setDefault("0", "0");
    server.on(109).prefix().result(0);
    server.on(114).prefix().result(1);
    server.on(646, "200123; ;").reply({mergeParcelLine("200123", "Sandvegur"), mergeParcelLine("200124", "Melabraut")});
    server.on(462, "200124;").reply({"3;1;"});
    if (state520.isEmpty())
        server.on(520, "200124;").sql(100);
    else
        server.on(520, "200124;").reply({state520});
    server.on(740, "200124;").reply({"200555;0;0;;0;;"});
    if (serve)
        serve();
    // Passing through 0 rows drops what an earlier press wrote and leaves one blank row.
    merge.setMaxRows(0);
    merge.setMaxRows(1);
    picker = std::make_unique<frmVLand2>();
    leitaILandgrid(picker->sprLand(), QStringLiteral("200123"), LEITA_NUMERI);
    picker->show();
    // Row 2 is 200124, the second line of the 646 reply.
    picker->sprLand()->setActiveCell(4, 2);
    // Cleared after the picker is filled, so the log holds only the requests of the press.
    server.clearLog();
    boxes->clear();
    // An empty list queues no answer at all; only nullopt brings the default ones. With state520
    // given, the default is the single answer 1.
    if (answers) {
        for (const int a : *answers)
            boxes->answer(a);
    } else {
        // "Taka lóð í vinnugrunn?" is asked of a free parcel only.
        if (state520.isEmpty())
            boxes->answer(6);
        boxes->answer(1);
    }
    QTest::mouseClick(picker->Command1(), Qt::LeftButton);
}

QStringList PickerTake::mergeRows() const
{
    return rows(&merge, {2, 3, 4, 5, 6, 7, 8});
}

} // namespace takes
