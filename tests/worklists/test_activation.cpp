// Going to another window of the workspace and coming back, as the user does with a
// click: the search window, the street-name list and the land-parcel list each run
// their activation (closing the working-data windows while the working database is
// selected), and the list's "M&eira" / "Afh.gögn" comes back by its mode.
#include "searchfixture.h"

#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using korvall::test::pressEnter;
using korvall::test::SearchTest;
using korvall::test::typeText;

namespace {

// One reply line of 645/646 and one of 659.
QString parcelLine(const QString &landnr, const QString &lot)
{
    return QStringLiteral("9100;00;%2;%1;Íbúðarlóð;G;540.5;m2;1;0;Sandvegur;1;Lyngvíkurbær;0;0;;0;L%1;")
        .arg(landnr, lot);
}
QString nameLine(const QString &name, const QString &landnr)
{
    return QStringLiteral("x;600001;%2;%1;Lyngvíkurbær;%2;").arg(name, landnr);
}

class Activation : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        server.on(646, QStringLiteral("200123; ;")).reply({parcelLine("200123", "00000010")});
        server.on(659).prefix().reply({nameLine("Sandvegur 1", "200123")});
        server.on(193).prefix().reply({});
        server.on(273).prefix().reply({});
        frmLeit::Birta();
        leit = frmLeit::loaded();
    }

    // A working-data window ("vg"), made the active one as by a click on it.
    QPointer<QMdiSubWindow> openWorkingDataWindow()
    {
        auto *editor = new QWidget;
        editor->setObjectName(QStringLiteral("frmVMhl"));
        korvall::setWindowTag(editor, QStringLiteral("vg"));
        QMdiSubWindow *sub = mdi->addSubWindow(editor);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        clickOn(sub);
        return sub;
    }
    // A click on the window's frame inside the main window.
    void clickOn(QMdiSubWindow *sub)
    {
        QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 4));
        QCoreApplication::processEvents();
    }
    static QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    frmLeit *leit = nullptr;
};

TEST_F(Activation, GoingBackToASearchWindowClosesTheWorkingDataWindowsOfTheWorkingDatabase)
{
    typeText(leit->txtHeiti(), QStringLiteral("Sandv"));
    pressEnter(leit->txtHeiti());
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);

    struct Case
    {
        const char *window;
        int database; // gGagnagrunnur when the user comes back
        bool closes;
    };
    const Case cases[] = {{"frmLeit", 1, true}, {"frmLeit", 0, false}, {"frmVHeiti", 1, true},
                          {"frmVHeiti", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " in database " + std::to_string(c.database));
        QPointer<QMdiSubWindow> editor = openWorkingDataWindow();
        ASSERT_EQ(mdi->activeSubWindow(), editor.data());
        gGagnagrunnur = c.database;
        QWidget *back = QLatin1String(c.window) == QLatin1String("frmLeit") ? static_cast<QWidget *>(leit) : names;
        clickOn(frameOf(back));
        EXPECT_EQ(mdi->activeSubWindow(), frameOf(back));
        EXPECT_EQ(editor.isNull() || !editor->isVisible(), c.closes);
        if (editor)
            editor->close();
    }
}

TEST_F(Activation, TheListsMoreButtonComesBackByItsModeWhenTheListIsActivatedAgain)
{
    struct Case
    {
        const char *opener; // how the list was opened
        const char *caption; // the button's caption in that mode
        bool enabledAgain;
    };
    const Case cases[] = {{"number search", "M&eira", true},
                          {"delivered data", "Afh.gögn", true},
                          {"working data", "M&eira", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opener);
        const QString opener = QString::fromUtf8(c.opener);
        if (opener == QLatin1String("number search")) {
            leit->butHreinsa_Click();
            typeText(leit->txtPLandnr(), QStringLiteral("200123"));
            pressEnter(leit->txtPLandnr());
        } else {
            QTest::mouseClick(leit->butVinnug(opener == QLatin1String("working data") ? 0 : 1), Qt::LeftButton);
        }
        frmVLand *list = frmVLand::loaded();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(mdi->activeSubWindow(), frameOf(list));
        EXPECT_EQ(list->butMeira()->text(), QString::fromUtf8(c.caption));

        // Away to the search window: the list lost the focus.
        clickOn(frameOf(leit));
        EXPECT_FALSE(list->butMeira()->isEnabled());
        // And back to the list.
        clickOn(frameOf(list));
        ASSERT_EQ(mdi->activeSubWindow(), frameOf(list));
        EXPECT_EQ(list->butMeira()->isEnabled(), c.enabledAgain);
    }
}

TEST_F(Activation, ComingBackToTheListClosesTheWorkingDataWindowsOfTheWorkingDatabase)
{
    typeText(leit->txtPLandnr(), QStringLiteral("200123"));
    pressEnter(leit->txtPLandnr());
    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    QPointer<QMdiSubWindow> editor = openWorkingDataWindow();
    gGagnagrunnur = 1;
    server.clearLog();
    clickOn(frameOf(list));
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(list->butMeira()->isEnabled());
    // The selection step runs for the active row again.
    EXPECT_TRUE(requests().contains(QStringLiteral("346\t0\t0;200123;%;2;")));
}

} // namespace
