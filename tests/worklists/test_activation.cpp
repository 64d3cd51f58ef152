// Going to another window of the workspace and coming back, as the user does with a
// click: the search window, the street-name list and the land-parcel list each run
// their activation (closing the working-data windows while the working database is
// selected), and the list's "M&eira" / "Afh.gögn" comes back by its mode.
#include "searchfixture.h"

#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maskededit.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;

namespace {

// One reply line of 645/646 and one of 659.
QString activationParcelLine(const QString &landnr, const QString &lot)
{
    return QStringLiteral("9100;00;%2;%1;Íbúðarlóð;G;540.5;m2;1;0;Sandvegur;1;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, lot);
}
QString activationNameLine(const QString &name, const QString &landnr)
{
    return QStringLiteral("x;600001;%2;%1;Lyngvíkurbær;%2;").arg(name, landnr);
}

class Activation : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        server.on(646, QStringLiteral("200123; ;")).reply({activationParcelLine("200123", "00000010")});
        server.on(659).prefix().reply({activationNameLine("Sandvegur 1", "200123")});
        server.on(193).prefix().reply({});
        server.on(273).prefix().reply({});
        frmLeit::Birta();
        leit = frmLeit::loaded();
    }

    // A working-data window ("vg"), made the active one as by a click on it.
    QPointer<QMdiSubWindow> openWorkingDataWindow()
    {
        auto *editor = new QWidget;
        editor->setObjectName(QStringLiteral("frmVMhl"));
        korvall::setWindowTag(editor, QStringLiteral("vg"));
        QMdiSubWindow *sub = mdi->addSubWindow(editor);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        clickOn(sub);
        return sub;
    }
    // A click on the window's frame inside the main window.
    void clickOn(QMdiSubWindow *sub)
    {
        QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 4));
        QCoreApplication::processEvents();
    }
    static QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    frmLeit *leit = nullptr;
};

