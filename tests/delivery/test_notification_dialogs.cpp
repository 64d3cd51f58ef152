// The list's own filter dialogs as the user drives them from the list's filter menu
// ("Tegundir", "Embætti"): what they preselect from the stored choice, what "Á&fram"
// stores and re-filters, the office dialog's refusal, and the close box.
#include "notificationfixture.h"

#include "frmsiaemnr.h"
#include "frmsiateg.h"
#include "frmtilkynning.h"
#include "tilkynningar.h"
#include "usersettings.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace notification_test;
using namespace korvall::delivery;
using korvall::test::WhenModal;

namespace {

const QString kSiur = QStringLiteral("Síur");

// Makes one row per (type, office) pair and gives it land number 340100 plus its index, so the
// second pair gets 340101. The other fields stay as Tilk sets them.
QList<Tilk> radir(const QList<QPair<QString, QString>> &tegEmnr)
{
    QList<Tilk> out;
    for (int i = 0; i < tegEmnr.size(); ++i) {
        Tilk t;
        t.landnr = QString::number(340100 + i);
        t.teg = tegEmnr[i].first;
        t.emnr = tegEmnr[i].second;
        out << t;
    }
    return out;
}

// Picks the item whose text starts with the number and a colon, so "41" does not match "411:...".
// If nothing matches, the selection stays as it was.
void veljaAtridi(QComboBox *combo, const QString &numer)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(numer + ':'))
            combo->setCurrentIndex(i);
}

} // namespace

class NotificationDialogs : public NotificationTest
{
protected:
    void SetUp() override
    {
        NotificationTest::SetUp();
        // Two rows share office 411, so an office filter has to treat rows of the same office
        // alike. The four types match the four boxes of the type dialog, one each.
        tilkynningar(radir({{"ESK", "411"}, {"SAL", "411"}, {"FOK", "449"}, {"MAT", "450"}}));
    }
    // Each test sets up its WhenModal before calling this, because the callback has to be waiting
    // when the dialog opens. A wrong action name gives a null pointer here and crashes the test.
    void menu(const char *item) { dud->findChild<QAction *>(QLatin1String(item))->trigger(); }
};

TEST_F(NotificationDialogs, TegundirStoresTheFourBoxesInOrderAndFiltersAgain)
{
    // Position n of the stored text belongs to box n, with 0 for a cleared box: clearing box 2
    // gives "1|1|0|1".
    const QList<QPair<int, QString>> cases = {{0, "0|1|1|1"}, {1, "1|0|1|1"}, {2, "1|1|0|1"}, {3, "1|1|1|0"}};
    const QStringList hidden[] = {{"ESK"}, {"SAL"}, {"FOK"}, {"MAT"}};
    // One window serves all four cases, so each pass must also bring back the row hidden by the
    // one before: case 1 hides SAL and shows ESK again.
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    for (const auto &[box, stored] : cases) {
        SCOPED_TRACE(stored.toStdString());
        WhenModal<frmSiaTeg> dialog([box](frmSiaTeg &d) {
            korvall::test::expectNothingCut(&d);
            // The dialog stays loaded between cases and keeps the box cleared last time. Ticking
            // all four first means the click below clears just the box under test.
            for (int i = 0; i < 4; ++i)
                d.Check1(i)->setChecked(true);
            // A check box reacts only on its indicator and label, and the middle of a wide one can
            // lie beyond both. The click therefore goes 4 pixels from the left edge.
            QTest::mouseClick(d.Check1(box), Qt::LeftButton, {}, QPoint(4, d.Check1(box)->height() / 2));
            QTest::mouseClick(d.Command1(), Qt::LeftButton);
        });
        menu("mnuTegSiur");
        // The expectations in the callback mean something only if it ran, so the test stops here
        // when the dialog was not shown exactly once.
        ASSERT_EQ(dialog.shown(), 1);
        EXPECT_EQ(korvall::userSetting(kSiur, "Tegund tilkynningar"), stored);
        // Hidden, not unloaded: the list is filtered by its boxes.
        ASSERT_NE(frmSiaTeg::loaded(), nullptr);
        EXPECT_FALSE(frmSiaTeg::loaded()->isVisible());
        // MAT's office 450 is outside the default range 411 to 449.
        QStringList shown = {"ESK", "SAL", "FOK"};
        // For box 3 this removes nothing, since MAT is already missing from the list. For box 0 it
        // leaves SAL and FOK.
        shown.removeAll(hidden[box].first());
        EXPECT_EQ(synilegar(Teg), shown);
        // isVisibleTo asks whether the mark would show if the window did, so the result does not
        // hang on the window being on screen. MAT is hidden in every case, so the mark is always
        // due.
        EXPECT_TRUE(w->imSia()->isVisibleTo(w));
    }
}

