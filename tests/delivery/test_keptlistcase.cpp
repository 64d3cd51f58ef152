// The error list of L320100 kept while the roads of the land-parcel list move the hub,
// the selection or the case away from it, then the parcel's delivery to the district
// commissioner from the list, its confirmation into the register, or its rejection:
// every write goes under the parcel's own
// case (3201, as its state record names it), on the working database, and the hub shows
// the parcel it holds after the work's end.
#include "boxes.h"
#include "deliveryfixture.h"
#include "deliveryroadwalk.h"
#include "demoscenarios.h"
#include "dud.h"
#include "databaseowner.h"
#include "faerslur.h"
#include "frmafgresk.h"
#include "frmafhenda.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "whenmodal.h"
#include "workinghubwalk.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace {

const QString kOwn = QStringLiteral("320100");
const QString kOther = QStringLiteral("200101");
constexpr int kOwnCase = 3201;
constexpr int kOtherCase = 4822;

// The search for 320100 lists L200101 after it; each parcel's state names its case (the
// category as the picker recorded it, BRE before); the other parcel's hub and take; a
// group member's state record closed (732).
QString rules()
{
    QString r = QStringLiteral(
        "when 646 \"320100; ;\"\n"
        "  reply 9100;02;00030070;320100;Íbúðarlóð;G;1250.0;m2;1;0;Vesturhlíð;7;Lyngvíkurbær;1;0;;0;L320100;\n"
        "  reply 9100;02;00010120;200101;Íbúðarlóð;G;812.5;m2;1;0;Lyngvíkurvegur;12;Lyngvíkurbær;0;0;;0;L200101;\n"
        "when 311 \"200101;\"\n"
        "  reply A;ESK;;;0;;4822;\n"
        "when 660 prefix \"0;200101;\"\n"
        "  reply 01;1;310;M;Einbýlishús;2019-06-12;5000101;5000101;Lyngvíkurvegur;12;480.0;10;100;0;R;200101;;\n"
        "when 660 prefix \"1;200101;\"\n"
        "  reply 01;1;310;M;Einbýlishús;2019-06-12;5000101;5000101;Lyngvíkurvegur;12;480.0;10;100;0;R;200101;;\n"
        "when 287 \"200101;\"\n"
        "  reply 9100;02;L0120;05.03.2024;200101;5000101;Íbúðarhúsalóð;15;0;0;x;L;1;m²;812.5;19;;0;01/02/2020;41;"
        "20200201;05/03/2024;1;2001;2002;3900000;0.35;L200101;\n"
        "when 732 prefix \"320100;\"\n"
        "  status result=0\n");
    for (const char *flokkur : {"ESK", "SAF", "NYB", "NYL"})
        r += QStringLiteral("when 311 \"320100;\"\n  if flokkun320100 %1\n  reply A;%1;;;0;0;3201;\n").arg(QLatin1String(flokkur));
    r += QStringLiteral("when 311 \"320100;\"\n  reply A;BRE;;;0;0;3201;\n");
    return r;
}

// What moves the hub, the selection or the case while the error list stays; or only
// brings it back: the main window minimised and restored, which shows every window in
// it again inside the main window's own event.
enum class Road { HubClosed, OtherTaken, NewParcelNo, MainWindowRestored };
// The work done from the list afterwards.
enum class Work { GroupStep, Delivery, Rejection, Confirmation };

struct Cell
{
    Road road;
    Work work;
};

std::string nameOf(const Cell &c)
{
    static const char *const roads[] = {"HubClosed", "OtherParcelsHubTaken", "NewParcelAnsweredNo",
                                        "MainWindowRestored"};
    static const char *const works[] = {"GroupMembersDelivery", "LoneDelivery", "Rejection", "Confirmation"};
    return std::string(roads[int(c.road)]) + "_" + works[int(c.work)];
}

std::string cellName(const testing::TestParamInfo<Cell> &info)
{
    return nameOf(info.param);
}

// Named in the test's output, not as the cell's bytes.
void PrintTo(const Cell &c, std::ostream *os)
{
    *os << nameOf(c);
}

