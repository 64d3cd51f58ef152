// The user's own settings file as an editor leaves it: read in its own encoding, with
// its byte-order mark and line ends, sections and keys found without regard to case, a
// value read as the user wrote it; a save changes the line it writes and no other
// byte, and says "not kept" only where the file did not keep the value.
#include "storedtext.h"
#include "textprinters.h"
#include "usersettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using korvall::test::Form;
using korvall::test::stored;

class UserSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("Korvall"))));
    }
    void TearDown() override
    {
        if (m_oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    static void write(const QByteArray &bytes) { korvall::test::writeStored(korvall::userSettingsPath(), bytes); }
    static QByteArray bytes() { return korvall::test::storedBytes(korvall::userSettingsPath()); }

    QTemporaryDir tmp;
    QByteArray m_oldConfig;
};

const QString kTemplate = QStringLiteral("C:\\Skjöl\\snið, nýtt; 2.xlsm");

} // namespace

// Every form an editor saves in: the value read as written, the save writing the one
// line (in the file's encoding, with its line end) and leaving every other byte.
TEST_F(UserSettingsFileTest, ASaveWritesItsLineInTheFilesOwnFormAndLeavesTheRest)
{
    const QString before = QStringLiteral("; Stillingar Þórðar\n[Almennt]\nNafn=Þórður Ævarsson\n"
                                          "ExcelTemp=C:\\Gögn\\gamalt.xlsm\n\n[Litir]\nBack=8421440\n");
    const QString after = QStringLiteral("; Stillingar Þórðar\n[Almennt]\nNafn=Þórður Ævarsson\n"
                                         "ExcelTemp=C:\\Skjöl\\snið, nýtt; 2.xlsm\n\n[Litir]\nBack=8421440\n");
    const struct
    {
        const char *name;
        Form form;
        const char *lineEnd;
    } cases[] = {
        {"Windows-1252, CR LF", Form::Ansi, "\r\n"},
        {"Windows-1252, LF", Form::Ansi, "\n"},
        {"UTF-8 with its mark, CR LF", Form::Utf8Mark, "\r\n"},
        {"UTF-8 without a mark, LF", Form::Utf8, "\n"},
        {"UTF-16 with its mark, CR LF", Form::Utf16Mark, "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(write(stored(c.form, before, c.lineEnd)));
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Nafn")), QStringLiteral("Þórður Ævarsson"));
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")),
                  QStringLiteral("C:\\Gögn\\gamalt.xlsm"));
        QString why = QStringLiteral("(óbreytt)");
        EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), kTemplate, &why));
        EXPECT_EQ(why, QString());
        EXPECT_EQ(bytes(), stored(c.form, after, c.lineEnd));
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), kTemplate);
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Nafn")), QStringLiteral("Þórður Ævarsson"));
    }
}

