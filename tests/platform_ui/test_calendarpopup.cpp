// The date field's drop-down calendar, driven as a user drives it: opened from the
// field, a day picked with the mouse or the keys, months turned, closed unpicked.
#include "calendarpopup.h"
#include "dateedit.h"

#include <QAction>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

// Both lists must be complete, seven days and twelve months, to be taken. The days start with
// Sunday, though the calendar shows Monday first.
const QStringList kDagar = {"Sun", "Mán", "Þri", "Mið", "Fim", "Fös", "Lau"};
const QStringList kManudir = {"Janúar", "Febrúar", "Mars",    "Apríl",   "Maí",      "Júní",
                              "Júlí",   "Ágúst",   "September", "Október", "Nóvember", "Desember"};

// gtest builds a new fixture for each test, so a date, range or open calendar does not carry over
// to the next one.
class Calendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.setDateSign(u'/');
        field.setCalendarPopup(true);
        field.setCalendarNames(kDagar, kManudir);
        field.resize(120, 24);
        field.show();
        field.setFocus();
    }
    void TearDown() override
    {
        // calendar() is null when none is open. An open one is closed here while its field still
        // exists.
        if (field.calendar())
            field.calendar()->close();
    }
    // The table cell holding a day of the month shown.
    static QRect dayRect(CalendarPopup *popup, int day)
    {
        // Cells outside the month shown give an invalid date and are passed over, so a day number
        // matches once. The rectangle is in the viewport's coordinates, which is why the tests
        // click on viewport(). A day not found gives an empty rectangle.
        for (int r = 0; r < popup->days()->rowCount(); ++r)
            for (int c = 0; c < 7; ++c)
                if (popup->dateAt(r, c).isValid() && popup->dateAt(r, c).day() == day)
                    return popup->days()->visualRect(popup->days()->model()->index(r, c));
        return {};
    }
    DateEdit field;
};

} // namespace

TEST_F(Calendar, F4OpensTheFieldsMonthUnderItsNamesAndAClickedDayBecomesTheFieldsDate)
{
    // Stored values are month, day, year without signs, while the field shows day first: 03172026
    // is shown as 17/03/2026.
    field.setValue("03052026");
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    QTest::keyClick(&field, Qt::Key_F4);
    CalendarPopup *popup = field.calendar();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->title(), QStringLiteral("Mars 2026"));
    EXPECT_EQ(popup->headNames(), (QStringList{"Mán", "Þri", "Mið", "Fim", "Fös", "Lau", "Sun"}));
    // 1 March 2026 is a Sunday: the last column of the first week.
    EXPECT_EQ(popup->dateAt(0, 6), QDate(2026, 3, 1));
    // With the 1st in the last column, the six cells before it are blank.
    EXPECT_FALSE(popup->dateAt(0, 0).isValid());
    QTest::mouseClick(popup->days()->viewport(), Qt::LeftButton, {}, dayRect(popup, 17).center());
    EXPECT_EQ(field.text(), QStringLiteral("17/03/2026"));
    EXPECT_EQ(field.value(), QStringLiteral("03172026"));
    // QLineEdit does not emit textEdited when a program sets the text, so the calendar has to see
    // to it that a pick reaches listeners as typing does, and just once.
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toString(), QStringLiteral("17/03/2026"));
    // The popup goes away through the event loop, so the check polls instead of looking once.
    QTRY_VERIFY(!field.calendar());
}

