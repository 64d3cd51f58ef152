// The menus on the bar as a user works them: "&Opna", "&Loka", the window list and
// arranging, the report entries with their description (448), the printer menu, the
// help button, and the entries whose windows belong to other subsystems.
#include "mainfixture.h"

#include "deliverydoors.h"
#include "contextraisers.h"
#include "dialogstandins.h"
#include "doorstandin.h"
#include "frmleit.h"
#include "maindoors.h"
#include "reportsdoors.h"
#include "urlcatcher.h"

#include <QKeySequence>
#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryFile>
#include <QToolButton>

using namespace korvall::test;

namespace {

// Lists compared as text, so a failure shows them readably.
std::string fileMenuText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

// Puts plain windows into the main window's MDI area and reads back what is left of them. A test
// makes its windows with child(), chooses a menu entry, calls flush() so that closed windows are
// really gone, and then compares windowTitles() with the text it expects.
class MenuTest : public MainTest
{
protected:
    // The sub-window takes its title from the widget inside it. The MDI area owns both from then
    // on, so the returned pointer is good only until the window is closed and flushed.
    QMdiSubWindow *child(const QString &title)
    {
        auto *w = new QWidget;
        w->setWindowTitle(title);
        QMdiSubWindow *sub = dud->mdiArea()->addSubWindow(w);
        // With this attribute a close ends in a deferred delete. A closed window therefore leaves
        // the area's list once flush() has run, instead of staying there hidden.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
    // Creation order keeps the result the same whichever window is active. A hidden window is
    // marked rather than skipped, so one that outlives a close shows up in the comparison, for
    // instance as "Matshlutar (falinn)".
    QStringList windowTitles() const
    {
        QStringList out;
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            out << sub->windowTitle() + (sub->isHidden() ? QStringLiteral(" (falinn)") : QString());
        return out;
    }
    // Deferred deletes wait for control to return to an event loop, which the test body does not
    // do by itself. Sending them by hand lets the lines that follow see the windows destroyed.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(MenuTest, OpnaClosesEveryLoadedWindowHiddenOnesTooAndLeavesOneFreshSearchWindow)
{
    dud->show();
    child(QStringLiteral("Landeignir"));
    child(QStringLiteral("Matshlutar"))->hide();
    // A QPointer turns null when its object is destroyed, which tells a deleted window from one
    // that is merely hidden. Neither of these two is ever shown, yet the entry must find and close
    // them as well.
    QPointer<QDialog> hiddenDialog = new QDialog(dud.get());
    QPointer<QWidget> hiddenTool = new QWidget(dud.get(), Qt::Tool);
    frmLeit::Birta();
    QPointer<frmLeit> firstSearch = frmLeit::loaded();
    ASSERT_FALSE(firstSearch.isNull());

    dud->menuAction("mnuOpna")->trigger();
    flush();
    EXPECT_TRUE(hiddenDialog.isNull());
    EXPECT_TRUE(hiddenTool.isNull());
    // The old search window has to be gone too: null here, together with a loaded window below,
    // shows that the remaining "Leit" is a new one and not the first one kept.
    EXPECT_TRUE(firstSearch.isNull());
    EXPECT_EQ(fileMenuText(windowTitles()), "Leit");
    EXPECT_NE(frmLeit::loaded(), nullptr);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MenuTest, LokaClosesTheActiveChildOrSaysAllAreClosed)
{
    dud->show();
    child(QStringLiteral("Fyrri"));
    QMdiSubWindow *second = child(QStringLiteral("Síðari"));
    dud->mdiArea()->setActiveSubWindow(second);
    dud->menuAction("mnuLoka")->trigger();
    flush();
    EXPECT_EQ(fileMenuText(windowTitles()), "Fyrri");
    EXPECT_EQ(boxes->count(), 0);

    // "Fyrri" is still open here, only not active. The entry goes by the active child and not by
    // the number of windows, so it gives its message and leaves "Fyrri" alone.
    dud->mdiArea()->setActiveSubWindow(nullptr);
    dud->menuAction("mnuLoka")->trigger();
    flush();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text.toStdString(), "Allir gluggar lokaðir");
    EXPECT_EQ(boxes->last().style, 0);
    EXPECT_EQ(fileMenuText(windowTitles()), "Fyrri");
}

// Of three windows the second is hidden. It is left out of the menu and the numbers run on without
// a gap: "Leit" was opened third but is listed as "&2 Leit", and it carries the check mark as the
// active window.
TEST_F(MenuTest, WindowMenuListsTheOpenWindowsAndActivatesTheChosenOne)
{
    dud->show();
    QMdiSubWindow *first = child(QStringLiteral("Landeignir"));
    child(QStringLiteral("Falinn"))->hide();
    QMdiSubWindow *third = child(QStringLiteral("Leit"));
    dud->mdiArea()->setActiveSubWindow(third);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuGluggar"));
    ASSERT_NE(menu, nullptr);

    const auto listed = [menu] {
        QStringList out;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                out << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        return out;
    };
    for (int i = 0; i < 2; ++i) { // the list is made afresh each time, never twice
        // popup() emits aboutToShow and returns without waiting for a choice, so the entries can
        // be read straight afterwards.
        menu->popup(QPoint(10, 10));
        menu->hide();
        EXPECT_EQ(fileMenuText(listed()), fileMenuText({"&Raða gluggum", "Raða &táknmyndum", "&1 Landeignir", "&2 Leit *"}));
    }
    menu->popup(QPoint(10, 10));
    // The window entries stand last in the menu. With two of them, size() - 2 is "&1 Landeignir",
    // the window that is not active, so choosing it has a visible effect.
    QAction *item = menu->actions().at(menu->actions().size() - 2);
    menu->hide();
    item->trigger();
    EXPECT_EQ(dud->mdiArea()->activeSubWindow(), first);

    // Icons of minimised windows along the bottom, in the order they were opened.
    first->showMinimized();
    third->showMinimized();
    dud->menuAction("mnuArrange")->trigger();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 below: in a viewport 600
    // high, an icon resting on the lower edge has bottom() 599.
    const int bottom = dud->mdiArea()->viewport()->height();
    EXPECT_EQ(first->geometry().bottom() + 1, bottom);
    EXPECT_EQ(third->geometry().bottom() + 1, bottom);
    EXPECT_EQ(first->x(), 0);
    EXPECT_EQ(third->x(), first->width());
}

// A caption with an "&" in it is listed as it stands, the "&" no access key: the
// menu shows "FOK & SAF", not "FOK _SAF" with the blank underlined.
TEST_F(MenuTest, WindowMenuShowsACaptionWithAnAmpersandAsItStands)
{
    dud->show();
    QMdiSubWindow *sub = child(QStringLiteral("FOK & SAF"));
    dud->mdiArea()->setActiveSubWindow(sub);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuGluggar"));
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 10));
    menu->hide();
    QAction *item = menu->actions().last();
    // What a menu shows of an action's text: "&&" one "&", a single "&" marks the key.
    QString shown = item->text();
    // The doubled "&&" has to be set aside first, or remove() would take both of its signs. "&1
    // FOK && SAF" becomes "&1 FOK \x01 SAF", then "1 FOK \x01 SAF", and at last "1 FOK & SAF".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    EXPECT_EQ(shown, QStringLiteral("1 FOK & SAF"));
    EXPECT_EQ(QKeySequence::mnemonic(item->text()), QKeySequence(Qt::ALT | Qt::Key_1));
}

