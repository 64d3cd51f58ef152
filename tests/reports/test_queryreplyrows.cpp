// The query's reply read at once (Nidurstada::lesa) gives the list what reading it
// line by line gives: the same heads, the same cells (trimmed, empty or missing), and
// a cell written afterwards leaves the others of its row as they were.
#include "fyrirspurn.h"
#include "fyrirspurnarlisti.h"
#include "replyrows.h"

#include <gtest/gtest.h>

namespace kr = korvall::reports;

namespace {

struct Lesid
{
    kr::Nidurstada linaFyrirLinu, alltIEinu;
};

Lesid lesa(const QList<QByteArray> &lines)
{
    Lesid l;
    auto svar = std::make_shared<korvall::ReplyRows>();
    for (const QByteArray &line : lines) {
        l.linaFyrirLinu.lesaLinu(QString::fromLatin1(line));
        svar->append(line, kr::kFyrirspurnLinulengd);
    }
    l.alltIEinu.lesa(std::move(svar));
    return l;
}

TEST(QueryReplyRows, ReadAtOnceAsLineByLine)
{
    const QList<QByteArray> cases[] = {
        {"D;3; Landnr ;Heiti;St\xe9rd", "x; 100 ;Lyngbrekka; 12,5 ", "whatever;101;Melur;3,5"},
        {"D;3;A;B;C", "x;1", "x;1;2;3;4;5", "x;1;;", "x;\t2\t; ", "x"},
        {"x;1;2;3", "D;2;A;B", "x;4;5"},
        {"D;2;A;B", "x;1;2", " D ;3;C;D;E", "x;3;4;5"},
        {"D;3;A"},
        {"D;x;A", "x;1;2"},
        {"D;1;", "x;", "d;1;2"},
        {},
    };
    for (const QList<QByteArray> &lines : cases) {
        SCOPED_TRACE(lines.join('|').constData());
        const Lesid l = lesa(lines);
        const kr::Nidurstada &a = l.linaFyrirLinu, &b = l.alltIEinu;
        EXPECT_EQ(a.n, b.n);
        EXPECT_EQ(a.nyirHausar, b.nyirHausar);
        ASSERT_EQ(a.hausar.size(), b.hausar.size());
        for (qsizetype k = 0; k < a.hausar.size(); ++k) {
            EXPECT_EQ(a.hausar[k].texti, b.hausar[k].texti) << k;
            EXPECT_EQ(a.hausar[k].texti.isNull(), b.hausar[k].texti.isNull()) << k;
        }
        ASSERT_EQ(a.rodir.size(), b.rodir.size());
        for (size_t r = 0; r < a.rodir.size(); ++r) {
            for (int c = -1; c <= a.n + 2; ++c) {
                const QString x = a.rodir[r].reitir.value(c), y = kr::rodarreitur(*b.svar, b.rodir[r], c);
                EXPECT_EQ(x, y) << r << ' ' << c;
                EXPECT_EQ(x.isNull(), y.isNull()) << r << ' ' << c;
            }
        }
    }
}

TEST(QueryReplyRows, AWrittenCellLeavesTheRowsOtherCells)
{
    Lesid l = lesa({"D;3;A;B;C", "x; 100 ;Lyngbrekka; 12,5 ", "x;101"});
    kr::FyrirspurnarListi listi;
    listi.setja(std::move(l.alltIEinu));
    ASSERT_EQ(listi.rowCount(), 2);
    ASSERT_TRUE(listi.setData(listi.index(0, 1), QStringLiteral("Melur"), Qt::DisplayRole));
    ASSERT_TRUE(listi.setData(listi.index(1, 2), QStringLiteral("3,5"), Qt::DisplayRole));
    const QStringList vaent[] = {{"100", "Melur", "12,5"}, {"101", "", "3,5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(listi.texti(r, c), vaent[r][c]) << r << ' ' << c;
    EXPECT_EQ(listi.data(listi.index(0, 2)).toString(), "12,5");
}

TEST(QueryReplyRows, ATextTheListHandsOutOutlivesTheRowsItCameFrom)
{
    kr::FyrirspurnarListi listi;
    Lesid fyrra = lesa({"D;2;A;B", "x;Lyngbrekka;12,5"});
    listi.setja(std::move(fyrra.alltIEinu));
    const QString heldid = listi.data(listi.index(0, 0)).toString();
    // The next run replaces the rows and drops the reply they stood in.
    Lesid naesta = lesa({"D;1;A", "x;Melur"});
    listi.setja(std::move(naesta.alltIEinu));
    fyrra = Lesid();
    // Another reply takes the memory the dropped one freed.
    const Lesid thridja = lesa({"D;1;A", "x;Vesturhl\xed\xf0 7 og fleira"});
    EXPECT_EQ(heldid, QStringLiteral("Lyngbrekka"));
    EXPECT_EQ(listi.data(listi.index(0, 0)).toString(), QStringLiteral("Melur"));
}

} // namespace

// A head line may count more columns than any line can hold: the heads it names and
// the cells the rows hold are read, and the count the server claims costs nothing more.
TEST(QueryReplyRows, AHugeHeadCountIsReadInTheTimeOfItsLines)
{
    const Lesid l = lesa({"D;2000000000;Landnr;Heiti;", "x;100;Lyngbrekka;12,5;", "x;101;Melur;"});
    for (const kr::Nidurstada *n : {&l.linaFyrirLinu, &l.alltIEinu}) {
        ASSERT_EQ(n->rodir.size(), 2u);
        EXPECT_LE(n->hausar.size(), kr::kFyrirspurnLinulengd);
        EXPECT_EQ(n->hausar.at(0).texti, QStringLiteral("Landnr"));
        EXPECT_EQ(n->hausar.at(1).texti, QStringLiteral("Heiti"));
    }
    EXPECT_EQ(l.linaFyrirLinu.rodir[0].reitir.value(1), QStringLiteral("Lyngbrekka"));
    EXPECT_EQ(kr::rodarreitur(*l.alltIEinu.svar, l.alltIEinu.rodir[0], 1), QStringLiteral("Lyngbrekka"));
}
