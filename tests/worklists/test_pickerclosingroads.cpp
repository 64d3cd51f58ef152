// Every road that closes the parcel picker (frmVLand2) with a parcel marked in its list
// and not chosen: "Til baka", Esc, the window's own close and a close event from the
// window system. The picker's list takes no typing (every column locked): what the user
// leaves is the row marked. It is a modal window of its own: no frame of the
// workspace, no quit while it holds the program, and a list window itself ("g"), which
// a list's activation does not close (roadApplies). "Til &baka" chooses nothing: no
// request, no box, the caller's field untouched; every other road does the same.
#include "searchfixture.h"

#include "closingroads.h"
#include "frmvland2.h"
#include "landlisti.h"
#include "maskededit.h"
#include "modalwindow.h"
#include "opidform.h"
#include "registersearch.h"
#include "spreadgrid.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWindow>
#include <QPushButton>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace pickerclosingroads {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;
using korvall::test::SearchTest;
using korvall::test::WhenModalShows;

namespace {

QString parcelLine(const QString &landnr, const QString &street)
{
    return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;%2;3;Lyngvíkurbær;0;0;;0;L%1;").arg(landnr, street);
}

class PickerClosingRoads : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        caller = std::make_unique<QWidget>();
        tilLandnr = new korvall::MaskedEdit(caller.get());
        tilLandnr->setObjectName(QStringLiteral("tilLandnr"));
        gOpidForm = caller.get();
    }

    std::unique_ptr<QWidget> caller;
    korvall::MaskedEdit *tilLandnr = nullptr;
};

} // namespace

// The second parcel marked: every road leaves as "Til baka" does, choosing nothing.
TEST_F(PickerClosingRoads, frmVLand2EveryRoadLeavesAsTilBaka)
{
    server.on(646, QStringLiteral("2000123; ;"))
        .reply({parcelLine(QStringLiteral("2000123"), QStringLiteral("Sandvegur")),
                parcelLine(QStringLiteral("2000124"), QStringLiteral("Melabraut"))});
    Outcome reference;
    int walked = 0;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        Outcome got;
        bool applies = false;
        WhenModalShows when("frmVLand2", [&](QWidget &w) {
            auto &picker = static_cast<frmVLand2 &>(w);
            // The user acts once the picker is in front.
            QApplication::setActiveWindow(&picker);
            QCoreApplication::processEvents();
            QTest::mouseClick(picker.sprLand()->viewport(), Qt::LeftButton, {},
                              picker.sprLand()->cellRect(4, 2).center());
            EXPECT_EQ(picker.sprLand()->activeRow(), 2);
            EXPECT_TRUE(picker.sprLand()->hasFocus());
            applies = korvall::test::roadApplies(r.road, &picker);
            if (!applies) {
                picker.Command4()->click();
                return;
            }
            server.clearLog();
            boxes->clear();
            QWidget *focus = QApplication::focusWidget();
            QWidget *keys = focus && picker.isAncestorOf(focus) ? focus : &picker;
            const QPointer<frmVLand2> still = &picker;
            if (r.road == Road::SystemCloseEvent) {
                // The window system closes a window of its own through its QWindow, which
                // closes the widget as the close box does (the same event sent to the
                // widget itself only asks it, and nothing hides it).
                QCloseEvent event;
                QApplication::sendEvent(picker.windowHandle(), &event);
            } else {
                got.ended = korvall::test::takeRoad(r.road, &picker, picker.Command4(), keys, nullptr);
            }
            QCoreApplication::processEvents();
            got.boxes = boxes->texts();
            got.sent = requests();
            got.open = still && still->isVisible();
            if (still && still->isVisible())
                picker.Command4()->click();
        });
        // As the picker search's number search opens it.
        auto *picker = new frmVLand2;
        leitaILandgrid(picker->sprLand(), QStringLiteral("2000123"), LEITA_NUMERI);
        korvall::showModal(picker);
        delete picker;
        ASSERT_EQ(when.shown(), 1);
        if (!applies) {
            EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                        || r.road == Road::Quit || r.road == Road::ListActivated);
            continue;
        }
        ++walked;
        EXPECT_TRUE(tilLandnr->property("tag").isNull()) << "nothing handed to the caller";
        if (r.road == Road::Button) {
            reference = got;
            EXPECT_EQ(got, (Outcome{{}, {}, {}, false, false}));
        } else {
            EXPECT_EQ(got, reference);
        }
    }
    EXPECT_EQ(walked, 4);
}

} // namespace pickerclosingroads
