// Every window that works on a database of its own (the building table, the usage
// units, the register view) writes and reads there, and the land-parcel list, which has
// none, still reads the register, whatever road changed the front window without
// activating it: the register view's "Skrifa
// skráningu" with its save dialog answered "Vista" or "Hætta við" (and the box after
// it), and its template's open dialog cancelled with the box after it. Each dialog is a
// modal window of the main window, as the platform's is: it comes to the front over
// the register view, and when it closes the main window is in front, the view never
// left by an activation of another window of the program and the table never
// activated. And a step of another window's while the view is in front: the usage
// units' machine valuation polled by its timer. The demo's garage (L200102, part 02) as
// a new user reaches it.
#include "garagedemo.h"
#include "registerfixture.h"

#include "cmdialog1.h"
#include "demotemplate.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmafhenda.h"
#include "frmsbygg.h"
#include "frmsenda.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "deliverydoors.h"
#include "inputduringwait.h"
#include "whenmodal.h"
#include "linksetup.h"
#include "maindoors.h"
#include "profile.h"
#include "registerviewdoors.h"
#include "spreadgrid.h"
#include "typing.h"
#include "usageunitsdoors.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace {

// The common dialog as the window system shows it: a modal window of the main window
// comes to the front and is answered, and the front goes back to the main window it
// belongs to, not to the window that asked.
class FrontDialogs : public korvall::main::CommonDialogPresenter
{
public:
    FrontDialogs() : m_previous(korvall::main::setCommonDialogPresenter(this)) {}
    ~FrontDialogs() override { korvall::main::setCommonDialogPresenter(m_previous); }

    std::deque<std::optional<QString>> files;
    int shown = 0;

    std::optional<QString> chooseFile(const korvall::main::FileDialogRequest &) override
    {
        ++shown;
        QWidget *main = korvall::mainWindow();
        QFileDialog dialog(main);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setModal(true);
        QTimer::singleShot(0, &dialog, [&dialog] {
            QApplication::setActiveWindow(&dialog);
            QCoreApplication::processEvents();
            static_cast<QDialog &>(dialog).done(QDialog::Accepted);
        });
        dialog.exec();
        QApplication::setActiveWindow(main);
        QCoreApplication::processEvents();
        if (files.empty())
            return std::nullopt;
        const std::optional<QString> answer = files.front();
        files.pop_front();
        return answer;
    }
    std::optional<QColor> chooseColor(const QColor &) override { return std::nullopt; }
    std::optional<QString> choosePrinter(const QString &) override { return std::nullopt; }

private:
    korvall::main::CommonDialogPresenter *m_previous;
};

enum class Road { Vista, HaettaVid, SnidmatHaett, Velmat };
enum class Gluggi { Tafla, Notaeiningar, Skraning, Listi };

struct Case
{
    Gluggi gluggi;
    Road road;
};

// The names of the table's rows: its windows and roads, in the order of their enums.
const char *const kRoadNames[] = {"SkrifaSkraninguVista", "SkrifaSkraninguHaettaVid", "SnidmatOpnaHaettOgBox",
                                  "VelmatKonnunSkref"};
const char *const kWindowNames[] = {"BuildingTable", "UsageUnits", "RegisterView", "ParcelList"};

int databaseOf(Gluggi g)
{
    return g == Gluggi::Tafla || g == Gluggi::Notaeiningar ? 1 : 0;
}

class OwnDatabaseBase : public GarageTableDemo
{
protected:
    void prepare() override
    {
        m_savedView = korvall::registerview::doors();
        m_savedMain = korvall::main::doors();
        m_savedUsage = korvall::usageunits::doors();
        korvall::registerview::registerDoors();
        korvall::usageunits::registerDoors();
        korvall::main::doors().CMDialog1 = [this] { return static_cast<korvall::main::CommonDialog *>(&m_dialog); };
    }
    void restore() override
    {
        frmNyRein2::unloadWindow();
        frmBRein::unloadWindow();
        korvall::registerview::doors() = m_savedView;
        korvall::main::doors() = m_savedMain;
        korvall::usageunits::doors() = m_savedUsage;
    }

    static QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

