// The designator register window driven as a user would, against the fake server:
// what it shows when it opens and when the user moves in the list, the search, the
// roman-numeral keys and the short name, saving with its explanation, deleting,
// "Til baka" and the resize rule.
#include "boxes.h"
#include "faerslur.h"
#include "frmgotur.h"
#include "linkfixture.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "windowhelpers.h"
#include "nothingcut.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using korvall::SpreadGrid;

// The settlement's designators (852, field 7 the list's count of addresses).
const QStringList kListi{
    "5;12;1;Hamraborg;;;3;Hamraborg;Hamraborg;Hamraborgar;Hamrab;",
    "5;13;2;Fífuhvammur;II;syðri;0;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;",
    "5;14;3;akurbraut;;;0;akurbraut;akurbraut;akurbrautar;akurbr;",
    "5;15;1;Akurgerði;;;0;Akurgerði;Akurgerði;Akurgerðis;Akurg;",
    "&&&",
};
// The third payload field tells the two forms of 852 apart: 0 asks for the whole list, while 1
// followed by a number, as eins() builds it, asks for one designator. The expected strings are
// code, flag and payload with tabs between, the form the fake server logs.
const QString kListBeidni = "852\t40\t1000;01;0;";

QString eins(const QString &nr)
{
    return "852\t40\t1000;01;1;" + nr + ";";
}
QString skyring(const QString &nr)
{
    return "901\t40\t" + nr + ";";
}

// Fixture for the register window. The window takes its settlement and starting designator from
// static fields of frmGotur, which outlive each window, so SetUp gives them known values before a
// test changes them.
class DesignatorRegister : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // The user number comes back in the request that binds an explanation: "57;321;" in the
        // save cases ends with it.
        gNotandanr = 321;
        // Answers the requests a test sets no rule for. A single lookup without a rule therefore
        // succeeds but brings no line, which several tests below count on.
        server.setDefault("0", "0");
        main = std::make_unique<QMainWindow>();
        mdi = new QMdiArea;
        main->setCentralWidget(mdi);
        main->resize(1100, 760);
        korvall::setMdiArea(mdi);
        main->show();
        frmGotur::sveit = "1000";
        frmGotur::Byggd = "01";
        frmGotur::Gata = "0";
        frmGotur::KalladFra = "frmStofn2";
    }
    void TearDown() override
    {
        // The register goes first, while the area and the link it works with still exist.
        window.reset();
        // The area belongs to the main window as its central widget and dies with it, so the
        // shared pointer has to be cleared before main is reset or it would dangle.
        korvall::setMdiArea(nullptr);
        main.reset();
        // The status line is shared by the tests; emptying it keeps one test's message from being
        // read by the next.
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // Creates and shows the window as the parcel window's opener does.
    void open(const QString &gata, const QStringList &listi = kListi)
    {
        server.on(852, "1000;01;0;").reply(listi);
        frmGotur::Gata = gata;
        // Cleared just before the window is made, so that the log holds what opening the window
        // sends and nothing from the setup or an earlier round of a loop.
        server.clearLog();
        // In a loop the new window is constructed before the assignment destroys the old one.
        // Pointers to controls taken earlier are dead after this, so fetch them again with ctl().
        window = std::make_unique<frmGotur>();
        window->setjaHaus("1000-01", "5");
        window->show();
    }
    template <typename T> T *ctl(const char *name) const
    {
        T *found = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString text(const char *name) const { return ctl<QLineEdit>(name)->text(); }
    // Cells are addressed column first, and rows count from 1. Column 1 holds the designator's
    // number and column 2 its name.
    SpreadGrid *grid() const { return ctl<SpreadGrid>("sprgotur"); }
    void typeInto(const char *name, const QString &typed)
    {
        auto *field = ctl<QWidget>(name);
        // Focus given with the mouse reason leaves a line edit's text unselected, where a tab
        // would select it. The typed letters are thus added to what the field holds, and a test
        // that wants a fresh value empties the field first.
        field->setFocus(Qt::MouseFocusReason);
        korvall::test::typeText(field, typed);
    }
    void clickRow(int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(2, row).center());
    }
    void chooseType(int index)
    {
        auto *combo = ctl<QComboBox>("cboTegund");
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand to run what hangs on it.
        emit combo->activated(index);
    }
    void click(const char *button) { QTest::mouseClick(ctl<QPushButton>(button), Qt::LeftButton); }

    korvall::test::BoxAnswers boxes;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    // Declared after main, so that even without TearDown the register would be destroyed before
    // the main window.
    std::unique_ptr<frmGotur> window;
};

