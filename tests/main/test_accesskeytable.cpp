// Every button with an access key in the windows inside the main window, and every
// tab's key, pressed through the window system with a field or cell being typed: the
// server's log, the boxes and the windows are those of the click on the same control.
// The main menu's letters ("&Skrár", "&Annað", "&Gluggar", "&Hjálp") are shared by
// many of them: the window the user is in takes its own letter first. Each window is
// reached fresh for every press, on the road the demo walks take.
#include "../link/recordingoff.h"
#include "accesskeywalk.h"
#include "boxes.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmafhendingar.h"
#include "frmbrein.h"
#include "frmleit.h"
#include "frmnyrein.h"
#include "frmsbygg.h"
#include "frmshlun.h"
#include "frmstofn2.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "hubdemowalk.h"
#include "parcelformwalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "qz.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using korvall::SpreadGrid;
using korvall::test::AccessKeyControl;
using korvall::test::AccessKeyRoad;
using korvall::test::PressBy;
using korvall::test::PressOutcome;

namespace {

constexpr int kHus = 2;      // the hub's row of part 01
constexpr int kBilskur = 3;  // the hub's row of the garage, part 02
constexpr int kHlunnindi = 5; // the hub's row of the benefits part, 04

// One window of the workspace: the road to it from the demo user's start, and what the
// user types there before pressing.
struct WindowCase
{
    const char *name;
    std::function<QWidget *(Dud &, korvall::test::BoxAnswers &)> open;
    std::function<void(QWidget *)> type;
};

void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

void settle(Dud &dud)
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &dud) {
        QApplication::setActiveWindow(&dud);
        QCoreApplication::processEvents();
    }
}

// The text typed into the cell, its edit left open.
void typeIntoCell(SpreadGrid *g, int col, int row, const QString &text)
{
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(col, row);
    korvall::test::typeText(g, text.left(1));
    korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    EXPECT_NE(QApplication::focusWidget(), g) << "the cell's edit did not open";
}

void typeIntoField(QWidget *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    korvall::test::typeText(field, text);
}

// The field of the window by its name typed over.
void retype(QWidget *window, const char *name, const QString &text)
{
    auto *field = window->findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    if (!field)
        return;
    field->selectAll();
    typeIntoField(field, text);
}

QWidget *openHub(Dud &dud, korvall::test::BoxAnswers &boxes)
{
    korvall::test::openDemoHubInWorkingData(boxes);
    settle(dud);
    return frmVMhl::loaded();
}

// A part's "&Skráning" in the hub.
void registerPart(Dud &dud, korvall::test::BoxAnswers &boxes, int row)
{
    if (!openHub(dud, boxes))
        return;
    for (QMdiSubWindow *sub : dud.mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud.mdiArea()->setActiveSubWindow(sub);
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, row);
    QTest::mouseClick(frmVMhl::loaded()->butSkra(), Qt::LeftButton);
    settle(dud);
}

void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

