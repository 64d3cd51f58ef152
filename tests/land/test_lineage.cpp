// The lineage reports of a parcel: the parcels it was taken from and the parcels taken
// out of it, laid out in the report preview and read back from what it laid out and
// from the PDF it saves.
#include "../link/test_report_helpers.h"
#include "demoscenarios.h"
#include "stofn2fixture.h"

#include "faerslur.h"
#include "frmskyrslur.h"
#include "landdoors.h"
#include "lineage.h"
#include "reportfiles.h"
#include "rettindi.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using korvall::test::pageTexts;
using korvall::test::pdfText;

namespace {

// One preview instance serves the whole program, so its visibility, heads and last layout carry
// over from one report to the next. Cases that depend on a clean start hide it and set those
// fields themselves.
frmskyrslur &preview()
{
    return *frmskyrslur::instance();
}

// Every text the preview laid out, page after page.
QStringList laidOut()
{
    // The texts are joined in page order and the page boundaries are lost. A check that concerns
    // one page calls pageTexts with that page instead.
    QStringList out;
    for (int p = 0; p < preview().VSskyrsla().pageCount(); ++p)
        out << pageTexts(preview().VSskyrsla(), p);
    return out;
}

// Lends each test the parcel form and fake server of its base, plus a documents folder of its own.
class Lineage : public stofn2::Stofn2Test
{
protected:
    void SetUp() override
    {
        Stofn2Test::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The earlier folder is kept because the setting outlives the fixture; TearDown puts it
        // back before the base is torn down.
        previousFolder = korvall::setDocumentsFolder(dir.path());
        preview().hide();
    }
    void TearDown() override
    {
        preview().hide();
        korvall::setDocumentsFolder(previousFolder);
        Stofn2Test::TearDown();
    }

    // What the report button the user pressed printed: the PDF's text.
    QString savedPdf()
    {
        // Emptied first, so that the one box counted below is the one this save raised.
        boxes.clear();
        auto *pdf = preview().findChild<QPushButton *>(QStringLiteral("cmdPDF"));
        EXPECT_TRUE(pdf);
        // EXPECT_TRUE lets the function run on, and ASSERT_TRUE cannot be used in a function that
        // returns a value, so a missing button has to be caught here before the click.
        if (!pdf)
            return QString();
        QTest::mouseClick(pdf, Qt::LeftButton);
        EXPECT_EQ(boxes.count(), 1);
        const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
        // The file's path is known just from the box: whatever follows the prefix. Without a box
        // the text stays empty, since last() needs a non-empty list.
        const QString said = boxes.count() ? boxes.last().text : QString();
        EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
        return pdfText(said.mid(prefix.size()));
    }

    QTemporaryDir dir;
    QString previousFolder;
};

} // namespace

TEST(LineageRows, LineageRowsFromReplyLines)
{
    // Expected rows read number, land number, name, confirmation, size. Origin lines hold the size
    // in field 3, the date in 4 and the number in 5, counted from 0. Exactly "óstaðfest" stands
    // alone, while "Óstaðfest" is treated like a date and gets "Staðfest " before it. An empty
    // size still gives "m²".
    const struct
    {
        // True sends the line through uppruniRod, false through urtekidRod, whose fields are
        // ordered differently: land number, number, name, mark, date, size. There a capital "S"
        // gives "Staðfest" and the date; "s", "N" or an empty mark gives "Ný" and drops the date.
        bool origin;
        const char *line;
        const char *row;
    } cases[] = {
        {true, "x; L200100 ; Holt 1 ;2400; 15.02.2020 ;7;", "7|L200100|Holt 1|Staðfest 15.02.2020|2400m²"},
        {true, "x;L200100;Holt 1;2400;óstaðfest;7;", "7|L200100|Holt 1|óstaðfest|2400m²"},
        {true, "x;L200100;Holt 1;;Óstaðfest;;", "|L200100|Holt 1|Staðfest Óstaðfest|m²"},
        {false, "L200103;1;Holt 3;S;05.03.2024;410;", "1|L200103|Holt 3|Staðfest 05.03.2024|410m²"},
        {false, " L200103 ;1; Holt 3 ; S ;05.03.2024;410,5;", "1|L200103|Holt 3|Staðfest 05.03.2024|410,5m²"},
        {false, "L200104;2;Holt 5;s;05.03.2024;395;", "2|L200104|Holt 5|Ný|395m²"},
        {false, "L200104;2;Holt 5;;05.03.2024;395;", "2|L200104|Holt 5|Ný|395m²"},
        {false, "L200104;2;Holt 5;N;;395;", "2|L200104|Holt 5|Ný|395m²"},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const korvall::ReportRow row = c.origin ? korvall::land::uppruniRod(line) : korvall::land::urtekidRod(line);
        EXPECT_EQ(row.join(u'|'), QString::fromUtf8(c.row)) << c.line;
    }
}