// What the user typed is the value: commas, semicolons, back-slashes, blanks within,
// and names in any case; a save finds the user's own section and key, keeps their
// spelling and adds no second section. A line that already holds the value stays as
// it stands.
TEST_F(UserSettingsFileTest, AValueIsReadAndWrittenAsTheUserWroteIt)
{
    const struct
    {
        const char *name;
        QString before;
        const char *section, *key;
        QString read;  // the value before the save
        QString value; // saved
        QString after;
    } cases[] = {
        {"commas", QStringLiteral("[Síur]\nFrá svfn=1000-01: Kópavogur, Garðabær\n"), "Síur", "Frá svfn",
         QStringLiteral("1000-01: Kópavogur, Garðabær"), QStringLiteral("1400-01: Hafnarfjörður, suður"),
         QStringLiteral("[Síur]\nFrá svfn=1400-01: Hafnarfjörður, suður\n")},
        {"semicolons", QStringLiteral("[Prt]\nPrentari=HP; á 2. hæð\nPropfont=Arial\n"), "Prt", "Prentari",
         QStringLiteral("HP; á 2. hæð"), QStringLiteral("Canon; kjallari"),
         QStringLiteral("[Prt]\nPrentari=Canon; kjallari\nPropfont=Arial\n")},
        {"back-slashes", QStringLiteral("[Almennt]\nSkráarsafn=C:\\Forrit\\Korvall\\\nExcelTemp=C:\\Skjöl\\snið.xlsm\n"),
         "Almennt", "Skráarsafn", QStringLiteral("C:\\Forrit\\Korvall\\"), QStringLiteral("D:\\Hjálp\\"),
         QStringLiteral("[Almennt]\nSkráarsafn=D:\\Hjálp\\\nExcelTemp=C:\\Skjöl\\snið.xlsm\n")},
        {"lower-case section and key", QStringLiteral("[litir]\nback=255\nshadow=65280\n"), "Litir", "Shadow",
         QStringLiteral("65280"), QStringLiteral("16711680"), QStringLiteral("[litir]\nback=255\nshadow=16711680\n")},
        {"a key of another case, blanks round its equals sign",
         QStringLiteral("[PULS]\r\nPULS = 5\r\n[Almennt]\r\nidef=3\r\n"), "puls", "puls", QStringLiteral("5"),
         QStringLiteral("7"), QStringLiteral("[PULS]\r\nPULS = 7\r\n[Almennt]\r\nidef=3\r\n")},
        {"the same value again leaves its line", QStringLiteral("[puls]\npuls =  5 \n"), "puls", "puls",
         QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("[puls]\npuls =  5 \n")},
        {"a key added to the user's section", QStringLiteral("[almennt]\r\nidef=3\r\n\r\n[Litir]\r\nBack=1\r\n"),
         "Almennt", "ExcelTemp", QString(), QStringLiteral("C:\\a;b,c.xlsm"),
         QStringLiteral("[almennt]\r\nidef=3\r\nExcelTemp=C:\\a;b,c.xlsm\r\n\r\n[Litir]\r\nBack=1\r\n")},
        {"a value with blanks at its ends is quoted", QStringLiteral("[Prt]\nPrentari=HP\n"), "Prt", "Prentari",
         QStringLiteral("HP"), QStringLiteral(" HP "), QStringLiteral("[Prt]\nPrentari=\" HP \"\n")},
        {"a value within quotes of its own", QStringLiteral("[Prt]\nPrentari=HP\n"), "Prt", "Prentari",
         QStringLiteral("HP"), QStringLiteral("\"HP\""), QStringLiteral("[Prt]\nPrentari=\"\"HP\"\"\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(write(c.before.toUtf8()));
        const QString section = QString::fromUtf8(c.section), key = QString::fromUtf8(c.key);
        EXPECT_EQ(korvall::userSetting(section, key), c.read);
        QString why = QStringLiteral("(óbreytt)");
        EXPECT_TRUE(korvall::saveUserSetting(section, key, c.value, &why));
        EXPECT_EQ(why, QString());
        EXPECT_EQ(QString::fromUtf8(bytes()).toStdString(), c.after.toStdString());
        EXPECT_EQ(korvall::userSetting(section, key), c.value);
    }
}

// A new file, and one of ASCII alone, takes what it is given in UTF-8, without a mark;
// several keys of a section go in one save. Whatever script the letters are in
// ("Łukasz", "Дом"), the file is UTF-8 throughout and reads back so.
TEST_F(UserSettingsFileTest, ANewFileHoldsAnyTextAndKeysSavedTogether)
{
    QFile::remove(korvall::userSettingsPath());
    QDir(tmp.filePath(QStringLiteral("Korvall"))).removeRecursively();
    EXPECT_TRUE(korvall::saveUserSettings(QStringLiteral("Síur"), {{QStringLiteral("Frá svfn"), QStringLiteral("Łódź, 1")},
                                                                   {QStringLiteral("Til svfn"), QStringLiteral("Þórshöfn")}}));
    EXPECT_EQ(QString::fromUtf8(bytes()).toStdString(), "[Síur]\nFrá svfn=Łódź, 1\nTil svfn=Þórshöfn\n");
    ASSERT_NO_FATAL_FAILURE(write("[Litir]\r\nBack=1\r\n"));
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("Łukasz")));
    EXPECT_EQ(bytes(), QByteArray("[Litir]\r\nBack=1\r\n[Prt]\r\nPrentari=\xC5\x81ukasz\r\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")), QStringLiteral("Łukasz"));
    ASSERT_NO_FATAL_FAILURE(write("[Litir]\r\nBack=1\r\n"));
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("Дом")));
    EXPECT_EQ(bytes(), QByteArray("[Litir]\r\nBack=1\r\n[Prt]\r\nPrentari=\xD0\x94\xD0\xBE\xD0\xBC\r\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Prentari")), QStringLiteral("Дом"));
}

