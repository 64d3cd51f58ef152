// A change typed into the building table is the table's own: no other window's
// activation, load or opening clears it, and neither does the table's own activation.
// The demo's garage (L200102, part 02) as a new user reaches it: "3" typed into
// "Íbúðir" of the description, then a road that takes the user to another window and
// back, or fills the one table window for another part; "Til baka" (or, for the refill,
// the fill itself) asks, and "&Já" stores the description (418) under the part it was
// typed for. And a floor row refused as it was left, then the table filled for another
// part: the row is named as not saved.
#include "garagedemo.h"

#include "boxloop.h"
#include "demoscenarios.h"
#include "frmbrein.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmvmhl.h"
#include "inputduringwait.h"
#include "registerviewdoors.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "usageunitsdoors.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kSpurning = QStringLiteral("Færslu breytt, geyma breytingar ?");
constexpr int kIbudarhus = 2; // the hub's row of part 01
// The parts of L200102 in the working database as the demo has them, but the house's
// method (field 14) "1", a registration table; and the house's table header.
const char *const kHusMedToflu = R"(when 660 "1;200102;"
  reply 00;0;;;Íbúðarlóð;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;2301400;0;
  reply 01;1;310;M;Einbýlishús;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;612.4;10;62.5;1;R;200102;;
  reply 02;1;330;M;Bílskúr;2020-08-01;4455014;4455014;Lyngvíkurvegur;14;88.0;4;25.0;1;R;200102;;
  reply 03;0;900;P;Bílastæði;2020-08-01;4455015;4455014;Lyngvíkurvegur;14b;0;1;6.25;2;R;200102;;
when 612 "200102;01;"
  reply 4455014;Lyngvíkurvegur;14;Lyngvíkurbær;12/06/2019;
when 622 "200102;01;"
when 619 "200102;01;"
when 274 prefix "200102;01;"
)";

class TypedChanges : public GarageTableDemo
{
protected:
    void prepare() override
    {
        m_savedView = korvall::registerview::doors();
        m_savedUsage = korvall::usageunits::doors();
        korvall::registerview::registerDoors();
        korvall::usageunits::registerDoors();
        // The house, part 01, with a table of its own here: the one table window is
        // filled for it from the hub.
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, QString::fromUtf8(kHusMedToflu)))
            << error.toStdString();
    }
    void restore() override
    {
        frmNyRein2::unloadWindow();
        frmBRein::unloadWindow();
        korvall::registerview::doors() = m_savedView;
        korvall::usageunits::doors() = m_savedUsage;
    }
    void SetUp() override
    {
        GarageTableDemo::SetUp();
        // A shown box answers in a loop of its own, as the user's click on it comes.
        boxLoop = std::make_unique<korvall::test::BoxesInTheirOwnLoop>();
        server.on(418).prefix().result(0);
    }
    void TearDown() override
    {
        boxLoop.reset();
        GarageTableDemo::TearDown();
    }

    static QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    // w's window chosen from the main window's window list ("&Gluggar"), by a click
    // on its item, as the user brings a covered sub-window to the front.
    void chooseWindow(QWidget *w)
    {
        QMdiSubWindow *frame = frameOf(w);
        ASSERT_NE(frame, nullptr);
        auto *gluggar = dud->findChild<QMenu *>(QStringLiteral("mnuGluggar"));
        ASSERT_NE(gluggar, nullptr);
        gluggar->popup(dud->mapToGlobal(QPoint(40, 40)));
        QCoreApplication::processEvents();
        QAction *item = nullptr;
        for (QAction *a : gluggar->actions())
            if (a->objectName().startsWith(QLatin1String("mnuGluggaListi")) && !a->isSeparator()
                && a->text().endsWith(QString(frame->windowTitle()).replace(u'&', QStringLiteral("&&"))))
                item = a;
        ASSERT_NE(item, nullptr) << frame->windowTitle().toStdString();
        QTest::mouseClick(gluggar, Qt::LeftButton, {}, gluggar->actionGeometry(item).center());
        // The next click is no double click with this one.
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        QCoreApplication::processEvents();
        ASSERT_EQ(dud->mdiArea()->activeSubWindow(), frame);
    }

    void clickTab(QTabWidget *tabs, int tab)
    {
        korvall::test::windowClickTab(tabs->tabBar(), tab);
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        settle();
    }

    // The garage's table, "&Matshluti" and "&Lýsing" clicked, "3" typed into "Íbúðir";
    // the focus stays in the field.
    frmNyRein *typeDwellings(frmNyRein *w)
    {
        clickTab(w->tabLysing(), 0);
        clickTab(w->tabBygg(), 1);
        auto *ibudir = qobject_cast<QLineEdit *>(w->lysingarreitur(QStringLiteral("txtIFjib")));
        if (!ibudir)
            return nullptr;
        korvall::test::windowClick(ibudir);
        ibudir->selectAll();
        korvall::test::windowType(ibudir, QStringLiteral("3"));
        if (!korvall::test::waitForTheQueue())
            return nullptr;
        settle();
        return ibudir->text() == QLatin1String("3") && ibudir->hasFocus() ? w : nullptr;
    }

    // "Til baka" clicked.
    void tilBaka(frmNyRein *w)
    {
        korvall::test::windowClick(w->Command2());
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        settle();
    }
    // "Til baka" clicked, "&Já" to its question: asked once, and the description
    // stored under the garage's key with what was typed.
    void tilBakaSpyrOgGeymir(frmNyRein *w)
    {
        boxes->answer(6);
        ASSERT_NO_FATAL_FAILURE(tilBaka(w));
        EXPECT_EQ(boxes->texts(), QStringList{kSpurning});
        EXPECT_EQ(lysingar(), QStringList{QStringLiteral("200102;02 Íbúðir 3")});
    }
    // "Skoða í Fasteignaskrá" clicked: the register view opens in front.
    void skodaIFasteignaskra(frmNyRein *w)
    {
        korvall::test::windowClick(w->skraningILF());
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        settle();
    }
    // The hub chosen, the house's row, "&Skráning" clicked: the one table window is
    // filled for the house.
    void skraHusid()
    {
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr);
        ASSERT_NO_FATAL_FAILURE(chooseWindow(hub));
        hub->sprVMhl()->setActiveCell(1, kIbudarhus);
        korvall::test::windowClick(hub->butSkra());
        ASSERT_TRUE(korvall::test::waitForTheQueue());
        settle();
    }
    // Back to the main window, and the table chosen in it.
    void aftur(frmNyRein *w)
    {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(chooseWindow(w));
    }

    // The description stores of the run: their part's key, and "Íbúðir".
    QStringList lysingar() const
    {
        QStringList out;
        for (const QString &r : sent({418})) {
            const QStringList f = r.section(QLatin1Char('\t'), 2).split(QLatin1Char(';'));
            out << f.value(0) + QLatin1Char(';') + f.value(1) + QStringLiteral(" Íbúðir ") + f.value(15);
        }
        return out;
    }

    std::unique_ptr<korvall::test::BoxesInTheirOwnLoop> boxLoop;

