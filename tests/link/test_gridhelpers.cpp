// Grid helpers: clearing, heads, combo cells and view-only windows.
#include "boxes.h"
#include "commandbuttons.h"
#include "gridhelpers.h"
#include "imagebox.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using korvall::CellFormat;
using korvall::SpreadGrid;

TEST(GridHelpers, ClearHeadAndCombo)
{
    korvall::test::BoxAnswers boxes;
    SpreadGrid grid;
    HreinsaToflu(&grid); // a grid of no rows: nothing reported
    grid.setMaxCols(3);
    grid.setMaxRows(4);
    // Tabs part columns and carriage returns part rows, so rows 1 and 2 get a b c and d e f.
    // HreinsaToflu() must remove that text yet leave colour, head and column width alone.
    grid.setClipText(1, 1, 3, 4, "a\tb\tc\rd\te\tf\r");
    grid.setForeColor(2, 2, Qt::red);
    SetjaDalkhaus(&grid, "Notkun\ntexti", 2, 12.5, 1);
    HreinsaToflu(&grid);
    EXPECT_EQ(grid.dataRowCount(), 0);
    EXPECT_EQ(grid.foreColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(grid.headText(2), "Notkun\ntexti");
    EXPECT_NEAR(grid.colWidth(2), 12.5, 0.01);
    EXPECT_EQ(grid.gridModel()->headAlignment(2), Qt::AlignRight | Qt::AlignVCenter);
    SetjaDalkhaus(&grid, "Heiti", 2, 8); // no alignment given: the head keeps its own
    EXPECT_EQ(grid.gridModel()->headAlignment(2), Qt::AlignRight | Qt::AlignVCenter);

    grid.setColumnFormat(3, CellFormat::combo({"A", "B", "C", "E", " "}));
    // The item index counts from 0, so 3 picks "E", the fourth item.
    VeljaIFellireit(&grid, 3, 2, 3);
    EXPECT_EQ(grid.text(3, 2), "E");
    EXPECT_EQ(grid.comboIndex(3, 2), 3);
    EXPECT_EQ(boxes.count(), 0);

    // A failure shows the error box and the routine goes on.
    VeljaIFellireit(&grid, 3, 2, 9);
    // Index 9 above lies past the five items, and column 1 here holds no combo at all. Each call
    // gives one box, and this cell stays empty.
    VeljaIFellireit(&grid, 1, 2, 0);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "Villa: 380 Invalid property value");
    EXPECT_EQ(grid.text(1, 2), "");
}

TEST(GridHelpers, ViewOnlyWindowKeepsOnlyTheCancelButtonAndDisplaysEdits)
{
    QWidget window;
    auto *edit = new korvall::MaskedEdit("9999", &window);
    // Sits in a group box, not directly in the window, so the routine has to go down through
    // nested children to disable it.
    auto *option = new QRadioButton("J", new QGroupBox(&window));
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    auto *image = new korvall::ImageBox(&window);
    auto *textBox = new QLineEdit(&window);
    auto *save = new QPushButton("&Staðfesta", &window);
    auto *back = new QPushButton("Til &baka", &window);
    // This mark is what sets back apart from save, and it has to be in place before LaesaGlugga()
    // runs.
    korvall::setCancelButton(back);
    auto *check = new QCheckBox(&window);
    auto *label = new QLabel("x", &window);
    auto *tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, "a");
    auto *tree = new QTreeWidget(&window);
    auto *grid = new SpreadGrid(&window);
    grid->setMaxCols(3);
    grid->setMaxRows(5);
    // Set away from Normal so that the change made by LaesaGlugga() can be seen.
    grid->setOperationMode(SpreadGrid::SingleSelect);

    LaesaGlugga(&window);

    // A masked edit stays enabled and turns display-only, where the plain line edit is disabled.
    EXPECT_EQ(edit->controlType(), korvall::InputEdit::DisplayOnly);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(option->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(image->isEnabled());
    EXPECT_FALSE(textBox->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_TRUE(tree->isEnabled());
    EXPECT_EQ(grid->operationMode(), SpreadGrid::Normal);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_TRUE(grid->isLocked(c, r));
    // A refused edit, and the close button still closes.
    EXPECT_FALSE(grid->gridModel()->setData(grid->gridModel()->index(0, 0), "x", Qt::EditRole));
    bool closed = false;
    QObject::connect(back, &QPushButton::clicked, [&] { closed = true; });
    // Qt ignores click() on a disabled button, so closed turns true only if back was left enabled.
    back->click();
    EXPECT_TRUE(closed);
}
