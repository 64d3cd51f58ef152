// The deliveries list's two outputs, driven from the window's "&Prenta": the workbook
// read back from the file the desktop was asked to open, and the printout saved as PDF
// from the report preview and read with pdftotext.
#include "test_deliveries_fixture.h"

#include "../link/test_report_helpers.h"
#include "afhendingalistimodel.h"
#include "frmafhendingar.h"
#include "frmskyrslur.h"
#include "reportfiles.h"
#include "statusline.h"
#include "workbookhandoff.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using afhl::Lina;
using afhl::Opener;
using afhl::PreviewUser;
using korvall::ReportDocument;
using korvall::XlsxReader;

namespace {

// A small period: one code as a delivery and as a confirmation, a blank code, "STA",
// and a code the category texts do not hold.
const QList<Lina> kTimabil = {
    {"910101", "Holt", "03.02.2026", "Lína eitt\r\nlína tvö\r\nþrjú", "9100", "01", "ESK", "A", "1"},
    {"932007", "Akur", "01.02.2026", "Skipt", "9320", "00", "ESK", "S", "2"},
    {"921001", "Bær", "02.02.2026", "Sameinað", "9210", "00", "", "S", ""},
    {"910102", "Holt 2", "04.02.2026", "Staðfest", "9100", "01", "STA", "S", "0"},
    {"910103", "Holt 3", "05.02.2026", "Ný lóð", "9100", "01", "LOD", "A", "4"},
};

// Every text of the sheet, row by row, columns joined with "|".
QStringList sheetRows(const korvall::XlsxSheet &sheet)
{
    QStringList out;
    for (int r = 1; r <= sheet.lastRow(); ++r) {
        QStringList cells;
        for (int c = 1; c <= sheet.lastColumn(); ++c)
            cells << sheet.text(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join(u'|');
    }
    return out;
}

class DeliveriesOutputs : public afhl::Deliveries
{
protected:
    void SetUp() override
    {
        Deliveries::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
    }
    void TearDown() override
    {
        korvall::setDocumentsFolder(previousFolder);
        Deliveries::TearDown();
    }

    // The window with the period fetched.
    frmAfhendingar *fetched(const QList<Lina> &lines)
    {
        frmAfhendingar *w = open();
        if (w)
            fetch(*w, lines);
        return w;
    }
    static void press(frmAfhendingar &w, bool excel)
    {
        w.chkexcel()->setChecked(excel);
        QTest::mouseClick(w.cmdPrenta(), Qt::LeftButton);
    }
    static const ReportDocument &doc() { return frmskyrslur::instance()->VSskyrsla(); }

    QTemporaryDir dir;
    QString previousFolder;
};

// The workbook handed to the spreadsheet program through the desktop's own opener,
// which takes its time and may refuse it.
class DeliveriesHandOff : public DeliveriesOutputs
{
};

} // namespace

// "Listi": heads, a row per list row in the order shown (breaks as blanks, "*" after a
// delivery's code), then the legend of every code met, "STA" and unknown codes
// included; "Samtölur notanda": a row per code and kind with "X" under its kind and
// the sums as numbers. The file is a new one, handed to the desktop to open.
TEST_F(DeliveriesOutputs, DeliveriesWorkbookHoldsTheListTalliesAndLegend)
{
    frmAfhendingar *w = fetched(kTimabil);
    ASSERT_NE(w, nullptr);
    Opener opener;
    press(*w, true);
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(opener.files.size(), 1);
    EXPECT_TRUE(opener.files.first().endsWith(".xlsx"));
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");

    XlsxReader book;
    ASSERT_TRUE(book.open(opener.files.first())) << book.errorString().toStdString();
    EXPECT_EQ(book.sheetNames(), (QStringList{"Listi", "Samtölur notanda"}));
    EXPECT_EQ(sheetRows(*book.sheet("Listi")),
              (QStringList{"Landeign|Heiti|sv.nr.|Dags|Lýsing|Flokk|Efj.",
                           "910101|Holt|9100-01|03.02.2026|Lína eitt lína tvö þrjú|ESK*|1",
                           "932007|Akur|9320-00|01.02.2026|Skipt|ESK|2",
                           "921001|Bær|9210-00|02.02.2026|Sameinað|van",
                           "910102|Holt 2|9100-01|04.02.2026|Staðfest|STA|0",
                           "910103|Holt 3|9100-01|05.02.2026|Ný lóð|LOD*|4",
                           "Skýringar:",
                           "Flokkun með * eru afhendingar, en staðfestingar án *",
                           "Flokkar á þessum lista eru:",
                           "ESK  = Eignaskiptayfirlýsing",
                           "van  = Óskilgreint eða vantar",
                           "STA  = Staðfesting",
                           "LOD  = Óskilgreint eða vantar"}));
    const auto samtolur = book.sheet("Samtölur notanda");
    ASSERT_TRUE(samtolur.has_value());
    EXPECT_EQ(sheetRows(*samtolur), (QStringList{"|Flokkur|Fjöldi|Afhent|Staðf.", "|ESK|1|X", "|ESK|1||X",
                                                 "|van|1||X", "|STA|1||X", "|LOD|1|X", "Samtals:||5|2|3"}));
    EXPECT_TRUE(samtolur->cell(7, 3)->isNumber());
    // Values only: the sheets carry no formula, and the land numbers stay texts.
    for (const QString &name : book.sheetNames()) {
        const auto sheet = book.sheet(name);
        ASSERT_TRUE(sheet.has_value());
        for (const korvall::XlsxCell &c : sheet->cells())
            EXPECT_FALSE(c.hasFormula()) << name.toStdString();
    }
    EXPECT_FALSE(book.sheet("Listi")->cell(2, 1)->isNumber());
    // The dates as dates and the counts as numbers; the municipality stays a text.
    const auto listi = book.sheet("Listi");
    for (int r = 2; r <= 6; ++r) {
        SCOPED_TRACE(r);
        const korvall::XlsxCell *dags = listi->cell(r, 4);
        ASSERT_NE(dags, nullptr);
        EXPECT_TRUE(dags->isNumber() && dags->isDate);
        EXPECT_EQ(dags->numberFormat, "dd.mm.yyyy");
        EXPECT_FALSE(listi->cell(r, 3)->isNumber());
        if (const korvall::XlsxCell *efj = listi->cell(r, 7)) {
            EXPECT_TRUE(efj->isNumber());
        }
    }
    EXPECT_EQ(listi->cell(2, 4)->number, double(QDate(1899, 12, 30).daysTo(QDate(2026, 2, 3))));

    // A second export is a new file.
    press(*w, true);
    ASSERT_EQ(opener.files.size(), 2);
    EXPECT_NE(opener.files.at(0), opener.files.at(1));
    for (const QString &f : opener.files)
        QFile::remove(f);
}

// Counts are wide: a period of more than 32,767 rows adds up exactly in both outputs.
TEST_F(DeliveriesOutputs, DeliveriesCountsPastSixteenBitsAddUpExactly)
{
    QList<Lina> many;
    for (int i = 0; i < 33000; ++i)
        many.append({QString::number(500000 + i), "Lóð", "01.02.2026", "", "9100", "01", "ESK", i % 3 ? "S" : "A", ""});
    frmAfhendingar *w = fetched(many);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->listi()->count(), 33000);
    Opener opener;
    press(*w, true);
    ASSERT_EQ(opener.files.size(), 1);
    XlsxReader book;
    ASSERT_TRUE(book.open(opener.files.first()));
    EXPECT_EQ(sheetRows(*book.sheet("Samtölur notanda")).mid(1),
              (QStringList{"|ESK|11000|X", "|ESK|22000||X", "Samtals:||33000|11000|22000"}));
    QFile::remove(opener.files.first());
}

