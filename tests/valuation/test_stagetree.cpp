// The stage tree of a parcel, "Mhl & einingar", opened through its door and driven as a
// user would against the fake server: the building stages it changes (424 a node),
// the questions on the way, and the request for a new valuation stage (425).
#include "boxes.h"
#include "linkfixture.h"
#include "stagetreefixture.h"
#include "typing.h"

#include "faerslur.h"
#include "frmbstig.h"
#include "frmmhleiningarlf.h"
#include "mathead.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Parts 01 (three units at stage 5), 02 (two units at stage 2) and 03 (no units, at
// 7); a unit line before any part and a line of another kind, both skipped.
const QStringList kParcel = {
    "E;2309999;Á undan;1;1;",
    "M;01;Íbúð á hæð 1;5;5;",
    "E;2301401;Íbúð;5;5;",
    "E;2301402;Geymsla;5;4;",
    "E;2301403;Bílskúr;5;5;",
    "M;02;Sumarhús;2;2;",
    "E;2301404;Sumarhús;2;2;",
    "X;9;Annað;1;1;",
    "E;2301405;Gestahús;2;2;",
    "M;03;Ræktað land við norðurmörk lóðarinnar;7;7;",
};

// What the user does in each stage picker as it shows, in order: a code's line
// double-clicked, " " the blank first line, "" closed with "Til &baka".
class Picks
{
public:
    // The picker is modal, so press() does not return until it closes. A Picks must therefore
    // exist before the press: its timer fires inside the picker's own event loop.
    explicit Picks(QStringList codes) : m_codes(std::move(codes))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { act(); });
        m_timer.start();
    }
    // Each test keeps its Picks in an inner block. The check runs when the block ends, after the
    // presses, and reports any codes that no picker came to use.
    ~Picks() { EXPECT_TRUE(m_codes.isEmpty()) << "pickers not shown: " << m_codes.join(',').toStdString(); }
    QStringList titles;
    QStringList lines; // the lines of the last picker

private:
    void act()
    {
        auto *p = qobject_cast<frmBstig *>(QApplication::activeModalWidget());
        // The active modal widget may be none or a message box. The cast then gives null and the
        // next tick, 5 ms later, looks again.
        if (!p || !p->isVisible())
            return;
        titles << p->windowTitle();
        lines.clear();
        for (int r = 0; r < p->lstBstig()->count(); ++r)
            lines << p->lstBstig()->item(r)->text();
        // A picker nobody planned for is a failure, but it must also be closed. Left open, its
        // event loop would hold the test forever.
        if (m_codes.isEmpty()) {
            ADD_FAILURE() << "an unexpected picker";
            p->reject();
            return;
        }
        const QString code = m_codes.takeFirst();
        // "" has to be handled before the search below, which compares with the first character of
        // each line.
        if (code.isEmpty()) {
            QTest::mouseClick(p->cmdTilBaka(), Qt::LeftButton);
            return;
        }
        for (int r = 0; r < p->lstBstig()->count(); ++r) {
            // One character is enough for the one-digit codes used here: "7" finds "7: Fullgert",
            // and " " finds the blank line.
            if (p->lstBstig()->item(r)->text().left(1) == code) {
                korvall::test::doubleClickRow(p->lstBstig(), r);
                return;
            }
        }
        ADD_FAILURE() << "no line " << code.toStdString();
        p->reject();
    }

    QStringList m_codes;
    QTimer m_timer;
};

// The tests share one pattern: open() shows the window, tick() marks nodes, press() starts the
// work while a Picks answers the stage picker, and then the request log, the message boxes and
// marks() are compared. The fake server and the box answers come from the base class.
class StageTree : public korvall::test::StageTreeTest
{
protected:
    void SetUp() override
    {
        StageTreeTest::SetUp();
        // The same rows answer each fetch, so a reload after a change shows the old stages again.
        // The tests read a change from the requests sent, not from the tree.
        server.on(423, "100200;").reply(kParcel);
        // The two buttons ask for different lists: cmdBstig fetches BSTIG2 with 3, 6 and 7,
        // cmdBeidni fetches BSTIG with 4 and 7.
        server.on(315, "BSTIG2;").reply({"3;Fokhelt;", "6;Tilbúið undir tréverk;", "7;Fullgert;"});
        server.on(315, "BSTIG;").reply({"4;Fokhelt;", "7;Fullgert;"});
    }

