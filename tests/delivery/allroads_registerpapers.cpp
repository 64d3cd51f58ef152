// The README's roads from the register view of the building table to the building documents, walked in the one run of AllRoads.
#include "allroads.h"
#include "buildinghistorywalk.h"
#include "demofolder.h"
#include "hubreleasewalk.h"
#include "hubdemowalk.h"
#include "parcelmenuwalk.h"
#include "pickerwalk.h"

#include "frmathugasemd.h"
#include "frmbrein.h"
#include "frmbsaga.h"
#include "frmbyggskjol.h"
#include "frmgotur.h"
#include "frmland.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmsbygg.h"
#include "frmskjalalisti.h"
#include "frmskyrslur.h"
#include "frmstofn2.h"
#include "frmtengi.h"
#include "frmvidhengi.h"
#include "profile.h"
#include "whenmodal.h"
#include "workbookwalk.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace korvall::test {

namespace {

// The main window in front with this window of it active, as a click on it would.
void bringToFront(Dud &dud, QWidget *w)
{
    QApplication::setActiveWindow(&dud);
    QCoreApplication::processEvents();
    for (QMdiSubWindow *sub : dud.mdiArea()->subWindowList())
        if (sub->widget() == w)
            dud.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
}

// A row of the hub of L200102 chosen and one of its buttons pressed.
void pressOnHub(Dud &dud, int row, const char *button)
{
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    bringToFront(dud, hub);
    hub->sprVMhl()->setActiveCell(1, row);
    QTest::mouseClick(hub->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    QCoreApplication::processEvents();
}

enum { HouseRow = 2, GarageRow = 3 }; // the hub's rows of parts 01 and 02

template <typename T = QWidget>
T *control(QWidget *w, const char *name)
{
    T *found = w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Typed into a field of the parcel form as the user types, after a click into it.
void typeIntoForm(const char *name, const QString &text)
{
    if (QWidget *field = control(frmStofn2::loaded(), name)) {
        field->setFocus(Qt::MouseFocusReason);
        typeText(field, text);
    }
}

void clickFormTab(int index)
{
    QTabBar *bar = control<QTabWidget>(frmStofn2::loaded(), "tabStofnhluti")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The parcel menu on the land-parcel list's row of this land number.
void chooseOnParcelMenu(Dud &dud, const QString &landnr, const char *item, const char *subMenu = nullptr)
{
    SpreadGrid *rows = frmVLand::loaded()->sprLand();
    int row = 1;
    while (row < rows->maxRows() && rows->text(18, row) != landnr)
        ++row;
    ASSERT_EQ(rows->text(18, row), landnr);
    ASSERT_NO_FATAL_FAILURE(korvall::test::chooseOnParcelMenu(dud, rows, row, item, subMenu));
    if (auto *menu = dud.findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
        menu->hide();
}

} // namespace

void AllRoads::walkRegisterAndPapers()
{
    // L200102 taken into the working database as the hub road takes it.
    pressHreinsa();
    ASSERT_NO_FATAL_FAILURE(openDemoHubInWorkingData(*boxes));
    roadEnds("The register view of the building table: the take");

    {
        // The garage's table, "Skoða í Fasteignaskrá": the register's values in a
        // window of their own; a click on the table switches the server to the working
        // database, on the view back to the register; a right click on a caption of
        // the description and "Byggingsaga" shows the history; "Skrifa skráningu"
        // writes the register's table into a copy of the demo's template, saved where
        // the save dialog proposes and handed to the spreadsheet program.
        ASSERT_NO_FATAL_FAILURE(pressOnHub(*dud, GarageRow, "butSkra"));
        frmNyRein *tafla = frmNyRein::loaded();
        ASSERT_NE(tafla, nullptr);
        server.clearLog();
        QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
        frmNyRein2 *view = frmNyRein2::loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("LF  L200102-02 Rými - stærðir,Lyngvíkurvegur 14"));
        EXPECT_EQ(view->sprAth()->text(1, 1), QStringLiteral("Bílskúr skráður fokheldur 2019."));
        EXPECT_EQ(gGagnagrunnur, 0);
        bringToFront(*dud, tafla);
        EXPECT_EQ(gGagnagrunnur, 1);
        QApplication::setActiveWindow(view);
        QCoreApplication::processEvents();
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(server.requestLines({109}).mid(server.requestLines({109}).size() - 2),
                  (QStringList{"109\t0\t1", "109\t0\t0"}));

        {
            DemoFolder demo;
            WorkbookUser user;
            const int shown = boxes->count();
            QTest::mouseClick(view->cmdSkrifaExcel(), Qt::LeftButton);
            const QString written = QDir(demo.files()).filePath(QStringLiteral("Lyng.xlsm"));
            EXPECT_EQ(user.dialogs, QStringList{QStringLiteral("Skrifa skráningartöflu Lyng.xlsm|") + written});
            EXPECT_EQ(user.handedOver, QStringList{written});
            EXPECT_EQ(boxes->texts().mid(shown), QStringList{});
            korvall::XlsxReader book;
            ASSERT_TRUE(book.open(written)) << book.errorString().toStdString();
            EXPECT_EQ(book.sheet(QStringLiteral("Athugasemdir")).value_or(korvall::XlsxSheet()).text(8, 1),
                      view->sprAth()->text(1, 1));
        }

        frmBSaga *saga = openBuildingHistory(*dud, *view);
        ASSERT_NE(saga, nullptr);
        EXPECT_EQ(saga->lstBSaga()->count(), 2);
        saga->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QApplication::setActiveWindow(view);
        QCoreApplication::processEvents();
        QTest::mouseClick(view->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmNyRein2::loaded(), nullptr);
        bringToFront(*dud, tafla);
        QTest::mouseClick(tafla->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmNyRein::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 1);
        roadEnds("The register view of the building table");
    }
    {
        // The house's building part, the method "E: Einbýlishús" on "&Dud" saved with
        // "Staðfesta", then "Notaeining": three units on floors 00 and 01; the pages, "Villuleit", and
        // "Vélmat" (Yes) polled to its end, which closes both windows.
        const DemoRoad road = demoRoad("The usage units");
        ASSERT_NO_FATAL_FAILURE(pressOnHub(*dud, HouseRow, "butSkra"));
        frmSBygg *bygg = frmSBygg::loaded();
        ASSERT_NE(bygg, nullptr);
        auto *tabs = bygg->findChild<QTabWidget *>(QStringLiteral("tabBygg"));
        auto *method = bygg->findChild<QComboBox *>(QStringLiteral("cmbTegmat"));
        tabs->setCurrentIndex(tabs->indexOf(method->parentWidget()));
        EXPECT_TRUE(road.quotes(tabs->tabText(tabs->currentIndex())));
        const QString chosen = road.captions.value(road.captions.indexOf(QStringLiteral("&Dud")) + 1);
        method->setFocus(Qt::MouseFocusReason);
        method->setCurrentIndex(method->findText(chosen));
        ASSERT_EQ(method->currentText(), chosen);
        // "Staðfesta" saves the part with the method: "Vélmat" later closes the window
        // without saving what was not.
        auto *save = bygg->findChild<QPushButton *>(QStringLiteral("butBreyta"));
        EXPECT_TRUE(road.quotes(QString(save->text()).remove(u'&')));
        server.clearLog();
        QTest::mouseClick(save, Qt::LeftButton);
        const QStringList saved = server.requestLines({422});
        ASSERT_EQ(saved.size(), 1);
        // The demo's part holds "M" in its method alone: saved as the chosen "E".
        EXPECT_FALSE(saved.first().contains(QStringLiteral(";M;"))) << saved.first().toStdString();
        EXPECT_TRUE(saved.first().contains(QStringLiteral(";E;"))) << saved.first().toStdString();
        EXPECT_TRUE(road.quotes(korvall::statusLineText()));
        server.clearLog();
        QTest::mouseClick(bygg->findChild<QPushButton *>(QStringLiteral("butRein")), Qt::LeftButton);
        QCoreApplication::processEvents();
        frmBRein *units = frmBRein::loaded();
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(server.requestLines({342}), QStringList{"342\t40\t20010201"});
        EXPECT_EQ(rowsOf(units->sprHaed(), {1, 2}).mid(2, 1), QStringList{" =|167,7"});
        for (int page = 1; page <= 3; ++page)
            units->tabRein()->setCurrentIndex(page);
        const int before = boxes->count();
        QTest::mouseClick(units->butAdg(1), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Einingasummur í lagi"));

        // The polls a few milliseconds apart rather than a second.
        frmBRein::stillaVelmat(10, 60 * 1000);
        server.clearLog();
        boxes->answer(6);
        QTest::mouseClick(units->butAdg(2), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return frmBRein::loaded() == nullptr; }, 5000));
        frmBRein::stillaVelmat(1000, 15 * 60 * 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(server.requestLines({509}).size(), 3);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vélmat reiknað: 48.200.000 kr."));
        EXPECT_EQ(frmSBygg::loaded(), nullptr);
        roadEnds("The usage units");
    }

    // Both parcels released as the hub road releases them, and the hub closed.
    ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
    ASSERT_NO_FATAL_FAILURE(closeHub());
    roadEnds("The usage units: the release");

    {
        // A register search offers "Ný landeign": the location key, plot, usage and
        // area, "Úthluta(0)" for L200201 under case 5120, a street and house number on
        // "Heiti" and "Úthluta(1)", which saves the parcel and closes the form.
        const DemoRoad road = demoRoad("A new parcel");
        // The user clicks into the main window: the usage units' last window closed
        // with nothing in front, which no window manager mends here.
        ASSERT_NO_FATAL_FAILURE(bringToFront(*dud, nullptr));
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(0)));
        auto *ny = control<QPushButton>(frmVLand::loaded(), "butStofnhl");
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6);
        QTest::mouseClick(ny, Qt::LeftButton);
        frmStofn2 *form = frmStofn2::loaded();
        ASSERT_NE(form, nullptr);
        // The question's box gone, the user clicks into the form, which no window
        // manager brings back to the front here.
        ASSERT_NO_FATAL_FAILURE(bringToFront(*dud, form));
        typeIntoForm("txtSvfnb", road.input(1).remove(u'-'));
        typeIntoForm("txtLodnr", road.input(2));
        typeIntoForm("txtINotk", road.input(3));
        QTest::keyClick(control(form, "txtINotk"), Qt::Key_Return);
        typeIntoForm("txtFFlmal", road.input(4));

        QTest::mouseClick(control<QPushButton>(form, "butLandnr_0"), Qt::LeftButton);
        EXPECT_EQ(control<QLineEdit>(form, "intLandnr")->text(), QStringLiteral("L200201"));
        EXPECT_EQ(server.requestLines({637}), QStringList{"637\t1\t9100;01;201;2001;0;0;5120;"});
        roadEnds("A new parcel: the land number");

        clickFormTab(1);
        auto *streets = control<QComboBox>(form, "cboGotur");
        streets->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(streets, Qt::Key_Down);
        EXPECT_EQ(streets->currentText(), QStringLiteral("Innvíkurbraut"));
        typeIntoForm("txtIHnum", road.input(5));
        server.clearLog();
        QTest::mouseClick(control<QPushButton>(form, "butLandnr_1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(server.requestLines({638}).size(), 1);
        EXPECT_EQ(server.requestLines({389}), QStringList{"389\t0\t200201;00;J;2001;;"});
        EXPECT_EQ(frmStofn2::loaded(), nullptr);
        // The form switched the link for its allocation and back when it closed.
        EXPECT_EQ(server.requestLines({109}), (QStringList{"109\t0\t1", "109\t0\t0"}));
        EXPECT_EQ(gGagnagrunnur, 0);
        roadEnds("A new parcel");

        // To change a parcel: L910101 of "Vinnugögn", "Breyta landeign": its addresses
        // and points on "Heiti", its owners, the designator register, and the lineage
        // reports in the preview (their saving as PDF is the preview's own road).
        frmLeit::Birta();
        QTest::mouseClick(leit()->butVinnug(0), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, QStringLiteral("910101"), "mnuBreytaLod"));
        form = frmStofn2::loaded();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Breyta landeign L910101"));
        clickFormTab(1);
        EXPECT_EQ(control<SpreadGrid>(form, "sprStadfong")->maxRows(), 2);
        EXPECT_EQ(control<SpreadGrid>(form, "sprHnit")->maxRows(), 3);
        clickFormTab(2);
        EXPECT_EQ(rowsOf(control<SpreadGrid>(form, "sprEigendur"), {3}),
                  (QStringList{"Sigrún Lyngdal", "Bragi Lyngdal", "Lyngvík ehf", ""}));
        clickFormTab(1);
        WhenModal<frmGotur> designators([](frmGotur &w) {
            EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtgotunumer"))->text(), QStringLiteral("51"));
            clickShown(w.findChild<QPushButton *>(QStringLiteral("Command1")));
        });
        QTest::mouseClick(control<QPushButton>(form, "cmdGotur"), Qt::LeftButton);
        EXPECT_EQ(designators.shown(), 1);
        clickFormTab(0);
        for (const auto &[button, caption] : {std::pair{"cmdStofn", "Uppruni landeignar "},
                                              std::pair{"cmdAdurStofnad", "Tekið úr landeign L910101"}}) {
            QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
            EXPECT_TRUE(frmskyrslur::instance()->isVisible()) << button;
            EXPECT_EQ(frmskyrslur::instance()->windowTitle(), QString::fromUtf8(caption));
            frmskyrslur::instance()->hide();
        }
        QTest::mouseClick(control<QPushButton>(form, "butTilbaka"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmStofn2::loaded(), nullptr);

        // "Skoða" in the list: the register view of L910101.
        SpreadGrid *rows = frmVLand::loaded()->sprLand();
        for (int row = 1; row <= rows->maxRows(); ++row)
            if (rows->text(18, row) == QLatin1String("910101"))
                rows->setActiveCell(2, row);
        QTest::mouseClick(frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        frmLand *view = frmLand::loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(control<QLineEdit>(view, "txtPLandnr")->text(), QStringLiteral("L910101"));
        QTest::mouseClick(control<QPushButton>(view, "Command5"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmLand::loaded(), nullptr);
        roadEnds("A new parcel: to change a parcel");
    }
    {
        // A parcel's documents, walked as the plain demo user: the road's /b start
        // makes the user a building official for the whole run, so the scanned deed
        // decoded into the PDF viewer is walked by the road's own test. Here "Skoða
        // skjal" opens the register keeper's document search instead, which says that
        // the demo sets no SKJALAVEFUR.
        const DemoRoad road = demoRoad("A parcel's documents");
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(1)));
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, road.input(1), "mnuskodaskonnud"));
        frmskjalalisti *docs = frmskjalalisti::loaded();
        ASSERT_NE(docs, nullptr);
        ASSERT_EQ(docs->lstListi()->topLevelItemCount(), 3);
        docs->lstListi()->setCurrentItem(docs->lstListi()->topLevelItem(0));
        const int before = boxes->count();
        QTest::mouseClick(docs->cmdSkoda(), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("SKJALAVEFUR"))) << boxes->last().text.toStdString();
        QTest::mouseClick(docs->cmdTilbaka(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmskjalalisti::loaded(), nullptr);
        roadEnds("A parcel's documents: the registered documents");

        // The link-record window of L200102: the house's "Skoða s&kjöl" previews
        // "Skjöl á eign".
        // Its "S&kráning" shows in the working database only: the hub taken there
        // first, as the link-record road takes it, and given back after.
        ASSERT_NO_FATAL_FAILURE(takeHub(demoRoad("The valuation-part hub").input(0), true));
        ASSERT_NO_FATAL_FAILURE(pressOnHub(*dud, HouseRow, "butSMat"));
        frmTengi *links = frmTengi::existing();
        ASSERT_NE(links, nullptr);
        auto *tabs = control<QTabWidget>(links, "tabLod");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto *units = control<SpreadGrid>(links, "sprFaste");
        ASSERT_EQ(units->text(1, 1), QStringLiteral("2301401"));
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->cellRect(2, 1).center());
        server.clearLog();
        QTest::mouseClick(control<QPushButton>(links, "cmdSkodaSkjol"), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({211}), QStringList{"211\t40\t2301401;"});
        EXPECT_TRUE(frmskyrslur::instance()->isVisible());
        EXPECT_EQ(frmskyrslur::instance()->windowTitle(), QStringLiteral("Skjöl á eign"));
        frmskyrslur::instance()->hide();
        QTest::mouseClick(control<QPushButton>(links, "Command1"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmTengi::existing(), nullptr);
        ASSERT_NO_FATAL_FAILURE(bringToFront(*dud, frmVMhl::loaded()));
        ASSERT_NO_FATAL_FAILURE(releaseHubParcel(*boxes));
        ASSERT_NO_FATAL_FAILURE(closeHub());
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        roadEnds("A parcel's documents");
    }
    {
        // L330200's parcel menu: "Skjalaskráning" with a document changed and
        // confirmed, "Setja inn viðhengi" handing a unit to the demo's stand-in
        // attachment program, and "Skrá/Skoða athugasemdir" with a comment registered.
        const DemoRoad road = demoRoad("Building documents, attachments and comments");
        const QString landnr = road.input(0);
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), landnr));
        server.clearLog();
        WhenModal<frmByggSkjol> documents([](frmByggSkjol &w) {
            QTreeWidget *list = w.lstListi();
            ASSERT_EQ(list->topLevelItemCount(), 2);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
            clickShown(w.cmdTabbi());
            w.txtSkyring()->setText(QStringLiteral("Fokheldisvottorð móttekið"));
            clickShown(w.cmdStadfesta());
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
            clickShown(w.cmdTilbaka());
        });
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, landnr, "mnuSkraTeiknESK"));
        EXPECT_EQ(documents.shown(), 1);
        EXPECT_EQ(server.requestLines({347}).size(), 1);
        roadEnds("Building documents, attachments and comments: the documents");

        // The attachment program as the demo script names it, logging its arguments.
        const QString ini = QDir(configDir()).filePath(QStringLiteral("Tvinnir.ini"));
        ASSERT_TRUE(korvall::writeProfileString(ini, QStringLiteral("KORVALL"), QStringLiteral("VIDHENGI"),
                                                QStringLiteral(KORVALL_SOURCE_DIR "/tools/attachment-standin/attachment-standin")));
        QTemporaryDir logs;
        const QString log = logs.filePath(QStringLiteral("standin.log"));
        qputenv("ATTACHMENT_STANDIN_LOG", log.toUtf8());
        const int before = boxes->count();
        WhenModal<frmVidhengi> attach([&](frmVidhengi &w) {
            pickFromPicker(w.cmdFinnaMhl(), QStringLiteral("01"));
            pickFromPicker(w.cmdFinnaMatsein(), QStringLiteral("010102"));
            clickShown(w.cmdSkjal());
            clickShown(w.cmdTilbaka());
        });
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, landnr, "mnuSetjaInnVidhengi", "mnuVidhengi"));
        qunsetenv("ATTACHMENT_STANDIN_LOG");
        korvall::writeProfileString(ini, QStringLiteral("KORVALL"), QStringLiteral("VIDHENGI"), QString());
        EXPECT_EQ(attach.shown(), 1);
        QFile runs(log);
        EXPECT_TRUE(runs.open(QIODevice::ReadOnly));
        EXPECT_EQ(runs.readAll(), QByteArray("[330200][010102][01][0102][2001]\n"));
        EXPECT_EQ(boxes->texts().mid(before), QStringList{"Skjali bætti við"});
        roadEnds("Building documents, attachments and comments: the attachment");

        server.clearLog();
        WhenModal<frmAthugasemd> comments([](frmAthugasemd &w) {
            SpreadGrid *rows = w.sprListi();
            ASSERT_EQ(rows->maxRows(), 3);
            EXPECT_TRUE(rows->isRowHidden(3));
            EXPECT_EQ(rows->foreColor(3, 1), QColor(0, 0, 255));
            clickShown(w.SSCsjaeldri());
            EXPECT_FALSE(rows->isRowHidden(3));
            clickShown(w.cmdskra());
            typeText(w.txtAth(), QStringLiteral("Bílskúr tekinn út"));
            clickShown(w.cmdskra());
            clickShown(w.Command1());
        });
        ASSERT_NO_FATAL_FAILURE(chooseOnParcelMenu(*dud, landnr, "mnuAth"));
        EXPECT_EQ(comments.shown(), 1);
        EXPECT_EQ(server.requestLines({655}), QStringList{"655\t1\t330200;2001;Bílskúr tekinn út;0;"});
        roadEnds("Building documents, attachments and comments");
    }
}

} // namespace korvall::test
