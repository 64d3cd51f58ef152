// The grid printout of the active window, into a PDF read back with pdftotext.
#include "boxes.h"
#include "gridprinter.h"
#include "prentatoflu.h"
#include "spreadgrid.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using korvall::SpreadGrid;

namespace {

// Builds a shown main window with one active child whose grid has the focus, and makes the printer
// write to a PDF in a temporary folder, which the tests read back as text.
class GridPrintout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("out.pdf");
        // The factory outlives the fixture and captures this, so TearDown() must put the previous
        // one back.
        previous = korvall::setSystemPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        mdi = new QMdiArea(&main);
        main.setCentralWidget(mdi);
        child = new QWidget;
        child->setWindowTitle("Landeignir");
        auto *layout = new QVBoxLayout(child);
        grid = new SpreadGrid(child);
        field = new QLineEdit(child);
        layout->addWidget(grid);
        layout->addWidget(field);
        grid->setMaxCols(3);
        grid->setMaxRows(400);
        grid->setHeadText(1, "Lnr.");
        grid->setHeadText(2, "Heiti");
        grid->setHeadText(3, "Notkun");
        for (int r = 1; r <= 120; ++r) {
            grid->setText(1, r, QString("L%1").arg(r));
            grid->setText(2, r, QString("H%1").arg(r));
            grid->setText(3, r, QString("N%1").arg(r));
        }
        QMdiSubWindow *sub = mdi->addSubWindow(child);
        main.show();
        mdi->setActiveSubWindow(sub);
        // Focus comes last, once the window is shown and the child active: PrentaToflu() prints
        // nothing while the focus is in field.
        grid->setFocus();
    }
    void TearDown() override { korvall::setSystemPrinterFactory(previous); }

    // pdftotext ends each page with a form feed, which the tests count as pages. If the program
    // cannot run, the text is empty and the checks for expected text fail.
    QString pdfText() const
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
    QString pdf;
    korvall::PrinterFactory previous;
    QMainWindow main;
    QMdiArea *mdi = nullptr;
    QWidget *child = nullptr;
    SpreadGrid *grid = nullptr;
    QLineEdit *field = nullptr;
    korvall::test::BoxAnswers boxes;
};

} // namespace

TEST_F(GridPrintout, SelectedBlockPrintsJustItsCellsWithHeadAndFoot)
{
    // Column and row of one corner, then of the other: column 2, rows 5 to 6. H5 and H6 are
    // printed, L5 and H7 are not.
    grid->setSelectedBlock(2, 5, 2, 6);
    // The text passed in ends at the null character, so "rusl" must not reach the page.
    PrentaToflu(&main, QString("jon") + QChar(u'\0') + "rusl");
    EXPECT_EQ(boxes.count(), 0);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("Prentun úr skrám Hvelvang"));
    EXPECT_TRUE(text.contains("Landeignir"));
    EXPECT_TRUE(text.contains(" jon"));
    EXPECT_FALSE(text.contains("rusl"));
    EXPECT_TRUE(text.contains("Bls. -1-"));
    EXPECT_TRUE(text.contains("H5"));
    EXPECT_TRUE(text.contains("H6"));
    EXPECT_FALSE(text.contains("H7"));
    EXPECT_FALSE(text.contains("L5"));
    EXPECT_EQ(text.count(u'\f'), 1);
}

TEST_F(GridPrintout, RowModePrintsTheSelectedRowsAcrossToTheLastColumn)
{
    grid->setOperationMode(SpreadGrid::RowMode);
    // In row mode the block keeps its first column, 2, but runs on to the last, 3: N8 is printed
    // and L7 is not.
    grid->setSelectedBlock(2, 7, 2, 8);
    PrentaToflu(&main, "jon");
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("H7"));
    EXPECT_TRUE(text.contains("N8"));
    EXPECT_FALSE(text.contains("L7"));
}

TEST_F(GridPrintout, WholeGridAfterYesUpToTheLastRowWithData)
{
    // With no block selected the routine asks first. Answer 6 lets it go on; 7, in the next test,
    // stops it before a file is made.
    boxes.answer(6);
    PrentaToflu(&main, "jon");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Prenta öll gögn í töflu ");
    EXPECT_EQ(boxes.last().style, 36);
    const QString text = pdfText();
    // The page count depends on fonts and page size, so it is taken from the output and the
    // printed page numbers are checked against it.
    const int pages = int(text.count(u'\f'));
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(text.contains(QString("Bls. -%1-").arg(pages)));
    EXPECT_FALSE(text.contains(QString("Bls. -%1-").arg(pages + 1)));
    EXPECT_EQ(text.count("Prentun úr skrám Hvelvang"), pages);
    EXPECT_TRUE(text.contains("N120"));
    // The heads repeat on every page.
    EXPECT_EQ(text.count("Notkun"), pages);
}

TEST_F(GridPrintout, NoAnswerOrNoGridPrintsNothing)
{
    boxes.answer(7);
    PrentaToflu(&main, "jon");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(QFile::exists(pdf));

    // The box count stays at 1 after this: with the focus outside the grid the question is not
    // even asked.
    field->setFocus();
    PrentaToflu(&main, "jon");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(GridPrintCodes, HeadCodesAreRead)
{
    // /fb1 turns bold on and leaves "a" as text, /c centres "b", /n starts the second line, /r
    // aligns right, and /p becomes the page number passed in, 3.
    const auto lines = korvall::GridPrinter::parseCodes("/fn\"Arial\"/fz\"12\"/fb1a/cb/n/rBls. -/p-", 3);
    ASSERT_EQ(lines.size(), 2);
    ASSERT_EQ(lines[0].size(), 2);
    EXPECT_EQ(lines[0][0].text, "a");
    EXPECT_EQ(lines[0][0].font, "Arial");
    EXPECT_EQ(lines[0][0].size, 12);
    EXPECT_TRUE(lines[0][0].bold);
    EXPECT_EQ(lines[0][1].align, Qt::AlignHCenter);
    EXPECT_EQ(lines[1][0].text, "Bls. -3-");
    EXPECT_EQ(lines[1][0].align, Qt::AlignRight);
}
