// The parcel's older settlement table LodUppgjor: its rows from the fixed-width lines
// of 180 with the division totals of 174, and a row's percentages changed in tengiPros
// (578) and written back.
#include "test_settlementfixture.h"

#include "eigendastada.h"
#include "loduppgjor.h"
#include "numberedit.h"
#include "qz.h"
#include "spreadgrid.h"
#include "tengipros.h"
#include "typing.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;

namespace {

// A line of 180 from its fields, each in its place.
QString lina(const QString &stada, QChar typa, const QString &dud, QChar skipt, const QString &flmal,
             const QString &matsnr, const QString &efjold = QString(), const QString &skptfl = QString())
{
    // Widths are 6, 1, 8, 1, 8, 7, 3 and 8, 42 characters in all, with the six of stada given by
    // the caller. "62.5000" becomes " 62.5000". Padding does not cut, so a field longer than its
    // width would push the following ones out of place; the two optional ones become blanks.
    return stada + typa + dud.rightJustified(8) + skipt + flmal.rightJustified(8) + matsnr.leftJustified(7)
        + efjold.rightJustified(3) + skptfl.rightJustified(8);
}

// The three sample lines all have their last two fields filled. Only the R row shows them in the
// table, so the M and S lines prove that the fields are left out there.
const QString kR = lina("010001", 'R', "62.5000", 'F', "60.0000", "2301401", "010", "12.5");
const QString kM = lina("010000", 'M', "100.0000", 'F', "100.0000", "2301400", "001", "1.0");
const QString kS = lina("020000", 'S', "37.5000", 'H', "40.0000", "2301403", "  4", "99.9");

// A copy of what the table showed, so the checks can run after the window has closed.
struct Tafla
{
    QList<QStringList> rodir;
    QList<QColor> litir;
    QString skflm, fjoldi, titill;
};

class SettlementTable : public uppgjor::SettlementTest
{
protected:
    // The table as SynaUppgjorstoflu shows it, read (and acted on) while it is open.
    Tafla synaToflu(const std::function<void(LodUppgjor &)> &act = {})
    {
        // Stays empty when the table never opens; m_synd tells that apart from a table without
        // rows.
        Tafla t;
        WhenModal<LodUppgjor> gluggi([&](LodUppgjor &w) {
            korvall::test::expectNothingCut(&w);
            SpreadGrid *g = w.LodSpread();
            for (int r = 1; r <= g->maxRows(); ++r) {
                QStringList rod;
                for (int d = 1; d <= 8; ++d)
                    rod << g->text(d, r);
                t.rodir << rod;
                t.litir << g->foreColor(1, r);
            }
            t.skflm = w.Skflm()->text();
            t.fjoldi = w.FjSerTxt()->text();
            t.titill = w.windowTitle();
            // Runs after the reading, so the returned copy holds the table as it opened. A test
            // that wants a cell after its change must read it inside act.
            if (act)
                act(w);
            // act may have closed the window already. If it has not, it must be closed here, or
            // SynaUppgjorstoflu would not return.
            if (w.isVisible())
                QTest::mouseClick(w.HaettaCMD(), Qt::LeftButton);
        });
        SynaUppgjorstoflu(uppgjor::kLandnr, QStringLiteral("Lyngásvegur 3"), QStringLiteral("Lyngvíkurbær"));
        m_synd = gluggi.shown();
        return t;
    }
    int m_synd = 0;
};

} // namespace

