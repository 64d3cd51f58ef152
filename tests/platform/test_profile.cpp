#include "filesizelimit.h"
#include "paths.h"
#include "profile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Profile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[Socket Tvinnir]\r\nServer = hvelvang \r\nLFkorvall=4001\r\n[GRUNNUR]\nLIVE=lifandi\n");
    EXPECT_EQ(profileString(p, "socket tvinnir", "SERVER"), "hvelvang");
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "lfkorvall"), "4001");
    EXPECT_EQ(profileString(p, "grunnur", "live"), "lifandi");
    EXPECT_EQ(profileString(p, "GRUNNUR", "Server", "dflt"), "dflt");
    EXPECT_EQ(profileString(dir.filePath("missing.ini"), "a", "b", "x"), "x");
}

TEST(Profile, WriteCreatesReplacesAndAppendsWithoutEscaping)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("new.ini");
    ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "LFkorvall", "4001"));
    EXPECT_EQ(readFile(p), "[Socket Tvinnir]\nLFkorvall=4001\n");
    ASSERT_TRUE(writeProfileString(p, "socket tvinnir", "lfkorvall", "4002"));
    ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "Server", "Þjónn á Hvelvangi"));
    ASSERT_TRUE(writeProfileString(p, "KORVALL", "AFHENT_TIMABIL", "3"));
    // A file of ASCII is the code page's: the platform's own reader reads it so.
    EXPECT_EQ(readFile(p), QStringEncoder("windows-1252")
                               .encode(QString::fromUtf8("[Socket Tvinnir]\nlfkorvall=4002\nServer=Þjónn á Hvelvangi\n"
                                                         "[KORVALL]\nAFHENT_TIMABIL=3\n")));
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "server"), "Þjónn á Hvelvangi");
}

TEST(Profile, KeyIsAddedToItsSectionBeforeTheNext)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(writeProfileString(p, "a", "z", "3"));
    EXPECT_EQ(readFile(p), "[A]\nx=1\nz=3\n\n[B]\ny=2\n");
}

TEST(Profile, ALineEndInSectionKeyOrValueIsRefusedAndTheFileStays)
{
    QTemporaryDir dir;
    const QByteArray before = "[Socket Tvinnir]\nServer=127.0.0.1\nLFkorvall=4001\nCAFile=ca.pem\n";
    const QString p = writeFile(dir, "Tvinnir.ini", before);
    const struct
    {
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {"Socket Tvinnir", "LFkorvall", "1\nCAFile=/tmp/evil.pem"},
        {"Socket Tvinnir", "LFkorvall", "1\r[GRUNNUR]"},
        {"Socket Tvinnir", "LFkorvall\nCAFile", "x"},
        {"Socket Tvinnir", "LFkorvall\r", "4002"},
        {"Socket Tvinnir]\n[GRUNNUR", "LIVE", "x"},
        {"Socket\rTvinnir", "LFkorvall", "4002"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(writeProfileString(p, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                        QString::fromLatin1(c.value)))
            << c.section << "/" << c.key << "=" << c.value;
        EXPECT_EQ(readFile(p), before) << c.section << "/" << c.key << "=" << c.value;
    }
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "CAFile"), "ca.pem");
}

TEST(Profile, AWriteThatDoesNotFitLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QByteArray before = "[Socket Tvinnir]\nServer=127.0.0.1\nLFkorvall=4001\nCAFile=ca.pem\n";
    const QString p = writeFile(dir, "Tvinnir.ini", before);
    bool written = true;
    {
        const korvall::test::FileSizeLimit fullDisk(16);
        written = writeProfileString(p, "Socket Tvinnir", "LFkorvall", "4002");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(p), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Tvinnir.ini"}); // no leftovers
    ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "LFkorvall", "4002"));
    EXPECT_EQ(profileString(p, "Socket Tvinnir", "LFkorvall"), "4002");
}

// A write the file already holds is not made (a full disk cannot fail it); any other
// write is, down to a key's own case or a quote the value was read without.
TEST(Profile, AWriteTheFileAlreadyHoldsLeavesItAndAnyOtherIsMade)
{
    const QByteArray before = "[Socket Tvinnir]\r\nServer=127.0.0.1\r\nLFkorvall=4001\r\nCAFile=\"ca.pem\"\r\n";
    const struct
    {
        const char *name;
        const char *section, *key, *value;
        QByteArray out; // empty: the file as it was
    } cases[] = {
        {"the same value", "Socket Tvinnir", "LFkorvall", "4001", {}},
        {"the same value, the section named in another case", "SOCKET TVINNIR",
         "LFkorvall", "4001", {}},
        {"another value", "Socket Tvinnir", "LFkorvall", "4002",
         "[Socket Tvinnir]\r\nServer=127.0.0.1\r\nLFkorvall=4002\r\nCAFile=\"ca.pem\"\r\n"},
        {"the key in another case", "Socket Tvinnir", "lfkorvall", "4001",
         "[Socket Tvinnir]\r\nServer=127.0.0.1\r\nlfkorvall=4001\r\nCAFile=\"ca.pem\"\r\n"},
        {"the value read without its quotes", "Socket Tvinnir", "CAFile", "ca.pem",
         "[Socket Tvinnir]\r\nServer=127.0.0.1\r\nLFkorvall=4001\r\nCAFile=ca.pem\r\n"},
        {"a key the section lacks", "Socket Tvinnir", "PortServer", "4001",
         "[Socket Tvinnir]\r\nServer=127.0.0.1\r\nLFkorvall=4001\r\nCAFile=\"ca.pem\"\r\nPortServer=4001\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString p = writeFile(dir, "Tvinnir.ini", before);
        bool written = false;
        {
            const korvall::test::FileSizeLimit fullDisk(16);
            written = writeProfileString(p, c.section, c.key, c.value);
        }
        EXPECT_EQ(written, c.out.isEmpty());
        EXPECT_EQ(readFile(p), before);
        if (c.out.isEmpty())
            continue;
        ASSERT_TRUE(writeProfileString(p, c.section, c.key, c.value));
        EXPECT_EQ(readFile(p), c.out);
        EXPECT_EQ(profileString(p, c.section, c.key), c.value);
    }
}

TEST(Profile, ReadsAWindows1252File)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "t.ini", "[Prt]\nPrentari=Prentari \xde\xf3r\xf0\x61r\n");
    EXPECT_EQ(profileString(p, "Prt", "Prentari"), QString::fromUtf8("Prentari Þórðar"));
}