// With several designators the window sends the list request, then the lookup and the explanation
// of the row it lands on. Number 13 is the second line, so row 2; number 99 is not in the list, so
// row 1 with number 12. With one designator or none, only the list is asked for and the number
// stays 0, even when the single one is the number wanted.
TEST_F(DesignatorRegister, DesignatorRegisterOpensOnTheDesignatorInFocus)
{
    const struct
    {
        const char *name;
        QStringList listi;
        QString gata;
        QStringList sent;
        int rows;
        // 0 means that the active row is not checked.
        int activeRow;
        QString shown; // txtgotunumer
    } cases[] = {
        {"its designator in the list", kListi, "13", {kListBeidni, eins("13"), skyring("13")}, 4, 2, "13"},
        {"a designator no longer there", kListi, "99", {kListBeidni, eins("12"), skyring("12")}, 4, 1, "12"},
        {"a single designator", {kListi[0], "&&&"}, "12", {kListBeidni}, 1, 0, "0"},
        {"a settlement without designators", {"&&&"}, "12", {kListBeidni}, 0, 0, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        open(c.gata, c.listi);
        EXPECT_EQ(server.requestLines(), c.sent);
        EXPECT_EQ(grid()->maxRows(), c.rows);
        if (c.activeRow > 0) {
            EXPECT_EQ(grid()->activeRow(), c.activeRow);
        }
        EXPECT_EQ(text("txtgotunumer"), c.shown);
        EXPECT_EQ(text("txtHverfi"), "5");
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(DesignatorRegister, DesignatorRegisterShowsADesignatorWithItsCountAndExplanation)
{
    // The single lookup's count (not the list's) decides the delete button; the
    // explanation comes in trimmed pieces up to its end mark.
    server.on(852, "1000;01;1;13;").reply({"5;13;2;Fífuhvammur;II;syðri;2;", "&&&"});
    // The pieces lose their closing separator and are joined with nothing between them, hence
    // "lækinnsunnan" below. The end mark here is four ampersands, where 852 ends with three.
    server.on(901, "13;").reply({"Við lækinn;", "sunnan ása;", "&&&&"});
    open("13");
    EXPECT_EQ(text("txtHeitinf"), "Fífuhvammur");
    EXPECT_EQ(text("txtromvnr"), "II");
    EXPECT_EQ(text("txtVidskeyti"), "syðri");
    EXPECT_EQ(text("txtheititf"), "Fífuhvamm");
    EXPECT_EQ(text("txtheitigf"), "Fífuhvammi");
    EXPECT_EQ(text("txtheitief"), "Fífuhvamms");
    EXPECT_EQ(ctl<QComboBox>("cboTegund")->currentText(), "2: Bæjarheiti");
    EXPECT_EQ(text("txtStyttheiti"), "Fífuh II") << "the stored short name, not one derived";
    EXPECT_EQ(text("txtFjoldistadfanga"), "2");
    EXPECT_FALSE(ctl<QPushButton>("cmdEyda")->isEnabled());
    EXPECT_EQ(ctl<QPlainTextEdit>("fplysing")->toPlainText(), "Við lækinnsunnan ása");

    // A click on another row, then an arrow key: one lookup each. No explanation
    // (100) is silent; another failure is written on the status line.
    server.on(901, "14;").sql(100);
    server.on(901, "15;").sql(7);
    server.clearLog();
    clickRow(3);
    EXPECT_EQ(server.requestLines(), QStringList({eins("14"), skyring("14")}));
    // No rule answers the lookup of 14, so the name can only come from the row of the list. The
    // count does not fall back on the list in the same way: it is 0 because the lookup brought
    // none.
    EXPECT_EQ(text("txtHeitinf"), "akurbraut");
    EXPECT_EQ(text("txtFjoldistadfanga"), "0") << "the single lookup gave no line";
    EXPECT_TRUE(ctl<QPushButton>("cmdEyda")->isEnabled());
    EXPECT_TRUE(ctl<QPlainTextEdit>("fplysing")->toPlainText().isEmpty());
    EXPECT_FALSE(ctl<QLineEdit>("txtromvnr")->isEnabled()) << "a place name has no roman numeral";
    EXPECT_EQ(ctl<QLineEdit>("txtromvnr")->text(), "") << "disabling does not clear";
    EXPECT_EQ(boxes.count(), 0);
    server.clearLog();
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(server.requestLines(), QStringList({eins("15"), skyring("15")}));
    EXPECT_EQ(text("txtgotunumer"), "15");
    EXPECT_EQ(korvall::statusLineText(), "Villa 7, sækja skýringu fyrir staðvísir");
}

// The search runs as the letters are typed and leaves the row alone when nothing matches. "aK"
// shows this: "a" moves to akurbraut in row 3, "aK" finds nothing, and row 3 stays. "x" matches
// nothing at all, so the window remains on row 1, where it opened.
TEST_F(DesignatorRegister, DesignatorRegisterSearchIsCaseSensitive)
{
    const struct
    {
        const char *typed;
        int row;
    } cases[] = {{"Ak", 4}, {"ak", 3}, {"F", 2}, {"aK", 3}, {"x", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        open("12");
        typeInto("Text1", c.typed);
        EXPECT_EQ(grid()->activeRow(), c.row);
        // Moving by search has to fill the detail fields too, not just the grid's active row.
        EXPECT_EQ(text("txtHeitinf"), grid()->text(2, c.row));
    }
}

TEST_F(DesignatorRegister, DesignatorRegisterRomanNumeralKeysAndShortName)
{
    // 19 letters, one short of the limit. The limit is measured on the name alone: with " III" the
    // short name reaches 23 characters and is still accepted. At 20 letters the numeral is left
    // out, and at 21 the short name is empty.
    const QString n19 = "Vesturlandsvegurinn";
    const struct
    {
        const char *name;
        QString heiti;
        QString romv; // typed
        // Both orders of typing are covered because a change in either field has to rebuild the
        // short name: with the numeral first, it is the letters of the name that trigger it.
        bool romvFirst;
        QString expectRomv;
        QString expectStutt;
    } cases[] = {
        {"small letters become capitals", "Hamraborg", "iv", false, "IV", "Hamraborg IV"},
        {"a digit and a non-roman letter are removed", "Hamraborg", "x1bi", false, "XI", "Hamraborg XI"},
        {"19 characters take the numeral past 20", n19, "iii", false, "III", n19 + " III"},
        {"20 characters take no numeral", n19 + "s", "ii", true, "II", n19 + "s"},
        {"a name over 20 empties the short name", n19 + "nn", "ii", true, "II", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open("12");
        // Starts from empty fields; otherwise the typed name and numeral would be added to those
        // of designator 12.
        click("cmdnygata");
        // Index 2 is a type that takes a numeral. With 1 or 3 the field would be disabled and the
        // typed numeral lost.
        chooseType(2);
        if (c.romvFirst)
            typeInto("txtromvnr", c.romv);
        typeInto("txtHeitinf", c.heiti);
        if (!c.romvFirst)
            typeInto("txtromvnr", c.romv);
        EXPECT_EQ(text("txtromvnr"), c.expectRomv);
        EXPECT_EQ(text("txtStyttheiti"), c.expectStutt);
    }
    // The type decides whether the numeral can be typed.
    for (int type : {0, 1, 2, 3}) {
        // The order 0, 1, 2, 3 switches the field on, off, on and off again, so both directions
        // are tried, with the caption following the field each time.
        chooseType(type);
        EXPECT_EQ(ctl<QLineEdit>("txtromvnr")->isEnabled(), type == 0 || type == 2) << type;
        EXPECT_EQ(ctl<QLabel>("lblromvnr")->isEnabled(), type == 0 || type == 2) << type;
    }
}

// A save first checks the fields and, if one fails, sends nothing. Then 833 writes the designator,
// 787 uploads the explanation in pieces, 900 binds it to the designator, and the list is fetched
// again. A failed upload skips the binding but not the new list, because the designator itself has
// been written by then.
TEST_F(DesignatorRegister, DesignatorRegisterSaves)
{
    // 299 + 1 + 300 = 600 characters, which go up as pieces of 250, 250 and 100, hence three 787
    // requests in the case that uses it.
    const QString langur = QString(299, u'a') + ";" + QString(300, u'b'); // 600 characters
    // The payload of 833 carries the number (0 for a new designator), the name in its four cases,
    // the short name, the suffix, the numeral, the type, the district and the settlement.
    const QString fifu = "13;Fífuhvammur;Fífuhvamm;Fífuhvammi;Fífuhvamms;Fífuh II;syðri;II;2;5;1000;;";
    // Failures come in two forms: an SQL code, set with sql(), and a refusal in the result field
    // while the SQL code is 0, set with result(). The window has to notice both, so the upload is
    // tried with each.
    enum Rule { None, Duplicate, Refused, UploadFails, UploadRefused, BindFails };
    const struct
    {
        const char *name;
        bool nyr;         // "Skrá nýjan" first
        int type;         // -1 left as it is
        QString heiti;    // typed into the cleared name when not empty
        bool clearStutt;
        QString skyring;
        Rule rule;
        QStringList sent; // code<TAB>flag<TAB>payload; 787 by code only
        QStringList texts;
        // The value of frmGotur::Gata after the save. The server answers 57 even when 13 was
        // changed, so 57 here and in the 900 payload shows that the number is taken from the reply
        // and not from the window. 13 means that no reply was taken over.
        QString gata;
    } cases[] = {
        {"no short name", false, -1, "", true, "", None, {}, {"Fyllið út í stytt heiti"}, "13"},
        {"a new one of undefined type", true, 0, "Nýgata", false, "", None, {},
         {"Ekki leyfilegt að stofna staðvísir sem óskilgreindann"}, "13"},
        {"a changed one of undefined type", false, 0, "", false, "", None, {},
         {"Vinsamlegast tilgreinið tegund staðvísis."}, "13"},
        {"a new street with a separator typed", true, 1, "Ný;gata", false, "", None,
         {"833\t40\t0;Ný gata;;;;Ný gata;;;1;5;1000;;", kListBeidni}, {}, "57"},
        {"a duplicate", true, 1, "Hamraborg", false, "", Duplicate, {"833\t40\t0;Hamraborg;;;;Hamraborg;;;1;5;1000;;"},
         {"Villa staðvísir þegar til í byggð 1000-01, ekki er leyfilegt að tvískrá sama staðvísir innan byggðar."},
         "13"},
        // Refused in the result field (SQL code 0): told by its result.
        {"the server refuses the change", false, -1, "", false, "", Refused, {"833\t40\t" + fifu, kListBeidni},
         {"Villa: svarkóði 5 uppfæra staðvísir"}, "13"},
        {"an explanation in three pieces", false, -1, "", false, langur, None,
         {"833\t40\t" + fifu, "787", "787", "787", "900\t40\t57;321;", kListBeidni}, {}, "57"},
        {"a blank explanation is not sent", false, -1, "", false, "  \n ", None, {"833\t40\t" + fifu, kListBeidni},
         {}, "57"},
        {"an explanation the code page cannot carry: nothing is written", false, -1, "", false, "Við lækinn ł",
         None, {}, {"Reitur „Skýring“ inniheldur stafinn „ł“ sem ekki er hægt að senda í skrána"}, "13"},
        {"a failed upload binds nothing", false, -1, "", false, "Við lækinn", UploadFails,
         {"833\t40\t" + fifu, "787", kListBeidni}, {" villa 1400    "}, "57"},
        {"an upload refused in the result field binds nothing", false, -1, "", false, "Við lækinn", UploadRefused,
         {"833\t40\t" + fifu, "787", kListBeidni}, {" villa svarkóði 3"}, "57"},
        {"the server does not bind it", false, -1, "", false, "Við lækinn", BindFails,
         {"833\t40\t" + fifu, "787", "900\t40\t57;321;", kListBeidni},
         {"Ekki tókst að skrá skýringu með staðvísi"}, "57"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // The first fill gets the original list and the fill after the save gets one with 57 in
        // it. open() adds a rule for the same request later, so the row expected at the end is
        // found only while these two answer ahead of it.
        server.on(852, "1000;01;0;").reply(kListi).once();
        server.on(852, "1000;01;0;").reply(QStringList(kListi.mid(0, 4)) << "5;57;1;Ný gata;;;0;;;;Ný gata;" << "&&&");
        // The two refusals part ways here: after SQL code 268 the user is told of the duplicate
        // and the list is left as it is, while after a refusal in the result field the list is
        // fetched again.
        if (c.rule == Duplicate)
            server.on(833).sql(268);
        else if (c.rule == Refused)
            server.on(833).result(5);
        else
            server.on(833).reply({"57;"});
        if (c.rule == UploadFails)
            server.on(787).sql(1400);
        if (c.rule == UploadRefused)
            server.on(787).result(3);
        if (c.rule == BindFails)
            server.on(900).result(3);
        open("13");
        if (c.nyr)
            click("cmdnygata");
        if (c.type >= 0)
            chooseType(c.type);
        if (!c.heiti.isEmpty())
            typeInto("txtHeitinf", c.heiti);
        if (c.clearStutt)
            ctl<QLineEdit>("txtStyttheiti")->clear();
        ctl<QPlainTextEdit>("fplysing")->setPlainText(c.skyring);
        // Opening, and choosing a new designator, may have logged requests or shown boxes; only
        // those of the save are compared.
        server.clearLog();
        boxes.clear();
        click("cmdStadfesta");

        QStringList sent;
        // The upload's payload is left out because the tests after this one check its pieces and
        // lengths.
        for (const auto &r : server.requests())
            sent << (r.code == 787 ? QString("787") : QString("%1\t%2\t%3").arg(r.code).arg(r.flag).arg(r.payload));
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(boxes.texts(), c.texts);
        if ((c.rule == UploadFails || c.rule == UploadRefused) && boxes.count() > 0) {
            EXPECT_EQ(boxes.last().title, "Villuskilaboð");
        }
        EXPECT_EQ(frmGotur::Gata, c.gata);
        // A new designator that was not saved still shows 0, the number it is sent with, although
        // Gata keeps the 13 the window was opened on.
        EXPECT_EQ(text("txtgotunumer"), c.nyr && c.gata == "13" ? "0" : c.gata);
        // The new list ends the traffic: no single lookup or explanation request follows it, so
        // the saved row is made active without being read from the server again.
        if (c.gata == "57" && c.sent.contains(kListBeidni)) {
            EXPECT_EQ(grid()->text(1, grid()->activeRow()), "57") << "the saved one is the active row";
        }
    }
}

TEST_F(DesignatorRegister, DesignatorRegisterUploadsTheCleanedExplanation)
{
    // The cleaned text is as long as the written one, 299 + 1 + 250 + 2 + 48 = 600. The first
    // separator becomes a blank and the later one a comma, which the blank already standing after
    // it follows.
    const QString hreinn = QString(299, u'a') + " " + QString(250, u'b') + ", " + QString(48, u'c');
    server.on(833).reply({"13;"});
    open("13");
    ctl<QPlainTextEdit>("fplysing")->setPlainText(QString(299, u'a') + ";" + QString(250, u'b') + "; " + QString(48, u'c'));
    server.clearLog();
    click("cmdStadfesta");
    QStringList uploaded;
    for (const auto &r : server.requests())
        if (r.code == 787)
            uploaded << r.payload;
    // The first field is 1 on the opening piece and 0 on the ones that continue it; the second is
    // the piece's length. The text is cleaned before it is cut, so the cuts at 250 and 500 fall in
    // the cleaned text.
    EXPECT_EQ(uploaded, QStringList({"1;250;" + hreinn.left(250), "0;250;" + hreinn.mid(250, 250),
                                     "0;100;" + hreinn.mid(500)}));
    EXPECT_EQ(ctl<QPlainTextEdit>("fplysing")->toPlainText(), hreinn);
}

// The explanation goes up as it was written, in lines: its line ends as the register
// keeps them (CR LF), its separators cleaned as every free text's; what the field shows
// after the save is the cleaned text, lines and all.
TEST_F(DesignatorRegister, DesignatorRegisterUploadsTheExplanationWithItsLineEnds)
{
    // The length sent counts CR LF as two characters: "fyrsta" and "önnur" give 6 + 2 + 5 = 13. In
    // "a;b\nc;d;" the first separator turns into a blank and the two after it into commas, across
    // the line end, giving 3 + 2 + 4 = 9. The o and its separate accent are joined into one
    // letter, so that "Jón" counts 3.
    const struct
    {
        const char *name;
        QString written;
        bool typed; // typed key by key (else set as a paste would)
        QString uploaded;
        QString shown;
    } cases[] = {
        {"two lines", QStringLiteral("fyrsta\nönnur"), false, QStringLiteral("1;13;fyrsta\r\nönnur;"),
         QStringLiteral("fyrsta\nönnur")},
        {"separators across lines", QStringLiteral("a;b\nc;d;"), false, QStringLiteral("1;9;a b\r\nc,d,;"),
         QStringLiteral("a b\nc,d,")},
        {"typed on two lines", QStringLiteral("Við lækinn\rsunnan"), true,
         QStringLiteral("1;18;Við lækinn\r\nsunnan;"), QStringLiteral("Við lækinn\nsunnan")},
        {"a letter typed apart from its mark", QStringLiteral("Jo\u0301n"), true, QStringLiteral("1;3;Jón;"),
         QStringLiteral("Jón")},
        {"a tab stays, a control character is a blank", QString::fromUtf16(u"a\tb\u0081c\u000bd"), false,
         QStringLiteral("1;7;a\tb c d;"), QStringLiteral("a\tb c d")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(852, "1000;01;0;").reply(kListi);
        server.on(833).reply({"13;"});
        open("13");
        // Fetched after open(), which replaces the window. Inside the loop this name hides the
        // function skyring() above.
        auto *skyring = ctl<QPlainTextEdit>("fplysing");
        skyring->clear();
        if (c.typed) {
            skyring->setFocus(Qt::MouseFocusReason);
            for (const QChar ch : c.written) {
                // A carriage return in the table stands for the Return key, which starts a new
                // line in the field; toPlainText() gives that line end back as a plain line feed.
                if (ch == u'\r')
                    QTest::keyClick(skyring, Qt::Key_Return);
                else
                    korvall::test::typeText(skyring, QString(ch));
            }
        } else {
            skyring->setPlainText(c.written);
        }
        server.clearLog();
        click("cmdStadfesta");
        QStringList uploaded;
        for (const auto &r : server.requests())
            if (r.code == 787)
                uploaded << r.payload;
        EXPECT_EQ(uploaded, QStringList{c.uploaded});
        EXPECT_EQ(skyring->toPlainText(), c.shown);
    }
}

// A letter the register cannot take is told at once, by the field's caption as the
// window shows it, whether typed, pasted or dropped; the field keeps the rest.
TEST_F(DesignatorRegister, DesignatorRegisterTellsARefusedLetterByTheFieldsCaption)
{
    using korvall::test::Entry;
    // Typed letters arrive one at a time, so only the refused one is missing: "Łukasz" leaves
    // "ukasz". A paste or a drop is one entry and is left out whole. The message names the first
    // letter refused, so "Łódź" reports "Ł", and an emoji is shown whole though it takes two
    // UTF-16 units.
    const struct
    {
        const char *field;
        Entry how;
        QString entered;
        QString kept;
        QString told;
    } cases[] = {
        {"txtHeitinf", Entry::Typed, QStringLiteral("Łukasz"), QStringLiteral("ukasz"),
         QStringLiteral("Reitur „Nefnifall“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána")},
        {"txtVidskeyti", Entry::Dropped, QStringLiteral("syðri 😀"), {},
         QStringLiteral("Reitur „Viðskeyti“ inniheldur stafinn „😀“ sem ekki er hægt að senda í skrána")},
        {"fplysing", Entry::Pasted, QStringLiteral("Hús við Łódź"), {},
         QStringLiteral("Reitur „Skýring“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána")},
    };
    open("13");
    click("cmdnygata");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        QWidget *field = ctl<QWidget>(c.field);
        if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
            text->clear();
            // A text edit is a scroll area, and its drops arrive at the viewport rather than at
            // the widget itself.
            if (c.how == Entry::Dropped)
                field = text->viewport();
        }
        field->setFocus(Qt::MouseFocusReason);
        // Without this the message of the case before could pass for the one expected now.
        SkrifaStodulinu(QString());
        korvall::test::enterText(field, c.entered, c.how);
        EXPECT_EQ(korvall::statusLineText(), c.told);
        // Looked up again because field may have been changed to the viewport, which holds no text
        // of its own to compare.
        const QWidget *shown = ctl<QWidget>(c.field);
        if (auto *line = qobject_cast<const QLineEdit *>(shown)) {
            EXPECT_EQ(line->text(), c.kept);
        } else {
            EXPECT_EQ(static_cast<const QPlainTextEdit *>(shown)->toPlainText(), c.kept);
        }
    }
}

// The question comes before the check for addresses, so a designator in use shows two boxes and
// sends nothing. After a successful delete the list is not fetched again: the row leaves the grid,
// Akurgerði moves up into row 3, and its lookup and explanation are requested.
TEST_F(DesignatorRegister, DesignatorRegisterDeletes)
{
    const struct
    {
        const char *name;
        int row;
        // 6 goes on with the delete and 7 stops it.
        int answer;      // to the question
        int refused;     // 838's result
        QStringList sent;
        QStringList texts;
        int rowsAfter;
        QString shown;
    } cases[] = {
        {"in use by addresses", 1, 6, 0, {}, {"Ertu viss um að þú viljir eyða Hamraborg",
                                          "Ekki hægt að eyða.  Þessi staðvísir er notaður af 3 staðföngum"},
         4, "12"},
        {"not confirmed", 3, 7, 0, {}, {"Ertu viss um að þú viljir eyða akurbraut"}, 4, "14"},
        {"refused by the server", 3, 6, 7, {"838\t40\t14;"},
         {"Ertu viss um að þú viljir eyða akurbraut", "Villa: svarkóði 7 eyða götu"}, 4, "14"},
        {"deleted: the next one shows", 3, 6, 0, {"838\t40\t14;", eins("15"), skyring("15")},
         {"Ertu viss um að þú viljir eyða akurbraut"}, 3, "15"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        // Gives designator 12 its count of 3. The lookup of 14 has no rule, so its count is 0 and
        // the button is enabled.
        server.on(852, "1000;01;1;12;").reply({"5;12;1;Hamraborg;;;3;", "&&&"});
        server.on(838).result(c.refused);
        open("12");
        clickRow(c.row);
        EXPECT_EQ(ctl<QPushButton>("cmdEyda")->isEnabled(), c.row != 1);
        server.clearLog();
        boxes.clear();
        // Queued beforehand, because the question is asked and answered inside the call below.
        boxes.answer(c.answer);
        window->cmdEyda_Click(); // the button is disabled while addresses use the designator
        EXPECT_EQ(server.requestLines(), c.sent);
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(boxes.shown().first().title, "Eyða götu");
        EXPECT_EQ(boxes.shown().first().defaultButton, "cmd2") << "No is the default";
        EXPECT_EQ(grid()->maxRows(), c.rowsAfter);
        EXPECT_EQ(text("txtgotunumer"), c.shown);
    }
}

TEST_F(DesignatorRegister, DesignatorRegisterTilBakaHandsTheDesignatorToTheNameDialog)
{
    // A stand-in of the name dialog with its designator combo.
    QWidget heiti;
    // The object names matter: the register finds the dialog and its combo by them.
    heiti.setObjectName("frmHeiti2");
    auto *combo = new QComboBox(&heiti);
    combo->setObjectName("cboGotur");
    // The number is handed over only when the name dialog was the caller and a designator is
    // chosen. Gata "0" or another caller leaves the combo's tag and selection untouched.
    const struct
    {
        const char *kalladFra;
        const char *gata;
        QString tag;
    } cases[] = {{"frmHeiti2", "13", "13"}, {"frmHeiti2", "0", "old"}, {"frmStofn2", "13", "old"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kalladFra) + " " + c.gata);
        combo->clear();
        combo->addItems({"Hamraborg", "Fífuhvammur"});
        combo->setCurrentIndex(0);
        combo->setProperty("tag", "old");
        open(c.gata);
        // Set after the window has opened and still obeyed, so the caller's name is read on
        // closing.
        frmGotur::KalladFra = c.kalladFra;
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(combo->property("tag").toString(), c.tag);
        // The selection is dropped along with setting the tag, because the combo loader prefers an
        // existing choice to the tag; with Hamraborg still selected, a refill would ignore the 13.
        EXPECT_EQ(combo->currentIndex(), c.tag == "13" ? -1 : 0);
    }
}

TEST_F(DesignatorRegister, DesignatorRegisterResizeRule)
{
    open("12");
    auto *tilbaka = ctl<QPushButton>("Command1");
    const QRect designed = tilbaka->geometry();
    window->resize(700, 500); // smaller than designed: the design stays
    EXPECT_EQ(tilbaka->geometry(), designed);
    window->resize(1000, 700);
    // QRect::right() is the last column inside the rectangle, x + width - 1, so the extra 1 is
    // taken off to get the real gap to the window's edge. The same holds for bottom().
    EXPECT_EQ(window->width() - tilbaka->geometry().right() - 1, korvall::fromTwips(100));
    EXPECT_EQ(window->height() - tilbaka->geometry().bottom() - 1, korvall::fromTwips(100));
    auto *frame = ctl<QWidget>("fraStadvisir");
    // The frame and the grid share the remaining width, so rounding may move their edges by a
    // pixel.
    EXPECT_NEAR(window->width() - frame->geometry().right() - 1, korvall::fromTwips(50), 1);
    EXPECT_NEAR(frame->x() - grid()->geometry().right() - 1, korvall::fromTwips(50), 1);
    EXPECT_NEAR(window->height() - grid()->geometry().bottom() - 1, korvall::fromTwips(100), 1);
}

// Makes docs/designator-register.png: run under Xvfb with KORVALL_DESIGNATOR_SCREENSHOT
// set to the file to write, e.g. (one command line)
//   KORVALL_DESIGNATOR_SCREENSHOT=$PWD/docs/designator-register.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/land/tests_land
//   --gtest_filter=DesignatorRegister.Screenshot
TEST_F(DesignatorRegister, Screenshot)
{
    server.on(852, "1000;01;1;13;").reply({"5;13;2;Fífuhvammur;II;syðri;4;", "&&&"});
    server.on(901, "13;").reply({"Bæjarnafn frá landnámsöld;", "&&&&"});
    open("13");
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(window.get());
    // Without the variable the test ends here, after the check that nothing is cut, so an ordinary
    // run still tests the layout and writes no file.
    const QString shot = qEnvironmentVariable("KORVALL_DESIGNATOR_SCREENSHOT");
    if (shot.isEmpty())
        return;
    // Lets the event loop run so that the window is laid out and painted before it is grabbed.
    QTest::qWait(200);
    ASSERT_TRUE(window->grab().save(shot));
}

} // namespace
