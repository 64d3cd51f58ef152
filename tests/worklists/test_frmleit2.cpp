// The picker search window as the move, merger and linking windows use it: a caller
// registered in gOpidForm with its "tilLandnr" field, the modal road through the
// street-name list and the parcel picker, and the merge list.
#include "searchfixture.h"

#include "frmleit2.h"
#include "frmvheiti2.h"
#include "frmvland2.h"
#include "maskededit.h"
#include "opidform.h"
#include "spreadgrid.h"
#include "nothingcut.h"

#include <QLineEdit>
#include <QPushButton>

using korvall::MaskedEdit;
using korvall::SpreadGrid;
using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;
using korvall::test::WhenModalShows;

namespace {

QString streetParcelLine(const QString &landnr, const QString &street)
{
    // The street is split at blanks and only the first two parts are used, so a test street must
    // be one word and a house number. "Sandvegur 3" gives "Sandvegur" and "3"; without a number
    // the field stays empty.
    const QStringList parts = street.split(QLatin1Char(' '));
    return QStringLiteral("9100;00;0000%1;%1;Íbúðarlóð;G;800.0;m2;1;0;%2;%3;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, parts.value(0), parts.value(1));
}

// Plays the window that asks for a parcel. The picker windows are not handed the field by the
// tests; they have to reach it through gOpidForm and the object name.
class FrmLeit2Test : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        caller = std::make_unique<QWidget>();
        // The field is a child of caller and is destroyed with it, so tilLandnr is a plain pointer
        // that owns nothing. The same holds for gOpidForm, which only points at caller.
        tilLandnr = new MaskedEdit(caller.get());
        tilLandnr->setObjectName(QStringLiteral("tilLandnr"));
        gOpidForm = caller.get();
        // Two parcels answer the one number, so a test can pick the second, 2000124, and tell the
        // chosen parcel from the number typed.
        server.on(646, QStringLiteral("2000123; ;"))
            .reply({streetParcelLine(QStringLiteral("2000123"), QStringLiteral("Sandvegur 1")),
                    streetParcelLine(QStringLiteral("2000124"), QStringLiteral("Sandvegur 3"))});
        server.clearLog();
    }

    // Picks row `row` in the parcel picker when it shows.
    static WhenModalShows::Act pickRow(int row, bool *meiraEnabled = nullptr)
    {
        // The returned function runs later, when the picker shows, so both arguments are captured
        // by value. The bool behind the pointer must live until Syna has returned.
        return [row, meiraEnabled](QWidget &w) {
            auto &picker = static_cast<frmVLand2 &>(w);
            // Read before the choice is clicked, since that closes the picker.
            if (meiraEnabled)
                *meiraEnabled = picker.butMeira()->isEnabled();
            picker.sprLand()->setActiveCell(4, row);
            QTest::mouseClick(picker.Command1(), Qt::LeftButton);
        };
    }

    std::unique_ptr<QWidget> caller;
    MaskedEdit *tilLandnr = nullptr;
};

TEST_F(FrmLeit2Test, NumberSearchHandsTheChosenParcelToTheCaller)
{
    // Starts as the opposite of the expected value, so the check also fails if the picker never
    // reported. The street search test starts from false for the same reason.
    bool meira = true;
    // The acts have to be in place before Syna is called: it returns only when the modal windows
    // are done, so the test cannot click anything in between.
    WhenModalShows search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        typeText(leit.txtPLandnr(), QStringLiteral("2000123"));
        pressEnter(leit.txtPLandnr());
    });
    WhenModalShows picker("frmVLand2", pickRow(2, &meira));
    frmLeit2 leit;
    leit.Syna();

    EXPECT_EQ(search.shown(), 1);
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_FALSE(meira);
    EXPECT_FALSE(leit.isVisible());
    // The caller gets the choice twice: the bare land number as the field's "tag" property and the
    // displayed number with its "L" as the text.
    EXPECT_EQ(tilLandnr->property("tag").toString(), QStringLiteral("2000124"));
    EXPECT_EQ(tilLandnr->text(), QStringLiteral("L2000124"));
    // Back to the working database once the pick is over.
    EXPECT_EQ(requests(), (QStringList{"109\t0\t0", "646\t40\t2000123; ;", "109\t0\t1"}));
    EXPECT_EQ(gGagnagrunnur, 1);
}

