// The base record of a valuation part: its fetch and what it reads, the creation of a
// missing part, and the rules of the window (part-number check, usage lists) as
// tables; the window painted against the fake server.
#include "baserecordfixture.h"

#include "faerslur.h"
#include "feeframe.h"
#include "frmsmhl.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "sharedstate.h"
#include "statusline.h"
#include "valinlandeign.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using baserecord::BaseRecord;
using baserecord::HubRow;
using baserecord::Reply160;
namespace vl = korvall::valuation;

TEST_F(BaseRecord, FetchKeyMarksABlankPartCharacterAndOnlyLoadingIsSilent)
{
    // The key is the parcel number and the two characters of the part run together. Each blank
    // character goes as "*" in its own place, so " 1" is sent as "100200*1" and "1 " as
    // "1002001*", and the two stay different keys.
    const struct
    {
        QString mhl;
        QString payload;
    } cases[] = {
        {"01", "10020001;1;"}, {" 1", "100200*1;1;"}, {"1 ", "1002001*;1;"}, {"  ", "100200**;1;"},
    };
    for (const auto &k : cases) {
        // The log is emptied for each case, so the request compared below is this case's own. The
        // boxes are not cleared, so their count of 0 covers the earlier cases too.
        server.clearLog();
        // Not found: loading alone shows nothing and opens nothing.
        OpnaMatshluta(baserecord::kLandnr, k.mhl, 0);
        EXPECT_EQ(sent({160}), QStringList{"160\t1\t" + k.payload}) << k.mhl.toStdString();
        EXPECT_EQ(boxes->count(), 0);
        EXPECT_EQ(frmSMhl::loaded(), nullptr);
    }
}

TEST_F(BaseRecord, LoadingReadsEveryFieldAndAFieldWithoutANumberReadsZero)
{
    // Part 03 keeps the reply's default values, which are the ones expected below. Part 04 spoils
    // its number fields: "x", an empty text and "abc" read as 0, and so does "99999" although it
    // is all digits.
    Reply160 first;
    first.mhl = "03";
    serve(first);
    Reply160 second;
    second.mhl = "04";
    second.gerd = "x";
    second.notkun = "";
    second.skradili = "abc";
    second.skjal = "99999";
    second.fjoldi = "3.6";
    serve(second);

    // A load into the record alone: no window is marked or shown.
    OpnaMatshluta(baserecord::kLandnr, "03", 0);
    // A reference to the shared record, not a copy: after the second load the same r shows part
    // 04.
    const Matshlutastofn &r = MatshlutiStofn;
    // The two dates keep different forms in the record: Breytt has dots and a time, Skrad keeps
    // the slashes it came with. The window shows the latter with dots, as the painting test
    // expects of datDags.
    EXPECT_EQ(QStringList({r.Landnr, r.Mhl, r.Breytt, r.Heinum, r.Rymi, r.Uppruni, r.Tegund, r.Texti, r.Skrad,
                           r.Heiti, r.Skraningaradferd, r.Svid18, r.Svid19}),
              QStringList({"100200", "03", "05.03.2024 14:07", "4455", "2", "AM", "M", "Íbúðarhús", "05/03/2024",
                           "Sandvellir 1", "1", "a18", "a19"}));
    EXPECT_EQ(QList<int>({r.FjoldiEigna, r.Gerd, r.Notkun, r.Skraningaradili, r.Skjalanumer}),
              QList<int>({2, 4, 310, 17, 55}));
    // The next part keeps nothing of this one's numbers.
    OpnaMatshluta(baserecord::kLandnr, "04", 0);
    // "3.6" is expected as 4, so a fraction is rounded and not cut off. The four zeros also show
    // that 4, 310, 17 and 55 of part 03 are gone.
    EXPECT_EQ(QList<int>({r.FjoldiEigna, r.Gerd, r.Notkun, r.Skraningaradili, r.Skjalanumer}),
              QList<int>({4, 0, 0, 0, 0}));
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
    EXPECT_EQ(gVistunarkodiStofn, 0);
}

