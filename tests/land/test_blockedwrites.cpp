// The land routines with one of their writes refused, each in turn and both ways the
// server refuses: what the refusal held back is nobody's failure. No box or status
// line names a request that never went out, reads its held-back answer as an SQL code,
// or is empty.
#include "../link/test_report_helpers.h"
#include "refusedpress.h"
#include "sharedstate.h"
#include "test_stofn2_changefixture.h"

#include "boxes.h"
#include "cellformat.h"
#include "faerslur.h"
#include "groupsdoors.h"
#include "hnit.h"
#include "linkfixture.h"
#include "merge.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using korvall::land::SamrunaRod;
namespace HD = korvall::land::HnitDalkur;

namespace {

SamrunaRod mergeRow(const QString &key)
{
    return {QStringLiteral("L") + key, QStringLiteral("Holt"), QStringLiteral("800"), QStringLiteral("m²"),
            QStringLiteral("0"), key, QStringLiteral("0")};
}

class BlockedLandWrites : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        m_doors = korvall::worklists::doors();
        korvall::worklists::registerDoors();
        gNotandanr = 321;
    }
    void TearDown() override
    {
        korvall::worklists::doors() = m_doors;
        korvall::test::setShared(gMalsnr, 0);
        LinkTest::TearDown();
    }

    korvall::test::BoxAnswers boxes;

private:
    korvall::worklists::WorklistsDoors m_doors;
};

// A window with only what the point's save reads: the name number and one grid row.
struct PointWindow
{
    PointWindow()
    {
        auto *heinum = new korvall::NumberEdit(korvall::NumberEdit::Integer, &window);
        heinum->setObjectName(QStringLiteral("txtIHeinum"));
        heinum->setText(QStringLiteral("1234567"));
        auto *grid = new korvall::SpreadGrid(&window);
        grid->setObjectName(QStringLiteral("sprHnit"));
        grid->setMaxCols(HD::Athugasemd);
        grid->setMaxRows(1);
        grid->setColumnFormat(HD::Tegund, korvall::CellFormat::combo({QStringLiteral("Óskilgreint")}));
        grid->setText(HD::Stadnr, 1, QStringLiteral("31"));
        grid->setText(HD::Austur, 1, QStringLiteral("500.5"));
        grid->setText(HD::Nordur, 1, QStringLiteral("600.25"));
    }
    QWidget window;
};

// The parcel form, its merge list given by the merger window's door.
class BlockedParcelFormWrites : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_groups = korvall::groups::doors();
        korvall::groups::doors().SamrunaListi = [this] { return listi; };
    }
    void TearDown() override
    {
        korvall::groups::doors() = m_groups;
        Stofn2ChangeTest::TearDown();
    }
    void unload()
    {
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gFaerslaOpin = 0;
        window = nullptr;
    }
    void click(const char *button)
    {
        activateMain();
        QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QList<SamrunaRod> listi;

private:
    korvall::groups::GroupsDoors m_groups;
};

} // namespace

// Each write of each routine refused: the merge with a new number (every member is
// still offered to the group after one failed), the merge keeping a number, and the
// save of a point.
TEST_F(BlockedLandWrites, NothingHeldBackIsTold)
{
    const QString nytt = QStringLiteral("300000");
    const QString haldid = QStringLiteral("123456");
    const struct
    {
        const char *name;
        int writes;
        std::function<void()> press;
    } cases[] = {
        {"the merge with a new number", 9,
         [&] {
             QString radnr;
             korvall::land::mergeWithNewNumber(nytt, {mergeRow("200101"), mergeRow("200102")}, radnr);
         }},
        {"the merge keeping a number", 9,
         [&] {
             korvall::test::setShared(gMalsnr, 12);
             QString radnr;
             int32_t hopnr = 0;
             korvall::land::mergeKeepingNumber(true, haldid, "L123456", {mergeRow("200101"), mergeRow(haldid)}, radnr,
                                               hopnr);
         }},
        {"the save of a point", 1,
         [&] {
             PointWindow w;
             korvall::land::VistaHnitalinu(&w.window, 1);
         }},
    };
    // The merge's own words for a failed step.
    const QList<std::pair<QString, int>> owned{{QStringLiteral("Vandmál við fluttning eigenda"), 451},
                                               {QStringLiteral("tókst ekki að fá raðnúmer"), 412}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.setDefault("0", "0");
        server.on(412).line("31;");
        server.on(784).line("77;");
        server.on(414).reply({QStringLiteral("31;500.5;600.25;0;;")});
        EXPECT_EQ(korvall::test::walkHeldBack(server, boxes, c.press, owned), c.writes);
    }
}