// A file without a mark is UTF-8 when its bytes are UTF-8 throughout and hold a letter
// beyond ASCII, else Windows-1252 throughout: a UTF-8 letter beside a byte an editor
// saved in the code page reads as the two signs its bytes are in the code page. In a
// file with UTF-8's mark, a byte that makes no UTF-8 letter reads as none (U+FFFD),
// never as a letter of another code page.
TEST(Profile, AFilesEncodingIsTakenFromItsLetters)
{
    const struct
    {
        const char *name;
        QByteArray in;
        QStringList values; // of the keys a, b in section [s]
    } cases[] = {
        {"UTF-8", "[s]\na=J\xC3\xB3n\nb=\xC3\x9E\xC3\xB3r\xC3\xB0ur\n", {"Jón", "Þórður"}},
        {"Windows-1252", "[s]\na=J\xF3n\nb=\xDE\xF3r\xF0ur\n", {"Jón", "Þórður"}},
        {"UTF-8 letters with as many bytes of the code page", "[s]\na=J\xC3\xB3n\nb=Skj\xF6l\n", {"JÃ³n", "Skjöl"}},
        {"UTF-8 letters with more bytes of the code page", "[s]\na=J\xC3\xB3n\nb=\xDE\xF3r\xF0ur\n", {"JÃ³n", "Þórður"}},
        {"a byte of the code page beside a UTF-8 letter on one line", "[s]\na=J\xC3\xB3n \xDE\xF3r\nb=1\n",
         {"JÃ³n Þór", "1"}},
        {"UTF-8 with its mark and a stray byte", "\xEF\xBB\xBF[s]\na=J\xF3n\nb=\xC3\xA1\n", {"J\uFFFDn", "á"}},
        {"Windows-1252 signs and letters that make no UTF-8 letter", "[s]\na=\x84J\xF3n\x93\nb=\xC1\x80 \xE6\x96\n",
         {"„Jón“", "Á€ æ–"}},
        // A capital before a closing quote, and a small letter before two signs, happen
        // to form UTF-8 sequences (D0 94, E1 96 93) of letters the code page has not.
        {"Windows-1252 where letters and signs happen to form UTF-8 sequences",
         "[s]\na=\x84H\xDASI\xD0\x94\nb=\xDE\xF3r \xE1\x96\x93\n", {"„HÚSIÐ”", "Þór á–“"}},
        {"UTF-8 with its mark and a line saved in the code page whose letters form a sequence",
         "\xEF\xBB\xBF[s]\na=\x84H\xDASI\xD0\x94\nb=\xC3\xA1\n", {"\uFFFDH\uFFFDSIД", "á"}},
        {"a UTF-8 file of letters the code page has not", "[s]\na=\xD0\x94\xD0\xBE\xD0\xBC\nb=\xC5\x81\xC3\xB3" "d\xC5\xBA\n",
         {"Дом", "Łódź"}},

    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString p = writeFile(dir, "t.ini", c.in);
        EXPECT_EQ(profileString(p, "s", "a"), c.values.at(0));
        EXPECT_EQ(profileString(p, "s", "b"), c.values.at(1));
    }
}

// A file with UTF-8's mark and a letter saved in the code page is not read whole: the
// user's own store does not write over it, the refusal names the line and what it is
// not, and says what to do; the file stays as it was. Without the mark the same bytes
// are not UTF-8 throughout, so the file is the code page's whole and is written in it.
// A UTF-8 file whole is written.
TEST(Profile, AFileInTwoEncodingsIsToldByItsLine)
{
    const QByteArray mixed("\xEF\xBB\xBF[Almennt]\nNafn=J\xC3\xB3n\nExcelTemp=C:\\Skj\xF6l\\a.xlsm\n");
    QTemporaryDir dir;
    const QString p = writeFile(dir, "Korvall.ini", mixed);
    QString why;
    EXPECT_EQ(writeUserProfileStrings(p, "Almennt", {{"Nafn", "Jóna"}}, &why), ProfileWrite::NotRead);
    EXPECT_EQ(why, QString::fromUtf8("skráin var ekki lesin í heild: lína 3 er ekki gildur UTF-8-texti; opnaðu skrána "
                                     "í textaritli, lagaðu línuna og vistaðu hana sem UTF-8"));
    EXPECT_EQ(readFile(p), mixed);
    const QString unmarked = writeFile(dir, "omerkt.ini", mixed.mid(3));
    EXPECT_EQ(writeUserProfileStrings(unmarked, "Almennt", {{"Nafn", "Jóna"}}, &why), ProfileWrite::Written)
        << qPrintable(why);
    EXPECT_EQ(readFile(unmarked), QByteArray("[Almennt]\nNafn=J\xF3na\nExcelTemp=C:\\Skj\xF6l\\a.xlsm\n"));
    const QString whole = writeFile(dir, "heil.ini", "[Almennt]\nNafn=J\xC3\xB3n\n");
    EXPECT_EQ(writeUserProfileStrings(whole, "Almennt", {{"Nafn", "Jóna"}}, &why), ProfileWrite::Written);
    EXPECT_EQ(readFile(whole), QByteArray("[Almennt]\nNafn=J\xC3\xB3na\n"));
}

