// The base-record window's save, conversion into land rights, fee decision, closing
// and page keys, driven as a user would against the fake server.
#include "baserecordfixture.h"

#include "faerslur.h"
#include "feeframe.h"
#include "frmeydamhl.h"
#include "frmsmhl.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using baserecord::BaseRecord;
using baserecord::HubRow;
using baserecord::Reply160;
using korvall::test::typeText;

namespace {

class BaseRecordSave : public BaseRecord
{
protected:
    void click(const char *button) { QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton); }
    // The text of a field replaced by typing, as the user does.
    void retype(const char *field, const QString &text)
    {
        auto *edit = c<QLineEdit>(field);
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    // Part 01 of the hub opened, with the existing part's reply.
    frmSMhl *openExisting(const Reply160 &reply = Reply160())
    {
        hub({{"01"}, {"02"}, {"03"}});
        serve(reply);
        frmSMhl *w = open("01");
        EXPECT_NE(w, nullptr);
        server.clearLog();
        return w;
    }
    // A new part formed after the hub's last one ("03"), so numbered "04".
    frmSMhl *openNew()
    {
        hub({{"01"}, {"02"}, {"03"}});
        server.on(160, "10020009;1;").result(100).sql(100);
        server.on(654, "10020009;1;").reply({"1234567;Sandvellir;"});
        boxes->answer(6);
        frmSMhl *w = open("09");
        EXPECT_NE(w, nullptr);
        server.clearLog();
        boxes->clear();
        return w;
    }
    bool isOpen() const { return frmSMhl::loaded() != nullptr; }
    // The server takes a transaction's begin, commit and rollback.
    void transactions()
    {
        for (int code : {501, 502, 503})
            server.on(code).result(0);
    }
};

// The requests of a conversion's transaction.
const QString kBegin = QStringLiteral("501\t0\t");
const QString kCommit = QStringLiteral("502\t0\t");
const QString kRollback = QStringLiteral("503\t0\t");

} // namespace

TEST_F(BaseRecordSave, SaveTextsOfANewAndAnExistingPart)
{
    server.on(558).prefix().result(0);
    server.on(559).prefix().result(0);

    // A new part: its defaults, the typed type code, the acting user; both codes sent.
    openNew();
    retype("txtIGerd", "4");
    click("butNyskra");
    EXPECT_EQ(sent({558, 559, 389}), QStringList{"558\t0\t100200;04;1234567;0;2;SV;M;4;0;;2001;0;1;"});
    EXPECT_EQ(gVistunarkodiStofn, UPPFAERA_MATSHLUTA);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(hubReloads, QStringList{"100200;1;0;0"});

    // An existing part: the acting user, not the registrant read; the free text made
    // safe for the record.
    hubReloads.clear();
    Reply160 part;
    part.rymi = "1";
    openExisting(part);
    retype("txtTexti", "Hús; með; bílskúr");
    click("butNyskra");
    EXPECT_EQ(sent({558, 559, 534}),
              QStringList{"559\t0\t100200;01;4455;2;1;AM;M;4;310;Hús  með, bílskúr;2001;55;1;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(hubReloads.size(), 1);
}

TEST_F(BaseRecordSave, ASeparatorPutInACodeFieldNeverAddsAField)
{
    using korvall::test::Entry;
    server.on(558).prefix().result(0);
    server.on(559).prefix().result(0);
    const QString existing = QStringLiteral("100200;01;4455;2;1;AM;M;4;310;Íbúðarhús;2001;55;1;");
    const QString created = QStringLiteral("100200;04;1234567;0;2;SV;M;0;0;;2001;0;1;");
    const struct
    {
        const char *name;
        bool newPart;
        const char *field;
        QString text;
        int position;
        QString typed; // what the save sends of the text typed over the field's own; a
                       // paste or a drop holding ";" is refused whole
    } cases[] = {
        {"usage code", false, "txtPNotk", "3;10", 9, "310"},
        {"type code, first character", true, "txtIGerd", ";4", 8, "4"},
        {"new part number", true, "txtPMhl", "0;5", 2, "05"},
    };
    for (const auto &k : cases) {
        for (const Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
            SCOPED_TRACE(std::string(k.name) + " " + korvall::test::entryName(how));
            Reply160 part;
            part.rymi = "1";
            if (k.newPart)
                openNew();
            else
                openExisting(part);
            auto *edit = c<QLineEdit>(k.field);
            focus(edit);
            edit->selectAll();
            korvall::test::enterText(edit, k.text, how);
            leave(edit);
            click("butNyskra");
            const QStringList lines = sent({558, 559});
            ASSERT_EQ(lines.size(), 1);
            const QString payload = lines.first().section(QLatin1Char('\t'), 2);
            EXPECT_EQ(korvall::test::fieldCount(payload), 13);
            QStringList expected = (k.newPart ? created : existing).split(QLatin1Char(';'));
            if (how == Entry::Typed)
                expected[k.position - 1] = k.typed;
            EXPECT_EQ(payload.split(QLatin1Char(';')), expected);
            if (isOpen())
                frmSMhl::unloadWindow();
            server.clearLog();
            boxes->clear();
        }
    }
}

TEST_F(BaseRecordSave, ACodeThatTookASeparatorByCodeRefusesTheSaveByName)
{
    // Text put into a field by code passes no widget check: the save meets it, sends
    // nothing and keeps the window with the user's edits.
    server.on(559).prefix().result(0);
    Reply160 part;
    part.rymi = "1";
    openExisting(part);
    c<QLineEdit>("txtPNotk")->setText(QStringLiteral("3;10"));
    boxes->clear();
    click("butNyskra");
    EXPECT_EQ(sent({558, 559}), QStringList());
    EXPECT_EQ(boxes->texts(), QStringList{"Reitur „Notkun“ inniheldur óleyfilegt tákn"});
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), -1);
    EXPECT_EQ(hubReloads, QStringList());
}

