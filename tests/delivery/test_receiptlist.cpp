// The receipt list of a delivery: asked for after the delivery window's delivery (257)
// or delivery to the district commissioner (642), laid out in the report preview,
// saved as PDF there and read back through pdftotext; the layout on the report surface
// (places in twips, page ends) from a delivery window filled by hand; the printer
// question when no printer is set.
#include "../link/test_report_helpers.h"
#include "deliveryfixture.h"
#include "previewuser.h"

#include "deliverydoors.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmskyrslur.h"
#include "boxrunner.h"
#include "gridprinter.h"
#include "maindoors.h"
#include "mottokulisti.h"
#include "notandarettindi.h"
#include "reportfiles.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using korvall::ReportDocument;
using korvall::ReportOp;
using korvall::delivery::kPrentjadar;
using korvall::test::pageTexts;
using korvall::test::pdfText;
using korvall::test::textOps;

namespace {

// Each test reads the placed texts from this document after PrentaMottokulista returns. It belongs
// to the one shared preview instance, so it shows whatever was laid out last, and a pointer taken
// into its pages is good only until the next layout.
ReportDocument &laidOut()
{
    return frmskyrslur::instance()->VSskyrsla();
}

using korvall::test::PreviewUser;

// Runs the real list printing inside the delivery window's test setting. The printer, the user,
// the printer window's door and the documents folder are globals, so each is saved in SetUp and
// put back in TearDown; a test may change them freely in between.
class ReceiptList : public afh::DeliveryWindow
{
protected:
    // The base set-up has to come first: the printing door assigned after it then stands, whatever
    // the base put there.
    void SetUp() override
    {
        DeliveryWindow::SetUp();
        // The delivery tests print nothing; here the list is the point.
        korvall::delivery::doors().PrentaMottokulista = [](QWidget *w, int adgerd) { PrentaMottokulista(w, adgerd); };
        ASSERT_TRUE(dir.isValid());
        // The setter hands back the folder it replaces, which TearDown needs to undo this. PDFs
        // saved by the tests land in the temporary folder.
        previousFolder = korvall::setDocumentsFolder(dir.path());
        savedPrinter = gPrentari;
        savedUser = gNotandi;
        savedPrt = korvall::main::doors().frmPrt;
        gPrentari = QStringLiteral("Prentari");
        gNotandi = QStringLiteral("dora");
        // The full name behind the user id. Only the commissioner's list signs with it, so the
        // tests also use request 291 to tell whether a signature was made up.
        server.on(291, QStringLiteral("2001;dora;")).reply({QStringLiteral("Dóra Demó")});
    }
    void TearDown() override
    {
        korvall::main::doors().frmPrt = savedPrt;
        gPrentari = savedPrinter;
        gNotandi = savedUser;
        korvall::setDocumentsFolder(previousFolder);
        DeliveryWindow::TearDown();
    }

    // A delivery window filled by hand: the parcel, the parts rows (columns 1 to 5) and
    // the comment.
    std::unique_ptr<frmAfhenda> window(const QList<QStringList> &rows, const QString &comment)
    {
        // Fills the fields directly instead of opening the window through the server, so a test
        // can lay out rows that no server reply has to produce.
        auto w = std::make_unique<frmAfhenda>();
        w->txtPLandnr()->setText(QStringLiteral("L320100"));
        w->txtPHeiti()->setText(QStringLiteral("Hólmavegur 5"));
        w->labSveit()->setText(QStringLiteral("Lyngvíkurbær"));
        w->fpAth()->setPlainText(comment);
        korvall::SpreadGrid *g = w->sprVinnugr();
        g->setMaxRows(int(rows.size()));
        // The grid counts columns and rows from 1, the lists from 0: item 3 of a row, the part
        // number, goes to column 4.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                g->setText(c + 1, r + 1, rows.at(r).at(c));
        return w;
    }

    // One row in the grid's column order. part("02", "Bílskúr") gives 320100, Hólmavegur 5,
    // Bílskúr, 02, 4; the part number in column 4 decides whether the row is printed.
    static QStringList part(const QString &mhl, const QString &tegund = QStringLiteral("Íbúð"))
    {
        return {QStringLiteral("320100"), QStringLiteral("Hólmavegur 5"), tegund, mhl, QStringLiteral("4")};
    }

