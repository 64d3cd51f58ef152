// Every field of the table's write requests that a user, a workbook or code fills,
// with a separator, a CR, an LF and a NUL in it: a free text goes out cleaned, the
// request keeping its number of fields; a key is refused, nothing is sent and the box
// names the field as the window shows it. Text put into a grid cell or a field by
// code passes no cell check, so each field here is filled as code fills it.
#include "tablefixture.h"

#include "faerslur.h"
#include "frmnyrein.h"
#include "inputedit.h"
#include "requestfields.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using korvall::SpreadGrid;
using namespace tafla;

namespace {

const QString kFieldsLykill = QStringLiteral("100200;01;");

class BuildingTableRequestFields : public BuildingTable
{
protected:
    void SetUp() override
    {
        BuildingTable::SetUp();
        serve(622, {"A\t0101\tÍbúð\tN\t0101;95.5", "B\t0102\tGeymsla\tT\t0101;8"});
        serve(253, {"\tMatshluti\t300\t800", "01\tJarðhæð\t150\t400"});
        serve(250, {"Fyrsta;1;", "Þriðja;3;"});
        serve(254, {"01\t0101\tÍbúð\t00101\tStigagangur\tP\t50\t\t3", "01\t0102\tGeymsla\t00101\tStigagangur\tP\t50\t\t3"});
        serve(619, {"Matshluti\t40\t160"});
        serve(249, {"2000000\t01\t0101\t5000101\tSandvellir 1\t310\tÍbúð\t\t0\t\t1\t95.5\t\t250\t50\t0",
                    "2000001\t01\t0202\t5000101\tSandvellir 1\t310\tÍbúð\t\tF2000001\tA\t1\t80\tm²\t200\t30\t0"});
        serve(417, {"0101\t0\tÍbúð\t\t\t7\t01/08/2020\t1\t2\t1\t1\t1\t1\t1\t0\t1\t1;;",
                    "01001\t0\tGeymsla\t\t\t7\t01/08/2020\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0;;"});
        serve(252, {"1;3;2;4;1;2;6;2;0;1;1;1;2;7;7;01/08/2020;2020;0;;;;;;;2;15/09/2020;"});
        for (int kodi : {418, 419, 613, 614, 615, 616, 617, 630, 713})
            server.on(kodi, kFieldsLykill).prefix().result(0);
        w = open();
        ASSERT_NE(w, nullptr);
    }

    void smella(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }

    // The grid's cell filled as code fills it and the change reported as the grid
    // reports a typed one (the row's own change); then the row left with the arrow
    // key, as the user leaves it.
    void fyllaOgFara(SpreadGrid *g, int col, int row, const QString &gildi)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        g->setText(col, row, gildi);
        emit g->change(col, row);
        QTest::keyClick(g, Qt::Key_Down);
        settle();
    }

    frmNyRein *w = nullptr;
};

// Where a field is and how its request is sent, given the field's text.
using Senda = std::function<void(const QString &)>;

} // namespace

