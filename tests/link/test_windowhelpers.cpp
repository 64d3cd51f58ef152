/*
 * Checks the window helpers against real Qt widgets: placing and closing windows, toggling the
 * toolbar, writing the database caption, enabling inputs, selecting rows, the wait cursor and
 * window tags. The MainFrame tests build a small main window and register its workspace through
 * setMdiArea, which must happen before the helpers can act on it. That registration and
 * gGagnagrunnur are state shared by the whole process, so the fixture resets both after each test.
 * The WindowHelpers tests do without the fixture and make only the widgets they need.
 */
#include "faerslur.h"
#include "panel3d.h"
#include "sharedstate.h"
#include "windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A stand-in for the main window: a workspace, the toolbar panel, its menu item
// and the database panel.
class MainFrame : public ::testing::Test
{
protected:
    // The helpers are handed only the workspace or a window, never the toolbar, panel or menu
    // item, so the object names given here must stay as they are.
    void SetUp() override
    {
        main.setGeometry(100, 50, 900, 600);
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        toolbar = new QWidget(&main);
        toolbar->setObjectName(QStringLiteral("PicToolBar"));
        panel = new QLabel(&main);
        panel->setObjectName(QStringLiteral("panBas"));
        lina = new QAction(QStringLiteral("Hnappa&lína"), &main);
        lina->setObjectName(QStringLiteral("mnuLina"));
        lina->setCheckable(true);
        lina->setChecked(true);
        // A filled pixmap gives the icon a cache key of its own; an empty icon has key 0, and
        // comparing keys would then tell nothing.
        QPixmap px(16, 16);
        px.fill(Qt::red);
        main.setWindowIcon(QIcon(px));
        // Shown before any test body runs, because isVisible() on the toolbar is true only while
        // its parent window is visible too.
        main.show();
        korvall::setMdiArea(area);
        korvall::test::setShared(gGagnagrunnur, 0);
    }
    void TearDown() override
    {
        // The area is destroyed with the fixture, so the registration is dropped first; otherwise
        // the next test would start with a dangling pointer.
        korvall::setMdiArea(nullptr);
        korvall::test::setShared(gGagnagrunnur, 0);
    }

    // Name and tag go on the inner widget, while the size is that of the whole subwindow with its
    // frame, so tests can use 300 by 200 directly in their sums. The area owns the subwindow, and
    // the subwindow owns the widget.
    QMdiSubWindow *child(const QString &name, const QString &tag, QSize size = QSize(300, 200))
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        korvall::setWindowTag(w, tag);
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->resize(size);
        sub->show();
        return sub;
    }

    QMainWindow main;
    // These four are children of main and are deleted with it; the fixture never deletes them
    // itself.
    QMdiArea *area = nullptr;
    QWidget *toolbar = nullptr;
    QLabel *panel = nullptr;
    QAction *lina = nullptr;
};

// A child window that may refuse to close, and tells who closed in which order.
class Recorder : public QWidget
{
public:
    Recorder(QStringList *log, bool refuse) : m_log(log), m_refuse(refuse) {}

protected:
    // Logs before it refuses, so the log holds each window asked to close, not just those that
    // did. An event not ignored stays accepted, and the window closes.
    void closeEvent(QCloseEvent *e) override
    {
        *m_log << objectName();
        if (m_refuse)
            e->ignore();
    }

private:
    QStringList *m_log;
    bool m_refuse;
};

} // namespace

TEST_F(MainFrame, PlacesAChildWindowOverTheWorkspace)
{
    QMdiSubWindow *sub = child(QStringLiteral("frmVMhl"), QStringLiteral("vg"));
    MidjaGlugga(sub->widget());
    // Top: (H - h) / 2 - 800 twips; left: (W - w) / 2, of the main window's outer frame.
    const QRect f = main.frameGeometry();
    // Works in twips at 15 to the pixel and rounds once, at the end. With a main frame of 900 by
    // 600, the 300 by 200 child gets x = 4500 / 15 = 300 and y = (3000 - 800) / 15 = 146.67, so
    // 147.
    const auto at = [](double twipsX, double twipsY) {
        return QPoint(qRound(twipsX / 15), qRound(twipsY / 15));
    };
    EXPECT_EQ(sub->pos(), at((f.width() - 300) * 15 / 2.0, (f.height() - 200) * 15 / 2.0 - 800));
    EXPECT_EQ(sub->windowIcon().cacheKey(), main.windowIcon().cacheKey());

    // Taller than the main window: a negative top, not clamped.
    QMdiSubWindow *tall = child(QStringLiteral("tall"), QString(), QSize(300, 900));
    MidjaGlugga(tall);
    // With the same 600 high frame: (-2250 - 800) / 15 = -203.3, so the top lies at -203.
    EXPECT_EQ(tall->pos(), at((f.width() - 300) * 15 / 2.0, (f.height() - 900) * 15 / 2.0 - 800));
    EXPECT_LT(tall->pos().y(), 0);
}