// A Windows-1252 file whose path holds „HÚSIÐ” (its Ð and ” happen to form a UTF-8
// sequence) reads as written, and the user's own store writes into it in its code page:
// the lines it keeps keep their bytes, and the file reads back as written.
TEST(Profile, AWindows1252FileIsKeptWhateverUtf8SequenceItsLettersForm)
{
    const QByteArray ansi("[Almennt]\r\nExcelTemp=C:\\Skj\xF6l\\\x84H\xDASI\xD0\x94\\snid.xlsm\r\n");
    QTemporaryDir dir;
    const QString p = writeFile(dir, "Korvall.ini", ansi);
    EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), QString::fromUtf8("C:\\Skjöl\\„HÚSIÐ”\\snid.xlsm"));
    QString why;
    EXPECT_EQ(writeUserProfileStrings(p, "Almennt", {{"Nafn", "Þórður"}}, &why), ProfileWrite::Written) << qPrintable(why);
    EXPECT_EQ(readFile(p), ansi + "Nafn=\xDE\xF3r\xF0ur\r\n");
    EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), QString::fromUtf8("C:\\Skjöl\\„HÚSIÐ”\\snid.xlsm"));
    EXPECT_EQ(profileString(p, "Almennt", "Nafn"), QString::fromUtf8("Þórður"));
    const QString nytt = QString::fromUtf8("C:\\Skjöl\\„HÚSIÐ”\\nytt.xlsm");
    EXPECT_EQ(writeUserProfileStrings(p, "Almennt", {{"ExcelTemp", nytt}}, &why), ProfileWrite::Written) << qPrintable(why);
    EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), nytt);
    EXPECT_TRUE(readFile(p).startsWith("[Almennt]\r\nExcelTemp=C:\\Skj\xF6l\\\x84H\xDASI\xD0\x94\\nytt.xlsm\r\n"));
}

// A Windows-1252 file whose only letters beyond ASCII, a capital before a sign, happen
// to form a UTF-8 sequence (Ð– as Ж, Ó” as Ӕ) holds nothing that tells it from UTF-8:
// it reads as UTF-8, and the user's store writes into it in UTF-8, every byte of the
// line it does not write kept.
TEST(Profile, AWindows1252FileWhoseLettersAllPairIntoUtf8ReadsAsUtf8)
{
    const struct
    {
        QByteArray slod;
        const char *texti;
    } cases[] = {
        {"C:\\SAMSKIPTI\xD0\x96" "2021\\snid.xlsm", "C:\\SAMSKIPTIЖ2021\\snid.xlsm"},
        {"C:\\K\xD3\x94", "C:\\KӔ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texti);
        const QByteArray ansi("[Almennt]\r\nExcelTemp=" + c.slod + "\r\n");
        QTemporaryDir dir;
        const QString p = writeFile(dir, "Korvall.ini", ansi);
        EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), QString::fromUtf8(c.texti));
        QString why;
        EXPECT_EQ(writeUserProfileStrings(p, "Almennt", {{"Nafn", "Þórður"}}, &why), ProfileWrite::Written)
            << qPrintable(why);
        EXPECT_EQ(readFile(p), ansi + "Nafn=\xC3\x9E\xC3\xB3r\xC3\xB0ur\r\n");
        EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), QString::fromUtf8(c.texti));
    }
}

// The settings files a user may hold, each read in the one code page its bytes allow:
// "Łukasz" in UTF-8 without a mark, a small ł and ś in UTF-8, the Windows-1252 files
// whose bytes beyond ASCII all happen to pair into UTF-8 (read so), one that holds such
// a pair beside a sign that pairs with nothing (the code page's), UTF-8 letters beside a
// line an editor saved in the code page (the code page's throughout), Windows-1252 with
// Icelandic letters, UTF-8 with its mark, ASCII. A path a user types (ASCII, Icelandic
// letters) is saved into each and reads back, every line it does not write kept byte for
// byte; a path through a folder named in a letter the code page lacks is saved into each
// file in UTF-8, and a file in the code page refuses it with that true cause, unchanged.
TEST(Profile, EachSettingsFileIsReadAsItsBytesCanOnlyBeAndTakesThePathsTyped)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList values; // of Nafn, and Stadur when given
        bool utf8;
    } files[] = {
        {"Łukasz in UTF-8 without a mark", "[Almennt]\r\nNafn=\xC5\x81ukasz\r\n", {"Łukasz"}, true},
        {"a small ł and ś in UTF-8", "[Almennt]\r\nNafn=\xC5\x82ukasz \xC5\x9Bliwa\r\n", {"łukasz śliwa"}, true},
        {"Windows-1252, Ð– alone, read as Ж", "[Almennt]\r\nNafn=C:\\SAMSKIPTI\xD0\x96" "2021\\snid.xlsm\r\n",
         {"C:\\SAMSKIPTIЖ2021\\snid.xlsm"}, true},
        {"Windows-1252, Ó” alone, read as Ӕ", "[Almennt]\r\nNafn=C:\\K\xD3\x94\r\n", {"C:\\KӔ"}, true},
        {"Windows-1252, „HÚSIÐ” forming Д", "[Almennt]\r\nNafn=\x84H\xDASI\xD0\x94\r\n", {"„HÚSIÐ”"}, false},
        {"UTF-8 letters with a line saved in the code page",
         "[Almennt]\r\nNafn=\xC5\x82ukasz\r\nStadur=J\xF3n \xDE\xF3r\r\n", {"Å‚ukasz", "Jón Þór"}, false},
        {"UTF-8 letters, the code page's line first", "[Almennt]\r\nStadur=J\xF3n\r\nNafn=\xC5\x82ukasz\r\n",
         {"Å‚ukasz", "Jón"}, false},
        {"Windows-1252 with Icelandic letters", "[Almennt]\r\nNafn=\xDE\xF3r\xF0ur\r\n", {"Þórður"}, false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[Almennt]\r\nNafn=\xD0\x94\xD0\xBE\xD0\xBC\r\n", {"Дом"}, true},
        {"ASCII", "[Almennt]\r\nNafn=Jon\r\n", {"Jon"}, false},
    };
    const QString typed[] = {QStringLiteral("C:\\Snid\\skraning.xlsm"), QString::fromUtf8("C:\\Skjöl\\Þóra\\snið.xlsm")};
    const QString lodz = QString::fromUtf8("C:\\Łódź\\snid.xlsm");
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        for (const QString &slod : {typed[0], typed[1], lodz}) {
            SCOPED_TRACE(slod.toStdString());
            QTemporaryDir dir;
            const QString p = writeFile(dir, "dovazu.ini", f.bytes);
            EXPECT_EQ(profileString(p, "Almennt", "Nafn"), f.values.at(0));
            if (f.values.size() > 1) {
                EXPECT_EQ(profileString(p, "Almennt", "Stadur"), f.values.at(1));
            }
            QString why;
            const bool saved = writeProfileString(p, "Almennt", "ExcelTemp", slod, &why);
            if (slod == lodz && !f.utf8) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(why, QString::fromUtf8("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)"));
                EXPECT_EQ(readFile(p), f.bytes);
                continue;
            }
            EXPECT_TRUE(saved) << qPrintable(why);
            EXPECT_EQ(profileString(p, "Almennt", "ExcelTemp"), slod);
            EXPECT_EQ(profileString(p, "Almennt", "Nafn"), f.values.at(0));
            if (f.values.size() > 1) {
                EXPECT_EQ(profileString(p, "Almennt", "Stadur"), f.values.at(1));
            }
            // The lines written before, byte for byte, and the new one after them.
            EXPECT_TRUE(readFile(p).startsWith(f.bytes)) << readFile(p).toHex().constData();
        }
    }
}

