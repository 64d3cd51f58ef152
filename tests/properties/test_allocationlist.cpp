// The allocated property-number list on the screen: which properties it lists, its
// text with the origins of each, the printer question that comes first, and the
// preview window's printing and mail.
#include "allocationfixture.h"

#include "faerslur.h"
#include "frmprentun.h"
#include "maindoors.h"
#include "postur.h"
#include "statusline.h"
#include "twips.h"
#include "typing.h"
#include "uthlutun.h"
#include "uthlutunarlisti.h"
#include "whenmodal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace pr = korvall::properties;
using numerar::AllocationFixture;
using numerar::eignalinur;

namespace {

class AllocationListText : public AllocationFixture
{
};

// The listed numbers and the server requests are checked against the same table, so a property
// that is filtered out must be missing from both. The two filters work together: part 01 without
// only-new keeps 2301403 and 2301405, while part 02 with only-new keeps just 2301404.
TEST_F(AllocationListText, TheListHoldsThePropertiesTheFiltersLetThrough)
{
    struct Case
    {
        const char *mhl;
        bool baraNy;
        QStringList numer;
    };
    const Case cases[] = {
        {"", true, {"F2301403", "F2301404"}},
        // Without only-new every property but the inactive one.
        {"", false, {"F2301403", "F2301404", "F2301405"}},
        {"01", false, {"F2301403", "F2301405"}},
        {"02", true, {"F2301404"}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.mhl).arg(t.baraNy).toStdString());
        // Emptied for each case, or the origin requests of the case before would be counted again
        // below.
        server.clearLog();
        const QStringList linur = eignalinur(skjar(QString::fromUtf8(t.mhl), t.baraNy));
        QStringList numer, beidnir;
        for (const QString &l : linur)
            numer << l.section(QLatin1Char(' '), 0, 0);
        // The screen shows the number with its F and the request carries it without: F2301403 is
        // expected as code 885, flag 0 and payload "2301403;". Comparing whole lists also catches
        // a wrong order or a number asked for twice.
        for (const QString &n : t.numer)
            beidnir << "885\t0\t" + n.mid(1) + ';';
        EXPECT_EQ(numer, t.numer);
        // The origins are asked for the listed properties only.
        EXPECT_EQ(sent({885}), beidnir);
    }
}

TEST_F(AllocationListText, TheTextOpensWithTheGuidanceAndShowsEachPropertyWithItsOrigins)
{
    // 2301404 is given no origins on purpose, so the expected text holds a property without a
    // block between two that have one.
    uppruni("2301403", {{"2301400", "010001", "Lyngvíkurvegur 14"}, {"2301401", "010002", "Lyngvíkurvegur 12"}});
    uppruni("2301405", {{"2301402", "010003", "Lyngvíkurvegur 16"}});
    QString titill, efni;
    // The title and the subject are copied out inside the callback, while the preview is there to
    // be read.
    const QString texti = skjar("", false, [&](frmPrentun &w) {
        titill = w.windowTitle();
        efni = w.findChild<QLineEdit *>(QStringLiteral("txtsub"))->text();
    });
    EXPECT_EQ(titill, "Prentun fasteignanúmera");
    EXPECT_EQ(efni, "Úthlutun fasteignanúmera");

    QStringList linur = texti.split(QLatin1Char('\n'));
    // Stops a short text here, since the lines below index linur[1].
    ASSERT_GT(linur.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Dags\\.: \\d\\d-[a-záéíóúýþæö]+-\\d{4} \\d\\d:\\d\\d$"))
                    .match(linur[1])
                    .hasMatch())
        << linur[1].toStdString();
    // The clock time cannot be known beforehand. Its form has just been checked, so a fixed text
    // takes its place and the rest can be compared as one list.
    linur[1] = QStringLiteral("Dags.: (nú)");
    EXPECT_EQ(linur, (QStringList{
                         "Úthlutun fasteignanúmera",
                         "Dags.: (nú)",
                         "Afgreitt af Jóna Jónsdóttir",
                         "Úthlutuð fasteignanúmer.",
                         "",
                         "Ný fasteign er alltaf stofnuð úr annarri eða öðrum fasteignum.",
                         "Nýtt fasteignanúmer hefur því alltaf upprunanúmer, eitt eða fleiri.",
                         "Við gerð eignaskiptayfirlýsingar skal ávallt koma skýrt fram hver er uppruna fasteign "
                         "nýrrar fasteignar.",
                         "",
                         "Greiða þarf fyrir skráningu fasteigna samkvæmt gjaldskrá Hvelvang.",
                         "Umsókn um skráningu fasteigna er að finna á heimasíðu Hvelvang:",
                         "https://hvelvang.example/nyfasteign",
                         "",
                         "Greiða þarf fyrir skráningu fasteignanna áður en Hvelvang afhendir þær til staðfestingar "
                         "hjá sýslumanni.",
                         "",
                         "",
                         "Landeignanúmer: L100200",
                         "Sveitarfélag: Lyngvíkurbær",
                         "Staðfang: ",
                         "",
                         "Fasteignanúmer Merking  Heiti ",
                         // Each property on its line; its origins under it; an empty line
                         // after an origin block. A property without origins has no block.
                         "F2301403       010101  Lyngvíkurvegur 14             ",
                         "\tUppruni   Merking Staðfang",
                         "\t2301400  010001  Lyngvíkurvegur 14",
                         "\t2301401  010002  Lyngvíkurvegur 12",
                         "",
                         "F2301404       020101  Lyngvíkurvegur 14             ",
                         "F2301405       010102  Lyngvíkurvegur 16             ",
                         "\tUppruni   Merking Staðfang",
                         "\t2301402  010003  Lyngvíkurvegur 16",
                         "",
                     }));
    EXPECT_EQ(sent({458}), QStringList{"458\t1\tNyfasteign;"});
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
}