    // Every laid-out text of every page.
    static QStringList allTexts()
    {
        QStringList out;
        for (int p = 0; p < laidOut().pageCount(); ++p)
            out << pageTexts(laidOut(), p);
        return out;
    }

    // Deletes its folder when the fixture is destroyed, which is after TearDown has pointed the
    // documents folder elsewhere.
    QTemporaryDir dir;
    QString previousFolder, savedPrinter, savedUser;
    std::function<void()> savedPrt;
};

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

TEST_F(ReceiptList, DeliveryToTheRegisterKeeperPrintsTheParcelItsPartsAndTheComment)
{
    Notandarettindi.AFHENDA_KVD = -1;
    PreviewUser user(*boxes);
    EXPECT_TRUE(open(2, [&](frmAfhenda &w) {
        // The answer is queued before the press, because the print question comes up while the
        // press is still being handled. 6 is the Yes button's code.
        boxes->answer(6);
        click(w, 1);
    }));
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(boxes->shown().at(0).text, "Prenta móttökulista");
    EXPECT_EQ(user.title, "Móttökulisti fyrir matsgögn");
    const QString &pdf = user.pdf;
    // pdftotext ends each page with a form feed, so a count of one means a list of one page.
    EXPECT_EQ(pdf.count(u'\f'), 1);
    for (const char *expected :
         {"Móttökulisti fyrir matsgögn", "Eftirfarandi gögn um fasteignir sendast hér með:", "SVEITARFÉLAG",
          "Afhentir matshlutar", "TEGUND", "B.STIG", "Bls: 1", "Skýringar með afhendingu:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(pdf.contains(today() + ", dora"));
    // The number of blanks pdftotext puts between columns depends on their distance, so the
    // patterns accept one or more.
    EXPECT_TRUE(pdf.contains(QRegularExpression("L320100 +Hólmavegur 5 +Lyngvíkurbær")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("320100 +Hólmavegur 5 +Íbúðarhús +01 +4")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("320100 +Hólmavegur 5 +Bílskúr +02 +4")));
    EXPECT_TRUE(pdf.contains(QRegularExpression("Lokið +úttekt, gerð"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("Hvelvang"));
    // This list carries no signature, so the user's full name must not be asked for either.
    EXPECT_TRUE(server.requestLines({291}).isEmpty());
}

TEST_F(ReceiptList, CommissionerDeliveryIsSignedForTheRegisterKeeperByTheUser)
{
    Notandarettindi.AFHENDA_SYSLARA = -1;
    PreviewUser user(*boxes);
    EXPECT_TRUE(open(1, [&](frmAfhenda &w) {
        // Drops what opening the window sent, so that the exact comparison of the 291 requests at
        // the end covers the press alone.
        server.clearLog();
        boxes->answer(6);
        click(w, 2);
    }));
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(boxes->shown().at(0).text, "Prenta afhendingarlista fyrir sýslumann");
    EXPECT_EQ(user.title, "Afhending til sýslumanns");
    EXPECT_TRUE(user.pdf.contains("Afhending til sýslumanns"));
    EXPECT_FALSE(user.pdf.contains("Móttökulisti"));
    EXPECT_FALSE(user.pdf.contains("Eftirfarandi gögn"));
    EXPECT_TRUE(user.pdf.contains("f. h. Hvelvang"));
    EXPECT_TRUE(user.pdf.contains("Dóra Demó"));
    EXPECT_EQ(server.requestLines({291}), QStringList{"291\t1\t2001;dora;"});
}

TEST_F(ReceiptList, EveryTextStandsAtItsPlace)
{
    PreviewUser user(*boxes);
    auto w = window({part("01"), part("02", "Bílskúr")}, QStringLiteral("Stutt skýring"));
    laidOut().setMarginBottom(720);
    PrentaMottokulista(w.get(), 257);
    ASSERT_EQ(user.shown, 1);
    ASSERT_EQ(laidOut().pageCount(), 1);
    // The shared surface keeps the bottom margin the other reports break pages at.
    EXPECT_EQ(laidOut().marginBottom(), 720);
    // Operations are placed from the paper's edge, while the list's own measures start inside the
    // margin. Hence one margin is taken off each position and two off the width.
    const double width = laidOut().pageWidth() - 2 * kPrentjadar;
    // Finds the n-th occurrence, since LANDNÚMER and HEITI head both the parcel and the parts
    // table. A text that is missing gives (-1, -1), which fails the comparison by name instead of
    // reading past the list.
    const auto at = [](const QString &text, int n = 0) -> QPointF {
        const QList<const ReportOp *> ops = textOps(laidOut(), 0, text);
        if (ops.size() <= n)
            return {-1, -1};
        return {ops.at(n)->x - kPrentjadar, ops.at(n)->y - kPrentjadar};
    };
    // The body follows a line step of 227: the first part stands at 4082 and the second at 4309.
    // The comment's heading comes two steps below the last part, at 4763, and its text two steps
    // further down, at 5217.
    const struct
    {
        const char *text;
        int n;
        double x, y;
    } places[] = {
        {"Eftirfarandi gögn um fasteignir sendast hér með:", 0, 227, 2495},
        {"LANDNÚMER", 0, 227, 2892}, {"HEITI", 0, 1304, 2892}, {"SVEITARFÉLAG", 0, 5043, 2892},
        {"Afhentir matshlutar", 0, 7598, 3345}, {"LANDNÚMER", 1, 227, 3772}, {"HEITI", 1, 1400, 3772},
        {"TEGUND", 0, 4600, 3772}, {"MHL", 0, 7420, 3572}, {"B.STIG", 0, 8598, 3572},
        {"L320100", 0, 227, 3062}, {"Lyngvíkurbær", 0, 5043, 3062},
        {"Íbúð", 0, 4600, 4082}, {"01", 0, 7420, 4082}, {"Bílskúr", 0, 4600, 4309}, {"02", 0, 7420, 4309},
        {"Skýringar með afhendingu:", 0, 227, 4763}, {"Stutt skýring", 0, 227, 5217},
    };
    for (const auto &p : places) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(at(QString::fromUtf8(p.text), p.n), QPointF(p.x, p.y));
    }
    // The title centred; the date line and the page number end 800 from the right edge.
    const ReportOp *title = textOps(laidOut(), 0, "Móttökulisti fyrir matsgögn").value(0);
    // value(0) gives a null pointer when the text was not laid out, so this must stop the test
    // before the pointer is used.
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x - kPrentjadar, (width - title->w) / 2, 1);
    EXPECT_EQ(title->y - kPrentjadar, 1644);
    for (const auto &[text, y] : {std::pair{today() + ", dora", 1361}, std::pair{QString("Bls: 1"), 1814}}) {
        const ReportOp *op = textOps(laidOut(), 0, text).value(0);
        ASSERT_NE(op, nullptr) << text.toStdString();
        // Right-aligned texts are checked by their end, x plus width. Their start depends on the
        // font's measures, which is also why a difference of 1 is allowed here but not in y.
        EXPECT_NEAR(op->x - kPrentjadar + op->w, width - 800, 1) << text.toStdString();
        EXPECT_EQ(op->y - kPrentjadar, y);
    }
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
}

TEST_F(ReceiptList, PartsAfterARowWithoutAPartAreStillListed)
{
    const struct
    {
        const char *name;
        QList<QStringList> rows;
        QStringList printed;   // column 4 of the rows printed, in order
        // Counted from the rows printed, not the rows in the grid: 4082 + 227 * (printed + 1). Two
        // parts give 4763, one gives 4536 and none gives 4309, so a skipped row leaves no gap.
        double commentHeadY;
    } cases[] = {
        {"blank row between parts", {part("01"), {"320100", "Hólmavegur 5", "Lóð", " ", "x"}, part("03")}, {"01", "03"}, 4763},
        {"blank first row", {{"", "", "", "", ""}, part("02")}, {"02"}, 4536},
        {"no part at all", {{"320100", "Hólmavegur 5", "Lóð", "", ""}}, {}, 4309},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewUser user(*boxes);
        auto w = window(c.rows, QStringLiteral("Skýring"));
        PrentaMottokulista(w.get(), 257);
        ASSERT_EQ(user.shown, 1);
        QStringList printed;
        // Picks the part numbers by place: x 7420 is their column, and the lower bound of 4082
        // leaves out the column's heading at 3572.
        for (const ReportOp &op : laidOut().page(0).ops)
            if (op.kind == ReportOp::Kind::Text && op.x - kPrentjadar == 7420 && op.y - kPrentjadar >= 4082)
                printed << op.text;
        EXPECT_EQ(printed, c.printed);
        // A row without a part is dropped whole, its other columns too, and not just left without
        // a number.
        EXPECT_FALSE(allTexts().contains("Lóð"));
        const ReportOp *head = textOps(laidOut(), 0, "Skýringar með afhendingu:").value(0);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->y - kPrentjadar, c.commentHeadY);
    }
}

TEST_F(ReceiptList, LongCommentIsWrappedAndLinesStartAfterLineBreaks)
{
    PreviewUser user(*boxes);
    QString longText;
    for (int i = 1; i <= 40; ++i)
        longText += QStringLiteral("orð%1 ").arg(i);
    auto w = window({part("01")}, longText.trimmed() + QStringLiteral("\r\nNý lína hér\r\n\r\nEftir auða línu"));
    PrentaMottokulista(w.get(), 257);
    ASSERT_EQ(user.shown, 1);
    const double width = laidOut().pageWidth() - 2 * kPrentjadar;
    QList<const ReportOp *> lines;
    // With one part the comment's heading is at 4536 and its first line at 4990, so 4763 falls
    // between them and only the comment's lines are collected.
    for (const ReportOp &op : laidOut().page(0).ops)
        if (op.kind == ReportOp::Kind::Text && op.y - kPrentjadar >= 4763)
            lines << &op;
    // Two of these are the lines after the breaks, so the forty words must have taken at least
    // three, enough to show wrapping.
    ASSERT_GE(lines.size(), 5);
    QStringList words;
    for (int i = 0; i < lines.size(); ++i) {
        const ReportOp *op = lines.at(i);
        EXPECT_EQ(op->x - kPrentjadar, 227);
        // A wrapped line keeps the blank after its last word; skipping empty parts keeps that
        // blank from counting as a word.
        words << op->text.split(u' ', Qt::SkipEmptyParts);
        // Each line ends with the word that passed the limit, or before it.
        EXPECT_LT(op->x - kPrentjadar + op->w, width - 2048 + 1000) << op->text.toStdString();
    }
    const QStringList tail = {"Ný lína hér", "Eftir auða línu"};
    EXPECT_EQ(lines.at(lines.size() - 2)->text, tail.at(0));
    EXPECT_EQ(lines.last()->text, tail.at(1));
    // The empty line between them keeps its place.
    EXPECT_EQ(lines.last()->y - lines.at(lines.size() - 2)->y, 2 * 227);
    EXPECT_EQ(lines.at(1)->y - lines.at(0)->y, 227);
    // Forty numbered words and three in each of the two closing lines. A word lost or doubled at a
    // line end would change the sum.
    EXPECT_EQ(words.size(), 40 + 6);
    EXPECT_EQ(words.at(39), "orð40");
    EXPECT_TRUE(user.pdf.contains("orð1 orð2 orð3"));
}

TEST_F(ReceiptList, ManyRowsAndALongCommentBreakPagesUnderTheHead)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 100; ++i)
        rows << part(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    QString comment;
    for (int i = 1; i <= 300; ++i)
        comment += QStringLiteral("skýring%1 ").arg(i);
    PreviewUser user(*boxes);
    auto w = window(rows, comment);
    PrentaMottokulista(w.get(), 642);
    ASSERT_EQ(user.shown, 1);
    const int pages = laidOut().pageCount();
    // Guards the checks in the loop, which would prove little about page breaks if the list fitted
    // on one or two pages.
    ASSERT_GE(pages, 4);
    const double height = laidOut().pageHeight() - 2 * kPrentjadar;
    int rowsSeen = 0;
    QStringList commentWords;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList texts = pageTexts(laidOut(), p);
        EXPECT_EQ(texts.count("Afhending til sýslumanns"), 1);
        EXPECT_EQ(texts.count(QStringLiteral("Bls: %1").arg(p + 1)), 1);
        const ReportOp *sign = textOps(laidOut(), p, "f. h. Hvelvang").value(0);
        const ReportOp *name = textOps(laidOut(), p, "Dóra Demó").value(0);
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(sign->y - kPrentjadar, height - 667);
        EXPECT_EQ(name->y - kPrentjadar, height - 440);
        // Starting values that no text can have: a page without body text leaves firstBody at 1e9
        // and fails the check against 4082.
        double firstBody = 1e9, lastBody = 0;
        for (const ReportOp &op : laidOut().page(p).ops) {
            const double y = op.y - kPrentjadar;
            // Keeps what lies between the head and the signature. The band reaches further down
            // than the body may, to height - 667 instead of height - 2098, so a line running too
            // low is still seen and fails the check.
            if (op.kind != ReportOp::Kind::Text || y < 4082 || y >= height - 667)
                continue;
            firstBody = std::min(firstBody, y);
            lastBody = std::max(lastBody, y);
            // Each printed part has one text in this column, so the sum over the pages shows
            // whether a row was lost or printed twice at a break.
            if (op.x - kPrentjadar == 7420)
                ++rowsSeen;
            // The comparison is case-sensitive, so the heading, with its capital S, is left out
            // and only the comment's own words are gathered, in page order.
            if (op.text.startsWith("skýring"))
                commentWords << op.text.split(u' ', Qt::SkipEmptyParts);
        }
        // Rows and comment lines start under the head and stop above the page end.
        EXPECT_EQ(firstBody, 4082);
        EXPECT_LE(lastBody, height - 2098);
    }
    EXPECT_EQ(rowsSeen, 100);
    ASSERT_EQ(commentWords.size(), 300);
    EXPECT_EQ(commentWords.last(), "skýring300");
    // In the PDF: the signature on every page.
    const QStringList pdfPages = user.pdf.split(u'\f', Qt::SkipEmptyParts);
    // The form feed after the last page would give an empty extra part, which the split skips, so
    // the counts can be compared directly.
    ASSERT_EQ(pdfPages.size(), pages);
    for (const QString &page : pdfPages) {
        EXPECT_TRUE(page.contains("f. h. Hvelvang"));
        EXPECT_TRUE(page.contains("Dóra Demó"));
    }
    // The user's name is asked for once.
    EXPECT_EQ(server.requestLines({291}).size(), 1);
}

