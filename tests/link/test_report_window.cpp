// The report preview window: its page start, page blocks, PDF files and printing,
// driven through its controls and read back from the PDF files it writes.
#include "boxes.h"
#include "boxrunner.h"
#include "frmskyrslur.h"
#include "gridprinter.h"
#include "reportfiles.h"
#include "test_report_helpers.h"
#include "nothingcut.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using korvall::ReportDocument;
using korvall::ReportOp;
using korvall::test::pageTexts;
using korvall::test::pdfInfo;
using korvall::test::pdfText;
using korvall::test::textOps;

namespace {

// The slash in this head is deliberate input for the file-name tests: on the page it prints as it
// stands, while in a PDF's file name it turns into an underscore.
const QString kOwnersHead = QStringLiteral("Þinglýstur eigandi / eigendur");
// Seven columns split by bars and closed by a semicolon, matching the seven captions below and the
// seven cells of a row in ownersSection. The closing semicolon lets the format be joined straight
// onto the captions, so keep it when changing columns.
const QString kOwnersFormat = QStringLiteral("1300|2700|+^800|2000|+1650|1040|1240;");
const QString kOwnersCaptions =
    QStringLiteral("Kennitala|Eigandi|Ehl%|Eignarheimild|Skjalnúmer|Útgáfudagur|Móttökudagur");

// Gives each test its own window, temporary folder and box recorder. The window is declared last,
// so it is destroyed first, while the recorder and the folder still exist. The documents folder is
// a setting outside the fixture, so SetUp keeps the former value and TearDown puts it back.
class ReportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Just a path at this point: nothing creates the folder here, so saving a PDF has to make
        // it.
        documents = dir.filePath(QStringLiteral("Skjöl"));
        previousFolder = korvall::setDocumentsFolder(documents);
    }
    void TearDown() override { korvall::setDocumentsFolder(previousFolder); }

    // Finds a control by object name and type. A miss is recorded as a failure but does not stop
    // the test, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // Callers get null then, so tests that go on to use several controls assert on them first.
    template <typename T>
    T *control(const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    ReportDocument &doc() { return w.VSskyrsla(); }

    // The frame the reports set before they start a document.
    void reportFrame(int aukalinur = 0)
    {
        // The window's own members come before startDoc, because the page start reads them and the
        // first page is already laid out with them. Setting sAukalinur afterwards would leave page
        // 1 with the wrong number of empty lines.
        w.sMarginTop = 1000;
        w.sMarginLeft = 400;
        w.sAukalinur = aukalinur;
        // Clears what an earlier section in the same test left behind, so a second call begins
        // without pending heads.
        w.sNewPageTable = false;
        w.HausFontsize = 12;
        w.HausFontName = QStringLiteral("Arial Narrow");
        w.sHeader.clear();
        w.sFormat.clear();
        w.sHaus.clear();
        doc().setOrientation(0);
        doc().setMarginTop(1000);
        doc().setMarginLeft(400);
        doc().startDoc();
        doc().setFontName(QStringLiteral("Arial Narrow"));
        doc().setPaperSize(9);
        doc().setFontSize(10);
        doc().setFontBold(false);
        doc().setTextAlign(0);
        doc().setTableBorder(0);
    }

    // An owners section as the registered-documents report prints it: its heads
    // handed to the window for the page starts, once or with every row.
    void ownersSection(int rows, bool flagEveryRow)
    {
        // Page 1 gets its heads from the direct printing below. These members serve the page start
        // instead, which repeats the heads when a row runs over to a new page.
        w.sHaus = kOwnersHead;
        w.sFormat = kOwnersFormat;
        w.sHeader = kOwnersCaptions;
        // Set once the first page is already under way, so the next page start is the one that
        // uses it up.
        w.sNewPageTable = true;
        doc().setFontSize(12);
        doc().setFontBold(true);
        doc().paragraph(kOwnersHead);
        doc().emptyParagraph();
        doc().setFontSize(8);
        doc().setTableBorder(1);
        // The string form: the part up to the semicolon is the format and the rest holds the
        // cells, split at the bars.
        doc().printTable(kOwnersFormat + kOwnersCaptions);
        doc().setFontSize(4);
        doc().setFontBold(false);
        doc().setTableBorder(5);
        doc().addTable(kOwnersFormat, kOwnersCaptions, QStringLiteral(";"), QColor(Qt::white), QColor(Qt::black), true);
        doc().setFontSize(10);
        // Numbering starts at 1 and is padded to two digits: row 7 gives 010207-4567, while row
        // 150 simply grows longer, to 0102150-4567.
        for (int i = 1; i <= rows; ++i) {
            // Setting the flag again before each row means that whichever row breaks the page
            // finds it set.
            if (flagEveryRow)
                w.sNewPageTable = true;
            // The cells go in as a list rather than one joined string, because the owner's name
            // holds a bar of its own, as in "Eigandi 1 | ehf.", and would otherwise be split into
            // two cells.
            doc().printTable(kOwnersFormat, {{QStringLiteral("0102%1-4567").arg(i, 2, 10, QChar(u'0')),
                                              QStringLiteral("Eigandi %1 | ehf.").arg(i), QStringLiteral("50,00"),
                                              QStringLiteral("Afsal"), QStringLiteral("411-A-%1").arg(i),
                                              QStringLiteral("01.02.2020"), QStringLiteral("03.02.2020")}});
        }
    }

    // Compares with whole text operations, not parts of them, so a caption does not match a longer
    // text that merely contains it.
    bool hasText(int page, const QString &text) { return !textOps(doc(), page, text).isEmpty(); }

    QTemporaryDir dir;
    QString documents;
    QString previousFolder;
    korvall::test::BoxAnswers boxes;
    frmskyrslur w;
};

} // namespace

