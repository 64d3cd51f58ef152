// The property dialog opened as the unit-linking window and the property cards open
// it: its save in a transaction (541), the rollback, the class typed or picked, the
// name picker; and its pickers: the origin picker (888), the count dialog and the
// pick-one list.
#include "faerslur.h"
#include "frmfjoldi.h"
#include "frmist120.h"
#include "frmlheiti.h"
#include "frmnyfasteign.h"
#include "frmvelja.h"
#include "frmveljauppruna.h"
#include "keyeditems.h"
#include "mathead.h"
#include "propertyfixture.h"
#include "typing.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>

using eignir::Eign;
using eignir::Properties;
using korvall::test::typeText;
using korvall::test::WhenModal;

namespace {

// Fixture for the tests that open the whole dialog. show() fills it and runs a test's act inside
// exec(), the small helpers below press its buttons and type into it, and record() builds the 541
// request line that a save is expected to send.
class PropertyDialog : public Properties
{
protected:
    void SetUp() override
    {
        Properties::SetUp();
        // Runs after the base set-up, since the rules go into the server that the base class
        // provides. A test that calls clearRules() drops these too and has to call serveDefaults()
        // again.
        serveDefaults();
    }
    // The class is not fixed (802), and transactions go through.
    void serveDefaults()
    {
        server.on(802, "2301403;");
        server.on(501, "");
        server.on(502, "");
        server.on(503, "");
    }
    // The dialog filled as its openers fill it for property 2301403 (tag), shown
    // modally while act runs; the act must close it.
    void show(const std::function<void(frmNyFasteign &)> &act, const QString &tag = "2301403", int stada = 1)
    {
        // A fresh dialog for each call, so nothing typed in one case reaches the next. Globals are
        // read from outside it and must be set before show() is called.
        frmNyFasteign w;
        w.FasteignLandnr = eignir::kLandnr;
        w.Fasteignist120 = "1110: Einbýlishús";
        w.FasteignBreyta = -1;
        w.FasteignStada = stada;
        w.setFasteignHeinum("5000101");
        w.lbluppruni()->setText("F" + tag);
        // The visible text carries an "F" in front, the tag the bare number. With tag "0" the box
        // reads "F0" and a save sends nothing, as the "no property" case shows.
        w.lbluppruni()->setProperty("tag", tag);
        w.lblheiti()->setText("Sandvellir 1");
        w.lblsveit()->setText("Lyngvíkurbær");
        w.txtmerking()->setText("020001");
        w.txtflokkun()->setText("Einbýlishús");
        w.setWindowTitle("Breyta fasteign");
        w.OKButton()->setText("Staðfesta");
        // Active first, as the user's dialog is: its activation asks 802, and leaving
        // a box takes the focus of an active window.
        WhenModal<frmNyFasteign> user([&](frmNyFasteign &d) {
            QApplication::setActiveWindow(&d);
            // Lets the activation and what it sets off finish before act begins to type.
            QCoreApplication::processEvents();
            act(d);
        });
        // Blocks until the dialog closes, so an act that leaves it open would hang the test here.
        // Cases that expect it to stay open therefore cancel it themselves.
        w.exec();
        EXPECT_EQ(user.shown(), 1);
    }
    // Finds a child by its object name. The result is null when there is none, and the callers use
    // it without asking, so a renamed widget stops the test hard.
    static QWidget *c(frmNyFasteign &w, const char *name) { return w.findChild<QWidget *>(name); }
    static void ok(frmNyFasteign &w) { QTest::mouseClick(w.OKButton(), Qt::LeftButton); }
    static void cancel(frmNyFasteign &w)
    {
        QTest::mouseClick(w.findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
    }
    // Types into the class box and leaves it for the Merking box.
    static void typeClass(frmNyFasteign &w, const QString &text)
    {
        // The box must have the focus first, because it is the later move to the Merking box that
        // makes the dialog judge the class. Delete on the selected text empties the box, so the
        // typed text replaces the old class instead of being added to it.
        w.txtist120()->setFocus(Qt::TabFocusReason);
        w.txtist120()->selectAll();
        QTest::keyClick(w.txtist120(), Qt::Key_Delete);
        typeText(w.txtist120(), text);
        w.txtmerking()->setFocus(Qt::TabFocusReason);
    }
    // The expected 541 line, with the values show() fills in as defaults. record("020002") gives
    // 541, 0 and then "2301403;100200;5000101;2301403;020002;1110;Einbýlishús;1; ;", separated by
    // tabs. The class goes as its bare code, without the name shown in the box.
    static QString record(const QString &merking, const QString &heinum = "5000101", const QString &kodi = "1110",
                          const QString &flokkun = "Einbýlishús", const QString &stada = "1")
    {
        return "541\t0\t2301403;100200;" + heinum + ";2301403;" + merking + ";" + kodi + ";" + flokkun + ";" + stada
            + "; ;";
    }
};

// Each case sets the codes that 501, 541 and 502 answer with and then compares three things: the
// requests in order, the message, and whether the dialog closed. A failed save or commit must be
// followed by 503, while a refused 501 is followed by nothing, as there is no transaction to end.
TEST_F(PropertyDialog, SavingCommitsAndARefusalRollsBackAndStaysOpen)
{
    const QString begin = "501\t0\t";
    const QString commit = "502\t0\t";
    const QString rollback = "503\t0\t";
    const struct
    {
        const char *name;
        QString tag;
        QString merking; // typed over the present one
        int hefja;       // SQL code of 501
        int vista;       // of 541
        QStringList requests;
        QStringList boxes;
        bool open;       // the dialog stays open
        QString shown;   // the Merking box afterwards
        int stadfesta = 0; // of 502
        int vistaSvar = 0; // the result field of 541
    } cases[] = {
        {"saved", "2301403", "020002", 0, 0, {begin, record("020002"), commit}, {}, false, "020002"},
        {"an empty Merking is three blanks", "2301403", "", 0, 0, {begin, record("   "), commit}, {}, false, "   "},
        {"semicolons cleaned", "2301403", "02;00;02", 0, 0, {begin, record("02 00,02"), commit}, {}, false,
         "02 00,02"},
        {"refused", "2301403", "020002", 0, 555, {begin, record("020002"), rollback},
         {"Tókst ekki að breyta/búa til fasteign 555     "}, true, "020002"},
        // The SQL code beside a refusal in the result field is 0: told by the result.
        {"refused in the result field", "2301403", "020002", 0, 0, {begin, record("020002"), rollback},
         {"Tókst ekki að breyta/búa til fasteign svarkóði 5"}, true, "020002", 0, 5},
        {"no transaction", "2301403", "020002", 100, 0, {begin}, {}, false, "020002"},
        // A refused commit saved nothing: rolled back, told, and the dialog stays.
        {"commit refused", "2301403", "020002", 0, 0, {begin, record("020002"), commit, rollback},
         {"Tókst ekki að breyta/búa til fasteign 555     "}, true, "020002", 555},
        {"no property", "0", "020002", 0, 0, {}, {}, true, "020002"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Rules and log are shared by all cases. Without clearing them, answers from the case
        // before could still apply and its requests would be counted in this one.
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(501, "").once().sql(k.hefja);
        // Matched on the beginning only, since the rest of the record differs from case to case.
        // The SQL code and the result field are set apart because either one alone can refuse the
        // save.
        server.on(541, "2301403;").prefix().sql(k.vista).result(k.vistaSvar);
        server.on(502, "").once().sql(k.stadfesta);
        // Brings back the answer to 802, which clearRules() removed along with the rest.
        serveDefaults();
        bool open = false;
        show(
            [&](frmNyFasteign &w) {
                korvall::test::expectNothingCut(&w);
                w.txtmerking()->clear();
                // Typing an empty text leaves the box empty. That case then shows that the save
                // itself puts the three blanks into the box, not only into the request.
                typeText(w.txtmerking(), k.merking);
                ok(w);
                // Noted before cancel() closes the dialog, as afterwards both outcomes would look
                // the same.
                open = w.isVisible();
                EXPECT_EQ(w.txtmerking()->text(), k.shown);
                // Cancelled only when the save left it open, so that exec() in show() can return.
                if (open)
                    cancel(w);
            },
            k.tag);
        EXPECT_EQ(open, k.open);
        // Only the transaction and save requests are compared. The 802 that the dialog asks on
        // activation is left out, as it says nothing about the save.
        EXPECT_EQ(sent({501, 502, 503, 541}), k.requests);
        EXPECT_EQ(boxes->texts(), k.boxes);
        // No path may leave the transaction marked as open, whether it ended in a commit, a
        // rollback or a refused start.
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// The record is checked before the transaction opens: a field the register cannot
// hold sends nothing at all, names the field by its caption and keeps the dialog.
TEST_F(PropertyDialog, ARefusedFieldSendsNothingAndNamesTheField)
{
    const struct
    {
        const char *name;
        bool merking; // else the classification text
        QString text;
        QString box;
    } cases[] = {
        {"Merking", true, "Łódź", "Reitur „Merking“ inniheldur stafinn „Ł“ sem ekki er hægt að senda í skrána"},
        {"classification text", false, "Hús ☃",
         "Reitur „Flokkun texti“ inniheldur stafinn „☃“ sem ekki er hægt að senda í skrána"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearLog();
        boxes->clear();
        bool open = false;
        show([&](frmNyFasteign &w) {
            // Put there past the box's own checks.
            (k.merking ? w.txtmerking() : w.txtflokkun())->setText(k.text);
            ok(w);
            open = w.isVisible();
            if (open)
                cancel(w);
        });
        EXPECT_TRUE(open);
        // Even 501 is missing from the log, which proves that the check comes before the
        // transaction and that no rollback is needed.
        EXPECT_EQ(sent({501, 502, 503, 541}), QStringList());
        EXPECT_EQ(boxes->texts(), QStringList{k.box});
        EXPECT_EQ(gFaerslaOpin, 0);
    }
}

// One dialog goes through all the cases, so each also starts from what the one before left behind.
// The part before the colon is what counts and must match a code exactly: "2100:hvað sem er" is
// taken and given its proper name, while "2100 :x" is refused for the blank, and "210" and "21000"
// for their length.
TEST_F(PropertyDialog, ATypedClassIsTakenOnlyWhenTheCollectionAllowsIt)
{
    const QString illegal = "Ólögleg flokkun";
    const struct
    {
        QString typed;
        QString shown;   // the class box after leaving it
        QString flokkun; // the classification text
    } cases[] = {
        {"2100", "2100:Skrifstofur", "Birt Skrifstofur"},
        {"2100:hvað sem er", "2100:Skrifstofur", "Birt Skrifstofur"},
        {"2000", "2000:Atvinnuhúsnæði", "Birt Atvinnuhúsnæði"}, // a main class that may be chosen
        {"1000", "", ""},                                        // one that may not
        {"210", "", ""},
        {"21000", "", ""},
        {"2100 :x", "", ""},
        {"9999", "", ""},
        {"abcd", "", ""},
    };
    show([&](frmNyFasteign &w) {
        // show() hands over "1110: Einbýlishús" with a blank after the colon, and the dialog shows
        // it without one.
        EXPECT_EQ(w.txtist120()->text(), "1110:Einbýlishús");
        for (const auto &k : cases) {
            SCOPED_TRACE(k.typed.toStdString());
            boxes->clear();
            // Emptied so that a text found afterwards comes from this case. For a refused class it
            // must stay empty.
            w.txtflokkun()->clear();
            typeClass(w, k.typed);
            EXPECT_EQ(w.txtist120()->text(), k.shown);
            EXPECT_EQ(w.txtflokkun()->text(), k.flokkun);
            EXPECT_EQ(boxes->texts(), k.shown.isEmpty() ? QStringList{illegal} : QStringList());
            if (k.shown.isEmpty()) {
                EXPECT_EQ(boxes->last().style, 48);
                // The emptied box keeps the focus and gives the message again when left.
                EXPECT_EQ(QApplication::focusWidget(), w.txtist120());
                // A second attempt to leave the empty box. The count of 2 is the message from
                // typeClass() plus the one given now.
                w.txtmerking()->setFocus(Qt::TabFocusReason);
                EXPECT_EQ(boxes->count(), 2);
            }
        }
        // A refused class is never saved: OK judges it first.
        boxes->clear();
        // The last case was refused, so the box is empty and "12" becomes its whole text.
        w.txtist120()->setFocus(Qt::TabFocusReason);
        typeText(w.txtist120(), "12");
        // click() does not move the focus as a mouse press can, so the class is judged by the OK
        // button itself and not because the box was left. The single message also shows that it is
        // not judged twice.
        w.OKButton()->click();
        EXPECT_EQ(boxes->texts(), QStringList{illegal});
        cancel(w);
    });
    // Covers the whole session: neither the accepted classes nor the refused one may have led to a
    // save.
    EXPECT_EQ(sent({541}), QStringList());
}

TEST_F(PropertyDialog, TheClassPickerOpensOnAQuestionMarkOrADoubleClick)
{
    server.on(541).prefix();
    show([&](frmNyFasteign &w) {
        // "?" opens it at the present class and is not typed; the picked class is shown.
        WhenModal<frmist120> pick([](frmist120 &p) {
            // The picker is handed the bare code, without the colon and the name that the box
            // shows.
            EXPECT_EQ(p.validIst120, "1110");
            QTreeWidgetItem *node = nullptr;
            // Goes through the tree at every depth, since the class may lie under a main class.
            for (QTreeWidgetItemIterator it(p.viewIst120()); *it; ++it)
                if ((*it)->text(0).startsWith("2100:"))
                    node = *it;
            // A failed assertion leaves only this lambda, not the test, but that is enough to keep
            // the null node from being used below.
            ASSERT_NE(node, nullptr);
            p.viewIst120()->setCurrentItem(node);
            // The signal is sent directly, so the row need not be unfolded or scrolled into view
            // as a real double click would require.
            emit p.viewIst120()->itemDoubleClicked(node, 0);
        });
        w.txtist120()->setFocus(Qt::TabFocusReason);
        // The picker opens modally inside this keystroke, so the object that answers it has to
        // exist before the key is typed.
        typeText(w.txtist120(), "?");
        EXPECT_EQ(pick.shown(), 1);
        EXPECT_EQ(w.txtist120()->text(), "2100:Skrifstofur");
        EXPECT_EQ(w.txtflokkun()->text(), "Birt Skrifstofur");

        // Closed without a choice: nothing changes.
        WhenModal<frmist120> back([](frmist120 &p) { QTest::mouseClick(p.cmdTilBaka(), Qt::LeftButton); });
        QTest::mouseDClick(w.txtist120(), Qt::LeftButton);
        EXPECT_EQ(back.shown(), 1);
        EXPECT_EQ(w.txtist120()->text(), "2100:Skrifstofur");
        ok(w);
    });
    EXPECT_EQ(boxes->texts(), QStringList());
    // The class picked first survives the second picker that was closed without a choice, and its
    // code and text are what the save sends.
    EXPECT_EQ(sent({541}), QStringList{record("020001", "5000101", "2100", "Birt Skrifstofur")});
}

TEST_F(PropertyDialog, BuildingOfficialsSeeNoClassYetSaveItUnchanged)
{
    const struct
    {
        const char *name;
        int official;
        int stada;
        bool note;       // lblskilabod shows
        QString staddur; // cobstada's text
    } cases[] = {
        {"the register's user", 0, 1, true, "Virk"},
        {"a building official", -1, 1, false, "Virk"},
        {"an inactive property", 0, 2, true, "Óvirk"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        server.clearRules();
        server.clearLog();
        server.on(802, "2301403;").sql(9999);
        server.on(541).prefix();
        serveDefaults();
        // Set before show() builds the dialog. It is a global that outlives the test, which is why
        // it is put back to 0 at the end.
        gZuzeraduraui = k.official;
        show(
            [&](frmNyFasteign &w) {
                // isVisibleTo() asks whether the widget itself is hidden, whatever the state of
                // the window around it.
                for (const char *name : {"Label6", "txtist120", "Label3", "txtflokkun"})
                    EXPECT_EQ(c(w, name)->isVisibleTo(&w), k.official == 0) << name;
                EXPECT_EQ(c(w, "lblskilabod")->isVisibleTo(&w), k.note);
                auto *stada = w.findChild<QComboBox *>("cobstada");
                EXPECT_EQ(stada->currentText(), k.staddur);
                // The state cannot be changed here, so the save must send back the one the dialog
                // was given.
                EXPECT_FALSE(stada->isEnabled());
                EXPECT_EQ(w.findChild<QLabel *>("txtuppruni")->text(), "Fasteign:");
                ok(w);
            },
            "2301403", k.stada);
        // The hidden class and its text are still sent as they were. For the inactive property the
        // record ends in "2; ;" instead of "1; ;".
        EXPECT_EQ(sent({541}), QStringList{record("020001", "5000101", "1110", "Einbýlishús", QString::number(k.stada))});
        EXPECT_GE(sent({802}).size(), 1);
    }
    gZuzeraduraui = 0;
}

TEST_F(PropertyDialog, ANewNameIsSavedAndMarksTheRecordChanged)
{
    server.on(648, "100200;1;").reply({"Sandvellir 1;5000101;", "Sandvellir 3;5000103;"});
    server.on(541).prefix();
    show([&](frmNyFasteign &w) {
        // A changed Merking alone is no changed record.
        w.txtmerking()->setText("020009");
        EXPECT_EQ(w.faerslaBreytt(), 0);
        // Rows count from 0, so row 1 is the second name of the reply, "Sandvellir 3" with number
        // 5000103.
        WhenModal<frmLHeiti> pick([](frmLHeiti &p) { korvall::test::doubleClickRow(p.lstHeiti(), 1); });
        QTest::mouseClick(w.findChild<QPushButton *>("cmdheiti"), Qt::LeftButton);
        EXPECT_EQ(pick.shown(), 1);
        EXPECT_EQ(w.lblheiti()->text(), "Sandvellir 3");
        EXPECT_EQ(w.FasteignHeinum(), "5000103");
        EXPECT_EQ(gValidHeitinr, "5000103");
        EXPECT_EQ(gValidKodi, 0);
        EXPECT_NE(w.faerslaBreytt(), 0);
        ok(w);
    });
    EXPECT_EQ(sent({648}), QStringList{"648\t40\t100200;1;"});
    // The Merking is saved along with the new name, although changing it did not count as a
    // changed record.
    EXPECT_EQ(sent({541}), QStringList{record("020009", "5000103")});
}

// --- The pickers ---------------------------------------------------------------------

class PropertyDialogPickers : public Properties
{
};

TEST_F(PropertyDialogPickers, TheOriginPickerBacksOutOnEscAndTheCloseBox)
{
    Eign uppruni = Eign::of("2301401", "010001");
    uppruni.heinum = "1"; // field 7 of 888: already an origin
    Eign kostur = Eign::of("2301402", "010002", "1", "100300");
    kostur.heinum = "0";
    // The end mark closes the list and is no row itself, hence the two rows expected below.
    server.on(888, "2301403;100200;").reply({uppruni.line(), kostur.line(), "&&&&;"});
    const struct
    {
        const char *name;
        std::function<void(frmVeljaUppruna &)> act;
        QString fasteign; // Fasteign afterwards
    } cases[] = {
        {"Halda áfram", [](frmVeljaUppruna &w) { QTest::mouseClick(w.cmdAfram(), Qt::LeftButton); }, "2301403"},
        {"Enter", [](frmVeljaUppruna &w) { QTest::keyClick(w.lstvFasteignir(), Qt::Key_Return); }, "2301403"},
        {"Hætta við", [](frmVeljaUppruna &w) { QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton); }, "0"},
        {"Esc", [](frmVeljaUppruna &w) { QTest::keyClick(w.lstvFasteignir(), Qt::Key_Escape); }, "0"},
        {"the close box", [](frmVeljaUppruna &w) { w.close(); }, "0"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmVeljaUppruna w;
        // Both input and answer: it holds the property number when the picker opens and is "0"
        // afterwards if the user backed out.
        w.Fasteign = "2301403";
        w.Landnr = eignir::kLandnr;
        WhenModal<frmVeljaUppruna> user([&](frmVeljaUppruna &p) {
            EXPECT_EQ(p.windowTitle(), "Velja uppruna fyrir F2301403");
            korvall::test::expectNothingCut(&p);
            EXPECT_TRUE(p.chksaekjaeigendur()->isChecked());
            ASSERT_EQ(p.lstvFasteignir()->topLevelItemCount(), 2);
            const QTreeWidgetItem *row = p.lstvFasteignir()->topLevelItem(1);
            // The land number stands twice, as "L100300" for the user and bare in column 6.
            // Columns 4 and 5 are not compared.
            EXPECT_EQ((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(6)}),
                      (QStringList{"F2301402", "010002", "Sandvellir 1", "L100300", "100300"}));
            k.act(p);
        });
        w.exec();
        EXPECT_EQ(user.shown(), 1);
        EXPECT_EQ(w.Fasteign, k.fasteign);
        EXPECT_EQ(w.haettVid(), k.fasteign == "0");
        // The same in every case: the property marked "1" in the reply is listed even after
        // backing out. A caller must therefore ask haettVid() before using the list.
        EXPECT_EQ(w.merktar(), QStringList{"2301401"});
        EXPECT_TRUE(w.saekjaEigendur());
    }
    EXPECT_EQ(boxes->texts(), QStringList());
}

// The bad mark stands on the second of three lines. The row before it stays, while its own and the
// one after it are not listed, and the message names the kind of error: "x" is no number at all,
// "1e999" is one that lies beyond the range of a double.
TEST_F(PropertyDialogPickers, AnOriginMarkThatIsNoNumberEndsTheOriginList)
{
    const struct
    {
        const char *mark;
        const char *error;
    } cases[] = {{"x", "Type mismatch"}, {"1e999", "Overflow"}, {"-1E400", "Overflow"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mark);
        boxes->clear();
        Eign fyrsta = Eign::of("2301401", "010001");
        fyrsta.heinum = "0";
        Eign onyt = Eign::of("2301402", "010002");
        onyt.heinum = QString::fromLatin1(c.mark);
        // Used up by one request, so the next case, which asks with the same text, gets its own
        // reply.
        server.on(888, "2301403;100200;").reply({fyrsta.line(), onyt.line(), Eign::of("2301404", "010004").line()}).once();
        frmVeljaUppruna w;
        w.Fasteign = "2301403";
        w.Landnr = eignir::kLandnr;
        WhenModal<frmVeljaUppruna> user([](frmVeljaUppruna &p) {
            EXPECT_EQ(p.lstvFasteignir()->topLevelItemCount(), 1);
            QTest::mouseClick(p.cmdAfram(), Qt::LeftButton);
        });
        w.exec();
        EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Villa við að sækja lista yfir fasteignir ") + c.error});
        EXPECT_EQ(boxes->last().style, 48);
        // The one row that was listed carries the mark "0", so no origin is marked.
        EXPECT_EQ(w.merktar(), QStringList());
    }
}

// A keystroke that would take the number out of range is not accepted: "40000" stops at 4000 as
// the fifth zero is dropped, and is not raised to 9999. Negative counts pass through. Cancelling
// gives 0, the same as typing 0, so the caller cannot tell them apart.
TEST_F(PropertyDialogPickers, TheCountIsWhatWasTypedWithinItsRange)
{
    const struct
    {
        QString typed; // empty: "Hætta við"
        int fjoldi;
    } cases[] = {{"3", 3}, {"", 0}, {"0", 0}, {"-2", -2}, {"99999", 9999}, {"40000", 4000}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        WhenModal<frmfjoldi> user([&](frmfjoldi &d) {
            EXPECT_EQ(d.windowTitle(), "Stofna fasteign");
            korvall::test::expectNothingCut(&d);
            EXPECT_EQ(d.fpfjoldi()->value(), 1);
            if (k.typed.isEmpty()) {
                QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
                return;
            }
            // Selects the 1 the box starts with, so that the keys replace it. Otherwise "3" would
            // be added to it.
            d.fpfjoldi()->selectAll();
            QTest::keyClicks(d.fpfjoldi(), k.typed);
            QTest::mouseClick(d.OKButton(), Qt::LeftButton);
        });
        EXPECT_EQ(frmfjoldi::FaFjoldann(1, nullptr), k.fjoldi);
        EXPECT_EQ(user.shown(), 1);
    }
}

// The window caption decides what is written besides the text. The merging caption also puts the
// bare number into the target's tag, "Veldu matseiningu" puts the Eining column into the second
// target, and "Veldu mhl" leaves the second target empty even though one is named.
TEST_F(PropertyDialogPickers, ThePickOneListWritesOnlyIntoTheTargetsItsCallerNamed)
{
    QWidget host;
    auto *txtSameign = new QLineEdit(&host);
    auto *txtfnum = new QLineEdit(&host);
    auto *txteining = new QLineEdit(&host);
    const struct
    {
        const char *name;
        QString caption;
        QLineEdit *target; // gVidtakandi; null: none named
        QLineEdit *second; // the second target
        bool doubleClick;
        QString text;      // the target's text afterwards
        QString tag;       // its "tag"
        QString eining;    // the second target's text
    } cases[] = {
        {"merging", "Veldu þá fasteign sem á að standa eftir", txtSameign, nullptr, false, "F2301404", "2301404", ""},
        {"a unit", "Veldu matseiningu", txtfnum, txteining, true, "F2301404", "", "0102"},
        {"a part", "Veldu mhl", txtfnum, txteining, false, "F2301404", "", ""},
        {"no target", "Veldu matseiningu", nullptr, txteining, false, "", "", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share these boxes, so both text and tag are emptied to keep one case's result
        // out of the next.
        for (QLineEdit *e : {txtSameign, txtfnum, txteining}) {
            e->clear();
            e->setProperty("tag", QVariant());
        }
        gVidtakandi = k.target ? PickerTarget::control(k.target) : PickerTarget();
        frmVelja w;
        w.setWindowTitle(k.caption);
        w.lstListi()->setHeaderLabels({"Fasteign", "Lýsing", "Eining"});
        korvall::addKeyedItem(w.lstListi(), "K2301403", {"F2301403", "Íbúð", "0101"}, "2301403");
        korvall::addKeyedItem(w.lstListi(), "K2301404", {"F2301404", "Geymsla", "0102"}, "2301404");
        if (k.second)
            w.aukaVidtakandi = PickerTarget::control(k.second);
        WhenModal<frmVelja> user([&](frmVelja &p) {
            // Nothing chosen yet: "&Velja" is ignored.
            QTest::mouseClick(p.cmdVelja(), Qt::LeftButton);
            // Still open after the button was pressed with no row chosen. If it had closed, the
            // clicks below would have nothing to act on.
            EXPECT_TRUE(p.isVisible());
            QTreeWidgetItem *row = p.lstListi()->topLevelItem(1);
            // The rectangle is in the coordinates of the viewport, so the clicks have to go to the
            // viewport and not to the tree itself.
            const QPoint at = p.lstListi()->visualItemRect(row).center();
            QTest::mouseClick(p.lstListi()->viewport(), Qt::LeftButton, {}, at);
            if (k.doubleClick)
                QTest::mouseDClick(p.lstListi()->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(p.cmdVelja(), Qt::LeftButton);
        });
        w.exec();
        EXPECT_EQ(user.shown(), 1);
        // With no target named, the box used by the cases before stands in, to show that nothing
        // was written to it.
        const QLineEdit *target = k.target ? k.target : txtfnum;
        EXPECT_EQ(target->text(), k.text);
        EXPECT_EQ(target->property("tag").toString(), k.tag);
        // Checked in every case. Without a main target the second one gets nothing either,
        // although it was named and the caption is the one that fills it.
        EXPECT_EQ(txteining->text(), k.eining);
    }
    // The global must not go on pointing at these boxes, which are destroyed with host when the
    // test ends.
    gVidtakandi = PickerTarget();

    // "&Hætta við" writes nothing.
    gVidtakandi = PickerTarget::control(txtSameign);
    frmVelja w;
    w.setWindowTitle("Veldu þá fasteign sem á að standa eftir");
    korvall::addKeyedItem(w.lstListi(), "K2301403", {"F2301403"}, "2301403");
    // A row is chosen first, so the empty text afterwards is due to the cancel button and not to a
    // missing choice.
    w.lstListi()->setCurrentItem(w.lstListi()->topLevelItem(0));
    WhenModal<frmVelja> user([](frmVelja &p) { QTest::mouseClick(p.cmdHaetta(), Qt::LeftButton); });
    w.exec();
    EXPECT_EQ(txtSameign->text(), "");
    gVidtakandi = PickerTarget();
}

} // namespace
