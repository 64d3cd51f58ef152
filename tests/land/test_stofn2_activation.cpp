// The parcel form's activation step runs when the form is brought to the front, not
// when a box of its own closes: a kept-number merge whose confirmation fails, and the
// designators of a settlement that has none.
#include "test_stofn2_changefixture.h"

#include "boxrunner.h"
#include "groupsdoors.h"
#include "subwindow.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList mergeRow(const QString &key, const QString &name, const QString &size, const QString &unit)
{
    return {QStringLiteral("L") + key, name, size, unit, QStringLiteral("0"), key, QStringLiteral("0")};
}

class Stofn2Activation : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        m_groups = korvall::groups::doors();
    }
    void TearDown() override
    {
        korvall::groups::doors() = m_groups;
        if (other)
            delete other->parentWidget();
        Stofn2ChangeTest::TearDown();
    }

    // The window system hears of the box's coming and going, and gives the main window
    // the focus back.
    void focusBack()
    {
        QCoreApplication::processEvents();
        activateMain();
    }
    // The user brings another window of the workspace to the front and then the form.
    void switchAwayAndBack()
    {
        if (!other) {
            other = new QWidget;
            korvall::addFixedSubWindow(other, QStringLiteral("otherFrame"));
        }
        korvall::showSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
    }

    QWidget *other = nullptr;

private:
    korvall::groups::GroupsDoors m_groups;
};

} // namespace

// The merge keeps L123456 and its commit fails: the form stays open with the failure
// box. Answering the box hands the form the focus back without confirming again; the
// user reaches the owners tab. Brought to the front again, the form confirms again.
TEST_F(Stofn2Activation, Stofn2FailedMergeConfirmationIsNotRepeatedByItsBox)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(412).line("31;");
    server.on(784).line("77;");
    server.on(805).line("4455201;");
    server.on(804).result(5);
    korvall::groups::doors().SamrunaListi = [] {
        return QList<QStringList>{mergeRow("200101", "Holt 1", "1,5", "ha"),
                                  mergeRow("123456", "Álfhólsvegur 12", "800", "m²")};
    };
    // The merger opens its own case.
    server.on(796).line("12;");
    ASSERT_TRUE(openParcel());
    window->setProperty("Samruni", true);
    window->setProperty("Halda", true);
    window->setProperty("BuidAdVista", false);
    server.clearLog();
    boxes.clear();
    switchAwayAndBack();

    ASSERT_EQ(requestsOf(109).size(), 1) << requests().join('\n').toStdString();
    EXPECT_EQ(boxes.texts(), QStringList{"Staðfesting tókst ekki, ekkert var vistað."});
    EXPECT_TRUE(requests().contains("503\t0\t")) << "rolled back";
    ASSERT_EQ(frmStofn2::loaded(), window) << "the form stays open";

    focusBack();
    focusBack();
    EXPECT_EQ(requestsOf(109).size(), 1) << requests().join('\n').toStdString();
    EXPECT_EQ(boxes.count(), 1);
    clickTab(2);
    EXPECT_EQ(tab(), 2) << "the owners tab is reached";
    EXPECT_EQ(requestsOf(109).size(), 1);
    EXPECT_TRUE(window->isVisible());

    switchAwayAndBack();
    EXPECT_EQ(requestsOf(109).size(), 2);
    EXPECT_EQ(boxes.count(), 2);
}

// A settlement without designators leaves the combo empty: a box of the form's own
// does not ask for them again; the form brought to the front does.
TEST_F(Stofn2Activation, Stofn2EmptyDesignatorsAreAskedForOnlyWhenTheFormComesToTheFront)
{
    server.on(852, "1000;01;").reply({});
    ASSERT_TRUE(openParcel(false));
    server.clearLog();
    switchAwayAndBack();
    ASSERT_EQ(requestsOf(852), QStringList{"852\t40\t1000;01;"});
    EXPECT_EQ(c<QComboBox>("cboGotur")->count(), 0);

    // Leaving the address tab without a name number: the form's own box.
    boxes.clear();
    showAddressTab();
    clickTab(0);
    ASSERT_EQ(boxes.texts(), QStringList{"Vantar að úthluta heitisnúmeri"});
    focusBack();
    EXPECT_EQ(requestsOf(852).size(), 1);

    switchAwayAndBack();
    EXPECT_EQ(requestsOf(852).size(), 2);
}

// A merged parcel in settlement 00 (the check refuses it) whose workspace the window
// system brings to the front again while a box is open over it, as a desktop may when a
// box comes and goes. The refusal shows once for the form's coming to the front; "Til
// baka" answered Yes asks once and leaves the form without confirming on the way out.
TEST_F(Stofn2Activation, Stofn2MergedParcelRefusedOnceAndLeftByTilBaka)
{
    korvall::groups::doors().SamrunaListi = [] {
        return QList<QStringList>{mergeRow("123456", "Álfhólsvegur 12", "800", "m²")};
    };
    server.on(200, "1000;00;S;").reply({"Kópavogur"});
    ASSERT_TRUE(openParcel());
    window->setjaStadgreini(QStringLiteral("100000"));
    window->setProperty("Samruni", true);
    window->setProperty("Halda", true);
    window->setProperty("BuidAdVista", false);
    // Every box, while it is open, sees the workspace handed the form once more (a few
    // times at most, so that a box that keeps coming back cannot hold the test).
    int handedBack = 0;
    const korvall::BoxResponder answer = korvall::boxResponder();
    korvall::setBoxResponder([&](QDialog &box) {
        if (++handedBack <= 4)
            switchAwayAndBack();
        answer(box);
    });
    server.clearLog();
    boxes.clear();
    switchAwayAndBack();
    EXPECT_EQ(boxes.texts(), QStringList{"Byggðarnúmer má ekki vera 00"});
    EXPECT_EQ(requestsOf(171).size(), 1) << requests().join('\n').toStdString();
    ASSERT_EQ(frmStofn2::loaded(), window);

    server.clearLog();
    boxes.clear();
    handedBack = 0;
    boxes.answer(6);
    QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
    QCoreApplication::processEvents();
    korvall::setBoxResponder(answer);
    EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
    EXPECT_TRUE(requestsOf(171).isEmpty()) << "no confirmation on the way out";
    EXPECT_EQ(frmStofn2::loaded(), nullptr) << "the form is left";
}