// The parcel form's writing presses: a new parcel allocated in merge mode (its case,
// number, and the merge steps in one transaction), the confirmation outside a
// transaction, the address tab's save of the parcel's own address and of a further
// one, and a merger's confirmation keeping the number.
TEST_F(BlockedParcelFormWrites, NothingHeldBackIsTold)
{
    const auto reopen = [this](int malsnr) {
        unload();
        korvall::test::setShared(gMalsnr, malsnr);
        ASSERT_TRUE(openParcel());
    };
    const struct
    {
        const char *name;
        int writes;
        std::function<void()> press;
    } cases[] = {
        {"a new parcel in merge mode", 13,
         [&] {
             unload();
             korvall::test::setShared(gMalsnr, 0);
             listi = {mergeRow("200101"), mergeRow("200102")};
             server.on(200, "1000;01;S;").reply({"Kópavogur"});
             server.on(851, "100001;").reply({"5;"});
             server.on(171, "15;1;").reply({"Íbúðarhúsalóð"});
             server.on(637).reply({"300000;L300000;"});
             ASSERT_TRUE(openNew());
             activateMain();
             window->setProperty("Samruni", true);
             typeInto("txtSvfnb", "100001");
             typeInto("txtLodnr", "12");
             typeInto("txtINotk", "15");
             QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
             typeInto("txtFFlmal", "812,5");
             click("butLandnr_0");
         }},
        {"the confirmation outside a transaction", 4,
         [&] {
             listi.clear();
             server.on(200, "1000;01;S;").reply({"Kópavogur"});
             server.on(854).result(88);
             server.on(638).prefix().reply({"4455201;"});
             reopen(0);
             click("butLandnr_2");
         }},
        {"the address tab's save", 3,
         [&] {
             listi.clear();
             korvall::test::setShared(gGagnagrunnur, 1);
             server.on(638).prefix().reply({"4455201;"});
             reopen(0);
             showAddressTab();
             grid("sprHnit")->setText(2, 1, "356777");
             grid("sprHnit")->setActiveCell(2, 1);
             window->breytthnit = true;
             click("cmdVista");
         }},
        {"a further address's save", 2,
         [&] {
             listi.clear();
             korvall::test::setShared(gGagnagrunnur, 1);
             server.on(649).prefix().reply({"x;x;x;x;x;x;x;x;4455203;"});
             reopen(0);
             showAddressTab();
             click("cmdnyttstadfang");
             typeInto("txtIHnum", "20");
             click("cmdVista");
         }},
        // Its own case first (796): the merger takes none it finds open.
        {"a merger's confirmation", 15,
         [&] {
             listi = {mergeRow("200101"), mergeRow("123456")};
             server.on(200, "1000;01;S;").reply({"Kópavogur"});
             server.on(805).line("4455201;");
             server.on(845).line("12;");
             reopen(0);
             window->setProperty("Samruni", true);
             window->setProperty("Halda", true);
             window->setProperty("BuidAdVista", false);
             click("butLandnr_2");
         }},
    };
    // The form's own words for a failed step.
    const QList<std::pair<QString, int>> owned{{QStringLiteral("Vandmál við fluttning eigenda"), 451},
                                               {QStringLiteral("tókst ekki að fá raðnúmer"), 412},
                                               {QStringLiteral("úthluta landnúmeri"), 637},
                                               {QStringLiteral("fékk ekki nýtt málsnúmer"), 796}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        baseRules();
        server.on(412).line("31;");
        server.on(784).line("77;");
        server.on(796).line("12;");
        EXPECT_EQ(korvall::test::walkHeldBack(server, boxes, c.press, owned), c.writes);
    }
    unload();
}
