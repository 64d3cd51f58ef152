// The report "Skjöl á eign" of what the register book holds on a property (211): the
// rows each tag gives, its sections in the report preview, and the PDF it saves read
// back with pdftotext.
#include "documentsfixture.h"
#include "skjoleignar.h"

#include <QRegularExpression>

namespace rp = korvall::reports;
using korvall::test::pdfText;

namespace {

// A reply line of 211 from its fields 1, 2, ...
QString lina(const QStringList &svid)
{
    return svid.join(u';') + u';';
}

QString eigandi(int i = 0)
{
    return lina({"E", "001", "0101302989", "50,00", "x", QStringLiteral("411-A-%1").arg(i, 6, 10, QChar(u'0')),
                 "", "", "", "12.05.2019", "01.06.2019", "", QStringLiteral("Gunnar Ólafsson %1").arg(i), "Afsal"});
}

QString tilgreining(const QString &texti)
{
    return lina({"T", "1", texti});
}

QString andlag(int i, bool stig)
{
    return lina({"S", "Lyngvíkurvegur 14", QStringLiteral("Sérlýsing %1").arg(i), "010101", stig ? "7" : "",
                 stig ? "Fullgert" : ""});
}

const QString kEi = lina({"EI", "2301401", "Lyngvíkurvegur 14", "010101"});

} // namespace