TEST(Paths, FindsFileWithoutRegardToCase)
{
    QTemporaryDir dir;
    writeFile(dir, "tvinnir.ini", "[x]\n");
    EXPECT_EQ(findFileNoCase(dir.path(), "Tvinnir.ini"), dir.filePath("tvinnir.ini"));
    EXPECT_EQ(findFileNoCase(dir.path(), "dovazu.ini"), dir.filePath("dovazu.ini"));
}

TEST(Paths, ConfigFolderFollowsXdgConfigHome)
{
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/kv-test-config");
    EXPECT_EQ(configFolder(), "/tmp/kv-test-config/korvall/");
    qputenv("XDG_CONFIG_HOME", old);
}

namespace {

QByteArray utf16(const QString &text, bool little, bool bom)
{
    QByteArray out;
    if (bom)
        out = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(little ? lo : hi).append(little ? hi : lo);
    }
    return out;
}

} // namespace

// A settings file saved by another editor comes back in its own form: the encoding,
// its byte-order mark, its line ends and every line the client does not write.
TEST(Profile, AWriteKeepsTheFilesEncodingLineEndsAndOtherLines)
{
    const QString before = QString::fromUtf8("; Stillingar Þóru\r\n[Socket Tvinnir]\r\nServer = hvelvang \r\n"
                                             "LFkorvall=4001\r\n\r\n[KORVALL]\r\nAFHENT_TIMABIL=3\r\n");
    const QString after = QString::fromUtf8("; Stillingar Þóru\r\n[Socket Tvinnir]\r\nServer = hvelvang \r\n"
                                            "LFkorvall=4002\r\n\r\n[KORVALL]\r\nAFHENT_TIMABIL=3\r\n");
    const auto lf = [](QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); };
    const auto ansi = [](const QString &s) {
        QStringEncoder toAnsi("windows-1252");
        return QByteArray(toAnsi.encode(s));
    };
    const struct
    {
        const char *name;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"UTF-8, CR LF", before.toUtf8(), after.toUtf8()},
        {"UTF-8 with its mark, LF", "\xEF\xBB\xBF" + lf(before).toUtf8(), "\xEF\xBB\xBF" + lf(after).toUtf8()},
        {"Windows-1252, CR LF", ansi(before), ansi(after)},
        {"UTF-16 LE with its mark", utf16(before, true, true), utf16(after, true, true)},
        {"UTF-16 BE with its mark", utf16(before, false, true), utf16(after, false, true)},
        {"UTF-16 LE without a mark, LF", utf16(lf(before), true, false), utf16(lf(after), true, false)},
        {"no line end after the last line", before.chopped(2).toUtf8(), after.chopped(2).toUtf8()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString p = writeFile(dir, "Tvinnir.ini", c.in);
        EXPECT_EQ(profileString(p, "Socket Tvinnir", "Server"), "hvelvang");
        EXPECT_EQ(profileString(p, "korvall", "afhent_timabil"), "3");
        ASSERT_TRUE(writeProfileString(p, "Socket Tvinnir", "LFkorvall", "4002"));
        EXPECT_EQ(readFile(p), c.out);
        EXPECT_EQ(profileString(p, "Socket Tvinnir", "LFkorvall"), "4002");
    }
}

