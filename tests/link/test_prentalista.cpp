// The list printout, printed into a PDF and read back with the poppler tools.
#include "boxes.h"
#include "gridprinter.h"
#include "prentalista.h"

#include <QFile>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using korvall::test::BoxAnswers;

namespace {

// Hands back standard output alone; exit code and error output are not looked at. A tool that is
// not installed gives an empty string, so the helpers below see an empty page list or an invalid
// size.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// PrentaLista asks the replaced factory for its printer, so each print in a test writes the same
// PDF over the last one. The helpers run the poppler tools afresh at every call and so describe
// the latest print.
class ListPrintout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("listi.pdf");
        // The factory captures this fixture, so it must not outlive the test. The one it replaces
        // is kept and put back in TearDown, also when a test has set further factories of its own.
        previous = korvall::setSystemPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setOutputFileName(pdf);
            return p;
        });
    }
    void TearDown() override { korvall::setSystemPrinterFactory(previous); }

    // A report list; widths in pixels (15 twips each).
    void columns(const QStringList &heads, const QList<int> &widths)
    {
        list.setColumnCount(int(heads.size()));
        list.setHeaderLabels(heads);
        for (int i = 0; i < widths.size(); ++i)
            list.setColumnWidth(i, widths[i]);
    }
    void row(const QString &key, const QStringList &cells)
    {
        // The list owns the item once it is added, and list.clear() deletes it.
        auto *item = new QTreeWidgetItem(cells);
        // The key sits in a data role of column 0, apart from the cell's text, so a test can tell
        // what the key decides from what the text says.
        item->setData(0, korvall::ListRowKeyRole, key);
        list.addTopLevelItem(item);
    }

    QString text() const { return run("pdftotext", {"-layout", pdf, "-"}); }
    QStringList pages() const
    {
        // pdftotext ends each page with a form feed, so one page splits into its text and an empty
        // piece. Dropping that piece makes the size the page count; no output at all gives an
        // empty list.
        QStringList out = text().split(u'\f');
        if (!out.isEmpty() && out.last().trimmed().isEmpty())
            out.removeLast();
        return out;
    }
    // Width and height of the first page in points.
    QSizeF pageSize() const
    {
        const QRegularExpressionMatch m =
            QRegularExpression(R"re(Page size:\s+([\d.]+) x ([\d.]+))re").match(run("pdfinfo", {pdf}));
        // Without a match the size is the default QSizeF, which is invalid. Callers that compare
        // width with height should check isValid() first, since -1 by -1 would pass for "not
        // landscape".
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
    // Each printed text with whether its font is bold.
    QList<QPair<QString, bool>> texts() const
    {
        const QString xml = run("pdftohtml", {"-xml", "-i", "-stdout", "-q", pdf});
        // In pdftohtml's XML a text names its font by id, and the family stands in a separate
        // fontspec element. The ids are gathered first so that each text can be looked up.
        QHash<QString, bool> boldFont;
        const QRegularExpression fontSpec(R"re(<fontspec id="(\d+)"[^>]*family="([^"]*)")re");
        for (auto it = fontSpec.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            boldFont.insert(m.captured(1), m.captured(2).contains("Bold"));
        }
        QList<QPair<QString, bool>> out;
        const QRegularExpression textRe(R"re(<text [^>]*font="(\d+)"[^>]*>(.*)</text>)re");
        for (auto it = textRe.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(2);
            // Bold shows either as a <b> tag or in the font's family name, so both count. The tag
            // has to be looked for before the next line strips the markup.
            const bool tagged = t.contains("<b>");
            t.remove(QRegularExpression("<[^>]*>"));
            out.append({t.trimmed(), tagged || boldFont.value(m.captured(1))});
        }
        return out;
    }
    bool printedBold(const QString &needle) const
    {
        // The first text holding the needle decides, so a needle must match just the row or head
        // that is meant.
        for (const auto &t : texts())
            if (t.first.contains(needle))
                return t.second;
        // A missing text fails the test here; otherwise EXPECT_FALSE(printedBold(...)) would pass
        // for a row that was not printed.
        ADD_FAILURE() << "not printed: " << needle.toStdString();
        return false;
    }

    QTemporaryDir dir;
    QString pdf;
    korvall::PrinterFactory previous;
    QTreeWidget list;
    BoxAnswers boxes;
};

} // namespace

TEST_F(ListPrintout, HeadsRowsAndCellsCutToTheirColumns)
{
    // 60 pixels are 900 twips: seven characters of the 10-point fixed font.
    columns({"Nr.", "Lýsing", "Staða"}, {60, 200, 80});
    row("A1", {"12345678901", "Villa í skráningu", "Opin"});
    row("V2", {"2", "Athugasemd um lóð", "Lokuð"});
    PrentaLista(&list, "Villur og athugasemdir");
    EXPECT_EQ(boxes.count(), 0);
    const QString t = text();
    EXPECT_TRUE(t.contains(QRegularExpression(R"re(Villur og athugasemdir\s+Síða 1)re"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(R"re(\d\d-\w+-\d\d \d\d:\d\d)re")));
    EXPECT_TRUE(t.contains(QRegularExpression(R"re(Nr\.\s+Lýsing\s+Staða)re")));
    EXPECT_TRUE(t.contains(QRegularExpression(R"re(1234567\s+Villa í skráningu\s+Opin)re")));
    EXPECT_FALSE(t.contains("12345678"));
    EXPECT_TRUE(t.contains(QRegularExpression(R"re(2\s+Athugasemd um lóð\s+Lokuð)re")));
    EXPECT_EQ(pages().size(), 1);
    const QSizeF size = pageSize();
    // The columns add up to 340 pixels, 5100 twips or 255 points, well within the 595 points of an
    // upright A4 page.
    EXPECT_LT(size.width(), size.height());
}

TEST_F(ListPrintout, RowsKeyedVAndTheHeadsPrintBold)
{
    columns({"Lykill", "Texti"}, {100, 200});
    row("A1", {"Almenn", "venjuleg lína"});
    row("V2", {"Villa", "feitletruð lína"});
    row("X3", {"Önnur", "líka venjuleg"});
    PrentaLista(&list, "Feitletrun");
    EXPECT_FALSE(printedBold("venjuleg lína"));
    EXPECT_TRUE(printedBold("feitletruð lína"));
    EXPECT_FALSE(printedBold("líka venjuleg"));
    EXPECT_TRUE(printedBold("Lykill"));
    EXPECT_FALSE(printedBold("Feitletrun"));
}

TEST_F(ListPrintout, OnlyTheHeadsTurnThePageToLandscape)
{
    struct Case
    {
        QList<int> widths;
        QString cell;
        bool landscape;
    };
    // 900 pixels are 13500 twips or 675 points, wider than A4's 595, so the page turns. 300 pixels
    // are 225 points and stay upright.
    const Case cases[] = {
        {{300, 300, 300}, "stutt", true},
        // A long cell is cut to its column and turns nothing.
        {{100, 100, 100}, QString(400, u'x'), false},
    };
    for (const Case &c : cases) {
        // Clears the rows alone; the header stays until columns() sets it again.
        list.clear();
        columns({"Fyrsti", "Annar", "Þriðji"}, c.widths);
        row("A", {c.cell, "b", "c"});
        PrentaLista(&list, "Snúningur");
        const QSizeF size = pageSize();
        ASSERT_TRUE(size.isValid());
        EXPECT_EQ(size.width() > size.height(), c.landscape) << c.widths[0];
        EXPECT_TRUE(text().contains("Þriðji"));
    }
}

TEST_F(ListPrintout, AFullLastPageIsNotFollowedByAPageOfHeadsAlone)
{
    columns({"Lína"}, {120});
    for (int i = 1; i <= 200; ++i)
        row("A", {QString("L%1").arg(i, 4, 10, QLatin1Char('0'))});
    PrentaLista(&list, "Síðuskil");
    const QStringList first = pages();
    ASSERT_GE(first.size(), 2);
    // The rows that fit are counted from the print, not assumed, so the cases below hold for any
    // font or margin. Four digits in every label give one match a row.
    const int perPage = int(first[0].count(QRegularExpression(R"re(L\d{4})re")));
    ASSERT_GT(perPage, 10);
    EXPECT_TRUE(first[1].contains(QRegularExpression(R"re(Síðuskil\s+Síða 2)re")));
    EXPECT_TRUE(first[1].contains("Lína"));

    struct Case
    {
        int rows;
        int pages;
    };
    // If 60 rows fit, 60 must give one page, 61 two, and an empty list still one page with its
    // heads.
    const Case cases[] = {{perPage, 1}, {perPage + 1, 2}, {0, 1}};
    for (const Case &c : cases) {
        list.clear();
        for (int i = 1; i <= c.rows; ++i)
            row("A", {QString("L%1").arg(i, 4, 10, QLatin1Char('0'))});
        PrentaLista(&list, "Síðuskil");
        const QStringList got = pages();
        EXPECT_EQ(got.size(), c.pages) << c.rows;
        // Every page carries the head.
        for (const QString &page : got)
            EXPECT_TRUE(page.contains("Lína")) << c.rows;
    }
}

TEST_F(ListPrintout, APrinterThatCannotStartSaysSoAndLeavesNoFile)
{
    columns({"Lína"}, {120});
    row("A", {"L1"});
    // The folder "vantar" is not created, so the PDF cannot be opened for writing. The second
    // print gets a null printer instead, and both must end in the same error box with their own
    // title.
    const QString nowhere = dir.filePath("vantar/listi.pdf");
    korvall::setSystemPrinterFactory([nowhere] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(nowhere);
        return p;
    });
    PrentaLista(&list, "Villur og athugasemdir");
    korvall::setSystemPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    PrentaLista(&list, "Enginn prentari");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].text, "Villa: 482 Printer error Prenta Villur og athugasemdir");
    EXPECT_EQ(boxes.shown()[0].style, 0);
    EXPECT_EQ(boxes.shown()[1].text, "Villa: 482 Printer error Prenta Enginn prentari");
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(FitToWidth, CutOrPadded)
{
    // 100 twips a character.
    const korvall::TextWidthTwips width = [](const QString &t) { return 100.0 * t.size(); };
    struct Case
    {
        QString text;
        double width;
        QString fitted;
    };
    // A cut text stays within the width: 350 holds three characters. Padding adds blanks until the
    // width is reached and may pass it: "ab" goes 200, 300, 400 for 350. An exact fit is left
    // alone.
    const Case cases[] = {
        {"abcdef", 350, "abc"}, {"ab", 350, "ab  "}, {"ab", 200, "ab"},
        {"", 250, "   "},      {"", 0, ""},          {"abc", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LagaTextaAdBreidd(c.text, c.width, width), c.fitted) << c.text.toStdString() << " " << c.width;
    // A font whose blank has no width pads once and stops.
    const korvall::TextWidthTwips noBlank = [](const QString &t) { return 100.0 * t.trimmed().size(); };
    // "ab " still measures 200 here, so padding on towards 500 would not end.
    EXPECT_EQ(LagaTextaAdBreidd("ab", 500, noBlank), "ab ");
}

TEST(FitToWidth, PrintTimeWithIcelandicMonths)
{
    // Day, hour and two-digit year keep their leading zeros, and the month is the short Icelandic
    // name in lower case without a full stop.
    EXPECT_EQ(korvall::listPrintStamp(QDateTime(QDate(2024, 5, 7), QTime(9, 5))), "07-maí-24 09:05");
    EXPECT_EQ(korvall::listPrintStamp(QDateTime(QDate(2009, 8, 31), QTime(23, 59))), "31-ágú-09 23:59");
    EXPECT_EQ(korvall::listPrintStamp(QDateTime(QDate(2030, 1, 1), QTime(0, 0))), "01-jan-30 00:00");
}
