/*
 * Shows a dialog either in its own modal loop or by handing it to an installed responder, and
 * returns its result. SynaSkilabod runs its box this way but takes the answer from gBodSvar, not
 * from that result.
 */
#include "msgbox.h"

#include "faerslur.h"
#include "frmbodbox.h"

#include <QApplication>
#include <QGuiApplication>

int gSjalfgefinnHnappur = 0;

namespace korvall {

// A function-local static is built on first use, so a responder can be set even during static
// initialisation.
static BoxResponder &responderSlot()
{
    static BoxResponder r;
    return r;
}

BoxResponder setBoxResponder(BoxResponder responder)
{
    BoxResponder old = std::move(responderSlot());
    responderSlot() = std::move(responder);
    return old;
}

const BoxResponder &boxResponder()
{
    return responderSlot();
}

int runBox(QDialog &box)
{
    if (!responderSlot())
        return box.exec();
    box.setResult(0);
    box.setModal(true);
    box.show();
    // Keep the responder alive even if it replaces itself while answering.
    const BoxResponder responder = responderSlot();
    responder(box);
    // A box the responder has already closed keeps its own result.
    if (box.isVisible())
        box.done(0);
    return box.result();
}

QString programTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace korvall

int SynaSkilabod(const QString &text, int style, const QString &title, const QString &caption1,
                 const QString &caption2, const QString &caption3)
{
    frmBodBox box(QApplication::activeWindow());
    box.setup(text, style, title, caption1, caption2, caption3);
    korvall::runBox(box);
    return gBodSvar;
}