// An empty list neither writes nor prints, and says nothing; a workbook that cannot be
// written gives one error box, clears the status line and opens nothing; a workbook
// nothing opens is named in a box, and the status line says nothing of it done.
TEST_F(DeliveriesOutputs, DeliveriesEmptyListUnwritableFileAndNoOpener)
{
    frmAfhendingar *w = fetched({});
    ASSERT_NE(w, nullptr);
    {
        Opener opener;
        PreviewUser user(*boxes);
        for (bool excel : {true, false}) {
            SCOPED_TRACE(excel ? "workbook" : "printout");
            press(*w, excel);
            EXPECT_TRUE(opener.files.isEmpty());
            EXPECT_EQ(user.shown, 0);
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(korvall::statusLineText(), "");
        }
    }

    fetch(*w, kTimabil);
    {
        // The user's workbook folder in the temporary folder is a plain file: no
        // workbook can be made there.
        QFile blocker(dir.filePath("korvall-blocked"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray oldTmp = qgetenv("TMPDIR"), oldUser = qgetenv("USER");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        qputenv("USER", "blocked");
        Opener opener;
        press(*w, true);
        for (const auto &[name, old] : {std::pair{"TMPDIR", oldTmp}, std::pair{"USER", oldUser}}) {
            if (old.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, old);
        }
        EXPECT_TRUE(opener.files.isEmpty());
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().style, -1);
        EXPECT_TRUE(boxes->last().text.startsWith("Villa: 75")) << boxes->last().text.toStdString();
        EXPECT_EQ(korvall::statusLineText(), "");
    }
    {
        Opener nothing(false);
        boxes->clear();
        press(*w, true);
        EXPECT_EQ(korvall::statusLineText(), "");
        ASSERT_EQ(boxes->count(), 1);
        const QString said = boxes->last().text;
        const QString prefix = QStringLiteral("Ekki tókst að opna vinnubókina ");
        const QString suffix = QStringLiteral(": ekkert forrit á tölvunni tók við því.");
        ASSERT_TRUE(said.startsWith(prefix) && said.endsWith(suffix)) << said.toStdString();
        const QString path = said.mid(prefix.size(), said.size() - prefix.size() - suffix.size());
        XlsxReader book;
        EXPECT_TRUE(book.open(path));
        QFile::remove(path);
    }
}

// The printout: the page head (title with the user, "Bls", the date, the period as
// typed, who printed it, the heads), a row per list row (the name cut to 25, the
// 99-character description on two lines under each other), the bold counts with
// their total, and the legend without "STA".
TEST_F(DeliveriesOutputs, DeliveriesPrintoutHeadRowsCountsAndLegend)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("steinhúsi");
    QList<Lina> lines = kTimabil;
    lines[0].heiti = "Langholtsvegur við Innri-Vík 12";
    lines[0].lysing = ten.join(u' ');
    frmAfhendingar *w = fetched(lines);
    ASSERT_NE(w, nullptr);
    PreviewUser user(*boxes);
    press(*w, false);
    ASSERT_EQ(user.shown, 1);
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(doc().orientation(), 1);

    const QString pdf = user.pdf.simplified();
    for (const char *expected :
         {"Afhendingarlisti notanda (2001)", "Bls 1", "Tímabil 01/02/2026 til 28/02/2026", "Prentað af Dóra Demó",
          "Landeignanr. Heiti Sv.nr. Dags Lýsing Efj Flokkun", "Langholtsvegur við Innri-",
          "steinhúsi steinhúsi steinhúsi steinhúsi steinhúsi steinhúsi 1 ESK*", "Fjöldi pr. flokk", "Skýringar:",
          "Flokkar á þessum lista eru:"}) {
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected << user.pdf.toStdString();
    }
    // The last four words on a line of their own, under the first six.
    QStringList pdfLines;
    for (const QString &line : user.pdf.split(u'\n'))
        pdfLines << line.simplified();
    EXPECT_TRUE(pdfLines.contains("steinhúsi steinhúsi steinhúsi steinhúsi"));
    EXPECT_FALSE(user.pdf.contains("Innri-Vík"));
    EXPECT_TRUE(user.pdf.contains("Dags.: ")) << user.pdf.toStdString();

    // As laid out: the two description lines one under the other at one x; the counts
    // as code, "*" for deliveries, and count; the legend leaves "STA" out.
    const auto first = korvall::test::textOps(doc(), 0, ten.mid(0, 6).join(u' '));
    const auto second = korvall::test::textOps(doc(), 0, ten.mid(6).join(u' '));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_DOUBLE_EQ(first.first()->x, second.first()->x);
    EXPECT_GT(second.first()->y, first.first()->y);
    const QStringList texts = korvall::test::pageTexts(doc(), 0);
    const qsizetype counts = texts.indexOf("Fjöldi pr. flokk");
    ASSERT_GE(counts, 0);
    EXPECT_EQ(texts.mid(counts + 1, 6),
              (QStringList{"ESK*1", "ESK1", "van1", "STA1", "LOD*1", "Samtals 5"}));
    const qsizetype legend = texts.indexOf("Flokkar á þessum lista eru:");
    ASSERT_GE(legend, 0);
    EXPECT_EQ(texts.mid(legend + 1),
              (QStringList{"ESK  = Eignaskiptayfirlýsing", "van  = Óskilgreint eða vantar",
                           "LOD  = Óskilgreint eða vantar"}));
}