TEST(Profile, QuotesCommentsAndWhatACodePageFileCannotHold)
{
    QTemporaryDir dir;
    const QString p = writeFile(dir, "dovazu.ini",
                                "[Excel] ; sniðmát\n"
                                "Template=\"C:\\Sniðmát\\skraning.xlt\"\n"
                                "Slod='  /heima/þóra '\n"
                                "Prentari=HP ; á 2. hæð\n"
                                "Half=\"opið\n");
    EXPECT_EQ(profileString(p, "Excel", "Template"), QString::fromUtf8("C:\\Sniðmát\\skraning.xlt"));
    EXPECT_EQ(profileString(p, "Excel", "Slod"), QString::fromUtf8("  /heima/þóra "));
    EXPECT_EQ(profileString(p, "Excel", "Prentari"), QString::fromUtf8("HP ; á 2. hæð"));
    EXPECT_EQ(profileString(p, "Excel", "Half"), QString::fromUtf8("\"opið"));
    // The section is found, not added a second time.
    ASSERT_TRUE(writeProfileString(p, "excel", "Nytt", "1"));
    EXPECT_EQ(QString::fromUtf8(readFile(p)).count(QStringLiteral("[Excel]")), 1);
    EXPECT_EQ(profileString(p, "Excel", "Nytt"), "1");

    // A value the code page cannot hold leaves a Windows-1252 file as it was.
    const QByteArray ansiBefore = "[Prt]\nPrentari=\xde\xf3ra\n";
    const QString q = writeFile(dir, "prt.ini", ansiBefore);
    EXPECT_FALSE(writeProfileString(q, "Prt", "Prentari", QString::fromUtf8("Łódź")));
    EXPECT_EQ(readFile(q), ansiBefore);
    ASSERT_TRUE(writeProfileString(q, "Prt", "Prentari", QString::fromUtf8("Þórður")));
    EXPECT_EQ(readFile(q), QByteArray("[Prt]\nPrentari=\xde\xf3r\xf0ur\n"));
}

// What a write does not write stays byte for byte: every line's own end (a lone CR
// too), a byte that is not of the file's encoding, the encoding itself. What a file
// cannot hold, or what would leave it unreadable, is not written.
TEST(Profile, AWriteChangesTheLineItWritesAndNothingElse)
{
    const QString lodz = QString::fromUtf8("Łódź");
    const struct
    {
        const char *name;
        QByteArray in;
        const char *section, *key;
        QString value;
        QByteArray out; // empty: not written, the file as it was
    } cases[] = {
        {"CR alone ends the lines", "[A]\rx=1\ry=2\r", "A", "y", "3", "[A]\rx=1\ry=3\r"},
        {"CR alone, a key added", "[A]\rx=1\r[B]\r", "a", "z", "3", "[A]\rx=1\rz=3\r[B]\r"},
        {"CR alone, a section added after a last line without its end", "[A]\rx=1", "B", "z", "3",
         "[A]\rx=1\r[B]\rz=3\r"},
        {"mixed line ends", "[A]\r\nx=1\ny=2\r[B]\r\nw=0", "A", "y", "5", "[A]\r\nx=1\ny=5\r[B]\r\nw=0"},
        {"mixed, a key added ends as the file's first line", "[A]\nx=1\r\n[B]\r\n", "A", "z", "2",
         "[A]\nx=1\r\nz=2\n[B]\r\n"},
        {"UTF-8 with a mark and a byte that is not UTF-8", "\xEF\xBB\xBF[A]\nnafn=J\xF3n \xC3\xBE\nx=1\n", "A", "x",
         "2", "\xEF\xBB\xBF[A]\nnafn=J\xF3n \xC3\xBE\nx=2\n"},
        {"UTF-8 without a mark stays UTF-8", "[A]\nnafn=\xC3\x9E\xC3\xB3ra\nx=1\n", "A", "x", QString::fromUtf8("Ð"),
         "[A]\nnafn=\xC3\x9E\xC3\xB3ra\nx=\xC3\x90\n"},
        {"ASCII alone takes the code page", "[A]\r\nx=1\r\n", "A", "x", QString::fromUtf8("Þóra"),
         "[A]\r\nx=\xDE\xF3ra\r\n"},
        {"ASCII alone, a value the code page cannot hold", "[A]\r\nx=1\r\n", "A", "x", lodz, {}},
        {"the code page with bytes it leaves undefined", "[A]\nn=\x81\x8D\xDE\nx=1\n", "A", "x", "2",
         "[A]\nn=\x81\x8D\xDE\nx=2\n"},
        {"UTF-16 with a mark, CR alone", utf16("[A]\rx=1\r", true, true), "A", "x", "2",
         utf16("[A]\rx=2\r", true, true)},
        {"UTF-16 without a mark, a value that would leave it unreadable", utf16("[A]\nx=1\n", true, false), "A",
         "x", QString::fromUtf8("Ł").repeated(24), {}},
        {"UTF-16 without a mark, a value it reads back", utf16("[A]\nx=1\n", false, false), "A", "x", lodz,
         utf16(QStringLiteral("[A]\nx=") + lodz + QStringLiteral("\n"), false, false)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString p = writeFile(dir, "t.ini", c.in);
        const QString before = profileString(p, c.section, c.key);
        EXPECT_EQ(writeProfileString(p, c.section, c.key, c.value), !c.out.isEmpty());
        EXPECT_EQ(readFile(p), c.out.isEmpty() ? c.in : c.out);
        EXPECT_EQ(profileString(p, c.section, c.key), c.out.isEmpty() ? before : c.value);
    }
}

// A write refused says why in words the user is shown beside the setting: the first
// character the file's encoding cannot hold (a path through a folder named in a letter
// outside the code page), a line end, a file that would not read back, a file that
// cannot be written. A write made leaves the reason empty.
TEST(Profile, ARefusedWriteSaysWhy)
{
    const struct
    {
        const char *name;
        QByteArray in;
        const char *file; // where the write goes, in the folder; "t.ini" is the file written first
        QString value;
        QString reason; // the reason's start; empty: written
    } cases[] = {
        {"a folder named in a letter the code page lacks", "[Almennt]\nExcelTemp=\n", "t.ini",
         QString::fromUtf8("/heima/Łódź/snid.xlsm"), QString::fromUtf8("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)")},
        {"a letter beyond the first plane", "[Almennt]\n", "t.ini", QString::fromUtf8("snið 😀"),
         QString::fromUtf8("skráin getur ekki geymt stafinn „😀“ (Windows-1252)")},
        {"a character that shows nothing, by its number", "[Almennt]\n", "t.ini", QString(QChar(0x200B)),
         QString::fromUtf8("skráin getur ekki geymt stafinn U+200B (Windows-1252)")},
        {"a blank, by its number", "[Almennt]\n", "t.ini", QStringLiteral("a") + QChar(0x2028),
         QString::fromUtf8("skráin getur ekki geymt stafinn U+2028 (Windows-1252)")},
        {"a line end", "[Almennt]\n", "t.ini", QStringLiteral("a\nb"),
         QString::fromUtf8("skráin getur ekki geymt línuskil í stillingu")},
        {"UTF-16 without a mark that would no longer read as UTF-16", utf16("[Almennt]\nExcelTemp=1\n", true, false), "t.ini",
         QString::fromUtf8("Ł").repeated(24),
         QString::fromUtf8("skráin yrði ekki lesin aftur eins og hún væri skrifuð (UTF-16)")},
        {"a file in a folder that is not there", "[Almennt]\n", "engin/t.ini", QStringLiteral("1"),
         QString::fromUtf8("skráin var ekki skrifuð: ")},
        {"written", "[Almennt]\n", "t.ini", QString::fromUtf8("/heima/Þóra/snid.xlsm"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeFile(dir, "t.ini", c.in);
        QString reason = QStringLiteral("from before");
        const QString p = dir.filePath(QString::fromLatin1(c.file));
        EXPECT_EQ(writeProfileString(p, "Almennt", "ExcelTemp", c.value, &reason), c.reason.isEmpty());
        // A file not written says the system's own words after the reason.
        if (c.reason.endsWith(QLatin1String(": "))) {
            EXPECT_TRUE(reason.startsWith(c.reason) && reason.size() > c.reason.size()) << reason.toStdString();
        } else {
            EXPECT_EQ(reason, c.reason);
        }
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(readFile(dir.filePath("t.ini")), c.in);
        }
    }
}

namespace {

enum class Saved { Ansi, Utf8, Utf8Mark };

const char *savedName(Saved form)
{
    switch (form) {
    case Saved::Ansi: return "Windows-1252";
    case Saved::Utf8: return "UTF-8 without a mark";
    case Saved::Utf8Mark: return "UTF-8 with its mark";
    }
    return "";
}

// Lines as an editor on the platform saves them: in the code page or in UTF-8, behind
// UTF-8's mark or not, each line ended by CR LF.
QByteArray saved(Saved form, const QStringList &lines)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    switch (form) {
    case Saved::Ansi: {
        QStringEncoder toAnsi("windows-1252");
        const QByteArray bytes = toAnsi.encode(text);
        EXPECT_FALSE(toAnsi.hasError()) << text.toStdString();
        return bytes;
    }
    case Saved::Utf8: return text.toUtf8();
    case Saved::Utf8Mark: return "\xEF\xBB\xBF" + text.toUtf8();
    }
    return {};
}

const QString kIcelandicLetters = QStringLiteral("áéíóúýþæöðÁÉÍÓÚÝÞÆÖÐ");

// Every sign of the code page beyond ASCII: its characters that are no letter, save
// the bytes it leaves undefined (which no editor writes for a sign).
QString codePageSigns()
{
    QByteArray high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += char(b);
    const QString all = QStringDecoder("windows-1252").decode(high);
    QString signs;
    for (const QChar c : all)
        if (!c.isLetter() && c.category() != QChar::Other_Control)
            signs += c;
    return signs;
}

// The letters of a block of Unicode.
QString lettersOf(char16_t from, char16_t to)
{
    QString letters;
    for (char16_t u = from; u <= to; ++u)
        if (QChar(u).isLetter())
            letters += QChar(u);
    return letters;
}

// One settings file: its lines, the value of each key of [Almennt] as written, and
// the failures of what is asked of it, gathered, since a table of a thousand files
// must not bury its first failure under the rest.
struct SettingsFile
{
    QString name;
    Saved form;
    QStringList lines;

    QString valueOf(const QString &key) const
    {
        for (const QString &line : lines)
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        return QString();
    }
    SettingsFile with(const QString &key, const QString &value) const
    {
        SettingsFile after = *this;
        for (QString &line : after.lines)
            if (line.startsWith(key + QLatin1Char('=')))
                line = key + QLatin1Char('=') + value;
        return after;
    }
    QStringList keys() const
    {
        QStringList keys;
        bool inAlmennt = false;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1Char('[')))
                inAlmennt = line == QLatin1String("[Almennt]");
            else if (inAlmennt && line.contains(QLatin1Char('=')))
                keys << line.section(QLatin1Char('='), 0, 0);
        }
        return keys;
    }
};