TEST_F(AllocationListText, AValueLongerThanItsColumnIsWrittenWhole)
{
    struct Case
    {
        pr::UthlutunarGluggi::Eign eign;
        const char *lina;
    };
    // The number is padded to 14 characters and followed by one blank, the merking to 6 and two
    // blanks, and the name to 30. F2301403 is 8 long, so 7 blanks follow it. F230140300000ab is 15
    // long, one over its column: it keeps its single blank, and the 6 blanks of the empty merking
    // and the 2 after it make 9.
    const Case cases[] = {
        {{"F2301403", "", "010101", "Lyngvíkurvegur 14", ""}, "F2301403       010101  Lyngvíkurvegur 14             "},
        {{"F2301403-ÖNNUR-EIGN", "", "0101011", "Lyngvíkurvegur 14 - bílskúr og geymsla á lóð", ""},
         "F2301403-ÖNNUR-EIGN 0101011  Lyngvíkurvegur 14 - bílskúr og geymsla á lóð"},
        {{"F230140300000ab", "", "", "", ""}, "F230140300000ab       " "  " "                              "},
    };
    for (const Case &t : cases)
        EXPECT_EQ(pr::eignarlina(t.eign), "\r\n" + QString::fromUtf8(t.lina));
}

// A name that is empty or only blanks leads to the question. Answer 7 then ends without a list,
// and answer 6 opens the printer window, whose result decides: an empty name gives no list, "PDF"
// gives one. With "unknown" the list comes even after answer 7, and a named printer is not asked
// about at all.
TEST_F(AllocationListText, ThePrinterQuestionComesFirstInBothModes)
{
    struct Case
    {
        const char *prentari;
        int svar;             // to "Stilla á prentara"; 0: not asked
        const char *valinn;   // what the printer window leaves in gPrentari; null: not opened
        bool listad;
    };
    const Case cases[] = {
        {"", 7, nullptr, false},
        {"  ", 6, "", false},
        {"", 6, "PDF", true},
        // The settings' "unknown": the default printer, once asked.
        {"unknown", 7, nullptr, true},
        {"Prentari1", 0, nullptr, true},
    };
    const korvall::main::MainDoors saved = korvall::main::doors();
    for (const Case &t : cases) {
        SCOPED_TRACE(t.prentari);
        gPrentari = QString::fromUtf8(t.prentari);
        int opnadur = 0;
        // Stands in for the printer window: it counts the openings and leaves the name that the
        // user would have chosen in gPrentari.
        korvall::main::doors().frmPrt = [&] {
            ++opnadur;
            gPrentari = QString::fromUtf8(t.valinn);
        };
        boxes->clear();
        if (t.svar)
            boxes->answer(t.svar);
        server.clearLog();
        int forskodanir = 0;
        skjar("", false, [&](frmPrentun &) { ++forskodanir; });
        EXPECT_EQ(boxes->texts(), t.svar ? QStringList{"Stilla á prentara"} : QStringList());
        if (t.svar) {
            EXPECT_EQ(boxes->last().style, 36);
        }
        EXPECT_EQ(opnadur, t.valinn ? 1 : 0);
        EXPECT_EQ(forskodanir, t.listad ? 1 : 0);
        // Without a printer the run must end before the server is asked for either the guidance or
        // the origins.
        EXPECT_EQ(sent({458, 885}).isEmpty(), !t.listad);
        EXPECT_EQ(korvall::statusLineText(), t.listad ? "Prentun lokið" : "Listi ekki prentaður");
    }
    korvall::main::doors() = saved;
}

