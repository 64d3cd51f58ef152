// "&Staðfesta" of the usage unit's dialog pressed by its access key with a field still
// being entered, and pressed by the mouse: the field is left as a click leaves it either
// way (another usage code brings its text), so the server gets the same save.
#include "frmfasteignnotaein.h"
#include "frmnotkunareining.h"
#include "pressway.h"
#include "spreadgrid.h"
#include "typing.h"
#include "usageunitsfixture.h"
#include "whenmodal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

using korvall::test::PressWay;
using korvall::test::WhenModal;

namespace {

class UsageUnitPressByKey : public notkun::UsageUnits
{
protected:
    // The change dialog of row 1 from its pop-up menu, `act` run in it as the user's
    // active dialog.
    void changeRow1(const std::function<void(frmNotkunareining &)> &act)
    {
        WhenModal<frmNotkunareining> user([&](frmNotkunareining &d) {
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            act(d);
        });
        rightClick(4, 1);
        QMenu *menu = window->mnunotaval();
        ASSERT_TRUE(menu->isVisible());
        menu->hide();
        menu->findChild<QAction *>("mnubreytanotkunareiningu")->trigger();
        EXPECT_EQ(user.shown(), 1);
    }
};

} // namespace

TEST_F(UsageUnitPressByKey, ConfirmTakesTheFieldBeingEntered)
{
    const struct
    {
        const char *name;
        bool anotherCode;  // another usage code chosen in the list, the box still focused
        const char *label; // typed into "merking", the field still focused; empty: none
        QString saved;
    } cases[] = {
        {"the label being typed", false, "0109", "542\t0\t11;2301490;5000190;1110;Íbúð;0109;"},
        {"another usage code chosen", true, "", "542\t0\t11;2301490;5000190;1310;Bílskúr;0101;"},
    };
    for (const auto &k : cases) {
        QStringList logs;
        for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
            SCOPED_TRACE(std::string(k.name) + ", " + korvall::test::pressWayName(way));
            server.clearRules();
            boxes->clear();
            server.on(315, "NOTKUN;").reply({"1110;Einbýlishús;", "1310;Bílskúr;", "2100;Skrifstofur;"});
            serve(notkun::standardLines());
            server.on(542).prefix();
            ASSERT_NE(open(), nullptr);
            changeRow1([&](frmNotkunareining &d) {
                if (k.anotherCode) {
                    d.cobnotk()->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(d.cobnotk()->view()->isVisible());
                    QTest::keyClick(d.cobnotk()->view(), Qt::Key_Down);
                    QTest::keyClick(d.cobnotk()->view(), Qt::Key_Return);
                    ASSERT_EQ(QApplication::focusWidget(), d.cobnotk());
                } else {
                    QLineEdit *edit = d.txtmerking();
                    edit->setFocus(Qt::TabFocusReason);
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                    korvall::test::typeText(edit, QString::fromUtf8(k.label));
                    ASSERT_EQ(QApplication::focusWidget(), edit);
                }
                server.clearLog();
                korvall::test::pressAs(way, d.OKButton());
            });
            logs << server.requestLines().join(QLatin1Char('\n'));
            EXPECT_EQ(server.requestLines({542}), QStringList{k.saved}) << logs.last().toStdString();
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << k.name;
    }
}