void expectEach(const QStringList &failures, qsizetype files)
{
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << files << " files failed; the first:\n"
                                    << failures.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// Reads every key of f as written; saves another key, and the key named, each keeping
// every other byte; refuses a letter its code page cannot hold, naming the letter and
// the code page, the file untouched. What went otherwise, in failures.
void readAndSave(const SettingsFile &f, const QString &otherKey, const QString &otherValue, const QString &key,
                 const QString &value, QStringList &failures)
{
    QTemporaryDir dir;
    const QByteArray before = saved(f.form, f.lines);
    const QString p = writeFile(dir, "Korvall.ini", before);
    const auto fail = [&](const QString &what) { failures << f.name + QStringLiteral(": ") + what; };
    const auto readsAsWritten = [&](const SettingsFile &model) {
        for (const QString &k : model.keys()) {
            const QString read = profileString(p, QStringLiteral("Almennt"), k);
            if (read != model.valueOf(k)) {
                fail(QStringLiteral("%1 reads „%2“, written „%3“").arg(k, read, model.valueOf(k)));
                return false;
            }
        }
        return true;
    };
    if (!readsAsWritten(f))
        return;

    // The user's own store, another key of the section.
    QString why;
    const SettingsFile other = f.with(otherKey, otherValue);
    if (writeUserProfileStrings(p, QStringLiteral("Almennt"), {{otherKey, otherValue}}, &why) != ProfileWrite::Written)
        return fail(QStringLiteral("the save of %1 refused: %2").arg(otherKey, why));
    if (readFile(p) != saved(f.form, other.lines))
        return fail(QStringLiteral("the save of %1 left %2").arg(otherKey, QString::fromLatin1(readFile(p).toHex(' '))));
    if (!readsAsWritten(other))
        return;

    // A shared file's write, the key named.
    const SettingsFile after = other.with(key, value);
    if (!writeProfileString(p, QStringLiteral("Almennt"), key, value, &why))
        return fail(QStringLiteral("the save of %1 refused: %2").arg(key, why));
    if (readFile(p) != saved(f.form, after.lines))
        return fail(QStringLiteral("the save of %1 left %2").arg(key, QString::fromLatin1(readFile(p).toHex(' '))));
    if (!readsAsWritten(after))
        return;

    // A letter the code page lacks, by both roads.
    if (f.form != Saved::Ansi)
        return;
    const QString lodz = value + QStringLiteral("\\Łódź");
    const QString told = QStringLiteral("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)");
    if (writeProfileString(p, QStringLiteral("Almennt"), key, lodz, &why) || why != told)
        return fail(QStringLiteral("Łódź: %1").arg(why));
    if (writeUserProfileStrings(p, QStringLiteral("Almennt"), {{key, lodz}}, &why) != ProfileWrite::NotHeld || why != told)
        return fail(QStringLiteral("Łódź in the user's store: %1").arg(why));
    if (readFile(p) != saved(f.form, after.lines))
        fail(QStringLiteral("refused, the file changed"));
}

} // namespace