TEST_F(ReportWindow, FreshWindowControlsCaptionAndSize)
{
    EXPECT_TRUE(w.sHeader.isEmpty());
    EXPECT_TRUE(w.sFormat.isEmpty());
    EXPECT_TRUE(w.sHaus.isEmpty());
    EXPECT_TRUE(w.HausFontName.isEmpty());
    EXPECT_TRUE(w.vidbskra.isEmpty());
    EXPECT_EQ(w.HausFontsize, 0);
    EXPECT_EQ(w.sAukalinur, 0);
    EXPECT_EQ(w.sMarginTop, 0);
    EXPECT_EQ(w.sMarginLeft, 0);
    EXPECT_FALSE(w.sNewPageTable);

    EXPECT_EQ(w.windowTitle(), "Skýrslur");
    // The size is written in units of 15 to a pixel: 12795 / 15 is 853 and 10110 / 15 is 674, both
    // without a remainder.
    EXPECT_EQ(w.size(), QSize(12795 / 15, 10110 / 15));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_NE(control<QPrintPreviewWidget>("VSskyrsla"), nullptr);
    QPushButton *pdf = control<QPushButton>("cmdPDF");
    QPushButton *back = control<QPushButton>("butTilbaka");
    QPushButton *print = control<QPushButton>("cmdPrenta");
    // control() only records a missing button, so this stops the test before a null pointer is
    // used.
    ASSERT_TRUE(pdf && back && print);
    EXPECT_EQ(pdf->text(), "PDF");
    EXPECT_EQ(pdf->toolTip(), "Breyta skjali í PDF skjal");
    EXPECT_EQ(back->text(), "Til baka");
    EXPECT_EQ(print->text(), "&Prenta");
}

TEST_F(ReportWindow, ResizeKeepsThePreviewAndButtonsInPlace)
{
    const struct
    {
        QSize size;
    } cases[] = {{QSize(1000, 700)}, {QSize(853, 674)}, {QSize(1200, 900)}};
    // Shown before resizing, because Qt holds back the resize event of a hidden widget and the
    // controls would not have moved yet.
    w.show();
    for (const auto &c : cases) {
        w.resize(c.size);
        // Back to the units of 15 per pixel in which the layout's distances are given. For 1000 x
        // 700 this is 15000 x 10500, so the preview becomes 14400 / 15 = 960 wide and 9000 / 15 =
        // 600 high.
        const int wt = c.size.width() * 15, ht = c.size.height() * 15;
        auto *preview = control<QWidget>("VSskyrsla");
        auto *back = control<QPushButton>("butTilbaka");
        auto *pdf = control<QPushButton>("cmdPDF");
        auto *print = control<QPushButton>("cmdPrenta");
        ASSERT_TRUE(preview && back && pdf && print);
        EXPECT_EQ(preview->geometry(), QRect(11, 17, qRound((wt - 600) / 15.0), qRound((ht - 1500) / 15.0)));
        // The button row sits 200 units under the preview's bottom edge. At a height of 700 that
        // is (255 + 9000 + 200) / 15 = 630.3, rounded to 630.
        const int top = qRound((255 + (ht - 1500) + 200) / 15.0);
        // Keeps the button's right edge 600 units, or 40 pixels, from the window's right side,
        // whatever the button's own width.
        const int backLeft = qRound((wt - (back->width() * 15 + 600)) / 15.0);
        EXPECT_EQ(back->pos(), QPoint(backLeft, top));
        // The PDF button starts 1620 units, or 108 pixels, to the left of the back button.
        EXPECT_EQ(pdf->pos(), QPoint(qRound((wt - (back->width() * 15 + 600) - 1620) / 15.0), top));
        // The print button has no exact place here: it must end before the PDF button begins and
        // share its row.
        EXPECT_LT(print->x() + print->width(), pdf->x());
        EXPECT_EQ(print->y(), top);
    }
    w.close();
}

