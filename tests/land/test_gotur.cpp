// The designators of a settlement: the combo loader with its reselection, the
// collection loader, and the shared collection each load replaces.
#include "boxes.h"
#include "gotur.h"
#include "linkfixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <algorithm>

using korvall::test::BoxAnswers;
using korvall::test::LinkTest;

namespace {

class Gotur : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Drops what opening the link may have logged, so that the tests compare only their own
        // requests.
        server.clearLog();
    }
    BoxAnswers boxes;
};

// One reply line of 852: district, number, type, name, roman numeral, suffix.
QString line(const QString &nr, int tegund, const QString &nafn, const QString &romv = {},
             const QString &vidskeyti = {})
{
    // The last call fills its three places in one pass, so a percent sign in a name would not be
    // taken for a place marker. line("13", 2, "Bær", "II") gives "5;13;2;Bær;II;;0;;;;;".
    return QStringLiteral("5;%1;%2;%3;%4;%5;0;;;;;").arg(nr).arg(tegund).arg(nafn, romv, vidskeyti);
}

QStringList itemTexts(const QComboBox &combo)
{
    QStringList t;
    for (int i = 0; i < combo.count(); ++i)
        t << combo.itemText(i);
    return t;
}

QList<int> itemNumbers(const QComboBox &combo)
{
    QList<int> n;
    for (int i = 0; i < combo.count(); ++i)
        n << combo.itemData(i).toInt();
    return n;
}

// Walks the collection by position, which starts at 1. The K is added here to the number and not
// read from the stored key, so this checks numbers and order; looking items up by key is tested
// separately.
QStringList keysOf(const korvall::land::colGotur &c)
{
    QStringList k;
    for (int i = 1; i <= c.count(); ++i)
        k << c.Item(i)->audkenni() + "K";
    return k;
}

} // namespace

TEST_F(Gotur, ItemTextsAndTheCollection)
{
    // The line after the end mark must be ignored, though it is well formed: neither the combo nor
    // the collection may hold 16.
    server.on(852, "1000;01;").reply({line("12", 1, "Aðalgata"), line("13", 2, "Bær", "II"),
                                      line("14", 3, "Staður", "", "eystri"), line("15", 1, "Gata", "IV", "nyrðri"),
                                      "&&&", line("16", 1, "Eftir endinn")});
    QComboBox combo;
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    FyllaGotulista(&combo, gotulistaBeidni("1000", "01"));
    EXPECT_EQ(server.requestLines(), QStringList{"852\t40\t1000;01;"});
    EXPECT_EQ(itemTexts(combo), (QStringList{"Aðalgata", "Bær II", "Staður eystri", "Gata IV nyrðri"}));
    EXPECT_EQ(itemNumbers(combo), (QList<int>{12, 13, 14, 15}));
    EXPECT_EQ(combo.currentIndex(), -1);
    // An empty combo selects the first item added to it and signals that, so the loader has to
    // keep both from reaching the caller.
    EXPECT_EQ(changed.count(), 0);

    ASSERT_EQ(gGotur.count(), 4);
    EXPECT_EQ(keysOf(gGotur), (QStringList{"12K", "13K", "14K", "15K"}));
    const korvall::land::clsgotur *baer = gGotur.Item(QStringLiteral("13K"));
    ASSERT_TRUE(baer);
    EXPECT_EQ(baer->audkenni(), "13");
    EXPECT_EQ(baer->Tegund(), korvall::land::GotuTegund::Baejarheiti);
    EXPECT_EQ(baer->romversk(), "II");
    EXPECT_EQ(gGotur.Item(QStringLiteral("14K"))->romversk(), "");
    EXPECT_FALSE(gGotur.Item(QStringLiteral("16K")));
}

