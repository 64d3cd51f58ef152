#pragma once
// Whether a control of a valuation window takes the user's input, shared by the
// windows that switch their fields with the right to change the parcel.
#include "inputedit.h"

#include <QComboBox>
#include <QWidget>

namespace korvall::valuation {

// A tab stop that takes typing, or a display-only field out of the tab order; other
// controls are enabled or disabled with it.
inline void setjaBreytanlegt(QWidget *w, bool breyta)
{
    if (auto *edit = qobject_cast<InputEdit *>(w)) {
        edit->setControlType(breyta ? InputEdit::Normal : InputEdit::DisplayOnly);
        edit->setFocusPolicy(breyta ? Qt::StrongFocus : Qt::ClickFocus);
        return;
    }
    w->setEnabled(breyta);
    const bool listi = qobject_cast<QComboBox *>(w) != nullptr;
    w->setFocusPolicy(breyta ? (listi ? Qt::WheelFocus : Qt::StrongFocus) : Qt::NoFocus);
}

inline bool erFlipastodvun(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace korvall::valuation