// The list comes to the print dialog as a one-sided report (the printer is set to
// one side of the paper; a PDF printer has no sides to report); the next report
// through the same preview is not held to it.
TEST_F(ReceiptList, TheListIsPrintedOnOneSideOfThePaper)
{
    // Gives the preview a printer that writes a PDF into the test's folder, so the test does not
    // depend on a printer being installed.
    const korvall::PrinterFactory previousPrinter = korvall::setSystemPrinterFactory([this] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("prentun.pdf")));
        return p;
    });
    // Empty until the print dialog is asked for, so a dialog that never came is told apart from
    // one that came without the one-sided setting.
    std::optional<bool> einhlida;
    const korvall::PrintDialogRunner previousRunner = korvall::setPrintDialogRunner([&](QPrinter &, QWidget *parent) {
        // Read at the moment the dialog would open, since the flag is down again once printing has
        // returned. A parent other than the preview counts as false and fails the first check.
        einhlida = qobject_cast<frmskyrslur *>(parent) && qobject_cast<frmskyrslur *>(parent)->sEinhlida;
        return false;
    });
    // Runs for other boxes as well, and the cast lets those pass untouched. In the preview it
    // presses print and then leaves, so that the modal call can return.
    const korvall::BoxResponder previousResponder = korvall::setBoxResponder([&](QDialog &box) {
        if (auto *preview = qobject_cast<frmskyrslur *>(&box)) {
            QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdPrenta")), Qt::LeftButton);
            QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        }
    });
    auto w = window({part("01")}, QStringLiteral("Skýring"));
    PrentaMottokulista(w.get(), 257);
    EXPECT_EQ(einhlida, std::optional(true));
    EXPECT_FALSE(frmskyrslur::instance()->sEinhlida);

    // Forgets the first report's answer; otherwise a second dialog that never opened would be
    // judged by the old value.
    einhlida.reset();
    frmskyrslur &preview = *frmskyrslur::instance();
    preview.hreinsaFyrriSkyrslu();
    preview.VSskyrsla().newPage();
    preview.ShowModal(nullptr);
    EXPECT_EQ(einhlida, std::optional(false));

    // These three are not covered by TearDown. The checks above are all EXPECTs, which carry on
    // after a failure, so the old handlers are put back even then.
    korvall::setBoxResponder(previousResponder);
    korvall::setPrintDialogRunner(previousRunner);
    korvall::setSystemPrinterFactory(previousPrinter);
}

