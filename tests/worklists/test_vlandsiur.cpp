// The filters of the land-parcel list: applied while a delivered-data list fills,
// the three filter dialogs with their stored settings, and their re-application.
#include "vlandfixture.h"

#include "colors.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmvland.h"
#include "landfilter.h"
#include "landlisti.h"
#include "spreadgrid.h"
#include "usersettings.h"
#include "nothingcut.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using korvall::SpreadGrid;
using vland::Search;
using vland::Work;

namespace {

// Drives the list and its filter dialogs against scripted server answers, then reads back hidden
// rows, header stars, labels and stored settings. The settings are the state the list and the
// dialogs share: a test either stores them before the list fills, or changes a dialog and presses
// "Áfram", which stores the choice and filters the rows again. This constant is the settings
// section. The keys under it are "Frá svfn" and "Til svfn" for the range, "Síur" for category
// marks (the same text as the section) and "Lóðir" for parcel types.
const QString kSiur = QStringLiteral("Síur");

class Filters : public vland::ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // The order of these lines fixes the order of the marks in the "Síur" setting: ESK, EYL,
        // ANN. In ChkFlokkur() they sit at 1, 2 and 3, so at(2) is EYL.
        server.on(746, "").reply({"ESK;Eignaskiptayfirlýsing;", "EYL;Eyðublað;", "ANN;Annað;"});
        // Kept in ascending order with five or more entries: the range test relies on
        // Seyðisfjörður being third from the end and on Tilraunasveit being last.
        server.on(686, "321;KORVALL;")
            .reply({"0000;00;Reykjavík;", "1000;01;Kópavogur;", "1400;01;Hafnarfjörður;", "7000;01;Seyðisfjörður;",
                    "8000;01;Vestmannaeyjar;", "8999;99;Tilraunasveit;"});
    }
    // A delivered-data list of these rows (land numbers 100001...).
    frmVLand *load(QList<Work> rows)
    {
        QStringList lines;
        int n = 100001;
        for (Work &w : rows) {
            // Overwrites whatever land number the row had, so grid row n holds 100000 + n and no
            // two rows share a number.
            w.landnr = QString::number(n++);
            lines << w.line();
        }
        // The answer must be in place before opnaAfhentGogn(), which sends 273 and fills the grid
        // from it.
        server.on(273).reply(lines);
        frmVLand *w = frmVLand::instance();
        grid = w->sprLand();
        w->opnaAfhentGogn();
        return w;
    }
    // Grid rows count from 1, and the result is in ascending order. The grid pointer must be set
    // first, by load() or by the test itself.
    QList<int> hiddenRows() const
    {
        QList<int> out;
        for (int r = 1; r <= grid->maxRows(); ++r)
            if (grid->isRowHidden(r))
                out << r;
        return out;
    }
    // The defaults keep a row out of the way of filters not under test: usage 15 is parcel type 1,
    // and municipality 1000 lies inside the ranges stored before a load here.
    static Work row(const QString &status, const QString &category = {}, const QString &usage = "15",
                    const QString &muni = "1000")
    {
        Work w;
        w.status = status;
        w.category = category;
        w.usage = usage;
        w.muni = muni;
        return w;
    }
    SpreadGrid *grid = nullptr;
};

} // namespace

TEST_F(Filters, FirstDeliveredListStoresTheWholeRangeAndSendsIt)
{
    frmVLand *w = load({row("1")});
    // With no category choice stored, the field after the range is a single blank; once one is
    // stored, its marks are sent there as they stand, such as "|1|0|1".
    EXPECT_EQ(requestsOf(273), QStringList{"273\t40\t0;321;0000-00;8999-99; ;4;"});
    // The range does not hang on the load getting a 686 answer: the test where 686 fails expects
    // the same two texts.
    EXPECT_EQ(korvall::userSetting(kSiur, "Frá svfn"), "0000-00: Reykjavík");
    EXPECT_EQ(korvall::userSetting(kSiur, "Til svfn"), "8999-99: Tilraunasveit");
    EXPECT_EQ(w->labSvfn()->text(), "0000-00: Reykjavík til og með 8999-99: Tilraunasveit");
    EXPECT_EQ(w->lblFlokkar()->text(), "Valdir flokkar : Allir");
    EXPECT_EQ(w->lblLodir()->text(), "Valdar landeignir : Allar");
    EXPECT_TRUE(w->frstodur()->isVisibleTo(w));
    EXPECT_FALSE(grid->isColHidden(3));
}

