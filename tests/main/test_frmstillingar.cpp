// The settings window: the pulse takes effect at once, the template path comes from
// the user's settings or dovazu.ini (never the INI reader's "unknown"), and "..." asks
// the common dialog.
#include "settingswindowfixture.h"

#include "maindoors.h"
#include "profile.h"
#include "requestfields.h"
#include "usersettings.h"
#include "nothingcut.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace korvall::test;

namespace {

// Checks the settings window from its starting values to what confirming stores. A test first puts
// those values in gPuls, the user's settings or dovazu.ini and then calls open(), because the
// window reads them as it opens. Changes are made in the fields or through the common dialog,
// whose answers wait in dialogs.files, and "cmdStadfesta" puts them into effect. The outcome is
// read from gPuls, the timer adgerdarleysi, the stored settings and the recorded boxes. The cases
// of a loop share the store, so they remove or overwrite what the one before left.
class SettingsWindowTest : public SettingsWindowFixture
{
protected:
    void writeDovazu(const QString &value)
    {
        // Checked because a failed write would look just like the case without a dovazu.ini.
        ASSERT_TRUE(korvall::writeProfileString(configDir() + QStringLiteral("/dovazu.ini"), QStringLiteral("Almennt"),
                                                QStringLiteral("ExcelTemp"), value));
    }
    static QString savedTemplate()
    {
        // The default tells a path that was never saved from one saved as an empty text.
        return korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), QStringLiteral("(ekkert)"));
    }
};

} // namespace

TEST_F(SettingsWindowTest, APulseTakesEffectAtOnce)
{
    // Set before open(), which fills the field from it.
    gPuls = 5;
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stillingar"));
    korvall::test::expectNothingCut(window.get());
    auto *pulse = in<QLineEdit>("fppuls");
    EXPECT_EQ(pulse->text(), QStringLiteral("5"));
    // The timer must be running at the start, or the first step could not show that 0 stops it.
    ASSERT_TRUE(dud->adgerdarleysi().isActive());

    // Each step turns the timer the other way: off, on, off, on. An empty field counts as 0 and is
    // stored as "0".
    const struct
    {
        const char *typed;
        int pulse;
        bool timer;
    } steps[] = {{"0", 0, false}, {"12", 12, true}, {"", 0, false}, {"3", 3, true}};
    for (const auto &s : steps) {
        pulse->selectAll();
        // Typing would replace the selection by itself, but the third step types nothing, so the
        // field is emptied first.
        QTest::keyClick(pulse, Qt::Key_Delete);
        QTest::keyClicks(pulse, QString::fromLatin1(s.typed));
        in<QPushButton>("cmdStadfesta")->click();
        EXPECT_EQ(gPuls, s.pulse) << s.typed;
        EXPECT_EQ(dud->adgerdarleysi().isActive(), s.timer) << s.typed;
        EXPECT_EQ(korvall::userSetting(QStringLiteral("puls"), QStringLiteral("puls")), QString::number(s.pulse))
            << s.typed;
        // The window stays open.
        EXPECT_TRUE(window->isVisible()) << s.typed;
    }
}

