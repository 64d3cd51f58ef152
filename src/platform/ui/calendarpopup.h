#pragma once
// The drop-down calendar of a date field: one month at a time under a title of the
// month's name and the year, with buttons and PgUp/PgDn to the month before and
// after, the days in rows of weeks from Monday under their day names. A day clicked,
// or chosen with the arrows and Enter, is reported by picked and the calendar
// closes; Esc or a click outside closes it without a choice. Days outside the
// field's range cannot be chosen.
#include <QDate>
#include <QFrame>
#include <QStringList>

class QLabel;
class QTableWidget;
class QToolButton;

namespace korvall {

class CalendarPopup : public QFrame
{
    Q_OBJECT
public:
    explicit CalendarPopup(QWidget *parent = nullptr);

    // Day names 1 to 7 from Sunday and month names 1 to 12; a list of another length
    // keeps the locale's names.
    void setNames(const QStringList &days, const QStringList &months);
    void setRange(const QDate &min, const QDate &max);
    // The month shown and the day chosen in it.
    void setSelectedDate(const QDate &d);
    QDate selectedDate() const { return selected_; }
    int shownYear() const { return year_; }
    int shownMonth() const { return month_; }
    void showMonth(int year, int month);

    QString title() const;
    // The day names over the columns, Monday first.
    QStringList headNames() const;
    // The date of a day cell (row and column from 0); invalid for a cell outside the
    // month shown.
    QDate dateAt(int row, int col) const;
    QTableWidget *days() const { return days_; }

signals:
    void picked(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString dayName(int dayOfWeek) const;   // Qt numbering, 1 = Monday
    QString monthName(int month) const;
    void fill();
    void choose(const QDate &d);
    bool allowed(const QDate &d) const;

    QToolButton *prev_;
    QToolButton *next_;
    QLabel *title_;
    QTableWidget *days_;
    QStringList dayNames_, monthNames_;
    QDate min_, max_, selected_;
    int year_ = 0, month_ = 0;
};

} // namespace korvall
