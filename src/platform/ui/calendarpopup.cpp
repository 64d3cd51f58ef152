/*
 * Builds a popup month grid and hands back one day through a signal. The state is the shown year
 * and month, the selected day, the range and the names; each setter changes its part and then
 * calls fill(), which rewrites the title, headers and cells from that state. Clicks and Enter both
 * turn a cell into a date with dateAt() and pass it to choose(), which checks the range, emits and
 * closes. Keys pressed in the table are first routed to the popup by an event filter.
 */
#include "calendarpopup.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvall {

namespace {

// Six rows are needed at worst: a 31-day month starting on a Sunday has 6 blank cells before it,
// and 6 + 31 = 37 is more than the 35 cells of five rows.
constexpr int kWeeks = 6;

// The key handling of the day table: the popup's own keys reach it first.
class DayKeys : public QObject
{
public:
    DayKeys(CalendarPopup *popup, QObject *parent) : QObject(parent), popup_(popup) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape:
            // Returning true after this keeps the table from also acting on the key, such as
            // paging its own rows. Other keys, the arrows among them, go on to the table.
            QCoreApplication::sendEvent(popup_, e);
            return true;
        default:
            return false;
        }
    }

private:
    CalendarPopup *popup_;
};

} // namespace

CalendarPopup::CalendarPopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("calendarPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Closing also deletes the popup, so create it with new and keep no plain pointer to it after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    prev_ = new QToolButton(this);
    prev_->setObjectName(QStringLiteral("calendarPrev"));
    prev_->setArrowType(Qt::LeftArrow);
    prev_->setAutoRaise(true);
    next_ = new QToolButton(this);
    next_->setObjectName(QStringLiteral("calendarNext"));
    next_->setArrowType(Qt::RightArrow);
    next_->setAutoRaise(true);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("calendarTitle"));
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    days_ = new QTableWidget(kWeeks, 7, this);
    days_->setObjectName(QStringLiteral("calendarDays"));
    days_->verticalHeader()->hide();
    days_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    days_->horizontalHeader()->setSectionsClickable(false);
    days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    days_->setSelectionMode(QAbstractItemView::SingleSelection);
    days_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_->setShowGrid(false);
    // Owned by the table, so the filter goes when the table does.
    days_->installEventFilter(new DayKeys(this, days_));
    const int cell = fontMetrics().horizontalAdvance(QStringLiteral("Mán")) + 12;
    for (int c = 0; c < 7; ++c)
        days_->setColumnWidth(c, cell);
    const int rowHeight = fontMetrics().height() + 6;
    for (int r = 0; r < kWeeks; ++r)
        days_->setRowHeight(r, rowHeight);
    // Exactly the header, 42 cells and the frame on both sides, since the scroll bars are switched
    // off.
    days_->setFixedSize(7 * cell + 2 * days_->frameWidth(),
                        kWeeks * rowHeight + days_->horizontalHeader()->sizeHint().height() + 2 * days_->frameWidth());

    auto *top = new QHBoxLayout;
    top->addWidget(prev_);
    top->addWidget(title_, 1);
    top->addWidget(next_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(days_);

    connect(prev_, &QToolButton::clicked, this, [this] {
        // Counting from the 1st lets addMonths carry the year: January 2024 less one month is
        // December 2023.
        const QDate d = QDate(year_, month_, 1).addMonths(-1);
        showMonth(d.year(), d.month());
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        const QDate d = QDate(year_, month_, 1).addMonths(1);
        showMonth(d.year(), d.month());
    });
    connect(days_, &QTableWidget::cellClicked, this, [this](int row, int col) { choose(dateAt(row, col)); });
    // Has to come last: it runs fill(), which writes to title_ and days_, and it gives year_ and
    // month_ their first valid values.
    setSelectedDate(QDate::currentDate());
}

void CalendarPopup::setNames(const QStringList &days, const QStringList &months)
{
    // A list of the wrong length is stored as empty, which also drops names set earlier.
    dayNames_ = days.size() == 7 ? days : QStringList();
    monthNames_ = months.size() == 12 ? months : QStringList();
    fill();
}

