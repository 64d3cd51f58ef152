// The field separator ";" never enters an input field or a grid cell, however the
// user puts it in: typed, pasted with Ctrl+V or the context menu, or dropped.
#include "maskededit.h"
#include "numberedit.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace korvall;
using korvall::test::Entry;

namespace {

class SeparatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = new QVBoxLayout(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    template <class W> W *add(W *w)
    {
        layout->addWidget(w);
        w->show();
        w->setFocus();
        QApplication::processEvents();
        return w;
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

enum class Menu { No, Yes };

struct FieldCase
{
    const char *name;
    std::function<InputEdit *()> make;
    const char *input;
    Entry how;
    Menu menu;
    const char *expected; // the field's unformatted text afterwards
};

} // namespace

TEST_F(SeparatorTest, NoFieldTakesTheSeparatorTypedPastedOrDropped)
{
    const auto plain = [] { return new MaskedEdit(); };
    const auto label = [] { return new MaskedEdit(QStringLiteral("X9999")); };
    const auto anyFive = [] { return new MaskedEdit(QStringLiteral("XXXXXX")); };
    const auto area = [] {
        auto *e = new NumberEdit(NumberEdit::Double);
        e->setDecimals(2);
        return e;
    };
    const FieldCase cases[] = {
        // Typing: the key is refused, the rest is taken.
        {"plain typed", plain, "01;9;x", Entry::Typed, Menu::No, "019x"},
        {"mask X first typed", label, ";0101", Entry::Typed, Menu::No, "0101"},
        {"mask X typed", anyFive, "12;45", Entry::Typed, Menu::No, "1245"},
        {"number typed", area, "180;5", Entry::Typed, Menu::No, "1805.00"},
        // A paste or drop that holds a separator is refused whole in a text field...
        {"plain pasted", plain, "01;9;x", Entry::Pasted, Menu::No, ""},
        {"plain pasted from the menu", plain, "01;9;x", Entry::Pasted, Menu::Yes, ""},
        {"plain dropped", plain, "01;9;x", Entry::Dropped, Menu::No, ""},
        {"plain pasted line end", plain, "01\n9", Entry::Pasted, Menu::No, ""},
        {"plain pasted CR", plain, "01\r9", Entry::Pasted, Menu::No, ""},
        {"mask X first pasted", label, ";0101", Entry::Pasted, Menu::No, ""},
        {"mask X dropped", anyFive, "12;45", Entry::Dropped, Menu::No, ""},
        // ... and in a number field, which takes only its form.
        {"number pasted", area, "12;5", Entry::Pasted, Menu::No, ""},
        {"number pasted from the menu", area, "12;5", Entry::Pasted, Menu::Yes, ""},
        {"number dropped", area, "12;5", Entry::Dropped, Menu::No, ""},
        {"number pasted line end", area, "12\r\n5", Entry::Pasted, Menu::No, ""},
        // A clean text goes in whichever way.
        {"plain clean pasted", plain, "Lóð 7", Entry::Pasted, Menu::No, "Lóð 7"},
        {"plain clean dropped", plain, "Lóð 7", Entry::Dropped, Menu::No, "Lóð 7"},
        {"number clean pasted", area, "12,5", Entry::Pasted, Menu::No, "12.50"},
    };
    for (const FieldCase &c : cases) {
        InputEdit *e = add(c.make());
        const QString input = QString::fromUtf8(c.input);
        if (c.menu == Menu::Yes)
            korvall::test::pasteTextFromMenu(e, input);
        else
            korvall::test::enterText(e, input, c.how);
        EXPECT_EQ(e->unformattedText(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_FALSE(e->text().contains(u';')) << c.name;
        delete e;
    }
}

TEST_F(SeparatorTest, AGridTextOrMaskCellRefusesTheSeparatorAndTakesTheRest)
{
    auto *grid = add(new SpreadGrid());
    grid->setMaxCols(2);
    grid->setMaxRows(2);
    grid->setCellFormat(1, 1, CellFormat::text());
    grid->setCellFormat(2, 1, CellFormat::masked(QStringLiteral("X9999")));
    for (int col : {1, 2}) {
        grid->setFocus();
        grid->setActiveCell(col, 1);
        QApplication::processEvents();
        for (const QChar c : QStringLiteral(";0101"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->text(col, 1), QStringLiteral("0101")) << col;
    }
    // A paste into an open cell editor goes through the same check.
    grid->setActiveCell(1, 2);
    QTest::keyClick(QApplication::focusWidget(), 'a');
    korvall::test::pasteText(QApplication::focusWidget(), QStringLiteral("7;x;y"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("a"));
}
