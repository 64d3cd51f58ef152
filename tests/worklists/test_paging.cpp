// Each list pages on its own: a pick made through the picker search in between leaves
// the land-parcel list's "M&eira" and the street-name list's "&Sækja meira" going on
// after their own last rows.
#include "searchfixture.h"

#include "frmleit.h"
#include "frmleit2.h"
#include "frmvheiti.h"
#include "frmvheiti2.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QLineEdit>
#include <QPushButton>

using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;
using korvall::test::WhenModalShows;

namespace {

// Drives the search windows against scripted server replies to show that a list's next page
// depends on its own last row. The fixture opens the search window; each test fills a list from
// it, runs pickAndLeave, which searches through the modal frmLeit2 and leaves without choosing,
// then presses the list's button for more. The request log and the grid rows tell whether the list
// continued where it stood.
QString pagingParcelLine(const QString &landnr, const QString &lot)
{
    // The first three fields come back in the next page's key: lot 00000020 gives "9100-00
    // 00000020".
    return QStringLiteral("9100;00;%2;%1;Íbúðarlóð;G;540.5;m2;1;0;Sandvegur;1;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, lot);
}
QString pagingNameLine(const QString &name, const QString &landnr)
{
    return QStringLiteral("x;600%2;%2;%1;Lyngvíkurbær;%2;").arg(name, landnr);
}

class Paging : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        frmLeit::Birta();
        leit = frmLeit::loaded();
    }
    // A pick through the picker search window: the search typed into field, the
    // window that shows (picker or street-name list) left with "Til &baka".
    void pickAndLeave(korvall::MaskedEdit *(frmLeit2::*field)() const, const QString &text,
                      const char *shownWindow)
    {
        // Both handlers are set up before Syna, since the windows are modal and the Enter pressed
        // in the first leads to the second.
        WhenModalShows search("frmLeit2", [field, text](QWidget &w) {
            auto &leit2 = static_cast<frmLeit2 &>(w);
            typeText((leit2.*field)(), text);
            pressEnter((leit2.*field)());
        });
        WhenModalShows shown(shownWindow, [](QWidget &w) {
            if (auto *picker = qobject_cast<frmVLand2 *>(&w)) {
                EXPECT_EQ(picker->sprLand()->maxRows(), 1);
                QTest::mouseClick(picker->Command4(), Qt::LeftButton);
            } else if (auto *names = qobject_cast<frmVHeiti2 *>(&w)) {
                EXPECT_EQ(names->sprHeiti()->maxRows(), 1);
                QTest::mouseClick(names->TilBakaCMD(), Qt::LeftButton);
            }
        });
        frmLeit2 leit2;
        leit2.VinnugrunnurAdLokum = false;
        leit2.Syna();
        // Without this count a result window that never came up would go unnoticed, and the paging
        // check after it would prove nothing.
        EXPECT_EQ(shown.shown(), 1);
    }

    frmLeit *leit = nullptr;
};

TEST_F(Paging, TheListGoesOnAfterItsOwnRowsWhenThePickerSearchedInBetween)
{
    server.on(645, QStringLiteral("910000*;910000*;"))
        .reply({pagingParcelLine("200101", "00000010"), pagingParcelLine("200102", "00000020")});
    server.on(645, QStringLiteral("&&&&&&;9100-00 00000020;")).reply({pagingParcelLine("200103", "00000030")});
    // This parcel's lot, 00000090, differs from those in the list, so a start key taken over from
    // the picker would show in the request.
    server.on(646, QStringLiteral("200201; ;")).reply({pagingParcelLine("200201", "00000090")});
    typeText(leit->txtPStadgr(), QStringLiteral("910000"));
    pressEnter(leit->txtPStadgr());
    frmVLand *list = frmVLand::loaded();
    ASSERT_EQ(rows(list->sprLand(), {18}), (QStringList{"200101", "200102"}));

    pickAndLeave(&frmLeit2::txtPLandnr, QStringLiteral("200201"), "frmVLand2");

    // Emptied so that the log compared below holds the button's request alone.
    server.clearLog();
    ASSERT_TRUE(list->butMeira()->isEnabled());
    QTest::mouseClick(list->butMeira(), Qt::LeftButton);
    EXPECT_EQ(requests(), QStringList{"645\t40\t&&&&&&;9100-00 00000020;"});
    EXPECT_EQ(rows(list->sprLand(), {18}), (QStringList{"200101", "200102", "200103"}));
}

TEST_F(Paging, TheStreetNameListGoesOnAfterItsOwnRowsWhenThePickersListSearchedInBetween)
{
    server.on(659, QStringLiteral("9100*;Sandv;Sandv;1;"))
        .reply({pagingNameLine("Sandvegur 1", "200101"), pagingNameLine("Sandvegur 3", "200102"),
                pagingNameLine("Sandvegur 5", "200103")});
    // Sandvegur 5 is the last row, so the next batch starts from Sandvegur 6 while the search text
    // stays Sandv; a start taken from the picker's list would be Melabraut 3.
    server.on(659, QStringLiteral("9100*;Sandv;Sandvegur 6;1;")).reply({pagingNameLine("Sandvegur 7", "200104")});
    server.on(659, QStringLiteral("9100*;Melab;Melab;1;")).reply({pagingNameLine("Melabraut 2", "200301")});
    typeText(leit->txtHeiti(), QStringLiteral("Sandv"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->sprHeiti()->maxRows(), 3);

    pickAndLeave(&frmLeit2::txtHeiti, QStringLiteral("Melab"), "frmVHeiti2");

    server.clearLog();
    QTest::mouseClick(names->Command2(), Qt::LeftButton);
    EXPECT_EQ(requests(), QStringList{"659\t40\t9100*;Sandv;Sandvegur 6;1;"});
    // The new row is added below the earlier ones, which stay.
    EXPECT_EQ(rows(names->sprHeiti(), {1}),
              (QStringList{"Sandvegur 1", "Sandvegur 3", "Sandvegur 5", "Sandvegur 7"}));
}

} // namespace
