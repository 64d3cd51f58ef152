// The owner dialog opened from the overview grid as the link-record window's "S&krá"
// and "Bre&yta" open it: the row chosen, the dialog's fields, the record sent, and the
// grid's rows and colours afterwards.
#include "test_ownerdialogfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "inseig.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "whenmodal.h"
#include "yfirlitslina.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

using namespace eigandi;
using korvall::test::WhenModal;
namespace Rod = yfirlit::Rod;
namespace Col = korvall::owners::FastCol;

namespace {

// The bright pair is a row's text colour while the dialog is open on it, red for registering and
// blue for changing; the dark pair is what the row has once the dialog is gone.
const QColor kRautt(255, 0, 0), kGridDokkrautt(128, 0, 0), kBlatt(0, 0, 255), kGridDokkblatt(0, 0, 128);
const QString kGridGunnar = QStringLiteral("2702823319");

// A new owner's record carries the current date twice, so the expected text has to be built at run
// time.
QString gridIdag()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// No share is typed here: the dialog proposes what the sum's third figure lacks of 100, so 100 -
// 50 = 50 goes into the record. The sum read after the record, 75, is the one the status line ends
// up with.
TEST_F(OwnerDialog, RegisteringUnderAMainUnitAddsTheOwnerBelowItsOwners)
{
    fillTwoProperties();
    const int rows = grid()->maxRows();
    grid()->setActiveCell(Col::Numer, Rod::Adal1);
    rettindi(0);
    nafn(kGridGunnar, "Gunnar Ólafsson");
    // The sum before the registration, then after it.
    server.on(196, kFastanumer).reply({"100,0000;50,0000;50,0000"}).once();
    // once() spends the first answer on the proposal, so the next 196 gets this one. With a single
    // standing answer the test could not tell the two readings apart.
    hlutasumma(kFastanumer, "100,0000;75,0000;75,0000");
    server.on(552).prefix();
    QColor medanOpinn;
    // Must stand before the call below, which does not return until the dialog closes; the lambda
    // plays the user while it is on show.
    WhenModal<InsEig> skra([&](InsEig &d) {
        virkja(&d);
        EXPECT_EQ(d.windowTitle(), "Skráning umráðanda");
        medanOpinn = litur(Rod::Adal1);
        // Queued ahead of the typing, because the confirmation comes up inside skraAlla, at its
        // last Enter. 6 is Yes, 7 is No.
        boxes->answer(6);
        skraAlla("201", kGridGunnar);
    });

    SkraEigandaAYfirliti(grid());

    ASSERT_EQ(skra.shown(), 1);
    EXPECT_EQ(medanOpinn, kRautt);
    EXPECT_EQ(sent({552}), QStringList{"552\t0\t2301501;201;2702823319;Gunnar Ólafsson;50,0000;21;0;21;;  ;" + gridIdag()
                                       + ";" + gridIdag() + ";5;"});
    // Below the main unit's two owners, above its other unit.
    const int nyr = Rod::Onnur1;
    EXPECT_EQ(grid()->maxRows(), rows + 1);
    // The record carried ten bare digits; the grid shows them with a dash after the sixth.
    EXPECT_EQ(grid()->text(Col::Numer, nyr), "270282-3319");
    EXPECT_EQ(grid()->text(Col::Nafn, nyr), "Gunnar Ólafsson");
    EXPECT_EQ(grid()->text(Col::Staerd, nyr), "50,0000");
    EXPECT_EQ(grid()->text(Col::Tegund, nyr), "E");
    EXPECT_EQ(grid()->text(Col::Lykill, nyr), "U");
    // The other unit held row Onnur1 until now and has moved down by one.
    EXPECT_EQ(grid()->text(Col::Tegund, nyr + 1), "U");
    EXPECT_EQ(litur(Rod::Adal1), kGridDokkrautt);
    EXPECT_EQ(litur(nyr), kGridDokkblatt);
    EXPECT_EQ(grid()->activeRow(), Rod::Adal1);
    EXPECT_EQ(korvall::statusLineText(), "%=75,0000");
}

// The dialog takes its values from the chosen row, hidden fields included, and 553 sends the whole
// set back. The one value typed is the share, 50 to 40.
TEST_F(OwnerDialog, ChangingAnOwnerRowSendsItsHeldValues)
{
    gDateSign = "-";
    fillTwoProperties();
    // A reference as the register may hold it, ";" and all.
    grid()->setText(Col::Tilvisun, Rod::Eig1a, "R;12");
    grid()->setActiveCell(Col::Numer, Rod::Eig1a);
    hlutasumma(kFastanumer, "100,0000;90,0000;90,0000");
    server.on(553).prefix();
    WhenModal<InsEig> breyta([&](InsEig &d) {
        virkja(&d);
        EXPECT_EQ(d.windowTitle(), "Breyta Eigandafærslu");
        EXPECT_EQ(litur(Rod::Eig1a), kBlatt);
        EXPECT_EQ(texti("PICeignr"), "001");
        EXPECT_EQ(texti("PICkt"), "010130-2989");
        EXPECT_EQ(texti("PICnafn"), "Jón Jónsson");
        EXPECT_EQ(texti("PICepros"), "50,0000");
        EXPECT_EQ(texti("PICkaupd"), "01-02-2001");
        for (const char *lokad : {"PICeignr", "PICkt"})
            EXPECT_TRUE(d.findChild<QLineEdit *>(lokad)->isReadOnly()) << lokad;
        // The held values go with the record but are never shown.
        for (const char *haldid : {"PICeheim", "PICgpros", "PICgheim", "PICtilv", "PICkaupd", "PICfluttd"})
            EXPECT_FALSE(d.findChild<QLineEdit *>(haldid)->isVisible()) << haldid;
        // The owner number and the identity number being read-only, work starts at the share;
        // slaInn below fails unless the focus is there.
        EXPECT_EQ(fokus(), "PICepros");
        boxes->answer(6);
        slaInn("PICepros", "40");
        // The first Enter leaves the share, the second presses the confirming button and brings up
        // the box answered above.
        lykill(Qt::Key_Return);
        lykill(Qt::Key_Return);
    });

    BreytaEigandaAYfirliti(grid());

    ASSERT_EQ(breyta.shown(), 1);
    EXPECT_TRUE(gFokusSettur);
    // The reference "R;12" goes out as "R 12": ";" separates the record's fields, and one left
    // inside a value would shift those after it. The typed 40,0000 replaces the share alone; the
    // held 50,0000 further on stays as it was.
    EXPECT_EQ(sent({553}),
              QStringList{"553\t0\t2301501;001;0101302989;Jón Jónsson;40,0000;21;50,0000;21;R 12;  ;01-02-2001;"
                          "01-02-2001;5;"});
    EXPECT_EQ(grid()->text(Col::Staerd, Rod::Eig1a), "40,0000");
    EXPECT_EQ(litur(Rod::Eig1a), kGridDokkblatt);
    EXPECT_EQ(korvall::statusLineText(), "%=90,0000");
}

// A parcel uses other requests than a unit: its six-character key has the sum read by 197, and the
// record goes out as 555. The owner number typed as "1" is padded to "001", and the proposed share
// is 100 - 40 = 60.
TEST_F(OwnerDialog, AParcelRowRegistersUnderTheLandNumber)
{
    fillTwoProperties();
    // The window's land-parcel row is told by its teal kind cell, and the window holds
    // the parcel's key.
    grid()->setBackColor(Col::Tegund, Rod::Eign1, QColor(0, 128, 128));
    grid()->setActiveCell(Col::Numer, Rod::Eign1);
    // Set before rettindi, which copies the key into its 114 rule at the moment it is called.
    gEigandaLykill = yfirlit::kLandnr;
    rettindi(2);
    nafn(kGridGunnar, "Gunnar Ólafsson");
    hlutasumma(yfirlit::kLandnr, "0,0000;0,0000;40,0000");
    server.on(555).prefix();
    WhenModal<InsEig> skra([&](InsEig &d) {
        virkja(&d);
        EXPECT_EQ(d.windowTitle(), "Skrá eiganda á landeign");
        boxes->answer(6);
        skraAlla("1", kGridGunnar);
    });

    SkraEigandaAYfirliti(grid());

    ASSERT_EQ(skra.shown(), 1);
    // 552 is looked for too, so a record sent the unit's way would show up as a difference.
    EXPECT_EQ(sent({552, 555}), QStringList{"555\t0\t100230;001;2702823319;Gunnar Ólafsson;60,0000;21;0;21;;  ;"
                                            + gridIdag() + ";" + gridIdag() + ";5;"});
    EXPECT_EQ(grid()->text(Col::Tegund, Rod::Eign1 + 1), "E");
    EXPECT_EQ(litur(Rod::Eign1), kGridDokkrautt);
    EXPECT_EQ(korvall::statusLineText(), "%=40,0000");
}

// A row of the wrong kind gets one message and nothing more: no dialog, no request, no change of
// colour.
TEST_F(OwnerDialog, TheWindowsButtonsRefuseOtherRows)
{
    struct Tilvik
    {
        const char *heiti;
        bool skra; // "S&krá", else "Bre&yta"
        int rod;
        QString skilabod;
    } const tilvik[] = {
        {"register on a usage-unit row", true, Rod::Not1, "Veldu aðaleign eða landeign"},
        {"register on an owner row", true, Rod::Eig1a, "Veldu aðaleign eða landeign"},
        {"change on a main-unit row", false, Rod::Adal1, "Veldu eigandalínu fyrst"},
    };
    // Filled once for all the cases, since a refused call leaves the grid as it was.
    fillTwoProperties();
    for (const Tilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        boxes->clear();
        server.clearLog();
        const QColor adur = litur(t.rod);
        grid()->setActiveCell(Col::Numer, t.rod);
        // Should the dialog open after all, it is closed at once, so the test fails on the count
        // below and does not hang in the modal loop.
        WhenModal<InsEig> opnad([](InsEig &d) { d.reject(); });

        if (t.skra)
            SkraEigandaAYfirliti(grid());
        else
            BreytaEigandaAYfirliti(grid());

        EXPECT_EQ(opnad.shown(), 0);
        EXPECT_EQ(boxes->texts(), QStringList{t.skilabod});
        EXPECT_EQ(litur(t.rod), adur);
        EXPECT_EQ(server.requestLines(), QStringList{});
    }
}

// However the dialog is left without a record, the row must lose its bright marking and return to
// the dark colour of its kind. Leaving by the button or Esc also reads the share sum of the row's
// property once.
TEST_F(OwnerDialog, LeavingGivesTheMarkedRowItsColourBack)
{
    struct Tilvik
    {
        const char *heiti;
        bool skra;
        int rod;
        const char *hvernig; // "button", "Esc" or "No"
        QColor litur;
        QStringList sent;    // 196
    } const tilvik[] = {
        {"a registration left by the button", true, Rod::Adal1, "button", kGridDokkrautt, {"196\t1\t2301501"}},
        {"a registration answered No", true, Rod::Eign2, "No", kGridDokkrautt, {}},
        {"a change left by Esc", false, Rod::Eig2, "Esc", kGridDokkblatt, {"196\t1\t2301502"}},
    };
    for (const Tilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        fillTwoProperties();
        // Cleared after the filling, so that the log compared below holds only what the dialog
        // caused.
        server.clearLog();
        rettindi(0);
        nafn(kKennitala, kNafn);
        grid()->setActiveCell(Col::Numer, t.rod);
        WhenModal<InsEig> opnad([&](InsEig &d) {
            virkja(&d);
            // Wrapped in QByteArray because == between two char pointers would compare addresses,
            // not text.
            if (QByteArray(t.hvernig) == "No") {
                boxes->answer(7);
                skraAlla("201", kKennitala, "10");
            } else if (QByteArray(t.hvernig) == "Esc") {
                lykill(Qt::Key_Escape);
            } else {
                d.findChild<QPushButton *>("HaettaCMD")->click();
            }
        });

        if (t.skra)
            SkraEigandaAYfirliti(grid());
        else
            BreytaEigandaAYfirliti(grid());

        ASSERT_EQ(opnad.shown(), 1);
        EXPECT_EQ(litur(t.rod), t.litur);
        QStringList summur = sent({196, 197});
        // Only this case gets past the owner number, where the dialog reads the sum to propose a
        // share. That reading is taken out, leaving the list free for sums read on closing.
        if (QByteArray(t.hvernig) == "No")
            summur.removeAll("196\t1\t2301502"); // the proposal's
        EXPECT_EQ(summur, t.sent);
        EXPECT_EQ(sent({552, 553, 555}), QStringList{});
    }
}
