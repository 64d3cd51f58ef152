// A new valuation-unit number for an ownership part of the building table (166, the
// row stored with 616): the reasons of the new unit follow the result (595).
#include "resultrows.h"

#include "frmeydafast.h"
#include "frmnyrein.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tablefixture.h"
#include "valuationdoors.h"
#include "whenmodal.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLykill = QStringLiteral("100200;01;");

class NewNumber : public tafla::BuildingTable
{
public:
    void TestBody() override {}
    void SetUp() override
    {
        BuildingTable::SetUp();
        // The valuation doors are copied before registerDoors changes them, and TearDown writes
        // the copy back while the base fixture still stands. Swapping these two lines would save
        // the registered doors instead of the earlier ones.
        m_valuation = korvall::valuation::doors();
        korvall::valuation::registerDoors();
        Notandarettindi.UTHL_MATSNR = -1;
    }
    void TearDown() override
    {
        korvall::valuation::doors() = m_valuation;
        BuildingTable::TearDown();
    }

    resultrows::Outcome number()
    {
        resultrows::Outcome out;
        server.rules(QStringLiteral("when 315\nreply 1;x;\nwhen 109\n"));
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5"});
        // The 166 rule below is keyed by fields of this row: "5000101", "01" and "0201" joined
        // make "5000101010201". Change one of them here and the rule no longer fits the request.
        serve(249, {QStringLiteral("\t01\t0201\t5000101\tSandvellir 1\t310\tÍbúð\t\t\t\t1\t50\tm²\t150\t0.3\t")});
        frmNyRein *w = open();
        if (!w)
            return out;
        QTabBar *bar = w->tabLysing()->tabBar();
        // Tab indexes start at 0, so this is the sixth tab. It is chosen by a real click, and
        // settle lets the window finish before rules are added and the grid is used.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
        settle();
        server.on(166, "5000101010201").reply({"2001234"});
        server.on(616, kLykill).prefix();
        server.on(595).prefix();
        korvall::SpreadGrid *g = w->sprEignir();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(5, 1).center());
        settle();
        // Armed before butMatsnr is clicked, because the reason window comes up during that click
        // and must be answered for the action to go on.
        korvall::test::WhenModal<frmEydaFast> reason([](frmEydaFast &d) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("butSkyrr_1")), Qt::LeftButton);
        });
        server.clearLog();
        QCoreApplication::processEvents();
        QTest::mouseClick(w->butMatsnr(), Qt::LeftButton);
        settle();
        // Only the 595 requests are kept as follow-ups, while the status line is read last, after
        // settle, so a follow-up that overwrote the result would show.
        out.followUps = sent({595});
        out.status = korvall::statusLineText();
        return out;
    }

private:
    korvall::valuation::ValuationDoors m_valuation;
};

} // namespace

namespace resultrows {

Outcome buildingTableNewNumber()
{
    NewNumber f;
    f.SetUp();
    const Outcome out = f.number();
    f.TearDown();
    return out;
}

} // namespace resultrows