TEST_F(Activation, GoingBackToASearchWindowClosesTheWorkingDataWindowsOfTheWorkingDatabase)
{
    typeText(leit->txtHeiti(), QStringLiteral("Sandv"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);

    struct Case
    {
        const char *window;
        int database; // gGagnagrunnur when the user comes back
        bool closes;
    };
    const Case cases[] = {{"frmLeit", 1, true}, {"frmLeit", 0, false}, {"frmVHeiti", 1, true},
                          {"frmVHeiti", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " in database " + std::to_string(c.database));
        QPointer<QMdiSubWindow> editor = openWorkingDataWindow();
        ASSERT_EQ(mdi->activeSubWindow(), editor.data());
        korvall::test::setShared(gGagnagrunnur, c.database);
        QWidget *back = QLatin1String(c.window) == QLatin1String("frmLeit") ? static_cast<QWidget *>(leit) : names;
        clickOn(frameOf(back));
        EXPECT_EQ(mdi->activeSubWindow(), frameOf(back));
        EXPECT_EQ(editor.isNull() || !editor->isVisible(), c.closes);
        if (editor)
            editor->close();
    }
}

TEST_F(Activation, TheListsMoreButtonComesBackByItsModeWhenTheListIsActivatedAgain)
{
    struct Case
    {
        const char *opener; // how the list was opened
        const char *caption; // the button's caption in that mode
        bool enabledAgain;
    };
    const Case cases[] = {{"number search", "M&eira", true},
                          {"delivered data", "Afh.gögn", true},
                          {"working data", "M&eira", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opener);
        const QString opener = QString::fromUtf8(c.opener);
        if (opener == QLatin1String("number search")) {
            leit->butHreinsa_Click();
            typeText(leit->txtPLandnr(), QStringLiteral("200123"));
            pressEnter(leit->txtPLandnr());
        } else {
            QTest::mouseClick(leit->butVinnug(opener == QLatin1String("working data") ? 0 : 1), Qt::LeftButton);
        }
        frmVLand *list = frmVLand::loaded();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(mdi->activeSubWindow(), frameOf(list));
        EXPECT_EQ(list->butMeira()->text(), QString::fromUtf8(c.caption));

        // Away to the search window: the list lost the focus.
        clickOn(frameOf(leit));
        EXPECT_FALSE(list->butMeira()->isEnabled());
        // And back to the list.
        clickOn(frameOf(list));
        ASSERT_EQ(mdi->activeSubWindow(), frameOf(list));
        EXPECT_EQ(list->butMeira()->isEnabled(), c.enabledAgain);
    }
}

TEST_F(Activation, ComingBackToTheListClosesTheWorkingDataWindowsOfTheWorkingDatabase)
{
    typeText(leit->txtPLandnr(), QStringLiteral("200123"));
    pressEnter(leit->txtPLandnr());
    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    QPointer<QMdiSubWindow> editor = openWorkingDataWindow();
    korvall::test::setShared(gGagnagrunnur, 1);
    server.clearLog();
    clickOn(frameOf(list));
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(list->butMeira()->isEnabled());
    // The selection step runs for the active row again.
    EXPECT_TRUE(requests().contains(QStringLiteral("346\t0\t0;200123;%;2;")));
}

// A list found by a search shows its first row as the chosen one: the selection step
// has run for it (rights, state, attachment mark, documents) before the user moves.
class FirstRow : public Activation
{
protected:
    void SetUp() override
    {
        Activation::SetUp();
        saved = korvall::worklists::doors();
        pic = new QWidget(main.get());
        pic->setObjectName(QStringLiteral("PicVidhengi"));
        pic->hide();
        mnuBreytaLod = new QAction(QStringLiteral("Breyta landeign"), main.get());
        mnuBreytaLod->setObjectName(QStringLiteral("mnuBreytaLod"));
        main->addAction(mnuBreytaLod);
    }
    void TearDown() override
    {
        frmVMhl::unloadWindow();
        korvall::worklists::doors() = saved;
        Activation::TearDown();
    }
    // The parcel's state record and attachment mark as the server has them now (the
    // rules of the search and the hub again with them).
    void parcelIs(const QString &state, int attachment)
    {
        server.clearRules();
        server.on(109).prefix().result(0);
        server.on(114).prefix().result(1);
        server.on(646, QStringLiteral("200123; ;")).reply({activationParcelLine("200123", "00000010")});
        server.on(645, QStringLiteral("200123;200123;")).reply({activationParcelLine("200123", "00000010")});
        server.on(660).prefix().reply(
            {QStringLiteral("01;1;310;M;Íbúðarhús;2024-03-05;4455;4455;Sandvegur;1;100.0;1;100;1;R;200123;0;")});
        server.on(311, QStringLiteral("200123;")).reply({state});
        server.on(346, QStringLiteral("0;200123;%;2;")).result(attachment);
    }
    void search()
    {
        leit->butHreinsa_Click();
        typeText(leit->txtPLandnr(), QStringLiteral("200123"));
        pressEnter(leit->txtPLandnr());
    }

    // The selection step for the found parcel (the user holds no TEIKN: 351 asks
    // for its documents).
    const QStringList step = {QStringLiteral("114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;200123;"),
                              QStringLiteral("311\t40\t200123;"), QStringLiteral("346\t0\t0;200123;%;2;"),
                              QStringLiteral("351\t0\t200123")};
    QWidget *pic = nullptr;
    QAction *mnuBreytaLod = nullptr;
    korvall::worklists::WorklistsDoors saved;
};

struct ParcelState
{
    const char *name;
    const char *line; // 311's line
    int attachment;   // 346's result: 99 has attachments
    bool changeable;  // "Ný &landeign" and "Breyta landeign" enabled
};
const ParcelState kStates[] = {
    {"delivered for sale, with attachments", "W;SAL;", 99, false},
    {"delivered for a declaration", "W;EYL;", 0, false},
    {"a free parcel with attachments", "A;ESK;", 99, true},
};

TEST_F(FirstRow, AOneRowSearchRunsTheSelectionStepForTheRowItShows)
{
    for (const ParcelState &c : kStates) {
        SCOPED_TRACE(c.name);
        parcelIs(QString::fromUtf8(c.line), c.attachment);
        pic->setVisible(c.attachment != 99);
        server.clearLog();
        search();
        frmVLand *list = frmVLand::loaded();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(server.requestLines(),
                  QStringList({"109\t0\t0", "646\t40\t200123; ;", "114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;200123;",
                               "114\t0\t2001;KORVALL;NYLODTAKKI;L;0;"})
                      + step);
        EXPECT_EQ(list->sprLand()->activeRow(), 1);
        EXPECT_EQ(!pic->isHidden(), c.attachment == 99);
        EXPECT_TRUE(list->butStofnhl()->isVisible());
        EXPECT_EQ(list->butStofnhl()->isEnabled(), c.changeable);
        EXPECT_EQ(mnuBreytaLod->isEnabled(), c.changeable);
        EXPECT_EQ(gMaBreyta != 0, c.changeable);
    }
}

TEST_F(FirstRow, TilBakaFromTheHubRunsTheSelectionStepForTheReloadedRow)
{
    korvall::worklists::registerDoors();
    korvall::worklists::doors().UppfaeraLandeignalista = [](const QString &l) { ::UppfaeraLandeignalista(l); };
    for (const ParcelState &c : kStates) {
        SCOPED_TRACE(c.name);
        // Found free and without attachments; the work in the hub changes both.
        parcelIs(QStringLiteral("A;ESK;"), 0);
        search();
        frmVLand *list = frmVLand::loaded();
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->Command1(), Qt::LeftButton);
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr) << "\"&Matshlutar\" acts on the row the list shows";
        parcelIs(QString::fromUtf8(c.line), c.attachment);
        server.clearLog();
        QTest::mouseClick(hub->butTilbaka(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        const QStringList log = server.requestLines();
        const qsizetype reload = log.indexOf(QStringLiteral("645\t40\t200123;200123;"));
        ASSERT_GE(reload, 0) << log.join('\n').toStdString();
        // The reloaded row's rights, then its selection step.
        EXPECT_EQ(log.mid(reload + 1), QStringList({"114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;200123;",
                                                    "114\t0\t2001;KORVALL;NYLODTAKKI;L;0;"})
                                           + step);
        EXPECT_EQ(list->sprLand()->activeRow(), 1);
        EXPECT_EQ(!pic->isHidden(), c.attachment == 99);
        EXPECT_EQ(list->butStofnhl()->isEnabled(), c.changeable);
        EXPECT_EQ(mnuBreytaLod->isEnabled(), c.changeable);
    }
}

} // namespace
