// Every window with an activation step, opened in the main window against the fake
// server: a box of the program answered over it does not run the step again; the user
// bringing another window to the front and then this one does, once.
#include "mainfixture.h"

#include "fastmynd.h"
#include "frmbrein.h"
#include "frmbstig.h"
#include "frmeydafast.h"
#include "frmhopur.h"
#include "frmist120.h"
#include "frmland.h"
#include "frmlandrett.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "frmnyhaed.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmsbygg.h"
#include "frmsenda.h"
#include "frmshlun.h"
#include "frmskyring.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "frmstofnalodir2.h"
#include "frmvheiti.h"
#include "frmvheiti2.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "frmvmhl.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "sharedstate.h"
#include "subwindow.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace korvall::test;

namespace {

// What shows that a window's activation step ran since the probe was armed.
struct Probe
{
    std::function<void()> arm;
    std::function<bool()> ran;
};

class ActivationTable : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        openLink();
        server.setDefault("0", "0");
        server.on(109).result(0);
        // The code tables the building table cannot load without.
        server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\n"
                                    "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\n"
                                    "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\n"));
        korvall::test::setShared(gGagnagrunnur, 1);
        gMaBreyta = 1;
        dud->resize(1200, 800);
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        activate(dud.get());
        other = new QWidget;
        other->resize(200, 100);
        otherFrame = korvall::addFixedSubWindow(other, QStringLiteral("otherFrame"));
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : opened)
            if (w)
                korvall::deleteWithFrame(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::setMainWindowHooks(nullptr);
        korvall::test::setShared(gGagnagrunnur, 0);
        gMaBreyta = 0;
        MainTest::TearDown();
    }

    // The window system makes w's window the active one, as a click on it does.
    static void activate(QWidget *w)
    {
        w->activateWindow();
        // A dialog over the main window counts as active with it before it is told so.
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w->window(); }));
    }
    static QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    // A sub-window shown as its opener shows it; a window of its own shown modal.
    QWidget *shown(QWidget *w)
    {
        opened << w;
        if (QMdiSubWindow *sub = frameOf(w)) {
            korvall::showSubWindow(sub);
        } else {
            // The register view is the one window of its own that is not modal.
            if (!qobject_cast<frmNyRein2 *>(w))
                w->setWindowModality(Qt::ApplicationModal);
            w->show();
            activate(w);
        }
        return w;
    }

    // Placed again over the main window (StillaGlugga): moved aside, it comes back.
    static Probe placed(QWidget *w)
    {
        QWidget *frame = frameOf(w) ? static_cast<QWidget *>(frameOf(w)) : w->window();
        const QPoint aside(7, 9);
        return {[frame, aside] { frame->move(aside); }, [frame, aside] { return frame->pos() != aside; }};
    }
    // A button the step enables for a user who may change the record, disabled aside.
    static Probe enablesAgain(QWidget *w, const char *button)
    {
        QPointer<QWidget> b = w->findChild<QWidget *>(QLatin1String(button));
        EXPECT_TRUE(b) << button;
        return {[b] {
                    if (b)
                        b->setEnabled(false);
                },
                [b] { return b && b->isEnabled(); }};
    }
    // A button the step shows or hides by the window's state, turned the other way aside.
    static Probe showsAgain(QWidget *w, const char *button)
    {
        QPointer<QWidget> b = w->findChild<QWidget *>(QLatin1String(button));
        EXPECT_TRUE(b) << button;
        const bool hidden = b && b->isHidden();
        return {[b, hidden] {
                    if (b)
                        b->setHidden(!hidden);
                },
                [b, hidden] { return b && b->isHidden() == hidden; }};
    }
    // The server switched to a database (SkiptaUmGrunn).
    Probe switches(const QString &database)
    {
        return {[this] { server.clearLog(); },
                [this, database] { return server.requestLines({109}).contains(QStringLiteral("109\t0\t") + database); }};
    }
    // The working-data windows closed (LokaVgGluggum): a hidden one in the workspace,
    // put there before the window opens while the register database is on, so that
    // neither its putting there nor the opening closes it.
    void prepareWorkingWindow()
    {
        korvall::test::setShared(gGagnagrunnur, 0);
        QMdiSubWindow *sub = korvall::addFixedSubWindow(new QWidget, QStringLiteral("vgFrame"));
        korvall::setWindowTag(sub, QStringLiteral("vg"));
        vg = sub;
    }
    Probe closesWorkingWindows()
    {
        korvall::test::setShared(gGagnagrunnur, 1);
        return {[] {},
                [this] {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return !vg;
                }};
    }

    // A box of the program over the window, answered; the window gets the focus back.
    void boxOver(QWidget *w)
    {
        SynaSkilabod(QStringLiteral("Athugið"), 48);
        // The window system hears of the box's coming and going before it gives the
        // focus back.
        QCoreApplication::processEvents();
        activate(frameOf(w) ? static_cast<QWidget *>(dud.get()) : w->window());
    }
    // Another window of the program to the front, then this one; a modal one opened
    // anew.
    void switchAwayAndBack(QWidget *w)
    {
        if (QMdiSubWindow *sub = frameOf(w)) {
            korvall::showSubWindow(otherFrame);
            dud->mdiArea()->setActiveSubWindow(sub);
        } else if (w->isModal()) {
            // Nothing else comes in front of a modal window: it is closed, and opened
            // again.
            w->hide();
            activate(dud.get());
            w->show();
            activate(w);
        } else {
            activate(dud.get());
            activate(w->window());
        }
    }

    QWidget *other = nullptr;
    QMdiSubWindow *otherFrame = nullptr;
    QPointer<QWidget> vg;
    QList<QPointer<QWidget>> opened;
};

} // namespace

