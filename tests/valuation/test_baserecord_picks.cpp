// The name number, type code and usage code of the base-record window: typed and
// looked up, or picked from their lists ("?" or the picker buttons), and which fields
// take typing by the user's right to change the parcel.
#include "baserecordfixture.h"

#include "faerslur.h"
#include "frmlheiti.h"
#include "frmnotk.h"
#include "frmsmhl.h"
#include "mathead.h"
#include "matshlutistofn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using baserecord::BaseRecord;
using baserecord::Reply160;
using baserecord::WhenModal;
using korvall::test::doubleClickRow;
using korvall::test::typeText;

namespace {

class BaseRecordPicks : public BaseRecord
{
protected:
    frmSMhl *openPart(const Reply160 &reply)
    {
        hub({{"01"}});
        serve(reply);
        frmSMhl *w = open("01");
        EXPECT_NE(w, nullptr);
        server.clearLog();
        return w;
    }
    void retype(QLineEdit *edit, const QString &text)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    static bool pickPending() { return gValidKodi > 0; }
};

// A line of the usage list: the code and its text in 22 characters.
QString usageLine(const QString &code, const QString &text)
{
    return code + text.leftJustified(22);
}

} // namespace

TEST_F(BaseRecordPicks, UsageListsOfTheQuestionKeyAndTheButton)
{
    struct Case
    {
        QString kind;
        bool button;
        QString listed; // the codes asked for; empty: no list
    };
    const Case cases[] = {
        {"M", false, "310;999;"}, {"M", true, "200;999;"}, {"O", false, "100;200;"},
        {"R", false, ""},         {"R", true, "0;99;"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE((k.kind + (k.button ? " button" : " ?")).toStdString());
        server.clearRules();
        server.on(390).prefix().result(100);
        server.on(170).prefix().reply({usageLine("320", "Einbýlishús")});
        server.on(171, "320;1;").reply({"Einbýlishús, eitt"});
        Reply160 part;
        part.rymi = "1";
        part.tegund = k.kind;
        openPart(part);
        auto *notk = c<QLineEdit>("txtPNotk");
        ASSERT_TRUE(notk->isVisibleTo(window()));
        WhenModal<frmNotk> user([](frmNotk &picker) {
            ASSERT_EQ(picker.lstNotk()->count(), 1);
            EXPECT_FALSE(picker.butMeira()->isEnabled());
            doubleClickRow(picker.lstNotk(), 0);
        });
        if (k.button) {
            QTest::mouseClick(c<QPushButton>("butLgerd"), Qt::LeftButton);
        } else {
            focus(notk);
            QTest::keyClicks(notk, "?");
        }
        EXPECT_EQ(sent({170}), k.listed.isEmpty() ? QStringList() : QStringList{"170\t40\t" + k.listed});
        EXPECT_EQ(user.shown(), k.listed.isEmpty() ? 0 : 1);
        // "?" asks; it never lands in the field.
        EXPECT_EQ(notk->text(), k.listed.isEmpty() ? "310" : "320");
        if (k.listed.isEmpty())
            continue;
        EXPECT_EQ(c<QLineEdit>("txtTexti")->text(), "Einbýlishús");
        // From the key the pick ends when the field is left, with the picked text;
        // from the button at once, and leaving the field later looks the code up.
        EXPECT_EQ(pickPending(), !k.button);
        leave(notk);
        EXPECT_FALSE(pickPending());
        EXPECT_EQ(c<QLineEdit>("txtTexti")->text(), k.button ? "Einbýlishús, eitt" : "Einbýlishús");
        EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), -1);
        frmSMhl::unloadWindow();
    }
}

TEST_F(BaseRecordPicks, ATypedUsageCodeLooksUpItsTextWhenLeft)
{
    Reply160 part;
    part.rymi = "1";
    server.on(171, "320;1;").reply({"Einbýlishús með bílskúr og meiru"});
    openPart(part);
    auto *notk = c<QLineEdit>("txtPNotk");
    auto *texti = c<QLineEdit>("txtTexti");
    const struct
    {
        QString typed;
        QStringList sent;
        QString text;
    } cases[] = {
        {"320", {"171\t1\t320;1;"}, "Einbýlishús með bílskú"},
        {"320", {}, "Einbýlishús með bílskú"}, // the same code again: no lookup
        // Letters are no part of a code: the field keeps the digits, the same code.
        {"3a2b0", {}, "Einbýlishús með bílskú"},
    };
    for (const auto &k : cases) {
        server.clearLog();
        retype(notk, k.typed);
        leave(notk);
        EXPECT_EQ(sent({171}), k.sent) << k.typed.toStdString();
        EXPECT_EQ(texti->text(), k.text) << k.typed.toStdString();
    }
    EXPECT_EQ(MatshlutiStofn.Notkun, 320);
}