// Not kept is said only where the file does not keep the value, and then the file is
// as it was: a file it cannot read whole (it is not rewritten), a letter its encoding
// cannot hold, a line end, a store whose folder cannot be made.
TEST_F(UserSettingsFileTest, NotKeptOnlyWhereTheFileDidNotKeepItAndThenUntouched)
{
    const QString lodz = QStringLiteral("/heima/Łódź/snid.xlsm");
    const struct
    {
        const char *name;
        QByteArray before;
        QString value;
        QString why; // empty: kept
    } cases[] = {
        {"UTF-8 with its mark, kept", "\xEF\xBB\xBF[Almennt]\r\nNafn=\xC3\x9E\xC3\xB3ra\r\n", QStringLiteral("/a.xlsm"), {}},
        {"Windows-1252 with bytes it leaves undefined, kept", "[Almennt]\r\nNafn=\x81\x8D\xDE\r\n",
         QStringLiteral("/a.xlsm"), {}},
        {"UTF-8 with its mark and a byte that is not UTF-8", "\xEF\xBB\xBF[Almennt]\nNafn=J\xF3n\nExcelTemp=x\n",
         QStringLiteral("/a.xlsm"), QStringLiteral("skráin var ekki lesin í heild: lína 2 er ekki gildur UTF-8-texti; "
                                                   "opnaðu skrána í textaritli, lagaðu línuna og vistaðu hana sem UTF-8")},
        {"UTF-16 cut within a letter", QByteArrayLiteral("\xFF\xFE[\0A\0]\0\n\0x\0=\0001\0\n"), QStringLiteral("/a.xlsm"),
         QStringLiteral("skráin var ekki lesin í heild: lína 2 er ekki gildur UTF-16-texti; opnaðu skrána í "
                        "textaritli, lagaðu línuna og vistaðu hana sem UTF-16")},
        {"Windows-1252 and a letter it cannot hold", "[Almennt]\r\nNafn=\xDE\xF3ra\r\n", lodz,
         QStringLiteral("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)")},
        {"a line end", "[Almennt]\n", QStringLiteral("a\nb"), QStringLiteral("skráin getur ekki geymt línuskil í stillingu")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(write(c.before));
        QString why = QStringLiteral("(óbreytt)");
        EXPECT_EQ(korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), c.value, &why),
                  c.why.isEmpty());
        EXPECT_EQ(why.toStdString(), c.why.toStdString());
        if (c.why.isEmpty())
            EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), c.value);
        else
            EXPECT_EQ(bytes(), c.before);
    }

    // The store's folder cannot be made: a file stands where it would be.
    QDir(tmp.filePath(QStringLiteral("Korvall"))).removeRecursively();
    {
        QFile blocker(tmp.filePath(QStringLiteral("Korvall")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QString why;
    EXPECT_FALSE(korvall::saveUserSetting(QStringLiteral("puls"), QStringLiteral("puls"), QStringLiteral("5"), &why));
    EXPECT_EQ(why, QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar"));
}

// A file the earlier store wrote names non-ASCII sections and keys by their code
// (%E1 for "á", %20 for a blank) and escapes its values: what it holds is still read.
TEST_F(UserSettingsFileTest, AFileTheEarlierStoreWroteIsStillRead)
{
    ASSERT_NO_FATAL_FAILURE(write("[Almennt]\nSkr%E1arsafn=/heima/hj\xC3\xA1lp\n\n"
                                  "[S%EDur]\nFr%E1%20svfn=1000-01: K\xC3\xB3pavogur\nEmb%E6tti=411|449\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Síur"), QStringLiteral("Frá svfn")), QStringLiteral("1000-01: Kópavogur"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Síur"), QStringLiteral("Embætti")), QStringLiteral("411|449"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Skráarsafn")), QStringLiteral("/heima/hjálp"));
    // A key the user wrote plainly comes first, and a save writes it plainly.
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Síur"), QStringLiteral("Embætti"), QStringLiteral("410|450")));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Síur"), QStringLiteral("Embætti")), QStringLiteral("410|450"));
}