TEST(DocumentsReportRows, EachTagGivesItsFieldsInItsColumns)
{
    const struct
    {
        QString line;
        bool firstS;
        QStringList cells;
    } cases[] = {
        {eigandi(7), false,
         {"010130-2989", "Gunnar Ólafsson 7", "50,00", "Afsal", "411-A-000007", "12.05.2019", "01.06.2019"}},
        {andlag(1, true), true, {"Lyngvíkurvegur 14", "Sérlýsing 1 010101", "7:Fullgert"}},
        {andlag(2, false), false, {"", "Sérlýsing 2 010101"}},
        {lina({"A", "1", "411-B-1", "x", "01.01.2020", "02.01.2020", "x", "Veðskuldabréf", "x", "Aflýst"}), false,
         {"Veðskuldabréf", "411-B-1", "01.01.2020", "02.01.2020", "Aflýst", ""}},
        {lina({"M", "1", "411-C-2", "x", "03.03.2020", "04.03.2020", "x", "411-A-1", "Skilmálabreyting"}), false,
         {"411-C-2", "03.03.2020", "04.03.2020", "411-A-1", "Skilmálabreyting"}},
        {lina({"F", "1", "411-D-3", "x", "x", "05.05.2000", "06.05.2000", "x", "Stofnskjal", "Frumrit"}), false,
         {"Stofnskjal", "411-D-3", "05.05.2000", "06.05.2000", "Frumrit"}},
        {lina({"KO", "1", "411-E-4", "x", "x", "Kvöð", "Umferðarréttur"}), false,
         {"411-E-4", "Kvöð", "Umferðarréttur"}},
        {lina({"ON", "1", "411-F-5", "x", "07.07.2021", "08.07.2021", "x", "Leigusamningur"}), false,
         {"411-F-5", "Leigusamningur", "07.07.2021", "08.07.2021"}},
        {lina({"D", "1", "411-G-6", "x", "x", "09.09.2022", "10.09.2022"}), false,
         {"411-G-6", "09.09.2022", "10.09.2022", "", "", ""}},
        {lina({"Q", "1", "411-H-7"}), false, {"Villa"}},
        {lina({"", "1"}), false, {"Villa"}},
        {kEi, false, {}},
        {tilgreining("texti"), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(rp::skjalarod(c.line, c.firstS), c.cells);
    }
    EXPECT_EQ(rp::eignarlina(kEi), "2301401 Lyngvíkurvegur 14  010101");
}

TEST(DocumentsReportRows, IdentityNumbersKeepTheirLeadingZero)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"0101302989", "010130-2989"}, // the leading zero of a ten-digit number stays
        {"101302989", "010130-2989"},  // and is put back when it came without it
        {"2702823319", "270282-3319"},
        {"", ""},
        {"óþekkt", "óþekkt"},
        {"12-34", "12-34"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rp::kennitalaSnid(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Every chunk of the register book's text is printed, also after the 180th character.
TEST(DocumentsReportRows, TheRegisterBookTextIsCutIntoEveryChunkOfSixty)
{
    const QString a(60, u'a'), b(60, u'b'), c(60, u'c'), d(20, u'd');
    EXPECT_EQ(rp::tilgreiningarbutar(a + b + QString(10, u'c')), (QStringList{a, b, QString(10, u'c')}));
    EXPECT_EQ(rp::tilgreiningarbutar(a + b + c + d), (QStringList{a, b, c, d}));
    EXPECT_EQ(rp::tilgreiningarbutar(QString(58, u'x') + QStringLiteral("  y")),
              (QStringList{QString(58, u'x'), QStringLiteral("y")}));
    EXPECT_TRUE(rp::tilgreiningarbutar(QString()).isEmpty());
}

TEST(DocumentsReportRows, SubjectSectionsTakeTheirColumnsFromTheirFirstLine)
{
    const auto med = rp::skjalakafli(QStringLiteral("S"), true);
    const auto an = rp::skjalakafli(QStringLiteral("S"), false);
    ASSERT_TRUE(med && an);
    EXPECT_EQ(med->dalkaheiti, "Andlag|Lýsing|Byggingarstig;");
    EXPECT_EQ(an->snid, "+<2050|+<3510;");
    EXPECT_FALSE(med->endurtaka || an->endurtaka || rp::skjalakafli(QStringLiteral("T"), false)->endurtaka);
    EXPECT_EQ(rp::skjalakafli(QStringLiteral("KA"), false)->haus, "Athugasemdir");
    EXPECT_TRUE(rp::skjalakafli(QStringLiteral("E"), false)->endurtaka);
    EXPECT_FALSE(rp::skjalakafli(QStringLiteral("EI"), false));
    EXPECT_FALSE(rp::skjalakafli(QStringLiteral("Q"), false));
}

class DocumentsReport : public skjol::Documents
{
protected:
    frmskyrslur &preview() { return *frmskyrslur::instance(); }
    // The saved PDF's path (after its box) and its text, pages ending in a form feed.
    QString savePdf(QString *text)
    {
        boxes->clear();
        const QString path = preview().savePdf();
        *text = pdfText(path);
        return path;
    }
};

// One of every tag: the rows under their headings, the title and its line, the block,
// and the PDF named after the report whatever an earlier report left in the preview.
TEST_F(DocumentsReport, EveryTagPrintsUnderItsHeadingAndThePdfIsNamedAfterTheReport)
{
    // Four chunks: the last begins after the 180th character.
    const QString langur = QStringLiteral("Fyrsti hluti").leftJustified(60) + QStringLiteral("Annar hluti").leftJustified(60)
                           + QStringLiteral("Þriðji hluti").leftJustified(60) + QStringLiteral("Endir textans");
    server.on(211, QStringLiteral("2301401;"))
        .reply({kEi, andlag(1, true), andlag(2, false), andlag(3, true), tilgreining(langur), eigandi(1),
                lina({"A", "1", "411-B-1", "x", "01.01.2020", "02.01.2020", "x", "Veðskuldabréf", "x", "Aflýst"}),
                lina({"M", "1", "411-C-2", "x", "03.03.2020", "04.03.2020", "x", "411-A-1", "Skilmálabreyting"}),
                lina({"F", "1", "411-D-3", "x", "x", "05.05.2000", "06.05.2000", "x", "Stofnskjal", "Frumrit"}),
                lina({"KK", "1", "411-E-4", "x", "x", "Kvöð", "Umferðarréttur"}),
                lina({"KE", "1", "411-E-5", "x", "x", "Efni", "Lóðarleiga"}),
                lina({"ON", "1", "411-F-5", "x", "07.07.2021", "08.07.2021", "x", "Leigusamningur"}),
                lina({"D", "1", "411-G-6", "x", "x", "09.09.2022", "10.09.2022"}), lina({"ZZ", "1", "2"})});
    // What an earlier report left in the shared preview.
    preview().setWindowTitle(QStringLiteral("Eldri skýrsla"));
    preview().sHaus = QStringLiteral("Eldri fyrirsögn");
    preview().vidbskra = QStringLiteral("_eldri");

    PrentaSkjolEignar(QStringLiteral("2301401"));

    EXPECT_EQ(sent({211}), QStringList{"211\t40\t2301401;"});
    EXPECT_TRUE(preview().isVisible());
    EXPECT_FALSE(preview().isModal());
    EXPECT_EQ(preview().VSskyrsla().docName(), "Skjöl");
    QString pdf;
    const QString path = savePdf(&pdf);
    EXPECT_EQ(QFileInfo(path).fileName(), "Skjöl á eign.pdf");
    EXPECT_EQ(boxes->texts(), QStringList{"Ath skjalið var vistað sem " + path});
    const QString flat = QString(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char *expected :
         {"Skjöl á eign", "2301401 Lyngvíkurvegur 14", "Hvelvang", "Síða:", "Prentað:", "Andlag",
          "Byggingarstig", "Lyngvíkurvegur 14", "Sérlýsing 1 010101", "7:Fullgert", "Sérlýsing 2 010101",
          "Tilgreining samkvæmt þinglýsingarbók", "Endir textans", "Þinglýstur eigandi / eigendur", "010130-2989",
          "Gunnar Ólafsson 1", "Veðskuldabréf", "Aflýst", "Skilmálabreytingar", "Frumheimild", "Stofnskjal",
          "Kvaðir", "Umferðarréttur", "Efnisatriði", "Lóðarleiga", "Önnur þinglýst skjöl", "Leigusamningur",
          "* Móttekin óinnfærð skjöl", "411-G-6", "Villa"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(flat.contains(QStringLiteral("Fyrsti hluti Annar hluti Þriðji hluti Endir textans")));
    // The subject is named in the first S row only.
    EXPECT_EQ(flat.count(QStringLiteral("Lyngvíkurvegur 14 Sérlýsing")), 1);
    EXPECT_EQ(preview().sHaus, "");
}

// A long E section repeats its heading and caption row on every page it runs onto;
// long T and S sections do not, also when they follow an E section.
TEST_F(DocumentsReport, OnlyTheOwnersRepeatTheirHeadsAfterAPageBreak)
{
    QStringList reply{kEi, eigandi(0), eigandi(1)};
    for (int i = 0; i < 70; ++i)
        reply << tilgreining(QStringLiteral("Kvaðalína %1 ").arg(i).leftJustified(100, u't'));
    reply << andlag(0, false);
    for (int i = 1; i < 80; ++i)
        reply << andlag(i, true);
    for (int i = 0; i < 90; ++i)
        reply << eigandi(i);
    reply << lina({"KK", "1", "411-E-4", "x", "x", "Kvöð", "Umferðarréttur"}) << eigandi(99);
    server.on(211, QStringLiteral("2301401;")).reply(reply);

    PrentaSkjolEignar(QStringLiteral("2301401"));
    QString pdf;
    savePdf(&pdf);
    QStringList pages = pdf.split(u'\f');
    pages.removeAll(QString());
    ASSERT_GE(pages.size(), 4);

    int medT = 0, medS = 0, medE = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const QString &p = pages[i];
        EXPECT_TRUE(p.contains(QStringLiteral("Síða:")) && p.contains(QStringLiteral("%1 af %2").arg(i + 1).arg(pages.size())))
            << i;
        medT += p.contains(QStringLiteral("Kvaðalína"));
        medS += p.contains(QStringLiteral("Sérlýsing"));
        if (p.contains(QStringLiteral("010130-2989"))) {
            ++medE;
            EXPECT_TRUE(p.contains(QStringLiteral("Þinglýstur eigandi / eigendur"))) << "page " << i + 1;
            EXPECT_TRUE(p.contains(QStringLiteral("Móttökudagur"))) << "page " << i + 1;
        }
    }
    EXPECT_GE(medT, 2);
    EXPECT_GE(medS, 2);
    EXPECT_GE(medE, 3);
    EXPECT_EQ(pdf.count(QStringLiteral("Tilgreining samkvæmt þinglýsingarbók")), 1);
    EXPECT_EQ(pdf.count(QStringLiteral("Byggingarstig")), 0); // the S section's first line had no stage
    EXPECT_EQ(pdf.count(QStringLiteral("Andlag")), 1);
}

// A refused 211 leaves the preview alone; an empty reply still prints the title and
// the block on one page.
TEST_F(DocumentsReport, ARefusedRequestShowsNoPreviewAndAnEmptyReplyOnePage)
{
    server.on(211, QStringLiteral("2301409;")).sql(100);
    PrentaSkjolEignar(QStringLiteral("2301409"));
    EXPECT_FALSE(preview().isVisible());
    EXPECT_EQ(sent({211}), QStringList{"211\t40\t2301409;"});

    server.on(211, QStringLiteral("2301408;")).reply({});
    PrentaSkjolEignar(QStringLiteral("2301408"));
    EXPECT_TRUE(preview().isVisible());
    QString pdf;
    savePdf(&pdf);
    EXPECT_EQ(pdf.count(u'\f'), 1);
    for (const char *expected : {"Skjöl á eign", "Hvelvang", "1 af 1", "Prentað:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
}