TEST_F(BaseRecord, AFoundPartIsPaintedUnchangedWithItsNumberFixed)
{
    hub({{"01"}});
    Reply160 part;
    // This one value decides both the text of cmbTypa and which of the usage and type fields is
    // visible.
    part.rymi = "1";
    serve(part);
    frmSMhl *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gVistunarkodiStofn, UPPFAERA_MATSHLUTA);
    // 0 means unchanged and -1 changed. Filling the fields must not count as an edit, or closing
    // an untouched window would ask about saving.
    EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), 0);
    EXPECT_EQ(w->windowTitle(), "Matshluti - stofn");
    const QStringList texts{c<QLineEdit>("txtPStadgr")->text(), c<QLineEdit>("txtPLodNafn")->text(),
                            c<QLineEdit>("txtPLandnr")->text(), c<QLineEdit>("txtPMhl")->text(),
                            c<QLineEdit>("txtPHeinum")->text(), c<QLineEdit>("txtHeiti")->text(),
                            c<QLineEdit>("txtPNotk")->text(),   c<QLineEdit>("txtIGerd")->text(),
                            c<QLineEdit>("txtTexti")->text(),   c<QLineEdit>("txtIEfjold")->text(),
                            c<QLineEdit>("txtPBreytt")->text(), c<QLineEdit>("txtPSkjal")->text(),
                            c<QLineEdit>("txtPHeim")->text(),   c<QLineEdit>("datDags")->text()};
    EXPECT_EQ(texts, QStringList({"1000-01 00000010", "Sandvellir", "L100200", "01", "4455", "Sandvellir 1", "310",
                                  "4", "Íbúðarhús", "2", "05.03.2024 14:07", "55", "17", "05.03.2024"}));
    EXPECT_EQ(QStringList({c<QComboBox>("cmbTypa")->currentText(), c<QComboBox>("cmbUpphaf")->currentText(),
                           c<QComboBox>("cmbTegund")->currentText(), c<QComboBox>("cmbAdferd")->currentText()}),
              QStringList({"1: Engin notarými", "AM: Mannvirki", "M:Bygging", "1: Skráningartafla"}));
    // Rými 1 shows the usage field where the type field stands.
    EXPECT_TRUE(c<QLineEdit>("txtPNotk")->isVisibleTo(w));
    EXPECT_FALSE(c<QLineEdit>("txtIGerd")->isVisibleTo(w));
    // The two fields share one place, so exactly one of them may be visible at a time; with both
    // shown, one would cover the other.
    EXPECT_EQ(c<QLineEdit>("txtPNotk")->pos(), c<QLineEdit>("txtIGerd")->pos());
    EXPECT_TRUE(c<QLineEdit>("txtPMhl")->isReadOnly());
    EXPECT_FALSE(c<QComboBox>("cmbUpphaf")->isEnabled());
    EXPECT_FALSE(c<QWidget>("frGjaldtaka")->isVisibleTo(w));
    // The fee decision is asked for with parcel and part as separate fields, unlike the joined key
    // of 160. None is registered here, so the frame stays hidden.
    EXPECT_EQ(sent({390}), QStringList{"390\t0\t100200;01;"});
    EXPECT_TRUE(c<QLineEdit>("txtPHeinum")->hasFocus());
}

TEST_F(BaseRecord, ARegisteredFeeDecisionShowsForAnExistingPart)
{
    hub({{"01"}});
    // The rules are cleared before the new ones are set; cleared later, the replies of 160 and 390
    // would go with them.
    server.clearRules();
    serve(Reply160());
    // The first field "N" checks option 1, the third is the explanation, and the fourth is the
    // user number shown in the title.
    server.on(390, "100200;01;").reply({"N;N;Landbúnaður;17;"});
    frmSMhl *w = open();
    ASSERT_NE(w, nullptr);
    auto *frame = c<FeeFrame>("frGjaldtaka");
    EXPECT_TRUE(frame->isVisibleTo(w));
    EXPECT_TRUE(frame->opGjald(1)->isChecked());
    EXPECT_EQ(frame->txtSkyring()->text(), "Landbúnaður");
    EXPECT_EQ(frame->title(), "Gjaldtaka skráð af notanda (17)");
}