// Two empty lines head every page, and sAukalinur more: the body begins 2 or 5 lines
// under the top margin, on the first page and on every later one.
TEST_F(ReportWindow, PageStartLinesAndMargins)
{
    const struct
    {
        int aukalinur;
        int lines;
    } cases[] = {{0, 2}, {3, 5}};
    // Measured rather than written down, so the test does not depend on exact font metrics. The
    // first case divides its offset by 2 lines, and the second must then land at 5 times that
    // height.
    double unit = 0; // one empty line, from the first case
    for (const auto &c : cases) {
        reportFrame(c.aukalinur);
        // Changed after page 1 has started, so it shows on page 2, whose text must begin at 600
        // instead of the 400 set by reportFrame.
        w.sMarginLeft = 600; // the page start sets it, whatever the document had
        doc().paragraph(QStringLiteral("Fyrsta síða"));
        doc().newPage();
        doc().paragraph(QStringLiteral("Önnur síða"));
        doc().endDoc();
        const auto first = textOps(doc(), 0, "Fyrsta síða");
        const auto second = textOps(doc(), 1, "Önnur síða");
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        if (unit == 0)
            unit = (first.first()->y - 1000) / c.lines;
        EXPECT_GT(unit, 300); // 17-point lines
        EXPECT_NEAR(first.first()->y, 1000 + c.lines * unit, 0.01) << c.aukalinur;
        EXPECT_NEAR(second.first()->y, 1000 + c.lines * unit, 0.01) << c.aukalinur;
        EXPECT_DOUBLE_EQ(second.first()->x, 600);
        EXPECT_DOUBLE_EQ(doc().marginRight(), 540);
    }
}

TEST_F(ReportWindow, HeadsComeOnceForEachSettingOfTheFlag)
{
    reportFrame();
    // The flag is set once, and 150 rows are enough to reach a third page. The start of page 2
    // prints the heads and clears the flag, so page 3 finds nothing to print.
    ownersSection(150, false);
    doc().endDoc();
    ASSERT_GE(doc().pageCount(), 3);
    EXPECT_FALSE(w.sNewPageTable);
    // Page 1 has the section's own heads; page 2 those of the page start; page 3 none.
    EXPECT_TRUE(hasText(0, kOwnersHead));
    EXPECT_TRUE(hasText(1, kOwnersHead));
    EXPECT_TRUE(hasText(1, "Kennitala"));
    EXPECT_TRUE(hasText(1, "Móttökudagur"));
    EXPECT_FALSE(hasText(2, kOwnersHead));
    EXPECT_FALSE(hasText(2, "Kennitala"));
    // The repeated heads stand above the page's first row.
    const double head = textOps(doc(), 1, "Kennitala").first()->y;
    for (const ReportOp &op : doc().page(1).ops) {
        // The blank after the word matters: it picks the rows, such as "Eigandi 1 | ehf.", and
        // leaves out the column caption "Eigandi", which belongs to the heads.
        if (op.kind == ReportOp::Kind::Text && op.text.startsWith(u"Eigandi ")) {
            EXPECT_GT(op.y, head);
        }
    }

    // A report that sets the flag with every row gets the heads on every new page.
    reportFrame();
    ownersSection(150, true);
    doc().endDoc();
    // Starts at the second page, since the first has the heads that the section prints itself.
    for (int p = 1; p < doc().pageCount(); ++p) {
        EXPECT_TRUE(hasText(p, kOwnersHead)) << p + 1;
        EXPECT_TRUE(hasText(p, "Kennitala")) << p + 1;
    }
}

TEST_F(ReportWindow, OneHeadWhenTheOtherHasNothingToShow)
{
    // The section head needs haus alone, while the column heads need both format and header. With
    // either of those two empty the columns are left out and the section head still prints.
    const struct
    {
        QString haus, format, header;
        bool section, columns;
    } cases[] = {
        {QStringLiteral("Skilmálabreytingar"), kOwnersFormat, kOwnersCaptions, true, true},
        {QString(), kOwnersFormat, kOwnersCaptions, false, true},
        {QStringLiteral("Skilmálabreytingar"), QString(), kOwnersCaptions, true, false},
        {QStringLiteral("Skilmálabreytingar"), kOwnersFormat, QString(), true, false},
    };
    for (const auto &c : cases) {
        reportFrame();
        w.sHaus = c.haus;
        w.sFormat = c.format;
        w.sHeader = c.header;
        w.sNewPageTable = true;
        // Forces a page start without any rows, so whatever stands on the second page comes from
        // the page start.
        doc().newPage();
        doc().endDoc();
        const QString name = c.haus + u'/' + c.format + u'/' + c.header;
        EXPECT_EQ(hasText(1, "Skilmálabreytingar"), c.section) << name.toStdString();
        EXPECT_EQ(hasText(1, "Kennitala"), c.columns) << name.toStdString();
        // The flag is used up even when just one of the two heads could be printed.
        EXPECT_FALSE(w.sNewPageTable);
        if (c.section) {
            const ReportOp *head = textOps(doc(), 1, "Skilmálabreytingar").first();
            EXPECT_TRUE(doc().font(head->font).bold());
            // The font asked for was Arial Narrow; the document reports the family it is drawn
            // with.
            EXPECT_EQ(doc().font(head->font).family(), "Liberation Sans Narrow");
            // Font sizes become pixels at 20 to the point, so the head size of 12 set by
            // reportFrame gives 240.
            EXPECT_EQ(doc().font(head->font).pixelSize(), 12 * 20);
        }
    }
}

