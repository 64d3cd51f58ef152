// The query's workbook handed to the spreadsheet program through the desktop's own
// opener, which takes its time and may refuse it: "Prentun lokið" only once the
// program has the workbook, the wait in its own words meanwhile, a refusal in their
// place.
#include "test_queryfixture.h"

#include "workbookhandoff.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace fyr;

namespace {

class QueryHandOff : public QueryTest
{
};

TEST_F(QueryHandOff, PrentunLokidOnlyOnceTheWorkbookIsOpened)
{
    for (const bool opens : {true, false}) {
        kr::frmFyrirspurnir *w = open(QStringLiteral("101"), {}, QStringLiteral("Landeignir"));
        answer(QStringLiteral("101;"), {"D;1;A", "x;1"});
        click(w, "cmdSaekja");
        korvall::test::expectWorkbookHandOff(opens, *boxes, [&] { click(w, "Cmdexcel"); });
        w->close();
    }
}

} // namespace
