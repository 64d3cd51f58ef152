#include "inputedit.h"

#include <QFocusEvent>
#include <QTimer>

namespace korvall {

InputEdit::InputEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void InputEdit::setControlType(ControlType t)
{
    type_ = t;
    setReadOnly(t == DisplayOnly);
}

void InputEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a real move of the focus to another control is checked: a window losing
    // activation, a popup or a second check while the focus is being given back is not.
    if (refocusing_ || type_ == DisplayOnly || e->reason() == Qt::ActiveWindowFocusReason
        || e->reason() == Qt::PopupFocusReason) {
        if (!refocusing_)
            leftField();
        return;
    }
    bool keep = false;
    const bool acceptable = isAcceptable();
    if (acceptable)
        emit validate(&keep);
    if (acceptable && !keep) {
        leftField();
        return;
    }
    if (!acceptable)
        emit invalidData();
    refocusing_ = true;
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
    });
}

} // namespace korvall