TEST_F(Filters, StoredSettingsFilterTheListAsItFills)
{
    korvall::saveUserSetting(kSiur, "Frá svfn", "1000-01: Kópavogur");
    korvall::saveUserSetting(kSiur, "Til svfn", "1400-01: Hafnarfjörður");
    korvall::saveUserSetting(kSiur, "Síur", "|1|0|1");
    korvall::saveUserSetting(kSiur, "Lóðir", "1|1|1|0");
    // Row 2 goes because EYL is unticked, row 5 because usage 75 is type 4, whose mark is 0. Rows
    // 3 and 4, with an empty and an unlisted category, stay while ANN is ticked. Row 6 stays
    // because usage "x" has no parcel type, and row 7 because 45 is type 2, which is ticked.
    frmVLand *w = load({row("1", "ESK"), row("1", "EYL"), row("1", ""), row("1", "NYL"), row("1", "ESK", "75"),
                        row("1", "ESK", "x"), row("1", "ESK", "45")});
    EXPECT_EQ(requestsOf(273), QStringList{"273\t40\t0;321;1000-01;1400-01;|1|0|1;4;"});
    EXPECT_EQ(hiddenRows(), (QList<int>{2, 5}));
    EXPECT_EQ(grid->headText(16), "Fl*");
    EXPECT_EQ(w->lblFlokkar()->text(), "Valdir flokkar : ESK, ANN");
    EXPECT_EQ(grid->headText(12), "Notkun*");
    EXPECT_EQ(w->lblLodir()->text(), "Valdar landeignir : Íbúðarlóðir, Atvinnulóðir, Sumarhúsalóðir");
}

