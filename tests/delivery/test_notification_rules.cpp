// The notification list's rules apart from the window: the date forms a reply may
// carry and how the list writes them, and how a reply line maps to the 13 columns.
#include "textarena.h"
#include "tilkynningar.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

using namespace korvall::delivery;

TEST(NotificationRules, DatesAreWrittenYearFirstAndAnythingElseIsNoDate)
{
    struct Case
    {
        QString field;
        std::optional<QString> shown;
    };
    const QList<Case> cases = {
        {"2005-03-05", "2005/03/05"},
        {"05.03.2005", "2005/03/05"},
        {"5.3.2005", "2005/03/05"},
        {"2005/3/5", "2005/03/05"},
        {"20050305", "2005/03/05"},
        {" 2005-03-05 00:00:00 ", "2005/03/05"},
        {"", QString()},
        {"   ", QString()},
        {"31.02.2005", std::nullopt},
        {"2005-13-01", std::nullopt},
        {"05.03-2005", std::nullopt},
        {"2005-03", std::nullopt},
        {"5.3.05", std::nullopt},
        {"tomt", std::nullopt},
        {"0999-01-01", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tilkynningDags(c.field), c.shown) << c.field.toStdString();
}

TEST(NotificationRules, ALineFillsTheColumnsFromItsFieldsAndShortLinesLeaveBlanks)
{
    QString cells[kTilkynningDalkar];
    int villur = 0;
    lesaTilkynningu(u"01.02.2003;;340100; 411 ;DOC;Heiti;Bær;15;ESK;9100;Sk;L340100;x;Ný;aukreitis;", cells, &villur);
    EXPECT_EQ(QStringList(cells, cells + kTilkynningDalkar),
              (QStringList{"2003/02/01", "", "Ný", "L340100", "Bær", "9100", "411", "Heiti", "ESK", "DOC", "15", "Sk",
                           "340100"}));
    EXPECT_EQ(villur, 0);
    lesaTilkynningu(u"bad;2003-02-01;340101", cells, &villur);
    EXPECT_EQ(QStringList(cells, cells + kTilkynningDalkar),
              (QStringList{"", "2003/02/01", "", "", "", "", "", "", "", "", "", "", "340101"}));
    EXPECT_EQ(villur, 1);
}

TEST(NotificationRules, ACellIsItsFieldWithoutTheWhiteSpaceAtItsEnds)
{
    // Fields that end in plain letters, in letters past Latin-1, in blanks and other
    // white space, or hold only white space: the cell of each, read from the wire and
    // from text alike.
    struct Case
    {
        QByteArray heiti; // field 6 as it comes (Windows-1252)
        QString cell;     // the Heiti cell
    };
    const QList<Case> cases = {
        {"Hl\xED\xF0", QStringLiteral("Hlíð")},
        {"  Hl\xED\xF0 4 ", QStringLiteral("Hlíð 4")},
        {"\tGata\xA0", QStringLiteral("Gata")},
        {"\x80 5", QStringLiteral("€ 5")},
        {"Gjald \x80", QStringLiteral("Gjald €")},
        {"\xA0 \xA0", QString()},
        {"", QString()},
    };
    for (const Case &c : cases) {
        const QByteArray line = "2003-02-01;;340100;411;D;" + c.heiti + ";B\xE6r;15;ESK";
        korvall::TextArena arena(64);
        QString fromWire[kTilkynningDalkar], fromText[kTilkynningDalkar];
        int villur = 0;
        lesaTilkynningu(QByteArrayView(line), fromWire, &villur, arena);
        QString text = QString::fromLatin1(line);
        text.replace(QChar(0x80), QChar(0x20AC));
        lesaTilkynningu(text, fromText, &villur);
        EXPECT_EQ(fromWire[Heiti - 1], c.cell) << line.toStdString();
        EXPECT_EQ(fromText[Heiti - 1], c.cell) << line.toStdString();
        EXPECT_EQ(fromWire[Teg - 1], QStringLiteral("ESK")) << line.toStdString();
        EXPECT_EQ(villur, 0);
    }
}

TEST(NotificationRules, ALineFromTheWireIsReadAsWindows1252)
{
    // Icelandic letters (Latin-1 range) and a byte of 0x80-0x9F (the euro sign), where
    // Windows-1252 and Latin-1 differ.
    korvall::TextArena arena;
    QString cells[kTilkynningDalkar];
    int villur = 0;
    lesaTilkynningu(QByteArrayView("2003-02-01;;340100;411;D;Hl\xED\xF0;B\xE6r;15;ESK;9100;Gjald 5 \x80;L340100;x;N\xFD;"),
                    cells, &villur, arena);
    EXPECT_EQ(cells[Heiti - 1], QStringLiteral("Hlíð"));
    EXPECT_EQ(cells[Sveitarfelag - 1], QStringLiteral("Bær"));
    EXPECT_EQ(cells[Skyring - 1], QStringLiteral("Gjald 5 €"));
    EXPECT_EQ(cells[Stada - 1], QStringLiteral("Ný"));
    EXPECT_EQ(cells[SkradDags - 1], QStringLiteral("2003/02/01"));
    EXPECT_EQ(villur, 0);
}

// A literal's bytes, its NULs included.
template <size_t N>
QByteArray withNul(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
}

TEST(NotificationRules, ALineFromTheWireGivesTheCellsItsTextGivesWhereverItsSemicolonsAndLettersFall)
{
    // The wire reading takes sixteen bytes at a time: semicolons, blanks, dates and
    // bytes of 0x80-0x9F at and around those bounds, and lines shorter than one step.
    const QList<QByteArray> lines = {
        "",
        ";",
        "2003-02-01",
        "123456789012345;x",
        "1234567890123456;x",
        "12345678901234567;x",
        ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
        "2005-03-05 12:00:00;5.3.2005;340100; 411 ;D;Hl\xED\xF0;B\xE6r;15;ESK;9100;Sk;L340100;x;N\xFD;more;",
        " 20050305 ;\t2005/3/5\t;a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p",
        "2003-02-01;;340100;411;D;Heiti;B\xE6r;15;ESK;9100;Gjald \x9F 5;L340100;x;Ny;",
        "2003-02-01;;340100;411;D;Heiti;B\xE6r;15;ESK;9100;Gjald;L340100;x;Ny \x80;",
        "\x80;2003-02-01",
        "31.02.2005;2005-13-01;340100;411",
        // A NUL ends the line, in a step and after the steps, before the last field
        // the list takes and after it.
        withNul("2003-02-01;;340100;411;D;Hl\0\xED\xF0;B\xE6r;15;ESK;9100;Sk;L340100;x;N\xFD;"),
        withNul("2003-02-01;;340100;411;D;Heiti;B\xE6r;15;ESK;9100;Sk;L340\0" "100;x;N\xFD;;;"),
        withNul("2003-02-01;;340100;411;D;Heiti;B\xE6r;15;ESK;9100;Sk;L340100;x;N\xFD;a\0;"),
        withNul("2003-0\0-01;x"),
        withNul("\0;;;"),
    };
    for (const QByteArray &line : lines) {
        korvall::TextArena arena(64);
        QString fromWire[kTilkynningDalkar], fromText[kTilkynningDalkar];
        int villurWire = 0, villurText = 0;
        lesaTilkynningu(QByteArrayView(line), fromWire, &villurWire, arena);
        // Windows-1252 by hand: Latin-1 but for the two bytes of 0x80-0x9F used here;
        // the line up to its NUL.
        QString text = QString::fromLatin1(line.left(line.indexOf('\0') < 0 ? line.size() : line.indexOf('\0')));
        text.replace(QChar(0x80), QChar(0x20AC)).replace(QChar(0x9F), QChar(0x178));
        lesaTilkynningu(text, fromText, &villurText);
        EXPECT_EQ(QStringList(fromWire, fromWire + kTilkynningDalkar), QStringList(fromText, fromText + kTilkynningDalkar))
            << line.toStdString();
        EXPECT_EQ(villurWire, villurText) << line.toStdString();
    }
}

TEST(NotificationRules, ADateFromTheWireIsReadAsTheDateRuleReadsIt)
{
    // The wire reading turns the ten-character forms in place: each date, leap days
    // and separators among them, gives the cell (or the error) the date rule gives.
    const QList<QByteArray> dates = {
        "2005-03-05", "05.03.2005", "2005/03/05", "05-03-2005", "2005.03.05", "29.02.2004", "29.02.1900",
        "2000-02-29", "2100-02-29", "31.04.2005", "31.12.9999", "00.01.2005", "01.00.2005", "0999-01-01",
        "0000-01-01", "2005-03/05", "05.03/2005", "2005-3-05 ", " 5.03.2005", "2005-03-5x", "200a-03-05",
    };
    for (const QByteArray &date : dates) {
        korvall::TextArena arena(64);
        QString cells[kTilkynningDalkar];
        int villur = 0;
        lesaTilkynningu(QByteArrayView(date + ";" + date + ";340100"), cells, &villur, arena);
        const std::optional<QString> shown = tilkynningDags(QString::fromLatin1(date));
        EXPECT_EQ(cells[SkradDags - 1], shown.value_or(QString())) << date.toStdString();
        EXPECT_EQ(cells[Utgafudagur - 1], shown.value_or(QString())) << date.toStdString();
        EXPECT_EQ(villur, shown ? 0 : 2) << date.toStdString();
    }
}