// The cells of the list stand in the reply they came in, which the next fetch lets go:
// the texts the list handed out, what the preview printed and the counts the window
// keeps from it stay as they were when a list of the same shape and other texts
// comes after.
TEST_F(DeliveriesOutputs, DeliveriesTextsHandedOutOutliveTheNextFetch)
{
    frmAfhendingar *w = fetched(kTimabil);
    ASSERT_NE(w, nullptr);
    const QList<QStringList> rows = shown(*w);
    QStringList joined;
    for (const QStringList &row : rows)
        joined << row.join(u'|');
    PreviewUser user(*boxes);
    press(*w, false);
    ASSERT_EQ(user.shown, 1);
    // Joined, so that the texts compared later are copies of their own.
    const QString printed = korvall::test::pageTexts(doc(), 0).join(u'|');
    ASSERT_TRUE(printed.contains("932007|Akur")) << printed.toStdString();
    const auto counted = [w] {
        QStringList out;
        for (const clsTeljari &t : w->talning().Teljarar().items())
            out << t.key + u'/' + t.SubKey + u'/' + t.Gildi;
        return out.join(u'|');
    };
    const QString counts = counted();
    EXPECT_EQ(counts, "ESK/A/1|ESK/S/1|van/S/1|STA/S/1|LOD/A/1");

    // Every character of every field another one, every length the same.
    QList<Lina> other = kTimabil;
    const auto annad = [](QString &t) {
        for (QChar &c : t) {
            if (c.isDigit())
                c = QChar(u'0' + (c.unicode() - u'0' + 5) % 10);
            else if (c.isLetter())
                c = c == u'X' ? u'Y' : u'X';
        }
    };
    for (Lina &l : other)
        for (QString *t : {&l.landnr, &l.heiti, &l.dags, &l.lysing, &l.svfn, &l.byggd, &l.flokkur, &l.tegund, &l.efj})
            annad(*t);
    fetch(*w, other);
    ASSERT_EQ(w->listi()->count(), other.size());
    EXPECT_EQ(w->listi()->rod(1)[korvall::delivery::kLandeign], "487552");
    for (qsizetype r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows.at(r).join(u'|'), joined.at(r));
    EXPECT_EQ(korvall::test::pageTexts(doc(), 0).join(u'|'), printed);
    EXPECT_EQ(counted(), counts);
}