const WindowCase kWindows[] = {
    {"the search window",
     [](Dud &, korvall::test::BoxAnswers &) -> QWidget * {
         frmLeit::Birta();
         return frmLeit::loaded();
     },
     [](QWidget *w) { typeIntoField(static_cast<frmLeit *>(w)->txtPLandnr(), QStringLiteral("2001")); }},
    {"the land-parcel list",
     [](Dud &dud, korvall::test::BoxAnswers &) -> QWidget * {
         korvall::test::searchDemoParcel();
         settle(dud);
         return frmVLand::loaded();
     },
     [](QWidget *w) { static_cast<frmVLand *>(w)->sprLand()->setActiveCell(1, 1); }},
    {"the hub", openHub,
     [](QWidget *w) {
         typeIntoCell(static_cast<frmVMhl *>(w)->sprVMhl(), korvall::worklists::HubCol::Skiptitala, kHus,
                      QStringLiteral("12"));
     }},
    {"the building table",
     [](Dud &dud, korvall::test::BoxAnswers &boxes) -> QWidget * {
         registerPart(dud, boxes, kBilskur);
         return frmNyRein::loaded();
     },
     [](QWidget *w) {
         auto *table = static_cast<frmNyRein *>(w);
         clickTab(table->tabLysing(), 5);
         typeIntoCell(table->sprEignir(), 6, 1, QStringLiteral("320"));
     }},
    {"the building part",
     [](Dud &dud, korvall::test::BoxAnswers &boxes) -> QWidget * {
         registerPart(dud, boxes, kHus);
         return frmSBygg::loaded();
     },
     [](QWidget *w) { retype(w, "txtPByggar", QStringLiteral("1999")); }},
    {"the usage units",
     [](Dud &dud, korvall::test::BoxAnswers &boxes) -> QWidget * {
         registerPart(dud, boxes, kHus);
         frmSBygg *part = frmSBygg::loaded();
         if (!part)
             return nullptr;
         auto *method = part->findChild<QComboBox *>(QStringLiteral("cmbTegmat"));
         method->setCurrentIndex(method->findText(QStringLiteral("E:"), Qt::MatchStartsWith));
         QTest::mouseClick(part->findChild<QPushButton *>(QStringLiteral("butRein")), Qt::LeftButton);
         settle(dud);
         return frmBRein::loaded();
     },
     [](QWidget *w) { typeIntoCell(static_cast<frmBRein *>(w)->sprVNot(), 6, 1, QStringLiteral("7")); }},
    {"the valuation unit",
     [](Dud &dud, korvall::test::BoxAnswers &boxes) -> QWidget * {
         registerPart(dud, boxes, kHlunnindi);
         frmSHlun *part = frmSHlun::loaded();
         if (!part)
             return nullptr;
         QTest::mouseClick(part->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
         settle(dud);
         return FastMynd::loaded();
     },
     [](QWidget *w) { retype(w, "NotKodi", QStringLiteral("31")); }},
    {"the parcel form",
     [](Dud &dud, korvall::test::BoxAnswers &) -> QWidget * {
         frmStofn2 *form = nullptr;
         korvall::test::opnaLandeignarform(dud, QStringLiteral("310300"), form);
         settle(dud);
         return form;
     },
     [](QWidget *w) { retype(w, "txtFFlmal", QStringLiteral("750")); }},
    {"the deliveries",
     [](Dud &dud, korvall::test::BoxAnswers &) -> QWidget * {
         dud.menuAction("mnuAfhend")->trigger();
         settle(dud);
         return dud.findChild<frmAfhendingar *>();
     },
     [](QWidget *w) {
         auto *from = w->findChild<QWidget *>(QStringLiteral("fpDagFra"));
         EXPECT_NE(from, nullptr);
         if (from)
             typeIntoField(from, QStringLiteral("01"));
     }},
};

class AccessKeyTable : public korvall::test::LinkTest, public ::testing::WithParamInterface<WindowCase>
{
protected:
    // Not recorded for the list of actions (docs/write-actions.md): a press by key runs
    // the store of the field it leaves and the button's own writes in one press, where
    // the click's halves are two, and the record would count them as one action of no
    // control (the key comes to the main window's window, not to the button).
    RecordingOff recordingOff;
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
    }

    // The road to the window from the demo user's start, and back.
    AccessKeyRoad road()
    {
        AccessKeyRoad r;
        r.server = &server;
        r.boxes = [this] { return boxes.get(); };
        r.start = [this]() -> QWidget * {
            startDemoUserAgain();
            return GetParam().open(*dud, *boxes);
        };
        r.type = GetParam().type;
        r.end = [this] { endDemoUser(); };
        return r;
    }
    // Every run as the first: the program's start state and a link of its own.
    void startDemoUserAgain()
    {
        if (gTengi > 0) {
            Svarstada st;
            lokaQz(gTengi, st);
        }
        korvall::test::resetRunState();
        openLink();
        [&] { ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 800))); }();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void endDemoUser()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            delete sub;
        frmBRein::unloadWindow();
        FastMynd::unloadWindow();
        frmSHlun::unloadWindow();
        frmStofn2::unloadWindow();
        frmSBygg::unloadWindow();
        frmNyRein::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::endDemoUser(boxes, dud);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_P(AccessKeyTable, EveryAccessKeyIsTheClickOnItsControl)
{
    // The controls, from a first look at the window as the user has it when pressing.
    QList<AccessKeyControl> controls;
    {
        startDemoUserAgain();
        QWidget *w = GetParam().open(*dud, *boxes);
        ASSERT_NE(w, nullptr);
        GetParam().type(w);
        controls = korvall::test::accessKeyControls(w);
        endDemoUser();
    }
    ASSERT_FALSE(controls.isEmpty());
    const AccessKeyRoad r = road();
    for (const AccessKeyControl &c : controls) {
        SCOPED_TRACE((c.name + QStringLiteral(" \"") + c.caption + QStringLiteral("\"")).toStdString());
        const PressOutcome byClick = korvall::test::pressOnce(r, c, PressBy::Click);
        EXPECT_EQ(korvall::test::pressOnce(r, c, PressBy::Key), byClick);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AccessKeyTable, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase> &info) {
                             QString name = QString::fromUtf8(info.param.name);
                             name.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
                             return name.toStdString();
                         });
