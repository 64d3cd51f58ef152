// A new parcel on the demo register, as the README's demo section walks a new user
// through it: "Ný &landeign" in the land-parcel list, the location key, plot, usage
// and area, "Úthluta(0)" for the land number, a street and house number on the name
// tab, and "Úthluta(1)", which saves the parcel with its new name number and closes.
#include "demoroads.h"
#include "demoscenarios.h"
#include "stofn2fixture.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "feeframe.h"
#include "frmgotur.h"
#include "frmland.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "landbeidnir.h"
#include "landnumber.h"
#include "parcelmenuitems.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "nothingcut.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using stofn2::Stofn2Test;

namespace {

// A request log as one text, a line each: a failure shows the lines that differ.
std::string lines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

// A grid's rows, each its cells joined with "|".
QStringList rowsOf(const korvall::SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; grid && r <= grid->maxRows(); ++r) {
        QStringList cells;
        for (int col = 1; col <= grid->maxCols(); ++col)
            cells << grid->text(col, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class ParcelDemo : public Stofn2Test
{
protected:
    void SetUp() override
    {
        Stofn2Test::SetUp();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        // Logged in as the demo user, with the demo user's rights.
        gNotandanr = 2001;
        gNotandi = QStringLiteral("demo");
        SaekjaRettindi();
        // The list's own doors: the form switches the real list.
        korvall::worklists::registerDoors();
        list = frmVLand::instance();
        list->opnaVinnugogn();
    }
    void TearDown() override
    {
        frmStofn2::unloadWindow();
        frmVLand::unloadWindow();
        gNotandi = QStringLiteral("Gestir");
        Stofn2Test::TearDown();
    }

    // The README's road: the working data's list does not offer "Ný &landeign", the
    // list of a register search does; the button answered Yes, and the first tab
    // filled with the road's inputs: location key 9100-01, plot 201, usage 15 left
    // with Enter, 745 m² and the fee "Já".
    // (fromWorkingData: the list still shows the working data it opened with.)
    void newParcelFirstTab(bool fromWorkingData = true)
    {
        auto *nyLandeign = list->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(nyLandeign);
        EXPECT_EQ(nyLandeign->text(), "Ný &landeign");
        if (fromWorkingData) {
            EXPECT_TRUE(nyLandeign->isHidden()) << "the working data's list offers no new parcel";
        }
        list->opnaLeit(road.input(0), LEITA_NUMERI);
        ASSERT_EQ(list->sprLand()->text(18, 1), road.input(0));
        ASSERT_FALSE(nyLandeign->isHidden()) << "the list of a register search offers a new parcel";
        ASSERT_TRUE(nyLandeign->isEnabled());
        server.clearLog();
        boxes.answer(6);
        QTest::mouseClick(nyLandeign, Qt::LeftButton);
        window = frmStofn2::loaded();
        ASSERT_TRUE(window);
        typeInto("txtSvfnb", road.input(1).remove(u'-'));
        typeInto("txtLodnr", road.input(2));
        typeInto("txtINotk", road.input(3));
        QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
        typeInto("txtFFlmal", road.input(4));
        QTest::mouseClick(c<FeeFrame>("frGjaldtaka")->opGjald(0), Qt::LeftButton);
    }

    QStringList gridRows(const char *name) const { return rowsOf(c<korvall::SpreadGrid>(name)); }

    // The road's land number: "Úthluta(0)" on the filled first tab.
    void allocate(bool fromWorkingData)
    {
        ASSERT_NO_FATAL_FAILURE(newParcelFirstTab(fromWorkingData));
        ASSERT_TRUE(window);
        QTest::mouseClick(c<QPushButton>("butLandnr_0"), Qt::LeftButton);
        ASSERT_EQ(c<QLineEdit>("intLandnr")->text(), "L200201");
        boxes.clear();
    }

    // The road's name tab: the street and house number, and "Úthluta(1)", which saves
    // the parcel and closes the form.
    void nameAndSave()
    {
        clickTab(1);
        ASSERT_EQ(tab(), 1);
        auto *gotur = c<QComboBox>("cboGotur");
        gotur->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(gotur, Qt::Key_Down);
        typeInto("txtIHnum", road.input(5));
        QTest::mouseClick(c<QPushButton>("butLandnr_1"), Qt::LeftButton);
    }

    // The right button on the list's row of the land number and "Breyta landeign" on
    // the main window's parcel menu (made once, as the main window holds it).
    void breytaLandeign(const QString &landnr)
    {
        if (!parcelMenu) {
            parcelMenu = new QMenu(main.get());
            parcelMenu->setObjectName(QStringLiteral("mnuAfhendingar"));
            for (const char *name : {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig", "mnuMstig", "mnuLoftmynd",
                                     "mnuVidhengi", "mnuFravisa", "mnuSkraTeiknESK", "mnuSaekjaTeikn",
                                     "mnutekklisti"}) {
                QAction *a = parcelMenu->addAction(QString::fromLatin1(name));
                a->setObjectName(QString::fromLatin1(name));
                a->setVisible(false);
            }
            parcelMenu->findChild<QAction *>(QStringLiteral("mnuBreytaLod"))->setText(QStringLiteral("Breyta landeign"));
            new korvall::main::ParcelMenuItems(main.get());
        }
        korvall::SpreadGrid *rows = list->sprLand();
        int row = 1;
        while (row <= rows->maxRows() && rows->text(18, row) != landnr)
            ++row;
        ASSERT_LE(row, rows->maxRows()) << landnr.toStdString();
        const QPoint at = rows->cellRect(2, row).center();
        QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
        ASSERT_TRUE(parcelMenu->isVisible());
        QAction *breyta = parcelMenu->findChild<QAction *>(QStringLiteral("mnuBreytaLod"));
        ASSERT_TRUE(breyta->isVisible() && breyta->isEnabled());
        QTest::mouseClick(parcelMenu, Qt::LeftButton, {}, parcelMenu->actionGeometry(breyta).center());
        window = frmStofn2::loaded();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->windowTitle(), "Breyta landeign L" + landnr);
    }

    QMenu *parcelMenu = nullptr;

    frmVLand *list = nullptr;
    const korvall::test::DemoRoad road = korvall::test::demoRoad("A new parcel");
};

} // namespace

TEST_F(ParcelDemo, ParcelDemoRegistersANewParcelFromTheList)
{
    ASSERT_NO_FATAL_FAILURE(newParcelFirstTab());
    ASSERT_TRUE(window);
    EXPECT_EQ(lines(requests()), lines(QStringList({"291\t1\t2001;demo;", "315\t40\tGERDLODAR;", "200\t1\t9100;01;S;",
                                       "851\t1\t910001;", "852\t40\t9100;01;", "171\t1\t15;1;"})));
    EXPECT_EQ(c<QLineEdit>("txtHTexti")->text(), "Íbúðarhúsalóð");
    EXPECT_EQ(c<QComboBox>("cboGotur")->count(), 2);

    // The land number, under a new case of the demo user's kind: the demo user holds the
    // right to confirm base parts, so the case is one of kind 17.
    server.clearLog();
    QTest::mouseClick(c<QPushButton>("butLandnr_0"), Qt::LeftButton);
    EXPECT_EQ(lines(requests()), lines(QStringList({"109\t0\t1", "171\t1\t15;1;", "293\t40\t0;0;910001;;;;0;;;",
                                       "796\t1\t17;Stofnuð ný lóð ;", "637\t1\t9100;01;201;2001;0;0;5120;"})));
    EXPECT_EQ(boxes.texts(), QStringList{"Ath að aðeins ætti að nota þessa aðgerð til að stofna óútvísaðar "
                                         "landeignir sem hafa ekkert upprunaland. Ertu viss um að þú viljir "
                                         "halda áfram?"});
    EXPECT_EQ(c<QLineEdit>("intLandnr")->text(), "L200201");
    EXPECT_EQ(window->windowTitle(), "Ný lóð/jörð L200201");

    // The name tab: a street and a house number, then its allocation button saves.
    boxes.clear();
    clickTab(1);
    ASSERT_EQ(tab(), 1);
    auto *gotur = c<QComboBox>("cboGotur");
    gotur->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(gotur, Qt::Key_Down);
    EXPECT_EQ(gotur->currentText(), "Innvíkurbraut");
    typeInto("txtIHnum", road.input(5));
    server.clearLog();
    QPushButton *uthluta = c<QPushButton>("butLandnr_1");
    ASSERT_TRUE(uthluta->isVisible());
    QTest::mouseClick(uthluta, Qt::LeftButton);
    EXPECT_EQ(lines(requests()),
              lines(QStringList({"109\t0\t1", "171\t1\t15;1;", "293\t40\t200201;0;910001;Innvíkurbraut;5;;41;;;",
                           "638\t1\t200201;9100;01;201;15;Íbúðarhúsalóð;L;0;745,0;m²;;2001;Innvíkurbraut;5;;1;;0;"
                           "3;1;2;1;;41;;Innvíkurbraut;;",
                           "389\t0\t200201;00;J;2001;;", "848\t1\t5120;", "843\t1\t5120;200201;200201 uppfærð;7;",
                           "836\t40\t;;4455201;200201;41;5;;;;;;;",
                           // The form gone, the link is back on the register.
                           "109\t0\t0",
                           // The list, active again, selects its row anew: the searched parcel.
                           "114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;200101;", "311\t40\t200101;",
                           "346\t0\t0;200101;%;2;"})));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmStofn2::loaded(), nullptr);
    EXPECT_EQ(list->ListaHamur, 1) << "the list shows the working data";
    EXPECT_EQ(gSidastiStadgreinir, "9100-01");

