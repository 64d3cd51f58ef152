// The owner dialog by itself: the owner-number rules (rights, the register's owners,
// padding, holders), the name lookup and the share proposed, and what saving and
// leaving send and show.
#include "test_ownerdialogfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "inseig.h"
#include "messages.h"
#include "statusline.h"
#include "useraction.h"
#include "userpace.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <optional>

using namespace eigandi;

namespace {

// The beginning of the rights request, up to the key: the tests append the property or parcel
// number and a semicolon.
const QString k114 = QStringLiteral("114\t0\t5;KORVALL;STADFESTA_STOFNHLUTA;L;");

// Today in the form the record's dates have while the date sign is a full stop.
QString idag()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// One typed owner number, the state it is judged in and the outcome. Of the values of rettindi, 0
// is no right, 1 a right that has the register asked through 288 as well, and 2 a right that
// stands without that question.
struct NumerTilvik
{
    const char *heiti;
    int hamur;                   // 2 a property's owner, 1 a parcel's
    QString slegid;
    int rettindi;                // 114's answer
    std::optional<int> eigendur; // 288's answer; none: the request fails
    bool maBreyta;               // gMaBreytaGognum
    bool enter;                  // Enter, or the focus taken to the share field
    QString synt;                // the field afterwards
    bool gilt;
    QStringList sent288;         // 288 requests
};

} // namespace

TEST_F(OwnerDialog, OwnerNumberRules)
{
    const QString fast = QStringLiteral("288\t0\t2301501;5;");
    const QString land = QStringLiteral("288\t0\t100230;5;");
    // One or two digits are filled up to three: with a right as an owner, 7 to 007, without it as
    // a holder, 7 to 207. Three digits are taken as typed. The owner number 105 is refused without
    // the right, when 288 counts owners and when 288 fails; the holder number 205 stands even
    // without the right or with owners in the register.
    const NumerTilvik tilvik[] = {
        {"one digit, right held", 2, "7", 1, 0, true, true, "007", true, {fast}},
        {"one digit, no right", 2, "7", 0, 0, true, true, "207", true, {}},
        {"two digits, right other than 1 asks no 288", 2, "15", 2, std::nullopt, true, true, "015", true, {}},
        {"two digits, no right, on leaving", 2, "15", 0, 0, true, false, "215", true, {}},
        {"owner without the right", 2, "105", 0, 0, true, true, "105", false, {}},
        {"owner with the right, on leaving", 2, "105", 2, std::nullopt, true, false, "105", true, {}},
        {"owner while the register has owners", 2, "105", 1, 3, true, true, "105", false, {fast}},
        {"owner while the register cannot tell", 2, "105", 1, std::nullopt, true, true, "105", false, {fast}},
        {"owner, no register check on viewed data", 2, "105", 1, 3, false, true, "105", true, {}},
        {"holder while the register has owners", 2, "205", 1, 3, true, true, "205", true, {fast}},
        {"holder without the right, on leaving", 2, "205", 0, 0, true, false, "205", true, {}},
        {"zero", 2, "000", 2, std::nullopt, true, true, "000", false, {}},
        {"blank, on leaving", 2, "", 2, std::nullopt, true, false, "", false, {}},
        {"a parcel's owner asks about the parcel", 1, "105", 1, 0, true, true, "105", true, {land}},
    };
    for (const NumerTilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        server.clearRules();
        server.clearLog();
        gEigandaHamur = t.hamur;
        gFastanumer = kFastanumer;
        // In the property cases the two keys differ, which shows that 114 takes gEigandaLykill
        // while 288 takes gFastanumer.
        gEigandaLykill = t.hamur == 1 ? yfirlit::kLandnr : QStringLiteral("2301502");
        gMaBreytaGognum = t.maBreyta ? 1 : 0;
        rettindi(t.rettindi);
        // Without a rule the 288 request fails, which is not the same as an answer of 0 owners: a
        // failure refuses 105, a 0 lets it stand.
        if (t.eigendur)
            eigendurISkra(t.hamur == 1 ? yfirlit::kLandnr : kFastanumer, *t.eigendur);
        opna();
        // An accepted number has to clear this earlier text, a refused one has to replace it.
        SkrifaStodulinu(QStringLiteral("áður"));
        const int beeps = korvall::beepCount();

        slaInn("PICeignr", t.slegid);
        if (t.enter)
            lykill(Qt::Key_Return);
        else
            fara("PICepros");

        EXPECT_EQ(texti("PICeignr"), t.synt);
        // Enter leads on to the identity number, the other way goes straight to the share. A
        // refused number keeps or draws back the focus in both.
        EXPECT_EQ(fokus(), t.gilt ? (t.enter ? "PICkt" : "PICepros") : "PICeignr");
        EXPECT_EQ(korvall::statusLineText(), t.gilt ? "" : "Ólöglegt eigandanúmer");
        EXPECT_EQ(korvall::beepCount() - beeps, t.gilt ? 0 : 1);
        // The rights are asked for once per dialog, also when the number is blank or zero.
        EXPECT_EQ(sent({114}), QStringList{k114 + gEigandaLykill + ";"});
        EXPECT_EQ(sent({288}), t.sent288);
        // The next case opens a dialog of its own, so no text or focus is carried over.
        delete dialog.data();
    }
}

