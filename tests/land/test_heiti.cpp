// The name dialogs of a subdivision's new parcels driven as a user would, against the
// fake server: the "NÝ"/"Hætt" markers, the designator rule, designators typed by
// their exact text, the register's hand-back, and a refused confirmation that leaves
// the row's record as it was.
#include "boxes.h"
#include "faerslur.h"
#include "frmgotur.h"
#include "frmheiti.h"
#include "frmheiti2.h"
#include "landdoors.h"
#include "linkfixture.h"
#include "maskededit.h"
#include "typing.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::land::clsHeiti;
using korvall::test::BoxAnswers;
using korvall::test::WhenModal;

namespace {

// The settlement's designators: a street, a farm with its numeral and suffix, and
// one of undefined type.
const QStringList kGotur{
    "5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
    "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;",
    "5;14;0;Óþekkt;;;0;Óþekkt;Óþekktu;Óþekkts;Óþ;",
    "&&&",
};

// Row 3 holds the record that the dialogs edit in these tests. Row 4, kHeitiRod + 1, is opened
// once in the marker test as a row that has no record.
constexpr int kHeitiRod = 3;

// A record as the subdivision window makes it for a new row.
clsHeiti nyttHeiti()
{
    // The designator "12" is the second field of Hamraborg's line in kGotur, so a dialog opened on
    // this record starts with Hamraborg chosen. Tests that need another starting state change
    // single members after the copy.
    clsHeiti h;
    h.setHeiti("Hamraborg");
    h.setHusnumer("5");
    h.setNumok("1");
    h.setGata("12");
    h.setLysing("NÝ");
    return h;
}

// Every member, for comparing records.
QStringList svid(const clsHeiti &h)
{
    // A before/after comparison notices only what is listed here, so a member added to the record
    // has to be added to this list too.
    return {h.heiti(), h.Husnumer(), h.aukanumer(), h.numok(), h.lysing(), h.Romv(), h.Gata(), h.ThNr()};
}

// Each test puts a record in the shared store under row 3, lets a dialog edit it through its
// widgets and then reads the same store again. The server answers from rules set in SetUp, and the
// message boxes are collected in boxes, where a test checks their count and text.
class NewParcelNames : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the link, then the rules. The general answer "0", "0"
        // covers requests that have no rule of their own.
        LinkTest::SetUp();
        openLink();
        server.setDefault("0", "0");
        server.on(852, "1000;01;").reply(kGotur);
        // The door table is global, so its earlier content is copied before registerDoors changes
        // it. Taken afterwards, the copy would give TearDown nothing to go back to.
        m_doors = korvall::land::doors();
        korvall::land::registerDoors();
    }
    void TearDown() override
    {
        // The doors, the record store and the register's Gata are global or static and outlive the
        // fixture. Left as they are, a record or designator from one test would be there when the
        // next one starts.
        korvall::land::doors() = m_doors;
        korvall::land::gHeitiSafn().clear();
        frmGotur::Gata.clear();
        LinkTest::TearDown();
    }

    // The store is looked up again on each call, so the reference shows what a dialog has written
    // to the row since the last look.
    clsHeiti &heiti() { return korvall::land::gHeitiSafn()[korvall::land::safnLykill(kHeitiRod)]; }

    template <typename T> static T *c(QWidget &w, const char *name)
    {
        // A missing widget is reported by its object name. The check is an EXPECT because a
        // googletest ASSERT returns without a value and cannot stand in a function that returns a
        // pointer.
        T *found = w.findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(QWidget &w, const char *button)
    {
        QTest::mouseClick(c<QPushButton>(w, button), Qt::LeftButton);
    }
    // The user empties the field and types text into it.
    static void retype(QWidget &w, const char *name, const QString &text) { retype(c<QLineEdit>(w, name), text); }
    static void retype(QLineEdit *field, const QString &text)
    {
        // Focus comes first, then select all and delete, and only then the new text, so nothing of
        // the old content is mixed into it. An empty text leaves the field emptied.
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        korvall::test::typeText(field, text);
    }
    static QString shown(QWidget &w, const char *name) { return c<korvall::MaskedEdit>(w, name)->displayedText(); }
    // The user picks a designator from the combo's list.
    static void choose(QWidget &w, const QString &text)
    {
        // Qt emits activated only when the user picks an entry, not when setCurrentIndex is
        // called, so the signal is sent by hand. Without it, whatever a dialog does on activated
        // would not run. The search is for the exact text, and a designator that is not in the
        // list ends the helper before the index is touched.
        auto *combo = c<QComboBox>(w, "cboGotur");
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }

    BoxAnswers boxes;
    korvall::land::LandDoors m_doors;
};

} // namespace