TEST_F(MainFrame, AMaximisedOrMinimisedChildIsLeftAlone)
{
    QMdiSubWindow *sub = child(QStringLiteral("frmLeit"), QStringLiteral("g"));
    sub->showMaximized();
    const QIcon before = sub->windowIcon();
    MidjaGlugga(sub->widget());
    EXPECT_TRUE(sub->isMaximized());
    // Left alone means the icon as well as the place: the key is the one read before the call.
    EXPECT_EQ(sub->windowIcon().cacheKey(), before.cacheKey());

    // StillaGlugga restores a minimised one, then places it.
    QMdiSubWindow *small = child(QStringLiteral("small"), QString());
    small->showMinimized();
    StillaGlugga(small->widget());
    EXPECT_FALSE(small->isMinimized());
    const QRect f = main.frameGeometry();
    // The same place as in the twips sum, written in pixels: the lift of 800 twips is 800 / 15,
    // about 53.3 pixels, and is taken off before rounding.
    EXPECT_EQ(small->pos(), QPoint(qRound((f.width() - 300) / 2.0), qRound((f.height() - 200) / 2.0 - 800 / 15.0)));
}

TEST_F(MainFrame, PlacesADialogOverTheMainWindow)
{
    // Without a parent the dialog lies outside the workspace, so its place is in screen
    // coordinates and has no 800 twip lift. For a main frame of 900 by 600 at (100, 50) and a
    // dialog frame of 300 by 200, that is (400, 250).
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.resize(300, 200);
    MidjaGlugga(&dialog);
    const QRect f = main.frameGeometry();
    const QSize d = dialog.frameGeometry().size();
    EXPECT_EQ(dialog.frameGeometry().topLeft(),
              QPoint(f.x() + (f.width() - d.width()) / 2, f.y() + (f.height() - d.height()) / 2));
    EXPECT_EQ(dialog.windowIcon().cacheKey(), main.windowIcon().cacheKey());

    // Larger than the main window both ways, centring would give offsets of about -50. A dialog is
    // held at the main frame's top left corner instead, unlike a child window, which may get a
    // negative top.
    QWidget wide(nullptr, Qt::Dialog);
    wide.resize(1000, 700);
    MidjaGlugga(&wide);
    EXPECT_EQ(wide.frameGeometry().topLeft(), f.topLeft());
}

TEST_F(MainFrame, ToolbarToggleTwiceRestoresIt)
{
    ASSERT_TRUE(toolbar->isVisible());
    VixlaHnappalinu(&main);
    EXPECT_FALSE(lina->isChecked());
    EXPECT_FALSE(toolbar->isVisible());
    VixlaHnappalinu(&main);
    EXPECT_TRUE(lina->isChecked());
    EXPECT_TRUE(toolbar->isVisible());

    // From another window with a toolbar item of its own: both check marks follow.
    QWidget other;
    auto *own = new QAction(&other);
    own->setObjectName(QStringLiteral("mnuLina"));
    own->setCheckable(true);
    own->setChecked(true);
    // The main window's toolbar is the one hidden, though the call names another window; both
    // items start checked, so both must end unchecked.
    VixlaHnappalinu(&other);
    EXPECT_FALSE(own->isChecked());
    EXPECT_FALSE(lina->isChecked());
    EXPECT_FALSE(toolbar->isVisible());
}

TEST_F(MainFrame, GoingBackToAListClosesWorkingDataWindowsOnlyInTheWorkingDatabase)
{
    QStringList closed;
    // Windows are added in the order of the calls below, and the expected closing order depends on
    // it.
    auto add = [&](const QString &name, const QString &tag, bool refuse = false) {
        auto *w = new Recorder(&closed, refuse);
        w->setObjectName(name);
        korvall::setWindowTag(w, tag);
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->show();
        return sub;
    };
    QMdiSubWindow *list = add(QStringLiteral("frmVLand"), QStringLiteral("g"));
    QMdiSubWindow *hub = add(QStringLiteral("frmVMhl"), QStringLiteral("vg"));
    QMdiSubWindow *keeper = add(QStringLiteral("frmSBygg"), QStringLiteral("vg"), true);
    // The tag only begins with "vg"; it must stay open, since the whole tag has to match.
    QMdiSubWindow *other = add(QStringLiteral("frmAnnad"), QStringLiteral("vgx"));
    QMdiSubWindow *picker = add(QStringLiteral("frmNotk"), QStringLiteral("vg"));

    // With 0 here even a call from the list window closes nothing; the same call closes windows
    // once the value is 1.
    korvall::test::setShared(gGagnagrunnur, 0);
    LokaVgGluggum(list->widget());
    EXPECT_TRUE(closed.isEmpty());

    korvall::test::setShared(gGagnagrunnur, 1);
    LokaVgGluggum(hub->widget()); // a "vg" window closes nothing
    EXPECT_TRUE(closed.isEmpty());

    LokaVgGluggum(list->widget());
    // The last opened first; the one that refuses stays open, and so do those opened
    // before it (the hub it works under).
    EXPECT_EQ(closed, (QStringList{"frmNotk", "frmSBygg"}));
    const QList<QMdiSubWindow *> open = area->subWindowList();
    EXPECT_TRUE(open.contains(list));
    EXPECT_TRUE(open.contains(keeper));
    EXPECT_TRUE(open.contains(hub));
    EXPECT_TRUE(open.contains(other));
    // picker is only compared as a pointer here: a subwindow the area made is deleted after it
    // closes, so it must not be used any more.
    EXPECT_FALSE(open.contains(picker));
}