// A file in the code page as its editors write it, with every Icelandic letter before
// every sign of the code page ("Æ–", "É…", "Ð„") in a path among other Icelandic text:
// the whole file is the code page's, whatever UTF-8 sequence a letter and a sign happen
// to form, be the pair on a line of its own or beside Icelandic letters. Every value
// reads as written, each save keeps every byte but its key's line, and a letter the
// code page lacks is refused naming it and the code page.
TEST(Profile, EveryIcelandicLetterBeforeEverySignReadsAndSavesInTheCodePage)
{
    const QString signs = codePageSigns();
    ASSERT_GE(signs.size(), 40) << signs.toStdString();
    ASSERT_TRUE(signs.contains(QStringLiteral("–")) && signs.contains(QStringLiteral("€"))
                && signs.contains(QStringLiteral("„")) && signs.contains(QStringLiteral("²")));
    QStringList failures;
    qsizetype files = 0;
    for (const QChar letter : kIcelandicLetters) {
        for (const QChar sign : signs) {
            const QString pair = QString(letter) + sign;
            // The pair alone on its line, the Icelandic text elsewhere in the file.
            const SettingsFile apart{QStringLiteral("„%1“ apart").arg(pair), Saved::Ansi,
                                     {QStringLiteral("; Stillingar Þórðar"), QStringLiteral("[Almennt]"),
                                      QStringLiteral("Nafn=Þórður Ævarsson"),
                                      QStringLiteral("ExcelTemp=C:\\FR") + pair + QStringLiteral("2021\\snid.xlsm"),
                                      QStringLiteral("[puls]"), QStringLiteral("puls=5")}};
            // The pair among Icelandic letters on its line, the sign leading too.
            const SettingsFile among{QStringLiteral("„%1“ among").arg(pair), Saved::Ansi,
                                     {QStringLiteral("[Almennt]"),
                                      QStringLiteral("ExcelTemp=C:\\Skjöl\\SAMSKIPTI") + pair + sign
                                          + QStringLiteral("2021\\snið.xlsm"),
                                      QStringLiteral("Nafn=Jón"), QStringLiteral("Prentari=HP ") + sign + QStringLiteral("á 2. hæð ") + pair
                                          + QStringLiteral("2021")}};
            for (const SettingsFile &f : {apart, among}) {
                ++files;
                readAndSave(f, QStringLiteral("Nafn"), QStringLiteral("Þóra Ævarsdóttir"), QStringLiteral("ExcelTemp"),
                            QStringLiteral("D:\\Sniðmát\\%1\\nýtt.xlsm").arg(pair), failures);
            }
        }
    }
    expectEach(failures, files);
}

