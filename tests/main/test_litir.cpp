// The two colours of "&Annað": chosen in the common dialog, kept in the settings and
// shown at once on the main window's panels and on every grid of every loaded window.
// The items are picked from the main window's menu, as the user picks them.
#include "dialogstandins.h"
#include "mainfixture.h"

#include "cmdialog1.h"
#include "maindoors.h"
#include "spreadgrid.h"
#include "usersettings.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

using namespace korvall::test;

namespace {

class ColourTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        korvall::main::commonDialog() = korvall::main::CMDialog1();
        gBakgrunnslitur = QColor(64, 128, 128);
        gSkuggalitur = QColor(64, 128, 128);
    }
    // The item of "&Annað", as the user picks it.
    QAction *menuItem(const char *name) const
    {
        auto *item = dud->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        if (item) {
            auto *annad = dud->findChild<QMenu *>(QStringLiteral("mnuAnnad"));
            EXPECT_TRUE(annad && annad->actions().contains(item)) << name;
        }
        return item;
    }
    QColor windowColour(const char *name) const { return control(name)->palette().color(QPalette::Window); }
    static QString saved(const char *key)
    {
        return korvall::userSetting(QStringLiteral("Litir"), QString::fromLatin1(key), QStringLiteral("(ekkert)"));
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ColourTest, ToolbarColourPaintsItsPanelsAtOnceAndIsKept)
{
    // Start-up gives the attachment frame the toolbar colour of its own.
    QWidget *frame = control("Frame1");
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor(64, 128, 128));
    frame->setPalette(pal);
    frame->setAutoFillBackground(true);
    dialogs.colors.push_back(QColor(10, 20, 30));
    menuItem("mnuBackColor")->trigger();

    ASSERT_EQ(dialogs.colorStarts.size(), 1);
    EXPECT_EQ(dialogs.colorStarts.first(), QColor(64, 128, 128));
    EXPECT_EQ(gBakgrunnslitur, QColor(10, 20, 30));
    EXPECT_EQ(saved("Back"), QString::number(10 + 256 * 20 + 65536 * 30));
    for (const char *panel : {"PicToolBar", "Panel3D1", "picVerkefni", "frVinnufj"})
        EXPECT_EQ(windowColour(panel), QColor(10, 20, 30)) << panel;
    // The attachment frame keeps its colour until the next start.
    EXPECT_EQ(windowColour("Frame1"), QColor(64, 128, 128));
    EXPECT_EQ(saved("Shadow"), QStringLiteral("(ekkert)"));
}

// The two colours of the menu: their key in the store, their menu item and the colour
// they set.
const struct
{
    const char *key;
    const char *menu;
    QColor *global;
} kColourItems[] = {
    {"Back", "mnuBackColor", &gBakgrunnslitur},
    {"Shadow", "mnuShadowColor", &gSkuggalitur},
};

TEST_F(ColourTest, ACancelledColourDialogSavesTheColourItStartedWith)
{
    for (const auto &item : kColourItems) {
        for (const bool cancelError : {false, true}) {
            *item.global = QColor(1, 2, 3);
            korvall::main::commonDialog().CancelError = cancelError;
            dialogs.colors.push_back(std::nullopt);
            menuItem(item.menu)->trigger();
            EXPECT_EQ(*item.global, QColor(1, 2, 3)) << item.key << cancelError;
            EXPECT_EQ(saved(item.key), QString::number(1 + 2 * 256 + 3 * 65536)) << item.key << cancelError;
        }
    }
}

TEST_F(ColourTest, GridHeaderColourReachesEveryGridOfEveryLoadedWindow)
{
    // A grid in a child window of the main window and one in a window of its own.
    auto *child = new QWidget;
    auto *childGrid = new korvall::SpreadGrid(child);
    dud->mdiArea()->addSubWindow(child)->show();
    auto own = std::make_unique<QWidget>();
    auto *ownGrid = new korvall::SpreadGrid(own.get());
    own->show();
    childGrid->setShadowColor(QColor(64, 128, 128));

    dialogs.colors.push_back(QColor(200, 100, 50));
    menuItem("mnuShadowColor")->trigger();

    EXPECT_EQ(dialogs.colorStarts.first(), QColor(64, 128, 128));
    EXPECT_EQ(gSkuggalitur, QColor(200, 100, 50));
    EXPECT_EQ(saved("Shadow"), QString::number(200 + 256 * 100 + 65536 * 50));
    EXPECT_EQ(childGrid->shadowColor(), QColor(200, 100, 50));
    EXPECT_EQ(ownGrid->shadowColor(), QColor(200, 100, 50));
    // The toolbar keeps its colour.
    EXPECT_EQ(saved("Back"), QStringLiteral("(ekkert)"));
}

// A colour chosen while the store cannot be written (its file is a folder): shown at
// once, and a box tells it was not kept, where and why.
TEST_F(ColourTest, AColourTheStoreDoesNotKeepIsTold)
{
    const QString store = korvall::userSettingsPath();
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    for (const auto &item : kColourItems) {
        boxes->clear();
        dialogs.colors.push_back(QColor(10, 20, 30));
        menuItem(item.menu)->trigger();
        EXPECT_EQ(*item.global, QColor(10, 20, 30)) << item.key;
        ASSERT_EQ(boxes->count(), 1) << item.key;
        EXPECT_EQ(boxes->last().text,
                  QStringLiteral("Stillingin var ekki geymd í %1 ([Litir] %2): ekki var hægt að skrifa í skrána eða "
                                 "möppu hennar. Hún gildir þar til forritinu er lokað.")
                      .arg(store, QString::fromLatin1(item.key)));
    }
}