TEST_F(ReceiptList, UnsetPrinterAsksToSetOne)
{
    using Answer = std::function<void(korvall::test::BoxAnswers &)>;
    const Answer yes = [](korvall::test::BoxAnswers &b) { b.answer(6); };
    const Answer no = [](korvall::test::BoxAnswers &b) { b.answer(7); };
    // Closed without a button, the question answers "Nei", whatever the box before it was
    // answered.
    const Answer closeBox = [](korvall::test::BoxAnswers &b) {
        // Leaves a Yes behind from an earlier box. If the question took it for its own answer, the
        // printer window would open, and the count of openings, expected to be 0, would show it.
        gBodSvar = 6;
        b.closeBox();
    };
    const Answer esc = [](korvall::test::BoxAnswers &b) {
        gBodSvar = 6;
        b.key(Qt::Key_Escape);
    };
    // A blank name, even one of spaces, or "unknown" brings up the question. After No, a blank
    // printer stops the list while "unknown" still prints. After Yes, the name left by the printer
    // window decides: "Prentari2" prints, an empty one does not.
    const struct
    {
        const char *name;
        const char *printer;
        Answer answer;              // empty: no question expected
        const char *chosen;         // what the printer window leaves, nullptr: not opened
        bool printed;
    } cases[] = {
        {"set", "Prentari", {}, nullptr, true},
        {"blank, set in the window", "  ", yes, "Prentari2", true},
        {"blank, window left blank", "", yes, "", false},
        {"blank, not set", "", no, nullptr, false},
        {"unknown, not set", "unknown", no, nullptr, true},
        {"unknown, window left blank", "unknown", yes, "", false},
        {"blank, the question closed by its close box", "", closeBox, nullptr, false},
        {"blank, the question closed by Esc", "", esc, nullptr, false},
        {"unknown, the question closed by its close box", "unknown", closeBox, nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gPrentari = QString::fromUtf8(c.printer);
        int opened = 0;
        // Stands in for the printer window and leaves its choice in the global, as the caller
        // expects to find it. If it is opened where nullptr forbids it, the name just becomes
        // empty and the count of openings fails.
        korvall::main::doors().frmPrt = [&] {
            ++opened;
            gPrentari = QString::fromUtf8(c.chosen);
        };
        // Without this the first box and the count checked below could belong to the case before.
        boxes->clear();
        if (c.answer)
            c.answer(*boxes);
        PreviewUser user(*boxes);
        auto w = window({part("01")}, QStringLiteral("Skýring"));
        PrentaMottokulista(w.get(), 257);
        if (c.answer) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown().at(0).text, "Stilla á prentara");
            EXPECT_EQ(boxes->shown().at(0).icon, 2);
        } else {
            EXPECT_EQ(boxes->count(), user.shown); // only the PDF's own message
        }
        EXPECT_EQ(opened, c.chosen ? 1 : 0);
        EXPECT_EQ(user.shown, c.printed ? 1 : 0);
        EXPECT_EQ(korvall::statusLineText(), c.printed ? "Prentun lokið" : "Listi ekki prentaður");
    }
}