TEST_F(NotificationDialogs, TegundirReadsTheStoredBoxes)
{
    // An empty store ticks all four boxes, so nothing is filtered by type until the user has
    // chosen.
    const QList<QPair<QString, QList<bool>>> cases = {
        {"", {true, true, true, true}}, {"0|1|0|1", {false, true, false, true}}, {"1|1|1|0", {true, true, true, false}}};
    for (const auto &[stored, ticked] : cases) {
        SCOPED_TRACE(stored.toStdString());
        // The stored text is read when the dialog is loaded. Without the unload, instance() would
        // hand back the previous case's dialog with its old ticks.
        frmSiaTeg::unloadDialog();
        korvall::saveUserSetting(kSiur, "Tegund tilkynningar", stored);
        frmSiaTeg *d = frmSiaTeg::instance();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d->Check1(i)->isChecked(), ticked[i]) << i;
    }
}

TEST_F(NotificationDialogs, EmbaettiPreselectsTheStoredOfficesFromTheSecondItemOn)
{
    struct Case
    {
        QString stored;
        QString fra, til;
    };
    // With nothing stored the range is 411 to 449, not the ends of the list. With "100|999"
    // neither number is taken, and both boxes fall back to 410, the second of the five items.
    const QList<Case> cases = {
        {"", "411:Sýslumaðurinn í Lyngvík", "449:Sýslumaðurinn á Norðurlandi"},
        {"410|450", "410:Sýslumaðurinn í Vesturbyggð", "450:Sýslumaðurinn á Austurlandi"},
        // The first item is never preselected; an office not in the list neither.
        {"100|999", "410:Sýslumaðurinn í Vesturbyggð", "410:Sýslumaðurinn í Vesturbyggð"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        frmSiaEmnr::unloadDialog();
        korvall::saveUserSetting(kSiur, "Embætti", c.stored);
        // Emptied just before the load, so that the check below sees one office request from this
        // load and none from earlier cases.
        server.clearLog();
        frmSiaEmnr *d = frmSiaEmnr::instance();
        EXPECT_EQ(server.requestLines({396}), QStringList{"396\t40\t"});
        EXPECT_EQ(d->cbfra()->count(), 5);
        EXPECT_EQ(d->cbfra()->itemText(0), QStringLiteral("100:Öll embætti"));
        EXPECT_EQ(d->cbfra()->currentText(), c.fra);
        EXPECT_EQ(d->cbtil()->currentText(), c.til);
    }
    // A list of one office selects that office.
    frmSiaEmnr::unloadDialog();
    server.clearRules();
    // The store still holds "100|999" from the last case, which does not match 411. The only item
    // is selected in both boxes all the same, although it is also the first.
    server.on(396).reply({"411;Sýslumaðurinn í Lyngvík;"});
    frmSiaEmnr *d = frmSiaEmnr::instance();
    EXPECT_EQ(d->cbfra()->currentText(), QStringLiteral("411:Sýslumaðurinn í Lyngvík"));
    EXPECT_EQ(d->cbtil()->currentText(), QStringLiteral("411:Sýslumaðurinn í Lyngvík"));
}

TEST_F(NotificationDialogs, EmbaettiRefusesAToOfficeBelowTheFromOfficeAndStoresNothing)
{
    korvall::saveUserSetting(kSiur, "Embætti", "411|449");
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(synilegar(Emnr), (QStringList{"411", "411", "449"}));
    // From here on a box can only come from the dialog, so the count of 1 below is the refusal
    // alone.
    boxes->clear();
    WhenModal<frmSiaEmnr> dialog([this](frmSiaEmnr &d) {
        korvall::test::expectNothingCut(&d);
        veljaAtridi(d.cbfra(), "449");
        veljaAtridi(d.cbtil(), "411");
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        // A refusal leaves the dialog open with the store untouched, which lets the same callback
        // correct the choice and confirm again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("411|449"));
        // The same office twice is a range.
        veljaAtridi(d.cbtil(), "449");
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(dialog.shown(), 1);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Embætti frá má ekki hafa hærra númer en embætti til"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Röng skilyrði"));
    EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("449|449"));
    EXPECT_EQ(synilegar(Emnr), QStringList{"449"});
    // A typed office counts by its number.
    WhenModal<frmSiaEmnr> typed([](frmSiaEmnr &d) {
        // Typed text has no ":name" part, and the second entry has blanks around it. Both must
        // still be stored as bare numbers, "410|450".
        d.cbfra()->setEditText("410");
        d.cbtil()->setEditText(" 450 ");
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(typed.shown(), 1);
    EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("410|450"));
    EXPECT_EQ(synilegar(Emnr), (QStringList{"411", "411", "449", "450"}));
}

TEST_F(NotificationDialogs, WithoutTheOfficeListEmbaettiSaysSoAndKeepsTheStoredRange)
{
    // This drops the fixture's replies, so 686 needs its answer again, while 396 now fails.
    server.clearRules();
    server.on(686).reply({"9100;00;Lyngvíkurbær;"});
    server.on(396).sql(100);
    // Offices 100 and 999 lie outside the stored 411 to 449. If the range were still applied, only
    // the 411 row would remain.
    tilkynningar(radir({{"ESK", "100"}, {"ESK", "411"}, {"ESK", "999"}}));
    korvall::saveUserSetting(kSiur, "Embætti", "411|449");
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    // Three rows pass the office test, yet the failed list is reported once, not once per row.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Tókst ekki að sækja embætti fyrir síur"));
    EXPECT_EQ(boxes->last().icon, 1);
    WhenModal<frmSiaEmnr> dialog([](frmSiaEmnr &d) {
        EXPECT_EQ(d.cbfra()->count(), 0);
        // Confirming with empty boxes must not overwrite the stored range with blanks.
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(dialog.shown(), 1);
    EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("411|449"));
    EXPECT_EQ(synilegar(Emnr), (QStringList{"100", "411", "999"}));
    EXPECT_FALSE(w->imSia()->isVisibleTo(w));
}

TEST_F(NotificationDialogs, TheCloseBoxOrEscUnloadsADialogWithoutStoring)
{
    korvall::saveUserSetting(kSiur, "Tegund tilkynningar", "1|1|1|1");
    korvall::saveUserSetting(kSiur, "Embætti", "411|449");
    ASSERT_NE(opna(), nullptr);
    WhenModal<frmSiaTeg> teg([](frmSiaTeg &d) {
        // A real change is made before closing: had it been stored, the setting would read
        // "0|1|1|1".
        d.Check1(0)->setChecked(false);
        d.close();
    });
    menu("mnuTegSiur");
    ASSERT_EQ(teg.shown(), 1);
    // Closing drops the dialog altogether, whereas confirming with the button only hides it. The
    // next opening therefore starts from the stored choice.
    EXPECT_EQ(frmSiaTeg::loaded(), nullptr);
    EXPECT_EQ(korvall::userSetting(kSiur, "Tegund tilkynningar"), QStringLiteral("1|1|1|1"));
    WhenModal<frmSiaEmnr> emnr([](frmSiaEmnr &d) {
        // Had this been stored, the setting would read "100|449".
        veljaAtridi(d.cbfra(), "100");
        d.close();
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(emnr.shown(), 1);
    EXPECT_EQ(frmSiaEmnr::loaded(), nullptr);
    EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("411|449"));
    // Esc backs out as the close box does: loaded again from the stored choice, the
    // change goes unstored and the dialog is unloaded. A dialog that stays open is
    // confirmed, so that the case ends.
    WhenModal<frmSiaTeg> esc([](frmSiaTeg &d) {
        // The box was cleared in the dialog closed above. Finding it ticked shows that this is a
        // new dialog, not the old one with its abandoned change.
        EXPECT_TRUE(d.Check1(0)->isChecked());
        d.Check1(0)->setChecked(false);
        QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible())
            QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuTegSiur");
    ASSERT_EQ(esc.shown(), 1);
    EXPECT_EQ(frmSiaTeg::loaded(), nullptr);
    EXPECT_EQ(korvall::userSetting(kSiur, "Tegund tilkynningar"), QStringLiteral("1|1|1|1"));
    WhenModal<frmSiaEmnr> emnrEsc([](frmSiaEmnr &d) {
        veljaAtridi(d.cbfra(), "100");
        QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible())
            QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(emnrEsc.shown(), 1);
    EXPECT_EQ(frmSiaEmnr::loaded(), nullptr);
    EXPECT_EQ(korvall::userSetting(kSiur, "Embætti"), QStringLiteral("411|449"));
}

// The user's store made unwritable (its file a folder): a filter chosen in either
// dialog is told not kept, with the store's file, the key and why, once; the list is
// filtered by it all the same, the one choice with the other.
TEST_F(NotificationDialogs, AFilterTheStoreDoesNotKeepIsToldAndStillFilters)
{
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    const QString store = korvall::userSettingsPath();
    // mkpath cannot make a folder where a file of that name exists, so the file goes first. The
    // result is ignored because there may be no file yet.
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    // Returns a list of one text, so comparing it with all the box texts also checks that no
    // second box appeared.
    const auto notKept = [&store](const char *key) {
        return QStringList{QStringLiteral("Stillingin var ekki geymd í %1 ([Síur] %2): ekki var hægt að skrifa í "
                                          "skrána eða möppu hennar. Hún gildir þar til forritinu er lokað.")
                               .arg(store, QString::fromUtf8(key))};
    };
    boxes->clear();
    WhenModal<frmSiaTeg> teg([](frmSiaTeg &d) {
        for (int i = 0; i < 4; ++i)
            d.Check1(i)->setChecked(i != 1);
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuTegSiur");
    ASSERT_EQ(teg.shown(), 1);
    EXPECT_EQ(boxes->texts(), notKept("Tegund tilkynningar"));
    // The count is tested first so that a missing box fails as 0 against 48 instead of reading the
    // last entry of an empty list.
    EXPECT_EQ(boxes->count() ? boxes->last().style : 0, 48);
    // MAT's office 450 is outside the default range 411 to 449.
    EXPECT_EQ(synilegar(Teg), (QStringList{"ESK", "FOK"}));

    boxes->clear();
    WhenModal<frmSiaEmnr> emnr([](frmSiaEmnr &d) {
        veljaAtridi(d.cbfra(), "411");
        // Raising the upper end from 449 to 450 lets MAT in, so the new range visibly takes effect
        // although it could not be written.
        veljaAtridi(d.cbtil(), "450");
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
    });
    menu("mnuSiaEmnr");
    ASSERT_EQ(emnr.shown(), 1);
    EXPECT_EQ(boxes->texts(), notKept("Embætti"));
    EXPECT_EQ(boxes->count() ? boxes->last().style : 0, 48);
    // SAL is still missing, so the type choice made earlier holds through the second dialog's
    // filtering even though it never reached the file.
    EXPECT_EQ(synilegar(Teg), (QStringList{"ESK", "FOK", "MAT"}));
}
