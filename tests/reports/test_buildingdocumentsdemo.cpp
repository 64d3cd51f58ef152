// The building documents of L330200 on the demo register, reached from the login as a
// new user does: "Skjalaskráning" of the parcel menu for the demo user, who holds the
// right to register them, and the same item, "Ath. skráð skjöl", for a user who does
// not (enabled when 351 says the parcel has documents).
#include "frmbyggskjol.h"
#include "parcelpapersdemo.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using korvall::test::WhenModal;

namespace {

using BuildingDocumentsDemo = parcelpapers::ParcelPapersDemo;

QStringList demoRows(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = list->topLevelItem(i);
        out << QStringList{it->text(0), it->text(1), it->text(2), it->text(3)}.join(u'|');
    }
    return out;
}

} // namespace

TEST_F(BuildingDocumentsDemo, RegisterAChangeFromTheParcelMenu)
{
    WhenModal<frmByggSkjol> user([&](frmByggSkjol &w) {
        EXPECT_EQ(w.windowTitle(), "Skjöl á landeign, 330200");
        korvall::test::expectNothingCut(&w);
        EXPECT_EQ(demoRows(w.lstListi()), QStringList({"12.03.2024|TEI|2001|Aðaluppdráttur samþykktur",
                                                   "02.05.2024|SKY|2045|Fokheldisvottorð"}));
        QTreeWidget *list = w.lstListi();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
        EXPECT_EQ(w.lstTegund()->currentText(), "SKY: Skýrsla byggingarfulltrúa");
        w.cmdTabbi()->click();
        w.txtSkyring()->setText(QStringLiteral("Fokheldisvottorð; móttekið"));
        w.cmdStadfesta()->click();
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        EXPECT_EQ(w.tabSkraning()->currentIndex(), 0);
        EXPECT_EQ(w.txtSerial()->text(), "42");
        w.cmdTilbaka()->click();
    });
    ASSERT_NO_FATAL_FAILURE(choose("mnuSkraTeiknESK"));
    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(server.requestLines({347}),
              QStringList{"347\t0\t42;330200;SKY;02.05.2024;2001;Fokheldisvottorð  móttekið;"});
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

TEST_F(BuildingDocumentsDemo, WithoutTheRightTheMenuShowsTheListOnly)
{
    // For a user without the right the parcel menu asks whether the parcel has
    // documents (351, the bare land number) and offers "Ath. skráð skjöl" when it has.
    Notandarettindi.TEIKN = 0;
    WhenModal<frmByggSkjol> user([&](frmByggSkjol &w) {
        EXPECT_FALSE(w.tabSkraning()->isTabVisible(1));
        EXPECT_FALSE(w.cmdStadfesta()->isVisible());
        EXPECT_EQ(w.lstListi()->topLevelItemCount(), 2);
        w.cmdTilbaka()->click();
    });
    ASSERT_NO_FATAL_FAILURE(choose("mnuSkraTeiknESK"));
    EXPECT_EQ(dud->menuAction("mnuSkraTeiknESK")->text(), "Ath. skráð skjöl");
    EXPECT_EQ(user.shown(), 1);
    EXPECT_EQ(server.requestLines({351}), QStringList{"351\t0\t330200"});
    EXPECT_TRUE(server.requestLines({347, 349}).isEmpty());
}