// Each report from the parcel form's buttons: the request, the message of a failed one,
// the caption and the page head's title, and the rows up to "&&&".
TEST_F(Lineage, LineageReportsFromTheParcelForm)
{
    openNew();
    ASSERT_TRUE(window);
    giveLandNumber();
    const struct
    {
        const char *button;
        // A result other than 0 leads to the message even when lines came with it.
        int result;
        // For the origin report the first line is the parcel itself: its field 3, 01.02.2020, goes
        // into the title and it makes no row. A reply without lines is a failure for that report,
        // but an empty report for "cmdAdurStofnad".
        QStringList lines;
        const char *request;
        const char *message; // empty: the preview shows
        const char *caption;
        const char *title;
        // Cells joined with "|". An empty list also means that the column heads, "Sería" among
        // them, are left out.
        QStringList rows;
    } cases[] = {
        {"cmdStofn", 0,
         {"x;L100000;;01.02.2020;;;", "x;L100001;Holt 1;2400;óstaðfest;1;", "x;L100002;Holt 2;900;15.02.2020;2;",
          "&&&", "x;L100003;eftir lokin;1;1;1;"},
         "785\t40\t123456;", "", "Uppruni landeignar ", "Landeign (L123456 01.02.2020) stofnuð úr ",
         {"1|L100001|Holt 1|óstaðfest|2400m²", "2|L100002|Holt 2|Staðfest 15.02.2020|900m²"}},
        {"cmdStofn", 0, {"x;L100000;;01.02.2020;;;", "&&&"}, "785\t40\t123456;", "", "Uppruni landeignar ",
         "Landeign (L123456 01.02.2020) stofnuð úr ", {}},
        {"cmdStofn", 0, {}, "785\t40\t123456;", "Upplýsingar um uppruna ekki til", "", "", {}},
        {"cmdStofn", 3, {"x;L100000;;01.02.2020;;;"}, "785\t40\t123456;", "Upplýsingar um uppruna ekki til", "",
         "", {}},
        {"cmdAdurStofnad", 0, {"L100004;4;Holt 4;S;05.03.2024;410;", "L100005;5;Holt 5;s;x;395;", "&&&"},
         "786\t40\t123456;", "", "Tekið úr landeign L123456", "Tekið úr landeign L123456",
         {"4|L100004|Holt 4|Staðfest 05.03.2024|410m²", "5|L100005|Holt 5|Ný|395m²"}},
        {"cmdAdurStofnad", 0, {}, "786\t40\t123456;", "", "Tekið úr landeign L123456", "Tekið úr landeign L123456",
         {}},
        {"cmdAdurStofnad", 1, {"L100004;4;Holt 4;S;05.03.2024;410;"}, "786\t40\t123456;",
         "Engar upplýsingar um landeignir stofnaðar úr L123456", "", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.request + " " + c.lines.join('/').toStdString());
        server.clearRules();
        baseRules();
        // The third character of the request tells the two codes apart: "785..." has '5' there,
        // "786..." has '6'.
        server.on(c.request[2] == '5' ? 785 : 786).result(c.result).reply(c.lines);
        // Heads an earlier report left for its page starts are not repeated here.
        preview().sNewPageTable = true;
        preview().sFormat = QStringLiteral("3000|3000;");
        preview().sHeader = QStringLiteral("Gamall haus|Annar");
        // Hidden before the press, so that being visible afterwards is the work of this case.
        preview().hide();
        boxes.clear();
        server.clearLog();
        // The loop variable c hides the fixture's lookup function of the same name, hence this->.
        QTest::mouseClick(this->c<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(requests(), QStringList{c.request});
        // An empty message starts with the terminating zero, so this is false for the cases where
        // the preview shows.
        if (*c.message) {
            EXPECT_EQ(boxes.texts(), QStringList{c.message});
            EXPECT_FALSE(preview().isVisible());
            continue;
        }
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_TRUE(preview().isVisible());
        EXPECT_FALSE(preview().isModal());
        EXPECT_EQ(preview().windowTitle(), c.caption);
        const QStringList texts = laidOut();
        // The list is searched for a whole text, not a part of one, so the title must match to its
        // trailing space.
        EXPECT_TRUE(texts.contains(c.title)) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains("Gamall haus"));
        EXPECT_FALSE(texts.contains("L100003"));
        EXPECT_EQ(texts.contains("Sería"), !c.rows.isEmpty());
        for (const QString &row : c.rows)
            for (const QString &cell : row.split(u'|'))
                EXPECT_TRUE(cell.isEmpty() || texts.contains(cell)) << cell.toStdString();
        for (const char *head : {"Síða: ", "Prentað: ", "Hvelvang", "1 af 1"})
            EXPECT_TRUE(texts.contains(head)) << head;
    }
}

