// The fields of the land windows' write requests that a user, a list cell or the map
// fills, driven as the user drives the windows against the fake server: a key holding
// a separator, a CR, an LF or a NUL sends nothing and the box names the field as the
// window shows it; a free text holding one is cleaned, and the request keeps its
// number of fields. First the fields a paste or a typed cell once shifted.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmgotur.h"
#include "hnit.h"
#include "landrecord.h"
#include "maindoors.h"
#include "maskededit.h"
#include "numberedit.h"
#include "outofform.h"
#include "requestfields.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>

using korvall::test::Entry;
using korvall::test::payloadOf;
using korvall::test::refusedFieldMessage;

namespace {

// An owner of parcel 123456 as the server lists it.
const QString kOwner = QStringLiteral("001;1203774589;Jón Jónsson;50.5;50;11;A12;01/02/2001;03/04/2003;02/03/2002;12;");

// The designators of the parcel's settlement as the register lists them; 41 is the parcel's.
const QStringList kDesignators{
    QStringLiteral("0101;41;1;Álfhólsvegur;;;3;Álfhólsveg;Álfhólsvegi;Álfhólsvegar;Álfhólsv;"),
    QStringLiteral("0101;42;2;Hvammur;;;1;Hvamm;Hvammi;Hvamms;Hvammur;"),
    QStringLiteral("&&&"),
};

class RequestFields : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_mainDoors = korvall::main::doors();
        korvall::test::setShared(gGagnagrunnur, 1);
    }
    void TearDown() override
    {
        korvall::main::doors() = m_mainDoors;
        gFaerslaOpin = 0;
        Stofn2ChangeTest::TearDown();
    }

    // A clean start for the next case: no window, the base rules, nothing logged.
    void fresh()
    {
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
        server.clearRules();
        server.setDefault("0", "0");
        baseRules();
        server.on(200, "1000;01;S;").reply({"Kópavogur"});
        gFaerslaOpin = 0;
        korvall::test::setShared(gMalsnr, 0);
        boxes.clear();
    }
    // The parcel 123456 opened for change, ready to be confirmed.
    void openForChange()
    {
        server.on(638).prefix().reply({"4455201;"});
        server.on(805).prefix().reply({"4455201;"});
        ASSERT_TRUE(openParcel());
        server.clearLog();
    }
    // A new parcel of 1000-01 with its plot, usage and area typed, ready for its land number.
    void newParcel()
    {
        server.on(851, "100001;").reply({"5;"});
        server.on(171, "15;1;").reply({"Íbúðarhúsalóð"});
        server.on(796).reply({"4711;"});
        server.on(637).prefix().reply({"123456;L123456;"});
        openNew();
        ASSERT_TRUE(window);
        typeInto("txtSvfnb", "100001");
        typeInto("txtLodnr", "12");
        typeInto("txtINotk", "15");
        QTest::keyClick(c<QWidget>("txtINotk"), Qt::Key_Return);
        typeInto("txtFFlmal", "812,5");
        server.clearLog();
    }
    // The parcel's address tab on a new further address with house number 20.
    void newAddress()
    {
        openForChange();
        server.on(649).prefix().reply({"x;x;x;x;x;x;x;x;4455203;"});
        showAddressTab();
        c<QPushButton>("cmdnyttstadfang")->click();
        typeInto("txtIHnum", "20");
        server.clearLog();
    }
    // The address tab on the parcel's further address 4455202, chosen in the list.
    void otherAddress()
    {
        openForChange();
        showAddressTab();
        doubleClickCell(grid("sprStadfong"), 3, 2);
        server.clearLog();
    }
    // The address tab of the parcel's own name; its point row 1 takes the map's point.
    void pointFromMap(const QString &x, const QString &y)
    {
        openForChange();
        showAddressTab();
        korvall::main::doors().frmBrowser = [x, y](int, const QUrl &, const QString &,
                                                   const std::function<void(const korvall::main::MapPoint &)> &take) {
            take({x, y, QStringLiteral("4")});
        };
        auto *hnit = grid("sprHnit");
        hnit->setActiveCell(2, 1);
        clickCell(hnit, 5, 1);
        server.clearLog();
    }
    // The owners tab of a parcel with one owner, the grid open for changes.
    void openOwners()
    {
        server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
        server.on(286, "123456;").reply({kOwner});
        openNew();
        ASSERT_TRUE(window);
        giveLandNumber();
        c<QTabWidget>("tabStofnhluti")->setCurrentIndex(2);
        grid("sprEigendur")->setFocus(Qt::MouseFocusReason);
        server.clearLog();
    }
    // Row 1's share typed and left, so that the row is changed and saved on leaving it.
    void changeOwnerRow()
    {
        auto *g = grid("sprEigendur");
        activateMain();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(4, 1);
        korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("40"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    void leaveOwnerRow()
    {
        auto *g = grid("sprEigendur");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(3, 2).center());
    }
    // "Breyta staðvísum" on the address tab: in the register on designator 41, act,
    // then "Staðfesta" and "Til baka".
    void saveDesignator(const std::function<void(frmGotur &)> &act)
    {
        openForChange();
        showAddressTab();
        server.on(852, "1000;01;0;").reply(kDesignators);
        server.on(833).prefix().reply({"41;"});
        server.clearLog();
        stofn2::WhenShown<frmGotur> register_([&](frmGotur &w) {
            act(w);
            w.findChild<QPushButton *>("cmdStadfesta")->click();
            w.findChild<QPushButton *>("Command1")->click();
        });
        c<QPushButton>("cmdGotur")->click();
        EXPECT_TRUE(register_.shown());
    }
    void setField(const char *name, const QString &value) { c<QLineEdit>(name)->setText(value); }
    void click(const char *button) { c<QPushButton>(button)->click(); }

private:
    korvall::main::MainDoors m_mainDoors;
};

} // namespace