    // The workbook template dovazu.ini names, or none.
    void template_(bool named)
    {
        const QString ini = QDir(FaWindowsMoppu()).filePath(QStringLiteral("dovazu.ini"));
        QString snid = QStringLiteral("unknown");
        if (named) {
            snid = files.filePath(QStringLiteral("skraningartafla.xlsx"));
            QString villa;
            ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(snid, &villa)) << villa.toStdString();
        }
        ASSERT_TRUE(korvall::writeProfileString(ini, QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid));
    }

    // A cell clicked, typed into as the user types, and left by the key.
    void typeAndLeave(korvall::SpreadGrid *g, int col, int row, const QString &text, Qt::Key key)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
        korvall::test::typeText(g, text.left(1));
        korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }

    // The house's usage units, opened in the working database beside the table, and the
    // table in front again.
    frmBRein *usageUnitsBeside(frmNyRein *tafla)
    {
        server.on(421).result(0);
        korvall::usageunits::doors().OpnaNotaeiningar(QStringLiteral("200102"), QStringLiteral("01"),
                                                      QStringLiteral("9100-00 00000102-01"),
                                                      QStringLiteral("Lyngvíkurvegur 14"));
        settle();
        frmBRein *notaeiningar = frmBRein::loaded();
        if (notaeiningar) {
            dud->mdiArea()->setActiveSubWindow(frameOf(tafla));
            settle();
        }
        return notaeiningar;
    }

    // "Skoða í Fasteignaskrá": the register view in front.
    frmNyRein2 *openView(frmNyRein *tafla)
    {
        QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
        frmNyRein2 *skraning = frmNyRein2::loaded();
        if (skraning) {
            QApplication::setActiveWindow(skraning);
            QCoreApplication::processEvents();
        }
        return skraning;
    }

    // The view's "Skrifa skráningu" by road: a dialog of the main window's, and a box,
    // take the front from the view. The main window is in front after it, the view never
    // left by an activation, the link left on the register.
    void skrifaSkraningu(frmNyRein2 *skraning, Road road)
    {
        ASSERT_NO_FATAL_FAILURE(template_(road != Road::SnidmatHaett));
        if (road == Road::Vista)
            dialogs.files = {files.filePath(QStringLiteral("Lyng.xlsm"))};
        boxes->clear();
        dialogs.shown = 0;
        QTest::mouseClick(skraning->cmdSkrifaExcel(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.shown, 1);
        const QStringList boxed = road == Road::Vista         ? QStringList()
                                  : road == Road::HaettaVid ? QStringList{QStringLiteral("Skráning ekki skrifuð")}
                                                            : QStringList{QStringLiteral(
                                                                  "Vantar excelskjal til að skrifa skráninguna í")};
        EXPECT_EQ(boxes->texts(), boxed);
        // A box closed hands the front to the window it belongs to, the main window, as
        // the window system does; the view is not activated again, nor the table.
        if (!QApplication::activeWindow()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(QApplication::activeWindow(), dud.get());
        ASSERT_EQ(gGagnagrunnur, 0);
    }

    FrontDialogs dialogs;
    skra::OpenedFiles opened;
    QTemporaryDir files;

private:
    korvall::main::CMDialog1 m_dialog;
    korvall::registerview::RegisterViewDoors m_savedView;
    korvall::main::MainDoors m_savedMain;
    korvall::usageunits::UsageUnitsDoors m_savedUsage;
};

class OwnDatabase : public OwnDatabaseBase, public testing::WithParamInterface<Case>
{
};

TEST_P(OwnDatabase, EveryRequestOfTheWindowsPressGoesToItsOwnDatabase)
{
    const Case c = GetParam();
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    // The table stands on "Athugasemdir" before the view opens: the comment is typed
    // there afterwards, with no tab of the table's chosen again.
    {
        QTabBar *bar = tafla->tabEin()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        settle();
    }
    frmBRein *notaeiningar = nullptr;
    if (c.gluggi == Gluggi::Notaeiningar || c.road == Road::Velmat) {
        notaeiningar = usageUnitsBeside(tafla);
        ASSERT_NE(notaeiningar, nullptr);
    }
    ASSERT_EQ(gGagnagrunnur, 1);

    // "Skoða í Fasteignaskrá": the register view in front, on the register.
    frmNyRein2 *skraning = openView(tafla);
    ASSERT_NE(skraning, nullptr);
    ASSERT_EQ(gGagnagrunnur, 0);

    if (c.road == Road::Velmat) {
        // "&Vélmat" of the usage units, Yes; then the view brought to the front as a
        // click on it would while the valuation runs: the polls are the usage units'
        // own steps, sent on their timer whatever window is in front.
        frmBRein::stillaVelmat(50, 60 * 1000);
        dud->mdiArea()->setActiveSubWindow(frameOf(notaeiningar));
        settle();
        boxes->answer(6);
        QTest::mouseClick(notaeiningar->findChild<QPushButton *>(QStringLiteral("butAdg_2")), Qt::LeftButton);
        ASSERT_TRUE(notaeiningar->velmatIGangi()) << boxes->texts().join(" | ").toStdString();
        server.clearLog();
        QApplication::setActiveWindow(skraning);
        // A poll after the view's activation put the link on the register.
        const auto pollAfterTheView = [this] {
            const QStringList log = server.requestLines({109, 509});
            const qsizetype view = log.indexOf(QStringLiteral("109\t0\t0"));
            return view >= 0 && log.indexOf(QStringLiteral("509\t0\t200102"), view) > view;
        };
        ASSERT_TRUE(QTest::qWaitFor(pollAfterTheView, 5000)) << server.requestLines().join('\n').toStdString();
        // Each poll read the valuation of the usage units' own database.
        for (const korvall::fake::LoggedRequest &r : server.requests())
            if (r.code == 509) {
                EXPECT_EQ(r.database, QStringLiteral("1")) << "a poll read the register";
            }
        frmBRein::stillaVelmat(1000, 15 * 60 * 1000);
        if (c.gluggi == Gluggi::Notaeiningar)
            return;
        server.clearLog();
        QTabBar *bar = skraning->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestLines({253}).size(), 1) << server.requestLines().join('\n').toStdString();
        QStringList annars;
        for (const korvall::fake::LoggedRequest &r : server.requests())
            if (r.code != 109 && r.code != 509 && r.code != 508 && r.code != 584 && r.database != QStringLiteral("0"))
                annars << QStringLiteral("%1 %2 [%3]").arg(r.code).arg(r.payload, r.database);
        EXPECT_EQ(annars, QStringList()) << server.requestLines().join('\n').toStdString();
        return;
    }

    ASSERT_NO_FATAL_FAILURE(skrifaSkraningu(skraning, c.road));
    server.clearLog();

    // The window's press.
    switch (c.gluggi) {
    case Gluggi::Tafla:
        // A comment in the empty last row of "Athugasemdir", and Tab.
        typeAndLeave(tafla->sprAth(), 1, tafla->sprAth()->maxRows(), QStringLiteral("Málað í maí."), Qt::Key_Tab);
        EXPECT_EQ(server.requestLines({617}).size(), 1) << server.requestLines().join('\n').toStdString();
        break;
    case Gluggi::Notaeiningar:
        // The first unit's remark changed, and the line left.
        typeAndLeave(notaeiningar->sprVNot(), 11, 1, QStringLiteral("Svalir"), Qt::Key_Down);
        EXPECT_EQ(server.requestLines({421}).size(), 1) << server.requestLines().join('\n').toStdString();
        break;
    case Gluggi::Skraning: {
        // The view's floors, read again.
        QTabBar *bar = skraning->tabLysing()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestLines({253}).size(), 1) << server.requestLines().join('\n').toStdString();
        break;
    }
    case Gluggi::Listi: {
        // The list's "M&eira": the next rows of the search.
        frmVLand *listi = frmVLand::loaded();
        ASSERT_NE(listi, nullptr);
        dud->mdiArea()->setActiveSubWindow(frameOf(listi));
        settle();
        server.clearLog();
        QTest::mouseClick(listi->butMeira(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(server.requestLines({645}).isEmpty()) << server.requestLines().join('\n').toStdString();
        break;
    }
    }

    // Each request of the press went to the window's own database, after a switch there
    // when the link was elsewhere.
    const QString eigin = QString::number(databaseOf(c.gluggi));
    QStringList annars;
    bool skipt = false;
    for (const korvall::fake::LoggedRequest &r : server.requests()) {
        if (r.code == 109) {
            skipt = r.payload == eigin;
            continue;
        }
        if (r.database != eigin)
            annars << QStringLiteral("%1 %2 [%3]").arg(r.code).arg(r.payload, r.database);
    }
    EXPECT_EQ(annars, QStringList()) << server.requestLines().join('\n').toStdString();
    if (databaseOf(c.gluggi) == 1) {
        EXPECT_TRUE(skipt) << server.requestLines().join('\n').toStdString();
    }
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (Gluggi g : {Gluggi::Tafla, Gluggi::Notaeiningar, Gluggi::Skraning, Gluggi::Listi})
        for (Road r : {Road::Vista, Road::HaettaVid, Road::SnidmatHaett})
            cases.push_back({g, r});
    // Another window's step while the view is in front; the list is no road's: bringing
    // it to the front closes the working data's windows, the valuation's with them.
    cases.push_back({Gluggi::Notaeiningar, Road::Velmat});
    cases.push_back({Gluggi::Skraning, Road::Velmat});
    return cases;
}

// A row typed in and not yet left, when the user goes to the register view: the view's
// activation puts the link on the register before the focus leaves the row, and the
// row the focus leaves is stored where its window works, the working database. The
// view activated as the tests make it, and by the window system alone.
enum class Rod { Athugasemd, Haed, Eign, Notaeining };
struct LeftRowCase
{
    Rod rod;
    bool windowSystem;
};
const char *const kRowNames[] = {"Comment", "Floor", "OwnershipRow", "UsageUnitsLine"};

class RowLeftForTheView : public OwnDatabaseBase, public testing::WithParamInterface<LeftRowCase>
{
};

TEST_P(RowLeftForTheView, IsStoredOnItsWindowsDatabase)
{
    const LeftRowCase c = GetParam();
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    frmBRein *notaeiningar = nullptr;
    if (c.rod == Rod::Notaeining) {
        notaeiningar = usageUnitsBeside(tafla);
        ASSERT_NE(notaeiningar, nullptr);
    }
    // "Skoða í Fasteignaskrá", then back in the main window.
    frmNyRein2 *skraning = openView(tafla);
    ASSERT_NE(skraning, nullptr);
    ASSERT_EQ(gGagnagrunnur, 0);
    settle();
    korvall::SpreadGrid *g = nullptr;
    int col = 0, row = 0;
    QString text;
    const auto flipi = [this](QTabWidget *tabs, int index) {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    };
    switch (c.rod) {
    case Rod::Athugasemd:
        flipi(tafla->tabEin(), 1);
        g = tafla->sprAth();
        col = 1, row = g->maxRows(), text = QStringLiteral("Málað í maí.");
        break;
    case Rod::Haed:
        flipi(tafla->tabLysing(), 1);
        g = tafla->sprHaed();
        col = 2, row = 2, text = QStringLiteral("Kjallari");
        break;
    case Rod::Eign:
        server.on(171, QStringLiteral("320;3;")).reply({QStringLiteral("Bílskúr")});
        flipi(tafla->tabLysing(), 5);
        g = tafla->sprEignir();
        col = 6, row = 1, text = QStringLiteral("320");
        break;
    case Rod::Notaeining:
        dud->mdiArea()->setActiveSubWindow(frameOf(notaeiningar));
        settle();
        g = notaeiningar->sprVNot();
        col = 11, row = 1, text = QStringLiteral("Svalir");
        break;
    }
    ASSERT_EQ(gGagnagrunnur, 1);
    // Typed in, the cell still open.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    korvall::test::typeText(g, text.left(1));
    korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    QCoreApplication::processEvents();
    server.clearLog();

    // The view brought to the front.
    if (c.windowSystem) {
        skraning->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([skraning] { return QApplication::activeWindow() == skraning; }, 2000));
    } else {
        QApplication::setActiveWindow(skraning);
    }
    QCoreApplication::processEvents();

    const int saveCode = c.rod == Rod::Athugasemd ? 617 : c.rod == Rod::Haed ? 613 : c.rod == Rod::Eign ? 616 : 421;
    QStringList saves;
    for (const korvall::fake::LoggedRequest &r : server.requests())
        if (r.code == saveCode || r.code == 171)
            saves << QStringLiteral("%1 %2 [%3]").arg(r.code).arg(r.payload, r.database);
    ASSERT_FALSE(saves.isEmpty()) << server.requestLines().join('\n').toStdString();
    for (const QString &s : saves)
        EXPECT_TRUE(s.endsWith(QStringLiteral("[1]"))) << s.toStdString() << "\n"
                                                        << server.requestLines().join('\n').toStdString();
    EXPECT_TRUE(saves.constLast().contains(text)) << saves.join('\n').toStdString();
}