class AllocationListPreview : public AllocationFixture
{
protected:
    // Finds a control by its object name and type. EXPECT is used because an ASSERT cannot stand
    // in a function that returns a value; the message carries the name, so a misspelled or wrongly
    // typed control can be told from the log.
    template <typename T = QWidget>
    static T *c(frmPrentun &w, const char *name)
    {
        T *t = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    static void smella(frmPrentun &w, const char *name) { QTest::mouseClick(c<QPushButton>(w, name), Qt::LeftButton); }
};

// Part 01 with only-new leaves 2301403, since 2301405 is dropped as not new. When the calling
// window is named frmTengjaFasteign the part no longer counts but only-new still does, so 2301404
// is added and 2301405 stays out.
TEST_F(AllocationListPreview, PrintingFromThePreviewUsesItsFilters)
{
    struct Case
    {
        const char *gluggi; // the calling window's name
        QStringList prentadar;
    };
    const Case cases[] = {
        {"frmFasteignir", {"2301403"}},
        // The unit-linking window lists every part.
        {"frmTengjaFasteign", {"2301403", "2301404"}},
    };
    kallari().mhl = QStringLiteral("01");
    for (const Case &t : cases) {
        SCOPED_TRACE(t.gluggi);
        kallari().heiti = QString::fromUtf8(t.gluggi);
        // Takes away the printout of the previous case, so that its pages cannot be mistaken for
        // the new ones.
        QFile::remove(pdf);
        QStringList prentad;
        bool lokad = false;
        skjar(kallari().mhl, true, [&](frmPrentun &w) {
            EXPECT_EQ(w.BaraNy, 1);
            // Cleared once the preview is up, so that the requests read below are those that
            // printing makes and not those that filled the preview.
            server.clearLog();
            smella(w, "cmdPrenta");
            lokad = !w.isVisible();
            // The payload is the third tab-separated field, and its closing semicolon is cut off:
            // "2301403;" becomes 2301403.
            for (const QString &l : sent({885}))
                prentad << l.section(QLatin1Char('\t'), 2).chopped(1);
        });
        EXPECT_TRUE(lokad);
        EXPECT_EQ(prentad, t.prentadar);
        // The local variable hides the method of the same name even in its own initializer, so
        // this-> is needed.
        const QStringList sidur = this->sidur();
        ASSERT_EQ(sidur.size(), 1);
        EXPECT_EQ(eignalinur(sidur[0]).size(), t.prentadar.size());
    }
}

// Walks one preview window through the mail layout twice, first to a mail program that takes the
// mail and then to none. The steps build on each other: the layout, focus and recipient left by
// one step are what the next one starts from.
TEST_F(AllocationListPreview, TheMailLayoutHandsTheListToTheMailProgram)
{
    skjar("", true, [&](frmPrentun &w) {
        smella(w, "cmdMail");
        EXPECT_EQ(w.windowTitle(), "Senda póst");
        EXPECT_TRUE(c(w, "FraPostur")->isVisible());
        EXPECT_TRUE(c(w, "cmdSenda")->isVisible() && c(w, "cmdSenda")->isEnabled());
        EXPECT_FALSE(c(w, "cmdMail")->isVisible());
        EXPECT_FALSE(c(w, "cmdPrenta")->isVisible());
        // Senda takes over the place of the Mail button, which works because that button is hidden
        // in this layout.
        EXPECT_EQ(c(w, "cmdSenda")->pos(), c(w, "cmdMail")->pos());
        EXPECT_EQ(w.focusWidget(), c(w, "CmdVidtakandi"));
        smella(w, "CmdVidtakandi");
        EXPECT_EQ(w.focusWidget(), c(w, "txtvidtakandi"));

        // No recipient: asked, and either answer stays in the mail layout.
        boxes->answer(2).answer(1);
        // The two clicks use up the queued answers in order, 2 and then 1. Both must end alike: no
        // mail handed over, the mail layout kept and the focus on the recipient.
        smella(w, "cmdSenda");
        smella(w, "cmdSenda");
        EXPECT_EQ(boxes->texts(), QStringList(2, "Vinsamlegast veljið viðtakanda. Ef ekki á að senda póst, ýtið þá á hætta"));
        EXPECT_EQ(boxes->last().style, 1);
        EXPECT_TRUE(postur.isEmpty());
        EXPECT_TRUE(w.erPostham());
        EXPECT_EQ(w.focusWidget(), c(w, "txtvidtakandi"));

        korvall::test::typeText(c(w, "txtvidtakandi"), QStringLiteral("skraning@lyngvik.example"));
        // The added line holds an ampersand and Icelandic letters, which would cut or garble the
        // body if they were not encoded. It also shows that the mail is built from the box and not
        // from the text first put there.
        c<QPlainTextEdit>(w, "RTBox")->appendPlainText(QStringLiteral("Kveðja & þökk"));
        boxes->clear();
        smella(w, "cmdSenda");
        // Must stop the test when it fails, because first() may not be called on an empty list.
        ASSERT_EQ(postur.size(), 1);
        const QUrl &slod = postur.first();
        EXPECT_EQ(slod.scheme(), "mailto");
        EXPECT_EQ(slod.path(), "skraning@lyngvik.example");
        const QUrlQuery q(slod);
        EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), "Úthlutun fasteignanúmera");
        // The text as it stands in the box, the user's edits included.
        EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded),
                  c<QPlainTextEdit>(w, "RTBox")->toPlainText().replace("\n", "\r\n"));
        // The boxes were cleared just before the click, so the one counted here belongs to the
        // handover itself and not to the missing recipient.
        EXPECT_EQ(boxes->count(), 1);
        EXPECT_FALSE(w.erPostham());
        EXPECT_EQ(w.windowTitle(), "Prentun fasteignanúmera");
        EXPECT_TRUE(c(w, "cmdMail")->isVisible() && c(w, "cmdPrenta")->isVisible());
        // The recipient is emptied on the way back, which is why the second round below has to
        // type it again.
        EXPECT_TRUE(c<QLineEdit>(w, "txtvidtakandi")->text().isEmpty());

        // No mail program: said, and back to the preview as well.
        postforrit = false;
        smella(w, "cmdMail");
        korvall::test::typeText(c(w, "txtvidtakandi"), QStringLiteral("skraning@lyngvik.example"));
        boxes->clear();
        smella(w, "cmdSenda");
        EXPECT_EQ(boxes->texts(), QStringList{"Ekki tókst að opna póstforrit fyrir póst til skraning@lyngvik.example: "
                                              "ekkert forrit á tölvunni tók við því."});
        EXPECT_FALSE(w.erPostham());
        EXPECT_TRUE(w.isVisible());
    });
}