// Long rows over several pages: every page has its head and number, and a row never
// runs past the foot of a page: one whose lines do not all fit starts the next page.
TEST_F(DeliveriesOutputs, DeliveriesPrintoutBreaksPagesBetweenWholeRows)
{
    QList<Lina> lines;
    for (int r = 0; r < 14; ++r) {
        QStringList words;
        // Eight print lines: six words of nine letters a line.
        for (int i = 0; i < 48; ++i)
            words << QStringLiteral("r%1w%2xxx").arg(r, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'));
        lines.append({QString::number(700100 + r), "Lóð", "01.02.2026", words.join(u' '), "9100", "01", "ESK", "A", ""});
    }
    frmAfhendingar *w = fetched(lines);
    ASSERT_NE(w, nullptr);
    PreviewUser user(*boxes);
    press(*w, false);
    ASSERT_EQ(user.shown, 1);
    const int pages = doc().pageCount();
    ASSERT_GE(pages, 3);

    const QStringList pdfPages = user.pdf.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pdfPages.size(), pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pdfPages.at(p).contains(QStringLiteral("Bls %1").arg(p + 1)));
        EXPECT_TRUE(pdfPages.at(p).contains("Landeignanr."));
        const QStringList texts = korvall::test::pageTexts(doc(), p);
        EXPECT_TRUE(texts.contains("Afhendingarlisti notanda (2001)"));
        const double foot = doc().page(p).height - 360;
        for (const korvall::ReportOp &op : doc().page(p).ops) {
            if (op.kind == korvall::ReportOp::Kind::Text) {
                EXPECT_LE(op.y + 200, foot) << op.text.toStdString();
            }
        }
    }
    // Each row's eight lines stand on the page of its land number.
    for (int r = 0; r < 14; ++r) {
        SCOPED_TRACE(r);
        const QString landnr = QString::number(700100 + r);
        const QString mark = QStringLiteral("r%1").arg(r, 2, 10, QLatin1Char('0'));
        int page = -1, found = 0;
        for (int p = 0; p < pages; ++p)
            if (korvall::test::pageTexts(doc(), p).contains(landnr))
                page = p;
        ASSERT_GE(page, 0);
        for (const QString &t : korvall::test::pageTexts(doc(), page))
            if (t.startsWith(mark))
                ++found;
        EXPECT_EQ(found, 8);
    }
}