    // The main window's menu item for L100200, and the log cleared after the fetch.
    FrmMhlEiningarLF *open(int teg)
    {
        // teg chooses the task: 1 shows cmdBstig for changing building stages, 2 shows cmdBeidni
        // for requesting a valuation stage.
        korvall::valuation::doors().FrmMhlEiningarLF(QStringLiteral("L100200"), QStringLiteral("Sandvellir"), teg);
        window = FrmMhlEiningarLF::loaded();
        // An ASSERT cannot stand in a function that returns a value, so this only records the
        // failure. Callers wrap open() in ASSERT_TRUE to stop there.
        EXPECT_NE(window, nullptr);
        server.clearLog();
        return window;
    }
    // 424 and 425 answer the requests the rules of a test do not.
    void acceptChanges()
    {
        server.on(424);
        server.on(425);
    }
    template <typename T = QWidget>
    T *c(const char *name) const
    {
        // findChild searches all descendants by object name. A missing window counts as a missing
        // widget and is reported under the same name.
        T *w = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidget *tree() const { return c<QTreeWidget>("trvListi"); }
    // Each node, its number and its marks: "01", "01 v" ticked, "01 vB" ticked and bold.
    QStringList marks() const
    {
        QStringList out;
        const auto one = [&](const QTreeWidgetItem *i) {
            QString m = i->text(0).section(QLatin1Char(' '), 0, 0);
            // The space is added only when there is a mark, so an untouched node is its bare
            // number. Bold without a tick gives "01 B", and a partly checked box counts as not
            // ticked.
            if (i->checkState(0) == Qt::Checked || i->font(0).bold())
                m += QLatin1Char(' ') + QString(i->checkState(0) == Qt::Checked ? "v" : "")
                    + QString(i->font(0).bold() ? "B" : "");
            out << m;
        };
        // Each part is followed by its own units, so the list reads like the expanded tree even
        // when the parts are closed.
        for (int p = 0; p < tree()->topLevelItemCount(); ++p) {
            one(tree()->topLevelItem(p));
            for (int u = 0; u < tree()->topLevelItem(p)->childCount(); ++u)
                one(tree()->topLevelItem(p)->child(u));
        }
        return out;
    }
    QTreeWidgetItem *node(const QString &number) const
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if ((*it)->text(0).section(QLatin1Char(' '), 0, 0) == number)
                return *it;
        }
        ADD_FAILURE() << "no node " << number.toStdString();
        return nullptr;
    }
    void tick(const QStringList &numbers)
    {
        // The state is set on the item instead of clicking its box, so a unit under a closed part
        // can be ticked too. Earlier ticks stay as they are.
        for (const QString &n : numbers)
            if (QTreeWidgetItem *i = node(n))
                i->setCheckState(0, Qt::Checked);
    }
    void press(const char *button) { QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton); }

    // Set anew by each open(). A test that unloads the window must open it again before using c(),
    // tree() or marks().
    FrmMhlEiningarLF *window = nullptr;
};

// Asked when 520 finds the parcel, and also when that check itself fails, as with result 244. It
// comes before any 424 goes out, so No leaves the stages as they were.
const QString kHeld = QStringLiteral("ATH Þessi landeign er líka í vinnugrunni. Halda samt áfram?");
// Asked when the stage picked is the one the node already has, such as 7 for part 03.
const QString kNoChange = QStringLiteral("Engin breyting gerð á byggingarstigi. Halda samt áfram?");

} // namespace