TEST_F(ReportWindow, PageStartPutsTheTypeBackWithAWholeSize)
{
    reportFrame();
    doc().setFontName(QStringLiteral("Courier New"));
    doc().setFontSize(9.75);
    doc().setFontBold(true);
    doc().setTextAlign(2);
    doc().setIndentLeft(120);
    // Gives the page start heads to print, so it has to switch to the head font and back. Without
    // them the type could survive merely because nothing touched it.
    w.sHaus = QStringLiteral("Frumheimild");
    w.sFormat = kOwnersFormat;
    w.sHeader = kOwnersCaptions;
    w.sNewPageTable = true;
    doc().newPage();
    EXPECT_EQ(doc().fontSize(), 10); // 9.75 comes back as 10
    EXPECT_TRUE(doc().fontBold());
    EXPECT_EQ(doc().textAlign(), 2);
    EXPECT_EQ(doc().fontName(), "Courier New");
    EXPECT_EQ(doc().indentLeft(), 120);
    doc().paragraph(QStringLiteral("Meginmál"));
    doc().endDoc();
    const ReportOp *body = textOps(doc(), 1, "Meginmál").first();
    EXPECT_EQ(doc().font(body->font).family(), "Liberation Mono");
    // The restored 10 points at 20 pixels each; an unrounded 9.75 would have given 195.
    EXPECT_EQ(doc().font(body->font).pixelSize(), 200);

    // The first page starts the same way.
    doc().setFontSize(9.75);
    reportFrame();
    EXPECT_EQ(doc().fontSize(), 10);
}

namespace {

// One layout of the page block: the row that holds the keeper's name, the page orientation, a
// column format of its own if it has one, and a text to lead the third row.
struct BlockCase
{
    int keeperRow;
    int orientation;
    QString format;
    QString thirdRowLead;
};

} // namespace