namespace {

// One way out of the identity number and what it does to name, share and focus. An empty summulina
// goes with the cases where no share sum is to be asked for.
struct NafnTilvik
{
    const char *heiti;
    int hamur;
    const char *hvernig; // "Enter", "Tab" or "leave"
    QString kennitala;
    QString svar;        // 153's name; empty: nobody found
    QString summulina;   // the share-sum line served for the key
    QString nafnEftir;
    QString hlutEftir;
    QString fokusEftir;
    QStringList sent;    // 153, 196 and 197
};

} // namespace

TEST_F(OwnerDialog, NameLookupAndShareProposed)
{
    const QString ktSent = QStringLiteral("153\t1\t0101302989");
    const QString ktOthekkt = QStringLiteral("153\t1\t1111111119");
    // The share proposed is what field 3 leaves of 100: 100 - 75,0000 = 25,0000 and 100 - 33,3333
    // = 66,6667. A sum of 112,5000 leaves nothing, so 0,0000 is set. Enter and Tab fetch the name
    // and propose a share for a new owner; leaving the field another way takes the name alone. An
    // unknown number holds the focus either way, but only leaving empties the name.
    const NafnTilvik tilvik[] = {
        {"Enter: a property's share left", 2, "Enter", kKennitala, kNafn, "100,0000;40,0000;75,0000", kNafn,
         "25,0000", "PICepros", {ktSent, "196\t1\t2301501"}},
        {"Tab: a parcel's share left", 1, "Tab", kKennitala, kNafn, "0,0000;0,0000;33,3333", kNafn, "66,6667",
         "PICepros", {ktSent, "197\t1\t100230"}},
        {"sum over 100 proposes nothing", 2, "Enter", kKennitala, kNafn, "100,0000;0,0000;112,5000", kNafn, "0,0000",
         "PICepros", {ktSent, "196\t1\t2301501"}},
        {"a change keeps its share", 4, "Enter", kKennitala, kNafn, "", kNafn, "12,5000", "PICepros", {ktSent}},
        {"Enter on an unknown number changes nothing", 2, "Enter", "1111111119", "", "", "Fyrri Nafn", "12,5000",
         "PICkt", {ktOthekkt}},
        {"leaving an unknown number empties the name", 2, "leave", "1111111119", "", "", "", "12,5000", "PICkt",
         {ktOthekkt}},
        {"leaving a known number takes the name only", 2, "leave", kKennitala, kNafn, "", kNafn, "12,5000",
         "PICepros", {ktSent}},
    };
    for (const NafnTilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        server.clearRules();
        gEigandaHamur = t.hamur;
        gFastanumer = kFastanumer;
        gEigandaLykill = t.hamur == 1 ? yfirlit::kLandnr : QStringLiteral("2301502");
        gFokusSettur = true;
        rettindi(0);
        nafn(t.kennitala, t.svar);
        if (!t.summulina.isEmpty())
            hlutasumma(t.hamur == 1 ? gEigandaLykill : gFastanumer, t.summulina);
        opna();
        fara("PICeignr");
        // 201 is a holder's number and is accepted without the right, so Enter can move on to the
        // identity number.
        slaInn("PICeignr", "201");
        lykill(Qt::Key_Return);
        // These stand for earlier contents, so a field still showing them afterwards was left
        // alone by the lookup.
        dialog->findChild<QLineEdit *>("PICnafn")->setText("Fyrri Nafn");
        dialog->findChild<QLineEdit *>("PICepros")->setText("12,5000");
        server.clearLog();
        boxes->clear();

        slaInn("PICkt", t.kennitala);
        // QByteArray compares the characters; == between two char pointers would compare
        // addresses.
        if (QByteArray(t.hvernig) == "leave")
            fara("PICepros");
        else
            lykill(QByteArray(t.hvernig) == "Tab" ? Qt::Key_Tab : Qt::Key_Return);

        EXPECT_EQ(texti("PICnafn"), t.nafnEftir);
        EXPECT_EQ(texti("PICepros"), t.hlutEftir);
        EXPECT_EQ(fokus(), t.fokusEftir);
        EXPECT_EQ(sent({153, 196, 197}), t.sent);
        QStringList box;
        if (t.svar.isEmpty())
            box << "Viðkomandi fannst ekki";
        // This box comes from reading the share sum and shows its third field.
        if (t.summulina.endsWith("112,5000"))
            box << "Umráðendahlutur 112,5000%";
        EXPECT_EQ(boxes->texts(), box);
        delete dialog.data();
    }
}