std::vector<LeftRowCase> leftRowCases()
{
    std::vector<LeftRowCase> cases;
    for (Rod r : {Rod::Athugasemd, Rod::Haed, Rod::Eign, Rod::Notaeining})
        for (bool ws : {false, true})
            cases.push_back({r, ws});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, RowLeftForTheView, testing::ValuesIn(leftRowCases()),
                         [](const testing::TestParamInfo<LeftRowCase> &i) {
                             return std::string(kRowNames[int(i.param.rod)])
                                 + (i.param.windowSystem ? "_ByTheWindowSystem" : "_AsTestsActivate");
                         });

// The windows of the working data that declared no database before (the hub, the
// building part, the send-on, the delivery) each work on their own, the working
// database, after each road that leaves the link or the front elsewhere: the view's
// "Skrifa skráningu" with its dialog answered "Vista" or "Hætta við", its template's
// open dialog cancelled with its box, and the view brought to the front by a click
// through the window system and left by a click on the main window. Each window's
// reads and writes: the hub's division number (611); the building part opened from the
// hub ("&Skráning" on part 01, its reads) and confirmed ("Sta&ðfesta", 422); the
// send-on opened ("Senda á&fram": the rights, the group, the state) and confirmed to a
// recipient; the delivery opened ("&Afhenda": its work list, state and case).
enum class Vinnugluggi { Hub, BuildingPart, SendOn, Delivery };
enum class Leid { Vista, HaettaVid, SnidmatHaett, SmelltAView };
struct WorkCase
{
    Vinnugluggi gluggi;
    Leid leid;
};
const char *const kWorkWindowNames[] = {"Hub", "BuildingPart", "SendOn", "Delivery"};
const char *const kLeidNames[] = {"SkrifaSkraninguVista", "SkrifaSkraninguHaettaVid", "SnidmatOpnaHaettOgBox",
                                  "ViewClickedAndLeft"};