// Builds the address without any window. The blanks around the recipient are trimmed, and its "?"
// and "=" become %3F and %3D, so the cc part stays within the address and does not start a field
// of its own. In the body both "\r\n" and a lone "\n" become %0D%0A, and "%41" becomes %2541, so
// that it is read back as typed and not as "A".
TEST(AllocationListMail, EveryPartOfTheAddressIsEncoded)
{
    const QUrl slod = pr::postslod(QStringLiteral(" jon@lyngvik.example?cc=annar@x.example "),
                                   QStringLiteral("Úthlutun & fleira"), QStringLiteral("a\r\nb&body=c\n%41"));
    EXPECT_EQ(slod.toEncoded(),
              "mailto:jon@lyngvik.example%3Fcc%3Dannar@x.example"
              "?subject=%C3%9Athlutun%20%26%20fleira&body=a%0D%0Ab%26body%3Dc%0D%0A%2541");
}

// The expected places are computed in twips and converted, so they hold at other screen
// resolutions. The window is first checked at its opening size, then made smaller, switched to the
// mail layout and at last pushed below its least size.
TEST_F(AllocationListPreview, TheLayoutFollowsTheWindowsSize)
{
    skjar("", true, [&](frmPrentun &w) {
        using korvall::fromTwips;
        EXPECT_EQ(w.size(), QSize(fromTwips(14000), fromTwips(10000)));
        w.resize(fromTwips(9000), fromTwips(6000));
        QWidget *texti = c(w, "RTBox");
        QWidget *prenta = c(w, "cmdPrenta");
        EXPECT_EQ(texti->width(), fromTwips(9000 - 285));
        // QRect::bottom() is the last row inside the rectangle, hence the 1 added. At a window
        // height of 6000 twips the text box is 4820 high.
        EXPECT_EQ(texti->geometry().bottom() + 1, texti->y() + fromTwips(6000 - 1180));
        // Halving whole pixels and converting twips both round, so a difference of one pixel is
        // allowed. Prenta stands in the middle, with Mail 953 twips to its left and TilBaka as far
        // to its right.
        EXPECT_NEAR(prenta->x() + prenta->width() / 2, w.width() / 2, 1);
        EXPECT_NEAR(c(w, "cmdTilBaka")->x() - prenta->x(), fromTwips(953), 1);
        EXPECT_NEAR(prenta->x() - c(w, "cmdMail")->x(), fromTwips(953), 1);
        EXPECT_NEAR(prenta->y() + prenta->height(), w.height() - fromTwips(100), 1);
        // The mail frame pushes the text down; it stays above the buttons.
        smella(w, "cmdMail");
        EXPECT_GT(texti->y(), c(w, "FraPostur")->geometry().bottom());
        EXPECT_LT(texti->geometry().bottom(), prenta->y());
        // Far below the least size, so the window must stop at 4000 by 4000 twips.
        w.resize(10, 10);
        EXPECT_EQ(w.size(), QSize(fromTwips(4000), fromTwips(4000)));
    });
}

} // namespace
