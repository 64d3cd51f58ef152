// The land routines with one of their writes refused, each in turn and both ways the
// server refuses: what the refusal held back is nobody's failure. No box or status
// line names a request that never went out, reads its held-back answer as an SQL code,
// or is empty.
#include "../link/test_report_helpers.h"
#include "refusedpress.h"

#include "boxes.h"
#include "cellformat.h"
#include "faerslur.h"
#include "hnit.h"
#include "linkfixture.h"
#include "merge.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "worklistsdoors.h"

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
        gMalsnr = 0;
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
             gMalsnr = 12;
             QString radnr;
             int32_t hopnr = 0;
             korvall::land::mergeKeepingNumber(true, haldid, "L123456", {mergeRow("200101"), mergeRow(haldid)}, radnr, hopnr);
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
        for (int k = 1; k <= c.writes; ++k)
            for (const bool sql : {true, false}) {
                SCOPED_TRACE("write " + std::to_string(k) + (sql ? ", SQL code" : ", result field"));
                const auto run = korvall::test::pressRefusing(server, boxes, k, sql, c.press);
                korvall::test::expectNothingOfUnsent(run, owned);
            }
    }
}
