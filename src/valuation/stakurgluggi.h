#pragma once
// What the valuation windows kept as one instance do alike: the window is made on first
// need as a fixed child of the workspace under its frame's name, found while it stands,
// taken down with its frame; it is shown in its frame (or, outside the workspace, on
// its own); and outside the workspace its own activation is the cue for its
// activation step, which in the workspace the frame gives.
#include "subwindow.h"

#include <QPointer>
#include <QString>

class QEvent;
class QWidget;

namespace korvall::valuation {

// True for the window's own activation while it stands outside the workspace.
bool erEiginVirkjun(const QWidget *gluggi, const QEvent *event);

// The one window of the kind Gluggi. The window's own steps are given as its member
// functions: Form_Activate (virkja), Form_Load (hlada), and its flag that its unload
// step has run (afhlodid).
template <class Gluggi>
class StakurGluggi
{
public:
    using Skref = void (Gluggi::*)();

    // The window while it stands, or null.
    static Gluggi *gluggi() { return eini(); }

    // w, new, kept as the window: framed as a fixed child of the workspace under rammi
    // (each activation of the frame runs virkja), then loaded.
    static Gluggi *taka(Gluggi *w, const QString &rammi, Skref virkja, Skref hlada)
    {
        eini() = w;
        korvall::addFixedSubWindow(w, rammi, [w, virkja] { (w->*virkja)(); });
        (w->*hlada)();
        return w;
    }

    // The window; one from smida, taken as above, when there is none.
    template <class Smida>
    static Gluggi *fa(Smida smida, const QString &rammi, Skref virkja, Skref hlada)
    {
        if (Gluggi *w = eini())
            return w;
        return taka(smida(), rammi, virkja, hlada);
    }

    // Takes the window down with its frame, without its close steps (its unload step
    // counts as run).
    static void fjarlaegja(bool Gluggi::*afhlodid)
    {
        Gluggi *w = eini();
        if (!w)
            return;
        w->*afhlodid = true;
        eini() = nullptr;
        korvall::deleteWithFrame(w);
    }

    // In w's unload step: the next opening makes the window anew.
    static void sleppa(const Gluggi *w)
    {
        if (eini() == w)
            eini() = nullptr;
    }

private:
    static QPointer<Gluggi> &eini()
    {
        static QPointer<Gluggi> w;
        return w;
    }
};

} // namespace korvall::valuation