// A unit belongs to the last part line above it. The "X" line does not end part 02, so 2301405
// still joins it and the part has two children.
TEST_F(StageTree, ShowsPartsWithTheirUnits)
{
    ASSERT_TRUE(open(1));
    EXPECT_EQ(window->windowTitle(), "Mhl & einingar");
    EXPECT_EQ(c<QLabel>("Label1")->text(), "100200 Sandvellir");
    EXPECT_TRUE(c<QPushButton>("cmdBstig")->isVisible());
    EXPECT_FALSE(c<QPushButton>("cmdBeidni")->isVisible());
    ASSERT_EQ(tree()->topLevelItemCount(), 3);
    const QTreeWidgetItem *p01 = tree()->topLevelItem(0);
    // The name is padded to 30 characters: 12 letters and 18 spaces here, 7 and 23 for "Geymsla".
    // The 37 characters of part 03's name are neither padded nor cut.
    EXPECT_EQ(p01->text(0), "01 Íbúð á hæð 1" + QString(18, ' ') + " bstig=5 mstig=5");
    ASSERT_EQ(p01->childCount(), 3);
    EXPECT_EQ(p01->child(1)->text(0), "2301402 Geymsla" + QString(23, ' ') + " bstig=5 mstig=4");
    EXPECT_EQ(tree()->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), "03 Ræktað land við norðurmörk lóðarinnar bstig=7 mstig=7");
    // Yellow where the two stages differ.
    EXPECT_EQ(p01->child(1)->background(0).color(), QColor(Qt::yellow));
    EXPECT_EQ(p01->child(0)->background(0).style(), Qt::NoBrush);
    // The colour belongs to the line's own stages. Part 01 is 5 and 5 and stays plain although its
    // unit 2301402 differs.
    EXPECT_EQ(p01->background(0).style(), Qt::NoBrush);
}

TEST_F(StageTree, AFailedFetchClosesTheWindow)
{
    // SetUp has already given 423 a good answer, which must go before the failing one is set.
    server.clearRules();
    server.on(423, "100200;").result(100).sql(100);
    // The door is called directly because open() expects a window and clears the log that is
    // compared below.
    korvall::valuation::doors().FrmMhlEiningarLF(QStringLiteral("L100200"), QStringLiteral("Sandvellir"), 1);
    // An object given to deleteLater() goes away only when its deferred delete event is handled,
    // and no event loop runs here to do that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmMhlEiningarLF::loaded(), nullptr);
    EXPECT_EQ(boxes->texts(), QStringList{"Ekki tókst að sækja upplýsingar um mhl og matseiningar"});
    EXPECT_EQ(server.requestLines(), QStringList{"423\t40\t100200;"});
}

TEST_F(StageTree, MenuTicksOrUnticksAWholePart)
{
    ASSERT_TRUE(open(1));
    // A row inside a closed part has no rectangle on the screen, so there would be nowhere to
    // click.
    tree()->expandAll();
    const QRect at = tree()->visualItemRect(node("2301404"));
    QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, at.center());
    QTest::mouseRelease(tree()->viewport(), Qt::RightButton, {}, at.center());
    auto *menu = c<QMenu>("mnuval");
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    // The click was on a unit, yet the action works on its whole part: 02 and both units are
    // ticked, while 01 and 03 keep their state.
    menu->findChild<QAction *>("mnuVeljaAlltImhl")->trigger();
    EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02 v", "2301404 v", "2301405 v", "03"}));
    menu->findChild<QAction *>("mnuTakaHakidAf")->trigger();
    EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02", "2301404", "2301405", "03"}));
}

