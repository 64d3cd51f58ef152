// The building history: "Byggingsaga" raised from the register view's description
// captions, and the history fetch (251) into frmBSaga.
#include "registerfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "frmbsaga.h"
#include "frmnyrein2.h"
#include "saekjabsogu.h"
#include "statusline.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using namespace skra;

namespace {

using BuildingHistory = RegisterView;

// Puts the window into one string: parcel, part in brackets, lines joined by "/", and the selected
// row after "@". An empty list gives two spaces and "@-1". A window that is loaded but hidden
// counts as "(none)". The arg() applies to the last literal alone, so a "%1" in a history line
// would stay as it is.
QString saga()
{
    frmBSaga *w = frmBSaga::loaded();
    if (!w || !w->isVisible())
        return QStringLiteral("(none)");
    QStringList items;
    for (int i = 0; i < w->lstBSaga()->count(); ++i)
        items << w->lstBSaga()->item(i)->text();
    return w->labLandnr()->text() + QLatin1Char('[') + w->labMhl()->text() + QStringLiteral("] ")
           + items.join(u'/') + QStringLiteral(" @%1").arg(w->lstBSaga()->currentRow());
}

} // namespace

TEST_F(BuildingHistory, RightClickOnADescriptionCaptionAsksForTheWholePartOnTheRegister)
{
    // The line after "&&" is there to prove that reading stops at the mark. The rule sits under
    // database 0, so a request sent to the working database would not find it.
    server.on(251, QStringLiteral("300300;01;%;%;")).database(0).reply(
        {QStringLiteral("12.06.2020 Fokhelt"), QStringLiteral("&&"), QStringLiteral("ekki sýnt")});
    frmNyRein2 *w = open();
    ASSERT_NE(w, nullptr);
    w->tabLysing()->setCurrentIndex(0);
    w->tabBygg()->setCurrentIndex(1);
    auto *merki = w->findChild<QLabel *>(QStringLiteral("Label1_4"));
    ASSERT_NE(merki, nullptr);
    // Requests from opening the view and choosing its tabs are dropped, leaving those of the click
    // and the menu.
    server.clearLog();
    QTest::mouseClick(merki, Qt::RightButton);
    // Floor and unit are two blanks each, meaning none chosen; the request below carries "%" in
    // both places.
    EXPECT_EQ(QStringList({gValinLandnr, gValinMhl, gValinHaed, gValinEining}).join(u'|'), "300300|01|  |  ");
    QMenu *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    dud->menuAction("mnuBsaga")->trigger();
    settle();
    EXPECT_EQ(sent({251}), QStringList{"251\t40\t300300;01;%;%;"});
    EXPECT_EQ(saga(), "300300[01   -  ] 12.06.2020 Fokhelt @0");
    // A left click raises nothing.
    menu->hide();
    QTest::mouseClick(merki, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
}

// The cases run in order on one window. The third relies on the second having left it open with a
// line in it, which shows that an empty reply clears the old list.
TEST_F(BuildingHistory, FillsTheWindowUntilTheEndMarkOrSaysNoneWasFound)
{
    struct Case
    {
        // The payload is both the key the server answers to and the request expected. A nonzero
        // sql makes the server refuse, and lines is then not used.
        const char *what;
        QString haed, eining;
        QStringList lines;
        int sql;
        const char *payload;
        const char *shown;
        const char *status;
    };
    const Case cases[] = {
        {"a unit, \"&\" shown, \"&&\" ends", "01", "03", {"2019 Fokhelt", "&", "&&x", "ekki"}, 0,
         "300300;01;01;03;", "300300[01 01-03] 2019 Fokhelt/& @0", ""},
        {"a blank floor asks for any", "  ", "03", {"2020 Fullgert"}, 0, "300300;01;%;03;",
         "300300[01   -03] 2020 Fullgert @0", ""},
        {"no lines: the window shown empty, the open one refilled", "01", "04", {}, 0, "300300;01;01;04;",
         "300300[01 01-04]  @-1", ""},
        {"refused: said on the status line", "01", "05", {}, 100, "300300;01;01;05;", "(none)",
         "Engin byggingasaga fannst 100"},
    };
    for (const Case &c : cases) {
        // An open window from the case before would hide the result: with it gone, "(none)" proves
        // that a refusal opens nothing.
        if (frmBSaga *w = frmBSaga::loaded(); w && c.sql)
            delete w;
        // This drops the rules of SetUp() as well, so the one rule added below is all the server
        // knows.
        server.clearRules();
        if (c.sql)
            server.on(251, QString::fromUtf8(c.payload)).sql(c.sql);
        else
            server.on(251, QString::fromUtf8(c.payload)).reply(c.lines);
        server.clearLog();
        // Emptied so that an empty expected status means this case wrote nothing there.
        SkrifaStodulinu(QString());
        SaekjaBsogu(kLandnr, QStringLiteral("01"), c.haed, c.eining);
        settle();
        // The whole log is compared, so an extra request, such as a database switch, fails the
        // case.
        EXPECT_EQ(sent(), QStringList{"251\t40\t" + QString::fromUtf8(c.payload)}) << c.what;
        EXPECT_EQ(saga(), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_EQ(korvall::statusLineText(), QString::fromUtf8(c.status)) << c.what;
    }
}
