/*
 * Runs the notification list inside a real main window and reads it back column by column. SetUp
 * puts an IdleLog between the program and the main window, so timer calls are recorded and still
 * reach the window. A test gives the server its rows with tilkynningar, opens the list through the
 * menu action with opna, and then reads or clicks it.
 */
#include "notificationfixture.h"

#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmsiaemnr.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmsiateg.h"
#include "frmtilkynning.h"
#include "frmvland.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

namespace notification_test {

QString Tilk::line() const
{
    // Field 13 is a fixed 0, and the semicolon added after the join closes field 14, so a default
    // row ends in "0;Ný;".
    return QStringList{skrad, utgafa, landnr, emnr, skjalnr, heiti, svfnHeiti, notkun, teg, svfn, skyring, landeign,
                       "0", stada}
               .join(';')
        + ';';
}

void NotificationTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    dud = std::make_unique<Dud>();
    dud->resize(1100, 760);
    dud->show();
    QApplication::setActiveWindow(dud.get());
    idle = std::make_unique<IdleLog>(dud.get());
    korvall::setMainWindowHooks(idle.get());
    korvall::registerAllDoors();
    // Three municipalities for the range dialog, four offices for the office dialog.
    server.on(686).reply({"1000;01;Kópavogur;", "4000;01;Norðurbyggð;", "9100;00;Lyngvíkurbær;"});
    server.on(396).reply({"100;Öll embætti;", "410;Sýslumaðurinn í Vesturbyggð;", "411;Sýslumaðurinn í Lyngvík;",
                          "449;Sýslumaðurinn á Norðurlandi;", "450;Sýslumaðurinn á Austurlandi;"});
    SkrifaStodulinu(QString());
}

void NotificationTest::TearDown()
{
    frmTilkynning::unloadWindow();
    frmSiaTeg::unloadDialog();
    frmSiaEmnr::unloadDialog();
    frmSiaLod::unloadDialog();
    frmSiaSvfn::unloadDialog();
    frmVLand::unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program's hook pointer is cleared before the objects behind it go. The second flush
    // catches deletions posted while the main window was torn down.
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    idle.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

void NotificationTest::tilkynningar(const QList<Tilk> &rows)
{
    QStringList lines;
    for (const Tilk &t : rows)
        lines << t.line();
    server.on(679, "1;").reply(lines);
}

frmTilkynning *NotificationTest::opna()
{
    auto *action = dud->findChild<QAction *>(QStringLiteral("mnuSyslumTilkynning"));
    EXPECT_NE(action, nullptr);
    if (action)
        action->trigger();
    return frmTilkynning::loaded();
}

QStringList NotificationTest::dalkur(int c) const
{
    QStringList out;
    if (frmTilkynning *w = frmTilkynning::loaded())
        for (int r = 1; r <= w->SprTilkynningar()->maxRows(); ++r)
            out << w->SprTilkynningar()->text(c, r);
    return out;
}

QStringList NotificationTest::synilegar(int c) const
{
    QStringList out;
    // SpreadGrid counts rows from 1 and QTableView from 0, so row 3 is asked about as 3 and as 2.
    // A row hidden in either sense is left out.
    if (frmTilkynning *w = frmTilkynning::loaded())
        for (int r = 1; r <= w->SprTilkynningar()->maxRows(); ++r)
            if (!w->SprTilkynningar()->isRowHidden(r) && !w->SprTilkynningar()->QTableView::isRowHidden(r - 1))
                out << w->SprTilkynningar()->text(c, r);
    return out;
}

void NotificationTest::smellaFyrirsogn(int c)
{
    korvall::SpreadGrid *g = frmTilkynning::loaded()->SprTilkynningar();
    // Scrolls to column c first, as the click goes to a viewport position. Column c is header
    // section c - 1, so c = 3 hits the middle of section 2. The list must be loaded: the pointer
    // is not checked.
    g->setLeftCol(c);
    QHeaderView *h = g->horizontalHeader();
    const int x = h->sectionViewportPosition(c - 1) + h->sectionSize(c - 1) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

void NotificationTest::saekjaAftur()
{
    QTest::mouseClick(frmTilkynning::loaded()->cmd_SaekjaAftur(), Qt::LeftButton);
}

} // namespace notification_test
