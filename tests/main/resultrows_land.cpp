// An address of a parcel deleted (653): the parcel's addresses are read again (648 and
// the name's own requests after it).
#include "resultrows.h"

#include "../land/test_stofn2_changefixture.h"
#include "faerslur.h"
#include "maindoors.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Serves two rows, remove and removeOwner. Each wrapper below makes its own object, so neither
// starts from the other's window or rules.
class ParcelChange : public stofn2::Stofn2ChangeTest
{
public:
    void TestBody() override {}
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_mainDoors = korvall::main::doors();
        korvall::test::setShared(gGagnagrunnur, 1);
    }
    void TearDown() override
    {
        // The doors go back to the copy taken in SetUp, and the global gKortasjaSlod is emptied,
        // before the base fixture is torn down.
        korvall::main::doors() = m_mainDoors;
        gKortasjaSlod.clear();
        Stofn2ChangeTest::TearDown();
    }

    resultrows::Outcome remove()
    {
        resultrows::Outcome out;
        // Without an open parcel both followUps and status stay empty.
        if (!openParcel())
            return out;
        showAddressTab();
        server.on(653, "4455202;1;").sql(0).once();
        doubleClickCell(grid("sprStadfong"), 3, 2);
        // The double click that picks the address may send requests of its own; clearing here
        // keeps them out of the follow-ups.
        server.clearLog();
        boxes.clear();
        boxes.answer(6);
        QCoreApplication::processEvents();
        QTest::mouseClick(c<QPushButton>("cmdEyda"), Qt::LeftButton);
        // The requests are taken straight after the click, before queued events run, so a 648 sent
        // only from a later event would not be counted. The status line is read after those
        // events, so late writes to it do count.
        out.followUps = requestsAmong({648});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

    // An owner of a new parcel deleted on its owners tab (554): the owners are read
    // again (286).
    resultrows::Outcome removeOwner()
    {
        resultrows::Outcome out;
        // Starts again from the base rules alone, then adds those this window needs. They go in
        // before openNew, so they already stand when the window sends its first requests.
        server.clearRules();
        baseRules();
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
        server.on(286, "123456;").reply(
            {QStringLiteral("001;1203774589;Jón Jónsson;50.5;50;11;A12;01/02/2001;03/04/2003;02/03/2002;12;"),
             QStringLiteral("002;2304805679;Anna Sigurðardóttir;25;25;11;;05/06/2005;07/08/2007;06/07/2006;12;")});
        server.on(153, "1203774589").reply({"Jón Jónsson"});
        openNew();
        if (!window)
            return out;
        giveLandNumber();
        c<QTabWidget>("tabStofnhluti")->setCurrentIndex(2);
        korvall::SpreadGrid *g = grid("sprEigendur");
        // The owners grid gets the focus and then its active cell, which picks the owner that
        // butHenda acts on. The 554 rule is in place before the click that needs it.
        g->setFocus(Qt::MouseFocusReason);
        server.on(554).result(0);
        g->setActiveCell(3, 2);
        server.clearLog();
        boxes.clear();
        // The answer is queued after the clear and before the click, as the question comes up
        // during the click.
        boxes.answer(6);
        QCoreApplication::processEvents();
        QTest::mouseClick(c<QPushButton>("butHenda"), Qt::LeftButton);
        // As in remove, follow-ups are taken before the event loop runs and the status after it.
        out.followUps = requestsAmong({286});
        QCoreApplication::processEvents();
        out.status = korvall::statusLineText();
        return out;
    }

private:
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

namespace resultrows {

Outcome parcelAddressDeleted()
{
    ParcelChange f;
    f.SetUp();
    const Outcome out = f.remove();
    f.TearDown();
    return out;
}

Outcome parcelOwnerDeleted()
{
    ParcelChange f;
    f.SetUp();
    const Outcome out = f.removeOwner();
    f.TearDown();
    return out;
}

} // namespace resultrows