TEST_F(ReportWindow, PageBlocksNumberEveryPageWithOneDateAndTime)
{
    // A fixed moment, so the date and time expected on the pages can be written out as 05.03.2024
    // and 14:07.
    const QDateTime printed(QDate(2024, 3, 5), QTime(14, 7));
    const BlockCase cases[] = {
        {1, 0, QString(), QString()},
        {2, 0, QStringLiteral("8500|+>1750|+>1250;"), QString()},
        {1, 1, QString(), QStringLiteral("Íbúðarhúsnæði")},
    };
    for (const BlockCase &c : cases) {
        reportFrame();
        doc().setOrientation(c.orientation);
        // reportFrame has already started a document with orientation 0, so the new orientation
        // needs a fresh start before any text is laid out.
        doc().startDoc();
        // Orientation 1 fits fewer lines on a page, so 100 paragraphs fill three pages there where
        // the other needs 150.
        for (int i = 0; i < (c.orientation ? 100 : 150); ++i)
            doc().paragraph(QStringLiteral("Lína %1").arg(i));
        frmskyrslur::PageBlock block;
        block.title = QStringLiteral("Skjöl á eign");
        block.keeperRow = c.keeperRow;
        block.format = c.format;
        block.thirdRowLead = c.thirdRowLead;
        // Cells are again passed as a list, so the bar in "Jón | Jónsson" must come out as text
        // and not as a column break.
        block.lines << frmskyrslur::PageBlock::Line{QStringLiteral("8500|+>2400;"),
                                                    {QStringLiteral("Tímabil 01.01.2024 til 31.01.2024"),
                                                     QStringLiteral("Jón | Jónsson")}};
        // Called after the whole body is laid out, because "1 af 3" needs the final page count. It
        // also ends the document, which is why there is no endDoc here.
        w.drawPageBlocks(block, printed);
        EXPECT_FALSE(doc().isDocOpen());
        EXPECT_EQ(doc().marginTop(), 400);
        const int pages = doc().pageCount();
        ASSERT_EQ(pages, 3) << c.keeperRow << c.orientation;
        // Left edge of the number column: the left margin of 400 plus the first column, so 8900,
        // or 13400 with orientation 1.
        const double numbers = 400 + (c.orientation ? 13000 : 8500);
        for (int p = 0; p < pages; ++p) {
            const auto page = textOps(doc(), p, "Síða: ");
            const auto count = textOps(doc(), p, QStringLiteral("%1 af 3").arg(p + 1));
            const auto date = textOps(doc(), p, "Prentað: ");
            const auto day = textOps(doc(), p, "05.03.2024");
            const auto time = textOps(doc(), p, " 14:07");
            const auto keeper = textOps(doc(), p, "Hvelvang");
            const auto title = textOps(doc(), p, "Skjöl á eign");
            ASSERT_EQ(page.size(), 1);
            ASSERT_EQ(count.size(), 1);
            ASSERT_EQ(date.size(), 1);
            ASSERT_EQ(day.size(), 1);
            ASSERT_EQ(time.size(), 1);
            ASSERT_EQ(keeper.size(), 1);
            ASSERT_EQ(title.size(), 1);
            // Rows from the top margin of 400; the keeper in row 1 or 2.
            EXPECT_DOUBLE_EQ(page.first()->y, 400 + 15);
            // In row 1 the keeper shares a line with the page number, in row 2 with the print
            // date.
            EXPECT_DOUBLE_EQ(keeper.first()->y, (c.keeperRow == 1 ? page : date).first()->y);
            EXPECT_GT(date.first()->y, page.first()->y);
            EXPECT_GT(time.first()->y, date.first()->y);
            EXPECT_GE(page.first()->x, numbers);
            // The title 200 under the top margin, clear of the block's texts.
            EXPECT_DOUBLE_EQ(title.first()->y, 600);
            // The title must fit between the keeper's name on its left and the number column on
            // its right without touching either.
            EXPECT_GT(title.first()->x, keeper.first()->x + keeper.first()->w);
            EXPECT_LT(title.first()->x + title.first()->w, numbers);
            EXPECT_EQ(hasText(p, "Íbúðarhúsnæði"), !c.thirdRowLead.isEmpty());
            EXPECT_TRUE(hasText(p, "Jón | Jónsson"));
        }
    }
}

// Saved in the documents folder (made when missing) under the PDF's title, with the
// characters that would lead out of the folder replaced.
TEST_F(ReportWindow, PdfNamedByItsTitleInTheDocumentsFolder)
{
    // The title is haus, or the caption when haus is empty, or "Skýrslur" when both are, with the
    // suffix added at the end. In the file name each slash, backslash, carriage return and line
    // feed becomes one underscore, so "úr \r\n" ends as "úr __".
    const struct
    {
        QString haus, caption, suffix, file;
    } cases[] = {
        {QString(), QStringLiteral("Skjöl á eign"), QString(), QStringLiteral("Skjöl á eign.pdf")},
        {QStringLiteral("Stofnaðar landeignir"), QStringLiteral("Skjöl á eign"), QStringLiteral("2024-17"),
         QStringLiteral("Stofnaðar landeignir2024-17.pdf")},
        {kOwnersHead, QStringLiteral("Skýrslur"), QString(), QStringLiteral("Þinglýstur eigandi _ eigendur.pdf")},
        {QStringLiteral("../../heima/.profile"), QString(), QString(), QStringLiteral(".._.._heima_.profile.pdf")},
        {QStringLiteral("..\\..\\x"), QString(), QString(), QStringLiteral(".._.._x.pdf")},
        {QString(), QStringLiteral("Landeign (1234) stofnuð úr \r\n"), QString(),
         QStringLiteral("Landeign (1234) stofnuð úr __.pdf")},
        {QString(), QString(), QString(), QStringLiteral("Skýrslur.pdf")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(korvall::pdfFileName(korvall::pdfTitle(c.haus, c.caption, c.suffix)), c.file);

        // Removed before each case, so the save has to create the folder again and the listing
        // below can expect exactly one file.
        QDir(documents).removeRecursively();
        reportFrame();
        doc().paragraph(QStringLiteral("Efni skýrslunnar"));
        doc().endDoc();
        w.sHaus = c.haus;
        w.vidbskra = c.suffix;
        w.setWindowTitle(c.caption);
        // Drops the previous case's box, so the count of one belongs to this save.
        boxes.clear();
        control<QPushButton>("cmdPDF")->click();
        const QString path = documents + u'/' + c.file;
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "Ath skjalið var vistað sem " + path);
        EXPECT_EQ(boxes.last().style, 64);
        // Hidden files are included because some expected names begin with a dot, and a plain
        // listing would pass over them.
        EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{c.file});
        EXPECT_TRUE(pdfText(path).contains("Efni skýrslunnar"));
        // The title inside the PDF keeps the characters that the file name replaces. It is trimmed
        // here because pdfInfo trims what it reads, which matters for the caption ending in a line
        // break.
        EXPECT_EQ(pdfInfo(path, "Title"), korvall::pdfTitle(c.haus, c.caption, c.suffix).trimmed());
    }
    // Nothing landed beside the documents folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Skjöl"});
}