class KeptErrorList : public korvall::test::DemoUserDeliveryTest, public testing::WithParamInterface<Cell>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DemoUserDeliveryTest::SetUp());
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, rules())) << error.toStdString();
        // The commissioner's delivery and the rejection are this user's to make.
        Notandarettindi.AFHENDA_SYSLARA = -1;
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        ASSERT_NO_FATAL_FAILURE(korvall::test::opnaVinnuhub(kOwn));
        ASSERT_EQ(gMalsnr, kOwnCase);
        // The server at the working database, as the take leaves a real one.
        korvall::selectDatabase(1);
        // The commissioner's category for a delivery or a rejection; the parcel's own,
        // a change of a structure, for a confirmation into the register.
        const bool stadfesting = GetParam().work == Work::Confirmation;
        korvall::test::PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(korvall::test::walkTheTick(picked, [stadfesting](const QString &t) {
            return t.startsWith(stadfesting ? QLatin1String("BRE") : QLatin1String("ESK"));
        }));
        ASSERT_NE(frmVilla::loaded(), nullptr);
        ASSERT_TRUE(frmVilla::loaded()->butBod(stadfesting ? 2 : 5)->isVisibleTo(frmVilla::loaded()));
        boxes->clear();
        server.clearLog();
    }

    // The hub as the user's press finds it: on another parcel taken into the working
    // database or not.
    void noteHub()
    {
        const frmVMhl *hub = frmVMhl::loaded();
        hubParcel = hub ? hub->landnr() : QString();
        otherTaken = hub && hubParcel != kOwn && hub->vinnuhamur();
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The hub's "Til baka": the land-parcel list comes back.
    void closeHub()
    {
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        settle();
        ASSERT_EQ(frmVMhl::loaded(), nullptr);
    }

    void walk(Road road)
    {
        switch (road) {
        case Road::HubClosed:
            ASSERT_NO_FATAL_FAILURE(closeHub());
            break;
        case Road::OtherTaken: {
            ASSERT_NO_FATAL_FAILURE(closeHub());
            frmVLand *list = frmVLand::loaded();
            ASSERT_NE(list, nullptr);
            list->sprLand()->setActiveCell(1, 2);
            QTest::mouseClick(list->Command1(), Qt::LeftButton);
            settle();
            frmVMhl *hub = frmVMhl::loaded();
            ASSERT_NE(hub, nullptr);
            ASSERT_EQ(hub->landnr(), kOther);
            QTest::mouseClick(hub->butVinnug(), Qt::LeftButton);
            settle();
            ASSERT_TRUE(frmVMhl::loaded() && frmVMhl::loaded()->vinnuhamur()) << "the other parcel was not taken";
            ASSERT_EQ(gMalsnr, kOtherCase);
            break;
        }
        case Road::NewParcelNo: {
            frmVLand *list = frmVLand::loaded();
            ASSERT_NE(list, nullptr);
            auto *ny = list->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
            ASSERT_TRUE(ny && ny->isVisibleTo(list) && ny->isEnabled());
            boxes->answer(7);
            QTest::mouseClick(ny, Qt::LeftButton);
            settle();
            ASSERT_NE(frmVMhl::loaded(), nullptr);
            ASSERT_EQ(frmVMhl::loaded()->landnr(), kOwn);
            break;
        }
        case Road::MainWindowRestored:
            dud->showMinimized();
            settle();
            dud->showNormal();
            settle();
            break;
        }
        ASSERT_NE(frmVilla::loaded(), nullptr) << "the road closed the error list";
    }

    // "&Staðfesta til sýslumanns" of the error list and "&Afhenda sýslumanni." of the
    // delivery window; the printout, asked after a delivery sent, not wanted.
    void deliver(bool sent)
    {
        korvall::test::WhenModal<frmAfgrESK> esk([](frmAfgrESK &w) { QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton); });
        korvall::test::WhenModal<frmAfhenda> afhenda([this, sent](frmAfhenda &w) {
            if (sent)
                boxes->answer(7);
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
        });
        noteHub();
        QTest::mouseClick(frmVilla::loaded()->butBod(5), Qt::LeftButton);
        settle();
        ASSERT_EQ(afhenda.shown(), 1);
    }

    // "&Staðfesta í fasteignaskrá" of the error list and "&Staðfesta í Fasteignaskrá" of
    // the delivery window, then "Til baka": the window stays after a confirmation.
    void confirm()
    {
        korvall::test::WhenModal<frmAfhenda> afhenda([](frmAfhenda &w) {
            QTest::mouseClick(w.Command1(3), Qt::LeftButton);
            QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        frmVilla *list = frmVilla::loaded();
        ASSERT_TRUE(list->butBod(2)->isVisibleTo(list) && list->butBod(2)->isEnabled())
            << "no \"Staðfesta í fasteignaskrá\" on the error list";
        noteHub();
        QTest::mouseClick(list->butBod(2), Qt::LeftButton);
        settle();
        ASSERT_EQ(afhenda.shown(), 1);
    }

    // The rejection of the own parcel: "Frávísa" of its hub when one shows it, else
    // "Frávísa landeign" on the parcel menu of the list's row.
    void reject()
    {
        korvall::test::WhenModal<frmAfhenda> afhenda([](frmAfhenda &w) {
            QTest::mouseClick(w.Command1(4), Qt::LeftButton);
        });
        frmVMhl *hub = frmVMhl::loaded();
        if (hub && hub->landnr() == kOwn) {
            noteHub();
            QTest::mouseClick(hub->cmdFravisa(), Qt::LeftButton);
        } else {
            frmVLand *list = frmVLand::loaded();
            auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
            ASSERT_TRUE(list && menu);
            korvall::SpreadGrid *rows = list->sprLand();
            const QPoint at = rows->cellRect(2, 1).center();
            QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
            QAction *fravisa = dud->menuAction("mnuFravisa");
            ASSERT_TRUE(menu->isVisible() && fravisa && fravisa->isVisible() && fravisa->isEnabled())
                << "no \"Frávísa landeign\" on the parcel menu";
            noteHub();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fravisa).center());
        }
        settle();
        ASSERT_EQ(afhenda.shown(), 1);
    }

    QString hubParcel;
    bool otherTaken = false;
};

