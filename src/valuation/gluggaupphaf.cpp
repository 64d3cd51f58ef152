/*
 * Records the enabled state, control type and read-only flag of a window's controls, and puts them
 * back when the database or either right differs from what was last noted.
 */
#include "gluggaupphaf.h"

#include "databaseowner.h"
#include "faerslur.h"
#include "gridhelpers.h"
#include "inputedit.h"

namespace korvall::valuation {

Upphafsstada::Rettindi Upphafsstada::nu()
{
    return {korvall::sendingDatabase(), gMaBreyta, gMaBreytaGognum};
}

void Upphafsstada::geyma(QWidget *gluggi)
{
    m_stjornur.clear();
    const auto controls = gluggi->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (korvall::insideCompositeControl(w, gluggi))
            continue;
        Stjornun s;
        s.w = w;
        s.ovirk = w->testAttribute(Qt::WA_ForceDisabled);
        if (auto *edit = qobject_cast<InputEdit *>(w))
            s.tegund = edit->controlType();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            s.lesinn = edit->isReadOnly();
        m_stjornur << s;
    }
    m_rettindi = nu();
}

bool Upphafsstada::endurstilla()
{
    if (m_rettindi == nu())
        return false;
    // Noted at once, so that the next paint under the same rights returns false and leaves the
    // controls alone.
    m_rettindi = nu();
    for (const Stjornun &s : std::as_const(m_stjornur)) {
        // The guarded pointer is null once its control has been destroyed, and such an entry is
        // passed over.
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