TEST_F(BaseRecordSave, SaveOutcomes)
{
    struct Case
    {
        const char *name;
        int result, sql;
        bool stays;
        QString box;    // empty: none
        QString status; // the status line after
    };
    const Case cases[] = {
        {"saved", 0, 0, false, "", "Færsla uppfærð"},
        // The window's own box tells the refusal; the status line keeps it.
        {"usage units", 3, 0, true, "Færslu ekki breytt. Matshluti er með 3 notaeiningar",
         "Tókst ekki að uppfæra færslu, svarkóði 3 (beiðni 559)"},
        // The request frame's own message stands, with no message of the window's.
        {"SQL failure", 391, 391, true, "Vantar gildi í eitthvert sviðið",
         "Tókst ekki að uppfæra færslu, sqlvilla: 391 (beiðni 559)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.on(390).prefix().result(100);
        server.on(559).prefix().result(k.result).sql(k.sql);
        openExisting();
        boxes->clear();
        retype("txtTexti", "Nýr texti");
        const int beeps = korvall::beepCount();
        click("butNyskra");
        EXPECT_EQ(sent({559}).size(), 1);
        ASSERT_EQ(isOpen(), k.stays);
        EXPECT_EQ(boxes->texts(), k.box.isEmpty() ? QStringList() : QStringList{k.box});
        EXPECT_EQ(korvall::statusLineText(), k.status);
        if (k.stays) {
            EXPECT_GT(korvall::beepCount(), beeps);
            // The edit is kept, still marked, and the part still an existing one.
            EXPECT_EQ(c<QLineEdit>("txtTexti")->text(), "Nýr texti");
            EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), -1);
            EXPECT_EQ(gVistunarkodiStofn, UPPFAERA_MATSHLUTA);
            frmSMhl::unloadWindow();
        }
    }
}

TEST_F(BaseRecordSave, ConversionIntoLandRights)
{
    struct Case
    {
        const char *name;
        QString stored;  // the kind read
        int answer;      // to the conversion question; 0: none asked
        bool refused;    // 534 refused
        QStringList sent;
    };
    const QString keep = "100200;01;4455;2;2;AM;R;4;310;Íbúðarhús;2001;55;1;";
    // The conversion and the record go in one transaction.
    const Case cases[] = {
        {"declined", "M", 7, false, {}},
        {"refused", "M", 6, true, {kBegin, "534\t0\t100200;01;2001;", kRollback}},
        {"done", "M", 6, false,
         {kBegin, "534\t0\t100200;01;2001;", "559\t0\t100200;01;4455;2;1;AM;R;4;310;Íbúðarhús;2001;55;0;",
          kCommit}},
        {"stored O", "O", 0, false, {"559\t0\t" + keep}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        transactions();
        server.on(390).prefix().result(100);
        server.on(559).prefix().result(0);
        if (k.refused)
            server.on(534).prefix().result(100).sql(239).reply({"Matshluti er í skráningartöflu;"});
        else
            server.on(534).prefix().result(0);
        Reply160 part;
        part.tegund = k.stored;
        openExisting(part);
        boxes->clear();
        if (k.answer)
            boxes->answer(k.answer);
        c<QComboBox>("cmbTegund")->setCurrentIndex(3);
        click("butNyskra");
        EXPECT_EQ(sent({501, 502, 503, 534, 558, 559}), k.sent);
        if (k.answer) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown().first().text, "Breyta mannvirki í lóðarréttindi og eyða undirfærslum?");
            EXPECT_EQ(boxes->shown().first().title, "Breyta tegund matshluta");
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
        if (k.refused) {
            // The request frame's own message is the one box of the refusal, and the
            // status line keeps it.
            EXPECT_EQ(boxes->texts(),
                      (QStringList{"Breyta mannvirki í lóðarréttindi og eyða undirfærslum?", "sqlvilla 239"}));
            EXPECT_EQ(korvall::statusLineText(), "Tókst ekki að uppfæra færslu, sqlvilla: 239 (beiðni 534)");
        }
        const bool stays = k.answer == 7 || k.refused;
        ASSERT_EQ(isOpen(), stays);
        if (stays) {
            EXPECT_EQ(c<QComboBox>("cmbTegund")->currentText(), "R:Landréttindi");
            frmSMhl::unloadWindow();
        }
    }
}

