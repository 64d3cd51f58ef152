// The README's demo roads walked one after the other in ONE program run, as a new user
// does after logging in as demo/demo: what an earlier road leaves behind (the run
// state, the open windows, what the demo register stored) must not change what a
// later road shows. After each road: no box shows a raw failure of a request, and the
// status line does not say "Fann ekki færslu" where the road finds what it looks for.
// The roads' own tests walk each road in a fresh run and check it in detail; this one
// checks that they still hold in a row.
#include "boxes.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "linkfixture.h"
#include "typing.h"

#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmhopur.h"
#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using korvall::SpreadGrid;
using namespace korvall::test;

namespace {

// Plays the user at the login window once it shows: the demo's name and password.
class DemoLogin : public QObject
{
public:
    DemoLogin()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("frmAdg"))
                return;
            m_timer.stop();
            QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtNotandi")), QStringLiteral("demo"));
            QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtPasswd")), QStringLiteral("demo"));
            w->findChild<QPushButton *>(QStringLiteral("butAdg_3"))->click();
            if (QApplication::activeModalWidget() == w) {
                ADD_FAILURE() << "the demo login was refused";
                w->findChild<QPushButton *>(QStringLiteral("butAdg_2"))->click();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

QStringList rowsOf(const SpreadGrid *grid, std::initializer_list<int> cols)
{
    QStringList out;
    for (int r = 1; grid && r <= grid->maxRows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid->text(c, r);
        out << cells.join(u'|');
    }
    return out;
}

class AllRoads : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        QString error;
        ASSERT_TRUE(loadDemoScenarios(server, &error)) << error.toStdString();
        boxes = std::make_unique<BoxAnswers>();
        korvall::registerAllDoors();
        dud = std::make_unique<Dud>();
        dud->setCommandLine(QString());
        dud->resize(1280, 860);
        DemoLogin login;
        ASSERT_NO_THROW(dud->MDIForm_Load());
        dud->show();
        QApplication::setActiveWindow(dud.get());
    }
    void TearDown() override
    {
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // What every road must leave: no raw failure among the boxes it showed, and no
    // "not found" on the status line where it found what it looked for.
    void roadEnds(const char *title)
    {
        SCOPED_TRACE(title);
        static const QRegularExpression raw(QStringLiteral("Beiðni \\d+ tókst ekki|sqlvilla|Villa: -1"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (int i = m_seen; i < boxes->count(); ++i)
            EXPECT_FALSE(raw.match(boxes->shown().at(i).text).hasMatch()) << boxes->shown().at(i).text.toStdString();
        m_seen = boxes->count();
        EXPECT_NE(korvall::statusLineText(), QStringLiteral("Fann ekki færslu"));
    }

    // Types the README's input into a field of the search window and presses Enter; a
    // location key is typed without its dash, which the field's mask puts in.
    void search(korvall::MaskedEdit *field, const QString &asWritten, bool toTheList = true)
    {
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        ASSERT_NE(leit, nullptr);
        leit->butHreinsa_Click();
        typeText(field, QString(asWritten).remove(u'-'));
        QTest::keyClick(field, Qt::Key_Return);
        if (toTheList)
            ASSERT_NE(frmVLand::loaded(), nullptr);
    }
    frmLeit *leit() const { return frmLeit::loaded(); }
    QStringList parcels() const { return rowsOf(frmVLand::loaded()->sprLand(), {4, 5}); }

    std::unique_ptr<BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    int m_seen = 0;
};

} // namespace

TEST_F(AllRoads, EveryWalkedRoadHoldsAfterTheOnesBeforeIt)
{
    ASSERT_EQ(gNotandanr, 2001);
    ASSERT_EQ(dud->findChild<QLabel *>(QStringLiteral("panNot"))->text(), QStringLiteral("Demó Notandason"));
    roadEnds("the login");

    {
        const DemoRoad road = demoRoad("Heiti");
        frmLeit::Birta();
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtHeiti(), road.input(0), false));
        frmVHeiti *names = frmVHeiti::loaded();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(rowsOf(names->sprHeiti(), {1}).size(), 4);
        names->sprHeiti()->setActiveCell(1, 3);
        QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);
        EXPECT_EQ(parcels(), QStringList{"L200103|Lyngvíkurvegur 16a"});
        roadEnds("Heiti");
    }
    {
        const DemoRoad road = demoRoad("Auðkenni");
        for (const QString &number : road.inputs) {
            ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), number));
            EXPECT_EQ(parcels(), QStringList{"L200101|Lyngvíkurvegur 12"}) << number.toStdString();
        }
        roadEnds("Auðkenni");
    }
    {
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPStadgr(), demoRoad("Greinitölur").input(0)));
        EXPECT_EQ(parcels().size(), 3);
        QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton);
        EXPECT_EQ(parcels().mid(3), (QStringList{"L200110|Fjörustígur 1", "L200111|Fjörustígur 3"}));
        roadEnds("Greinitölur");
    }
    {
        // "Vinnugögn" and "Afh.gögn": four and five parcels.
        frmLeit::Birta();
        QTest::mouseClick(leit()->butVinnug(0), Qt::LeftButton);
        EXPECT_EQ(frmVLand::loaded()->sprLand()->maxRows(), 4);
        QTest::mouseClick(leit()->butVinnug(1), Qt::LeftButton);
        EXPECT_EQ(frmVLand::loaded()->sprLand()->maxRows(), 5);
        roadEnds("Vinnugögn and Afh.gögn");
    }
    {
        // The valuation-part hub: the take with the linked parcel, the release
        // through the group window, and "Til baka".
        const DemoRoad road = demoRoad("The valuation-part hub");
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(0)));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(rowsOf(hub->sprVMhl(), {1, 5}),
                  (QStringList{"00|", "01|M", "02|M", "03|P", "04|O", "05|R", "|"}));
        boxes->answer(1); // the linked parcel L200101 is taken along
        QTest::mouseClick(hub->butVinnug(), Qt::LeftButton);
        EXPECT_EQ(gGagnagrunnur, 1);
        roadEnds("The valuation-part hub: the take");

        boxes->answer(6); // "Hætta við breytingar á lóðinni (L200102)"
        int groupShown = 0;
        QTimer groupWatch;
        groupWatch.setInterval(5);
        QObject::connect(&groupWatch, &QTimer::timeout, [&] {
            auto *w = qobject_cast<frmHopur *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            groupWatch.stop();
            ++groupShown;
            auto *list = w->findChild<QTreeWidget *>(QStringLiteral("lstvHopur"));
            ASSERT_EQ(list->topLevelItemCount(), 1);
            list->topLevelItem(0)->setSelected(true);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton);
            boxes->answer(6); // the unlink
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdTakaAftur")), Qt::LeftButton);
            boxes->answer(1); // the linked parcel L200101 is released along
        });
        groupWatch.start();
        QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butHenda")), Qt::LeftButton);
        EXPECT_EQ(groupShown, 1);
        EXPECT_EQ(gGagnagrunnur, 0);
        QTest::mouseClick(hub->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmVMhl::loaded(), nullptr);
        roadEnds("The valuation-part hub");
    }
}