// A paste into the registrant, the usage code, the area or the use ratio once added a
// field to the parcel record; the paste is refused whole, and the record keeps its 27
// fields and the number the field held.
TEST_F(RequestFields, ParcelRecordKeepsItsFieldsWhateverIsPasted)
{
    const struct
    {
        const char *field;
        int position; // in the record
        const char *put;
        const char *sent;
    } fields[] = {
        {"intNotandi", 12, "3;21", "321"},
        {"txtINotk", 5, "1;5", "15"},
        {"txtFFlmal", 9, "81;2,5", "812,5"},
        {"txtFLproc", 23, "0;,25", "0,25"},
    };
    for (const auto &f : fields) {
        for (const Entry how : {Entry::Pasted, Entry::Dropped}) {
            for (const int code : {638, 805}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(f.field, korvall::test::entryName(how)).arg(code).toStdString());
                fresh();
                openForChange();
                gFaerslaOpin = code == 805;
                auto *field = c<QLineEdit>(f.field);
                field->setText(QString::fromUtf8(f.sent));
                field->setFocus(Qt::MouseFocusReason);
                korvall::test::enterText(field, QString::fromUtf8(f.put), how);
                click("butLandnr_2");
                const QStringList sent = requestsOf(code);
                ASSERT_EQ(sent.size(), 1);
                EXPECT_EQ(korvall::test::fieldCount(payloadOf(sent[0])), 27);
                EXPECT_EQ(payloadOf(sent[0]).section(u';', f.position - 1, f.position - 1), f.sent);
                EXPECT_EQ(boxes.count(), 0);
            }
        }
    }
}

// The same paste into the registrant of a new parcel: refused whole, and the
// land-number request keeps its seven fields.
TEST_F(RequestFields, LandNumberRequestKeepsItsFieldsWhateverIsPasted)
{
    for (const Entry how : {Entry::Pasted, Entry::Dropped}) {
        SCOPED_TRACE(korvall::test::entryName(how));
        fresh();
        newParcel();
        auto *field = c<QLineEdit>("intNotandi");
        field->setText(QStringLiteral("321"));
        field->setFocus(Qt::MouseFocusReason);
        korvall::test::enterText(field, QStringLiteral("3;21"), how);
        click("butLandnr_0");
        EXPECT_EQ(requestsOf(637), QStringList({"637\t1\t1000;01;12;321;0;0;4711;"}));
        EXPECT_EQ(boxes.count(), 0);
    }
}