TEST_F(ReportWindow, APdfThatCannotBeWrittenSaysSoAndKeepsTheWindow)
{
    reportFrame();
    doc().paragraph(QStringLiteral("Efni"));
    doc().endDoc();
    w.sHaus = QStringLiteral("Skilmálabreytingar");
    w.Show();
    ASSERT_TRUE(w.isVisible());

    // No documents folder can be made: a file stands where its parent should be.
    QFile blocker(dir.filePath("skra"));
    // Opening for writing is enough to create the file; its content plays no part.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    korvall::setDocumentsFolder(dir.filePath("skra/Skjöl"));
    control<QPushButton>("cmdPDF")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Ekki tókst að vista skjalið sem " + dir.filePath("skra/Skjöl/Skilmálabreytingar.pdf"));
    // A failed save shows style 48, where a successful one shows 64.
    EXPECT_EQ(boxes.last().style, 48);
    EXPECT_TRUE(w.isVisible());

    // The file's place is taken by a folder.
    korvall::setDocumentsFolder(documents);
    // This time the folder is fine and a directory occupies the PDF's own path, so it is the file
    // itself that cannot be opened.
    ASSERT_TRUE(QDir().mkpath(documents + "/Skilmálabreytingar.pdf"));
    control<QPushButton>("cmdPDF")->click();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.startsWith("Ekki tókst að vista skjalið sem "));
    // Looks through both boxes, so neither attempt may have claimed success.
    EXPECT_FALSE(boxes.texts().join(u'\n').contains("Ath skjalið var vistað sem "));
    EXPECT_TRUE(w.isVisible());
    w.close();
}

TEST_F(ReportWindow, PrintButtonPrintsThroughTheChosenPrinter)
{
    const QString out = dir.filePath("prentari.pdf");
    // Stands in for the system printer with one that writes a PDF, so whether the file exists
    // tells whether anything was printed.
    const korvall::PrinterFactory previousPrinter = korvall::setSystemPrinterFactory([out] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(out);
        return p;
    });
    reportFrame();
    ownersSection(80, false);
    w.drawPageBlocks({QStringLiteral("Skjöl á eign"), QString(), 1, QString(), QString(), {}});

    // The print dialog is shown through the box runner: closing it prints nothing.
    boxes.dismiss();
    control<QPushButton>("cmdPrenta")->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Prenta");
    // It speaks Icelandic, as the program's own boxes do.
    QStringList buttons;
    // The second click is answered by looking into the dialog. Just the visible buttons with a
    // text are collected, then the dialog is rejected so that again nothing prints.
    const korvall::BoxResponder previousResponder = korvall::setBoxResponder([&buttons](QDialog &box) {
        for (QAbstractButton *b : box.findChildren<QAbstractButton *>())
            if (b->isVisibleTo(&box) && !b->text().isEmpty())
                buttons << b->text();
        box.reject();
    });
    control<QPushButton>("cmdPrenta")->click();
    // Put back at once, since the responder holds a reference to the local list of buttons.
    korvall::setBoxResponder(previousResponder);
    EXPECT_TRUE(buttons.contains("&Prenta")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Hætta við")) << buttons.join('|').toStdString();
    EXPECT_FALSE(buttons.contains("Cancel")) << buttons.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(out));

    int asked = 0;
    // Replaces the dialog altogether. The first call returns false, as if cancelled, and the
    // second true, so the same button is tried both ways.
    korvall::PrintDialogRunner previousRunner = korvall::setPrintDialogRunner([&](QPrinter &, QWidget *parent) {
        ++asked;
        EXPECT_EQ(parent, &w);
        return asked > 1; // cancelled, then accepted
    });
    control<QPushButton>("cmdPrenta")->click();
    EXPECT_FALSE(QFile::exists(out));
    control<QPushButton>("cmdPrenta")->click();
    EXPECT_EQ(asked, 2);
    const QString text = pdfText(out, true);
    // pdftotext closes every page with a form feed, so their number is the number of printed
    // pages.
    EXPECT_EQ(text.count(u'\f'), doc().pageCount());
    // The layout reading fills the gap between columns with blanks, so the pattern accepts any
    // number of them.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Síða:\\s+2 af %1").arg(doc().pageCount()))));
    EXPECT_TRUE(text.contains("Eigandi 80 | ehf."));
    // The runner and the printer factory outlive this test, and the runner refers to its local
    // variables, so both must be restored before it ends.
    korvall::setPrintDialogRunner(previousRunner);
    korvall::setSystemPrinterFactory(previousPrinter);
}

