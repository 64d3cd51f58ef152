// The building documents of a parcel (frmByggSkjol) opened through its door, against
// the fake server: the list (348) and the form, saving (347) with its refusal, the
// delete (349) with its three outcomes, and the list-only window of a user without
// the right to register.
#include "dagatal.h"
#include "byggskjol.h"
#include "dateedit.h"
#include "frmbyggskjol.h"
#include "keyeditems.h"
#include "messages.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using korvall::test::WhenModal;
namespace kr = korvall::reports;

namespace {

class BuildingDocuments : public parcelpapers::ParcelPapers
{
protected:
    void SetUp() override
    {
        ParcelPapers::SetUp();
        serveParcel();
    }
    // The types and the parcel's two entries, after the rules of nothing else.
    void serveParcel()
    {
        server.clearRules();
        server.on(315, "TEGBYGGSKJOL;").reply({"TEI;Teikning;", "SKY;Skýrsla;"});
        server.on(348, "330200;").reply({"12;x;TEI;01.02.2024;7;Aðalteikning;", "13;x;ZZZ;03.04.2024;8;Óþekkt tegund;"});
    }
    // Opens the window as the parcel menu does and acts in it; "Til baka" after.
    void open(const std::function<void(frmByggSkjol &)> &act, bool viewOnly = false)
    {
        WhenModal<frmByggSkjol> user([&](frmByggSkjol &w) {
            act(w);
            if (w.isVisible())
                w.cmdTilbaka()->click();
        });
        kr::doors().frmByggSkjol(QStringLiteral("G330200"), QStringLiteral("G330200"), viewOnly);
        EXPECT_EQ(user.shown(), 1);
    }
    static QStringList rows(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = list->topLevelItem(i);
            out << QStringList{it->text(0), it->text(1), it->text(2), it->text(3)}.join(u'|');
        }
        return out;
    }
    static QString selectedKey(const QTreeWidget *list)
    {
        const QList<QTreeWidgetItem *> s = list->selectedItems();
        return s.isEmpty() ? QString() : korvall::itemKey(s.first());
    }
    static void clickRow(QTreeWidget *list, int i)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(i)).center());
    }
};

} // namespace

TEST(BuildingDocumentsPayloads, SaveAndDeletePayloads)
{
    // The explanation is the last field: a ";" in it is cleaned, not sent as a field.
    EXPECT_EQ(kr::vistaPayload("0", "330200", "TEI", "01.02.2024", 5, "Lagnir; kjallari; hæð").toString(),
              "0;330200;TEI;01.02.2024;5;Lagnir  kjallari, hæð;");
    EXPECT_EQ(kr::vistaPayload("12", "330200", "SKY", "", 2001, "").toString(), "12;330200;SKY;;2001;;");
    EXPECT_EQ(kr::eydaPayload("12", "330200").toString(), "12;330200");
    const kr::Byggskjal s = kr::lesaByggskjal(" 12 ;x; TEI ;01.02.2024; 7 ; Aðalteikning ;");
    EXPECT_EQ(QStringList({s.radnumer, s.tegund, s.dags, s.notandi, s.skyring, s.lykill()}),
              QStringList({"12", "TEI", "01.02.2024", "7", "Aðalteikning", "K12"}));
}

// The list of 348 for the land number without its letter; choosing a row fills the
// form, a type code no type has leaves the type unchosen and saving is then refused.
TEST_F(BuildingDocuments, ListAndTheChosenRowInTheForm)
{
    open([&](frmByggSkjol &w) {
        EXPECT_EQ(w.windowTitle(), "Skjöl á landeign, G330200");
        EXPECT_EQ(w.txtLandnr()->text(), "330200");
        EXPECT_EQ(w.tabSkraning()->currentIndex(), 0);
        EXPECT_EQ(rows(w.lstListi()),
                  QStringList({"01.02.2024|TEI|7|Aðalteikning", "03.04.2024|ZZZ|8|Óþekkt tegund"}));
        EXPECT_EQ(w.lstTegund()->currentText(), "TEI: Teikning");
        EXPECT_EQ(w.lstTegund()->itemText(0), " ");
        EXPECT_EQ(w.txtSkraningarAdili()->text(), "5");
        EXPECT_FALSE(w.cmdStadfesta()->isEnabled());
        EXPECT_FALSE(w.cmdHreinsa()->isEnabled());
        EXPECT_FALSE(w.cmdEyda()->isEnabled());

        clickRow(w.lstListi(), 0);
        EXPECT_EQ(w.txtSerial()->text(), "12");
        EXPECT_EQ(w.DatDag()->text(), "01.02.2024");
        EXPECT_TRUE(w.DatDag()->calendarPopup());
        EXPECT_EQ(w.DatDag()->calendarDayNames(), korvall::islenskirDagar());
        EXPECT_EQ(w.DatDag()->calendarMonthNames(), korvall::islenskirManudir());
        EXPECT_EQ(w.txtSkraningarAdili()->text(), "7");
        EXPECT_EQ(w.lstTegund()->currentText(), "TEI: Teikning");
        EXPECT_EQ(w.txtSkyring()->text(), "Aðalteikning");
        EXPECT_TRUE(w.cmdEyda()->isEnabled());

        clickRow(w.lstListi(), 1);
        EXPECT_EQ(w.lstTegund()->currentIndex(), -1);
        w.cmdTabbi()->click();
        EXPECT_EQ(w.tabSkraning()->currentIndex(), 1);
        EXPECT_EQ(w.cmdTabbi()->text(), "L&isti");
        EXPECT_TRUE(w.cmdStadfesta()->isEnabled());
        EXPECT_TRUE(w.cmdEyda()->isEnabled());
        w.cmdStadfesta()->click();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "það verður að skrá skýringu og velja tegund");
    });
    EXPECT_EQ(sent({315, 348, 347}), QStringList({"315\t40\tTEGBYGGSKJOL;", "348\t0\t330200;"}));
}