// A ";" typed into a coordinate cell once went into the point's record and shifted its
// type, comment and user; the cell keeps to the number and the record to its 8 fields.
TEST_F(RequestFields, CoordinateTypedWithASeparatorKeepsThePointsFields)
{
    fresh();
    openForChange();
    showAddressTab();
    server.clearLog();
    typeCell(grid("sprHnit"), 2, 2, QStringLiteral("356;777"));
    EXPECT_EQ(requestsOf(413), QStringList({"413\t1\t12;4455201;356777;400110;2;;321;;"}));
    EXPECT_EQ(boxes.count(), 0);
}

// Every write request's fields that the user, a list cell or the map fills, put there
// as the program puts them (code, a reply, the map), with each character a key may not
// hold: a key sends nothing and the box names it; a free text is cleaned.
TEST_F(RequestFields, EveryFieldFromTheUserTheListOrTheMapIsAKeyOrACleanedText)
{
    struct Row
    {
        const char *name;
        int code;
        QString label; // a key: the field's name in the refusal; null: a free text
        int fields;        // a free text: the request's number of fields
        int position;      //   and the field's position
        std::function<void(const QString &value)> enter;
        bool asks = false; // a delete's question comes first
    };
    namespace field = korvall::land::field;
    const Row rows[] = {
        // The parcel record, confirmed with "Staðfesta".
        {"638 registrant", 638, field::Notandi().label, 0, 0,
         [this](const QString &v) { openForChange(); setField("intNotandi", v); click("butLandnr_2"); }},
        {"638 usage code", 638, field::Notkun().label, 0, 0,
         [this](const QString &v) { openForChange(); setField("txtINotk", v); click("butLandnr_2"); }},
        {"638 area", 638, field::Flatarmal().label, 0, 0,
         [this](const QString &v) { openForChange(); setField("txtFFlmal", v); click("butLandnr_2"); }},
        {"638 use ratio", 638, field::Nyting().label, 0, 0,
         [this](const QString &v) { openForChange(); setField("txtFLproc", v); click("butLandnr_2"); }},
        {"638 plot number", 638, "Lóðarnúmer", 0, 0,
         [this](const QString &v) { openForChange(); setField("txtLodnr", v); click("butLandnr_2"); }},
        {"638 roman numeral", 638, "Rómverkst númer", 0, 0,
         [this](const QString &v) { openForChange(); setField("txtRomv", v); click("butLandnr_2"); }},
        {"638 parcel text", 638, QString(), 27, 6,
         [this](const QString &v) { openForChange(); setField("txtHTexti", v); click("butLandnr_2"); }},
        {"805 usage code", 805, field::Notkun().label, 0, 0,
         [this](const QString &v) {
             openForChange();
             gFaerslaOpin = 1;
             setField("txtINotk", v);
             click("butLandnr_2");
         }},
        // The address register told of the changed parcel after its confirmation.
        {"843 district", 843, "Hverfi", 0, 0,
         [this](const QString &v) {
             openForChange();
             korvall::test::setShared(gMalsnr, 12);
             server.on(848, "12;").reply({"123456;", "&&&"});
             c<QComboBox>("cmbHverfi")->setEditText(v);
             click("butLandnr_2");
         }},
        // The land-number request of a new parcel.
        {"637 registrant", 637, field::Notandi().label, 0, 0,
         [this](const QString &v) { newParcel(); setField("intNotandi", v); click("butLandnr_0"); }},
        {"637 plot number", 637, "Lóðarnúmer", 0, 0,
         [this](const QString &v) { newParcel(); setField("txtLodnr", v); click("butLandnr_0"); }},
        // A further address saved with "Vista", and its location key.
        {"649 roman numeral", 649, "Rómverkst númer", 0, 0,
         [this](const QString &v) { newAddress(); setField("txtRomv", v); click("cmdVista"); }},
        {"649 description", 649, QString(), 15, 13,
         [this](const QString &v) { newAddress(); setField("txtLysing", v); click("cmdVista"); }},
        {"836 special name", 836, QString(), 12, 8,
         [this](const QString &v) { newAddress(); setField("txtSerNf", v); click("cmdVista"); }},
        // Another address of the parcel, chosen in the list: saved, or deleted.
        {"650 roman numeral", 650, "Rómverkst númer", 0, 0,
         [this](const QString &v) {
             otherAddress();
             setField("txtRomv", v);
             click("cmdVista");
         }},
        {"653 name number", 653, field::Heinum().label, 0, 0,
         [this](const QString &v) {
             otherAddress();
             setField("txtIHeinum", v);
             boxes.answer(6);
             click("cmdEyda");
         },
         true},
        // A point deleted with Alt+D.
        {"859 point number", 859, "stadnr", 0, 0,
         [this](const QString &v) {
             openForChange();
             showAddressTab();
             auto *hnit = grid("sprHnit");
             hnit->setText(1, 1, v);
             activateMain();
             hnit->setFocus(Qt::MouseFocusReason);
             hnit->setActiveCell(2, 1);
             boxes.answer(6);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
         },
         true},
        // The point of the parcel's own name, taken from the map and saved with "Vista".
        {"413 east from the map", 413, "Austur(X)", 0, 0,
         [this](const QString &v) { pointFromMap(v, QStringLiteral("400555")); click("cmdVista"); }},
        {"413 north from the map", 413, "Norður(Y)", 0, 0,
         [this](const QString &v) { pointFromMap(QStringLiteral("356555"), v); click("cmdVista"); }},
        {"413 comment", 413, QString(), 8, 6,
         [this](const QString &v) {
             pointFromMap(QStringLiteral("356555"), QStringLiteral("400555"));
             grid("sprHnit")->setText(6, 1, v);
             click("cmdVista");
         }},
        // An owner row saved on leaving it, and an owner deleted.
        {"647 title code", 647, "Heim", 0, 0,
         [this](const QString &v) {
             openOwners();
             changeOwnerRow();
             grid("sprEigendur")->setText(5, 1, v);
             leaveOwnerRow();
         }},
        {"647 reference", 647, QString(), 13, 7,
         [this](const QString &v) {
             openOwners();
             changeOwnerRow();
             grid("sprEigendur")->setText(6, 1, v);
             leaveOwnerRow();
         }},
        {"554 name", 554, QString(), 5, 4,
         [this](const QString &v) {
             openOwners();
             auto *g = grid("sprEigendur");
             g->setText(3, 1, v);
             g->setActiveCell(3, 1);
             boxes.answer(6);
             click("butHenda");
         }},
        // A designator saved in the register.
        {"833 roman numeral", 833, "Rómv.númer", 0, 0,
         [this](const QString &v) {
             saveDesignator([v](frmGotur &w) { w.findChild<QLineEdit *>("txtromvnr")->setText(v); });
         }},
        {"833 district", 833, "Hverfi", 0, 0,
         [this](const QString &v) {
             saveDesignator([v](frmGotur &w) { w.findChild<QLineEdit *>("txtHverfi")->setText(v); });
         }},
        {"833 name", 833, QString(), 12, 2,
         [this](const QString &v) {
             saveDesignator([v](frmGotur &w) { w.findChild<QLineEdit *>("txtHeitinf")->setText(v); });
         }},
    };
    for (const Row &row : rows) {
        for (const auto &[ch, chName] : korvall::test::kForbiddenChars) {
            SCOPED_TRACE(std::string(row.name) + ", " + chName);
            fresh();
            const bool key = !row.label.isNull();
            row.enter(key ? QStringLiteral("12") + ch + QStringLiteral("3") : QStringLiteral("ab") + ch + QStringLiteral("cd"));
            const QStringList sent = requestsOf(row.code);
            if (key) {
                EXPECT_TRUE(sent.isEmpty()) << sent.value(0).toStdString();
                // The refusal is the one message besides a delete's question.
                const QStringList shown = boxes.texts();
                ASSERT_FALSE(shown.isEmpty());
                EXPECT_EQ(shown.last().toStdString(), refusedFieldMessage(row.label).toStdString());
                EXPECT_EQ(shown.size(), row.asks ? 2 : 1) << shown.join(u'|').toStdString();
            } else {
                ASSERT_EQ(sent.size(), 1);
                const QString payload = payloadOf(sent[0]);
                EXPECT_EQ(korvall::test::fieldCount(payload), row.fields) << payload.toStdString();
                EXPECT_EQ(payload.section(u';', row.position - 1, row.position - 1), "ab cd");
            }
        }
    }
}