TEST_F(BuildingTableRequestFields, EachFieldIsCleanedOrRefusedNeverSplit)
{
    // The tabs that show each grid, then the cell filled and left.
    const auto hhaed = [this](int col, int row) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 1);
            fyllaOgFara(w->sprHaed(), col, row, v);
        };
    };
    const auto einingar = [this](int col, int row) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 2);
            smella(w->tabEin(), 0);
            fyllaOgFara(w->sprEiningar(0), col, row, v);
        };
    };
    const auto ath = [this](int col, int row) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 2);
            smella(w->tabEin(), 1);
            fyllaOgFara(w->sprAth(), col, row, v);
        };
    };
    const auto rlys = [this](int col, int row) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 2);
            smella(w->tabEin(), 2);
            fyllaOgFara(w->sprRlys(), col, row, v);
        };
    };
    const auto sumir = [this](int col, int row) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 3);
            fyllaOgFara(w->sprSumir(), col, row, v);
        };
    };
    const auto mannv = [this](int col) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 0);
            smella(w->tabBygg(), 0);
            fyllaOgFara(w->sprMannv(), col, 1, v);
        };
    };
    const auto eignir = [this](int col) -> Senda {
        return [=, this](const QString &v) {
            smella(w->tabLysing(), 5);
            fyllaOgFara(w->sprEignir(), col, 1, v);
        };
    };
    const Senda skipta = [this](const QString &v) {
        smella(w->tabLysing(), 3);
        w->optRegla(0)->setChecked(true);
        w->sprSumir()->setText(4, 1, v);
        w->sprSumir()->setActiveCell(4, 1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("butSkipta")), Qt::LeftButton);
        settle();
    };
    const Senda lysing = [this](const QString &v) {
        smella(w->tabLysing(), 0);
        smella(w->tabBygg(), 1);
        w->findChild<korvall::InputEdit *>(QStringLiteral("txtIFjhaed"))->setText(v);
        frmNyRein::loaded()->setFaerslaBreytt(-1);
        QTest::mouseClick(w->butMannv(), Qt::LeftButton);
        settle();
    };

    const QString u = "\t0\t" + kFieldsLykill;
    const struct
    {
        const char *name;
        int code;
        Senda senda;
        QString gildi; // the field's text, "|" where the character goes
        QString sent;  // a free text: the request, the character a blank
        QString heiti; // a key: the field the box names
    } cases[] = {
        {"630 the common space's label", 630, skipta, "|0101", {}, "Sam- eign"},
        {"613 a floor's number", 613, hhaed(1, 2), "0|1", {}, "Hæð"},
        {"613 a floor's name", 613, hhaed(2, 2), "Jarð|hæð", "613" + u + "01;Jarð hæð;150,0;400,0;5;", {}},
        {"614 a space's number", 614, einingar(2, 1), "01|01", {}, "Rými"},
        {"614 a space's usage", 614, einingar(3, 1), "Íb|úð",
         "614" + u + "A;0101;Íb úð;N;0101;95,5;;;;;;;;;;;;;5;", {}},
        {"614 a space's size", 614, einingar(6, 1), "95|5", {}, "Botnflötur"},
        {"615 the usage of a share's space", 615, sumir(3, 1), "Íb|úð",
         "615" + u + "01;0101;Íb úð;00101;Stigagangur;P;50,0000;; ; ;5;1;", {}},
        {"615 a share's common space", 615, sumir(4, 1), "001|01", {}, "Sam- eign"},
        {"617 a comment", 617, ath(1, 1), "Fyr|sta", "617" + u + "1;Fyr sta;;5;", {}},
        {"617 a comment's line number", 617, ath(2, 1), "1|2", {}, "Línunúmer"},
        {"713 the structures' text", 713, mannv(1), "Mats|hluti",
         "713" + u + "Mats hluti;40,0;160,0;;;;;;;;;;;;;;;12.06.2020;5;", {}},
        {"713 a structure's size", 713, mannv(2), "4|0", {}, "Botnplata m³"},
        {"616 an ownership part's name", 616, eignir(5), "Sandvellir|1",
         "616" + u + "2000000;01;0101;5000101;Sandvellir 1;310;Íbúð;;0;;1;95,5;m²;250,0;50,0000;5000101;0;5;", {}},
        {"616 an ownership part's space", 616, eignir(3), "01|01", {}, "Eign"},
        {"419 a space description's text", 419, rlys(3, 1), "Íb|úð",
         "419" + u + "01;01;0101;0;Íb úð;;;7;01.08.2020;1;2;1;1;1;1;1;0;1;1;;5;", {}},
        {"419 a space description's space", 419, rlys(1, 1), "01|01", {}, "Rými"},
        {"418 the number of floors", 418, lysing, "3|1", {}, "Heildarfjöldi hæða"},
    };
    for (const auto &c : cases) {
        for (const auto &[t, tname] : korvall::test::kForbiddenChars) {
            SCOPED_TRACE(std::string(c.name) + " with " + tname);
            frmNyRein::unloadWindow();
            w = open();
            ASSERT_NE(w, nullptr);
            server.clearLog();
            boxes->clear();
            SkrifaStodulinu(QString());
            c.senda(QString(c.gildi).replace(u'|', t));
            if (c.heiti.isEmpty()) {
                // The request exactly: its fields as many as with a clean text.
                EXPECT_TRUE(korvall::test::sentOnce(sent({c.code}), c.sent));
                EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
            } else {
                EXPECT_EQ(sent({c.code}), QStringList{});
                EXPECT_EQ(boxes->texts(), QStringList{korvall::test::refusedFieldMessage(c.heiti)});
                EXPECT_TRUE(korvall::test::refusalShown(*boxes, c.heiti));
            }
        }
    }
}