// A long report: every page carries its own number of the count, and the one time.
TEST_F(Lineage, LineagePageHeadsOfALongReport)
{
    QStringList lines{"x;L100000;;01.02.2020;;;"};
    // Number 7 becomes "x;L100007;Holt 7;500;óstaðfest;7;": the first arg pads to five digits
    // after "L1", the second fills both places marked %2.
    for (int i = 1; i <= 180; ++i)
        lines << QStringLiteral("x;L1%1;Holt %2;500;óstaðfest;%2;").arg(i, 5, 10, QChar(u'0')).arg(i);
    lines << "&&&";
    server.on(785, "123456;").reply(lines);
    korvall::land::PrentaUppruna(QStringLiteral("123456"), QStringLiteral("L123456"));
    const korvall::ReportDocument &doc = preview().VSskyrsla();
    const int pages = doc.pageCount();
    // Three pages give a first, a middle and a last one to compare.
    ASSERT_GE(pages, 3);
    QString printedAt;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = pageTexts(doc, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("%1 af %2").arg(p + 1).arg(pages))) << p;
        EXPECT_EQ(texts.count("Sería"), p == 0 ? 1 : 0) << "one header row, above the first row";
        // The time is the text right after its label. The first page's time is kept and the others
        // are held against it.
        const qsizetype at = texts.indexOf("Prentað: ");
        // Stops here when the label is missing, since at + 1 would then be 0 and pick the page's
        // first text as the time.
        ASSERT_GE(at, 0);
        if (p == 0)
            printedAt = texts.value(at + 1);
        EXPECT_EQ(texts.value(at + 1), printedAt);
    }
    // The last of the 180 rows was laid out, so the page breaks did not cut the list short.
    EXPECT_TRUE(laidOut().contains("L100180"));
}

// The demo: L910101 of the demo user's working data opened for change, "Uppruni" and
// "Úrtekið" on its parcel tab, each report saved as PDF.
TEST_F(Lineage, LineageDemoReportsSaveAsPdf)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    // The user is set before SaekjaRettindi, which takes no user as argument, and the parcel is
    // opened after it.
    gNotandanr = 2001;
    gNotandi = QStringLiteral("demo");
    SaekjaRettindi();
    korvall::land::doors().SaekjaStofnhluta(QStringLiteral("910101"), QStringLiteral("Lyngbrekka 4"));
    // The form was opened through the door and not by openNew, so the fixture's window is set by
    // hand for the button lookups below.
    window = frmStofn2::loaded();
    ASSERT_TRUE(window);
    boxes.clear();

    const struct
    {
        const char *button;
        const char *caption;
        const char *request;
        QStringList shown;
    } cases[] = {
        {"cmdStofn", "Uppruni landeignar ", "785\t40\t910101;",
         {"Landeign (L910101 01.02.2020) stofnuð úr", "L910102", "Lyngbrekka 6", "óstaðfest", "Staðfest 15.02.2020",
          "812,5m²", "Síða:", "1 af 1"}},
        {"cmdAdurStofnad", "Tekið úr landeign L910101", "786\t40\t910101;",
         {"Tekið úr landeign L910101", "L910103", "Lyngholt 3", "Staðfest 05.03.2024", "Ný", "395m²",
          "Síða:", "1 af 1", "Hvelvang"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        server.clearLog();
        QTest::mouseClick(this->c<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(requests(), QStringList{c.request});
        ASSERT_TRUE(preview().isVisible());
        EXPECT_EQ(preview().windowTitle(), c.caption);
        // Line breaks and runs of blanks from the PDF become single blanks, and the texts are then
        // looked for as parts of the whole. That is why the expected titles and labels have no
        // trailing blank here.
        const QString pdf = savedPdf().simplified();
        for (const QString &text : c.shown)
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
    }
    gNotandi = QStringLiteral("Gestir");
}

// Makes docs/lineage-report.png: run under Xvfb with KORVALL_LINEAGE_SCREENSHOT set to
// the file to write.
TEST_F(Lineage, Screenshot)
{
    const QString shot = qEnvironmentVariable("KORVALL_LINEAGE_SCREENSHOT");
    if (shot.isEmpty())
        GTEST_SKIP() << "KORVALL_LINEAGE_SCREENSHOT not set";
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    korvall::land::PrentaUppruna(QStringLiteral("910101"), QStringLiteral("L910101"));
    ASSERT_TRUE(preview().isVisible());
    preview().resize(900, 760);
    preview().move(0, 0);
    // Keeps the event loop running so that the resized window can be laid out and painted before
    // it is grabbed.
    QTest::qWait(800);
    // The image format follows from the suffix of the given file name.
    EXPECT_TRUE(preview().grab().save(shot));
}