// The description is the last line of query 101 before the "&&&&" line, and lines after that one
// are ignored. Without an end line the last line received counts. A failed request leaves the
// description empty, but the query window opens all the same.
TEST_F(MenuTest, ReportEntryAsksTheDescriptionThenOpensTheQueryWindowEvenAfterAFailure)
{
    const struct
    {
        const char *name;
        const char *rule; // the answer to 448 for query 101
        const char *description;
        int boxes; // the request frame's own message
    } cases[] = {
        {"last line before the end", "reply 101;a;Fyrsta;\nreply 101;b;Landeignir eftir svæðum;\nreply &&&&;", "Landeignir eftir svæðum", 0},
        {"end at once", "reply &&&&;\nreply 101;b;Of seint;", "", 0},
        {"no end line", "reply 101;a;Eina lýsingin;", "Eina lýsingin", 0},
        {"refused", "status result=0 sql=-206", "", 1},
        {"application failure", "status result=3\nreply 101;a;Ekki lesið;", "", 0},
    };
    openLink();
    // The two lines answered to 315 become the report entries, counted from 0, so mnuReport_0
    // stands for query 101, "Landeignir".
    ASSERT_TRUE(server.rules(QStringLiteral("when 315\nreply 101;Landeignir;\nreply 102;Matshlutar;")));
    dud->SmidaSkyrsluvalmynd();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        ASSERT_TRUE(server.rules(QStringLiteral("when 448 \"101;\"\n") + QString::fromUtf8(c.rule)));
        // The log is emptied after the menu has been built, so the comparison below sees just the
        // requests of this one choice and would also show a 448 sent twice.
        server.clearLog();
        boxes->clear();
        QStringList opened;
        StandIn query(korvall::reports::doors().frmFyrirspurnir,
                      {[&opened](const QString &number, const QString &title, const QString &description) {
                          opened << number + '|' + title + '|' + description;
                      }});
        dud->menuAction("mnuReport_0")->trigger();
        EXPECT_EQ(fileMenuText(server.requestLines()), "448\t0\t101;");
        EXPECT_EQ(fileMenuText(opened), "101|Landeignir|" + std::string(c.description));
        EXPECT_EQ(boxes->count(), c.boxes);
    }
}