TEST_F(OwnerDialog, ANewPropertyOwnersRecord)
{
    nyrEigandi(0);

    // No share is typed: the 25,0000 in the record is the proposal, what the sum of 75,0000 leaves
    // of 100. The typed 7 is saved as the holder number 207.
    skraAlla("7", kKennitala);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Staðfesta skráningu");
    EXPECT_EQ(boxes->last().style, 4 + 32);
    // The name from the register cleaned of ";"; title, fee share and fee title of a new
    // owner, an empty reference, the two blanks and today twice.
    EXPECT_EQ(sent({552, 555, 553}), QStringList{"552\t0\t2301501;207;0101302989;Nýr Eigandi,ehf;25,0000;21;0;21;;  ;"
                                                 + idag() + ";" + idag() + ";5;"});
    // After saving, the status line shows the share sum read for the key.
    EXPECT_EQ(korvall::statusLineText(), "%=75,0000");
}

// Enter in the identity number is a move to the share, as Tab is, however long its name
// read (153) takes: the share the user types after it, while the read waits, is the
// share saved, and nothing is said to be not taken.
TEST_F(OwnerDialog, TheShareTypedAfterEnterWhileTheNameIsReadIsSaved)
{
    // With no hold the name comes at once; the longer holds let the digits of the share arrive
    // while the read is still waiting.
    for (const int hold : {0, 250, 2000}) {
        SCOPED_TRACE(testing::Message() << "name read held " << hold << " ms");
        server.clearLog();
        nyrEigandi(0);
        slaInn("PICeignr", "7");
        lykill(Qt::Key_Return);
        ASSERT_EQ(fokus(), "PICkt");
        QWidget *kt = QApplication::focusWidget();
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        // Blanked, so that a notice of keys not taken can only come from the typing below.
        SkrifaStodulinu(QString());
        {
            korvall::test::ServerTakesTime slow(server, {153}, hold);
            // The whole sequence is laid out beforehand and aimed at the identity field, also the
            // 30 that follows Enter. Those two digits must nevertheless end up in the share field.
            std::vector<korvall::test::UserAtPace::Step> steps = korvall::test::typedAtPace(kt, kKennitala, 60);
            steps.push_back({60, [kt] { korvall::test::windowKey(kt, Qt::Key_Return); }});
            for (auto &step : korvall::test::typedAtPace(kt, QStringLiteral("30"), 60))
                steps.push_back(std::move(step));
            korvall::test::UserAtPace user(std::move(steps));
            // The typing has to end inside this block, while the delayed server and the typing
            // user both still exist.
            ASSERT_TRUE(user.finish());
        }
        EXPECT_EQ(fokus(), "PICepros");
        EXPECT_EQ(texti("PICepros"), "30");
        EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()))
            << korvall::statusLineText().toStdString();
        lykill(Qt::Key_Return);
        lykill(Qt::Key_Return);
        // The share is 30,0000 and not the 25,0000 proposed for this owner: what the user types
        // during the wait wins over what the read brings.
        EXPECT_EQ(sent({552}), QStringList{"552\t0\t2301501;207;0101302989;Nýr Eigandi,ehf;30,0000;21;0;21;;  ;"
                                            + idag() + ";" + idag() + ";5;"});
        delete dialog.data();
    }
}

TEST_F(OwnerDialog, AParcelsOwnerGoesUnderTheLandNumber)
{
    gEigandaHamur = 1;
    gFastanumer = "2301599"; // left from earlier work: not this record's key
    gEigandaLykill = yfirlit::kLandnr;
    rettindi(2);
    nafn(kKennitala, kNafn);
    hlutasumma(yfirlit::kLandnr, "0,0000;0,0000;50,0000");
    server.on(555).prefix();
    opna();
    EXPECT_EQ(dialog->windowTitle(), "Skrá eiganda á landeign");
    boxes->answer(6);

    // With the right held, 12 becomes the owner number 012. The sum of 50,0000 would leave a
    // proposal of 50,0000, but the typed 30 replaces it.
    skraAlla("12", kKennitala, "30");

    EXPECT_EQ(sent({552, 555, 553}), QStringList{"555\t0\t100230;012;0101302989;Jón Jónsson;30,0000;21;0;21;;  ;"
                                                 + idag() + ";" + idag() + ";5;"});
    // The sum is read twice, once for the proposal and once for the status line after saving.
    EXPECT_EQ(sent({196, 197}), (QStringList{"197\t1\t100230", "197\t1\t100230"}));
    EXPECT_EQ(korvall::statusLineText(), "%=50,0000");
}