TEST_F(Gotur, TheEarlierChoiceIsChosenAgain)
{
    const QStringList first{line("12", 1, "Aðalgata"), line("13", 2, "Bær"), line("14", 3, "Staður"), "&&&"};
    struct Case
    {
        const char *name;
        int chosen;     // item chosen after the first fill, -1 none
        QString tag;    // the combo's tag
        QStringList second; // reply of the refill; empty: the request fails
        int index;      // chosen after the refill
        QString text;
        int emitted;    // selection signals of the refill
    };
    // In the first case 13 is chosen and comes back as "Bær II", so the match is made on the
    // number and not on the text. In the last one the tag names 13, but a failed request leaves
    // nothing to choose from.
    const Case cases[] = {
        {"by number, its text and place changed", 1, "", {line("14", 3, "Staður"), line("13", 2, "Bær", "II"), "&&&"},
         1, "Bær II", 1},
        {"the choice wins over the tag", 1, "14", {line("13", 2, "Bær"), line("14", 3, "Staður"), "&&&"}, 0, "Bær", 1},
        {"by tag when nothing is chosen", -1, "14", {line("13", 2, "Bær"), line("14", 3, "Staður"), "&&&"}, 1,
         "Staður", 1},
        {"a number no longer there", 0, "", {line("13", 2, "Bær"), line("14", 3, "Staður"), "&&&"}, -1, "", 0},
        {"a settlement without designators", 0, "", {"&&&"}, -1, "", 0},
        {"a failed request", 0, "13", {}, -1, "", 0},
    };
    for (const Case &c : cases) {
        server.clearRules();
        server.on(852, "1000;01;").reply(first);
        if (c.second.isEmpty())
            server.on(852, "1000;02;").sql(100);
        else
            server.on(852, "1000;02;").reply(c.second);

        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->setObjectName("cboGotur");
        combo->setProperty("tag", c.tag);
        FyllaGotulista(&window, gotulistaBeidni("1000", "01"));
        combo->setCurrentIndex(c.chosen);
        // Attached after the choice, so that it counts the refill alone. A choice made again
        // signals once, however the items were emptied and added; a choice that is lost goes to -1
        // without a signal.
        QSignalSpy changed(combo, &QComboBox::currentIndexChanged);
        FyllaGotulista(&window, gotulistaBeidni("1000", "02"));
        EXPECT_EQ(combo->currentIndex(), c.index) << c.name;
        EXPECT_EQ(combo->currentText(), c.text) << c.name;
        EXPECT_EQ(changed.count(), c.emitted) << c.name;
        // One line of each reply is the end mark. The failed request has no lines at all, and the
        // lower bound turns its -1 into 0.
        EXPECT_EQ(combo->count(), std::max<qsizetype>(0, c.second.size() - 1)) << c.name;
        EXPECT_EQ(gGotur.count(), combo->count()) << c.name;
    }
}

TEST_F(Gotur, EachLoadReplacesTheCollection)
{
    server.on(852, "1000;01;").reply({line("12", 1, "Aðalgata"), line("13", 2, "Bær"), "&&&"});
    server.on(852, "2000;03;").reply({line("7", 3, "Hóll", "III"), "&&&"});
    // A failed load has to leave the collection empty rather than keep the designators of the
    // settlement before.
    server.on(852, "3000;01;").sql(100);

    QComboBox combo;
    FyllaGotulista(&combo, gotulistaBeidni("1000", "01"));
    SaekjaGotur(gotulistaBeidni("2000", "03"));
    EXPECT_EQ(keysOf(gGotur), QStringList{"7K"});
    EXPECT_EQ(gGotur.Item(QStringLiteral("7K"))->romversk(), "III");
    EXPECT_EQ(combo.count(), 2); // the collection loader leaves the combo alone

    SaekjaGotur(gotulistaBeidni("1000", "01"));
    EXPECT_EQ(keysOf(gGotur), (QStringList{"12K", "13K"}));
    SaekjaGotur(gotulistaBeidni("3000", "01"));
    EXPECT_EQ(gGotur.count(), 0);

    EXPECT_EQ(server.requestLines(), (QStringList{"852\t40\t1000;01;", "852\t40\t2000;03;", "852\t40\t1000;01;",
                                                  "852\t40\t3000;01;"}));
}

// Adding with a key already taken fails and changes nothing. An item without a key is reached by
// position only, so "30K" finds nothing although number 30 is there. Positions outside 1 to
// count() give null.
TEST_F(Gotur, TheCollectionByKeyAndPosition)
{
    korvall::land::colGotur c;
    ASSERT_TRUE(c.Add("12", 1, "", "12K"));
    EXPECT_FALSE(c.Add("12", 2, "II", "12K")); // a key is taken once
    ASSERT_TRUE(c.Add("30", 3, "", ""));       // unkeyed, at the end
    ASSERT_TRUE(c.Add("13", 2, "IV", "13K"));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.Item(2)->audkenni(), "30");
    EXPECT_EQ(c.Item(QStringLiteral("12K"))->Tegund(), 1);
    EXPECT_FALSE(c.Item(QStringLiteral("30K")));
    EXPECT_FALSE(c.Item(0));
    EXPECT_FALSE(c.Item(4));
    c.Remove(QStringLiteral("12K"));
    // Positions close up after a removal: with 12 gone, position 1 is the unkeyed 30, and removing
    // it leaves 13 alone.
    c.Remove(1);
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.Item(1)->romversk(), "IV");
    EXPECT_TRUE(c.Contains(QStringLiteral("13K")));
}