// An invalid date leaves that end open. The selected day is not moved into the new range; choose()
// refuses it if it lies outside.
void CalendarPopup::setRange(const QDate &min, const QDate &max)
{
    min_ = min;
    max_ = max;
    fill();
}

void CalendarPopup::setSelectedDate(const QDate &d)
{
    selected_ = d.isValid() ? d : QDate::currentDate();
    year_ = selected_.year();
    month_ = selected_.month();
    fill();
}

void CalendarPopup::showMonth(int year, int month)
{
    if (!QDate(year, month, 1).isValid())
        return;
    year_ = year;
    month_ = month;
    // The chosen day moves with the month, kept inside it.
    const int day = std::min(selected_.day(), QDate(year, month, 1).daysInMonth());
    // The shortened day is kept: January 31 becomes February 28 in a common year, then March 28,
    // not 31.
    selected_ = QDate(year, month, day);
    fill();
}

// For Sunday, 7 % 7 gives index 0 of the given names; Monday to Saturday keep 1 to 6.
QString CalendarPopup::dayName(int dayOfWeek) const
{
    // Names given are numbered from Sunday; Qt numbers from Monday.
    if (dayNames_.size() == 7)
        return dayNames_.at(dayOfWeek % 7);
    return locale().dayName(dayOfWeek, QLocale::ShortFormat);
}

QString CalendarPopup::monthName(int month) const
{
    if (monthNames_.size() == 12)
        return monthNames_.at(month - 1);
    return locale().standaloneMonthName(month, QLocale::LongFormat);
}

QString CalendarPopup::title() const
{
    return monthName(month_) + u' ' + QString::number(year_);
}

QStringList CalendarPopup::headNames() const
{
    QStringList l;
    for (int d = 1; d <= 7; ++d)
        l << dayName(d);
    return l;
}

QDate CalendarPopup::dateAt(int row, int col) const
{
    const QDate first(year_, month_, 1);
    if (!first.isValid() || row < 0 || row >= kWeeks || col < 0 || col >= 7)
        return {};
    // The bracket is the number of blank cells before the 1st. In a month starting on Wednesday
    // (3) it is 2, so row 0, column 2 gives 0 + 2 - 2 + 1 = 1, and column 0 gives -1, a blank
    // cell.
    const int day = row * 7 + col - (first.dayOfWeek() - 1) + 1;
    if (day < 1 || day > first.daysInMonth())
        return {};
    return QDate(year_, month_, day);
}

// Both limits are inclusive. The invalid date of a blank cell fails here, which is what keeps such
// cells from being chosen.
bool CalendarPopup::allowed(const QDate &d) const
{
    return d.isValid() && (!min_.isValid() || d >= min_) && (!max_.isValid() || d <= max_);
}

void CalendarPopup::fill()
{
    title_->setText(title());
    days_->setHorizontalHeaderLabels(headNames());
    days_->clearSelection();
    for (int r = 0; r < kWeeks; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QDate d = dateAt(r, c);
            auto *item = new QTableWidgetItem(d.isValid() ? QString::number(d.day()) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(allowed(d) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // does not leak.
            days_->setItem(r, c, item);
            if (d.isValid() && d == selected_) {
                // Makes the selected day the current cell, where the arrow keys start and which
                // Enter reads.
                days_->setCurrentCell(r, c);
                item->setSelected(true);
            }
        }
    }
}

void CalendarPopup::choose(const QDate &d)
{
    if (!allowed(d))
        return;
    // Set before the signal, so a slot that asks selectedDate() gets the new day.
    selected_ = d;
    emit picked(d);
    close();
}

void CalendarPopup::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Reads the table's current cell because the arrows move that and leave selected_ alone.
        // On a blank or refused day choose() does nothing and the popup stays open.
        choose(dateAt(days_->currentRow(), days_->currentColumn()));
        return;
    case Qt::Key_PageUp:
        prev_->click();
        return;
    case Qt::Key_PageDown:
        next_->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QFrame::keyPressEvent(e);
    }
}

} // namespace korvall
