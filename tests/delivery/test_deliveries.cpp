// The deliveries list driven as a user drives it against the fake server: the period
// fetched (709), the rows as they come, the heading sort, the layout rule and the
// rules of the tally and legend both outputs share.
#include "test_deliveries_fixture.h"

#include "afhendingalistimodel.h"
#include "dateedit.h"
#include "frmafhendingar.h"
#include "boxes.h"
#include "calendarpopup.h"
#include "linkfixture.h"
#include "requestfields.h"
#include "textutils.h"
#include "twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTableWidget>

using afhl::Lina;
using namespace korvall::delivery;

namespace {

using afhl::Deliveries;

const QList<Lina> kThrjar = {
    {"910101", "Holt", "03.02.2026", "Nýtt hús", "9100", "01", "ESK", "A", "1"},
    {"932007", "Akur", "01.02.2026", "Skipt", "9320", "00", "SAL", "S", "2"},
    {"921001", "Bær", "02.02.2026", "Sameinað", "9210", "00", "ESK", "S", "3"},
};

} // namespace

// The window opens with its caption and the category texts (746), sends the period as
// typed with the user panel's number trimmed, and shows one row per reply line: "van"
// for a blank category, empty cells for a short line, line breaks kept; a new fetch
// starts the list and its keys afresh, and a refused request leaves it empty.
TEST_F(Deliveries, DeliveriesFetchSendsThePeriodAndShowsEveryLine)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Afhendingar notanda 2001");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(server.requestLines(), QStringList{"746\t40\t"});
    EXPECT_EQ(w->LvwAfhendingar()->model()->rowCount(), 0);
    QStringList heads;
    for (int c = 0; c < 8; ++c)
        heads << w->LvwAfhendingar()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"Landeign", "Heiti", "Sv.fél.nr.", "Dags", "Lýsing", "Flokkun", "Efj.",
                                  "Undirflokkur"}));

    server.clearLog();
    fetch(*w,
          {{" 910101 ", " Holt ", "03.02.2026", "Lína eitt\r\nlína tvö", "9100", "01", " ESK ", "A", " 1 "},
           {"932007", "Akur", "01.02.2026", "Skipt", "9320", "00", "  ", "S", "2"}});
    server.rules("when 709\nreply 921001;Bær;02.02.2026\nonce\n");
    EXPECT_EQ(server.requestLines(), QStringList{"709\t40\t2001;01/02/2026;28/02/2026;"});
    EXPECT_EQ(afhl::Deliveries::shown(*w),
              (QList<QStringList>{
                  {"K0", "910101", "Holt", "9100-01", "03.02.2026", "Lína eitt\r\nlína tvö", "ESK", "1", "A"},
                  {"K1", "932007", "Akur", "9320-00", "01.02.2026", "Skipt", "van", "2", "S"}}));

    QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
    EXPECT_EQ(afhl::Deliveries::shown(*w),
              (QList<QStringList>{{"K0", "921001", "Bær", "-", "02.02.2026", "", "van", "", ""}}));

    server.on(709).once().result(100);
    QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
    EXPECT_EQ(w->LvwAfhendingar()->model()->rowCount(), 0);
}

// The period picked from the two drop-down calendars, under their Icelandic names, is
// the period sent.
TEST_F(Deliveries, DeliveriesPeriodPickedFromTheCalendarsIsSent)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    const int year = QDate::currentDate().year();
    QTest::keyClick(w->fpDagFra(), Qt::Key_F4);
    korvall::CalendarPopup *from = w->fpDagFra()->calendar();
    ASSERT_TRUE(from);
    EXPECT_EQ(from->title(), QStringLiteral("Janúar %1").arg(year));
    EXPECT_EQ(from->headNames(), (QStringList{"Mán", "Þri", "Mið", "Fim", "Fös", "Lau", "Sun"}));
    QTest::keyClick(from->days(), Qt::Key_PageDown);
    EXPECT_EQ(from->title(), QStringLiteral("Febrúar %1").arg(year));
    QTest::keyClick(from->days(), Qt::Key_Return);

    QTest::keyClick(w->fpDagTil(), Qt::Key_Down, Qt::AltModifier);
    korvall::CalendarPopup *to = w->fpDagTil()->calendar();
    ASSERT_TRUE(to);
    QTest::keyClick(to->days(), Qt::Key_PageUp);
    QTest::keyClick(to->days(), Qt::Key_Enter);
    const QString monthBefore = QDate::currentDate().addMonths(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(w->fpDagTil()->text(), monthBefore);

    server.clearLog();
    server.on(709).once().reply({});
    QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("709\t40\t2001;01/02/%1;%2;").arg(year).arg(monthBefore)});
}