TEST_F(MainFrame, DatabaseCaption)
{
    SkrifaGrunnheiti(QStringLiteral("Vinnugrunnur, skoða"));
    EXPECT_EQ(panel->text(), QStringLiteral("Vinnugrunnur, skoða"));
}

TEST(WindowHelpers, WithoutAMainWindowNothingHappens)
{
    // Cleared here too, so the test holds whichever test ran before it. The caption and toolbar
    // calls have nothing to show; they pass by returning.
    korvall::setMdiArea(nullptr);
    QWidget w;
    w.move(10, 20);
    MidjaGlugga(&w);
    SkrifaGrunnheiti(QStringLiteral("Matsgrunnur"));
    VixlaHnappalinu(&w);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
}

TEST(WindowHelpers, EnablesOnlyInputControls)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *combo = new QComboBox(&window);
    auto *button = new QPushButton(&window);
    auto *label = new QLabel(&window);
    auto *frame = new QGroupBox(&window);
    auto *check = new QCheckBox(frame);
    auto *list = new QListWidget(&window);
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    auto *tabbed = new QLineEdit(page);
    tabs->addTab(page, QStringLiteral("a"));
    // A 3-D panel holding an option group and its command: only the options are inputs.
    auto *panel = new korvall::Panel3D(&window);
    auto *option = new QRadioButton(panel);
    auto *panelButton = new QPushButton(panel);

    VirkjaStyringar(&window, false);
    // Each input is disabled by itself, however deep it sits. Disabling a container would be
    // shorter, but would also disable the button in the panel. Tab focus is taken away along with
    // the enabled state.
    for (QWidget *w : QList<QWidget *>{edit, combo, check, list, tabbed, option}) {
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->metaObject()->className();
    }
    for (QWidget *w : QList<QWidget *>{button, label, frame, tabs, page, panel, panelButton})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();

    VirkjaStyringar(&window, true);
    for (QWidget *w : QList<QWidget *>{edit, combo, check, list, tabbed, option}) {
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->metaObject()->className();
    }
    // The full policy comes back, click focus included, not just the tab bit tested above.
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

TEST(WindowHelpers, SelectsByLeadingText)
{
    QListWidget list;
    list.addItems({QStringLiteral("10: a"), QStringLiteral("1: b"), QStringLiteral("3: c"),
                   QStringLiteral("30: d")});
    QComboBox combo;
    combo.addItems({QStringLiteral("10: a"), QStringLiteral("1: b"), QStringLiteral("3: c"),
                    QStringLiteral("30: d")});
    // The first row whose text starts with the given text wins, so "1" finds "10: a" in row 0 and
    // only "1:" reaches row 1. Case counts, and an empty text selects nothing although every row
    // starts with it.
    const std::pair<const char *, int> cases[] = {
        {"1", 0}, {"1:", 1}, {"3", 2}, {"30", 3}, {"", -1}, {"4", -1}, {"10: A", -1}};
    for (const auto &[text, row] : cases) {
        // Starts from a selected row, so a text without a match must clear the old selection to
        // give -1.
        list.setCurrentRow(2);
        VeljaILista(&list, QString::fromUtf8(text));
        EXPECT_EQ(list.currentRow(), row) << text;
        EXPECT_EQ(list.selectedItems().size(), row < 0 ? 0 : 1) << text;
        combo.setCurrentIndex(2);
        VeljaILista(&combo, QString::fromUtf8(text));
        EXPECT_EQ(combo.currentIndex(), row) << text;
    }
}

TEST(WindowHelpers, Hourglass)
{
    SetjaStundaglas();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetjaStundaglas(); // set, not stacked
    // One call undoes two: had the second been stacked, an override cursor would still be in force
    // here.
    FelaStundaglas();
    EXPECT_FALSE(QApplication::overrideCursor());

    QWidget w;
    SetjaStundaglas(&w);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    FelaStundaglas(&w);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST(WindowHelpers, TagsOfChildWindows)
{
    QMdiArea area;
    auto *w = new QWidget;
    korvall::setWindowTag(w, QStringLiteral("vg"));
    QMdiSubWindow *sub = area.addSubWindow(w);
    EXPECT_EQ(korvall::windowTag(w), QStringLiteral("vg"));
    // The subwindow was given no tag of its own; asked for one, it answers with that of the widget
    // inside it. A null window gives an empty tag.
    EXPECT_EQ(korvall::windowTag(sub), QStringLiteral("vg"));
    EXPECT_EQ(korvall::windowTag(nullptr), QString());
}