TEST_F(ActivationTable, ActivationStepRunsWhenTheWindowComesToTheFrontNotAfterItsBoxes)
{
    using Open = std::function<QWidget *()>;
    using Watch = std::function<Probe(QWidget *)>;
    const auto place = [](QWidget *w) { return placed(w); };
    const auto vgClosed = [this](QWidget *) { return closesWorkingWindows(); };
    const struct
    {
        const char *name;
        Open open;
        Watch probe;
        bool workingWindow = false;
    } windows[] = {
        {"frmSMhl", [] { return frmSMhl::instance(); }, place},
        {"frmSBygg", [] { return frmSBygg::instance(); }, place},
        {"frmSHlun", [] { return frmSHlun::instance(); }, place},
        {"FastMynd", [] { return FastMynd::nyrGluggi(); }, place},
        {"frmSPlan", [] { return frmSPlan::instance(); }, [](QWidget *w) { return enablesAgain(w, "Command1"); }},
        {"frmLandRett", [] { return frmLandRett::instance(); }, [](QWidget *w) { return enablesAgain(w, "Command1"); }},
        {"frmVilla", [] { return frmVilla::instance(); }, place},
        {"frmSenda",
         [] { return frmSenda::opna(QStringLiteral("123456"), QStringLiteral("Holt"), QStringLiteral("L123456"), QString()); },
         place},
        {"frmBRein", [] { return frmBRein::instance(); }, place},
        {"frmLand", [] { return frmLand::instance(); }, place},
        {"frmVHeiti", [] { return frmVHeiti::instance(); }, place},
        {"frmLeit", [] { return frmLeit::instance(); }, vgClosed, true},
        {"frmVLand", [] { return frmVLand::instance(); }, place},
        {"frmVMhl", [] { return frmVMhl::instance(); }, place},
        {"frmNyRein", [] { return frmNyRein::instance(); }, [this](QWidget *) { return switches("1"); }},
        {"frmNyRein2", [] { return frmNyRein2::instance(); }, [this](QWidget *) { return switches("0"); }},
        {"frmist120", [] { return new frmist120; }, place},
        {"frmBstig", [] { return new frmBstig; }, place},
        {"frmLHeiti", [] { return new frmLHeiti; }, place},
        {"frmNotk", [] { return new frmNotk; }, place},
        {"frmVHeiti2", [] { return new frmVHeiti2; }, place},
        {"frmVLand2", [] { return new frmVLand2; }, place},
        {"frmLeit2", [] { return new frmLeit2; }, vgClosed, true},
        {"frmNyhaed", [] { return new frmNyhaed; }, place},
        {"FrmStofnaLodir2",
         [] {
             korvall::groups::StofnaLodirGogn gogn;
             gogn.byrjairod = 3; // parcels taken out already: the summary is offered
             return new FrmStofnaLodir2(gogn);
         },
         [](QWidget *w) { return showsAgain(w, "cmdPrenta"); }},
        {"frmEydaFast", [] { return new frmEydaFast; }, place},
        {"frmskyring", [] { return new frmskyring; }, place},
    };
    for (const auto &c : windows) {
        SCOPED_TRACE(c.name);
        korvall::test::setShared(gGagnagrunnur, 1);
        if (c.workingWindow)
            prepareWorkingWindow();
        QWidget *w = c.open();
        ASSERT_NE(w, nullptr);
        shown(w);
        const Probe probe = c.probe(w);
        boxes->clear();

        probe.arm();
        boxOver(w);
        boxOver(w);
        EXPECT_EQ(boxes->count(), 2);
        EXPECT_FALSE(probe.ran()) << "after its boxes";

        probe.arm();
        switchAwayAndBack(w);
        EXPECT_TRUE(probe.ran()) << "brought to the front again";

        korvall::deleteWithFrame(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        activate(dud.get());
    }
}
