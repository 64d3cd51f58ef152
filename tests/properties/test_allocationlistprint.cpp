// The allocated property-number list on the printer: the pages laid out as data, and a
// printout into a PDF file read back with pdftotext.
#include "allocationfixture.h"

#include "faerslur.h"
#include "gridprinter.h"
#include "uthlutun.h"
#include "uthlutunarsidur.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

namespace pr = korvall::properties;
using numerar::AllocationFixture;
using numerar::eignalinur;

namespace {

// The number is 2301400 plus i, so i = 5 gives 2301405, shown as F2301405. Numbers that rise with
// i let a test work back from a printed line to its property.
pr::UthlutunarGluggi::Eign listiEign(int i, const QString &merking = QStringLiteral("010101"),
                                 const QString &stadfang = QStringLiteral("Lyngvíkurvegur 14"))
{
    const QString n = QString::number(2301400 + i);
    return {"F" + n, n, merking, stadfang, QStringLiteral("Óstaðfest/Ný")};
}

// The origins of property i, each number its own.
QList<pr::UpprunaEign> upprunar(int i, int fjoldi)
{
    // Each property has a range of a hundred numbers: property 3 with 40 origins gets 2300300 to
    // 2300339. They begin with 230 and the shown property numbers with F23, so the two kinds of
    // line can be told apart by their start.
    QList<pr::UpprunaEign> u;
    for (int k = 0; k < fjoldi; ++k)
        u.append({QString::number(2300000 + 100 * i + k), QStringLiteral("010001"), QStringLiteral("Lyngvíkurvegur 2")});
    return u;
}

// Measures as a printer of 1440 dots an inch: a dot is a twip.
QImage twipsMaelir()
{
    // 1440 dots an inch divided by 0.0254 metres an inch is 56692.9, rounded to 56693 dots a
    // metre. With this the tests can write their expected places directly in twips.
    QImage m(1, 1, QImage::Format_RGB32);
    m.setDotsPerMeterX(56693);
    m.setDotsPerMeterY(56693);
    return m;
}

// Where a text stands: its page (from 0) and the text, or page -1.
std::pair<int, pr::Prenttexti> finna(const pr::Uthlutunarsidur &s, const QString &upphaf)
{
    // Compares the start of the text only and goes through the pages in order, so a text that
    // occurs more than once is found where it stands first.
    for (int i = 0; i < s.sidur().size(); ++i)
        for (const pr::Prenttexti &t : s.sidur()[i].textar)
            if (t.texti.startsWith(upphaf))
                return {i, t};
    return {-1, {}};
}

// Lays out seven properties with different numbers of origins on low pages, so that breaks fall at
// different points of a block, and then looks up where each property and its first and last origin
// landed.
TEST(AllocationListLayout, AnOriginBlockStaysOnThePageOfItsProperty)
{
    const QImage maelir = twipsMaelir();
    pr::Uthlutunarsidur s(11000, 9000, &maelir, QString(), QString());
    s.haus({"05-mar-2024 14:05", "Jóna Jónsdóttir", "", "L100200", "Lyngvíkurbær", "Lyngvíkurvegur 14"});
    s.audLina();
    // The fourth property's origins fill more than a page.
    const QList<int> fjoldar = {1, 6, 2, 40, 3, 4, 5};
    for (int i = 0; i < fjoldar.size(); ++i) {
        double y = s.eign(listiEign(i));
        s.uppruni(y, upprunar(i, fjoldar[i]));
        // The height carried through eign and uppruni must agree with the position the layout
        // keeps itself, or the next property would not start where this block ended.
        EXPECT_DOUBLE_EQ(y, s.y());
    }
    ASSERT_GE(s.sidur().size(), 4);

    for (int i = 0; i < fjoldar.size(); ++i) {
        SCOPED_TRACE(i);
        const auto [sida, lina] = finna(s, listiEign(i).birtNumer);
        const auto [upphafSida, fyrsti] = finna(s, QString::number(2300000 + 100 * i));
        const auto [lokaSida, sidasti] = finna(s, QString::number(2300000 + 100 * i + fjoldar[i] - 1));
        ASSERT_GE(sida, 0);
        // The block under its property, on its page; only one taller than a page goes
        // on to the next.
        EXPECT_EQ(upphafSida, sida);
        // Heights grow downwards, so a larger y on the same page means below the property line.
        EXPECT_GT(fyrsti.y, lina.y);
        // Checked in both directions: the block of 40 must run on to a later page, and the shorter
        // ones must not.
        EXPECT_EQ(lokaSida > sida, fjoldar[i] == 40);
    }
    // Nothing of the body stands in a page head or below the bottom limit.
    const pr::Prentletur venjulegt{QStringLiteral("Courier New"), 12, false};
    for (int p = 0; p < s.sidur().size(); ++p) {
        SCOPED_TRACE(p);
        // Stays -1 when the page has no column heading, which the check after the loop catches.
        double hausEndar = -1;
        bool bls = false;
        for (const pr::Prenttexti &t : s.sidur()[p].textar) {
            if (t.texti == QStringLiteral("Fasteignanúmer Merking Heiti "))
                hausEndar = t.y + s.linuhaed(venjulegt);
            bls = bls || t.texti == QStringLiteral("Bls %1").arg(p + 1);
        }
        ASSERT_GT(hausEndar, 0);
        EXPECT_TRUE(bls);
        // A second pass, because the lower edge of the heading must be known before the body lines
        // can be measured against it.
        for (const pr::Prenttexti &t : s.sidur()[p].textar)
            if (t.texti.startsWith(QStringLiteral("F23")) || t.texti.startsWith(QStringLiteral("230"))) {
                EXPECT_GE(t.y, hausEndar) << t.texti.toStdString();
                EXPECT_LE(t.y + pr::Uthlutunarsidur::kNedriMork, 9000) << t.texti.toStdString();
            }
    }
}

// The first property has a merking wider than its column and the second has ordinary values, so
// one page shows both the pushed and the fixed places. The pushed name must start beyond the
// measured end of the merking and stay on the same line.
TEST(AllocationListLayout, ALongValuePushesTheNextColumnInsteadOfWritingOverIt)
{
    const QImage maelir = twipsMaelir();
    pr::Uthlutunarsidur s(11000, 16000, &maelir, QString(), QString());
    s.haus({});
    s.eign(listiEign(1, QStringLiteral("010101-0001-langt"), QStringLiteral("Lyngvíkurvegur 14")));
    s.eign(listiEign(2));
    const QList<pr::Prenttexti> &t = s.sidur().first().textar;
    // hvar is lowered only on a matching text, so 0 gives the first match and 1 the second. The
    // name stands in both rows, and 1 picks that of the second property.
    const auto finna = [&](const QString &texti, int hvar = 0) {
        for (const pr::Prenttexti &x : t)
            if (x.texti == texti && hvar-- == 0)
                return x;
        ADD_FAILURE() << texti.toStdString();
        return pr::Prenttexti();
    };
    const pr::Prenttexti langt = finna(QStringLiteral("010101-0001-langt"));
    const pr::Prenttexti eftir = finna(QStringLiteral("Lyngvíkurvegur 14"));
    EXPECT_GT(eftir.x, langt.x + s.breiddTexta(langt.letur, langt.texti));
    EXPECT_DOUBLE_EQ(eftir.y, langt.y);
    // A value that fits stands at its column: 3888 twips in the scale whose origin is
    // 600 twips in from the edge.
    EXPECT_DOUBLE_EQ(finna(QStringLiteral("Lyngvíkurvegur 14"), 1).x, 3888 + 600);
    // Whole texts are compared, so the long merking of the first row is not a match and this finds
    // the second row: 2288 + 600 = 2888 twips.
    EXPECT_DOUBLE_EQ(finna(QStringLiteral("010101")).x, 2288 + 600);
}

class AllocationListPrinter : public AllocationFixture
{
};

// Prints straight to the PDF without a preview and reads it back page by page. Sixteen properties
// with two origins each must fill exactly two pages, each with its own head and page number.
TEST_F(AllocationListPrinter, ATwoPageListBreaksItsPagesAfterThePrinterQuestion)
{
    QList<pr::UthlutunarGluggi::Eign> eignir;
    for (int i = 0; i < 16; ++i) {
        // The merking carries the index in four digits, so i = 7 gives 010007, and the origins are
        // numbered in pairs, here 2300214 and 2300215. A block that ended up under the wrong
        // property would therefore show.
        eignir << listiEign(i, QStringLiteral("01%1").arg(i, 4, 10, QLatin1Char('0')));
        uppruni(eignir.last().fastanumer,
                {{QString::number(2300200 + 2 * i), "010001", "Lyngvíkurvegur 2"},
                 {QString::number(2300201 + 2 * i), "010002", "Lyngvíkurvegur 4"}});
    }
    kallari().eignir = eignir;
    // The question is asked: the pages break all the same.
    gPrentari = QStringLiteral("unknown");
    boxes->answer(7);
    pr::PrentaUthlutun(numerar::kBirtLandnr, QString(), pr::UthlutunPrentari, false);
    EXPECT_EQ(boxes->texts(), QStringList{"Stilla á prentara"});
    EXPECT_EQ(prentanir, 1);
    EXPECT_TRUE(sent({458}).isEmpty());
    EXPECT_EQ(sent({885}).size(), 16);

    const QStringList sidur = this->sidur();
    ASSERT_EQ(sidur.size(), 2);
    QStringList allar;
    for (int p = 0; p < sidur.size(); ++p) {
        SCOPED_TRACE(p + 1);
        // pdftotext spaces the columns as it measures them: compared with single blanks.
        const QString s = sidur[p].simplified();
        for (const char *haus : {"Úthlutun fasteignanúmera", "Prentað af Jóna Jónsdóttir", "Úthlutuð fasteignanúmer.",
                                 "Landeignanúmer Heiti Sveitarfélag", "L100200 Lyngvíkurbær",
                                 "Fasteignanúmer Merking Heiti"})
            EXPECT_TRUE(s.contains(QString::fromUtf8(haus))) << haus;
        // The whitespace after the number keeps "Bls 1" from matching a page such as "Bls 10".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Bls %1\\s").arg(p + 1)).match(s).hasMatch());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Dags\\.: \\d\\d-\\S+-\\d{4} \\d\\d:\\d\\d")).match(s).hasMatch());
        // The head above the body, and each property with both its origins on its page.
        const QStringList linur = eignalinur(sidur[p]);
        ASSERT_FALSE(linur.isEmpty());
        EXPECT_LT(s.indexOf(QStringLiteral("Fasteignanúmer Merking Heiti")), s.indexOf(linur.first().left(8)));
        for (const QString &l : linur) {
            // Works back from the line to the index: F2301405 gives 2301405 and so 5.
            const int i = l.mid(1, 7).toInt() - 2301400;
            EXPECT_TRUE(l.simplified().endsWith(QStringLiteral(" Lyngvíkurvegur 14"))) << l.toStdString();
            EXPECT_TRUE(s.contains(l.left(8) + QStringLiteral(" 01") + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))
                                   + QStringLiteral(" Lyngvíkurvegur 14 Uppruni Merking Staðfang ")
                                   + QString::number(2300200 + 2 * i) + QStringLiteral(" 010001 Lyngvíkurvegur 2 ")
                                   + QString::number(2300201 + 2 * i) + QStringLiteral(" 010002 Lyngvíkurvegur 4")))
                << i;
            allar << l.left(8);
        }
    }
    QStringList vaent;
    for (const pr::UthlutunarGluggi::Eign &e : eignir)
        vaent << e.birtNumer;
    // Taken over both pages together, so a property lost, repeated or moved at the page break
    // makes the lists differ.
    EXPECT_EQ(allar, vaent);
}