// A 424 names the part, the parcel, the new stage and the user, then a flag, which is 0 for stage
// 3 and 1 for 6 and 7 in these tests. The last field tells what is changed: 1 the part with all
// its units, 0 the part alone, otherwise the number of a single unit.
TEST_F(StageTree, ChangesTheBuildingStagesTheTicksCallFor)
{
    struct Case
    {
        const char *what;
        QStringList ticked;
        QString stage;
        QStringList sent;
    };
    // The stage picked matters as much as the ticks. Unit 2301404 alone sends part 02 as a whole
    // for stage 3, while for 6 or 7 it sends the part and then the unit.
    const Case cases[] = {
        {"one unit of a part below the shell: the part with all its units",
         {"2301404"}, "3", {"02;100200;3;2001;0;1;"}},
        {"a ticked part below the shell takes its units along",
         {"02", "2301405"}, "3", {"02;100200;3;2001;0;1;"}},
        {"all units of a part: the part with all of them",
         {"2301401", "2301402", "2301403"}, "6", {"01;100200;6;2001;1;1;"}},
        {"some units of a part: the part alone, then each unit",
         {"2301401", "2301403"}, "6",
         {"01;100200;6;2001;1;0;", "01;100200;6;2001;1;2301401;", "01;100200;6;2001;1;2301403;"}},
        {"a part without units is sent alone", {"03"}, "6", {"03;100200;6;2001;1;0;"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(open(1));
        acceptChanges();
        tick(k.ticked);
        {
            Picks user({k.stage});
            press("cmdBstig");
            EXPECT_EQ(user.titles, QStringList{"Listi yfir byggingarstig"});
        }
        // The whole log is compared, so the order counts: the picker's list, the check for a
        // working database, the changes, and last the reload.
        QStringList expected{"315\t40\tBSTIG2;", "520\t1\t100200;"};
        for (const QString &s : k.sent)
            expected << "424\t0\t" + s;
        expected << "423\t40\t100200;";
        EXPECT_EQ(server.requestLines(), expected);
        EXPECT_EQ(boxes->texts(), QStringList());
        // The reload clears every mark.
        EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02", "2301404", "2301405", "03"}));
        // Unloading gives the next case a fresh window, so no tick carries over.
        FrmMhlEiningarLF::unloadWindow();
    }
}

TEST_F(StageTree, AsksBeforeChangingNothingOrAParcelHeldInAWorkingDatabase)
{
    struct Case
    {
        const char *what;
        QString state520;  // "": no working database knows the parcel (100)
        QStringList ticked;
        int answer;
        QStringList asked;
        QStringList sent;
    };
    // Answer 6 is Yes and 7 is No. In the "no change" cases 520 has no rule of its own, so the
    // parcel counts as not held and that question alone appears.
    const Case cases[] = {
        {"no change, No", "", {"03"}, 7, {kNoChange}, {}},
        {"no change, Yes", "", {"03"}, 6, {kNoChange}, {"03;100200;7;2001;1;0;"}},
        {"held, No", "2045;x;B;2045;", {"2301404"}, 7, {kHeld}, {}},
        {"held, Yes", "2045;x;B;2045;", {"2301404"}, 6, {kHeld},
         {"02;100200;7;2001;1;0;", "02;100200;7;2001;1;2301404;"}},
        {"the check failed", "fail", {"2301404"}, 7, {"sqlvilla 244", kHeld}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // once() limits the rule to this case's check. A standing rule would make the parcel look
        // held, or the check fail, in the cases after it.
        if (k.state520 == "fail")
            server.on(520, "100200;").once().result(244).sql(244);
        else if (!k.state520.isEmpty())
            server.on(520, "100200;").once().reply({k.state520});
        ASSERT_TRUE(open(1));
        acceptChanges();
        tick(k.ticked);
        boxes->clear();
        // Answers are used in the order given. A box before the last, such as "sqlvilla 244", is
        // merely acknowledged with 1, and the case's own answer goes to the final question.
        for (int i = 1; i < k.asked.size(); ++i)
            boxes->answer(1);
        boxes->answer(k.answer);
        {
            Picks user({"7"});
            press("cmdBstig");
        }
        EXPECT_EQ(boxes->texts(), k.asked);
        // With the prefix stripped, the remaining text can be compared directly with the fields
        // listed in the case.
        EXPECT_EQ(server.requestLines({424}).replaceInStrings("424\t0\t", ""), k.sent);
        FrmMhlEiningarLF::unloadWindow();
    }
}

TEST_F(StageTree, EndingAtAQuestionTakesTheWalksMarksBack)
{
    ASSERT_TRUE(open(1));
    acceptChanges();
    // Without once() the reply serves both presses, so the question comes up twice.
    server.on(520, "100200;").reply({"2045;x;B;2045;"});
    tick({"2301404"});
    // Stage 3 would send part 02 with its units; the user stops at the question.
    boxes->answer(7);
    {
        Picks user({"3"});
        press("cmdBstig");
    }
    EXPECT_EQ(boxes->texts(), QStringList{kHeld});
    // Only the user's own tick may remain. If the marks for stage 3 stayed on part 02 and both
    // units, the next press would take the whole part as chosen and send "1" in place of the part
    // alone and one unit.
    EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02", "2301404 v", "2301405", "03"}));
    // Stage 6 for the same unit: the part alone, and the unit.
    boxes->answer(6);
    {
        Picks user({"6"});
        press("cmdBstig");
    }
    EXPECT_EQ(server.requestLines({424}),
              (QStringList{"424\t0\t02;100200;6;2001;1;0;", "424\t0\t02;100200;6;2001;1;2301404;"}));
}

TEST_F(StageTree, APickWithoutAStage)
{
    ASSERT_TRUE(open(1));
    acceptChanges();
    tick({"2301404"});
    // Closed without a choice: No picks again, then a stage.
    boxes->answer(7);
    {
        // Two codes for one press: answering No brings the picker back within the same click, and
        // "3" is used there.
        Picks user({"", "3"});
        press("cmdBstig");
    }
    EXPECT_EQ(boxes->texts(), QStringList{"Ekkert byggingarstig valið er það rétt? (Ath. tvísmellið á byggingarstig "
                                          "til að velja)"});
    EXPECT_EQ(server.requestLines({424}), QStringList{"424\t0\t02;100200;3;2001;0;1;"});

    // Yes ends it; the blank first line is no stage.
    tick({"2301404"});
    // The first half's requests and box must go, since the checks below count from zero. The tick
    // was set again because the reload had cleared it.
    server.clearLog();
    boxes->clear();
    boxes->answer(6);
    {
        // Each press shows one picker. The first is closed and its question answered Yes, the
        // second gets the blank line and ends in the error box, which makes two boxes in all.
        Picks user({"", " "});
        press("cmdBstig");
        press("cmdBstig");
    }
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "Villa 13 kom upp við breytingu á byggingarstigi");
    EXPECT_EQ(boxes->last().title, "Villa");
    EXPECT_EQ(boxes->last().icon, 1);
    // Neither way gets as far as the check for a working database, let alone a change.
    EXPECT_EQ(server.requestLines({424, 520}), QStringList());
}

TEST_F(StageTree, AFailedChangeIsNotHiddenByTheNextOne)
{
    ASSERT_TRUE(open(1));
    // Only the request for the part itself is refused; its two units are accepted afterwards.
    server.on(424, "01;100200;6;2001;1;0;").result(5);
    acceptChanges();
    tick({"2301401", "2301403"});
    {
        Picks user({"6"});
        press("cmdBstig");
    }
    // Every node is still sent and the tree reloaded.
    EXPECT_EQ(server.requestLines({424, 423}).size(), 4);
    const QString failed = "Ekki tókst að breyta byggingarstigi: 01";
    EXPECT_EQ(boxes->texts(), QStringList{failed});
    // The line keeps the refused node's cause after the window's own word.
    EXPECT_EQ(korvall::statusLineText(), failed + "; 01: Tókst ekki að uppfæra færslu, svarkóði 5 (beiðni 424)");
}

// The text lists parts separated by commas, with a chosen unit joined to its part by a hyphen. It
// follows the tree and not the order of ticking: 2301401 is ticked last in the second case but
// named first.
TEST_F(StageTree, RequestsAValuationStage)
{
    struct Case
    {
        QStringList ticked;
        QString text;
    };
    const Case cases[] = {
        {{"01", "2301404"}, "01,02-2301404. Óskað eftir matstigi 7"},
        // A part all of whose units are ticked is named alone.
        {{"2301404", "2301405", "2301401"}, "01-2301401,02. Óskað eftir matstigi 7"},
        {{"03"}, "03. Óskað eftir matstigi 7"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        ASSERT_TRUE(open(2));
        EXPECT_TRUE(c<QPushButton>("cmdBeidni")->isVisible());
        EXPECT_FALSE(c<QPushButton>("cmdBstig")->isVisible());
        EXPECT_EQ(c<QLabel>("lblSkyring")->text(), "Hakaðu við þá mhl eða matseiningar sem þú vilt fá endurmetið");
        acceptChanges();
        tick(k.ticked);
        {
            Picks user({"7"});
            press("cmdBeidni");
            EXPECT_EQ(user.titles, QStringList{"Veldu það matsstig sem óskað er eftir"});
            EXPECT_EQ(user.lines, (QStringList{" ", "4: Fokhelt", "7: Fullgert"}));
        }
        // Unlike a stage change, the request makes no 520 check and no reload. The ticks are
        // therefore cleared in the window itself.
        EXPECT_EQ(server.requestLines(), (QStringList{"315\t40\tBSTIG;", "425\t0\t100200;MAT;" + k.text + ";;"}));
        EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
        EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02", "2301404", "2301405", "03"}));
        FrmMhlEiningarLF::unloadWindow();
    }

    // Nothing ticked: nothing asked, nothing sent.
    ASSERT_TRUE(open(2));
    // No Picks is needed: without a tick the picker's list is not even fetched.
    press("cmdBeidni");
    EXPECT_EQ(server.requestLines(), QStringList());
}

TEST_F(StageTree, ARefusedValuationRequestKeepsTheTicks)
{
    ASSERT_TRUE(open(2));
    server.on(425).result(9);
    tick({"2301404", "2301405"});
    {
        Picks user({"4"});
        press("cmdBeidni");
    }
    EXPECT_EQ(server.requestLines({425}), QStringList{"425\t0\t100200;MAT;02. Óskað eftir matstigi 4;;"});
    EXPECT_EQ(boxes->texts(), QStringList{"Ekki tókst að skrá beiðni eða beiðni þegar til á þetta landnúmer"});
    // Part 02 shows a tick though only its units were ticked, because all of them are chosen.
    // Keeping the ticks lets the user try again without marking anew.
    EXPECT_EQ(marks(), (QStringList{"01", "2301401", "2301402", "2301403", "02 v", "2301404 v", "2301405 v", "03"}));
}

TEST_F(StageTree, AValuationRequestWithoutAStageSendsNoEarlierOne)
{
    ASSERT_TRUE(open(2));
    acceptChanges();
    tick({"01"});
    {
        Picks user({"7"});
        press("cmdBeidni");
    }
    // The next request's picker closed without a choice: Yes sends the list alone.
    tick({"02"});
    // Here Yes goes on without a stage, whereas in a building stage change it ends the work.
    boxes->answer(6);
    {
        Picks user({""});
        press("cmdBeidni");
    }
    EXPECT_EQ(boxes->texts(), QStringList{"Ekkert matsstig valið er það rétt? (Ath. tvísmellið á matsstig til að velja)"});
    // The second text is just "02". Had the 7 from the first picker been remembered, the request
    // would ask for a stage the user did not choose this time.
    EXPECT_EQ(server.requestLines({425}), (QStringList{"425\t0\t100200;MAT;01. Óskað eftir matstigi 7;;",
                                                       "425\t0\t100200;MAT;02;;"}));
}
