// A window filled again while it is open starts afresh: on the database of the road that
// fills it now, whatever road filled it before, with what the user typed for the record
// before asked about as at a close. The parcel form, the one window the program fills
// again while open from roads on both databases, against its openers on the demo
// register as a new user reaches them: the land-parcel list of a register search ("Ný
// landeign", "Breyta landeign") and the valuation-part hub of L200102 in its working
// data ("Stofn&uppl."). The other windows of docs/working-database.md ("Windows filled
// again while they are open") are filled only from the working data's windows (the
// hub's parcel frame and part buttons show in its working data only). After the filling,
// a step of the form's own (a tab, a field typed) sends its requests to the database of
// the last road that filled it.
#include "allroads.h"

#include "faerslur.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubparcelrules.h"
#include "parcelmenuwalk.h"

#include <QTabBar>
#include <QTabWidget>

namespace korvall::test {

namespace {

QString databasesOf(const QList<korvall::fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        if (r.code != 109)
            out << QString::number(r.code) + QStringLiteral("@") + r.database;
    return out.join(u' ');
}

// Every request of the log but the switches landed on the database db.
void allOn(const QList<korvall::fake::LoggedRequest> &log, const QString &db)
{
    EXPECT_FALSE(log.isEmpty());
    for (const auto &r : log)
        if (r.code != 109) {
            EXPECT_EQ(r.database, db) << r.code << " " << r.payload.toStdString() << "; all: "
                                      << databasesOf(log).toStdString();
        }
}

} // namespace

class FilledAgain : public AllRoads
{
protected:
    void SetUp() override
    {
        AllRoads::SetUp();
        QString error;
        ASSERT_TRUE(server.rules(hubParcelRules(), &error)) << error.toStdString();
    }

    // The list of a register search for L200102 and the parcel's hub from its row, in
    // the register's view.
    void hubInRegistersView()
    {
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), QStringLiteral("200102")));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        ASSERT_FALSE(frmVMhl::loaded()->vinnuhamur());
        backToMain();
    }
    // The hub's "&Vinnugrunnur", the linked parcel taken along.
    void takeTheHubsParcel()
    {
        toFront(frmVMhl::loaded());
        boxes->answer(1);
        QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
        ASSERT_EQ(gGagnagrunnur, 1);
        backToMain();
    }
    void pressOnHub(QPushButton *button, int row = 0)
    {
        toFront(frmVMhl::loaded());
        if (row > 0)
            frmVMhl::loaded()->sprVMhl()->setActiveCell(1, row);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // "Ný landeign" of the list of a register search, answered Yes.
    void newParcelFromTheList()
    {
        toFront(frmVLand::loaded());
        auto *ny = frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6);
        QTest::mouseClick(ny, Qt::LeftButton);
        ASSERT_NE(frmStofn2::loaded(), nullptr);
        backToMain();
    }
    // "Breyta landeign" on the parcel menu of the list's row of L200102.
    void changeFromTheList()
    {
        toFront(frmVLand::loaded());
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, frmVLand::loaded()->sprLand(), 1, "mnuBreytaLod"));
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        ASSERT_NE(frmStofn2::loaded(), nullptr);
        backToMain();
    }
    void clickTab(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    // The form's owners tab, as the user clicks it: the form reads the owners of its
    // parcel.
    QList<korvall::fake::LoggedRequest> formsOwnersTab()
    {
        frmStofn2 *form = frmStofn2::loaded();
        toFront(form);
        server.clearLog();
        clickTab(form->findChild<QTabWidget *>(QStringLiteral("tabStofnhluti")), 2);
        return server.requests();
    }
};

// The parcel form: a new parcel's from the list (the register), then the hub's parcel
// from its working data ("Stofn&uppl."); and the other order.
TEST_F(FilledAgain, TheParcelFormWorksOnTheDatabaseOfTheRoadThatFilledItLast)
{
    ASSERT_NO_FATAL_FAILURE(hubInRegistersView());
    ASSERT_NO_FATAL_FAILURE(newParcelFromTheList());
    ASSERT_NO_FATAL_FAILURE(takeTheHubsParcel());
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    ASSERT_EQ(frmStofn2::loaded()->landnrLykill(), QStringLiteral("200102"));
    {
        SCOPED_TRACE("the list's new parcel, then the hub's working data");
        allOn(formsOwnersTab(), QStringLiteral("1"));
    }

    // Back on the list, its "Ný landeign" fills the form again, as a new parcel of the
    // register's: typing its location key reads the register.
    ASSERT_NO_FATAL_FAILURE(newParcelFromTheList());
    frmStofn2 *form = frmStofn2::loaded();
    ASSERT_EQ(form->landnrLykill(), QStringLiteral("0"));
    toFront(form);
    server.clearLog();
    auto *svfnb = form->findChild<QWidget *>(QStringLiteral("txtSvfnb"));
    svfnb->setFocus(Qt::MouseFocusReason);
    typeText(svfnb, QStringLiteral("910001"));
    QTest::keyClick(svfnb, Qt::Key_Tab);
    SCOPED_TRACE("the hub's working data, then the list's new parcel");
    allOn(server.requests(), QStringLiteral("0"));
}

// The parcel form of L200102 from the list's "Breyta landeign" (the register), then from
// its hub in the working data: the same parcel, the later road's database. A change
// typed for it before is asked about as at a close; kept, the form stays as it is.
TEST_F(FilledAgain, TheParcelFormFilledAgainForTheSameParcelAsksAboutTheChangeAndTakesTheNewRoadsDatabase)
{
    ASSERT_NO_FATAL_FAILURE(hubInRegistersView());
    ASSERT_NO_FATAL_FAILURE(changeFromTheList());
    ASSERT_NO_FATAL_FAILURE(takeTheHubsParcel());
    frmStofn2 *form = frmStofn2::loaded();
    toFront(form);
    auto *lodnr = form->findChild<QLineEdit *>(QStringLiteral("txtLodnr"));
    lodnr->setFocus(Qt::MouseFocusReason);
    typeText(lodnr, QStringLiteral("7"));
    const QString typed = lodnr->text();

    boxes->clear();
    boxes->answer(7); // "Hætta við breytingar ?": No, the change kept
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
    EXPECT_EQ(lodnr->text(), typed);

    boxes->clear();
    boxes->answer(6); // Yes: the change goes, the hub's road fills the form
    ASSERT_NO_FATAL_FAILURE(pressOnHub(frmVMhl::loaded()->butStofnhl()));
    EXPECT_EQ(boxes->texts(), QStringList{"Hætta við breytingar ?"});
    EXPECT_NE(lodnr->text(), typed);
    allOn(formsOwnersTab(), QStringLiteral("1"));
}

} // namespace korvall::test
