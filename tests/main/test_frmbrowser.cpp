// The map browser with a stand-in for its web view: captions, the point read from the
// page's title, failed pages, "&Færa hnit í byggingu" by kind, refused addresses, and
// the window opened through its door as a coordinate window opens it.
#include "../link/whenshown.h"
#include "boxes.h"
#include "browserstandin.h"
#include "faerslur.h"
#include "frmbrowser.h"
#include "maindoors.h"
#include "nothingcut.h"

#include <QPushButton>
#include <memory>

using korvall::main::MapPoint;
using korvall::test::BoxAnswers;
using korvall::test::StandInBrowserView;
using korvall::test::StandInBrowserViews;
using korvall::test::WhenShown;

namespace {

const QUrl kMap(QStringLiteral("https://kort.example.invalid/kortasja?sfNum=9100&bNum=00&lNum=910101"));

class Browser : public ::testing::Test
{
protected:
    void SetUp() override { gSjalfgefidHnit = 1; }
    void TearDown() override { gSjalfgefidHnit = 0; }

    // A window of the kind, its page asked for; the points it hands over are kept.
    std::unique_ptr<frmBrowser> open(int gerd)
    {
        auto window = std::make_unique<frmBrowser>(gerd);
        window->setReceiver([this](const MapPoint &p) { received << p; });
        window->SetStartAddr(kMap, QStringLiteral("Lyngbrekka 4"));
        EXPECT_TRUE(window->navigate());
        return window;
    }
    StandInBrowserView &page() const { return *views.last(); }
    static bool shown(const frmBrowser &w, const QPushButton *b) { return b->isVisibleTo(&w); }

    StandInBrowserViews views;
    BoxAnswers boxes;
    QList<MapPoint> received;
};

} // namespace

