// The user's settings file as an editor left it, and a setting chosen in the window
// that saves it: the window shows what the file holds as the user wrote it, the save
// writes the chosen line in the file's own form and leaves every other byte, and a
// box says "not kept" only where the file did not keep it.
#include "settingswindowfixture.h"

#include "storedtext.h"
#include "textprinters.h"
#include "usersettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace korvall::test;

namespace {

class SettingsFileTest : public SettingsWindowFixture
{
protected:
    void SetUp() override
    {
        SettingsWindowFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(korvall::userSettingsPath()).path()));
    }
    static void write(const QByteArray &bytes) { korvall::test::writeStored(korvall::userSettingsPath(), bytes); }
    static QByteArray bytes() { return korvall::test::storedBytes(korvall::userSettingsPath()); }
};

} // namespace

// The template chosen with "..." and "&Staðfesta", in every form an editor saves in;
// the window opened again shows the chosen one, read back from the file.
TEST_F(SettingsFileTest, ATemplateChosenInTheWindowKeepsEveryOtherByte)
{
    const QString chosen = QStringLiteral("C:\\Skjöl\\snið, nýtt; 2.xlsm");
    const struct
    {
        const char *name;
        Form form;
        const char *lineEnd;
        QString before;
        QString shown; // the template the window opens with
        QString after;
    } cases[] = {
        {"Windows-1252, CR LF", Form::Ansi, "\r\n",
         QStringLiteral("[Almennt]\nNafn=Þórður Ævarsson\nExcelTemp=C:\\Skjöl\\snið.xlsm\n[puls]\npuls=0\n"),
         QStringLiteral("C:\\Skjöl\\snið.xlsm"),
         QStringLiteral("[Almennt]\nNafn=Þórður Ævarsson\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\n[puls]\npuls=0\n")},
        {"UTF-8 with its mark", Form::Utf8Mark, "\n",
         QStringLiteral("; Þórður\n[Almennt]\nExcelTemp=/gögn/a.xlsm\nNafn=Þórður Ævarsson\n[puls]\npuls=0\n"),
         QStringLiteral("/gögn/a.xlsm"),
         QStringLiteral("; Þórður\n[Almennt]\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\nNafn=Þórður Ævarsson\n"
                        "[puls]\npuls=0\n")},
        {"UTF-16 with its mark, CR LF", Form::Utf16Mark, "\r\n",
         QStringLiteral("[Litir]\nBack=8421440\n[Almennt]\nExcelTemp=/gögn/a.xlsm\n[puls]\npuls=0\n"),
         QStringLiteral("/gögn/a.xlsm"),
         QStringLiteral("[Litir]\nBack=8421440\n[Almennt]\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\n[puls]\npuls=0\n")},
        {"commas and semicolons", Form::Utf8, "\n",
         QStringLiteral("[Almennt]\nExcelTemp=/gögn/Jón, Gunna; 2.xlsm\n[Síur]\nFrá svfn=1000-01: Kópavogur, suður\n"
                        "[puls]\npuls=0\n"),
         QStringLiteral("/gögn/Jón, Gunna; 2.xlsm"),
         QStringLiteral("[Almennt]\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\n[Síur]\nFrá svfn=1000-01: Kópavogur, "
                        "suður\n[puls]\npuls=0\n")},
        // A capital before a sign pairs into UTF-8 (Æ– as C6 96) among the code page's
        // other letters: the whole file is the code page's.
        {"Windows-1252 with Æ– in a path", Form::Ansi, "\r\n",
         QStringLiteral("[Almennt]\nExcelTemp=C:\\FRÆ–2021\\snid.xlsm\nNafn=Þórður Ævarsson\n[puls]\npuls=0\n"),
         QStringLiteral("C:\\FRÆ–2021\\snid.xlsm"),
         QStringLiteral("[Almennt]\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\nNafn=Þórður Ævarsson\n[puls]\npuls=0\n")},
        {"UTF-8 without a mark, Cyrillic alone", Form::Utf8, "\r\n",
         QStringLiteral("[Almennt]\nExcelTemp=C:\\Users\\Ольга\\snid.xlsm\n[puls]\npuls=0\n"),
         QStringLiteral("C:\\Users\\Ольга\\snid.xlsm"),
         QStringLiteral("[Almennt]\nExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\n[puls]\npuls=0\n")},
        {"lower-case section and keys, CR LF", Form::Utf8, "\r\n",
         QStringLiteral("[almennt]\nexceltemp=C:\\Gögn\\a.xlsm\nidef=3\n[PULS]\nPULS=0\n"),
         QStringLiteral("C:\\Gögn\\a.xlsm"),
         QStringLiteral("[almennt]\nexceltemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\nidef=3\n[PULS]\nPULS=0\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gPuls = 0;
        ASSERT_NO_FATAL_FAILURE(write(stored(c.form, c.before, c.lineEnd)));
        open();
        EXPECT_EQ(in<QLineEdit>("txtskra")->text(), c.shown);
        dialogs.files.push_back(chosen);
        in<QPushButton>("Command1")->click();
        boxes->clear();
        in<QPushButton>("cmdStadfesta")->click();
        EXPECT_EQ(boxes->texts().join(u'\n').toStdString(), "");
        EXPECT_EQ(bytes(), stored(c.form, c.after, c.lineEnd));
        window.reset();
        open();
        EXPECT_EQ(in<QLineEdit>("txtskra")->text(), chosen);
    }
}

// "Not kept" where the file did not keep the template, and then the file as it was: a
// file not read whole, a letter its encoding cannot hold (named with the code page,
// whatever pairs of letters and signs the file holds), a store that is a folder. A
// file that kept it says nothing.
TEST_F(SettingsFileTest, NotKeptIsToldOnlyWhereTheFileDidNotKeepIt)
{
    const QString store = korvall::userSettingsPath();
    const struct
    {
        const char *name;
        QByteArray before; // empty: the store is a folder
        QString chosen;
        QString why;       // empty: kept
        bool pulseNotKept; // the pulse, saved by the same press, is told too
    } cases[] = {
        {"UTF-8 with its mark, kept", "\xEF\xBB\xBF[Almennt]\nExcelTemp=/a.xlsm\n[puls]\npuls=0\n",
         QStringLiteral("/gögn/b.xlsm"), {}, false},
        {"a byte that is not UTF-8 after the mark", "\xEF\xBB\xBF[Almennt]\nNafn=J\xF3n\n[puls]\npuls=0\n",
         QStringLiteral("/gögn/b.xlsm"),
         QStringLiteral("skráin var ekki lesin í heild: lína 2 er ekki gildur UTF-8-texti; opnaðu skrána í textaritli, "
                        "lagaðu línuna og vistaðu hana sem UTF-8"),
         true},
        // The path's Æ– pairs into UTF-8, Þórður's letters do not: the file is the code
        // page's, and the cause told is the letter it lacks.
        {"Windows-1252 with Æ– in a path and a letter it cannot hold",
         "[Almennt]\r\nExcelTemp=C:\\FR\xC6\x96" "2021\\snid.xlsm\r\nNafn=\xDE\xF3r\xF0ur\r\n[puls]\r\npuls=0\r\n",
         QStringLiteral("/heima/Łódź/b.xlsm"), QStringLiteral("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)"),
         false},
        {"UTF-8 without a mark in Cyrillic, kept", "[Almennt]\nExcelTemp=C:\\Users\\\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0\n"
         "[puls]\npuls=0\n", QStringLiteral("C:\\Users\\Ольга\\b.xlsm"), {}, false},
        {"Windows-1252 and a letter it cannot hold", "[Almennt]\r\nNafn=\xDE\xF3ra\r\n[puls]\r\npuls=0\r\n",
         QStringLiteral("/heima/Łódź/b.xlsm"), QStringLiteral("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)"),
         false},
        {"the store is a folder", {}, QStringLiteral("/gögn/b.xlsm"),
         QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gPuls = 0;
        QFile::remove(store);
        QDir(store).removeRecursively();
        if (c.before.isEmpty())
            ASSERT_TRUE(QDir().mkpath(store));
        else
            ASSERT_NO_FATAL_FAILURE(write(c.before));
        open();
        dialogs.files.push_back(c.chosen);
        in<QPushButton>("Command1")->click();
        boxes->clear();
        in<QPushButton>("cmdStadfesta")->click();
        if (c.why.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), c.chosen);
        } else {
            QString told = QStringLiteral("Skráningartaflan %1 var ekki geymd í %2 ([Almennt] ExcelTemp): %3. Hún "
                                          "verður því ekki notuð.")
                               .arg(c.chosen, store, c.why);
            if (c.pulseNotKept)
                told = QStringLiteral("Stillingin var ekki geymd í %1 ([puls] puls): %2. Hún gildir þar til forritinu "
                                      "er lokað.\n")
                           .arg(store, c.why)
                    + told;
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text.toStdString(), told.toStdString());
            if (!c.before.isEmpty()) {
                EXPECT_EQ(bytes(), c.before);
            }
        }
        window.reset();
    }
}

// A colour chosen in "&Annað" goes to the user's own lower-case key of a file saved in
// Windows-1252 with CR LF, and no second section is added.
TEST_F(SettingsFileTest, AColourGoesToTheUsersOwnKeyInItsOwnForm)
{
    const QString before = QStringLiteral("[litir]\nback=8421440\nshadow=8421440\n[Almennt]\nNafn=Þórður Ævarsson\n");
    const QString after = QStringLiteral("[litir]\nback=1971210\nshadow=8421440\n[Almennt]\nNafn=Þórður Ævarsson\n");
    ASSERT_NO_FATAL_FAILURE(write(stored(Form::Ansi, before, "\r\n")));
    dialogs.colors.push_back(QColor(10, 20, 30));
    auto *item = control<QAction>("mnuBackColor");
    ASSERT_NE(item, nullptr);
    boxes->clear();
    item->trigger();
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(bytes(), stored(Form::Ansi, after, "\r\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Litir"), QStringLiteral("Back")), QStringLiteral("1971210"));
}