private:
    korvall::registerview::RegisterViewDoors m_savedView;
    korvall::usageunits::UsageUnitsDoors m_savedUsage;
};

// Another sub-window clicked and the table clicked again: the table's activation keeps
// the typed description, and "Til baka" asks.
TEST_F(TypedChanges, AnotherSubWindowAndBackKeepsTheTypedDescription)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    // The house's usage units, open beside the table.
    korvall::usageunits::doors().OpnaNotaeiningar(QStringLiteral("200102"), QStringLiteral("01"),
                                                  QStringLiteral("9100-00 00000102-01"),
                                                  QStringLiteral("Lyngvíkurvegur 14"));
    settle();
    frmBRein *notaeiningar = frmBRein::loaded();
    ASSERT_NE(notaeiningar, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseWindow(w));
    ASSERT_EQ(dud->mdiArea()->activeSubWindow(), frameOf(w));
    ASSERT_NE(typeDwellings(w), nullptr);
    server.clearLog();
    boxes->clear();

    ASSERT_NO_FATAL_FAILURE(chooseWindow(notaeiningar));
    ASSERT_EQ(dud->mdiArea()->activeSubWindow(), frameOf(notaeiningar));
    ASSERT_NO_FATAL_FAILURE(chooseWindow(w));
    ASSERT_EQ(dud->mdiArea()->activeSubWindow(), frameOf(w));
    EXPECT_EQ(boxes->texts(), QStringList());

    ASSERT_NO_FATAL_FAILURE(tilBakaSpyrOgGeymir(w));
}