    for (const char *named : {"Ný landeign", "Heiti"})
        EXPECT_TRUE(road.quotes(QString::fromUtf8(named))) << named;
    for (const char *said : {"Úthluta(0)", "Úthluta(1)", "Innvíkurbraut", "L200201", "5120"})
        EXPECT_TRUE(road.says(QString::fromUtf8(said))) << said;
}

// A parcel of the working data opened for change, as the README's demo section walks
// it: the list's right button on L910101, "Breyta landeign", its addresses, points and
// owners, and the designator register from the address tab.
TEST_F(ParcelDemo, ParcelDemoOpensAParcelForChange)
{
    // The main window's parcel menu with its items, as the main window holds them.
    auto *menu = new QMenu(main.get());
    menu->setObjectName(QStringLiteral("mnuAfhendingar"));
    for (const char *name : {"mnuAfhendingarlisti", "mnuBreytaLod", "mnuBstig", "mnuMstig", "mnuLoftmynd",
                             "mnuVidhengi", "mnuFravisa", "mnuSkraTeiknESK", "mnuSaekjaTeikn", "mnutekklisti"}) {
        QAction *a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(false);
    }
    menu->findChild<QAction *>(QStringLiteral("mnuBreytaLod"))->setText(QStringLiteral("Breyta landeign"));
    new korvall::main::ParcelMenuItems(main.get());

    korvall::SpreadGrid *rows = list->sprLand();
    ASSERT_EQ(rows->text(18, 1), "910101");
    server.clearLog();
    const QPoint at = rows->cellRect(2, 1).center();
    QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(menu->isVisible());
    QAction *breyta = menu->findChild<QAction *>(QStringLiteral("mnuBreytaLod"));
    ASSERT_TRUE(breyta->isVisible() && breyta->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(breyta).center());
    window = frmStofn2::loaded();
    ASSERT_TRUE(window);
    EXPECT_EQ(lines(requests()),
              lines(QStringList({"114\t0\t2001;KORVALL;SKJOL;L;0;", "520\t1\t910101;", "291\t1\t2001;demo;",
                                 "291\t1\t2001;demo;", "315\t40\tGERDLODAR;", "285\t40\t910101;1;",
                                 "200\t1\t9100;02;S;", "171\t1\t15;1;", "291\t1\t2001;demo;", "834\t40\t4455001",
                                 "648\t40\t910101;1;", "851\t1\t910002;", "852\t40\t9100;02;", "712\t0\t910101",
                                 "414\t1\t4455001;"})));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(window->windowTitle(), "Breyta landeign L910101");
    EXPECT_EQ(c<QLineEdit>("txtHeita")->text(), "Lyngbrekka");
    EXPECT_EQ(c<QComboBox>("cboGotur")->currentText(), "Lyngbrekka");

    // The address tab: both addresses, the own one ticked, and the own address's points.
    clickTab(1);
    EXPECT_EQ(lines(gridRows("sprStadfong")), lines({"1|4455001|Lyngbrekka 4", "0|4455002|Lyngholt"}));
    EXPECT_EQ(lines(gridRows("sprHnit")),
              lines({"1|355120,4|401230,8|Miðpunktur mannvirkis||miðja hússins",
                     "2|355150|401232,5|Miðpunktur mannvirkis||",
                     "3|355148,2|401260|Inngangur mannvirkis||aðalinngangur"}));

    // The owners tab: three owners and the empty row for a new one.
    server.clearLog();
    clickTab(2);
    EXPECT_EQ(requestsOf(286), QStringList{"286\t40\t910101;"});
    EXPECT_EQ(lines(gridRows("sprEigendur")),
              lines({"001|120388-4529|Sigrún Lyngdal|50,0000|11||50,0000|12|05/03/2024|05/03/2024|05/03/2024",
                     "002|041171-2949|Bragi Lyngdal|30,0000|11||30,0000|12|05/03/2024|05/03/2024|05/03/2024",
                     "003|560210-3029|Lyngvík ehf|20,0000|14|B3|20,0000|15|01/02/2020|01/02/2020|01/02/2020",
                     "||||||||||"}));

    // "Breyta staðvísum" on the address tab: the register of 9100-02 on the parcel's
    // designator, left with "Til baka"; the combo, the address list and the shown
    // name are filled again.
    clickTab(1);
    server.clearLog();
    QStringList shown;
    QString current;
    stofn2::WhenShown<frmGotur> register_([&](frmGotur &w) {
        shown = rowsOf(w.findChild<korvall::SpreadGrid *>(QStringLiteral("sprgotur")));
        current = w.findChild<QLineEdit *>(QStringLiteral("txtgotunumer"))->text();
        w.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    auto *stadvisar = c<QPushButton>("cmdGotur");
    EXPECT_EQ(stadvisar->text(), "Breyta staðvísum");
    QTest::mouseClick(stadvisar, Qt::LeftButton);
    ASSERT_TRUE(register_.shown());
    EXPECT_EQ(lines(shown), lines({"51|Lyngbrekka|||2|Lyngbrekku|Lyngbrekku|Lyngbrekku|1|Lyngbr",
                                   "52|Lyngholt|||1|Lyngholt|Lyngholti|Lyngholts|2|Lyngh"}));
    EXPECT_EQ(current, "51");
    EXPECT_EQ(lines(requests()), lines(QStringList({"852\t40\t9100;02;0;", "852\t40\t9100;02;1;51;",
                                                    "901\t40\t51;", "852\t40\t9100;02;",
                                                    "648\t40\t910101;1;", "684\t1\t4455001;"})));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    EXPECT_TRUE(road.says(QStringLiteral("right-click L910101 (Lyngbrekka 4) in \"Vinnugögn\"")));
    for (const char *named : {"Breyta landeign", "Breyta staðvísum"})
        EXPECT_TRUE(road.quotes(QString::fromUtf8(named))) << named;
}

// "Til baka" on a parcel opened for change: nothing typed, it closes without a
// question and writes nothing (the list, active again, reads its row anew); a field
// the user changed, of the parcel or of its address, is asked about first ("Nei"
// keeps the form as it is, "Já" closes it). The parcels of the working data and of a
// register search alike.
TEST_F(ParcelDemo, ParcelDemoAsksBeforeLeavingAChangedParcelOnly)
{
    struct Parcel
    {
        const char *landnr;
        bool leit; // found by a register search, not in the working data
    };
    struct Change
    {
        int tab;
        const char *field;
        const char *typed;
        const char *shown;
    };
    const auto tilBaka = [this] {
        server.clearLog();
        QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const Parcel &p : {Parcel{"910101", false}, Parcel{"300100", true}}) {
        SCOPED_TRACE(p.landnr);
        const QString landnr = QString::fromLatin1(p.landnr);
        const QStringList listReads{"114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;" + landnr + ';',
                                    "311\t40\t" + landnr + ';', "346\t0\t0;" + landnr + ";%;2;"};
        if (p.leit)
            list->opnaLeit(landnr, LEITA_NUMERI);
        ASSERT_NO_FATAL_FAILURE(breytaLandeign(landnr));
        boxes.clear();
        tilBaka();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(frmStofn2::loaded(), nullptr);
        EXPECT_EQ(lines(requests()), lines(listReads));
        EXPECT_TRUE(removedFromList.isEmpty()) << removedFromList.join('|').toStdString();
        frmStofn2::unloadWindow();

        for (const Change &change : {Change{0, "txtFFlmal", "1234", "1234,0"}, Change{1, "txtLysing", "x", "x"}}) {
            SCOPED_TRACE(change.field);
            ASSERT_NO_FATAL_FAILURE(breytaLandeign(landnr));
            if (change.tab != 0)
                clickTab(change.tab);
            ASSERT_EQ(tab(), change.tab);
            auto *field = c<QLineEdit>(change.field);
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            typeInto(change.field, QString::fromLatin1(change.typed));
            boxes.clear();
            boxes.answer(7);
            tilBaka();
            EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
            ASSERT_EQ(frmStofn2::loaded(), window) << "No keeps the form";
            EXPECT_EQ(field->text(), QString::fromLatin1(change.shown));
            EXPECT_TRUE(requests().isEmpty()) << lines(requests());
            boxes.clear();
            boxes.answer(6);
            tilBaka();
            EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
            EXPECT_EQ(frmStofn2::loaded(), nullptr);
            EXPECT_EQ(lines(requests()), lines(listReads));
            frmStofn2::unloadWindow();
            window = nullptr;
        }
    }
}

// The new parcel's form switches the link to the working database for its allocation
// and keeps it there while it is open; however it closes (saved with "Úthluta(1)",
// left with "Til baka", or the close box), with no hub open the link is on the
// register again before anything else is read: the list's "&Skoða" on the searched
// L200101 shows the register's line of it (287 on the register), not "Færsla aðeins
// til í vinnugrunni" from the working database.
TEST_F(ParcelDemo, ParcelDemoLeavesTheLinkOnTheRegisterWhenTheNewParcelsFormCloses)
{
    enum class Road { Saved, TilBaka, CloseBox };
    for (const Road closing : {Road::Saved, Road::TilBaka, Road::CloseBox}) {
        SCOPED_TRACE(int(closing));
        ASSERT_NO_FATAL_FAILURE(allocate(closing == Road::Saved));
        EXPECT_EQ(gGagnagrunnur, 1) << "the allocation works on the working database";
        server.clearLog();
        switch (closing) {
        case Road::Saved:
            ASSERT_NO_FATAL_FAILURE(nameAndSave());
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
            break;
        case Road::TilBaka:
            boxes.answer(6);
            QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
            EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
            break;
        case Road::CloseBox:
            boxes.answer(6);
            ASSERT_TRUE(window->parentWidget());
            window->parentWidget()->close();
            EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frmStofn2::loaded(), nullptr) << "the form closes";
        window = nullptr;
        // The switch back comes after the form's own requests and before any read of
        // the list: the last 109 is "0" and nothing but the list's own reads follow it.
        const QStringList log = requests();
        const qsizetype back = log.lastIndexOf("109\t0\t0");
        ASSERT_GE(back, 0) << lines(log);
        EXPECT_EQ(log.filter(QRegularExpression("^109\t")).constLast(), "109\t0\t0") << lines(log);
        EXPECT_EQ(lines(log.mid(back + 1)),
                  lines(QStringList({"114\t0\t2001;KORVALL;BREYTA_STOFNHLUTA;L;200101;", "311\t40\t200101;",
                                     "346\t0\t0;200101;%;2;"})));
        if (closing == Road::Saved)
            EXPECT_EQ(log.at(back - 1), "836\t40\t;;4455201;200201;41;5;;;;;;;") << "after the save";
        else
            EXPECT_EQ(back, 0) << "nothing else is sent on leaving: " << lines(log);
        EXPECT_EQ(gGagnagrunnur, 0);

        // The list's next view reads the register.
        server.clearLog();
        boxes.clear();
        korvall::SpreadGrid *rows = list->sprLand();
        ASSERT_EQ(rows->text(18, 1), "200101");
        rows->setActiveCell(2, 1);
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(requestsOf(287), QStringList{"287\t1\t200101;"});
        EXPECT_TRUE(requestsOf(109).isEmpty());
        frmLand *view = frmLand::loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->findChild<QLineEdit *>(QStringLiteral("txtPLandnr"))->text(), "L200101");
        EXPECT_EQ(view->findChild<QLineEdit *>(QStringLiteral("txtPStadgr"))->text(), "9100-02 L0120");
        frmLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
    }
}

// The new parcel's form switched the link to the working database for its allocation,
// and a hub of the list's parcel opened meanwhile in the register's view: each works on
// its own database, whichever closes first. The hub's reads go to the register, the
// form's own database stays the working one, nothing is switched as either closes, and
// the list's next "&Skoða" reads the register. The database panel says what the link
// reads at each step.
TEST_F(ParcelDemo, AHubAndTheNewParcelsFormClosedInEitherOrderLeaveTheListReadingTheRegister)
{
    auto *panBas = new QLabel(main.get());
    panBas->setObjectName(QStringLiteral("panBas"));
    const auto panel = [panBas] { return panBas->text(); };
    enum class First { Hub, Form };
    bool fromWorkingData = true;
    for (const First first : {First::Hub, First::Form}) {
        SCOPED_TRACE(first == First::Hub ? "the hub closes first" : "the form closes first");
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(allocate(fromWorkingData));
        fromWorkingData = false;
        EXPECT_EQ(requestsOf(109), QStringList{"109\t0\t1"});
        EXPECT_EQ(gGagnagrunnur, 1);
        EXPECT_EQ(panel(), "Vinnugrunnur") << "the allocation's switch is shown";
        EXPECT_EQ(korvall::databaseOf(window), 1);

        // The hub of the list's parcel, in the register's view: it reads the register.
        server.clearLog();
        korvall::SpreadGrid *rows = list->sprLand();
        ASSERT_EQ(rows->text(18, 1), "200101");
        rows->setActiveCell(2, 1);
        QTest::mouseClick(list->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        EXPECT_EQ(requestsOf(109), QStringList{"109\t0\t0"});
        for (const korvall::fake::LoggedRequest &r : server.requests())
            EXPECT_EQ(r.database, QStringLiteral("0")) << r.code << " " << r.payload.toStdString();
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(panel(), "Matsgrunnur");

        server.clearLog();
        boxes.clear();
        const auto closeHub = [&] {
            QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butTilbaka")),
                              Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frmVMhl::loaded(), nullptr);
        };
        const auto closeForm = [&] {
            boxes.answer(6);
            QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frmStofn2::loaded(), nullptr);
            window = nullptr;
        };
        if (first == First::Hub) {
            ASSERT_NO_FATAL_FAILURE(closeHub());
            ASSERT_NO_FATAL_FAILURE(closeForm());
        } else {
            ASSERT_NO_FATAL_FAILURE(closeForm());
            ASSERT_NO_FATAL_FAILURE(closeHub());
        }
        EXPECT_EQ(requestsOf(109), QStringList()) << "the link was on the register already";
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(panel(), "Matsgrunnur");

        // The list's next view reads the register.
        server.clearLog();
        boxes.clear();
        rows->setActiveCell(2, 1);
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(requestsOf(287), QStringList{"287\t1\t200101;"});
        frmLand *view = frmLand::loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->findChild<QLineEdit *>(QStringLiteral("txtPLandnr"))->text(), "L200101");
        frmLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.clear();
    }
}

// Makes docs/parcel-window.png from the demo data: run under Xvfb with
// KORVALL_PARCEL_SCREENSHOT set to the file to write, e.g. (one command line)
//   KORVALL_PARCEL_SCREENSHOT=$PWD/docs/parcel-window.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/land/tests_land
//   --gtest_filter=ParcelDemo.Screenshot
TEST_F(ParcelDemo, Screenshot)
{
    ASSERT_NO_FATAL_FAILURE(newParcelFirstTab());
    ASSERT_TRUE(window);
    QTest::mouseClick(c<QPushButton>("butLandnr_0"), Qt::LeftButton);
    QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut((frame ? frame : window));
    const QString shot = qEnvironmentVariable("KORVALL_PARCEL_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE((frame ? frame : window)->grab().save(shot));
}
