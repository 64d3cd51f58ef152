// The input library's edit fields, typed into as a user would.
#include "commandbuttons.h"
#include "dateedit.h"
#include "maskededit.h"
#include "numberedit.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

// A window with a masked, a number and a date field above a button, built anew for each test. A
// test types into a field with typeInto, then calls leave to see whether the field lets the focus
// go to the button. The window is the parent of all four, so they are destroyed with it.
class EditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        masked = new MaskedEdit("9999-99", &window);
        number = new NumberEdit(NumberEdit::Double, &window);
        date = new DateEdit(&window);
        next = new QPushButton("next", &window);
        layout->addWidget(masked);
        layout->addWidget(number);
        layout->addWidget(date);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // Focus and key handling depend on an active window; a failure here is fatal, so the test
        // body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void typeInto(QWidget *w, const QString &text)
    {
        w->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(w, text);
    }
    // The focus tries to move on; the field may take it back on the next turn.
    QWidget *leave()
    {
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
        // The button means the field let go; the field itself means it took the focus back.
        return QApplication::focusWidget();
    }

    QWidget window;
    MaskedEdit *masked = nullptr;
    NumberEdit *number = nullptr;
    DateEdit *date = nullptr;
    QPushButton *next = nullptr;
};

} // namespace

TEST_F(EditTest, MaskedFieldGivesDisplayedTextAndUnformattedValue)
{
    EXPECT_EQ(masked->displayedText(), "");
    EXPECT_EQ(masked->unformattedText(), "");
    // The "a" does not fit a digit place and is dropped. The mask's dash appears only once a fifth
    // digit follows it, so four digits show as "1234", not "1234-".
    typeInto(masked, "12a34");
    EXPECT_EQ(masked->displayedText(), "1234");
    EXPECT_FALSE(masked->isComplete());
    QTest::keyClicks(masked, "56");
    EXPECT_EQ(masked->displayedText(), "1234-56");
    EXPECT_EQ(masked->unformattedText(), "123456");
    EXPECT_TRUE(masked->isComplete());

    masked->setMask("XXXXXX-XXXX");
    masked->setFieldText("0101302989");
    EXPECT_EQ(masked->displayedText(), "010130-2989");
    // This mask turns a typed letter into its capital.
    masked->setMask("U");
    masked->setFieldText("");
    typeInto(masked, "j");
    EXPECT_EQ(masked->displayedText(), "J");
}

TEST_F(EditTest, NumberFieldRefusesLettersAndKeepsTheFocusOutOfRange)
{
    number->setDecimals(1);
    number->setRange(200, 1000);
    number->setThousands(true);
    QSignalSpy invalid(number, &InputEdit::invalidData);
    // Below its least value a number may still grow into one: the field is left only
    // once it holds one.
    typeInto(number, "1x50,5");
    // The "x" is dropped and the comma is the decimal sign. 150,5 is under the least value of 200,
    // so leaving fails and invalidData is sent once.
    EXPECT_EQ(number->text(), "150,5");
    EXPECT_EQ(leave(), number);
    EXPECT_EQ(invalid.size(), 1);

    // A decimal too many is refused as it is typed, never rounded away.
    number->setRange(0, 100);
    number->clear();
    QTest::keyClicks(number, "99.25");
    EXPECT_EQ(leave(), next);
    // The typed point shows as a comma, and the 5 would be a second decimal where one is allowed.
    // The unformatted text keeps a point whatever the display shows.
    EXPECT_EQ(number->text(), "99,2");
    EXPECT_DOUBLE_EQ(number->value(), 99.2);
    EXPECT_EQ(number->unformattedText(), "99.2");
}

TEST_F(EditTest, DateFieldValueAndRefusal)
{
    // The value is month, day, year, while the display and the typed digits put the day first:
    // 12312023 shows as 31.12.2023.
    date->setValue("12312023");
    EXPECT_EQ(date->displayText(), "31.12.2023");
    EXPECT_EQ(date->value(), "12312023");
    date->clear();
    EXPECT_EQ(date->value(), "");
    EXPECT_TRUE(date->isAcceptable());

    typeInto(date, "30022023");
    // 30 February does not exist, so the value stays empty and the field holds the focus; 29
    // February 2024 is a real day and passes.
    EXPECT_EQ(date->value(), "");
    EXPECT_EQ(leave(), date);
    date->clear();
    QTest::keyClicks(date, "29022024");
    EXPECT_EQ(date->value(), "02292024");
    EXPECT_EQ(leave(), next);
}

TEST_F(EditTest, WindowValidationKeepsTheFocusAndDisplayOnlyTakesNoInput)
{
    bool refuse = true;
    // The handler reads refuse by reference, so changing the variable changes its next answer.
    QObject::connect(date, &InputEdit::validate, date, [&](bool *keep) { *keep = refuse; });
    date->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(leave(), date);
    refuse = false;
    EXPECT_EQ(leave(), next);
    // The field outlives the local variable the handler refers to, so the connection must end
    // within the test.
    date->disconnect();

    masked->setControlType(InputEdit::DisplayOnly);
    masked->setFieldText("123456");
    typeInto(masked, "9");
    EXPECT_EQ(masked->unformattedText(), "123456");
}

TEST_F(EditTest, EscapeClicksTheCancelButton)
{
    QSignalSpy clicks(next, &QPushButton::clicked);
    setCancelButton(next);
    EXPECT_TRUE(isCancelButton(next));
    typeInto(masked, "1");
    // The key goes to the masked field, not the button, so the click comes from the button's
    // cancel role.
    QTest::keyClick(masked, Qt::Key_Escape);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(EditTest, ClickPastTheTypedCharactersTypesWhereTheyEnd)
{
    const struct
    {
        const char *mask;
        const char *before;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"X9999999", "", "A1234567", "A1234567"}, // the search window's "Auðkenni"
        {"9999-99", "", "123456", "1234-56"},
        {"9999-99", "12", "3456", "1234-56"},
        {"9999-99", "12345", "6", "1234-56"},
    };
    for (const auto &c : cases) {
        // Focus starts elsewhere in each case, so the click itself has to bring it into the field.
        next->setFocus();
        masked->setMask(QString::fromLatin1(c.mask));
        masked->setFieldText(QString::fromLatin1(c.before));
        // Four pixels from the right edge lies past the text; with "12345" before, shown as
        // "1234-5", the typed 6 must land right after the 5.
        QTest::mouseClick(masked, Qt::LeftButton, {}, QPoint(masked->width() - 4, masked->height() / 2));
        ASSERT_TRUE(masked->hasFocus()) << c.mask << " " << c.before;
        QTest::keyClicks(masked, QString::fromLatin1(c.typed));
        EXPECT_EQ(masked->displayedText(), QString::fromLatin1(c.shown)) << c.mask << " " << c.before;
    }
    // A click among the typed characters stays where it was made.
    QTest::mouseClick(masked, Qt::LeftButton, {}, QPoint(2, masked->height() / 2));
    EXPECT_EQ(masked->cursorPosition(), 0);
}