// UTF-8, behind its mark or not, in the Latin, Greek and Cyrillic scripts (every letter
// of each block, alone and with a sign of the code page, and each letter alone in a
// file), and a real mix of them all with Icelandic text and ASCII: every value reads as
// written and each save keeps every byte but its key's line, in UTF-8, whatever script
// the value is in.
TEST(Profile, Utf8FilesOfEveryScriptReadAndSaveAsWritten)
{
    const QString signs = codePageSigns();
    const struct
    {
        const char *name;
        QString letters;
        QString value; // saved into the file
    } scripts[] = {
        {"Latin-1 letters", lettersOf(0xC0, 0xFF), QStringLiteral("C:\\Skjöl\\Þórður\\snið.xlsm")},
        {"Latin Extended-A", lettersOf(0x100, 0x17F), QStringLiteral("C:\\Łódź\\Ő\\snid.xlsm")},
        {"Latin Extended-B", lettersOf(0x180, 0x24F), QStringLiteral("C:\\FRƖ2021\\snid.xlsm")},
        {"Greek", lettersOf(0x370, 0x3FF), QStringLiteral("C:\\Χρήστες\\Ελένη\\σχέδιο.xlsm")},
        {"Cyrillic", lettersOf(0x400, 0x4FF), QStringLiteral("C:\\Users\\Ольга\\Ёлка.xlsm")},
        {"a real mix", QStringLiteral("Þórður Ævarsson, Łukasz Śliwa, Ελένη, Ольга Жукова, „HÚSIД – 20 m² € ©"),
         QStringLiteral("C:\\Ольга\\Þóra\\Ελένη – Łódź\\snið.xlsm")},
        {"Cyrillic names", QStringLiteral("ОльгаЖуковаИванПетров"), QStringLiteral("C:\\Users\\Ольга\\snid.xlsm")},
    };
    QStringList failures;
    qsizetype files = 0;
    for (const auto &s : scripts) {
        for (const Saved form : {Saved::Utf8, Saved::Utf8Mark}) {
            // The letters alone (a name in Cyrillic, "C:\Users\Ольга"), and each line
            // with a sign of the code page.
            for (const bool withSigns : {false, true}) {
                SettingsFile f{QStringLiteral("%1, %2%3")
                                   .arg(QString::fromUtf8(s.name), QString::fromLatin1(savedName(form)),
                                        withSigns ? QStringLiteral(", signs") : QString()),
                               form,
                               {QStringLiteral("; %1").arg(s.letters.left(12)), QStringLiteral("[Almennt]"),
                                QStringLiteral("Nafn=Jon"),
                                QStringLiteral("ExcelTemp=C:\\Users\\%1\\snid.xlsm").arg(s.letters.mid(3, 5))}};
                // Every letter of the block, in lines of 16 (within brackets: the reader
                // trims a value's blanks).
                for (qsizetype i = 0, n = 0; i < s.letters.size(); i += 16, ++n)
                    f.lines << QStringLiteral("Lina%1=(%2%3)")
                                   .arg(n)
                                   .arg(s.letters.mid(i, 16),
                                        withSigns ? QString(signs.at(n % signs.size())) : QString());
                f.lines << QStringLiteral("[puls]") << QStringLiteral("puls=5");
                ++files;
                readAndSave(f, QStringLiteral("Nafn"), s.letters.left(8), QStringLiteral("ExcelTemp"), s.value, failures);
            }
        }
        // Each letter alone in a file without a mark: a name of that one letter beyond
        // ASCII is UTF-8 whatever its bytes.
        for (const QChar letter : s.letters) {
            if (!letter.isLetter() || letter.unicode() < 0x80)
                continue;
            const SettingsFile f{QStringLiteral("„%1“ alone").arg(letter), Saved::Utf8,
                                 {QStringLiteral("[Almennt]"), QStringLiteral("Nafn=Jon"),
                                  QStringLiteral("ExcelTemp=C:\\Users\\") + letter + QStringLiteral("\\snid.xlsm")}};
            ++files;
            readAndSave(f, QStringLiteral("Nafn"), QString(letter) + QStringLiteral("on"), QStringLiteral("ExcelTemp"),
                        s.value, failures);
        }
    }
    expectEach(failures, files);
}

// The one case left open: a file in the code page whose every byte beyond ASCII
// happens to pair into UTF-8 (a capital before a sign, "Æ–" as C6 96) holds nothing
// that tells it from UTF-8, and reads as UTF-8. A save of another key keeps its bytes.
// A shared file of ASCII alone does not take a pair that would make it read so: the
// write is refused naming the pair and what it would read as.
TEST(Profile, ACodePageFileWhoseBytesAllPairIntoUtf8ReadsSoAndKeepsItsBytes)
{
    const QString signs = codePageSigns();
    QStringList failures;
    qsizetype files = 0;
    for (const QChar letter : kIcelandicLetters) {
        for (const QChar sign : signs) {
            const QString pair = QString(letter) + sign;
            QStringEncoder toAnsi("windows-1252");
            const QByteArray bytes = toAnsi.encode(pair);
            const QString asUtf8 = QString::fromUtf8(bytes);
            if (asUtf8.contains(QChar::ReplacementCharacter))
                continue; // not a UTF-8 letter: the code page's, as every file above shows
            ++files;
            const QByteArray before = "[Almennt]\r\nExcelTemp=C:\\FR" + bytes + "2021\\snid.xlsm\r\nNafn=Jon\r\n";
            const QString name = QStringLiteral("„%1“").arg(pair);
            QTemporaryDir dir;
            const QString p = writeFile(dir, "dovazu.ini", before);
            const QString read = QStringLiteral("C:\\FR") + asUtf8 + QStringLiteral("2021\\snid.xlsm");
            QString why;
            if (profileString(p, "Almennt", "ExcelTemp") != read)
                failures << name + QStringLiteral(" reads ") + profileString(p, "Almennt", "ExcelTemp");
            else if (!writeProfileString(p, "Almennt", "Nafn", "Jonas", &why)
                     || readFile(p) != "[Almennt]\r\nExcelTemp=C:\\FR" + bytes + "2021\\snid.xlsm\r\nNafn=Jonas\r\n")
                failures << name + QStringLiteral(": the save of another key: ") + why;
            else if (writeUserProfileStrings(p, "Almennt", {{"Nafn", "Jóna"}}, &why) != ProfileWrite::Written
                     || readFile(p) != "[Almennt]\r\nExcelTemp=C:\\FR" + bytes + "2021\\snid.xlsm\r\nNafn=J\xC3\xB3na\r\n"
                     || profileString(p, "Almennt", "ExcelTemp") != read)
                failures << name + QStringLiteral(": the user's save of another key: ") + why;

            // Into a file of ASCII alone, the code page's.
            const QByteArray ascii = "[Almennt]\r\nNafn=Jon\r\n";
            const QString q = writeFile(dir, "ascii.ini", ascii);
            const QString told = QStringLiteral("skráin yrði lesin sem UTF-8, „%1“ sem „%2“ (Windows-1252)").arg(pair, asUtf8);
            if (writeProfileString(q, "Almennt", "ExcelTemp", QStringLiteral("C:\\FR") + pair + QStringLiteral("2021"), &why) || why != told
                || readFile(q) != ascii)
                failures << name + QStringLiteral(" into ASCII: ") + why;
        }
    }
    EXPECT_GE(files, 100);
    expectEach(failures, files);
}