TEST_F(Browser, CaptionsAndButtonsFollowTheKindAndTheLoad)
{
    for (int gerd : {1, 2, 3, 4, 5}) {
        const bool map = gerd != 1;
        auto w = open(gerd);
        EXPECT_EQ(page().loaded, QList<QUrl>{kMap});
        EXPECT_EQ(shown(*w, w->cmdHnit()), map) << gerd;
        EXPECT_EQ(shown(*w, w->cmdTilbaka()), map) << gerd;
        EXPECT_EQ(w->cmdHnit()->text(), "&Færa hnit í byggingu");
        EXPECT_EQ(w->cmdHnit()->toolTip(), "Hnitinn sótt úr þessari mynd og sett í tilheyrandi svið í heiti mynd");
        EXPECT_EQ(w->cmdTilbaka()->text(), "&Til baka");
        // While the map's first page comes the caption says so.
        EXPECT_EQ(w->windowTitle(), map ? "Sæki kort..." : "Lyngbrekka 4") << gerd;
        EXPECT_FALSE(w->cmdHnit()->isEnabled()) << gerd;
        page().finish(true);
        EXPECT_EQ(w->windowTitle(), "Lyngbrekka 4") << gerd;
        EXPECT_TRUE(w->cmdHnit()->isEnabled()) << gerd;
        w->show();
        korvall::test::expectNothingCut(w.get());
        // The buttons lie under the page, "&Til baka" at the right.
        if (map) {
            EXPECT_GT(w->cmdHnit()->y(), w->findChild<QWidget *>("brwWebBrowser")->geometry().bottom());
            EXPECT_LT(w->cmdHnit()->geometry().right(), w->cmdTilbaka()->x());
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Browser, ThePointComesFromTitlesAfterTheFirstPageHasLoaded)
{
    auto w = open(3);
    // Titles passing while the page loads are not the user's choice.
    page().setTitle("x=1;y=2;gerd=3");
    EXPECT_FALSE(w->point().hasCoordinates());
    // The title the page settles on counts, and so does each later one.
    page().setTitle("x=356.5;y=407.1;gerd=2");
    page().finish(true);
    EXPECT_EQ(w->point().x, "356.5");
    EXPECT_EQ(w->point().y, "407.1");
    EXPECT_EQ(w->point().gerd, "2");
    page().setTitle("x=abc;y=1;gerd=2");
    EXPECT_EQ(w->point().x, "");
    EXPECT_EQ(w->point().y, "1");
    page().setTitle("x=355000;y=405000;gerd=1");
    EXPECT_EQ(w->point().x, "355000");
    EXPECT_EQ(w->point().gerd, "1");
}

TEST_F(Browser, AFailedPageLeavesTheButtonOffForGood)
{
    auto w = open(5);
    page().finish(false);
    EXPECT_FALSE(w->cmdHnit()->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Lyngbrekka 4");
    page().load(kMap);
    page().setTitle("x=1;y=2;gerd=3");
    page().finish(true);
    EXPECT_FALSE(w->cmdHnit()->isEnabled());
}

TEST_F(Browser, ThePointGoesToTheOpenerOfKinds3And5)
{
    const struct
    {
        int gerd;
        int sjalfgefidHnit; // after
    } cases[] = {{3, 0}, {5, 1}};
    for (const auto &c : cases) {
        received.clear();
        gSjalfgefidHnit = 1;
        auto w = open(c.gerd);
        w->show();
        page().finish(true);
        page().setTitle("x=356,5;y=407.1;gerd=-1");
        w->cmdHnit()->click();
        ASSERT_EQ(received.size(), 1) << c.gerd;
        EXPECT_EQ(received.first().x, "356,5");
        EXPECT_EQ(received.first().y, "407.1");
        EXPECT_EQ(received.first().gerd, "-1");
        EXPECT_EQ(received.first().typeListIndex(), 0);
        EXPECT_EQ(gSjalfgefidHnit, c.sjalfgefidHnit) << c.gerd;
        EXPECT_FALSE(w->isVisible()) << c.gerd;
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The button used to write the empty coordinates of a page without a point over the
// opener's own.
TEST_F(Browser, WithoutANumericPointNothingIsWrittenAndTheUserIsTold)
{
    for (int gerd : {3, 5}) {
        for (const char *title : {"x=abc;y=407.1;gerd=2", "x=356.5;y=;gerd=2", "Kortasjá"}) {
            received.clear();
            boxes.clear();
            gSjalfgefidHnit = 1;
            auto w = open(gerd);
            w->show();
            page().finish(true);
            page().setTitle(QString::fromUtf8(title));
            w->cmdHnit()->click();
            EXPECT_TRUE(received.isEmpty()) << gerd << title;
            EXPECT_EQ(gSjalfgefidHnit, 1) << gerd << title;
            ASSERT_EQ(boxes.count(), 1) << gerd << title;
            EXPECT_EQ(boxes.last().text, "Ekkert hnit hefur verið valið á kortinu; engu var breytt.");
            // The user may still pick a point.
            EXPECT_TRUE(w->isVisible()) << gerd << title;
        }
    }
}

TEST_F(Browser, Kinds2And4AndTilBakaCloseWithoutWriting)
{
    const struct
    {
        int gerd;
        bool tilbaka;
    } cases[] = {{2, false}, {4, false}, {3, true}, {5, true}};
    for (const auto &c : cases) {
        auto w = open(c.gerd);
        w->show();
        page().finish(true);
        page().setTitle("x=1;y=2;gerd=3");
        (c.tilbaka ? w->cmdTilbaka() : w->cmdHnit())->click();
        EXPECT_FALSE(w->isVisible()) << c.gerd;
    }
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(gSjalfgefidHnit, 1);
    EXPECT_EQ(boxes.count(), 0);
}

// Addresses reach the view only as web addresses: never a file, a script or another
// program's scheme.
TEST_F(Browser, AnAddressThatIsNoWebPageIsRefused)
{
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "http:///kort", "ms-settings:x", ""}) {
        boxes.clear();
        frmBrowser w(3);
        w.SetStartAddr(QUrl(QString::fromUtf8(address)), QStringLiteral("Lyngbrekka 4"));
        EXPECT_EQ(w.NavigateAddr(), QDialog::Rejected) << address;
        EXPECT_TRUE(views.last()->loaded.isEmpty()) << address;
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(boxes.count(), 1) << address;
        EXPECT_TRUE(boxes.last().text.startsWith("Slóðin")) << address;
    }
}

// As the coordinates window opens it: through the door, modally, the point handed back.
TEST_F(Browser, TheDoorShowsTheMapModallyAndHandsBackThePoint)
{
    QList<MapPoint> points;
    QString caption;
    QUrl asked;
    WhenShown<frmBrowser> user([&](frmBrowser &w) {
        asked = views.last()->loaded.value(0);
        views.last()->setTitle("x=355000;y=405000;gerd=2");
        views.last()->finish(true);
        caption = w.windowTitle();
        w.findChild<QPushButton *>("cmdHnit")->click();
    });
    korvall::main::doors().frmBrowser(3, kMap, QStringLiteral("Lyngbrekka 4"),
                                      [&points](const MapPoint &p) { points << p; });
    EXPECT_TRUE(user.shown());
    EXPECT_EQ(asked, kMap);
    EXPECT_EQ(caption, "Lyngbrekka 4");
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().x, "355000");
    EXPECT_EQ(points.first().y, "405000");
    EXPECT_EQ(points.first().typeNumber(), 2);
    EXPECT_EQ(gSjalfgefidHnit, 0);
    EXPECT_EQ(boxes.count(), 0);
}