// The tab "&Hæðir", then "Skoða í Fasteignaskrá", and back to the table: the question
// comes (at the tab) and nothing of the register view's load clears it first.
TEST_F(TypedChanges, TheFloorsTabAndTheRegisterViewKeepTheTypedDescription)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(typeDwellings(w), nullptr);
    server.clearLog();
    boxes->clear();
    boxes->answer(6);

    ASSERT_NO_FATAL_FAILURE(clickTab(w->tabLysing(), 1));
    ASSERT_NO_FATAL_FAILURE(skodaIFasteignaskra(w));
    ASSERT_NE(frmNyRein2::loaded(), nullptr);
    ASSERT_NO_FATAL_FAILURE(aftur(w));

    ASSERT_NO_FATAL_FAILURE(tilBaka(w));
    EXPECT_EQ(boxes->texts(), QStringList{kSpurning});
    EXPECT_EQ(lysingar(), QStringList{QStringLiteral("200102;02 Íbúðir 3")});
}

// The register view open beside the table: the description typed in the table, then
// the view's own description chosen ("&Matshluti", "&Lýsing"): the view reads the
// register's description (252 on the register), the table's pending change being no
// mark of the view's; back in the table "Til baka" asks.
TEST_F(TypedChanges, TheRegisterViewReadsItsDescriptionBesideTheTablesTypedOne)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(skodaIFasteignaskra(w));
    frmNyRein2 *view = frmNyRein2::loaded();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(aftur(w));
    ASSERT_NE(typeDwellings(w), nullptr);
    server.clearLog();
    boxes->clear();

    QApplication::setActiveWindow(view);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(clickTab(view->tabLysing(), 0));
    ASSERT_NO_FATAL_FAILURE(clickTab(view->tabBygg(), 1));
    QStringList lesid;
    for (const korvall::fake::LoggedRequest &r : server.requests())
        if (r.code == 252)
            lesid << r.payload + QStringLiteral(" [") + r.database + QLatin1Char(']');
    EXPECT_EQ(lesid, QStringList{QStringLiteral("200102;02; [0]")});
    auto *ibudir = qobject_cast<QLineEdit *>(view->lysingarreitur(QStringLiteral("txtIFjib")));
    ASSERT_NE(ibudir, nullptr);
    EXPECT_EQ(ibudir->text(), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(aftur(w));
    EXPECT_EQ(boxes->texts(), QStringList());

    ASSERT_NO_FATAL_FAILURE(tilBakaSpyrOgGeymir(w));
}

// The hub's "&Skráning" on another part fills the one table window for that part: the
// fill asks first, "&Já" stores the description under the part it was typed for, then
// the table shows the other part, with nothing of the first pending.
TEST_F(TypedChanges, TheHubsRegistrationOfAnotherPartAsksBeforeTheTableIsFilled)
{
    for (const int answer : {6, 7}) {
        SCOPED_TRACE(answer);
        frmNyRein::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmNyRein *w = openTable();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(typeDwellings(w), nullptr);
        server.clearLog();
        boxes->clear();
        boxes->answer(answer);

        ASSERT_NO_FATAL_FAILURE(skraHusid());
        EXPECT_EQ(boxes->texts(), QStringList{kSpurning});
        EXPECT_EQ(lysingar(), answer == 6 ? QStringList{QStringLiteral("200102;02 Íbúðir 3")} : QStringList());
        ASSERT_EQ(frmNyRein::loaded(), w);
        EXPECT_EQ(w->mhlnr(), QStringLiteral("01"));

        // Nothing of part 02 is pending in part 01's table.
        boxes->clear();
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(tilBaka(w));
        EXPECT_EQ(boxes->texts(), QStringList());
        EXPECT_EQ(sent({418}), QStringList());
    }
}

// "Ris" typed into the name of the garage's empty last floor row and refused as it is
// left ("Vantar hæðarnúmer"), then the hub's "&Skráning" on the house: the row is named
// as not saved as the table is filled for the house.
TEST_F(TypedChanges, AHeldFloorRowIsNamedWhenTheTableIsFilledForAnotherPart)
{
    frmNyRein *w = openTable();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickTab(w->tabLysing(), 1));
    korvall::SpreadGrid *haedir = w->sprHaed();
    const int rod = haedir->maxRows();
    ASSERT_GE(rod, 2);
    ASSERT_TRUE(haedir->text(2, rod).isEmpty());
    QTest::mouseClick(haedir->viewport(), Qt::LeftButton, {}, haedir->cellRect(2, rod).center());
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("R"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("is"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    settle();
    ASSERT_EQ(korvall::statusLineText(), QStringLiteral("Vantar hæðarnúmer"));

    ASSERT_NO_FATAL_FAILURE(skraHusid());
    ASSERT_EQ(w->mhlnr(), QStringLiteral("01"));
    EXPECT_EQ(korvall::statusLineText(),
              QStringLiteral("L200102-02 Hæðir: breyting í línu %1 var ekki vistuð").arg(rod));
    EXPECT_EQ(sent({613}), QStringList());
}

} // namespace