// Three files as found on users' machines: values the earlier store escaped under keys
// named in plain ASCII, read as it meant them and saved so they read back; a file of
// UTF-8 letters and one byte an editor wrote in the code page, whose bytes are not UTF-8
// throughout and so are the code page's, each UTF-8 letter read as the two signs its
// bytes are there, and a save keeping every other byte; a section written twice, the
// key saved where it stands.
TEST_F(UserSettingsFileTest, FilesTheEarlierStoreAndOtherEditorsLeftAreReadAsMeant)
{
    ASSERT_NO_FATAL_FAILURE(write("[Almennt]\nExcelTemp=C:\\\\Skj\xC3\xB6l\\\\sni\xC3\xB0.xlsm\n"
                                  "Skrarsafn=C:\\Forrit\\Korvall\\\n"
                                  "[Prt]\nPappir=\\\"A4\\\"\nMerki=@@1\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")),
              QStringLiteral("C:\\Skjöl\\snið.xlsm"));
    // Typed by hand: a back-slash that escapes nothing.
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Skrarsafn")),
              QStringLiteral("C:\\Forrit\\Korvall\\"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Pappir")), QStringLiteral("\"A4\""));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Merki")), QStringLiteral("@1"));
    // Saved, each value reads back as given, the escaped ones among them.
    for (const QString &v : {QStringLiteral("\\\\\\\\thjonn\\\\skjol"), QStringLiteral("@@2"), QStringLiteral("\\\"B5\\\""),
                             QStringLiteral("D:\\Hjálp\\")}) {
        SCOPED_TRACE(v.toStdString());
        QString why;
        EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Pappir"), v, &why)) << why.toStdString();
        EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Pappir")), v);
    }

    // One byte (F6, "ö" in the code page) among UTF-8 letters.
    const QByteArray villubaeti("[Almennt]\nSkr\xC3\xA1" "arsafn=/heima/hj\xC3\xA1lp\nExcelTemp=C:\\Skj\xF6l\\a.xlsm\n");
    ASSERT_NO_FATAL_FAILURE(write(villubaeti));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp")), QStringLiteral("C:\\Skjöl\\a.xlsm"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("SkrÃ¡arsafn")), QStringLiteral("/heima/hjÃ¡lp"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Skráarsafn")), QString());
    QString why;
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"),
                                         QStringLiteral("C:\\Skjöl\\ný.xlsm"), &why)) << why.toStdString();
    EXPECT_EQ(bytes(), QByteArray("[Almennt]\nSkr\xC3\xA1" "arsafn=/heima/hj\xC3\xA1lp\nExcelTemp=C:\\Skj\xF6l\\n\xFD.xlsm\n"));

    ASSERT_NO_FATAL_FAILURE(write("[Prt]\nPrentari=HP\n\n[Litir]\nBack=1\n\n[Prt]\nPropfont=Arial\n"));
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Propfont"), QStringLiteral("Times")));
    EXPECT_EQ(bytes(), QByteArray("[Prt]\nPrentari=HP\n\n[Litir]\nBack=1\n\n[Prt]\nPropfont=Times\n"));
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("prt"), QStringLiteral("Litur"), QStringLiteral("2")));
    EXPECT_EQ(bytes(), QByteArray("[Prt]\nPrentari=HP\nLitur=2\n\n[Litir]\nBack=1\n\n[Prt]\nPropfont=Times\n"));
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Prt"), QStringLiteral("Propfont")), QStringLiteral("Times"));
}