// Both failures give the same message but at different points: without a printer the run ends
// before the origins are asked for, while a file that cannot be written shows itself after the one
// request for them.
TEST_F(AllocationListPrinter, APrinterThatCannotPrintIsSaidSo)
{
    struct Case
    {
        const char *hvad;
        std::function<std::unique_ptr<QPrinter>()> prentari;
        bool listad; // the origins were asked for
    };
    const Case cases[] = {
        {"no printer", [] { return std::unique_ptr<QPrinter>(); }, false},
        {"a file that cannot be written",
         [] {
             auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
             p->setOutputFormat(QPrinter::PdfFormat);
             p->setOutputFileName(QStringLiteral("/nonexistent/folder/uthlutun.pdf"));
             return p;
         },
         true},
    };
    kallari().eignir = {listiEign(1)};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.hvad);
        const korvall::PrinterFactory fyrri = korvall::setSystemPrinterFactory(t.prentari);
        boxes->clear();
        server.clearLog();
        pr::PrentaUthlutun(numerar::kBirtLandnr, QString(), pr::UthlutunPrentari, false);
        // Put back right after the printing, so the factory of this case does not stay in place
        // for the next one.
        korvall::setSystemPrinterFactory(fyrri);
        EXPECT_EQ(boxes->texts(), QStringList{"Villa: 482 Printer error"});
        EXPECT_EQ(sent({885}).size(), t.listad ? 1 : 0);
    }
}

} // namespace