// A refused field of the parcel stops the allocation before a case is opened for it, and
// the confirmation before the checks ask anything or a transaction begins.
TEST_F(RequestFields, ARefusedParcelFieldStopsTheRoadBeforeAnythingIsAsked)
{
    const struct
    {
        const char *name;
        bool allocate;
        bool transaction;
        QList<int> requests; // all the press sends
    } cases[] = {
        {"allocation", true, false, {109}},
        {"confirmation", false, false, {109}},
        {"confirmation in a transaction", false, true, {109}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        fresh();
        if (k.allocate)
            newParcel();
        else
            openForChange();
        gFaerslaOpin = k.transaction;
        setField("intNotandi", QStringLiteral("3;21"));
        click(k.allocate ? "butLandnr_0" : "butLandnr_2");
        EXPECT_EQ(server.requestCodes(), k.requests);
        EXPECT_EQ(boxes.texts(), QStringList{refusedFieldMessage(QStringLiteral("Skráningaraðili"))});
        EXPECT_TRUE(frmStofn2::loaded() && frmStofn2::loaded()->isVisible()) << "the window keeps its input";
    }
}

// Every field of the parcel's records that takes a number, given a value out of its
// form by each road around its field's own refusal (put there as the program puts a
// loaded value, taken from the map): nothing of the save goes out, and the box and the
// status line name the field by its caption. The keys of digits come from masked fields,
// which hold nothing else: the records' own test below gives them their values.
TEST_F(RequestFields, AValueOutOfItsFieldsFormSendsNothingOfTheSave)
{
    struct Row
    {
        const char *name;
        const korvall::RecordField &field;
        QList<int> writes; // what the press would store
        std::function<void(const QString &value)> enter;
        bool asks = false; // a delete's question comes first
    };
    namespace field = korvall::land::field;
    const QList<int> confirmation{638, 805, 389, 843, 836, 293, 171};
    const QList<int> addressSave{293, 638, 649, 650, 836, 413};
    const auto confirmWith = [this](const char *name) {
        return [this, name](const QString &v) {
            openForChange();
            setField(name, v);
            click("butLandnr_2");
        };
    };
    const Row rows[] = {
        {"area", field::Flatarmal(), confirmation, confirmWith("txtFFlmal")},
        {"use ratio", field::Nyting(), confirmation, confirmWith("txtFLproc")},
        {"usage code", field::Notkun(), confirmation, confirmWith("txtINotk")},
        {"registrant", field::Notandi(), confirmation, confirmWith("intNotandi")},
        {"registrant of a new parcel", field::Notandi(), {637, 796},
         [this](const QString &v) {
             newParcel();
             setField("intNotandi", v);
             click("butLandnr_0");
         }},
        {"name number of a further address", field::Heinum(), addressSave,
         [this](const QString &v) {
             newAddress();
             setField("txtIHeinum", v);
             click("cmdVista");
         }},
        {"east from the map", field::Austur(), addressSave,
         [this](const QString &v) {
             pointFromMap(v, QStringLiteral("400555"));
             click("cmdVista");
         }},
        {"north from the map", field::Nordur(), addressSave,
         [this](const QString &v) {
             pointFromMap(QStringLiteral("356555"), v);
             click("cmdVista");
         }},
        {"name number deleted", field::Heinum(), {653},
         [this](const QString &v) {
             otherAddress();
             setField("txtIHeinum", v);
             boxes.answer(6);
             click("cmdEyda");
         },
         true},
    };
    for (const Row &row : rows) {
        for (const QString &value : korvall::test::outOfFormValues(row.field.form)) {
            SCOPED_TRACE(std::string(row.name) + " \"" + value.toStdString() + "\"");
            fresh();
            row.enter(value);
            for (const int code : row.writes)
                EXPECT_EQ(requestsOf(code).join(u'|').toStdString(), "") << code;
            EXPECT_TRUE(korvall::test::refusedForItsForm(boxes, row.field.label));
            EXPECT_EQ(boxes.count(), row.asks ? 2 : 1) << boxes.texts().join(u'|').toStdString();
        }
    }
}

// A coordinate typed into its cell and left: a value out of the coordinate's form is
// not saved, and the cell's caption names it.
TEST_F(RequestFields, ACoordinateTypedOutOfItsFormIsNotSaved)
{
    for (const QString &value : korvall::test::outOfFormValues(korvall::land::field::Austur().form)) {
        // The grid's cells take keys of the Latin-1 keyboard.
        if (value.toLatin1() != value.toUtf8())
            continue;
        SCOPED_TRACE(value.toStdString());
        fresh();
        openForChange();
        showAddressTab();
        server.clearLog();
        typeCell(grid("sprHnit"), 2, 2, value);
        EXPECT_EQ(requestsOf(413), QStringList());
        EXPECT_TRUE(korvall::test::refusedForItsForm(boxes, korvall::land::field::Austur().label));
    }
}

// What a user writes into each kind of number field of the parcel, pasted whole: kept
// and sent in the record's form ("1.234,5" is 1234,5), or refused with its true cause.
TEST_F(RequestFields, NumbersAsUsersWriteThemGoInTheParcelRecordsForm)
{
    const struct
    {
        const char *field;
        int position; // in the parcel record
    } fields[] = {{"txtFFlmal", 9}, {"txtFLproc", 23}, {"intNotandi", 12}};
    const char *written[] = {"1.234,5", "12.500.000", "1.234", "0,5", ",5", "-0,5", "12\n"};
    QStringList outcome;
    for (const auto &f : fields) {
        for (const char *w : written) {
            fresh();
            openForChange();
            auto *edit = c<QLineEdit>(f.field);
            edit->clear();
            SkrifaStodulinu(QString());
            edit->setFocus(Qt::MouseFocusReason);
            korvall::test::enterText(edit, QString::fromUtf8(w), korvall::test::Entry::Pasted);
            const QString told = korvall::statusLineText();
            boxes.clear();
            click("butLandnr_2");
            const QStringList sent = requestsOf(638);
            QString line = QStringLiteral("%1 %2 -> ").arg(f.field, QString::fromUtf8(w).replace(u'\n', QStringLiteral("\\n")));
            if (!told.isEmpty())
                line += QStringLiteral("[") + told + QStringLiteral("] ");
            line += sent.size() == 1 ? payloadOf(sent[0]).section(u';', f.position - 1, f.position - 1)
                                     : QStringLiteral("not sent: ") + boxes.texts().join(u'|');
            outcome << line;
        }
    }
    // A paste refused whole is told at once and leaves the field as it was (empty here);
    // a number the field could read two ways is refused when the record is built.
    const QString noRegistrant = QStringLiteral("not sent: Vantar notandanúmer!!!");
    const QString registrantTakes = QStringLiteral("[Reitur „Skráningaraðili“ tekur aðeins heila tölu");
    EXPECT_EQ(outcome.join(u'\n').toStdString(),
              QStringList({
                  "txtFFlmal 1.234,5 -> 1234,5",
                  "txtFFlmal 12.500.000 -> 12500000",
                  "txtFFlmal 1.234 -> 1234",
                  "txtFFlmal 0,5 -> 0,5",
                  "txtFFlmal ,5 -> 0,5",
                  "txtFFlmal -0,5 -> [Reitur „Flatarmál“ tekur aðeins tölu með 1 aukastaf, ekki „-“] ",
                  "txtFFlmal 12\\n -> 12",
                  "txtFLproc 1.234,5 -> 1234,5",
                  "txtFLproc 12.500.000 -> 12500000",
                  "txtFLproc 1.234 -> not sent: Reitur „Nýtingarhlutfall“: „1.234“ getur verið 1234 eða 1,234: "
                  "skrifaðu „1234“ eða „1,234“",
                  "txtFLproc 0,5 -> 0,5",
                  "txtFLproc ,5 -> 0,5",
                  "txtFLproc -0,5 -> [Reitur „Nýtingarhlutfall“ tekur aðeins tölu með 4 aukastöfum, ekki „-“] ",
                  "txtFLproc 12\\n -> 12",
                  "intNotandi 1.234,5 -> " + registrantTakes + ", ekki „,“] " + noRegistrant,
                  "intNotandi 12.500.000 -> " + registrantTakes + " frá 0 til 32767, ekki „0“] " + noRegistrant,
                  "intNotandi 1.234 -> 1234",
                  "intNotandi 0,5 -> " + registrantTakes + ", ekki „,“] " + noRegistrant,
                  "intNotandi ,5 -> " + registrantTakes + ", ekki „,“] " + noRegistrant,
                  "intNotandi -0,5 -> " + registrantTakes + ", ekki „-“] " + noRegistrant,
                  "intNotandi 12\\n -> 12",
              })
                  .join(u'\n')
                  .toStdString());
}

// The parcel form's fields take what the records they feed declare: a number field its
// kind, decimals and range, a masked field the digit places of the key (a field feeding
// two keys, one group of places for each).
TEST_F(RequestFields, TheParcelFormsFieldsAreBuiltFromTheirRecordsDeclarations)
{
    fresh();
    openForChange();
    QStringList held;
    for (const korvall::RecordField *f : korvall::declaredFields()) {
        for (const QString &name : f->controls) {
            auto *control = window->findChild<QLineEdit *>(name);
            if (!control)
                continue;
            SCOPED_TRACE((f->record + u' ' + name).toStdString());
            held << name;
            if (auto *number = qobject_cast<korvall::NumberEdit *>(control)) {
                const korvall::FieldForm built = number->fieldForm();
                EXPECT_EQ(built.kind(), f->form.kind());
                EXPECT_EQ(built.decimals(), f->form.decimals());
                EXPECT_EQ(built.minimum(), f->form.minimum());
                EXPECT_EQ(built.maximum(), f->form.maximum());
            } else if (auto *masked = qobject_cast<korvall::MaskedEdit *>(control)) {
                ASSERT_EQ(f->form.kind(), korvall::FieldForm::Kind::Digits);
                // A key of up to n digits takes no more places than n; a key of exactly n
                // fills all its places, or one group of them.
                const qsizetype places = masked->mask().count(u'9');
                const QStringList groups = masked->mask().split(QRegularExpression(QStringLiteral("[^9]+")));
                EXPECT_TRUE(f->form.upTo() ? places <= f->form.width()
                                           : places == f->form.width()
                                    || groups.contains(QString(f->form.width(), u'9')))
                    << masked->mask().toStdString();
            } else {
                ADD_FAILURE() << "neither a number nor a masked field";
            }
        }
    }
    held.removeDuplicates();
    held.sort();
    EXPECT_EQ(held, QStringList({"intNotandi", "txtFFlmal", "txtFLproc", "txtIHeinum", "txtIHnum", "txtINotk",
                                 "txtSvfnb", "txtThnr"}));
}
