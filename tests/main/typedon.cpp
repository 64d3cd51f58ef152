/*
 * Plays a list of timed inputs into a window while the fake server is slow to answer chosen
 * requests, and records where the text and the keyboard ended up. typeOn turns a Typing into such
 * a list and hands it to makeOn, which does the playing for both. The saved part of the Outcome is
 * left empty here, for the caller to fill after its own save.
 */
#include "typedon.h"

#include "statusline.h"
#include "useraction.h"
#include "userpace.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace typedon {

namespace {

QString notTaken()
{
    return korvall::useraction::notTakenDuringWait();
}

} // namespace

Outcome typeOn(korvall::fake::FakeServer &server, const QList<int> &reads, int hold, const Typing &t)
{
    std::vector<korvall::test::UserAtPace::Step> steps = korvall::test::typedAtPace(t.field, t.word, 80);
    for (const Qt::Key on : t.on) {
        // Qt reports Shift+Tab as Key_Backtab with Shift held, so the modifier goes along with it.
        const Qt::KeyboardModifiers shift = on == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        steps.push_back({80, [f = t.field, on, shift] { korvall::test::windowKey(f, on, shift); }});
    }
    for (korvall::test::UserAtPace::Step &s : korvall::test::typedAtPace(t.field, t.more, 80))
        steps.push_back(std::move(s));
    return makeOn(server, reads, hold, t.field, std::move(steps));
}

Outcome makeOn(korvall::fake::FakeServer &server, const QList<int> &reads, int hold, QLineEdit *field,
               std::vector<korvall::test::UserAtPace::Step> steps)
{
    using korvall::test::UserAtPace;
    Outcome out;
    QWidget *window = field->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    field->setFocus(Qt::MouseFocusReason);
    // With the old text selected, the first key typed replaces it.
    field->selectAll();
    if (!korvall::test::waitForTheQueue())
        return out;
    // A refusal left in the status line from before must not count for this run.
    SkrifaStodulinu(QString());
    {
        // Slow answers last for this block only; the results below are read after it.
        korvall::test::ServerTakesTime slow(server, std::vector<int>(reads.cbegin(), reads.cend()), hold);
        // The refusal's word stands until the next request clears it: looked for as each
        // input is handed over and at the end.
        for (UserAtPace::Step &s : steps)
            s.second = [input = std::move(s.second), &out] {
                out.toldNotTaken = out.toldNotTaken || korvall::statusLineText().contains(notTaken());
                input();
            };
        UserAtPace user(std::move(steps));
        out.handedOver = user.finish();
    }
    out.word = field->text();
    if (QWidget *focus = QApplication::focusWidget()) {
        out.next = focus->objectName();
        // A list shows what the keys chose in it, a field what they typed.
        if (const auto *list = qobject_cast<const QAbstractItemView *>(focus))
            out.more = list->currentIndex().data().toString();
        else
            out.more = focus->property("text").toString();
    }
    out.toldNotTaken = out.toldNotTaken || korvall::statusLineText().contains(notTaken());
    return out;
}

} // namespace typedon
