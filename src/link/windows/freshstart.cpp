/*
 * Remembers how a window's controls stood when fresh and puts them back when another record is to
 * be shown. The window calls keep once its controls are set up, then startFor or startAnew at each
 * load; both restore the controls first and run the window's own clearing step after. The record
 * key and the shown flag decide whether a load counts as a new start.
 */
#include "freshstart.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace korvall {

namespace {

// The header whose sort mark a list shows, when the control is a list.
QHeaderView *sortHeader(QWidget *w)
{
    if (auto *tree = qobject_cast<QTreeView *>(w))
        return tree->header();
    if (auto *table = qobject_cast<QTableView *>(w))
        return table->horizontalHeader();
    return nullptr;
}

// Controls of other kinds, and buttons that cannot be ticked, give an invalid value, which
// setValue skips; their visibility and enabled state are still restored.
QVariant valueOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
        return button->isChecked();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentIndex();
    return {};
}

void setValue(QWidget *w, const QVariant &v)
{
    if (!v.isValid())
        return;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(v.toString());
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(v.toString());
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // A fresh radio button may stand unticked in its group.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(v.toBool());
        button->setAutoExclusive(exclusive);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(v.toInt());
    }
}

} // namespace

// Each call adds to the list, so it must run before record data reaches the controls.
void FreshStart::keep(std::initializer_list<QWidget *> controls)
{
    for (QWidget *w : controls) {
        if (!w)
            continue;
        Kept k;
        k.w = w;
        k.hidden = w->isHidden();
        // Notes only a control's own disabling. Its enabled state would also be false under a
        // disabled parent, and restoring that would leave it disabled for good.
        k.disabled = w->testAttribute(Qt::WA_ForceDisabled);
        k.value = valueOf(w);
        if (QHeaderView *h = sortHeader(w))
            k.sortShown = h->isSortIndicatorShown();
        m_kept << k;
    }
}

void FreshStart::restore() const
{
    for (const Kept &k : m_kept) {
        QWidget *w = k.w;
        // The guarded pointer turns null when a control has been destroyed.
        if (!w)
            continue;
        w->setHidden(k.hidden);
        w->setEnabled(!k.disabled);
        setValue(w, k.value);
        if (QHeaderView *h = sortHeader(w)) {
            // The rows of the next record come in the server's order: no column marks them.
            h->setSortIndicator(-1, Qt::AscendingOrder);
            h->setSortIndicatorShown(k.sortShown);
        }
    }
}

bool FreshStart::startFor(const QString &key, const std::function<void()> &afresh)
{
    // The flag tells "nothing shown yet" from a record whose key is empty.
    if (m_shown && key == m_record)
        return false;
    restore();
    if (afresh)
        afresh();
    // Set after afresh has run, so during that step record() does not yet give the new key.
    m_record = key;
    m_shown = true;
    return true;
}

void FreshStart::startAnew(const QString &key, const std::function<void()> &afresh)
{
    // Without this, startFor would return early for the record already shown.
    forget();
    startFor(key, afresh);
}

void FreshStart::forget()
{
    m_record.clear();
    m_shown = false;
}

} // namespace korvall
