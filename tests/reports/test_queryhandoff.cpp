// The query's workbook handed to the spreadsheet program through the desktop's own
// opener, which takes its time and may refuse it: "Prentun lokið" only once the
// program has the workbook, the wait in its own words meanwhile, a refusal in their
// place.
#include "test_queryfixture.h"

#include "desktopstandin.h"
#include "statusline.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace fyr;
using korvall::test::DesktopStandIn;
using korvall::test::StatusTexts;

namespace {

class QueryHandOff : public QueryTest
{
};

TEST_F(QueryHandOff, PrentunLokidOnlyOnceTheWorkbookIsOpened)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the program takes it" : "no program takes it");
        const DesktopStandIn opener(opens);
        StatusTexts status(opener);
        kr::frmFyrirspurnir *w = open(QStringLiteral("101"), {}, QStringLiteral("Landeignir"));
        answer(QStringLiteral("101;"), {"D;1;A", "x;1"});
        click(w, "cmdSaekja");
        boxes->clear();
        status.texts.clear();

        click(w, "Cmdexcel");
        ASSERT_TRUE(opener.waitForHandOff());
        const QString workbook = opener.handed().first();
        EXPECT_TRUE(workbook.endsWith(".xlsx")) << workbook.toStdString();
        // The program has not taken it yet: the wait, and nothing more.
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Opna %1 …").arg(workbook));
        EXPECT_EQ(boxes->count(), 0);

        opener.go();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return opens ? korvall::statusLineText() == "Prentun lokið" : boxes->count() > 0; }, 10000));
        QTest::qWait(50);
        if (opens) {
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(status.texts.filter("Prentun lokið"), QStringList{"Prentun lokið (after)"});
        } else {
            EXPECT_EQ(boxes->texts(),
                      QStringList{QStringLiteral("Ekki tókst að opna vinnubókina %1: ekkert forrit á tölvunni tók við "
                                                 "því.")
                                      .arg(workbook)});
            EXPECT_TRUE(status.texts.filter("Prentun lokið").isEmpty()) << status.texts.join(u'|').toStdString();
            EXPECT_EQ(korvall::statusLineText(), QString());
        }
        w->close();
        QFile::remove(workbook);
    }
}

} // namespace
