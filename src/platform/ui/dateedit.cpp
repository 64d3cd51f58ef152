/*
 * Keeps the date only as the masked text of the line edit: reading, converting and checking it
 * each parse that text again with the current sign. Typing, setting a value and picking a day in
 * the calendar all end in the same text. The screen form puts the day first, the exchanged string
 * the month first.
 */
#include "dateedit.h"

#include "calendarpopup.h"
#include "cellformat.h"

#include <QAction>
#include <QTableWidget>
#include <QDate>
#include <QKeyEvent>
#include <QStyle>

namespace korvall {

DateEdit::DateEdit(QWidget *parent)
    : InputEdit(parent)
{
    // The sign already has this default; the call is needed because it also installs the input
    // mask.
    setDateSign(u'.');
}

void DateEdit::setDateSign(QChar c)
{
    // Read before the sign changes, since the shown text can only be parsed with the sign it was
    // written with. An unfinished date reads as empty, so it is cleared below.
    const QString v = value();
    sign_ = c;
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb<>!\\[]{};");
    // A sign that has a meaning in Qt's mask language is escaped to stand for itself: '/' gives
    // 00/00/0000, '#' gives 00\#00\#0000.
    const QString s = meta.contains(c) ? QStringLiteral("\\") + c : QString(c);
    setInputMask(QStringLiteral("00") + s + QStringLiteral("00") + s + QStringLiteral("0000; "));
    setValue(v);
}

void DateEdit::setRange(const QString &minMmddyyyy, const QString &maxMmddyyyy)
{
    min_ = minMmddyyyy;
    max_ = maxMmddyyyy;
}

QString DateEdit::value() const
{
    bool ok = false;
    const QString v = cell::dateValue(displayText(), sign_, &ok);
    return ok ? v : QString();
}

void DateEdit::setValue(const QString &v)
{
    if (v.size() == 8)
        setText(cell::dateShown(v, sign_));
    else
        setText(QString());
}

QDate DateEdit::date() const
{
    const QString v = value();
    if (v.isEmpty())
        return {};
    // "03152024" is taken apart as year 2024, month 03, day 15.
    return QDate(v.mid(4, 4).toInt(), v.left(2).toInt(), v.mid(2, 2).toInt());
}

void DateEdit::setDate(const QDate &d)
{
    setValue(d.isValid() ? d.toString(QStringLiteral("MMddyyyy")) : QString());
}

void DateEdit::setCalendarPopup(bool on)
{
    if (on == calendarPopup())
        return;
    // The button's existence is the on/off state, so the pointer must be cleared with it.
    if (!on) {
        delete button_;
        button_ = nullptr;
        return;
    }
    button_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    button_->setObjectName(QStringLiteral("calendarButton"));
    button_->setToolTip(QStringLiteral("Dagatal"));
    button_->setEnabled(isEnabled() && !isReadOnly());
    connect(button_, &QAction::triggered, this, &DateEdit::showCalendar);
}

void DateEdit::changeEvent(QEvent *e)
{
    InputEdit::changeEvent(e);
    if (button_ && (e->type() == QEvent::EnabledChange || e->type() == QEvent::ReadOnlyChange))
        button_->setEnabled(isEnabled() && !isReadOnly());
}

void DateEdit::setCalendarNames(const QStringList &days, const QStringList &months)
{
    dayNames_ = days;
    monthNames_ = months;
}

void DateEdit::showCalendar()
{
    if (!calendarPopup() || !isEnabled() || isReadOnly() || controlType() == DisplayOnly)
        return;
    if (calendar_)
        calendar_->close();
    auto *popup = new CalendarPopup(this);
    popup->setNames(dayNames_, monthNames_);
    const auto asDate = [](const QString &mmddyyyy) {
        return QDate(mmddyyyy.mid(4, 4).toInt(), mmddyyyy.left(2).toInt(), mmddyyyy.mid(2, 2).toInt());
    };
    popup->setRange(asDate(min_), asDate(max_));
    popup->setSelectedDate(date());
    // Setting the text from code does not emit textEdited in QLineEdit, so it is emitted by hand,
    // after the new date is in place.
    connect(popup, &CalendarPopup::picked, this, [this](const QDate &d) {
        setDate(d);
        // A day chosen counts as the user's own input.
        emit textEdited(text());
        setFocus(Qt::PopupFocusReason);
    });
    calendar_ = popup;
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->days()->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    const bool opens = e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
    if (opens && calendarPopup()) {
        showCalendar();
        return;
    }
    InputEdit::keyPressEvent(e);
}

bool DateEdit::isAcceptable() const
{
    // The mask's signs show even in an empty field, so only digits tell empty from begun. A lone
    // "15" is begun but no date, and is refused.
    QString digits;
    for (QChar c : displayText())
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return true;
    const QString v = value();
    if (v.isEmpty())
        return false;
    CellFormat f = CellFormat::date();
    f.minDate = min_;
    f.maxDate = max_;
    return cell::dateInRange(f, v);
}

} // namespace korvall
