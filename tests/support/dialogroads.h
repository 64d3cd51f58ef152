#pragma once
// The closing roads of a modal dialog, walked as tests/support/closingroads.h names
// them. A dialog shown modally holds the program while it stands: its frame's roads
// (close box, Ctrl+F4, the frame's menu) need a frame in the workspace it has not, and
// the main window's quit cannot be reached past it; roadApplies says which are left.
// Header only.
#include "boxes.h"
#include "closing.h"
#include "closingroads.h"
#include "fakeserver.h"
#include "whenmodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace korvall::test {

// What a road out of a dialog did: the Outcome (boxes and requests from the road until
// the opener returned, the dialog still shown) and the dialog's result, which its
// opener reads.
struct DialogOutcome
{
    Outcome outcome;
    int result = -1;

    bool operator==(const DialogOutcome &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const DialogOutcome &o)
{
    return os << o.outcome << "; result " << o.result;
}

// Opens the dialog afresh with the user's change in hand and calls act with it while
// it is shown modally; returns once the dialog is gone (the opener's own work after it
// done).
using DialogOpener = std::function<void(const std::function<void(QDialog &)> &act)>;

// The opener of a dialog of class W that door shows modally: once it is shown and
// active, change makes the user's change and act takes the road.
template <typename W>
DialogOpener modalOpener(std::function<void()> door, std::function<void(W &)> change)
{
    return [door = std::move(door), change = std::move(change)](const std::function<void(QDialog &)> &act) {
        WhenModal<W> user([&](W &w) {
            QApplication::setActiveWindow(&w);
            QCoreApplication::processEvents();
            change(w);
            QCoreApplication::processEvents();
            act(w);
        });
        door();
        EXPECT_EQ(user.shown(), 1);
    };
}

// The dialog's cancel button by its name.
inline std::function<QAbstractButton *(QDialog &)> cancelNamed(const char *name)
{
    return [name](QDialog &d) { return d.findChild<QAbstractButton *>(QLatin1String(name)); };
}

struct DialogRoad
{
    Road road;
    const char *name;
    DialogOutcome got;
};

// Takes every road of kRoads the dialog has, each on a dialog opened afresh by open.
// cancel names the dialog's cancel button (the road Road::Button clicks; none, or one
// not enabled, while the dialog's state gives the user no such button to click); a
// dialog a road leaves open is let go by the program after the outcome is read.
inline std::vector<DialogRoad> walkDialogRoads(const DialogOpener &open,
                                               const std::function<QAbstractButton *(QDialog &)> &cancel,
                                               korvall::fake::FakeServer &server, BoxAnswers &boxes)
{
    std::vector<DialogRoad> walked;
    for (const auto &r : kRoads) {
        DialogRoad taken{r.road, r.name, {}};
        bool applies = false;
        int shown = 0;
        open([&](QDialog &d) {
            ++shown;
            QAbstractButton *button = r.road == Road::Button ? cancel(d) : nullptr;
            if (!roadApplies(r.road, &d) || (r.road == Road::Button && (!button || !button->isEnabled()))) {
                korvall::ClosingByProgram byProgram;
                d.done(QDialog::Rejected);
                return;
            }
            applies = true;
            server.clearLog();
            boxes.clear();
            QWidget *focus = QApplication::focusWidget();
            QWidget *keys = focus && d.isAncestorOf(focus) ? focus : &d;
            const QPointer<QDialog> held = &d;
            taken.got.outcome.ended = takeRoad(r.road, &d, button, keys, nullptr);
            QCoreApplication::processEvents();
            if (!held)
                return;
            taken.got.outcome.open = d.isVisible();
            taken.got.result = d.result();
            if (d.isVisible()) {
                korvall::ClosingByProgram byProgram;
                d.done(QDialog::Rejected);
            }
        });
        EXPECT_EQ(shown, 1) << r.name;
        if (!applies)
            continue;
        taken.got.outcome.boxes = boxes.texts();
        taken.got.outcome.sent = server.requestLines();
        walked.push_back(taken);
    }
    return walked;
}

// The roads walked, by name.
inline QStringList roadNames(const std::vector<DialogRoad> &walked)
{
    QStringList names;
    for (const DialogRoad &r : walked)
        names << QString::fromLatin1(r.name);
    return names;
}

// The roads out of a modal dialog: its cancel button, Esc and the closes.
inline const QStringList kDialogRoads{QStringLiteral("Til baka"), QStringLiteral("Esc"),
                                      QStringLiteral("the window's own close"),
                                      QStringLiteral("a close event from the window system")};

// Every road the dialog has leaves it as its cancel road does: the cancel button's, or
// when there is none to click, the road given (its own close, say). The reference's
// outcome is returned for the caller to judge. A road in fieldsOwn is taken by the
// field in hand itself (Esc in a grid cell's editor undoes the typing): the dialog
// stays as it is, nothing asked or sent.
inline DialogOutcome expectEveryRoadAsItsCancel(const std::vector<DialogRoad> &walked, Road cancel = Road::Button,
                                                std::initializer_list<Road> fieldsOwn = {})
{
    const auto ref = std::find_if(walked.begin(), walked.end(), [cancel](const DialogRoad &r) { return r.road == cancel; });
    EXPECT_NE(ref, walked.end());
    if (ref == walked.end())
        return {};
    const DialogOutcome reference = ref->got;
    for (const DialogRoad &r : walked) {
        SCOPED_TRACE(r.name);
        if (std::find(fieldsOwn.begin(), fieldsOwn.end(), r.road) != fieldsOwn.end())
            EXPECT_EQ(r.got, (DialogOutcome{{{}, {}, {}, true, false}, QDialog::Rejected}));
        else
            EXPECT_EQ(r.got, reference);
    }
    return reference;
}

} // namespace korvall::test