// One direction for every column, flipped by each click and kept over a fetch, which
// itself shows the rows in reply order again; equal texts keep their order.
TEST_F(Deliveries, DeliveriesSortFlipsOneDirectionForAllColumns)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    fetch(*w, kThrjar);
    const struct
    {
        const char *name;
        int column; // -1: fetch again
        QStringList keys;
    } steps[] = {
        {"first click: ascending", kDags, {"K1", "K2", "K0"}},
        {"the same head again: descending", kDags, {"K0", "K2", "K1"}},
        {"another head: the other way again", kLandeign, {"K0", "K2", "K1"}},
        {"equal codes keep their order", kFlokkun, {"K1", "K0", "K2"}},
        {"a fetch: reply order", -1, {"K0", "K1", "K2"}},
        {"the direction kept over the fetch", kEfj, {"K0", "K1", "K2"}},
        {"and flipped once more", kEfj, {"K2", "K1", "K0"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        if (s.column < 0)
            fetch(*w, kThrjar);
        else
            clickHead(*w, s.column);
        QStringList keys;
        for (const QStringList &row : shown(*w))
            keys << row.first();
        EXPECT_EQ(keys, s.keys);
    }
}

// The designed layout: a window smaller than 5000 twips either way springs back to
// 5000 × 5000; a wider one gives "Lýsing" what the other columns leave; Esc closes.
TEST_F(Deliveries, DeliveriesLayoutFollowsTheWindowAndEscCloses)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize frame = sub->size() - w->size();
    sub->resize(QSize(korvall::fromTwips(9000), korvall::fromTwips(4000)) + frame);
    EXPECT_EQ(w->size(), QSize(korvall::fromTwips(5000), korvall::fromTwips(5000)));

    sub->resize(QSize(korvall::fromTwips(20000), korvall::fromTwips(7000)) + frame);
    const QTableView *list = w->LvwAfhendingar();
    EXPECT_EQ(list->width(), w->width() - korvall::fromTwips(400));
    EXPECT_EQ(list->height(), w->height() - korvall::fromTwips(2300));
    int rest = 0;
    for (int c = 0; c < 8; ++c)
        if (c != kLysing)
            rest += list->horizontalHeader()->sectionSize(c);
    EXPECT_NEAR(list->horizontalHeader()->sectionSize(kLysing), list->width() - rest, 2);
    EXPECT_EQ(w->findChild<QWidget *>("Frame1")->y(), list->y() + list->height());

    QTest::keyClick(w->fpDagFra(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmAfhendingar::loaded(), nullptr);
}

// The description broken into print lines of 68: the word that reaches the width
// goes down, a run with no blank is cut at the width, breaks are blanks.
TEST(DeliveriesLines, DeliveriesDescriptionBreaksIntoLines)
{
    const QString nine = QStringLiteral("abcdefghi");
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << nine;
    const struct
    {
        const char *name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"ten nine-letter words (99 characters)", ten.join(u' '),
         {ten.mid(0, 6).join(u' '), ten.mid(6).join(u' ')}},
        {"a word ending exactly at the width goes down", QString(63, u'a') + u' ' + "bbbb" + u' ' + "cc",
         {QString(63, u'a'), "bbbb cc"}},
        {"a run longer than the width is cut at it", QString(70, u'x') + " yy",
         {QString(68, u'x'), "xx yy"}},
        {"line breaks are blanks", "eitt\r\ntvö\nþrjú", {"eitt tvö þrjú"}},
        {"empty", "", {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkiptaILinur(c.text, 68), c.lines);
    }
}

// The tally keeps one count per code and kind in the order first met, "van" for a
// blank code; the legend fills the code to five characters; a code the texts do not
// hold is unknown; the sums are wide and split by kind.
TEST(DeliveriesTally, DeliveriesTallyAndLegendRules)
{
    AfhendingaTalning t;
    const auto rod = [](const QString &kodi, const QString &tegund) {
        AfhendingarRod r;
        r[kFlokkun] = kodi;
        r[kUndirflokkur] = tegund;
        return r;
    };
    for (const auto &[kodi, tegund] : {std::pair{"ESK", "A"}, std::pair{"SAL", "S"}, std::pair{"ESK", "S"},
                                       std::pair{"ESK", "A"}, std::pair{" ", ""}, std::pair{"STA", "S"}})
        t.TeljaFlokk(rod(kodi, tegund));
    QStringList tallies;
    for (const clsTeljari &c : t.Teljarar().items())
        tallies << c.key + u'|' + c.SubKey + u'|' + c.Gildi;
    EXPECT_EQ(tallies, (QStringList{"ESK|A|2", "SAL|S|1", "ESK|S|1", "van||1", "STA|S|1"}));
    EXPECT_EQ(t.FlokkarIlista(), (QStringList{"ESK", "SAL", "van", "STA"}));
    const auto s = t.samtolur();
    EXPECT_EQ(s.allt, 6);
    EXPECT_EQ(s.afhent, 2);
    EXPECT_EQ(s.stadfest, 4);

    ListaSafn texts;
    clsListi sala;
    sala.key = QStringLiteral("SAL");
    sala.Gildi = QStringLiteral("Sala");
    texts.add(sala, sala.key);
    EXPECT_EQ(skyringarlina(FaFlokkaskyringu(texts, "SAL")), "SAL  = Sala");
    EXPECT_EQ(skyringarlina(FaFlokkaskyringu(texts, "van")), "van  = Óskilgreint eða vantar");
    EXPECT_EQ(skyringarlina(FaFlokkaskyringu(texts, "ABCDEF")), "ABCDEF= Óskilgreint eða vantar");
}

namespace {
class DeliveriesCategories : public korvall::test::LinkTest
{
protected:
    korvall::test::BoxAnswers boxes;
};
} // namespace

// The category texts (746): fields trimmed, a code met twice reported once in the error
// box and its first text kept; a refused request leaves no texts.
TEST_F(DeliveriesCategories, DeliveriesCategoryTextsKeepTheFirstOfACode)
{
    openLink();
    server.on(746, QString()).once().reply({" ESK ; Eignaskipti ;", "ESK;Önnur;", "SAL;Sala;"});
    server.on(746, QString()).once().result(100);
    ListaSafn texts;
    EXPECT_TRUE(SaekjaFlokkaskyringar(texts));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("Villa: 457")) << boxes.last().text.toStdString();
    ASSERT_EQ(texts.count(), 2);
    EXPECT_EQ(FaFlokkaskyringu(texts, "ESK").Gildi, "Eignaskipti");
    EXPECT_EQ(FaFlokkaskyringu(texts, "SAL").Gildi, "Sala");

    EXPECT_FALSE(SaekjaFlokkaskyringar(texts));
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(server.requestLines(), (QStringList{"746\t40\t", "746\t40\t"}));
}