// The saved printer is made current before the dialog opens, and cancelling does not undo that: in
// the first case there is no current printer, "Skrifstofa" is saved, and it is still current after
// the cancel. A saved name that is not among the two installed printers leaves the current one as
// it was.
TEST_F(MenuTest, PrinterMenuTakesTheSavedPrinterWhenInstalledThenTheDialogsChoiceHolds)
{
    const struct
    {
        const char *saved;  // gPrentari
        const char *before; // the current printer when the menu is chosen
        const char *dialogStartsOn;
        const char *chosen; // in the dialog; "" cancels
        const char *after;
    } cases[] = {
        {"Skrifstofa", "", "Skrifstofa", "", "Skrifstofa"},
        {"Skrifstofa", "", "Skrifstofa", "Afgreiðsla", "Afgreiðsla"},
        {"Kjallari", "Afgreiðsla", "Afgreiðsla", "", "Afgreiðsla"}, // not installed: kept
        {"", "Afgreiðsla", "Afgreiðsla", "", "Afgreiðsla"},
        {"unknown", "Afgreiðsla", "Afgreiðsla", "Skrifstofa", "Skrifstofa"},
        {" Skrifstofa", "Afgreiðsla", "Afgreiðsla", "", "Afgreiðsla"}, // the name as saved, exactly
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved);
        FakePrinters printers({{QStringLiteral("Afgreiðsla"), {}}, {QStringLiteral("Skrifstofa"), {}}});
        ScriptedDialogs dialogs;
        printers.setCurrentPrinter(QString::fromUtf8(c.before));
        const QString chosen = QString::fromUtf8(c.chosen);
        // A nullopt makes the scripted dialog end as cancelled. An empty string would be a chosen
        // printer without a name, which is a different thing.
        dialogs.printers.push_back(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
        int printerWindows = 0;
        StandIn prt(korvall::main::doors().frmPrt, {[&printerWindows] {
                        ++printerWindows;
                    }});
        gPrentari = QString::fromUtf8(c.saved);
        dud->menuAction("mnuPrinter")->trigger();
        // The printer window is expected after a cancelled dialog too, not just after a choice.
        EXPECT_EQ(printerWindows, 1);
        EXPECT_EQ(fileMenuText(dialogs.printerStarts), c.dialogStartsOn);
        EXPECT_EQ(printers.currentPrinter().toStdString(), c.after);
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MenuTest, HelpButtonOpensTheInstalledHelpFileOrSaysThereIsNone)
{
    UrlCatcher urls;
    QTemporaryFile help;
    // The temporary file gets its name and exists on disk only once it is opened, and the help
    // button needs a file that is really there.
    ASSERT_TRUE(help.open());
    for (const char *button : {"Command3D1_1", "GroupPush3D1_1"}) {
        boxes->clear();
        urls.opened.clear();
        dud->setHelpFile(QString());
        control<QToolButton>(button)->click();
        dud->setHelpFile(tmp.path() + QStringLiteral("/engin.chm"));
        control<QToolButton>(button)->click();
        // One message for the empty path and one for the path to a file that does not exist, with
        // the same text for both.
        EXPECT_EQ(fileMenuText(boxes->texts()), fileMenuText(QStringList(2, QStringLiteral("Engin hjálparskrá er uppsett.")))) << button;
        EXPECT_TRUE(urls.opened.isEmpty()) << button;

        dud->setHelpFile(help.fileName());
        control<QToolButton>(button)->click();
        EXPECT_EQ(urls.opened, QList<QUrl>{QUrl::fromLocalFile(help.fileName())}) << button;
        // Still the two messages from before: opening the help file that exists adds none.
        EXPECT_EQ(boxes->count(), 2) << button;
    }
}

// Entries whose windows other subsystems build: each opens its window through the
// owning subsystem's door, and says the window is not yet there while none is
// registered.
TEST_F(MenuTest, EntriesOpenTheirWindowsThroughDoorsOrSayTheyAreNotThereYet)
{
    // The door is held by address, so that one loop can swap the registered function itself,
    // whichever subsystem's registry it sits in.
    struct Case
    {
        const char *item;
        std::function<void()> *door;
        const char *window;
    };
    const Case cases[] = {
        {"mnuAfhend", &korvall::delivery::doors().frmAfhendingar, "Afhendingar"},
        {"mnuBreyttBstig", &korvall::reports::doors().frmskodun, "Breytingar á byggingarstigi"},
        {"mnuStadaBstigs", &korvall::reports::doors().frmSkodaBstig, "Staða byggingarstigs"},
        {"mnustillingar", &korvall::main::doors().frmStillingar, "Stillingar"},
        {"mnuSkilabod", &korvall::main::doors().frmSkilabod, "Skilaboð"},
        {"mnuBackColor", &korvall::main::doors().mnuBackColor, "Litur á hnappalínu"},
        {"mnuShadowColor", &korvall::main::doors().mnuShadowColor, "Litur á dálkaskýringum"},
        {"mnuSyslumTilkynning", &korvall::delivery::doors().frmTilkynning, "Tilkynningar"},
        // Of the notification list's context menu.
        {"mnuTegSiur", &korvall::delivery::doors().frmSiaTeg, "Tegundir"},
        {"mnuSiaEmnr", &korvall::delivery::doors().frmSiaEmnr, "Embætti"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = dud->menuAction(c.item);
        ASSERT_NE(item, nullptr);
        // Whether the entry is on show at the moment is not the question here, so it is made
        // visible first, whatever state its menu is in.
        item->setVisible(true);
        int opened = 0;
        {
            StandIn door(*c.door, {[&opened] { ++opened; }});
            boxes->clear();
            item->trigger();
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(boxes->count(), 0);
        }
        // An empty function is a door with nothing registered. The count of 1 that follows rests
        // on the first choice having shown no message.
        StandIn none(*c.door, {});
        item->trigger();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text.toStdString(),
                  QStringLiteral("Glugginn %1 er ekki enn tiltækur.").arg(QString::fromUtf8(c.window)).toStdString());
        EXPECT_EQ(boxes->last().style, 64);
    }
}

TEST_F(MenuTest, ToolbarItemTurnsTheToolbarAndItsCheckMarkTogether)
{
    // isVisible() is true only when the parents are shown as well, so the main window has to be up
    // before the toolbar can be compared with its check mark.
    dud->show();
    QAction *lina = dud->menuAction("mnuLina");
    QWidget *toolbar = control<QWidget>("PicToolBar");
    // The toolbar starts out shown, so the first choice hides it. Three turns prove that it comes
    // back and can be hidden again.
    for (const bool shown : {false, true, false}) {
        lina->trigger();
        EXPECT_EQ(lina->isChecked(), shown);
        EXPECT_EQ(toolbar->isVisible(), shown);
    }
}

namespace {

// A building window as it names itself before it raises "Bygging".
class BuildingWindow : public QObject, public korvall::main::BuildingRaiser
{
public:
    // The last two keys are left empty on purpose: they must still be handed on, which gives the
    // two bars at the end of "910101|01||".
    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override
    {
        return {QStringLiteral("910101"), QStringLiteral("01"), QString(), QString()};
    }
};

} // namespace

// The item is chosen three times, but a history may be fetched just once, while the raising window
// exists. The other two choices must pass without a call and without a message.
TEST_F(MenuTest, BuildingHistoryItemReachesTheWindowThatRaisedItsMenu)
{
    QStringList histories;
    StandIn history(korvall::reports::doors().SaekjaBsogu,
                    {[&histories](const QString &l, const QString &m, const QString &h, const QString &e) {
                        histories << QStringList{l, m, h, e}.join('|');
                    }});
    QAction *item = dud->menuAction("mnuBsaga");
    item->trigger(); // no window raised the menu
    {
        BuildingWindow raiser;
        // The test never clears this entry, so the item has to notice by itself that the window
        // was destroyed at the end of the block.
        korvall::main::contextMenuRaisers().mnuBygg = &raiser;
        item->trigger();
    }
    item->trigger(); // the window has gone
    EXPECT_EQ(fileMenuText(histories), "910101|01||");
    EXPECT_EQ(boxes->count(), 0);
}