TEST_F(BaseRecord, AMissingPartIsCreatedAfterTheHubsLastPart)
{
    // Part 07 is asked for but is not in the hub. Its key serves the fetch and the name lookup,
    // while the new part's number comes from the hub's last row.
    const QString lykill = baserecord::kLandnr + QStringLiteral("07;1;");
    struct Case
    {
        const char *name;
        QString last;          // the hub's last part
        int answer;            // to "skrá nýjan matshluta ?"
        bool nameFound;        // 654 answers
        QString mhl;           // the part formed; empty: none
        QString heinum, heiti; // what the window shows
    };
    // Answer 6 is Yes and 7 is No. With "09" last and Yes, the new part is "10", whatever number
    // was asked for; with "99" last, Yes forms nothing either.
    const Case cases[] = {
        {"09 to 10", "09", 6, true, "10", "1234567", "Sandvellir land"},
        {"03 to 04", "03", 6, true, "04", "1234567", "Sandvellir land"},
        {"no name", "03", 6, false, "04", "0", "Fannst ekki"},
        {"No", "03", 7, true, "", "", ""},
        {"99 is the last", "99", 6, true, "", "", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(390).prefix().result(100);
        server.on(160, lykill).result(100).sql(100);
        // The reply is longer than what is shown: "12345678" is expected as "1234567", and the
        // name loses its trailing blank. Without a reply the number is "0" and the name "Fannst
        // ekki".
        if (k.nameFound)
            server.on(654, lykill).reply({"12345678;Sandvellir land ;"});
        else
            server.on(654, lykill).sql(100);
        hub({{"01"}, {k.last}});
        // A value that neither outcome sets, so the check for 17 below proves that a part not
        // formed left the save code alone.
        gVistunarkodiStofn = 17;
        gLandeignHeiti = "Sandvellir";
        boxes->answer(k.answer);

        frmSMhl *w = open("07");
        // At least one box, since Yes after part 99 brings a second one saying that no number is
        // free.
        ASSERT_GE(boxes->count(), 1);
        EXPECT_EQ(boxes->shown().first().text, "Færsla fannst ekki,\nskrá nýjan matshluta ?");
        EXPECT_EQ(boxes->shown().first().style, 4);
        if (k.mhl.isEmpty()) {
            // Nothing formed, nothing more sent, the save code as it was.
            EXPECT_EQ(w, nullptr);
            EXPECT_EQ(frmSMhl::loaded(), nullptr);
            EXPECT_EQ(sent({654, 558}), QStringList());
            EXPECT_EQ(gVistunarkodiStofn, 17);
            if (k.answer == 6) {
                EXPECT_EQ(boxes->last().text, "Ekkert matshlutanúmer er laust: síðasti matshluti er 99.");
            }
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sent({654}), QStringList{"654\t1\t" + lykill});
        EXPECT_EQ(gVistunarkodiStofn, NYSKRA_MATSHLUTA);
        // A new part counts as changed from the start, so leaving it unsaved brings the save
        // question even when nothing was typed.
        EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), -1);
        // The name found replaces the shared parcel name set above; when none is found, "Fannst
        // ekki" replaces it too.
        EXPECT_EQ(gLandeignHeiti, k.heiti);
        EXPECT_EQ(QStringList({c<QLineEdit>("txtPMhl")->text(), c<QLineEdit>("txtPHeinum")->text(),
                               c<QLineEdit>("txtHeiti")->text(), c<QLineEdit>("txtPLodNafn")->text(),
                               c<QLineEdit>("txtIGerd")->text(), c<QLineEdit>("txtPNotk")->text(),
                               c<QLineEdit>("txtPHeim")->text(), c<QLineEdit>("txtIEfjold")->text(),
                               c<QLineEdit>("txtPSkjal")->text(), c<QLineEdit>("txtPBreytt")->text(),
                               c<QLineEdit>("datDags")->text()}),
                  QStringList({k.mhl, k.heinum, k.heiti, k.heiti, "0", "0", "2001", "0", "0", "",
                               QDate::currentDate().toString("dd.MM.yyyy")}));
        EXPECT_EQ(QStringList({c<QComboBox>("cmbTypa")->currentText(), c<QComboBox>("cmbUpphaf")->currentText(),
                               c<QComboBox>("cmbTegund")->currentText(), c<QComboBox>("cmbAdferd")->currentText()}),
                  QStringList({"2: Notarými", "SV: Sívinnsla", "M:Bygging", "1: Skráningartafla"}));
        // Here the type field stands and the usage field is hidden, the reverse of a part with
        // Rými 1.
        EXPECT_TRUE(c<QLineEdit>("txtIGerd")->isVisibleTo(w));
        EXPECT_FALSE(c<QLineEdit>("txtPNotk")->isVisibleTo(w));
        // The number of a new part can still be changed, while that of a found part is fixed.
        EXPECT_FALSE(c<QLineEdit>("txtPMhl")->isReadOnly());
        EXPECT_TRUE(c<QWidget>("frGjaldtaka")->isVisibleTo(w));
        // A new part asks for no fee decision of its own.
        EXPECT_EQ(sent({390}), QStringList());
        // The window goes before the next case, which must open its own; left loaded, it would
        // also fail the check that nothing is loaded.
        frmSMhl::unloadWindow();
    }
}