TEST_F(BaseRecordSave, ANewPartsFeeDecisionNeedsTheRight)
{
    server.on(558).prefix().result(0);
    server.on(389).prefix().result(0);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "with GJALDTAKA" : "without");
        server.clearLog();
        Notandarettindi.GJALDTAKA = right ? -1 : 0;
        openNew();
        auto *frame = c<FeeFrame>("frGjaldtaka");
        EXPECT_TRUE(frame->isVisibleTo(window()));
        EXPECT_EQ(frame->isEnabled(), right);
        if (right) {
            QTest::mouseClick(frame->opGjald(1), Qt::LeftButton);
            focus(frame->txtSkyring());
            typeText(frame->txtSkyring(), "engin; gjöld; hér");
        }
        click("butNyskra");
        QStringList expected{"558\t0\t100200;04;1234567;0;2;SV;M;0;0;;2001;0;1;"};
        if (right)
            expected << "389\t0\t100200;04;N;2001;engin  gjöld, hér;";
        EXPECT_EQ(sent({558, 389}), expected);
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(BaseRecordSave, ClosingAsksOnlyAboutAChangeAndAFailedSaveKeepsTheWindowOpen)
{
    struct Case
    {
        const char *name;
        bool change;
        bool blankName;
        int answer; // to the save question; 0: none asked
        int saveResult;
        QStringList sent;
        bool stays;
        QString status;
    };
    const QString save = "559\t0\t100200;01;4455;2;2;AM;M;4;310;Breytt;2001;55;1;";
    const Case cases[] = {
        {"unchanged", false, false, 0, 0, {}, false, ""},
        {"changed, No", true, false, 7, 0, {}, false, ""},
        {"changed, Yes", true, false, 6, 0, {save}, false, "Færsla uppfærð"},
        {"changed, Yes, refused", true, false, 6, 2, {save}, true,
         "Tókst ekki að uppfæra færslu, svarkóði 2 (beiðni 559)"},
        {"changed, Yes, no name", true, true, 6, 0, {}, true, "Vantar heiti"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.on(390).prefix().result(100);
        server.on(559).prefix().result(k.saveResult);
        hubReloads.clear();
        openExisting();
        boxes->clear();
        if (k.change)
            retype("txtTexti", "Breytt");
        if (k.blankName)
            c<QLineEdit>("txtPHeinum")->clear();
        if (k.answer)
            boxes->answer(k.answer);
        click("butTilbaka");
        EXPECT_EQ(sent({559}), k.sent);
        if (k.answer) {
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown().first().text, "Færslu hefur verið breytt, geyma breytingar ?");
            EXPECT_EQ(boxes->shown().first().style, 36);
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
        EXPECT_EQ(korvall::statusLineText(), k.status);
        ASSERT_EQ(isOpen(), k.stays);
        // Closing reloads the hub, counted from nothing; staying open does not.
        EXPECT_EQ(hubReloads, k.stays ? QStringList() : QStringList{"100200;1;0;0"});
        if (k.stays) {
            EXPECT_EQ(c<QLineEdit>("txtTexti")->text(), "Breytt");
            frmSMhl::unloadWindow();
        }
    }
}

TEST_F(BaseRecordSave, EscapeClosesAsTilBakaDoes)
{
    frmSMhl *w = openExisting();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(c<QLineEdit>("txtPHeinum"), Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(hubReloads, QStringList{"100200;1;0;0"});
}

TEST_F(BaseRecordSave, DeletingClosesTheWindow)
{
    openExisting();
    // The deletion window, left without deleting anything.
    baserecord::WhenModal<frmEydaMhl> user([](frmEydaMhl &w) { w.reject(); });
    click("butEyda");
    EXPECT_EQ(user.shown(), 1);
    EXPECT_TRUE(boxes->texts().isEmpty());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(hubReloads.size(), 1);
}

TEST_F(BaseRecordSave, PageKeysStopAtBothEndsOfTheHub)
{
    for (const char *mhl : {"01", "02", "03"}) {
        Reply160 part;
        part.mhl = mhl;
        part.heinum = QStringLiteral("44%1").arg(mhl);
        serve(part);
    }
    openExisting();
    auto *heinum = c<QLineEdit>("txtPHeinum");
    const struct
    {
        Qt::Key key;
        QString sent;  // empty: "Ekki fleiri færslur"
        int activeRow; // the hub's after the key
    } steps[] = {
        {Qt::Key_PageUp, "", 1},
        {Qt::Key_PageDown, "10020002;1;", 2},
        {Qt::Key_PageDown, "10020003;1;", 3},
        {Qt::Key_PageDown, "", 3},
        {Qt::Key_PageUp, "10020002;1;", 2},
    };
    for (const auto &s : steps) {
        server.clearLog();
        SkrifaStodulinu(QString());
        const int beeps = korvall::beepCount();
        QTest::keyClick(heinum, s.key);
        EXPECT_EQ(hubGrid()->activeRow(), s.activeRow);
        if (s.sent.isEmpty()) {
            EXPECT_EQ(sent({160}), QStringList());
            EXPECT_EQ(korvall::statusLineText(), "Ekki fleiri færslur");
            EXPECT_EQ(korvall::beepCount(), beeps + 1);
        } else {
            EXPECT_EQ(sent({160}), QStringList{"160\t1\t" + s.sent});
            EXPECT_EQ(c<QLineEdit>("txtPMhl")->text(), s.sent.mid(6, 2));
            EXPECT_EQ(heinum->text(), "44" + s.sent.mid(6, 2));
        }
    }
    EXPECT_TRUE(isOpen());
}

TEST_F(BaseRecordSave, APartPagedToAfterANewOneKeepsItsNumberFixed)
{
    server.clearRules();
    serve(Reply160());
    server.on(390, "100200;01;").reply({"J;N;Skráð;17;"});
    openNew();
    auto *mhl = c<QLineEdit>("txtPMhl");
    EXPECT_FALSE(mhl->isReadOnly());
    EXPECT_TRUE(mhl->focusPolicy() & Qt::TabFocus);
    // The hub's active row is 1: Page Down goes to part 02, Page Up back to 01. The new
    // part not stored is asked about as at the window's close, and let go.
    hubGrid()->setActiveCell(1, 2);
    boxes->clear();
    boxes->answer(7);
    QTest::keyClick(c<QLineEdit>("txtPHeinum"), Qt::Key_PageUp);
    EXPECT_EQ(boxes->texts().size(), 1) << boxes->texts().join(" | ").toStdString();
    EXPECT_EQ(sent({160}), QStringList{"160\t1\t10020001;1;"});
    EXPECT_EQ(mhl->text(), "01");
    EXPECT_TRUE(mhl->isReadOnly());
    EXPECT_FALSE(mhl->focusPolicy() & Qt::TabFocus);
    // Enter in the document number goes past the fixed number.
    auto *skjal = c<QLineEdit>("txtPSkjal");
    focus(skjal);
    QTest::keyClick(skjal, Qt::Key_Return);
    EXPECT_TRUE(c<QLineEdit>("txtPHeinum")->hasFocus());
    // The fee frame is this part's: its registered decision, not the new part's.
    auto *frame = c<FeeFrame>("frGjaldtaka");
    EXPECT_TRUE(frame->opGjald(0)->isChecked());
    EXPECT_EQ(frame->txtSkyring()->text(), "Skráð");
    EXPECT_EQ(gVistunarkodiStofn, UPPFAERA_MATSHLUTA);
}

TEST_F(BaseRecordSave, LeavingThePartNumberChecksIt)
{
    openNew();
    auto *mhl = c<QLineEdit>("txtPMhl");
    for (const auto &[typed, ok] : {std::pair<QString, bool>{"7", false}, {"07", true}, {"0", true}}) {
        SkrifaStodulinu(QString());
        retype("txtPMhl", typed);
        leave(mhl);
        QCoreApplication::processEvents();
        EXPECT_EQ(korvall::statusLineText(),
                  ok ? QString() : "Aðeins tveggja stafa númer leyfileg. (01,02..11,12..,99)")
            << typed.toStdString();
        EXPECT_EQ(mhl->hasFocus(), !ok) << typed.toStdString();
    }
}

TEST_F(BaseRecordSave, AnUndecidedFeeKeepsTheWindowOpen)
{
    Notandarettindi.GJALDTAKA = -1;
    for (const char *button : {"butTilbaka", "butNyskra"}) {
        SCOPED_TRACE(button);
        server.clearRules();
        // A registered decision of neither letter leaves both options clear.
        server.on(390, "100200;01;").reply({"X;N;;0;"});
        server.on(559).prefix().result(0);
        hubReloads.clear();
        openExisting();
        boxes->clear();
        auto *frame = c<FeeFrame>("frGjaldtaka");
        ASSERT_TRUE(frame->isVisibleTo(window()));
        EXPECT_FALSE(frame->decided());
        click(button);
        EXPECT_EQ(boxes->texts(), QStringList{"Það á eftir að taka afstöðu til gjaldtöku"});
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(hubReloads, QStringList());
        // The save itself went through: the record is saved, the decision is not.
        EXPECT_EQ(sent({559, 389}).size(), QString(button) == "butNyskra" ? 1 : 0);
        frmSMhl::unloadWindow();
    }
}

// The save of an existing building part turned into land rights sends 534, 559 and
// the fee decision 389; a new part 558 and 389. Every field of all of them is checked
// before the first goes out, and a failure at any step sends nothing after it.
TEST_F(BaseRecordSave, TheSaveIsCheckedWholeAndStopsAtItsFirstFailure)
{
    const QString converted = "559\t0\t100200;01;4455;2;1;AM;R;4;310;Íbúðarhús;2001;55;0;";
    const QString created = "558\t0\t100200;04;1234567;0;2;SV;M;0;0;;2001;0;1;";
    struct Case
    {
        const char *name;
        bool newPart;      // else the existing part 01 of kind M made land rights
        const char *field; // a field given a value by code, past the widget's checks
        QString value;
        int failAt;        // the request the server refuses; 0 none
        QStringList sent;
        QStringList boxes; // after the conversion question; "*" the frame's own message
        bool stays;
    };
    const QString cannot = QStringLiteral(" inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána");
    const Case cases[] = {
        {"refused usage code", false, "txtPNotk", "3;10", 0, {},
         {"Reitur „Notkun“ inniheldur óleyfilegt tákn"}, true},
        {"free text the register cannot hold", false, "txtTexti", "Łódź", 0, {},
         {"Reitur „Texti“" + cannot}, true},
        {"fee explanation the register cannot hold", false, "txtSkyring", "Łódź", 0, {},
         {"Reitur „Skýring“" + cannot}, true},
        {"new part, fee explanation the register cannot hold", true, "txtSkyring", "Łódź", 0, {},
         {"Reitur „Skýring“" + cannot}, true},
        // The conversion's refusal is told once, by the frame; its transaction goes back.
        {"534 refused", false, nullptr, "", 534, {kBegin, "534\t0\t100200;01;2001;", kRollback}, {"*"}, true},
        // The record's refusal takes the conversion back with it.
        {"559 refused", false, nullptr, "", 559, {kBegin, "534\t0\t100200;01;2001;", converted, kRollback}, {"*"},
         true},
        {"558 refused", true, nullptr, "", 558, {created}, {"*"}, true},
        // The record stands once saved: the decision's failure is told and the window
        // closes.
        {"389 refused", true, nullptr, "", 389, {created, "389\t0\t100200;04;N;2001;;"},
         {"Villa 5 ekki tókst að skrá gjaldtöku"}, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.clearLog();
        transactions();
        Notandarettindi.GJALDTAKA = -1;
        server.on(390, "100200;01;").reply({"N;N;;17;"});
        for (int code : {534, 558, 559, 389}) {
            if (code != k.failAt)
                server.on(code).prefix().result(0);
            else if (code == 534)
                server.on(534).prefix().result(100).sql(239).reply({"Matshluti er í skráningartöflu;"});
            else if (code == 389)
                server.on(389).prefix().result(5);
            else
                server.on(code).prefix().result(391).sql(391);
        }
        if (k.newPart)
            openNew();
        else
            openExisting();
        auto *frame = c<FeeFrame>("frGjaldtaka");
        QTest::mouseClick(frame->opGjald(1), Qt::LeftButton);
        if (!k.newPart)
            c<QComboBox>("cmbTegund")->setCurrentIndex(3);
        const QString typa = c<QComboBox>("cmbTypa")->currentText();
        const QString adferd = c<QComboBox>("cmbAdferd")->currentText();
        if (k.field)
            window()->findChild<QLineEdit *>(QLatin1String(k.field))->setText(k.value);
        boxes->clear();
        const bool asks = !k.newPart && !k.field;
        if (asks)
            boxes->answer(6);
        const int code = gVistunarkodiStofn;
        click("butNyskra");
        EXPECT_EQ(sent({501, 502, 503, 534, 558, 559, 389}), k.sent);
        QStringList shown = boxes->texts();
        if (asks && !shown.isEmpty()) {
            EXPECT_EQ(shown.takeFirst(), "Breyta mannvirki í lóðarréttindi og eyða undirfærslum?");
        }
        EXPECT_EQ(shown.size(), k.boxes.size()) << shown.join(" | ").toStdString();
        for (int i = 0; i < std::min(shown.size(), k.boxes.size()); ++i)
            if (k.boxes[i] != "*") {
                EXPECT_EQ(shown[i], k.boxes[i]);
            }
        ASSERT_EQ(isOpen(), k.stays);
        if (k.stays) {
            // As it was before the press: a refused save leaves no conversion standing.
            if (!k.newPart) {
                EXPECT_EQ(c<QComboBox>("cmbTegund")->currentText(), "R:Landréttindi");
            }
            EXPECT_EQ(c<QComboBox>("cmbTypa")->currentText(), typa);
            EXPECT_EQ(c<QComboBox>("cmbAdferd")->currentText(), adferd);
            EXPECT_EQ(gVistunarkodiStofn, code);
            frmSMhl::unloadWindow();
        }
    }
}

// A conversion into land rights and the record stand together or not at all: the
// record refused takes the conversion back (its transaction is rolled back, nothing is
// committed), the refusal is told once, the window stays as the user left it and the
// next save converts again.
TEST_F(BaseRecordSave, ARefusedRecordTakesTheConversionBackWithIt)
{
    const QString question = QStringLiteral("Breyta mannvirki í lóðarréttindi og eyða undirfærslum?");
    const QString convert = QStringLiteral("534\t0\t100200;01;2001;");
    const QString record = QStringLiteral("559\t0\t100200;01;4455;2;1;AM;R;4;310;Íbúðarhús;2001;55;0;");
    const struct
    {
        const char *name;
        int result, sql;
        QString box;
        QString status;
    } cases[] = {
        {"usage units", 3, 0, "Færslu ekki breytt. Matshluti er með 3 notaeiningar",
         "Tókst ekki að uppfæra færslu, svarkóði 3 (beiðni 559)"},
        {"SQL failure", 391, 391, "Vantar gildi í eitthvert sviðið",
         "Tókst ekki að uppfæra færslu, sqlvilla: 391 (beiðni 559)"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        transactions();
        server.on(390).prefix().result(100);
        server.on(534).prefix().result(0);
        server.on(559).prefix().result(k.result).sql(k.sql).once();
        server.on(559).prefix().result(0);
        openExisting();
        const QString typa = c<QComboBox>("cmbTypa")->currentText();
        boxes->clear();
        boxes->answer(6);
        c<QComboBox>("cmbTegund")->setCurrentIndex(3);
        click("butNyskra");
        EXPECT_EQ(sent({501, 502, 503, 534, 558, 559}), (QStringList{kBegin, convert, record, kRollback}));
        EXPECT_EQ(boxes->texts(), (QStringList{question, k.box}));
        EXPECT_EQ(korvall::statusLineText(), k.status);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(MatshlutiStofn.Tegund, "M");
        EXPECT_EQ(c<QComboBox>("cmbTypa")->currentText(), typa);

        // The next save converts again, and this time both stand.
        server.clearLog();
        boxes->clear();
        boxes->answer(6);
        click("butNyskra");
        EXPECT_EQ(sent({501, 502, 503, 534, 558, 559}), (QStringList{kBegin, convert, record, kCommit}));
        EXPECT_EQ(boxes->texts(), QStringList{question});
        EXPECT_FALSE(isOpen());
    }
}