TEST_F(Filters, StoredCategoriesFollowTheBoxesTheServerSends)
{
    struct Case
    {
        const char *stored; // nullptr: none
        QList<bool> ticked;
    };
    // Marks are counted from after the leading bar. "|1|0" gives ESK on and EYL off, and ANN,
    // which has no mark, is ticked. "1" has no bar and so no marks, which ticks the three boxes.
    // In "|0|1|0|0" the fourth mark has no box and is ignored.
    for (const Case &c : {Case{"|1|0", {true, false, true}}, Case{nullptr, {true, true, true}},
                          Case{"1", {true, true, true}}, Case{"|0|1|0|0", {false, true, false}}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        korvall::saveUserSetting(kSiur, "Síur", c.stored ? c.stored : "");
        // The dialog is one shared instance, so it is unloaded to make the next instance() read
        // the setting just stored.
        frmSia::unloadDialog();
        frmSia *d = frmSia::instance();
        const QList<korvall::CategoryBox> boxes = d->boxes();
        ASSERT_EQ(boxes.size(), 3);
        EXPECT_EQ(d->ChkFlokkur().at(2)->text(), "EYL: Eyðublað");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(boxes[i].ticked, c.ticked[i]) << i;
    }
}

TEST_F(Filters, CategoryDialogStoresMarksAndRefilters)
{
    frmVLand *w = load({row("1", "ESK"), row("1", "EYL"), row("1", "")});
    frmSia *d = frmSia::instance();
    d->ChkFlokkur().at(1)->setChecked(false);
    d->ChkFlokkur().at(3)->setChecked(false);
    d->cmdAfram_Click();
    // Only EYL is left ticked. Row 3 has no category and goes together with ANN, the box that
    // stands for it.
    EXPECT_EQ(hiddenRows(), (QList<int>{1, 3}));
    EXPECT_EQ(korvall::userSetting(kSiur, "Síur"), "|0|1|0");
    EXPECT_EQ(grid->headText(16), "Fl*");
    EXPECT_EQ(w->lblFlokkar()->text(), "Valdir flokkar : EYL");
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Filters, FailedCategoryListKeepsTheStoredChoice)
{
    server.clearRules();
    server.setDefault("0", "0");
    // A failed 746 leaves the dialog without boxes. "Áfram" must then not write the marks of an
    // empty set of boxes over the stored choice.
    server.on(746).sql(-1);
    korvall::saveUserSetting(kSiur, "Síur", "|1|0|1");
    frmSia *d = frmSia::instance();
    EXPECT_TRUE(d->boxes().isEmpty());
    d->cmdAfram_Click();
    EXPECT_EQ(korvall::userSetting(kSiur, "Síur"), "|1|0|1");
}

TEST_F(Filters, ParcelTypeByUsageCode)
{
    struct Case
    {
        const char *usage;
        int type;
    };
    // The code is compared as a number with its fraction kept: 19 is type 1, but 19.5 is already
    // past it and becomes 2. Numbers outside the tested bands, such as 9, 70 and 0, fall to type
    // 4, while text that is not a number gives 0, a type without a box.
    for (const Case &c : {Case{"10", 1}, Case{"19", 1}, Case{"19.5", 2}, Case{"20.5", 2}, Case{"59", 2},
                          Case{"60", 3}, Case{"69", 3}, Case{"9", 4}, Case{"70", 4}, Case{"0", 4}, Case{"", 0},
                          Case{"A1", 0}})
        EXPECT_EQ(korvall::parcelTypeOf(c.usage), c.type) << c.usage;
}

TEST_F(Filters, TypeDialogWithEveryBoxClearedSaysThatItFilters)
{
    // Two marks are enough to be read: the first box is ticked, the second is not, and the two
    // without a mark are ticked.
    korvall::saveUserSetting(kSiur, "Lóðir", "1|0");
    frmVLand *w = load({row("1", "", "15"), row("1", "", "45"), row("1", "", "x"), row("1", "", "5")});
    frmSiaLod *d = frmSiaLod::instance();
    EXPECT_TRUE(d->ChkIbudir()->isChecked());
    EXPECT_FALSE(d->ChkIdnadur()->isChecked());
    EXPECT_TRUE(d->chksumar()->isChecked());
    EXPECT_TRUE(d->chkjardir()->isChecked());
    EXPECT_EQ(hiddenRows(), QList<int>{2});
    for (QCheckBox *b : {d->ChkIbudir(), d->ChkIdnadur(), d->chksumar(), d->chkjardir()})
        b->setChecked(false);
    d->cmdAfram_Click();
    // Usages 15, 45 and 5 are types 1, 2 and 4, and go with their boxes. Row 3 has type 0, which
    // no box governs, so it stays even with the four boxes cleared.
    EXPECT_EQ(hiddenRows(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(grid->headText(12), "Notkun*");
    EXPECT_EQ(w->lblLodir()->text(), "Valdar landeignir : ");
    EXPECT_EQ(korvall::userSetting(kSiur, "Lóðir"), "0|0|0|0");

    d->chkjardir()->setChecked(true);
    d->cmdAfram_Click();
    EXPECT_EQ(w->lblLodir()->text(), "Valdar landeignir : Jarðir");
    for (QCheckBox *b : {d->ChkIbudir(), d->ChkIdnadur(), d->chksumar()})
        b->setChecked(true);
    d->cmdAfram_Click();
    EXPECT_TRUE(hiddenRows().isEmpty());
    EXPECT_EQ(grid->headText(12), "Notkun");
    EXPECT_EQ(w->lblLodir()->text(), "Valdar landeignir : Allar");
}

TEST_F(Filters, UnreadableStoredTypesTickEveryBox)
{
    // Three marks are not taken in part: "1|0|1" ticks the second box too, although its mark is 0,
    // unlike the two marks "1|0", which are honoured.
    for (const char *stored : {"1", "a|b|c|d", "1|0|1"}) {
        korvall::saveUserSetting(kSiur, "Lóðir", stored);
        frmSiaLod::unloadDialog();
        EXPECT_TRUE(frmSiaLod::instance()->types().allTicked()) << stored;
    }
}

TEST_F(Filters, StatusBoxesHideByIconAndColour)
{
    frmVLand *w = load({row("1"), row("12"), row("8"), row("9"), row("5"), row("3"), row("x")});
    struct Case
    {
        int box;
        QList<int> hidden;
    };
    // Box 0 governs status 12, box 1 governs 8 and 9, box 2 governs 5 and box 3 governs 3. Rows 1
    // and 7 (status 1 and "x") belong to none of them. Statuses 5 and 3 carry the same icon, so
    // the colour has to tell them apart.
    for (const Case &c : {Case{0, {2}}, Case{1, {3, 4}}, Case{2, {5}}, Case{3, {6}}}) {
        SCOPED_TRACE(c.box);
        w->chkstodur(c.box)->click();
        EXPECT_EQ(hiddenRows(), c.hidden);
        // The second click ticks the box again, so that the next case starts from the whole list.
        w->chkstodur(c.box)->click();
        EXPECT_TRUE(hiddenRows().isEmpty());
    }
}

TEST_F(Filters, MunicipalityRangeIsChosenStoredAndReapplied)
{
    frmVLand *w = load({row("1", "", "15", "0000"), row("1", "", "15", "1400"), row("1", "", "15", "8000")});
    server.clearLog();
    frmSiaSvfn *d = frmSiaSvfn::instance();
    EXPECT_EQ(requestsOf(686), QStringList{"686\t40\t321;KORVALL;"});
    EXPECT_EQ(d->cmbFsvfn()->currentText(), "0000-00: Reykjavík");
    EXPECT_EQ(d->cmbTsvfn()->currentText(), "7000-01: Seyðisfjörður") << "third from the end for 8999";
    // The entry's data joins both parts of the code: 7000 * 100 + 1 = 700001.
    EXPECT_EQ(d->cmbTsvfn()->currentData().toInt(), 700001);
    // Entry 1 is 1000-01, so the range becomes 0000-00 to 1000-01 and the rows in 1400 and 8000
    // fall outside it.
    d->cmbTsvfn()->setCurrentIndex(1);
    d->cmdAfram_Click();
    EXPECT_EQ(hiddenRows(), (QList<int>{2, 3}));
    EXPECT_EQ(grid->headText(2), "Sveitarfélag*");
    EXPECT_EQ(korvall::userSetting(kSiur, "Til svfn"), "1000-01: Kópavogur");
    EXPECT_EQ(w->labSvfn()->text(), "0000-00: Reykjavík til og með 1000-01: Kópavogur");
    // The last entry is 8999-99. With the whole range chosen again nothing is filtered, and the
    // star leaves the header.
    d->cmbTsvfn()->setCurrentIndex(d->cmbTsvfn()->count() - 1);
    d->cmdAfram_Click();
    EXPECT_TRUE(hiddenRows().isEmpty());
    EXPECT_EQ(grid->headText(2), "Sveitarfélag");
}

TEST_F(Filters, FailedMunicipalityListLeavesTheRangeOffAndTheStoredRangeKept)
{
    server.clearRules();
    server.setDefault("0", "0");
    // The failure is set before load(), so both the list and the dialog meet it. With an empty
    // list to choose from, "Áfram" hides nothing and leaves the stored range alone.
    server.on(686).sql(-1);
    frmVLand *w = load({row("1", "", "15", "0000"), row("1", "", "15", "1400")});
    frmSiaSvfn *d = frmSiaSvfn::instance();
    EXPECT_EQ(d->cmbTsvfn()->count(), 0);
    d->cmdAfram_Click();
    EXPECT_TRUE(hiddenRows().isEmpty());
    EXPECT_EQ(grid->headText(2), "Sveitarfélag");
    EXPECT_EQ(korvall::userSetting(kSiur, "Frá svfn"), "0000-00: Reykjavík");
    EXPECT_EQ(w->labSvfn()->text(), "0000-00: Reykjavík til og með 8999-99: Tilraunasveit");
}

TEST_F(Filters, SearchRowsAreHiddenOnlyByTheirColour)
{
    Search plain, magenta, judged;
    plain.status = "12";
    magenta.landnr = "234567";
    magenta.status = "5";
    judged.landnr = "345678";
    judged.status = "8";
    server.on(645).reply({plain.line(), magenta.line(), judged.line()});
    frmVLand *w = frmVLand::instance();
    // This test does not go through load(), so it sets the grid that hiddenRows() reads.
    grid = w->sprLand();
    w->opnaLeit("1000*", LEITA_STADGREINI);
    // The status frame shows (as after a delivered-data list): its boxes judge the rows.
    w->frstodur()->show();
    for (int box = 0; box < 4; ++box)
        w->chkstodur(box)->setChecked(false);
    SiaLandeignalista();
    // In a delivered-data list the cleared boxes would also hide status 12 (box 0) and status 8
    // (box 1). A search list shows no icons to judge by, so just row 2, whose status 5 gives it a
    // colour, is hidden.
    EXPECT_EQ(hiddenRows(), QList<int>{2});
}

TEST_F(Filters, LabelClickOpensItsDialogModally)
{
    frmVLand *w = load({row("1", "", "15"), row("1", "", "45")});
    w->synaGlugga();
    bool shown = false;
    // Queued before the click, because mouseClick() does not return until the modal dialog closes.
    // The timer fires inside the dialog's own event loop and ends it through the button.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmSiaLod *>(QApplication::activeModalWidget());
        if (!d)
            return;
        shown = true;
        d->ChkIdnadur()->setChecked(false);
        d->cmdAfram()->click();
    });
    QTest::mouseClick(w->lblLodir(), Qt::LeftButton);
    EXPECT_TRUE(shown);
    // Closes a dialog that came up without being modal; the check above has by then recorded that
    // as a failure.
    if (auto *d = frmSiaLod::loaded(); d && d->isVisible())
        d->cmdAfram()->click();
    EXPECT_EQ(hiddenRows(), QList<int>{2});
    EXPECT_EQ(korvall::userSetting(kSiur, "Lóðir"), "1|0|1|1");
}

// Esc backs out of a filter dialog: what was changed in it goes back to what it showed
// when it opened, nothing is stored, the list is not filtered again, and the dialog is
// gone; "Áfram" afterwards applies only what the user chose then.
TEST_F(Filters, EscBacksOutOfEachFilterDialogWithoutItsWork)
{
    frmVLand *w = load({row("1", "ESK", "15", "0000"), row("1", "EYL", "45", "1400")});
    w->synaGlugga();
    struct Case
    {
        // Each case carries its own calls: change alters one control, shown reads that control as
        // text, and open runs the dialog modally and returns when it closes.
        const char *name;
        QDialog *dialog;
        std::function<void()> change;
        std::function<QString()> shown;
        std::function<void()> open;
        const char *setting;
    };
    frmSia *sia = frmSia::instance();
    frmSiaLod *lod = frmSiaLod::instance();
    frmSiaSvfn *svfn = frmSiaSvfn::instance();
    const Case cases[] = {
        {"categories", sia, [&] { sia->ChkFlokkur().at(1)->setChecked(false); },
         [&] { return QString::number(sia->ChkFlokkur().at(1)->isChecked()); }, [&] { sia->synaModal(); }, "Síur"},
        {"parcel types", lod, [&] { lod->ChkIdnadur()->setChecked(false); },
         [&] { return QString::number(lod->ChkIdnadur()->isChecked()); }, [&] { lod->synaModal(); }, "Lóðir"},
        {"municipalities", svfn, [&] { svfn->cmbTsvfn()->setCurrentIndex(1); },
         [&] { return svfn->cmbTsvfn()->currentText(); }, [&] { svfn->synaModal(); }, "Til svfn"},
    };
    // Declared outside the loop because the inner timer holds a reference to it and may fire after
    // the outer lambda has returned.
    bool stayed = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // What the dialog shows and what is stored are compared separately since they can differ:
        // the municipality list shows 7000-01 while "Til svfn" holds 8999-99.
        const QString before = c.shown();
        const QString stored = korvall::userSetting(kSiur, c.setting);
        const QList<int> hidden = hiddenRows();
        bool seen = false;
        stayed = false;
        QTimer::singleShot(0, [&] {
            // With another window active, or none, seen stays false and the case fails below.
            if (QApplication::activeModalWidget() != c.dialog)
                return;
            seen = true;
            // As it opens: every box, list and button whole.
            korvall::test::expectNothingCut(c.dialog);
            c.change();
            QTest::keyClick(c.dialog, Qt::Key_Escape);
            // A dialog that ignores Esc is ended here, so that the test tells it.
            QTimer::singleShot(0, c.dialog, [d = c.dialog, &stayed] {
                if (d->isVisible()) {
                    stayed = true;
                    d->done(QDialog::Rejected);
                }
            });
        });
        c.open();
        // When Esc closes the dialog, the inner timer may still be pending; it is delivered here,
        // so that it cannot run into the next case.
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen);
        EXPECT_FALSE(stayed) << "Esc left the dialog open";
        EXPECT_FALSE(c.dialog->isVisible());
        EXPECT_EQ(c.shown(), before);
        EXPECT_EQ(korvall::userSetting(kSiur, c.setting), stored);
        EXPECT_EQ(hiddenRows(), hidden);
    }
}