TEST_F(BaseRecord, AMissingPartIsOnlyReportedOutsideTheWorkingDatabaseOrWithoutTheRight)
{
    // Each pair takes away one condition and keeps the other, so either one missing is enough to
    // prevent the question.
    for (auto [grunnur, maBreyta] : {std::pair{0, 1}, std::pair{1, 0}}) {
        server.clearLog();
        boxes->clear();
        korvall::test::setShared(gGagnagrunnur, grunnur);
        gMaBreyta = maBreyta;
        server.on(160).prefix().result(100).sql(100);
        EXPECT_EQ(open("05"), nullptr);
        // Exactly one box: the plain report takes the place of the question, and no name is looked
        // up.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Færsla fannst ekki");
        EXPECT_EQ(boxes->last().style, 0);
        EXPECT_EQ(sent({654}), QStringList());
    }
}

TEST(BaseRecordRules, PartNumberCheck)
{
    // Length decides, not digits: "AB" passes and "7" does not. A trailing blank is not counted,
    // so "15 " passes, and "0" is the one single character accepted.
    const std::pair<QString, bool> cases[] = {
        {"7", false}, {"07", true}, {"10", true},  {"99", true}, {"0", true},
        {"010", false}, {"15 ", true}, {"", false}, {"AB", true}, {"100", false},
    };
    for (const auto &[text, ok] : cases)
        EXPECT_EQ(vl::erGiltMatshlutanumer(text), ok) << text.toStdString();
}

TEST(BaseRecordRules, UsageListsByKind)
{
    struct Case
    {
        QString kind;
        bool button;
        QString code;
        // The range of codes the list offers, both ends as sent in the list request.
        int from, to; // -1: no list
    };
    // The flag is false for "?" and true for the picker button. For M a numeric code in the field
    // moves the start for "?" only: "310" gives 310 to 999, while an empty or unreadable code, or
    // the button, gives 200 to 999. R has a list from the button only, and an empty kind has none.
    const Case cases[] = {
        {"M:Bygging", false, "310", 310, 999}, {"M:Bygging", false, "", 200, 999},
        {"M:Bygging", false, "abc", 200, 999}, {"M:Bygging", true, "310", 200, 999},
        {"O:Hlunnindi", false, "", 100, 200},  {"O:Hlunnindi", true, "", 100, 200},
        {"P:Flötur", false, "", 200, 500},     {"P:Flötur", true, "", 200, 500},
        {"R:Landréttindi", false, "", -1, -1}, {"R:Landréttindi", true, "", 0, 99},
        {"", false, "", -1, -1},               {"", true, "", -1, -1},
    };
    for (const Case &c : cases) {
        const auto bil = vl::notkunarbil(c.kind, c.button, c.code);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.kind).arg(c.button).arg(c.code).toStdString());
        // A start of 0 is a real list, as for R with the button; only -1 stands for none.
        ASSERT_EQ(bil.has_value(), c.from >= 0);
        if (bil) {
            EXPECT_EQ(std::pair(bil->fra, bil->til), std::pair(c.from, c.to));
        }
    }
}

TEST(BaseRecordRules, NextPartNumber)
{
    // The number after the last one, padded to two digits: "03" gives "04" and "09" gives "10". An
    // empty hub starts at "01", and nothing follows "99".
    const std::pair<QString, QString> cases[] = {
        {"", "01"}, {"03", "04"}, {"09", "10"}, {"10", "11"}, {"98", "99"}, {"99", ""},
    };
    // No number is compared as an empty text, which is how the table writes the case of "99".
    for (const auto &[last, next] : cases)
        EXPECT_EQ(vl::naestaMatshlutanumer(last).value_or(QString()), next) << last.toStdString();
}