TEST_F(ReportWindow, OwnersReportIntoPdfEndToEnd)
{
    reportFrame();
    doc().setDocName(QStringLiteral("Skjöl"));
    ownersSection(150, false);
    w.drawPageBlocks({QStringLiteral("Skjöl á eign"), QStringLiteral("Hóll 1  Akrahreppur"), 1, QString(), QString(), {}},
                     QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
    w.setWindowTitle(QStringLiteral("Skjöl á eign"));
    w.Show();
    control<QPushButton>("cmdPDF")->click();
    ASSERT_EQ(boxes.count(), 1);
    // ownersSection left its head in sHaus, which comes before the window's caption when the file
    // is named, so the file is not called "Skjöl á eign".
    const QString path = documents + u'/' + QString(kOwnersHead).replace(u'/', u'_') + ".pdf";
    // The form feed after the last page would leave an empty fourth piece; skipping empty parts
    // drops it.
    const QStringList pages = pdfText(path, true).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QString &t = pages[p];
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Hvelvang\\s+Síða:\\s+%1 af 3").arg(p + 1))))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression("Prentað:\\s+05.03.2024")));
        EXPECT_TRUE(t.contains(" 09:05"));
        EXPECT_TRUE(t.contains("Skjöl á eign"));
        // Accepts the text with two blanks or one, as the reading may not keep the double blank.
        EXPECT_TRUE(t.contains("Hóll 1  Akrahreppur") || t.contains("Hóll 1 Akrahreppur"));
        // The flag was set once: page 1 has the section's own heads, page 2 the repeated ones and
        // page 3 none.
        EXPECT_EQ(t.contains("Þinglýstur eigandi / eigendur"), p < 2) << p + 1;
        EXPECT_EQ(t.contains("Móttökudagur"), p < 2) << p + 1;
    }
    EXPECT_TRUE(pages[0].contains("Eigandi 1 | ehf."));
    EXPECT_TRUE(pages[2].contains("Eigandi 150 | ehf."));
    w.close();
}

TEST_F(ReportWindow, SharedWindowKeepsItsMembersAndTakesANewDocument)
{
    // Works on the shared window rather than the fixture's w, so the members set here stay with
    // that window after the test.
    frmskyrslur *shared = frmskyrslur::instance();
    ASSERT_EQ(shared, frmskyrslur::instance());
    shared->sHaus = QStringLiteral("Stofnaðar landeignir");
    shared->sMarginTop = 1000;
    shared->VSskyrsla().startDoc();
    // Enough text that remains of the old document would show up in the page count and texts
    // checked further down.
    for (int i = 0; i < 100; ++i)
        shared->VSskyrsla().paragraph(QStringLiteral("Fyrri"));
    shared->VSskyrsla().endDoc();
    shared->Show();
    EXPECT_TRUE(shared->isVisible());
    EXPECT_FALSE(shared->isModal());
    QTest::keyClick(shared, Qt::Key_Escape); // the cancel button's key
    EXPECT_FALSE(shared->isVisible());

    frmskyrslur *again = frmskyrslur::instance();
    EXPECT_EQ(again, shared);
    EXPECT_EQ(again->sHaus, "Stofnaðar landeignir");
    again->VSskyrsla().startDoc();
    again->VSskyrsla().paragraph(QStringLiteral("Seinni"));
    again->VSskyrsla().endDoc();
    EXPECT_EQ(again->VSskyrsla().pageCount(), 1);
    // An exact match: nothing of the first document is left. sHaus still holds its text, but
    // without the new-page flag the page start prints no heads.
    EXPECT_EQ(pageTexts(again->VSskyrsla(), 0), QStringList{"Seinni"});
    again->Show();
    auto *back = again->findChild<QPushButton *>("butTilbaka");
    ASSERT_TRUE(back);
    back->click();
    EXPECT_FALSE(again->isVisible());
}

TEST_F(ReportWindow, ModalOverItsOwnerUntilClosed)
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Skráning"));
    owner.show();
    reportFrame();
    doc().paragraph(QStringLiteral("Yfirlit"));
    doc().endDoc();
    w.setWindowTitle(QStringLiteral("Yfirlit yfir stofnaðar landeignir"));
    bool seen = false;
    // ShowModal does not return until the window closes, so the checks made while it is open run
    // inside the responder, and its last step clicks the button that closes it.
    const korvall::BoxResponder previous = korvall::setBoxResponder([&](QDialog &box) {
        seen = true;
        EXPECT_EQ(&box, &w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(w.parentWidget(), &owner);
        w.findChild<QPushButton *>("butTilbaka")->click();
    });
    w.ShowModal(&owner);
    korvall::setBoxResponder(previous);
    // Proves that the responder ran; otherwise its checks could have been skipped without a
    // failure.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w.isVisible());
    // It is the owner's only while shown.
    EXPECT_EQ(w.parentWidget(), nullptr);
}