TEST_F(FrmLeit2Test, RefusedSearchClosesTheWindow)
{
    WhenModalShows search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        typeText(leit.txtPLandnr(), QStringLiteral("12345"));
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    frmLeit2 leit;
    leit.VinnugrunnurAdLokum = false; // as the merger window opens it
    leit.Syna();
    EXPECT_FALSE(leit.isVisible());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ekki rétt númer"));
    // The register is selected, but the search itself is not sent. With VinnugrunnurAdLokum off
    // there is also no closing 109 with 1, unlike in the test above, so returning to the working
    // database is left to the caller.
    EXPECT_EQ(requests(), QStringList{"109\t0\t0"});
    EXPECT_TRUE(tilLandnr->property("tag").isNull());
}

TEST_F(FrmLeit2Test, StreetSearchGoesThroughTheNameListAndClosesEverything)
{
    // The third field, 2000123, is what the chosen name is searched by, which leads on to the 646
    // reply from the set-up. The text "Sand;v;x" is cleaned to "Sand v,x" before it is sent.
    server.on(659, QStringLiteral("9100*;Sand v,x;Sand v,x;1;"))
        .reply({QStringLiteral("x;600001;2000123;Sandvegur 1;Lyngvíkurbær;3000001;")});
    WhenModalShows search("frmLeit2", [](QWidget &w) {
        auto &leit = static_cast<frmLeit2 &>(w);
        korvall::test::expectNothingCut(&leit);
        // The field refuses a typed ";"; a text put there by code still reaches the search.
        leit.txtHeiti()->setText(QStringLiteral("Sand;v;x"));
        QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
    });
    bool meira = false;
    WhenModalShows names("frmVHeiti2", [](QWidget &w) {
        auto &list = static_cast<frmVHeiti2 &>(w);
        korvall::test::expectNothingCut(&list);
        list.sprHeiti()->setActiveCell(1, 1);
        QTest::mouseClick(list.VeljaCMD(), Qt::LeftButton);
    });
    WhenModalShows picker("frmVLand2", [pick = pickRow(1, &meira)](QWidget &w) {
        korvall::test::expectNothingCut(&w);
        pick(w);
    });
    frmLeit2 leit;
    leit.Syna();

    EXPECT_EQ(names.shown(), 1);
    EXPECT_EQ(picker.shown(), 1);
    // After a street search the picker offers further parcels, while after a number search the
    // same button is disabled.
    EXPECT_TRUE(meira);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(tilLandnr->property("tag").toString(), QStringLiteral("2000123"));
    // One register selection covers both the name search and the parcel search, and the working
    // database is selected again only once everything has closed.
    EXPECT_EQ(requests(), (QStringList{"109\t0\t0", "659\t40\t9100*;Sand v,x;Sand v,x;1;", "646\t40\t2000123; ;",
                                       "109\t0\t1"}));
}