// Each row's fields are those FaSvid finds in its line, blanks trimmed, whatever the
// line's shape: separators side by side and at every place, fields missing or over
// the nine, blanks and other white space around the texts, no closing separator.
TEST_F(Deliveries, DeliveriesRowsHoldTheFieldsOfEveryLineShape)
{
    const QStringList lines = {
        "1;2;3;4;5;6;7;8;9;",
        ";;;;;;;;;",
        "abc",
        "1;2;3",
        "12;456;8901234;;;;;X;Y",
        "  910101  ; Holt ;03.02.2026;a  b ;9100 ;01;ESK ; A; 1 ",
        "1;2;3;4;5;6;7;8;9;10;11;12;",
        " \tx\t ;;;Lýsing með; ;9;0;LOD;S;22;",
        "aaaa;bbbbbbb;c;dd;eee;ffff;ggggg;hhhhhh;iiiiiii;jjjjjjjj",
    };
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    server.on(709).once().reply(lines);
    QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
    QList<QStringList> expected;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        const QString flokkur = FaSvid(l, 7);
        expected << QStringList{"K" + QString::number(i),   FaSvid(l, 1), FaSvid(l, 2),
                                FaSvid(l, 5) + "-" + FaSvid(l, 6), FaSvid(l, 3), FaSvid(l, 4),
                                flokkur.isEmpty() ? "van" : flokkur, FaSvid(l, 9), FaSvid(l, 8)};
    }
    const QList<QStringList> rows = shown(*w);
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i), expected.at(i)) << lines.at(i).toStdString();
}

// A period date out of its form (no such day, not all of it, none): nothing is
// fetched, and the field is named by its caption.
TEST_F(Deliveries, APeriodDateOutOfItsFormFetchesNothing)
{
    frmAfhendingar *w = open();
    ASSERT_NE(w, nullptr);
    for (const bool start : {true, false}) {
        for (const char *date : {"31/02/2026", "01/02/20", "  /02/2026", ""}) {
            SCOPED_TRACE(std::string(start ? "from " : "to ") + date);
            w->fpDagFra()->setText(QStringLiteral("01/02/2026"));
            w->fpDagTil()->setText(QStringLiteral("28/02/2026"));
            (start ? w->fpDagFra() : w->fpDagTil())->setText(QString::fromUtf8(date));
            server.clearLog();
            boxes->clear();
            QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
            EXPECT_EQ(server.requestLines(), QStringList());
            EXPECT_TRUE(korvall::test::refusedForItsForm(*boxes, start ? QStringLiteral("Frá") : QStringLiteral("Til")));
        }
    }
}
