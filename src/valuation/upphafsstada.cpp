/*
 * Remembers how a window's controls stand (disabled, control type, read-only) together with three
 * global rights values, and puts them back once those values differ. geyma must run first: it
 * fills both the control list and the rights that endurstilla compares with. Controls created
 * after geyma are left alone.
 */
#include "upphafsstada.h"

#include "faerslur.h"
#include "inputedit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace korvall::valuation {

namespace {

// Parts of a control (a list's line edit, a tab bar's scroll buttons) follow their
// control.
bool hlutiStjornunar(const QWidget *w, const QWidget *gluggi)
{
    for (const QWidget *p = w->parentWidget(); p && p != gluggi; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p)
            || qobject_cast<const QLineEdit *>(p) || qobject_cast<const QTextEdit *>(p)
            || qobject_cast<const QPlainTextEdit *>(p))
            return true;
    }
    return false;
}

} // namespace

Upphafsstada::Rettindi Upphafsstada::nu()
{
    return {gGagnagrunnur, gMaBreyta, gMaBreytaGognum};
}

void Upphafsstada::geyma(QWidget *gluggi)
{
    m_stjornur.clear();
    const auto controls = gluggi->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (hlutiStjornunar(w, gluggi))
            continue;
        Stjornun s;
        s.w = w;
        // The attribute marks a control disabled in its own right. isEnabled would also be false
        // for one that merely sits in a disabled frame, and restoring would then disable it
        // explicitly.
        s.ovirk = w->testAttribute(Qt::WA_ForceDisabled);
        if (auto *edit = qobject_cast<InputEdit *>(w))
            s.tegund = edit->controlType();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            s.lesinn = edit->isReadOnly();
        m_stjornur << s;
    }
    m_rettindi = nu();
}

// While the rights are unchanged, nothing is touched and states set since geyma survive. After a
// restore the new rights become the basis, so a repeated call returns false.
bool Upphafsstada::endurstilla()
{
    if (m_rettindi == nu())
        return false;
    m_rettindi = nu();
    for (const Stjornun &s : std::as_const(m_stjornur)) {
        if (!s.w)
            continue;
        s.w->setEnabled(!s.ovirk);
        if (auto *edit = qobject_cast<InputEdit *>(s.w.data()); edit && s.tegund >= 0)
            edit->setControlType(InputEdit::ControlType(s.tegund));
        // Some fields show only by design, whatever their control type.
        if (auto *edit = qobject_cast<QLineEdit *>(s.w.data()))
            edit->setReadOnly(s.lesinn);
    }
    return true;
}

} // namespace korvall::valuation