TEST_F(Calendar, TheKeysTurnTheMonthPickTheDayAndEscLeavesTheFieldAsItWas)
{
    field.setValue("01312026");
    QTest::keyClick(&field, Qt::Key_Down, Qt::AltModifier);
    CalendarPopup *popup = field.calendar();
    ASSERT_TRUE(popup);
    QTest::keyClick(popup->days(), Qt::Key_PageDown);
    // The day moves with the month and stays inside it.
    EXPECT_EQ(popup->title(), QStringLiteral("Febrúar 2026"));
    // 31 January has no counterpart in February 2026, so the day drops to 28. It does not spring
    // back: two months up gives 28 December, not the 31st.
    EXPECT_EQ(popup->selectedDate(), QDate(2026, 2, 28));
    QTest::keyClick(popup->days(), Qt::Key_PageUp);
    QTest::keyClick(popup->days(), Qt::Key_PageUp);
    EXPECT_EQ(popup->title(), QStringLiteral("Desember 2025"));
    QTest::keyClick(popup->days(), Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("28/12/2025"));

    // Made after the first pick, so it counts just the second opening, where turning the month and
    // leaving with Esc must report nothing.
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    QTest::keyClick(&field, Qt::Key_F4);
    popup = field.calendar();
    ASSERT_TRUE(popup);
    QTest::keyClick(popup->days(), Qt::Key_PageDown);
    QTest::keyClick(popup->days(), Qt::Key_Escape);
    QTRY_VERIFY(!field.calendar());
    EXPECT_EQ(field.text(), QStringLiteral("28/12/2025"));
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(Calendar, AnEmptyFieldOpensAtTodayAndDaysOutsideTheRangeCannotBePicked)
{
    // The range uses the stored order too: 10 March 2026 to 31 December 2100.
    field.setRange("03102026", "12312100");
    QTest::keyClick(&field, Qt::Key_F4);
    CalendarPopup *popup = field.calendar();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->selectedDate(), QDate::currentDate());
    popup->showMonth(2026, 3);
    // The 9th is a day before the range: the click leaves the calendar open and the field empty.
    // The 10th, the limit itself, can be picked.
    QTest::mouseClick(popup->days()->viewport(), Qt::LeftButton, {}, dayRect(popup, 9).center());
    EXPECT_TRUE(field.calendar());
    EXPECT_EQ(field.value(), QString());
    QTest::mouseClick(popup->days()->viewport(), Qt::LeftButton, {}, dayRect(popup, 10).center());
    EXPECT_EQ(field.value(), QStringLiteral("03102026"));
}

TEST_F(Calendar, AFieldThatTakesNoInputOrHasNoCalendarOpensNone)
{
    struct Case
    {
        const char *name;
        std::function<void(DateEdit &)> set;
    };
    const std::vector<Case> cases = {
        {"display only", [](DateEdit &f) { f.setControlType(InputEdit::DisplayOnly); }},
        {"disabled", [](DateEdit &f) { f.setEnabled(false); }},
        {"read only", [](DateEdit &f) { f.setReadOnly(true); }},
        {"no calendar", [](DateEdit &f) { f.setCalendarPopup(false); }},
    };
    for (const Case &c : cases) {
        DateEdit f;
        f.setCalendarPopup(true);
        f.show();
        // The change comes after the calendar was switched on and the field shown, so it must take
        // effect on a live field. Both ways of opening are then tried.
        c.set(f);
        f.showCalendar();
        QTest::keyClick(&f, Qt::Key_F4);
        EXPECT_FALSE(f.calendar()) << c.name;
        // Its button, where it has one, is greyed.
        if (auto *button = f.findChild<QAction *>(QStringLiteral("calendarButton"))) {
            EXPECT_FALSE(button->isEnabled()) << c.name;
        }
    }
}

TEST_F(Calendar, NamesOfTheWrongCountLeaveTheLocalesNames)
{
    CalendarPopup popup;
    // Two day names and one month name are too few, so neither list is used.
    popup.setNames({"a", "b"}, {"x"});
    popup.showMonth(2026, 3);
    EXPECT_EQ(popup.title(), popup.locale().standaloneMonthName(3, QLocale::LongFormat) + QStringLiteral(" 2026"));
    // Qt counts weekdays from Monday as 1, which is the first column here.
    EXPECT_EQ(popup.headNames().first(), popup.locale().dayName(1, QLocale::ShortFormat));
}