// A pick another window's picker left behind (the class picker leaves gValidKodi at 1
// and its class's name, with no target: its window reads its own field) is no pick of
// the usage field's: entered and left, or typed over, the field keeps its code or what
// was typed, and its text follows.
TEST_F(BaseRecordPicks, TheUsageFieldTakesNoPickOfAnotherWindow)
{
    server.on(171, "320;1;").reply({"Einbýlishús"});
    const struct
    {
        const char *name;
        QString typed; // empty: only entered
        QString code, text;
    } cases[] = {
        {"entered and left", "", "310", "Íbúðarhús"},
        {"typed over", "320", "320", "Einbýlishús"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        Reply160 part;
        part.rymi = "1";
        openPart(part);
        // The pick made while the window stood in the workspace, its focus in the field
        // before the usage field.
        auto *notk = c<QLineEdit>("txtPNotk");
        focus(c<QComboBox>("cmbTegund"));
        gValidKodi = 1;
        gValidTexti = "Parhús";
        if (k.typed.isEmpty())
            focus(notk);
        else
            retype(notk, k.typed);
        leave(notk);
        EXPECT_EQ(notk->text(), k.code);
        EXPECT_EQ(c<QLineEdit>("txtTexti")->text(), k.text);
        frmSMhl::unloadWindow();
    }
}

TEST_F(BaseRecordPicks, TheNameNumberTypedOrPicked)
{
    server.on(684, "4456;").reply({"Sandvellir 2"});
    server.on(648, "100200;1;").reply({"Aðalgata 1;4455;", "Bakki;4457;"});
    openPart(Reply160());
    auto *heinum = c<QLineEdit>("txtPHeinum");

    retype(heinum, "4456");
    leave(heinum);
    EXPECT_EQ(sent({684}), QStringList{"684\t1\t4456;"});
    EXPECT_EQ(c<QLineEdit>("txtPLodNafn")->text(), "Sandvellir 2");
    EXPECT_EQ(c<QLineEdit>("txtHeiti")->text(), "Sandvellir 2");
    EXPECT_EQ(MatshlutiStofn.Heinum, "4456");
    EXPECT_EQ(frmSMhl::loaded()->faerslaBreytt(), -1);

    focus(heinum);
    WhenModal<frmLHeiti> user([](frmLHeiti &picker) {
        ASSERT_EQ(picker.lstHeiti()->count(), 2);
        doubleClickRow(picker.lstHeiti(), 1);
    });
    QTest::keyClicks(heinum, "?");
    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(sent({648}), QStringList{"648\t40\t100200;1;"});
    EXPECT_EQ(heinum->text(), "4457");
    EXPECT_EQ(c<QLineEdit>("txtPLodNafn")->text(), "Bakki");
    EXPECT_EQ(c<QLineEdit>("txtHeiti")->text(), "Bakki");
    EXPECT_FALSE(pickPending());
    EXPECT_TRUE(gVidtakandi.isNone());
}

TEST_F(BaseRecordPicks, TheTypeCodeTakesItsTextOnEnterOrFromItsPicker)
{
    server.on(315, "MHLGERD;").reply({"4;Íbúðarhús;", "5;Skemma;", "6;Gróðurhús;"});
    openPart(Reply160());
    auto *gerd = c<QLineEdit>("txtIGerd");
    auto *texti = c<QLineEdit>("txtTexti");

    // Enter without a change looks nothing up; with one, the text of the new code.
    focus(gerd);
    QTest::keyClick(gerd, Qt::Key_Return);
    EXPECT_EQ(sent({315}), QStringList());
    EXPECT_TRUE(texti->hasFocus());
    retype(gerd, "5");
    QTest::keyClick(gerd, Qt::Key_Tab);
    EXPECT_EQ(sent({315}), QStringList{"315\t40\tMHLGERD;"});
    EXPECT_EQ(texti->text(), "Skemma");
    EXPECT_TRUE(texti->hasFocus());

    // "?" opens the picker beside the window; the chosen code brings its text.
    server.clearLog();
    focus(gerd);
    QTest::keyClicks(gerd, "?");
    EXPECT_EQ(gerd->text(), "5");
    auto *picker = window()->findChild<frmNotk *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->isModal());
    EXPECT_FALSE(picker->butMeira()->isEnabled());
    ASSERT_EQ(picker->lstNotk()->count(), 3);
    EXPECT_EQ(picker->lstNotk()->item(2)->text(), "6: Gróðurhús");
    doubleClickRow(picker->lstNotk(), 2);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(gerd->text(), "6");
    EXPECT_EQ(texti->text(), "Gróðurhús");
    EXPECT_FALSE(pickPending());
    EXPECT_TRUE(gVidtakandi.isNone());
}

TEST_F(BaseRecordPicks, EditingFollowsTheRightToChangeTheParcel)
{
    for (int maBreyta : {1, 0}) {
        SCOPED_TRACE(maBreyta);
        server.clearRules();
        server.on(390).prefix().result(100);
        gMaBreyta = maBreyta;
        Reply160 part;
        part.rymi = "1";
        openPart(part);
        const bool edit = maBreyta != 0;
        for (const char *name : {"txtPSkjal", "txtPHeinum", "txtIGerd", "txtPNotk"})
            EXPECT_EQ(c<QLineEdit>(name)->isReadOnly(), !edit) << name;
        for (const char *name : {"cmbTegund", "cmbTypa"})
            EXPECT_EQ(c<QComboBox>(name)->isEnabled(), edit) << name;
        EXPECT_EQ(c<QLineEdit>("txtTexti")->isEnabled(), edit);
        EXPECT_EQ(c<QPushButton>("butNyskra")->isEnabled(), edit);
        EXPECT_EQ(c<QPushButton>("butEyda")->isEnabled(), edit);
        EXPECT_FALSE(c<QPushButton>("butEheiti")->isVisibleTo(window()));
        if (!edit) {
            // A field that takes no typing takes no pick.
            QTest::keyClicks(c<QLineEdit>("txtPNotk"), "?");
            EXPECT_EQ(sent({170}), QStringList());
        }
        frmSMhl::unloadWindow();
    }
}
