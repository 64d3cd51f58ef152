// Deleting a valuation part from its base-record window: the units first, each with
// its reason, then the part; driven as a user would against the fake server.
#include "baserecordfixture.h"

#include "frmeydafast.h"
#include "frmeydamhl.h"
#include "frmsmhl.h"
#include "nothingcut.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using baserecord::BaseRecord;
using baserecord::Reply160;
using baserecord::WhenModal;

namespace {

// A reply line of 387 by its nine fields.
QString unit387(const QString &fnum, const QString &bold, const QString &fasteignanr, const QString &epilog = "0201")
{
    return QStringList{fnum, "x", epilog, "0201", "Íbúð", bold, "Sandvellir", "1", fasteignanr}.join(';') + ';';
}

class DeleteParts : public BaseRecord
{
protected:
    // Part 02 of the hub opened in its base-record window.
    void openPart02()
    {
        hub({{"01"}, {"02"}}, 2);
        Reply160 part;
        part.mhl = "02";
        serve(part);
        ASSERT_NE(open("02"), nullptr);
        server.on(200).reply({"Reykjavík"});
        server.clearLog();
    }
    // Presses "&Eyða færslu" and acts in the deletion window, which the act must close.
    void deleteFromBaseRecord(std::function<void(frmEydaMhl &)> act)
    {
        WhenModal<frmEydaMhl> user(std::move(act));
        QTest::mouseClick(c<QPushButton>("butEyda"), Qt::LeftButton);
        EXPECT_EQ(user.shown(), 1);
    }
    static QTreeWidget *list(frmEydaMhl &w) { return w.findChild<QTreeWidget *>("lstEignir"); }
    static QPushButton *button(frmEydaMhl &w, const char *name) { return w.findChild<QPushButton *>(name); }
    static QString field(frmEydaFast &w, const char *name) { return w.findChild<QLineEdit *>(name)->text(); }
    // Selects the first unit and deletes it; reason gives the reasons dialog's act.
    static void deleteFirstUnit(frmEydaMhl &w, std::function<void(frmEydaFast &)> reason)
    {
        QTreeWidget *units = list(w);
        units->setCurrentItem(units->topLevelItem(0));
        WhenModal<frmEydaFast> user(std::move(reason));
        QTest::mouseClick(button(w, "cmdEyda"), Qt::LeftButton);
        EXPECT_EQ(user.shown(), 1);
    }
    QStringList sentForDeletion() const { return sent({387, 592, 388}); }
};

// "Rifin", confirmed.
void tornDown(frmEydaFast &w)
{
    w.findChild<QRadioButton *>("Option1_0")->click();
    QTest::mouseClick(w.findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
}

} // namespace

TEST_F(DeleteParts, TwoUnitsDeletedThenThePart)
{
    openPart02();
    server.on(387, "02;100200;").once().reply({unit387("2001234", "1", "F2001234"), unit387("2001235", "0", "F2001235")});
    server.on(387, "02;100200;").once().reply({unit387("2001235", "0", "F2001235")});
    server.on(387, "02;100200;");
    server.on(592).prefix();
    server.on(388, "02;100200;");

    deleteFromBaseRecord([&](frmEydaMhl &w) {
        EXPECT_EQ(w.windowTitle(), "Eyða matshluta (02) Sandvellir 1");
        korvall::test::expectNothingCut(&w);
        QTreeWidget *units = list(w);
        ASSERT_EQ(units->topLevelItemCount(), 2);
        const QTreeWidgetItem *first = units->topLevelItem(0);
        EXPECT_EQ((QStringList{first->text(0), first->text(1), first->text(2), first->text(3), first->text(4)}),
                  (QStringList{"F2001234", "2001234", "0201", "0201", "Íbúð"}));
        EXPECT_FALSE(button(w, "cmdAfram")->isEnabled());
        EXPECT_TRUE(button(w, "cmdEyda")->isEnabled());

        deleteFirstUnit(w, [](frmEydaFast &r) {
            // The unit frame as the list row and the parcel give it.
            EXPECT_EQ(field(r, "txtPFnum"), "2001234");
            EXPECT_EQ(field(r, "txtPEpilog"), "0201");
            EXPECT_EQ(field(r, "txtPHeiti"), "Sandvellir 1");
            EXPECT_EQ(field(r, "txtMNotTexti"), "Íbúð");
            EXPECT_EQ(field(r, "txtMLandnr"), "L100200");
            EXPECT_EQ(field(r, "txtMSveitarf"), "Reykjavík");
            tornDown(r);
        });
        ASSERT_EQ(units->topLevelItemCount(), 1);
        EXPECT_FALSE(button(w, "cmdAfram")->isEnabled());
        deleteFirstUnit(w, tornDown);
        EXPECT_EQ(units->topLevelItemCount(), 0);
        EXPECT_FALSE(button(w, "cmdEyda")->isEnabled());
        ASSERT_TRUE(button(w, "cmdAfram")->isEnabled());
        QTest::mouseClick(button(w, "cmdAfram"), Qt::LeftButton);
    });

    EXPECT_EQ(sentForDeletion(), (QStringList{"387\t40\t02;100200;", "592\t0\t100200;2001234;0;Rifin;",
                                              "387\t40\t02;100200;", "592\t0\t100200;2001235;0;Rifin;",
                                              "387\t40\t02;100200;", "388\t40\t02;100200;"}));
    EXPECT_EQ(boxes->texts(), QStringList{"Mhl 02 eytt"});
    EXPECT_EQ(boxes->last().style, 0);
    // The base-record window closes behind it and the hub is reloaded.
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
    EXPECT_EQ(hubReloads.size(), 1);
}

TEST_F(DeleteParts, RefusedPartDeletionKeepsTheWindowOpen)
{
    openPart02();
    server.on(387, "02;100200;");
    server.on(388, "02;100200;").sql(692);

    deleteFromBaseRecord([&](frmEydaMhl &w) {
        EXPECT_FALSE(button(w, "cmdEyda")->isEnabled());
        QTest::mouseClick(button(w, "cmdAfram"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(button(w, "Command1"), Qt::LeftButton);
    });

    EXPECT_EQ(sentForDeletion(), (QStringList{"387\t40\t02;100200;", "388\t40\t02;100200;"}));
    // The request layer's message is the one box of the refusal: the window's own
    // words of the same cause after it are not shown again.
    EXPECT_EQ(boxes->texts(), QStringList{"Tókst ekki að eyða færslu, undirfærslur til"});
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
    EXPECT_EQ(hubReloads.size(), 1);
}

TEST_F(DeleteParts, EveryLineIsARowBoldOnlyForOne)
{
    openPart02();
    const struct
    {
        const char *field6;
        bool bold;
    } rows[] = {{"1", true}, {"0", false}, {"", false}, {"x", false}, {" 1 ", true}};
    QStringList lines;
    for (const auto &r : rows)
        lines << unit387("2001234", r.field6, "F2001234");
    server.on(387, "02;100200;").reply(lines);

    deleteFromBaseRecord([&](frmEydaMhl &w) {
        QTreeWidget *units = list(w);
        // The same unit number listed again is still its own row.
        ASSERT_EQ(units->topLevelItemCount(), int(std::size(rows)));
        for (int i = 0; i < int(std::size(rows)); ++i) {
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(units->topLevelItem(i)->font(c).bold(), rows[i].bold) << i << "," << c;
        }
        // Closing the reasons dialog without confirming lists again and deletes nothing.
        server.clearLog();
        deleteFirstUnit(w, [](frmEydaFast &r) { r.close(); });
        EXPECT_EQ(sentForDeletion(), QStringList{"387\t40\t02;100200;"});
        EXPECT_EQ(units->topLevelItemCount(), int(std::size(rows)));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(frmSMhl::loaded(), nullptr);
}