TEST_P(KeptErrorList, TheWorkGoesUnderTheParcelsOwnCaseOnItsOwnDatabaseAndTheHubKeepsItsParcel)
{
    const Cell cell = GetParam();
    ASSERT_NO_FATAL_FAILURE(walk(cell.road));
    if (cell.work == Work::GroupStep) {
        // A member of a group whose other members are not all confirmed.
        server.on(720, kOwn + QStringLiteral(";0;")).result(69);
        server.on(720, kOwn + QStringLiteral(";1;")).result(69).reply(afh::hopskra(false));
    }
    server.clearLog();
    boxes->clear();
    if (cell.work == Work::Rejection)
        ASSERT_NO_FATAL_FAILURE(reject());
    else if (cell.work == Work::Confirmation)
        ASSERT_NO_FATAL_FAILURE(confirm());
    else
        ASSERT_NO_FATAL_FAILURE(deliver(cell.work == Work::Delivery));

    // The parcel menu's right click brings the list to the front, which closes the
    // working data's windows, the other parcel's hub among them: the rejection finds the
    // case that hub left.
    if (cell.road == Road::OtherTaken && cell.work != Work::Rejection) {
        EXPECT_TRUE(otherTaken) << "L" << kOther.toStdString() << "'s hub was not open, taken, at the press";
    }
    const QList<korvall::fake::LoggedRequest> sent = server.requests();
    QStringList log;
    for (const auto &r : sent)
        log << QStringLiteral("[db%1] %2 %3").arg(r.database, QString::number(r.code), r.payload);
    const std::string all = log.join(QLatin1String(" | ")).toStdString();
    // The writes of the work, each on the working database; the case where one is named.
    const QString ownCase = QString::number(kOwnCase);
    const QList<int> writes{803, 642, 723, 722, 732, 733, 897, 804};
    int named = 0;
    for (const auto &r : sent) {
        if (!writes.contains(r.code))
            continue;
        EXPECT_EQ(r.database, QStringLiteral("1")) << r.code << " " << r.payload.toStdString() << "; sent: " << all;
        if (r.code != 803 && r.code != 804) {
            EXPECT_TRUE(r.payload.startsWith(kOwn + QLatin1Char(';')) || r.payload.startsWith(QStringLiteral("2001;") + kOwn))
                << r.code << " " << r.payload.toStdString();
        }
        if (r.code == 733) {
            ++named;
            // The confirmation's record names no case.
            const QString tail = cell.work == Work::Confirmation ? QStringLiteral(";RAU;")
                                                                 : QStringLiteral(";RAU;") + ownCase + QLatin1Char(';');
            EXPECT_TRUE(r.payload.endsWith(tail)) << "733 " << r.payload.toStdString() << ", not ending " << tail.toStdString();
        }
        if (r.code == 897) {
            ++named;
            // Land number; user; the state's field 6; category; case; transaction open; comment.
            EXPECT_EQ(r.payload.section(QLatin1Char(';'), 4, 4), ownCase)
                << "897 " << r.payload.toStdString() << ", not under case " << kOwnCase;
        }
    }
    // The error list's own reads for the delivery window (the parcel's name, 684, and its
    // municipality, 200) are the working data's too.
    if (cell.work != Work::Rejection)
        for (const auto &r : sent)
            if (r.code == 684 || r.code == 200) {
                EXPECT_EQ(r.database, QStringLiteral("1")) << r.code << " " << r.payload.toStdString() << "; sent: " << all;
            }
    // The land-parcel list read again after the rejection (its row, 645; the working data,
    // 193) is the list's own work, on the register, whichever window's press ended.
    if (cell.work == Work::Rejection) {
        int listReads = 0;
        for (const auto &r : sent)
            if (r.code == 645 || r.code == 193) {
                ++listReads;
                EXPECT_EQ(r.database, QStringLiteral("0")) << r.code << " " << r.payload.toStdString() << "; sent: " << all;
            }
        EXPECT_GE(listReads, 1) << "the list was not read again; sent: " << all;
    }
    const int expected = cell.work == Work::Delivery ? 0 : 1;
    EXPECT_EQ(named, expected) << "sent: " << all;
    if (cell.work == Work::Delivery) {
        EXPECT_EQ(server.requestLines({642}).size(), 1) << "sent: " << all;
    }

    // The hub after the work's end: one on another parcel taken into the working
    // database keeps that parcel, its mode and the link; else, after a delivery, the
    // hub shows the delivered parcel in the register's view.
    settle();
    const frmVMhl *hub = frmVMhl::loaded();
    if (otherTaken) {
        ASSERT_NE(hub, nullptr) << "the work closed L" << hubParcel.toStdString() << "'s hub";
        EXPECT_EQ(hub->landnr(), hubParcel);
        EXPECT_EQ(hub->txtPLandnr()->text(), QStringLiteral("L") + hubParcel);
        EXPECT_TRUE(hub->vinnuhamur()) << "L" << hubParcel.toStdString() << "'s hub left its working data";
        EXPECT_EQ(hub->sprVMhl()->text(7, 1).trimmed(), hubParcel) << "the hub's parts are another parcel's";
        EXPECT_EQ(gGagnagrunnur, 1) << "the link left L" << hubParcel.toStdString() << "'s working data";
    } else if (cell.work == Work::Delivery || cell.work == Work::Confirmation) {
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->landnr(), kOwn);
        EXPECT_EQ(hub->txtPLandnr()->text(), QStringLiteral("L") + kOwn);
        EXPECT_FALSE(hub->vinnuhamur());
        EXPECT_EQ(gGagnagrunnur, 0);
        if (cell.work == Work::Confirmation) {
            EXPECT_TRUE(hub->Stadfest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptErrorList,
                         testing::Values(Cell{Road::HubClosed, Work::GroupStep}, Cell{Road::HubClosed, Work::Delivery},
                                         Cell{Road::HubClosed, Work::Rejection},
                                         Cell{Road::OtherTaken, Work::GroupStep},
                                         Cell{Road::OtherTaken, Work::Delivery},
                                         Cell{Road::OtherTaken, Work::Rejection},
                                         Cell{Road::NewParcelNo, Work::GroupStep},
                                         Cell{Road::NewParcelNo, Work::Delivery},
                                         Cell{Road::NewParcelNo, Work::Rejection},
                                         Cell{Road::HubClosed, Work::Confirmation},
                                         Cell{Road::OtherTaken, Work::Confirmation},
                                         Cell{Road::MainWindowRestored, Work::GroupStep},
                                         Cell{Road::MainWindowRestored, Work::Delivery},
                                         Cell{Road::MainWindowRestored, Work::Rejection},
                                         Cell{Road::MainWindowRestored, Work::Confirmation}),
                         cellName);

} // namespace
