// The method dialog frmAdferd as the hub's settlement asks it (the door VeljaAdferd):
// the items each kind and method offer, the one preselected, and the value it gives.
#include "test_settlementfixture.h"

#include "frmadferd.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using korvall::test::WhenModal;

// Asks VeljaAdferd once per row of the table. The handler notes what the dialog offers and then
// leaves it the row's way; the notes and the returned value are compared after the call has come
// back.
TEST(SettlementMethod, EachKindOffersItsMethodsWithTheOneInForcePreselected)
{
    korvall::test::BoxAnswers boxes;
    // The ways out of the dialog: the confirm button, the cancel button, Escape and closing the
    // window. The last three give 0.
    enum Gera { Stadfesta, Haetta, Esc, Loka };
    const struct
    {
        const char *teg, *adferd;
        // Kind L has two standing items and gains a third only when the method in force is S, H or
        // M. Kind M has two items whatever the method, and an unknown kind has none.
        QStringList atridi;
        int valid;  // preselected item, -1 none
        Gera gera;
        // The value follows the item, not its place: the third item of kind L gives 3, 4 or 5 for
        // S, H or M, though its index is 2 each time.
        int gVal;
        QStringList kassar;
    } cases[] = {
        {"L", "F", {"Skiptiflatarmáli", "Rúmmáli"}, 0, Stadfesta, 1, {}},
        {"L", "R", {"Skiptiflatarmáli", "Rúmmáli"}, 1, Stadfesta, 2, {}},
        {"L", "S", {"Skiptiflatarmáli", "Rúmmáli", "Skiptitölu"}, 2, Stadfesta, 3, {}},
        {"L", "H", {"Skiptiflatarmáli", "Rúmmáli", "Handskipt"}, 2, Stadfesta, 4, {}},
        {"L", "M", {"Skiptiflatarmáli", "Rúmmáli", "Markaðsaðferð"}, 2, Stadfesta, 5, {}},
        {"L", "M", {"Skiptiflatarmáli", "Rúmmáli", "Markaðsaðferð"}, 2, Haetta, 0, {}},
        {"L", "J", {"Skiptiflatarmáli", "Rúmmáli"}, -1, Stadfesta, 0, {"Engin aðferð valin!"}},
        {"L", "", {"Skiptiflatarmáli", "Rúmmáli"}, -1, Esc, 0, {}},
        {"M", "H", {"Handskipt", "Endurreikna"}, 0, Stadfesta, 1, {}},
        {"M", "F", {"Handskipt", "Endurreikna"}, 1, Stadfesta, 2, {}},
        {"M", "H", {"Handskipt", "Endurreikna"}, 0, Loka, 0, {}},
        {"X", "F", {}, -1, Stadfesta, 0, {"Engin aðferð valin!"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.teg << ' ' << c.adferd << ' ' << int(c.gera));
        boxes.clear();
        QStringList atridi;
        // Starts at -2 because -1 is a real answer, no item preselected; a handler that never ran
        // is then told apart.
        int valid = -2;
        QString spurning, titill;
        WhenModal<frmAdferd> gluggi([&](frmAdferd &d) {
            korvall::test::expectNothingCut(&d);
            for (int i = 0; i < d.cobAdferd()->count(); ++i)
                atridi << d.cobAdferd()->itemText(i);
            valid = d.cobAdferd()->currentIndex();
            spurning = d.lblSkilabod()->text();
            titill = d.windowTitle();
            switch (c.gera) {
            case Stadfesta:
                QTest::mouseClick(d.cmdStadfesta(), Qt::LeftButton);
                // Without a choice the dialog stays; the user gives up.
                if (d.isVisible())
                    QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
                break;
            case Haetta:
                QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
                break;
            case Esc:
                QTest::keyClick(d.cobAdferd(), Qt::Key_Escape);
                break;
            case Loka:
                d.close();
                break;
            }
        });
        // The method comes first and the kind second, the reverse of the table's columns. Both are
        // strings, so a swap would compile.
        const int gVal = korvall::owners::VeljaAdferd(QString::fromUtf8(c.adferd), QString::fromUtf8(c.teg),
                                                      QStringLiteral("Lóðin er rúmmáls skipt, reikna nýja skiptingu?"));
        EXPECT_EQ(gluggi.shown(), 1);
        EXPECT_EQ(titill, "Velja aðferð");
        EXPECT_EQ(spurning, "Lóðin er rúmmáls skipt, reikna nýja skiptingu?");
        EXPECT_EQ(atridi, c.atridi);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(gVal, c.gVal);
        EXPECT_EQ(boxes.texts(), c.kassar);
        // The check above does not stop the test, so the count is looked at before last() reads a
        // box.
        if (!c.kassar.isEmpty() && boxes.count() > 0) {
            EXPECT_EQ(boxes.last().style, 48);
            EXPECT_EQ(boxes.last().title, "Velja aðferð");
        }
    }
}

TEST(SettlementMethod, TheHubAsksThroughItsDoor)
{
    // The doors are process-wide; the copy puts them back for tests that run later.
    const korvall::owners::OwnersDoors saved = korvall::owners::doors();
    korvall::owners::registerDoors();
    // -1 is no value the dialog gives in the table above, so it shows up if the door was never
    // called.
    int gVal = -1;
    {
        WhenModal<frmAdferd> gluggi([](frmAdferd &d) { QTest::mouseClick(d.cmdStadfesta(), Qt::LeftButton); });
        // Method H of kind M preselects "Handskipt", so confirming at once gives 1, as in the
        // table above.
        gVal = korvall::owners::doors().VeljaAdferd(QStringLiteral("H"), QStringLiteral("M"), QString());
    }
    korvall::owners::doors() = saved;
    EXPECT_EQ(gVal, 1);
}
