// Every road that closes a parcel's comments (frmAthugasemd) or its building documents
// (frmByggSkjol) with an entry typed and not sent: "Til baka", Esc, the window's own
// close and a close event from the window system. Both are modal dialogs over the main
// window: no frame of the workspace (close box, Ctrl+F4, its menu), no quit while they
// hold the program, and no working-data tag, so a list's activation does not close them
// (roadApplies). "Til baka" only unloads them, sending and asking nothing: the entry
// typed goes with the window, as "Staðfesta" alone sends it. Every other road does the
// same.
#include "closingroads.h"
#include "dateedit.h"
#include "frmathugasemd.h"
#include "frmbyggskjol.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace paperclosingroads {

namespace kr = korvall::reports;
using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

namespace {

class PaperClosingRoads : public parcelpapers::ParcelPapers
{
protected:
    // A window of the parcel's papers, opened modally as the parcel menu opens it.
    struct Window
    {
        const char *name;
        // Opens the window (it runs modally until closed).
        std::function<void()> open;
        // Types the entry into the window shown; false when it could not.
        std::function<bool(QDialog &)> type;
        // Its "Til baka".
        std::function<QAbstractButton *(QDialog &)> button;
    };

    // Opens the window, types the entry and takes the road; the window, when it is left
    // open, goes by its own "Til baka" after.
    Outcome walk(const Window &w, Road road, bool *applies)
    {
        Outcome out;
        *applies = false;
        int shown = 0;
        QTimer act;
        act.setInterval(5);
        QObject::connect(&act, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || !d->isActiveWindow())
                return;
            act.stop();
            ++shown;
            if (!w.type(*d)) {
                ADD_FAILURE() << "the entry was not typed";
                d->reject();
                return;
            }
            *applies = korvall::test::roadApplies(road, d);
            if (*applies) {
                server.clearLog();
                boxes->clear();
                QWidget *focus = QApplication::focusWidget();
                QWidget *keys = focus && d->isAncestorOf(focus) ? focus : d;
                const QPointer<QDialog> still = d;
                out.ended = korvall::test::takeRoad(road, d, w.button(*d), keys, nullptr);
                QCoreApplication::processEvents();
                out.boxes = boxes->texts();
                out.sent = server.requestLines();
                out.open = still && still->isVisible();
            }
            if (d->isVisible())
                w.button(*d)->click();
        });
        act.start();
        w.open();
        EXPECT_EQ(shown, 1);
        return out;
    }
};

QPushButton *child(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// An entry typed and not sent: every road leaves as "Til baka" does, sending and asking
// nothing.
TEST_F(PaperClosingRoads, frmAthugasemdAndfrmByggSkjolEveryRoadLeavesAsTilBaka)
{
    server.on(656, "330200;").reply({"01.02.2024;Jón Jónsson;Fyrsta athugasemd;0;12;0;"});
    server.on(315, "TEGBYGGSKJOL;").reply({"TEI;Teikning;", "SKY;Skýrsla;"});
    server.on(348, "330200;").reply({"12;x;TEI;01.02.2024;7;Aðalteikning;"});
    const auto toForm = [](QDialog &d) {
        auto &w = static_cast<frmByggSkjol &>(d);
        QTest::mouseClick(w.cmdTabbi(), Qt::LeftButton);
        return w.tabSkraning()->currentIndex() == 1;
    };
    const std::vector<Window> windows{
        // A new comment typed after "Skrá nýja", the focus still in its field.
        {"a comment", [] { kr::doors().frmAthugasemd(QStringLiteral("G330200"), QStringLiteral("L330200")); },
         [](QDialog &d) {
             auto &w = static_cast<frmAthugasemd &>(d);
             QTest::mouseClick(w.cmdskra(), Qt::LeftButton);
             korvall::test::typeText(w.txtAth(), QStringLiteral("Girðing fallin"));
             return w.erAdSkra() && w.txtAth()->hasFocus();
         },
         [](QDialog &d) -> QAbstractButton * { return child(d, "Command1"); }},
        // An explanation typed on the entry form, the focus still in it.
        {"a document's explanation",
         [] { kr::doors().frmByggSkjol(QStringLiteral("G330200"), QStringLiteral("G330200"), false); },
         [toForm](QDialog &d) {
             auto &w = static_cast<frmByggSkjol &>(d);
             if (!toForm(d))
                 return false;
             QTest::mouseClick(w.txtSkyring(), Qt::LeftButton);
             korvall::test::typeText(w.txtSkyring(), QStringLiteral("Ný teikning"));
             return w.txtSkyring()->hasFocus();
         },
         [](QDialog &d) -> QAbstractButton * { return child(d, "cmdTilbaka"); }},
        // A date half typed: the field keeps the focus while it holds no date.
        {"a document's date being typed",
         [] { kr::doors().frmByggSkjol(QStringLiteral("G330200"), QStringLiteral("G330200"), false); },
         [toForm](QDialog &d) {
             auto &w = static_cast<frmByggSkjol &>(d);
             if (!toForm(d))
                 return false;
             w.DatDag()->setFocus(Qt::MouseFocusReason);
             w.DatDag()->selectAll();
             QTest::keyClick(w.DatDag(), Qt::Key_Delete);
             korvall::test::typeText(w.DatDag(), QStringLiteral("123"));
             return w.DatDag()->hasFocus() && !w.DatDag()->isAcceptable();
         },
         [](QDialog &d) -> QAbstractButton * { return child(d, "cmdTilbaka"); }},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        Outcome reference;
        int walked = 0;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            bool applies = false;
            const Outcome got = walk(w, r.road, &applies);
            if (!applies) {
                EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                            || r.road == Road::Quit || r.road == Road::ListActivated);
                continue;
            }
            ++walked;
            if (r.road == Road::Button) {
                reference = got;
                EXPECT_EQ(got, (Outcome{{}, {}, {}, false, false}));
            } else {
                EXPECT_EQ(got, reference);
            }
        }
        EXPECT_EQ(walked, 4);
    }
}

} // namespace paperclosingroads