TEST_F(OwnerDialog, RefusedRegistrationSaysSoAndTheDialogCloses)
{
    gEigandaHamur = 2;
    gFastanumer = kFastanumer;
    rettindi(0);
    nafn(kKennitala, kNafn);
    server.on(552).prefix().sql(268);
    opna();
    boxes->answer(6);

    skraAlla("201", kKennitala, "10");

    EXPECT_FALSE(dialog->isVisible());
    // Here 268 is shown as a bare number, whereas SkraEiganda on a filled overview words it as a
    // hint about the owner number.
    EXPECT_EQ(korvall::statusLineText(), "Aðgerð tókst ekki (268)");
    // After this refusal no second sum is read on closing, so the status text is not written over.
    EXPECT_EQ(sent({196}), QStringList{"196\t1\t2301501"}) << "only the proposal's sum";
}

// A registration the server refuses in the result field is told by its cause when the
// press ends, whatever the dialog wrote after it (the share sum it shows when the
// record closes says nothing of the refusal).
TEST_F(OwnerDialog, ARegistrationRefusedInTheResultFieldIsToldByItsCause)
{
    // The 5 is the result field that 552 is to answer with.
    nyrEigandi(5);

    skraAlla("7", kKennitala);

    // The cause may be told in a box or on the status line, so both are searched together.
    QStringList words = boxes->texts();
    words << korvall::statusLineText();
    const QString said = words.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("beiðni 552")) && said.contains(QStringLiteral("5")))
        << said.toStdString();
    EXPECT_NE(korvall::statusLineText(), "%=75,0000");
}

TEST_F(OwnerDialog, NothingIsSentWithoutANameOrAYes)
{
    // Two characters are too few for a name: the question is never put and the dialog stays open
    // for correction. A No also sends nothing, but it closes the dialog.
    struct Tilvik
    {
        const char *heiti;
        QString nafn;
        int svar; // to "Staðfesta skráningu"; 0: not asked
        bool opinn;
        QStringList boxar;
    } const tilvik[] = {
        {"a name of two characters", "Jó", 0, true, {"Eiganda vantar"}},
        {"No to the question", kNafn, 7, false, {"Staðfesta skráningu"}},
    };
    for (const Tilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        gEigandaHamur = 2;
        gFastanumer = kFastanumer;
        rettindi(0);
        nafn(kKennitala, t.nafn);
        opna();
        if (t.svar)
            boxes->answer(t.svar);

        skraAlla("201", kKennitala, "10");

        EXPECT_EQ(dialog->isVisible(), t.opinn);
        EXPECT_EQ(boxes->texts(), t.boxar);
        // 196 is not in the list, because the share proposal asks for the property's sum before
        // saving is tried.
        EXPECT_EQ(sent({552, 555, 553, 197}), QStringList{});
        delete dialog.data();
    }
}

TEST_F(OwnerDialog, LeavingShowsTheKeysShareSumWhateverTheFields)
{
    // Til baka and Esc leave even from an owner number that may not stand.
    struct Tilvik
    {
        const char *heiti;
        int hamur;
        bool esc;
        QString sent;
    } const tilvik[] = {
        {"a property's, by the button", 2, false, "196\t1\t2301501"},
        {"a parcel's, by Esc", 1, true, "197\t1\t100230"},
    };
    for (const Tilvik &t : tilvik) {
        SCOPED_TRACE(t.heiti);
        server.clearRules();
        server.clearLog();
        gEigandaHamur = t.hamur;
        gFastanumer = kFastanumer;
        // Both keys are set in both cases, so the request shows which one the mode picks:
        // gFastanumer in mode 2, gEigandaLykill in mode 1.
        gEigandaLykill = yfirlit::kLandnr;
        rettindi(0);
        hlutasumma(t.hamur == 1 ? gEigandaLykill : gFastanumer, "0,0000;0,0000;60,0000");
        opna();
        slaInn("PICeignr", "105");
        if (t.esc)
            lykill(Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QWidget *>("HaettaCMD"), Qt::LeftButton);
        // Lets work that leaving has put in the event queue run before the checks.
        QCoreApplication::processEvents();

        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // With 114 in the list, this also shows that the owner number is not judged on the way
        // out: the sum is the only one of these requests sent.
        EXPECT_EQ(sent({114, 196, 197, 552, 555}), QStringList{t.sent});
        EXPECT_EQ(korvall::statusLineText(), "%=60,0000");
        delete dialog.data();
    }
}