TEST_F(NewParcelNames, NewParcelNamesMarkersOfANewRecord)
{
    // Four ways to leave the dialog. The table expects Esc and the close box to leave the same
    // description as the cancel button.
    enum class Act { Confirm, Cancel, Esc, CloseBox };
    const struct
    {
        const char *name;
        QString lysing; // at opening
        Act act;
        QString stored; // lysing after
    } cases[] = {
        {"confirmed with no description", "NÝ", Act::Confirm, ""},
        {"cancelled", "NÝ", Act::Cancel, "Hætt"},
        {"Esc is cancel", "NÝ", Act::Esc, "Hætt"},
        {"the close box is cancel", "NÝ", Act::CloseBox, "Hætt"},
        {"an old record cancelled keeps its description", "vestur", Act::Cancel, "vestur"},
        {"an old record closed keeps its description", "vestur", Act::CloseBox, "vestur"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // The record is built anew in every round, because the round before may have left it with
        // an empty description or with "Hætt".
        heiti() = nyttHeiti();
        heiti().setLysing(k.lysing);
        server.clearLog();
        // The user's actions are set up before the door is opened, as they have to run while the
        // modal dialog is up. The call of the door below comes back once the dialog is closed.
        WhenModal<frmHeiti2> user([&](frmHeiti2 &d) {
            EXPECT_EQ(d.windowTitle(), "Heiti landeignar");
            korvall::test::expectNothingCut(&d);
            // The marker "NÝ" is not shown to the user: the field opens empty for it, while a real
            // description such as "vestur" is shown as it stands.
            EXPECT_EQ(c<QLineEdit>(d, "txtLysing")->text(), k.lysing == "NÝ" ? "" : k.lysing);
            EXPECT_EQ(c<QComboBox>(d, "cboGotur")->currentText(), "Hamraborg") << "the record's designator";
            switch (k.act) {
            case Act::Confirm: click(d, "cmdStadfesta"); break;
            case Act::Cancel: click(d, "cmdHaetta"); break;
            case Act::Esc: QTest::keyClick(&d, Qt::Key_Escape); break;
            case Act::CloseBox: d.close(); break;
            }
        });
        korvall::land::doors().frmHeiti2(kHeitiRod, "1000-01");
        ASSERT_EQ(user.shown(), 1);
        // Only the marker is replaced on leaving: "NÝ" becomes "Hætt" when cancelled and empty
        // when confirmed with nothing typed, but "vestur" comes through a cancel unchanged.
        EXPECT_EQ(heiti().lysing(), k.stored);
        EXPECT_EQ(heiti().Gata(), "12");
        // The place "1000-01" goes out as the two fields "1000;01;". As the log is cleared in each
        // round, this also shows that the designators are read once per opening and that neither
        // confirming nor cancelling sends anything.
        EXPECT_EQ(server.requestLines(), QStringList({"852\t40\t1000;01;"}));
    }
    EXPECT_EQ(boxes.count(), 0);

    // A row the subdivision window made no record for opens nothing.
    WhenModal<frmHeiti2> none([](frmHeiti2 &d) { d.reject(); });
    // The handler rejects the dialog, so if one did open here the test would fail on the count
    // below instead of waiting for a user.
    korvall::land::doors().frmHeiti2(kHeitiRod + 1, "1000-01");
    EXPECT_EQ(none.shown(), 0);
}

TEST_F(NewParcelNames, NewParcelNamesTheDesignatorDecidesTheNameAndNumber)
{
    const struct
    {
        // The third field of a designator's line in kGotur comes back as numok: "1" for Hamraborg,
        // "2" for Fífuhvammur and "0" for Óþekkt. Only Hamraborg keeps the typed house number 7.
        // For Óþekkt the name is the designator, a space and the description, so an empty
        // description leaves the trailing space in "Óþekkt ".
        const char *designator;
        const char *lysing;
        bool note;        // the note about the lowest number shows
        QStringList kept; // heiti, Husnumer, numok, Gata after "Staðfesta"
    } cases[] = {
        {"Hamraborg", "", true, {"Hamraborg", "7", "1", "12"}},
        {"Fífuhvammur II syðri", "", false, {"Fífuhvammur II syðri", "", "2", "13"}},
        {"Óþekkt", "vestur", false, {"Óþekkt vestur", "", "0", "14"}},
        {"Óþekkt", "", false, {"Óþekkt ", "", "0", "14"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.designator);
        heiti() = nyttHeiti();
        // Here the place is written without the dash. The designators must still load, or choose
        // would not find its text.
        frmHeiti2 d(kHeitiRod, "100001");
        d.show();
        // The number is typed before the designator is chosen, so the result shows whether the
        // choice keeps the 7 or drops it.
        retype(d, "txtIHnum", "7");
        choose(d, k.designator);
        EXPECT_EQ(c<QLabel>(d, "Label1")->isVisible(), k.note);
        retype(d, "txtLysing", k.lysing);
        click(d, "cmdStadfesta");
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(QStringList({heiti().heiti(), heiti().Husnumer(), heiti().numok(), heiti().Gata()}), k.kept);
        EXPECT_EQ(heiti().lysing(), k.lysing);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(NewParcelNames, NewParcelNamesARefusedConfirmationWritesNothing)
{
    const struct
    {
        // Typed text has to equal a designator's full text, letter case included: a small first
        // letter is refused, and so is "Fífuhvammur" without "II syðri". An empty designator gets
        // a different message from one that is not found.
        const char *gata0; // the record's designator at opening
        const char *typed; // over the designator combo
        QString box;       // the refusal; empty: accepted
        QString gata;      // after "Staðfesta"
    } cases[] = {
        {"12", "Fífuhvammur II syðri", "", "13"},
        {"12", "fífuhvammur II syðri", "Ekki búið að velja götu eða gata ekki til", "12"},
        {"12", "Fífuhvammur", "Ekki búið að velja götu eða gata ekki til", "12"},
        {"", "", "Vantar heiti!!!", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.typed);
        heiti() = nyttHeiti();
        // With a description other than "NÝ" the later cancel has no marker to turn into "Hætt",
        // so the whole record can be compared with its state before.
        heiti().setLysing("vestur");
        heiti().setGata(k.gata0);
        // The copy is taken after all the setters, so it is exactly the record that the dialog
        // opens on.
        const QStringList before = svid(heiti());
        boxes.clear();
        frmHeiti2 d(kHeitiRod, "1000-01");
        d.show();
        // Number, suffix and description are all changed before the confirmation. If a refused
        // confirmation wrote even one of them to the record, the comparison at the end of the
        // round would show it.
        retype(d, "txtIHnum", "9");
        retype(d, "txtPAukaHnum", "b");
        EXPECT_EQ(shown(d, "txtPAukaHnum"), "B");
        retype(d, "txtLysing", "austur");
        auto *combo = c<QComboBox>(d, "cboGotur");
        // The text goes into the combo's line edit and no entry is picked, so the dialog has to
        // find the designator from the text when "Staðfesta" is clicked.
        retype(combo->lineEdit(), QString::fromUtf8(k.typed));
        click(d, "cmdStadfesta");
        EXPECT_EQ(d.isVisible(), !k.box.isEmpty());
        EXPECT_EQ(heiti().Gata(), k.gata);
        if (k.box.isEmpty()) {
            EXPECT_EQ(heiti().heiti(), "Fífuhvammur II syðri") << "found as if chosen";
            EXPECT_EQ(heiti().numok(), "2");
            continue;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, k.box);
        EXPECT_EQ(boxes.last().icon, 1);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(k.typed)) << "the typed text stays";
        click(d, "cmdHaetta");
        EXPECT_EQ(svid(heiti()), before) << "nothing half-edited is kept";
    }
}

TEST_F(NewParcelNames, NewParcelNamesTheRegisterHandsBackANewDesignator)
{
    // The rule from SetUp would answer the same request, so it is removed. The first reading of
    // the designators then gets the old list, once, and the next gets the list with Nýgata. mid(0,
    // 3) leaves out the closing "&&&", which is put back after the new line.
    server.clearRules();
    server.on(852, "1000;01;").once().reply(kGotur);
    server.on(852, "1000;01;").reply(QStringList(kGotur).mid(0, 3) << "5;16;1;Nýgata;;;0;" << "&&&");
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(851, "100001;").reply({"5;"});
    // The 16 in this answer is also the number in Nýgata's line of the second list, and it is what
    // the record must hold at the end.
    server.on(833).prefix().reply({"16;"});
    server.on(852, "1000;01;0;").reply(kGotur);
    heiti() = nyttHeiti();
    // A value other than the record's 12 is put here first, so the 12 seen in the register must
    // have been handed over by the dialog.
    frmGotur::Gata = "0";
    frmHeiti2 d(kHeitiRod, "1000-01");
    d.show();
    server.clearLog();
    WhenModal<frmGotur> registerWindow([&](frmGotur &g) {
        EXPECT_EQ(c<QLineEdit>(g, "txtSveitarfelag")->text(), "Kópavogur");
        EXPECT_EQ(c<QLineEdit>(g, "txtHverfi")->text(), "5");
        EXPECT_EQ(c<QLineEdit>(g, "txtgotunumer")->text(), "12") << "the chosen designator is handed over";
        click(g, "cmdnygata");
        retype(g, "txtHeitinf", "Nýgata");
        auto *tegund = c<QComboBox>(g, "cboTegund");
        tegund->setCurrentIndex(1);
        emit tegund->activated(1);
        click(g, "cmdStadfesta");
        click(g, "Command1");
    });
    click(d, "cmdgotur");
    ASSERT_EQ(registerWindow.shown(), 1);
    // The dialog tells the register who called it and for which place through static members:
    // "1000-01" is split into "1000" and "01".
    EXPECT_EQ(frmGotur::KalladFra, "frmHeiti2");
    EXPECT_EQ(frmGotur::sveit, "1000");
    EXPECT_EQ(frmGotur::Byggd, "01");
    EXPECT_EQ(server.requestLines({200, 851}), QStringList({"200\t1\t1000;01;S;", "851\t1\t100001;"}));
    EXPECT_EQ(c<QComboBox>(d, "cboGotur")->currentText(), "Nýgata") << "the new designator is chosen";
    click(d, "cmdStadfesta");
    EXPECT_EQ(heiti().Gata(), "16");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(NewParcelNames, NewParcelNamesOlderDialog)
{
    const struct
    {
        // The first letter of the chosen kind is what the record keeps in numok. "Vantar húsnumer"
        // comes for kind 1 without a number, while kind 0 is accepted without one. Spaces around
        // the name are cut, so " Bakki " is stored as "Bakki" and a name of two spaces counts as
        // missing.
        const char *name;
        const char *numok; // of the record at opening
        int kind;          // chosen before "Staðfesta"; -1: as opened
        const char *heiti; // typed over the name
        const char *husnumer;
        QString box; // empty: accepted
    } cases[] = {
        {"other needs no number", "1", 0, " Bakki ", "", ""},
        {"a sequence number", "R", -1, "Bakki", "12", ""},
        {"a house number needs one", "R", 1, "Bakki", "", "Vantar húsnumer"},
        {"no kind", "", -1, "Bakki", "12", "Vantar að velja skýringu með húsnúmeri"},
        {"no name", "1", -1, "  ", "12", "Vantar heiti!!!"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        heiti() = nyttHeiti();
        heiti().setNumok(k.numok);
        heiti().setThNr("1234");
        const QStringList before = svid(heiti());
        boxes.clear();
        frmHeiti d(kHeitiRod);
        d.show();
        korvall::test::expectNothingCut(&d);
        EXPECT_EQ(c<QLineEdit>(d, "txtHeita")->text(), "Hamraborg");
        EXPECT_EQ(shown(d, "txtThnr"), "1234");
        auto *kinds = c<QComboBox>(d, "cmbNumok");
        // For the case "no kind" both sides are empty: a record without numok opens with no kind
        // selected.
        EXPECT_EQ(kinds->currentText().left(1), QString::fromUtf8(k.numok)) << "the record's kind is shown";
        if (k.kind >= 0)
            kinds->setCurrentIndex(k.kind);
        retype(d, "txtHeita", QString::fromUtf8(k.heiti));
        retype(d, "txtIHnum", QString::fromUtf8(k.husnumer));
        click(d, "cmdStadfesta");
        EXPECT_EQ(d.isVisible(), !k.box.isEmpty());
        if (k.box.isEmpty()) {
            EXPECT_EQ(heiti().heiti(), "Bakki");
            EXPECT_EQ(heiti().numok(), kinds->currentText().left(1));
            EXPECT_EQ(heiti().Husnumer(), QString::fromUtf8(k.husnumer));
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, k.box);
        click(d, "cmdHaetta");
        // The record still has the description "NÝ" here, and it must be unchanged. Cancelling
        // this dialog leaves the marker alone, whereas cancelling frmHeiti2 turns it into "Hætt".
        EXPECT_EQ(svid(heiti()), before);
    }
}