class WorkingWindowAfterTheView : public OwnDatabaseBase, public testing::WithParamInterface<WorkCase>
{
protected:
    void prepare() override
    {
        OwnDatabaseBase::prepare();
        m_savedDelivery = korvall::delivery::doors();
        korvall::delivery::registerDoors();
    }
    void restore() override
    {
        frmSenda::unloadWindow();
        frmSBygg::unloadWindow();
        korvall::delivery::doors() = m_savedDelivery;
        OwnDatabaseBase::restore();
    }
    // A click handed to a window as the window system hands it, which brings the window
    // to the front first.
    void windowSystemClick(QWidget *w)
    {
        QWidget *top = w->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        korvall::test::windowClick(w);
        QCoreApplication::processEvents();
    }
    void hubToFront()
    {
        dud->mdiArea()->setActiveSubWindow(frameOf(frmVMhl::loaded()));
        QCoreApplication::processEvents();
    }

private:
    korvall::delivery::DeliveryDoors m_savedDelivery;
};

TEST_P(WorkingWindowAfterTheView, SendsEveryRequestToTheWorkingDatabase)
{
    const WorkCase c = GetParam();
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    frmNyRein2 *skraning = openView(tafla);
    ASSERT_NE(skraning, nullptr);
    ASSERT_EQ(gGagnagrunnur, 0);
    switch (c.leid) {
    case Leid::Vista:
        ASSERT_NO_FATAL_FAILURE(skrifaSkraningu(skraning, Road::Vista));
        break;
    case Leid::HaettaVid:
        ASSERT_NO_FATAL_FAILURE(skrifaSkraningu(skraning, Road::HaettaVid));
        break;
    case Leid::SnidmatHaett:
        ASSERT_NO_FATAL_FAILURE(skrifaSkraningu(skraning, Road::SnidmatHaett));
        break;
    case Leid::SmelltAView:
        // The main window's hub clicked, then the view's tab, then the hub again.
        settle();
        windowSystemClick(skraning->tabLysing()->tabBar());
        ASSERT_EQ(QApplication::activeWindow(), skraning);
        windowSystemClick(frmVMhl::loaded()->sprVMhl()->viewport());
        ASSERT_EQ(QApplication::activeWindow(), dud.get());
        break;
    }
    hubToFront();
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    server.clearLog();
    boxes->clear();

    switch (c.gluggi) {
    case Vinnugluggi::Hub: {
        // The house's division number typed over and its row left.
        korvall::SpreadGrid *grid = hub->sprVMhl();
        grid->setFocus();
        grid->setActiveCell(10, 2);
        QCoreApplication::processEvents();
        for (char ch : {'4', '2'})
            QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestLines({611}).size(), 1) << server.requestLines().join('\n').toStdString();
        break;
    }
    case Vinnugluggi::BuildingPart: {
        hub->sprVMhl()->setActiveCell(1, 2);
        QTest::mouseClick(hub->butSkra(), Qt::LeftButton);
        settle();
        frmSBygg *hluti = frmSBygg::loaded();
        ASSERT_NE(hluti, nullptr) << boxes->texts().join(" | ").toStdString();
        QTest::mouseClick(hluti->findChild<QPushButton *>(QStringLiteral("butBreyta")), Qt::LeftButton);
        settle();
        EXPECT_EQ(server.requestLines({422}).size(), 1) << server.requestLines().join('\n').toStdString();
        break;
    }
    case Vinnugluggi::SendOn: {
        QTest::mouseClick(hub->butSenda(0), Qt::LeftButton);
        settle();
        frmSenda *senda = frmSenda::loaded();
        ASSERT_NE(senda, nullptr) << boxes->texts().join(" | ").toStdString();
        senda->txtINyrNot()->setFocus();
        korvall::test::typeText(senda->txtINyrNot(), QStringLiteral("2046"));
        boxes->answer(1);
        QTest::mouseClick(senda->butStadfesta(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(server.requestLines({720}).isEmpty()) << server.requestLines().join('\n').toStdString();
        break;
    }
    case Vinnugluggi::Delivery: {
        // Its opening reads the parcel's work list, state and case; a window that opens
        // is left with "Til baka".
        korvall::test::WhenModal<frmAfhenda> afhenda([](frmAfhenda &w) { QTest::mouseClick(w.Command1(0), Qt::LeftButton); });
        QTest::mouseClick(hub->butSenda(1), Qt::LeftButton);
        settle();
        EXPECT_FALSE(server.requestLines({311}).isEmpty()) << server.requestLines().join('\n').toStdString();
        break;
    }
    }

    QStringList annars;
    for (const korvall::fake::LoggedRequest &r : server.requests())
        if (r.code != 109 && r.database != QStringLiteral("1"))
            annars << QStringLiteral("%1 %2 [%3]").arg(r.code).arg(r.payload, r.database);
    EXPECT_EQ(annars, QStringList()) << server.requestLines().join('\n').toStdString();
}

std::vector<WorkCase> workCases()
{
    std::vector<WorkCase> cases;
    for (Vinnugluggi g : {Vinnugluggi::Hub, Vinnugluggi::BuildingPart, Vinnugluggi::SendOn, Vinnugluggi::Delivery})
        for (Leid l : {Leid::Vista, Leid::HaettaVid, Leid::SnidmatHaett, Leid::SmelltAView})
            cases.push_back({g, l});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WindowsAndRoads, WorkingWindowAfterTheView, testing::ValuesIn(workCases()),
                         [](const testing::TestParamInfo<WorkCase> &i) {
                             return std::string(kWorkWindowNames[int(i.param.gluggi)]) + "_"
                                 + kLeidNames[int(i.param.leid)];
                         });

INSTANTIATE_TEST_SUITE_P(WindowsAndRoads, OwnDatabase, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case> &i) {
                             return std::string(kWindowNames[int(i.param.gluggi)]) + "_"
                                 + kRoadNames[int(i.param.road)];
                         });

} // namespace