// Needs no window, server or fonts, because the wrapping takes the measuring of text as a
// function.
TEST(ReceiptListWrap, WordsRunOnUntilOnePassesTheLimit)
{
    // Every character 100 wide; lines from 200, the limit at 1000.
    const auto width = [](const QString &t) { return 100.0 * t.size(); };
    using korvall::delivery::Textalina;
    const struct
    {
        const char *name;
        const char *text;
        // In "aaa bbb ccc dd", bbb ends at 900, so ccc is still added; it ends at 1300, past the
        // limit, and closes the line, leaving dd for the next. The thirteen-letter word ends at
        // 1500 and is not split. A line feed right after a carriage return adds no blank, and
        // empty text still gives one line.
        QStringList lines;
    } cases[] = {
        {"one line", "aa bb", {"aa bb"}},
        {"the passing word stays", "aaa bbb ccc dd", {"aaa bbb ccc ", "dd"}},
        {"line feed is a blank", "aa\nbb", {"aa bb"}},
        {"carriage return ends the line", "aa\r\nbb cc", {"aa", "bb cc"}},
        {"empty line kept", "aa\r\n\r\nbb", {"aa", "", "bb"}},
        {"long word whole", "aaaaaaaaaaaaa b", {"aaaaaaaaaaaaa ", "b"}},
        {"empty", "", {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Textalina> got = korvall::delivery::brjotaILinur(QString::fromUtf8(c.text), 200, 1000, width);
        QStringList texts;
        for (const Textalina &l : got) {
            // Wrapped lines and lines after a break begin at the same left edge as the first.
            EXPECT_EQ(l.x, 200);
            texts << l.texti;
        }
        EXPECT_EQ(texts, c.lines);
    }
}

} // namespace
