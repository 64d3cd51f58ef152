// A parcel's deletion notified with the right to confirm (768, then 685 in the working
// database): the switch back to the register database (109) follows the result.
#include "resultrows.h"

#include "boxes.h"
#include "doors.h"
#include "eyding.h"
#include "faerslur.h"
#include "frmeydastofnhl.h"
#include "groupsdoors.h"
#include "linkfixture.h"
#include "notyetavailable.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kLandnr = QStringLiteral("300102");
const QString kBirt = QStringLiteral("L300102");

// Opens the deletion window through its door, as the program does, and does the user's part in a
// callback while that window is up.
class Notify : public korvall::test::LinkTest
{
public:
    void TestBody() override {}
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        korvall::registerAllDoors();
        gNotandanr = 17;
        boxes = std::make_unique<korvall::test::BoxAnswers>();
    }
    void TearDown() override
    {
        // These are globals that outlive the fixture: the open-transaction flag is set back to 0
        // and the status line is written empty, so the next row cannot read this one's result.
        gFaerslaOpin = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    resultrows::Outcome notify()
    {
        server.on(667, kLandnr + ";").reply({"Landeign\t\tHeiti;0;15;H;", kBirt + "\t\tHoltsvegur 7;0;15;;",
                                              "Eigandi\t1203774589\tJóna;12;14;V;"});
        server.on(666, "STOFNHL;E;").reply({"03: Mistök;0;", "05: Tvískráð: eldra;1;", "Annað;0;"});
        server.on(291).reply({"Gróa"});
        // The payload repeats values set elsewhere: 17 is gNotandanr from SetUp and 300102 is
        // kLandnr. Result 1 grants the right to confirm, which this row is about; if either value
        // changes, this literal must change too.
        server.on(114, "17;KORVALL;STADFESTA_STOFNHLUTA;L;300102;").result(1);
        server.on(200, kLandnr + "; ;L;").reply({"Innvík"});
        server.on(109).result(0);
        server.on(720).result(0);
        server.on(768).result(0);
        server.on(685).result(0);
        resultrows::Outcome out;
        // Must exist before openDoor is called, since the window is acted on while it is modal.
        // The callback fills out by reference, so out is declared ahead of it.
        korvall::test::WhenModal<frmEydaStofnhl> when([&](frmEydaStofnhl &w) {
            w.cmbDelSkyr()->setCurrentIndex(1);
            korvall::test::typeText(w.txtNanar(), QStringLiteral("eldri skráning"));
            // Cleared after the reason and the text are entered, so that the follow-ups hold only
            // 109 requests from the click on butTilkSysl and not earlier switches.
            server.clearLog();
            QCoreApplication::processEvents();
            QTest::mouseClick(w.butTilkSysl(), Qt::LeftButton);
            out.followUps = server.requestLines(QList<int>{109});
            // The window may have closed itself after the notification; if it has not, it is
            // closed here so that the modal state ends.
            if (w.isVisible())
                QTest::mouseClick(w.butTilbaka(), Qt::LeftButton);
        });
        korvall::openDoor(korvall::groups::doors().UndirbuaEydingu, "Eyða stofnhluta", QString(), kLandnr, kBirt);
        QCoreApplication::processEvents();
        // Read after the window is done and queued events have run, so it is the text that remains
        // once the whole action has ended.
        out.status = korvall::statusLineText();
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
};

} // namespace

namespace resultrows {

Outcome parcelDeletionNotified()
{
    Notify f;
    f.SetUp();
    const Outcome out = f.notify();
    f.TearDown();
    return out;
}

} // namespace resultrows