// Asked for while the preview itself is the active window (its owner would be the
// preview, or a control of it): it shows as a window of its own, never as its own child.
TEST_F(ReportWindow, OwnedByItselfItShowsAsAWindowOfItsOwn)
{
    reportFrame();
    doc().paragraph(QStringLiteral("Yfirlit"));
    doc().endDoc();
    // Tries both forms of the case: the window given as its own owner, and a button inside it.
    for (QWidget *owner : {static_cast<QWidget *>(&w), static_cast<QWidget *>(w.findChild<QPushButton *>("butTilbaka"))}) {
        ASSERT_TRUE(owner);
        SCOPED_TRACE(owner->objectName().toStdString());
        bool seen = false;
        const korvall::BoxResponder previous = korvall::setBoxResponder([&](QDialog &box) {
            seen = true;
            EXPECT_EQ(&box, &w);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.parentWidget(), nullptr);
            w.findChild<QPushButton *>("butTilbaka")->click();
        });
        w.ShowModal(owner);
        korvall::setBoxResponder(previous);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.parentWidget(), nullptr);
    }
}

// The preview is one window shared by every report: a caption a report gave it goes
// with it when it closes, so a report that names none shows the window's own.
TEST_F(ReportWindow, ACaptionGoesWithItsReportWhenThePreviewCloses)
{
    const QString own = w.windowTitle();
    ASSERT_EQ(own, QStringLiteral("Skýrslur"));
    reportFrame();
    doc().paragraph(QStringLiteral("Yfirlit"));
    doc().endDoc();
    w.setWindowTitle(QStringLiteral("Yfirlit yfir stofnaðar landeignir"));
    // Collects the caption seen at each showing, since by the time ShowModal returns it has
    // already been reset.
    QStringList shown;
    const korvall::BoxResponder previous = korvall::setBoxResponder([&](QDialog &box) {
        shown << box.windowTitle();
        w.findChild<QPushButton *>("butTilbaka")->click();
    });
    w.ShowModal(nullptr);
    w.ShowModal(nullptr); // the next report, which names no caption
    korvall::setBoxResponder(previous);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Yfirlit yfir stofnaðar landeignir"), own}));

    // Shown without waiting and closed with "Til baka" the same.
    w.setWindowTitle(QStringLiteral("Skjöl á eign"));
    w.Show();
    // Show returns straight away, so the button is clicked directly here and not from a responder.
    w.findChild<QPushButton *>("butTilbaka")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), own);
}

// Makes docs/report-preview.png: run under Xvfb with KORVALL_REPORT_SCREENSHOT set
// to the file to write (see docs/report-notation.md).
TEST_F(ReportWindow, Screenshot)
{
    reportFrame();
    doc().setDocName(QStringLiteral("Skjöl"));
    ownersSection(60, false);
    w.drawPageBlocks({QStringLiteral("Skjöl á eign"), QStringLiteral("F2012345  Hóll 1, Akrahreppur"), 1, QString(),
                      QString(), {}},
                     QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
    w.setWindowTitle(QStringLiteral("Skjöl á eign"));
    w.Show();
    // As it opens: its buttons and labels whole.
    korvall::test::expectNothingCut(&w);
    // The check above runs every time; the picture is taken only when the variable names a file.
    const QString shot = qEnvironmentVariable("KORVALL_REPORT_SCREENSHOT");
    if (shot.isEmpty()) {
        w.close();
        return;
    }
    // The capture cuts its piece from the top left corner of the screen, so the window has to
    // stand there.
    w.move(0, 0);
    QTest::qWait(500);
    // The break between the two pages in view: the heads again at the top of page 2.
    if (auto *view = w.findChild<QGraphicsView *>()) {
        QScrollBar *bar = view->verticalScrollBar();
        // Maximum plus page step is the full height, and half of it is the break between two
        // pages. Taking off a third of the view puts the break a third of the way down: with a
        // maximum of 1400 and a step of 600, 1000 - 200 scrolls to 800.
        bar->setValue((bar->maximum() + bar->pageStep()) / 2 - bar->pageStep() / 3);
    }
    // Leaves time for the scrolled view to be painted before the screen is captured.
    QTest::qWait(1000);
    const QString crop = QStringLiteral("%1x%2+0+0").arg(w.width()).arg(w.height());
    // Waits for ImageMagick's import to finish, so the file can be checked right after.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                                                 crop, QStringLiteral("+repage"), shot});
    EXPECT_TRUE(QFile::exists(shot));
    w.close();
}