TEST_F(SettlementTable, LinesBecomeRowsByTheirType)
{
    const QStringList tomt(8, QString());
    // A QColor made without arguments is invalid and stands for a cell with no colour of its own.
    const QColor venjulegt;
    const QColor fjolublar(128, 0, 128), dokkblar(0, 0, 128);
    const struct
    {
        const char *name;
        QStringList svar;
        // A row of another type than R or M is followed by an empty one, so R, M and S make four
        // rows and three S lines make six. Reading stops at "&&&&": the R line after it is not
        // shown.
        QList<QStringList> rodir;
        QList<QColor> litir;
    } cases[] = {
        {"R, M, other, then the end mark",
         {kR, kM, kS, "&&&&", kR},
         {{"01 00 01", "R  ", " 62.5000", "F  ", " 60.0000", "2301401  ", "010", "12.5"},
          {"01 00 00", "M  ", "100.0000", "F  ", "100.0000", "2301400  ", "", ""},
          {"02 00 00", "S  ", " 37.5000", "H  ", " 40.0000", "2301403  ", "", ""},
          tomt},
         {venjulegt, fjolublar, dokkblar, venjulegt}},
        {"three other rows use six",
         {kS, kS, kS},
         {{"02 00 00", "S  ", " 37.5000", "H  ", " 40.0000", "2301403  ", "", ""}, tomt,
          {"02 00 00", "S  ", " 37.5000", "H  ", " 40.0000", "2301403  ", "", ""}, tomt,
          {"02 00 00", "S  ", " 37.5000", "H  ", " 40.0000", "2301403  ", "", ""}, tomt},
         {dokkblar, venjulegt, dokkblar, venjulegt, dokkblar, venjulegt}},
        {"no lines", {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(174).line("     125     0.0   4");
        server.on(180, uppgjor::kLandnr).reply(c.svar);
        const Tafla t = synaToflu();
        ASSERT_EQ(m_synd, 1);
        EXPECT_EQ(t.titill, "Skoða uppgjör");
        EXPECT_EQ(t.rodir, c.rodir);
        EXPECT_EQ(t.litir, c.litir);
    }
}

TEST_F(SettlementTable, TheDivisionTotalsComeFromTheirFixedPlaces)
{
    // The total stands in the first eight characters and the count in the last four; the 0.0
    // between them is shown in neither field. "  1250.5" becomes "1250,5" with the decimal comma,
    // and a blank or refused reply gives 0 for both.
    const struct
    {
        const char *name;
        const char *svar; // null: refused
        QString skflm, fjoldi;
    } cases[] = {
        {"whole", "     125     0.0   4", "125", "4"},
        {"fraction", "  1250.5          12", "1250,5", "12"},
        {"blank", "", "0", "0"},
        {"refused", nullptr, "0", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.clearLog();
        if (c.svar)
            server.on(174, "100230* ").line(QString::fromUtf8(c.svar));
        else
            server.on(174, "100230* ").sql(100);
        server.on(180).reply({kR});
        const Tafla t = synaToflu();
        EXPECT_EQ(t.skflm, c.skflm);
        EXPECT_EQ(t.fjoldi, c.fjoldi);
        // 180 is asked in the refused case too: without its totals the table still opens.
        EXPECT_EQ(sent({174, 180}), (QStringList{"174\t1\t100230* ", "180\t40\t100230"}));
    }
    EXPECT_EQ(boxes->count(), 0);
}

// With 180 refused the window must not open, and no override cursor may be left behind, since it
// would stay on the whole application.
TEST_F(SettlementTable, ARefusedTableShowsNothing)
{
    server.on(174).line("     125     0.0   4");
    server.on(180).sql(100);
    synaToflu();
    EXPECT_EQ(m_synd, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SettlementTable, APercentChangeIsSentFixedWidthAndWrittenBackMarkedByHand)
{
    // The payload runs together without separators: parcel 100230, then 01, 00, 01, unit 2301401
    // and two percentages, each filled up to eight characters. The typed 12.5 is sent as "
    // 12,5000" and 40 as " 40,0000".
    const QString faersla = QStringLiteral("578\t0\t1002300100012301401 12,5000 40,0000");
    // Row 1 as kR gives it, expected wherever the change was not taken.
    const QStringList obreytt{"01 00 01", "R  ", " 62.5000", "F  ", " 60.0000", "2301401  ", "010", "12.5"};
    const struct
    {
        const char *name;
        // Sets how the server answers 578 in this case. In "too long" a good answer stands ready
        // but must not be asked for: 12345.5 with four decimals passes eight characters.
        std::function<void(korvall::fake::FakeServer &)> svar;
        QString mapros;
        QStringList sent;
        // A taken change is written back with a comma and four decimals, and column 4 turns from F
        // to H; the other columns stay.
        QStringList rod;   // row 1 afterwards
        bool opinn;        // tengiPros still open after "B&reyta", over its own box too, with what was typed
        QString stada;
        QStringList kassar;
    } cases[] = {
        {"taken", [](auto &s) { s.on(578); }, "12.5", {faersla},
         {"01 00 01", "R  ", "12,5000", "  H", "40,0000", "2301401  ", "010", "12.5"}, false, "Færsla uppfærð", {}},
        {"refused", [](auto &s) { s.on(578).sql(100); }, "12.5", {faersla}, obreytt, true, "Fann ekki færslu", {}},
        {"link failure", [](auto &s) { s.on(578).linkFail(QStringLiteral("Þjónninn svarar ekki")); }, "12.5",
         {faersla}, obreytt, true, "", {"Þjónninn svarar ekki"}},
        {"too long", [](auto &s) { s.on(578); }, "12345.5", {}, obreytt, true, "Prósenta má vera mest 8 stafir", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(174).line("     125     0.0   4");
        server.on(180).reply({kR, kS});
        c.svar(server);
        server.clearLog();
        QStringList synt;
        bool opinn = false;
        QStringList rod;
        QString stada;
        const Tafla t = synaToflu([&](LodUppgjor &w) {
            w.LodSpread()->setActiveCell(1, 1);
            // The dialog is modal on top of the modal table, so its handler is set up inside the
            // table's and runs during the click on "B&reyta" below.
            WhenModal<tengiPros> pros([&](tengiPros &p) {
                korvall::test::expectNothingCut(&p);
                synt << p.fnumText()->text() << p.mheinText()->text() << p.Mapros()->text() << p.FlPros()->text();
                // The field already holds "62,5000"; with all of it selected, the typing replaces
                // it and is not added to it.
                p.Mapros()->selectAll();
                korvall::test::typeText(p.Mapros(), c.mapros);
                QTest::keyClick(p.Mapros(), Qt::Key_Return);
                p.FlPros()->selectAll();
                korvall::test::typeText(p.FlPros(), QStringLiteral("40"));
                QTest::keyClick(p.FlPros(), Qt::Key_Return);
                QTest::mouseClick(p.BreytaCMD(), Qt::LeftButton);
                // Lets whatever the click queued run before the dialog's state is read.
                QCoreApplication::processEvents();
                // Must be read before the cancel button below closes a dialog that stayed open.
                opinn = p.isVisible();
                if (opinn) {
                    // The typed point shows as a comma, so 12.5 is looked for as "12,5"; only the
                    // beginning is compared, which leaves room for added decimals.
                    EXPECT_TRUE(p.Mapros()->text().startsWith(QString(c.mapros).replace('.', ',')))
                        << p.Mapros()->text().toStdString();
                }
                stada = korvall::statusLineText();
                if (p.isVisible())
                    QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
            });
            QTest::mouseClick(w.BreytaCMD(), Qt::LeftButton);
            EXPECT_EQ(pros.shown(), 1);
            for (int d = 1; d <= 8; ++d)
                rod << w.LodSpread()->text(d, 1);
            EXPECT_EQ(w.Skflm()->text(), "125");
            EXPECT_EQ(w.FjSerTxt()->text(), "4");
        });
        EXPECT_EQ(synt, (QStringList{"2301401  ", "01 00 01", "62,5000", "60,0000"}));
        // The shared unit fields follow the row picked, "01 00 01" and 2301401, in the refused
        // cases as well. The number is trimmed here, though the dialog shows it with two blanks.
        EXPECT_EQ((QStringList{gTengiMhl, gTengiHaed, gTengiEin, gFastanumer}),
                  (QStringList{"01", "00", "01", "2301401"}));
        EXPECT_EQ(sent({578}), c.sent);
        EXPECT_EQ(rod, c.rod);
        EXPECT_EQ(opinn, c.opinn);
        EXPECT_EQ(stada, c.stada);
        EXPECT_EQ(boxes->texts(), c.kassar);
        boxes->clear();
        // A failed link is opened again for the next case.
        if (!korvall::linkIsOpen(gTengi)) {
            Svarstada st;
            lokaQz(gTengi, st);
            gTengi = 0;
            openLink();
        }
    }
}

// The percent field selects its text when it gains the focus, once the focus change is
// done; keys the user types before that must not be swallowed by the selection.
TEST_F(SettlementTable, KeysTypedAsThePercentFieldTakesTheFocusAreKept)
{
    server.on(174).line("     125     0.0   4");
    server.on(180).reply({kR, kS});
    QString texti;
    synaToflu([&](LodUppgjor &w) {
        w.LodSpread()->setActiveCell(1, 1);
        WhenModal<tengiPros> pros([&](tengiPros &p) {
            // Focus goes to the other field first, so that Mapros really gains it afterwards, even
            // if the dialog opened with it there.
            p.FlPros()->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            p.Mapros()->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(p.Mapros(), QStringLiteral("12"));
            // The pending selection gets its chance between the keys. Were "12" selected now, the
            // next key would replace it and leave "5" where "125" is expected.
            QCoreApplication::processEvents();
            QTest::keyClicks(p.Mapros(), QStringLiteral("5"));
            texti = p.Mapros()->text();
            QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
        });
        QTest::mouseClick(w.BreytaCMD(), Qt::LeftButton);
        EXPECT_EQ(pros.shown(), 1);
    });
    EXPECT_EQ(texti, "125");
    // Leaving by the cancel button sends no change, whatever was typed.
    EXPECT_TRUE(sent({578}).isEmpty());
}

TEST_F(SettlementTable, AChangeOnTheEmptyRowAsksForARow)
{
    server.on(174).line("     125     0.0   4");
    server.on(180).reply({kS});
    int pros = 0;
    synaToflu([&](LodUppgjor &w) {
        // The single S line fills row 1 and leaves row 2 empty, the row chosen here.
        w.LodSpread()->setActiveCell(1, 2);
        // No dialog is expected. Should one open, it is rejected, so the test fails on the count
        // and does not hang.
        WhenModal<tengiPros> p([&](tengiPros &d) { d.reject(); });
        QTest::mouseClick(w.BreytaCMD(), Qt::LeftButton);
        pros = p.shown();
    });
    EXPECT_EQ(pros, 0);
    // ASSERT, because the next line reads the last box and needs one to be there.
    ASSERT_EQ(boxes->texts(), QStringList{"Veldu línu fyrst"});
    EXPECT_EQ(boxes->last().style, 64);
}