TEST_F(FrmLeit2Test, TheFirstRowIsChosenWithoutMovingToIt)
{
    server.on(659).prefix().reply({QStringLiteral("x;600001;2000123;Sandvegur 1;Lyngvíkurbær;3000001;")});
    struct Case
    {
        const char *road;
        bool byName; // through the name list
    };
    const Case cases[] = {{"number search", false}, {"street search", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.road);
        // The caller's field is shared by both rounds. Without emptying it, the second round could
        // pass on the values written by the first.
        tilLandnr->setProperty("tag", QVariant());
        tilLandnr->setText(QString());
        WhenModalShows search("frmLeit2", [&c](QWidget &w) {
            auto &leit = static_cast<frmLeit2 &>(w);
            if (c.byName) {
                typeText(leit.txtHeiti(), QStringLiteral("Sandv"));
                QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
            } else {
                typeText(leit.txtPLandnr(), QStringLiteral("2000123"));
                pressEnter(leit.txtPLandnr());
            }
        });
        // Each list is left with "&Velja" as it shows, the cursor where the fill put it.
        int nameRow = -1, parcelRow = -1;
        WhenModalShows names("frmVHeiti2", [&nameRow](QWidget &w) {
            auto &list = static_cast<frmVHeiti2 &>(w);
            nameRow = list.sprHeiti()->activeRow();
            QTest::mouseClick(list.VeljaCMD(), Qt::LeftButton);
            // If the choice did nothing, the modal list would stay open and Syna would never
            // return. Leaving by the back button turns that hang into a failed check.
            if (list.isVisible()) // nothing was chosen
                QTest::mouseClick(list.TilBakaCMD(), Qt::LeftButton);
        });
        WhenModalShows picker("frmVLand2", [&parcelRow](QWidget &w) {
            auto &p = static_cast<frmVLand2 &>(w);
            parcelRow = p.sprLand()->activeRow();
            QTest::mouseClick(p.Command1(), Qt::LeftButton);
        });
        frmLeit2 leit;
        leit.Syna();

        // A number search goes straight to the parcel picker, so the name list must not show at
        // all in the first round.
        EXPECT_EQ(names.shown(), c.byName ? 1 : 0);
        if (c.byName) {
            EXPECT_EQ(nameRow, 1);
        }
        ASSERT_EQ(picker.shown(), 1);
        EXPECT_EQ(parcelRow, 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(tilLandnr->property("tag").toString(), QStringLiteral("2000123"));
        EXPECT_EQ(tilLandnr->text(), QStringLiteral("L2000123"));
    }
}

TEST_F(FrmLeit2Test, ChoiceForTheMergeListIsWrittenOnceAndNeverTwice)
{
    // With no caller registered, the choice goes to the grid in gSamrunaListi instead of a
    // "tilLandnr" field.
    gOpidForm = nullptr;
    SpreadGrid merge;
    merge.setMaxCols(8);
    // The list starts with one blank row, which the first choice fills. The row count therefore
    // stays at 1, and a second row could only come from a repeated entry.
    merge.setMaxRows(1);
    gSamrunaListi = &merge;
    // The user holds the parcel already; it exists in the register; two property counts.
    server.on(520, QStringLiteral("2000124;")).reply({QStringLiteral("2001;;W;2001;0;")});
    // Taken whole: it waits for its confirmation.
    server.on(721, QStringLiteral("2000124;")).reply({QStringLiteral("Staðfesta;*;")});
    server.on(712).prefix().result(0);
    // The two counts land in columns 6 and 8 of the merge list, 3 and 1, with the land number
    // between them in column 7.
    server.on(462, QStringLiteral("2000124;")).reply({QStringLiteral("3;1;")});
    server.on(291).prefix().reply({QStringLiteral("Demó")});

    for (int round = 0; round < 2; ++round) {
        WhenModalShows search("frmLeit2", [](QWidget &w) {
            auto &leit = static_cast<frmLeit2 &>(w);
            typeText(leit.txtPLandnr(), QStringLiteral("2000123"));
            pressEnter(leit.txtPLandnr());
        });
        // The second time the picker stays open after the message; leave it then.
        WhenModalShows picker("frmVLand2", [round](QWidget &w) {
            auto &p = static_cast<frmVLand2 &>(w);
            p.sprLand()->setActiveCell(4, 2);
            QTest::mouseClick(p.Command1(), Qt::LeftButton);
            // The second choice is refused, so the picker is still open and has to be left by
            // hand, or Syna would not return.
            if (round == 1) {
                EXPECT_TRUE(p.isVisible());
                QTest::mouseClick(p.Command4(), Qt::LeftButton);
            }
        });
        frmLeit2 leit;
        leit.VinnugrunnurAdLokum = false;
        leit.Syna();
    }
    EXPECT_EQ(merge.maxRows(), 1);
    // The area sent as "800.0" appears with a decimal comma, and the row is the same after two
    // rounds as one choice makes it.
    EXPECT_EQ(rows(&merge, {2, 3, 4, 5, 6, 7, 8}),
              QStringList{QStringLiteral("L2000124|Sandvegur 3|800,0|m2|3|2000124|1")});
    // A single message over both rounds: the first choice went through silently, and only the
    // repeated one was refused.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("þetta landeignanúmer er þegar í komið í listann"));
}

} // namespace
