// The demo register reads back what a save sent, as a new user checks it: in the hub
// of L200102 taken into the working database, the surface part 03, the benefits part
// 04 and the house's division number are typed over, saved, closed and opened again,
// and show the value saved; the release drops the working copy, and the parcel taken
// afresh shows the register's values again.
#include "hubdemo.h"

#include "dud.h"
#include "frmleit.h"
#include "frmshlun.h"
#include "frmsplan.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "hubreleasewalk.h"
#include "hubrows.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class SavedValueDemo;

// One value a window saves: how the window is opened, shows the value, takes a new one
// and saves it, and is closed; the value as the register holds it and as typed; the
// save and the read that shows it again, as the server logs them.
struct SavedValue
{
    const char *name;
    void (*open)(SavedValueDemo &);
    QString (*shown)(SavedValueDemo &);
    void (*typeAndSave)(SavedValueDemo &, const QString &);
    void (*close)(SavedValueDemo &);
    const char *start;
    const char *typed;
    const char *save;
    const char *read;
};

void PrintTo(const SavedValue &c, std::ostream *os)
{
    *os << c.name;
}

class SavedValueDemo : public ValuationHubDemo, public ::testing::WithParamInterface<SavedValue>
{
public:
    using ValuationHubDemo::openRow;
    using ValuationHubDemo::settle;
    static constexpr int kSurfaceRow = Flotur, kBenefitsRow = Hlunnindi;

    void unloadWindows() override
    {
        frmSPlan::unloadWindow();
        frmSHlun::unloadWindow();
    }

    // The road to the hub again: the search window cleared ("&Hreinsa") and the search,
    // "&Matshlutar", "&Vinnugrunnur".
    void takeHub()
    {
        frmLeit::Birta();
        frmLeit::loaded()->butHreinsa_Click();
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        boxes->clear();
    }
    // Brings the hub to the front, as the user's click on it does.
    void hubToFront()
    {
        settle();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == frmVMhl::loaded())
                dud->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
    }
    // Types over a field of a part window and leaves it, then "&Staðfesta".
    void typeAndConfirm(QWidget *window, const char *field, const QString &text)
    {
        ASSERT_NE(window, nullptr);
        auto *edit = window->findChild<QLineEdit *>(QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        korvall::test::typeText(edit, text);
        window->findChild<QWidget *>(QStringLiteral("butTilbaka"))->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("butSam")), Qt::LeftButton);
        settle();
    }
    static QString fieldText(QWidget *window, const char *field)
    {
        auto *edit = window ? window->findChild<QLineEdit *>(QLatin1String(field)) : nullptr;
        return edit ? edit->text() : QStringLiteral("(no window)");
    }
    // "Til baka" on a part window still open.
    void leave(QWidget *window)
    {
        if (window)
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        settle();
    }
    // What was sent, but the rights checks (114).
    QStringList sent() const { return server.requestLinesBut({114}); }
};

constexpr int kHouseRow = 2; // the hub's rows: 00, then the house 01

void openSurface(SavedValueDemo &t) { t.openRow(SavedValueDemo::kSurfaceRow); }
QString surfaceShown(SavedValueDemo &) { return SavedValueDemo::fieldText(frmSPlan::loaded(), "txtFFlm"); }
void saveSurface(SavedValueDemo &t, const QString &v) { t.typeAndConfirm(frmSPlan::loaded(), "txtFFlm", v); }
void closeSurface(SavedValueDemo &t) { t.leave(frmSPlan::loaded()); }

void openBenefits(SavedValueDemo &t) { t.openRow(SavedValueDemo::kBenefitsRow); }
QString benefitsShown(SavedValueDemo &) { return SavedValueDemo::fieldText(frmSHlun::loaded(), "txtFNettot"); }
void saveBenefits(SavedValueDemo &t, const QString &v) { t.typeAndConfirm(frmSHlun::loaded(), "txtFNettot", v); }
void closeBenefits(SavedValueDemo &t) { t.leave(frmSHlun::loaded()); }

// The hub is the window: opened by the road to it, closed with "Til baka".
void openHubAgain(SavedValueDemo &t)
{
    if (!frmVMhl::loaded())
        t.takeHub();
}
QString divisionShown(SavedValueDemo &)
{
    return frmVMhl::loaded() ? frmVMhl::loaded()->sprVMhl()->text(korvall::worklists::HubCol::Skiptitala, kHouseRow)
                             : QStringLiteral("(no hub)");
}
// Typed over in the house's row and left with the arrow key, which saves it.
void saveDivision(SavedValueDemo &t, const QString &v)
{
    t.hubToFront();
    korvall::SpreadGrid *grid = frmVMhl::loaded()->sprVMhl();
    grid->setFocus();
    grid->setActiveCell(korvall::worklists::HubCol::Skiptitala, kHouseRow);
    QApplication::processEvents();
    for (QChar c : v)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
}
void closeHubWindow(SavedValueDemo &t)
{
    t.hubToFront();
    korvall::test::closeHub();
}

TEST_P(SavedValueDemo, ReopenedShowsWhatWasSavedUntilTheRelease)
{
    const SavedValue &c = GetParam();
    c.open(*this);
    EXPECT_EQ(c.shown(*this), QString::fromLatin1(c.start)) << "as the register holds it";

    server.clearLog();
    c.typeAndSave(*this, QString::fromLatin1(c.typed));
    EXPECT_TRUE(sent().contains(QString::fromUtf8(c.save))) << sent().join('\n').toStdString();
    c.close(*this);

    server.clearLog();
    c.open(*this);
    EXPECT_TRUE(sent().contains(QString::fromUtf8(c.read))) << sent().join('\n').toStdString();
    EXPECT_EQ(c.shown(*this), QString::fromLatin1(c.typed)) << "opened again after the save";
    c.close(*this);

    // The release drops the working copy: taken afresh, the parcel is the register's.
    if (!frmVMhl::loaded()) {
        ASSERT_NO_FATAL_FAILURE(takeHub());
    }
    hubToFront();
    boxes->clear();
    EXPECT_EQ(korvall::test::releaseHubParcel(*boxes), 1);
    EXPECT_EQ(boxes->count(), 3) << boxes->texts().join("\n--\n").toStdString();
    ASSERT_EQ(gGagnagrunnur, 0);
    ASSERT_NO_FATAL_FAILURE(korvall::test::closeHub());
    ASSERT_NO_FATAL_FAILURE(takeHub());
    c.open(*this);
    EXPECT_EQ(c.shown(*this), QString::fromLatin1(c.start)) << "taken afresh after the release";
}

INSTANTIATE_TEST_SUITE_P(
    Demo, SavedValueDemo,
    ::testing::Values(
        SavedValue{"SurfaceArea", openSurface, surfaceShown, saveSurface, closeSurface, "120", "130",
                   "583\t0\t200102;03;m2;130;G;0;2001;2001;0;0;450000;", "662\t1\t200102;03;"},
        SavedValue{"BenefitsNetIncome", openBenefits, benefitsShown, saveBenefits, closeBenefits, "85000", "90000",
                   "568\t0\t200102;04;M;90000;0,0650;2001;2001;1300000;", "663\t1\t200102;04;"},
        SavedValue{"DivisionNumber", openHubAgain, divisionShown, saveDivision, closeHubWindow, "10", "15",
                   "611\t0\tUpdate tmat:mhl set skm3 = 15 where landnr= 200102 and mhlnr = '01'",
                   "660\t40\t1;200102;"}),
    [](const ::testing::TestParamInfo<SavedValue> &i) { return std::string(i.param.name); });

} // namespace