// Each row's date is printed as its other fields are, in the row's size and on its
// line, not in a smaller font drawn above the line.
TEST_F(DeliveriesOutputs, DeliveriesPrintoutDatesInTheRowsFont)
{
    frmAfhendingar *w = fetched(kTimabil);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(server.requestLines({709}).size(), 1);
    PreviewUser user(*boxes);
    press(*w, false);
    ASSERT_EQ(user.shown, 1);
    for (const Lina &lina : kTimabil) {
        const auto date = korvall::test::textOps(doc(), 0, lina.dags);
        const auto land = korvall::test::textOps(doc(), 0, lina.landnr);
        ASSERT_EQ(date.size(), 1) << lina.dags.toStdString();
        ASSERT_EQ(land.size(), 1) << lina.landnr.toStdString();
        EXPECT_EQ(doc().font(date.first()->font).pixelSize(), doc().font(land.first()->font).pixelSize())
            << lina.dags.toStdString();
        EXPECT_DOUBLE_EQ(date.first()->y, land.first()->y);
    }
    EXPECT_TRUE(user.pdf.contains("01.02.2026"));
}

// "Prentun lokið" only once the program has the workbook, the wait in its own words
// meanwhile, a refusal in their place.
TEST_F(DeliveriesHandOff, PrentunLokidOnlyOnceTheWorkbookIsOpened)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    fetch(*w, {{"910101", "Holt", "03.02.2026", "Skipt", "9100", "01", "ESK", "A", "1"}});
    if (!w->chkexcel()->isChecked())
        QTest::mouseClick(w->chkexcel(), Qt::LeftButton);
    ASSERT_TRUE(w->chkexcel()->isChecked());
    for (const bool opens : {true, false})
        korvall::test::expectWorkbookHandOff(opens, *boxes,
                                             [&] { QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton); });
}