// A pulse out of its form, as a settings file the program did not write may give one:
// nothing of the window is stored, and the field is named.
TEST_F(SettingsWindowTest, APulseOutOfItsFormIsNotStored)
{
    // One value below zero and one of five digits. The stored "7" differs from both, so a value
    // that slipped through would be seen.
    for (const char *stored : {"-5", "40000"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(korvall::saveUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("7")));
        gPuls = QString::fromLatin1(stored).toInt();
        open();
        // Only the box that confirming gives may count, not one from the round before.
        boxes->clear();
        in<QPushButton>("cmdStadfesta")->click();
        EXPECT_EQ(korvall::userSetting(QStringLiteral("puls"), QStringLiteral("puls")), QStringLiteral("7"));
        EXPECT_TRUE(korvall::test::refusedForItsForm(*boxes, QStringLiteral("Senda púls á")));
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(SettingsWindowTest, TheTemplatePathComesFromTheSettingsOrDovazuButNeverAsUnknown)
{
    // The order of the sources: the user's settings win over dovazu.ini, as in the first row where
    // both have a path, and with neither the field is empty.
    const struct
    {
        const char *name;
        const char *stored;  // nullptr: none
        const char *dovazu;  // nullptr: none
        const char *shown;
    } cases[] = {
        {"settings", "/gogn/skraning.xlsm", "/annad/gamalt.xlsm", "/gogn/skraning.xlsm"},
        {"dovazu.ini", nullptr, "/annad/gamalt.xlsm", "/annad/gamalt.xlsm"},
        {"neither", nullptr, nullptr, ""},
        {"dovazu.ini without the key", nullptr, "", ""},
    };
    for (const auto &c : cases) {
        // Confirming saves the path it found, so without this the second case would find the first
        // one's path in the settings.
        QFile::remove(korvall::userSettingsPath());
        QFile::remove(configDir() + QStringLiteral("/dovazu.ini"));
        if (c.stored)
            korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), QString::fromUtf8(c.stored));
        // This tests the pointer, not the text: "" writes the key with an empty value, while
        // nullptr leaves no dovazu.ini at all.
        if (c.dovazu)
            writeDovazu(QString::fromUtf8(c.dovazu));
        open();
        auto *path = in<QLineEdit>("txtskra");
        EXPECT_EQ(path->text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(path->toolTip(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_TRUE(path->isReadOnly()) << c.name;
        in<QPushButton>("cmdStadfesta")->click();
        // A path found is kept in the settings; no path saves nothing.
        EXPECT_EQ(savedTemplate(), *c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("(ekkert)")) << c.name;
    }
}

TEST_F(SettingsWindowTest, ThreeDotsAsksTheCommonDialogForTheTemplate)
{
    open();
    // The answer must be waiting before the click, because the dialog is asked and answered within
    // it.
    dialogs.files.push_back(QStringLiteral("/gogn/nytt sniðmát.xlsm"));
    in<QPushButton>("Command1")->click();
    // An ASSERT, since first() may not be called on an empty list.
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const auto &asked = dialogs.fileRequests.first();
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, QStringLiteral("Velja grunnskjal fyrir skráningartöflur"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral(".xlsm"));
    // Descriptions and patterns alternate between the bars. The blank after the last pattern
    // belongs to the text and is compared too.
    EXPECT_EQ(asked.filter, QStringLiteral("Excel (*.xls;*.xlsm)|*.xls;*.xlsm|Allt (*.*)|*.* "));
    EXPECT_EQ(asked.fileName, QStringLiteral("*.xlsm"));
    EXPECT_EQ(in<QLineEdit>("txtskra")->text(), QStringLiteral("/gogn/nytt sniðmát.xlsm"));
    EXPECT_EQ(in<QLineEdit>("txtskra")->toolTip(), QStringLiteral("/gogn/nytt sniðmát.xlsm"));
    // Chosen is not yet saved.
    EXPECT_EQ(savedTemplate(), QStringLiteral("(ekkert)"));
    in<QPushButton>("cmdStadfesta")->click();
    EXPECT_EQ(savedTemplate(), QStringLiteral("/gogn/nytt sniðmát.xlsm"));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(SettingsWindowTest, NothingChosenWarnsOnlyWhileThereIsNoTemplate)
{
    // A warning needs both: no file chosen and no path from before. An answer that is still a
    // pattern, such as "*.xls", counts as no file. Each cancel stands here with CancelError off
    // and on, and the outcome must be the same.
    const struct
    {
        const char *name;
        const char *path;        // the path the window opens with
        bool cancelError;        // left set by an earlier caller of the shared dialog
        // std::nullopt stands for a cancelled dialog.
        std::optional<QString> answer;
        bool warned;
    } cases[] = {
        {"cancel, no path", "", false, std::nullopt, true},
        {"cancel, no path, CancelError left set", "", true, std::nullopt, true},
        {"the pattern itself, no path", "", false, QStringLiteral("*.xls"), true},
        {"cancel with a path", "/gogn/a.xlsm", false, std::nullopt, false},
        {"cancel with a path, CancelError left set", "/gogn/a.xlsm", true, std::nullopt, false},
    };
    for (const auto &c : cases) {
        QFile::remove(korvall::userSettingsPath());
        if (*c.path)
            korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), QString::fromUtf8(c.path));
        open();
        // The dialog is shared and keeps this between uses, so every row sets it, also to false.
        korvall::main::commonDialog().CancelError = c.cancelError;
        dialogs.files.push_back(c.answer);
        // Cleared just before the click, so that the count is that of the click alone.
        boxes->clear();
        in<QPushButton>("Command1")->click();
        EXPECT_EQ(boxes->count(), c.warned ? 1 : 0) << c.name;
        if (c.warned) {
            EXPECT_EQ(boxes->last().text, QStringLiteral("Vantar excelskjal til að skrifa skráninguna í")) << c.name;
            EXPECT_EQ(boxes->last().style, 0) << c.name;
        }
        // The field keeps what it had: a cancel does not empty it, and a pattern is not taken over
        // as a path.
        EXPECT_EQ(in<QLineEdit>("txtskra")->text(), QString::fromUtf8(c.path)) << c.name;
        EXPECT_TRUE(window->isVisible()) << c.name;
    }
}

TEST_F(SettingsWindowTest, TilBakaAndEscUnloadTheWindowAndTheMenuShowsOneAtATime)
{
    for (const bool esc : {false, true}) {
        open();
        if (esc)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            in<QPushButton>("cmdTilBaka")->click();
        EXPECT_FALSE(window->isVisible()) << esc;
    }
    // Otherwise the fixture's window could be counted among those the menu opened.
    window.reset();

    // "Stillingar" of "&Skrár".
    auto *item = dud->findChild<QAction *>(QStringLiteral("mnustillingar"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Stillingar"));
    item->trigger();
    // A second choice from the menu must find the open window and not add one.
    item->trigger();
    const auto open = dud->findChildren<frmStillingar *>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.first()->isVisible());
    // The window must not be modal: a modal one run from the menu would hold the first trigger()
    // until it was closed.
    EXPECT_FALSE(open.first()->isModal());
    open.first()->close();
    // Closing only posts the deletion; this carries it out, so that the window is gone before the
    // search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dud->findChildren<frmStillingar *>().isEmpty());
}

// The user's own store cannot be written (its file is a folder): "&Staðfesta" tells,
// in one box where they were chosen, that the pulse and the template were not kept,
// in which file and why; the pulse still holds for this run. A store that keeps them
// shows nothing.
TEST_F(SettingsWindowTest, ASettingTheStoreDoesNotKeepIsToldWhereItWasChosen)
{
    const QString store = korvall::userSettingsPath();
    // The same steps run with a good store first, so that the box in the second round can only
    // come from the store.
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        QFile::remove(store);
        // The store may be a file or a folder here. The line above removes a file only, this one a
        // folder with all in it.
        QDir(store).removeRecursively();
        if (!writable) {
            ASSERT_TRUE(QDir().mkpath(store));
        }
        open();
        dialogs.files.push_back(QStringLiteral("/gogn/nýtt.xlsm"));
        in<QPushButton>("Command1")->click();
        auto *pulse = in<QLineEdit>("fppuls");
        pulse->selectAll();
        QTest::keyClick(pulse, Qt::Key_Delete);
        QTest::keyClicks(pulse, QStringLiteral("5"));
        boxes->clear();
        in<QPushButton>("cmdStadfesta")->click();
        // Checked in both rounds: the pulse takes effect whether or not it could be stored.
        EXPECT_EQ(gPuls, 5);
        if (writable) {
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(savedTemplate(), QStringLiteral("/gogn/nýtt.xlsm"));
            continue;
        }
        const QString why = QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar");
        ASSERT_EQ(boxes->count(), 1);
        // Both failures stand in one text, each with its section and key. The markers %1 and %2
        // each occur twice and are filled in one pass by the two-argument arg(), so a percent sign
        // in the path is not taken for a marker.
        EXPECT_EQ(boxes->last().text,
                  QStringLiteral("Stillingin var ekki geymd í %1 ([puls] puls): %2. Hún gildir þar til forritinu er "
                                 "lokað.\nSkráningartaflan /gogn/nýtt.xlsm var ekki geymd í %1 ([Almennt] ExcelTemp): "
                                 "%2. Hún verður því ekki notuð.")
                      .arg(store, why));
        EXPECT_EQ(boxes->last().style, 48);
        // The window stays open, so the user can read what was not kept and still change it.
        EXPECT_TRUE(window->isVisible());
    }
}