// 347 carries the acting user whatever the form shows; a changed entry is selected
// again in the reloaded list, a new one is not.
TEST_F(BuildingDocuments, SavingSendsTheActingUserAndSelectsAChangedEntryAgain)
{
    const struct
    {
        const char *name;
        bool newEntry;
        const char *payload;
        const char *selected;
    } cases[] = {
        {"changed entry", false, "12;330200;TEI;01.02.2024;5;Breytt;", "K12"},
        {"new entry", true, "0;330200;SKY;05.06.2024;5;Breytt;", ""},
    };
    server.on(347).result(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        open([&](frmByggSkjol &w) {
            clickRow(w.lstListi(), 0);
            w.cmdTabbi()->click();
            if (c.newEntry) {
                w.cmdHreinsa()->click();
                EXPECT_EQ(w.txtSerial()->text(), "0");
                EXPECT_FALSE(w.cmdEyda()->isEnabled());
                w.lstTegund()->setCurrentIndex(2);
                w.DatDag()->setDate(QDate(2024, 6, 5));
            }
            w.txtSkyring()->setText("Breytt");
            w.cmdStadfesta()->click();
            EXPECT_EQ(w.tabSkraning()->currentIndex(), 0);
            EXPECT_EQ(selectedKey(w.lstListi()), QString::fromLatin1(c.selected));
            EXPECT_EQ(w.txtSerial()->text(), c.newEntry ? "0" : "12");
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        });
        EXPECT_EQ(sent({347}), QStringList{QStringLiteral("347\t0\t") + QString::fromUtf8(c.payload)});
        EXPECT_EQ(sent({348}).size(), 2);
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
}

// Choosing a row puts its own date in the form, whatever form the server wrote it in;
// a row whose date cannot be read leaves the field empty, never with the date of the
// row chosen before, and saving sends the row's own date text back.
TEST_F(BuildingDocuments, EachRowBringsItsOwnDate)
{
    const struct
    {
        const char *dags;  // the row's date as 348 gives it
        const char *shown; // in DatDag; "" empty
        const char *sent;  // the date field of 347
    } cases[] = {
        {"01.02.2024", "01.02.2024", "01.02.2024"},
        {"1.2.2024", "01.02.2024", "01.02.2024"},
        {"2024-02-01", "01.02.2024", "01.02.2024"},
        {"2024-02-01 00:00:00", "01.02.2024", "01.02.2024"},
        {"", "", ""},
        {"31.02.2024", "", "31.02.2024"},
        {"febrúar 2024", "", "febrúar 2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dags);
        server.clearRules();
        server.on(315, "TEGBYGGSKJOL;").reply({"TEI;Teikning;", "SKY;Skýrsla;"});
        server.on(348, "330200;")
            .reply({"12;x;TEI;03.04.2024;7;Aðalteikning;", QStringLiteral("13;x;SKY;%1;8;Skýrsla;").arg(QString::fromUtf8(c.dags))});
        server.on(347).result(0);
        server.clearLog();
        open([&](frmByggSkjol &w) {
            clickRow(w.lstListi(), 0);
            ASSERT_EQ(w.DatDag()->text(), "03.04.2024");
            clickRow(w.lstListi(), 1);
            EXPECT_EQ(w.txtSerial()->text(), "13");
            if (*c.shown)
                EXPECT_EQ(w.DatDag()->text(), QString::fromUtf8(c.shown));
            else
                EXPECT_EQ(w.DatDag()->value(), QString());
            w.cmdTabbi()->click();
            w.cmdStadfesta()->click();
            EXPECT_EQ(w.tabSkraning()->currentIndex(), 0);
            EXPECT_EQ(selectedKey(w.lstListi()), "K13");
            EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        });
        EXPECT_EQ(sent({347}), QStringList{QStringLiteral("347\t0\t13;330200;SKY;%1;5;Skýrsla;").arg(QString::fromUtf8(c.sent))});
        EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    }
}

// A refused save leaves the form on its tab with the entry as typed, for another try.
TEST_F(BuildingDocuments, ARefusedSaveKeepsTheEntryOnTheForm)
{
    server.on(347).result(3);
    open([&](frmByggSkjol &w) {
        w.cmdTabbi()->click();
        w.lstTegund()->setCurrentIndex(2);
        w.txtSkyring()->setText("Skráð í dag");
        w.cmdStadfesta()->click();
        EXPECT_EQ(w.tabSkraning()->currentIndex(), 1);
        EXPECT_EQ(w.txtSerial()->text(), "0");
        EXPECT_EQ(w.lstTegund()->currentText(), "SKY: Skýrsla");
        EXPECT_EQ(w.txtSkyring()->text(), "Skráð í dag");
        EXPECT_TRUE(w.cmdStadfesta()->isEnabled());
    });
    EXPECT_EQ(sent({347}).size(), 1);
    EXPECT_EQ(sent({348}).size(), 1);
    EXPECT_NE(korvall::statusLineText(), "Færsla uppfærð");
}

// 349 goes straight through the link: deleted (the list reloads), refused by the
// server (its SQL text on the status line) or a link failure (the link's text).
TEST_F(BuildingDocuments, DeleteAsksThenDeletesOrSaysWhy)
{
    const struct
    {
        const char *name;
        int answer; // to the question
        std::function<void(korvall::fake::FakeServer &)> rule;
        bool sent;
        const char *status;
        int lists; // 348 sent
        const char *serial;
        bool linkBox;
    } cases[] = {
        {"deleted", 6, [](auto &s) { s.on(349, "12;330200").sql(0); }, true, "Færslu eytt", 2, "0", false},
        {"refused", 6, [](auto &s) { s.on(349, "12;330200").sql(100); }, true, "Fann ekki færslu", 1, "12", false},
        {"link failure", 6, [](auto &s) { s.on(349, "12;330200").linkFail("Tenging rofnaði"); }, true, "", 1, "12",
         true},
        {"not sure", 7, [](auto &s) { s.on(349).sql(0); }, false, "", 1, "12", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        serveParcel();
        SkrifaStodulinu(QString());
        c.rule(server);
        const int beeps = korvall::beepCount();
        open([&](frmByggSkjol &w) {
            clickRow(w.lstListi(), 0);
            boxes->clear();
            boxes->answer(c.answer);
            w.cmdEyda()->click();
            ASSERT_GE(boxes->count(), 1);
            EXPECT_EQ(boxes->shown().first().text, "Ertu viss um að þú viljir eyða þessari færslu?");
            EXPECT_EQ(boxes->shown().first().style, 4);
            EXPECT_EQ(w.txtSerial()->text(), c.serial);
            EXPECT_EQ(w.tabSkraning()->currentIndex(), 0);
        });
        EXPECT_EQ(sent({349}).size(), c.sent ? 1 : 0);
        EXPECT_EQ(korvall::statusLineText(), c.status);
        EXPECT_EQ(sent({348}).size(), c.lists);
        EXPECT_EQ(boxes->count(), c.linkBox ? 2 : 1);
        if (c.linkBox) {
            EXPECT_EQ(boxes->last().style, 16);
            EXPECT_EQ(boxes->last().text, gVilluBod);
            EXPECT_FALSE(gVilluBod.isEmpty());
            EXPECT_EQ(korvall::beepCount() - beeps, 1);
            // The link is gone: the next test opens its own.
            break;
        }
    }
}

// Without the right to register, the window is the list alone; the double-click on a
// row shows its explanation for both.
TEST_F(BuildingDocuments, WithoutTheRightOnlyTheListShows)
{
    for (const bool viewOnly : {true, false}) {
        SCOPED_TRACE(viewOnly ? "view only" : "registers");
        boxes->clear();
        open(
            [&](frmByggSkjol &w) {
                EXPECT_EQ(w.tabSkraning()->isTabVisible(1), !viewOnly);
                for (QPushButton *b : {w.cmdTabbi(), w.cmdEyda(), w.cmdHreinsa(), w.cmdStadfesta()})
                    EXPECT_EQ(b->isVisible(), !viewOnly) << b->objectName().toStdString();
                EXPECT_TRUE(w.cmdTilbaka()->isVisible());
                QTreeWidget *list = w.lstListi();
                clickRow(list, 0);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualItemRect(list->topLevelItem(0)).center());
            },
            viewOnly);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "Aðalteikning");
        EXPECT_EQ(boxes->last().title, "Skýring");
    }
}

// Types that cannot be fetched: the user is told, and saving is refused for the
// blank type.
TEST_F(BuildingDocuments, TypesThatCannotBeFetchedBlockSaving)
{
    server.clearRules();
    server.on(315).sql(100);
    server.on(348).reply({});
    open([&](frmByggSkjol &w) {
        EXPECT_EQ(w.lstTegund()->count(), 1); // the blank item alone
        EXPECT_EQ(w.lstTegund()->currentText(), " ");
        EXPECT_TRUE(boxes->texts().contains("Tókst ekki að sækja skjalategundir"));
        w.cmdTabbi()->click();
        w.txtSkyring()->setText("Skýring");
        boxes->clear();
        w.cmdStadfesta()->click();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, "það verður að skrá skýringu og velja tegund");
    });
    EXPECT_TRUE(sent({347}).isEmpty());
}
