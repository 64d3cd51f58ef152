#pragma once
// Date field of the input library: shows "dd", sign, "mm", sign, "yyyy" with the user's
// date sign (gDateSign); its value is "mmddyyyy" or empty. Typed digits fill the
// positions, the signs are put in by the field.
#include "calendarpopup.h"
#include "inputedit.h"

#include <QPointer>
#include <QStringList>

class QAction;

namespace korvall {


class DateEdit : public InputEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QChar dateSign() const { return sign_; }
    void setDateSign(QChar c);
    // Earliest and latest dates, "mmddyyyy".
    void setRange(const QString &minMmddyyyy, const QString &maxMmddyyyy);

    QString value() const;                 // "mmddyyyy", "" when empty or not a date
    void setValue(const QString &mmddyyyy);
    QDate date() const;                    // invalid when empty or not a date
    void setDate(const QDate &d);

    // A drop-down calendar: a button at the field's right end, Alt+Down or F4 opens it
    // under the field at the field's date (today when empty); the day chosen there
    // becomes the field's date as if typed. A display-only, read-only or disabled
    // field opens none.
    void setCalendarPopup(bool on);
    bool calendarPopup() const { return button_ != nullptr; }
    // The calendar's names: days 1 to 7 from Sunday, months 1 to 12; lists of another
    // length keep the locale's names.
    void setCalendarNames(const QStringList &days, const QStringList &months);
    QStringList calendarDayNames() const { return dayNames_; }
    QStringList calendarMonthNames() const { return monthNames_; }
    void showCalendar();
    // The calendar while it is open.
    CalendarPopup *calendar() const { return calendar_; }

    QString unformattedText() const override { return value(); }
    // Empty, or a real date inside the range.
    bool isAcceptable() const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // The calendar button is greyed while the field takes no input.
    void changeEvent(QEvent *e) override;

private:
    QChar sign_ = u'.';
    QAction *button_ = nullptr;
    QPointer<CalendarPopup> calendar_;
    QStringList dayNames_, monthNames_;
    QString min_ = QStringLiteral("01011900"), max_ = QStringLiteral("12312100");
};

} // namespace korvall
