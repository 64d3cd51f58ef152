/*
 * Types words into grid cells in two ways and compares what each way leaves behind. The check goes
 * cell by cell and first letter by first letter: a word is sent as plain keys, then again on the
 * display's keyboard or as input method commits, and the two WordLeft results are held against
 * each other. Both runs pass through typedWith, which readies the cell, empties the server's log
 * and m_told, and records the status line while the keys go in. That order matters, because
 * requests or words left from readying the cell would otherwise count as the word's own.
 */
#include "gridwords.h"

#include "inputduringwait.h"
#include "mainhooks.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "useraction.h"

#include <QApplication>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace korvall::test {

namespace {

// The status line's words as they are written, the main window still writing them.
class StatusWords : public MainWindowHooks
{
public:
    // The hooks in place are saved by the initializer list before the body installs this object,
    // so calls can be passed on to them. The word list is held by reference and must outlive the
    // object.
    explicit StatusWords(QStringList &words) : m_words(words), m_before(mainWindowHooks())
    {
        setMainWindowHooks(this);
    }
    // Puts back the hooks found at construction, so recorders that overlap have to end in reverse
    // order.
    ~StatusWords() override { setMainWindowHooks(m_before); }
    void setStatusText(const QString &text) override
    {
        m_words << text;
        if (m_before)
            m_before->setStatusText(text);
    }
    // Passed on without being recorded, so the main window's idle timer is still switched while
    // words are taken down.
    void setIdleTimerActive(bool active) override
    {
        if (m_before)
            m_before->setIdleTimerActive(active);
    }

private:
    QStringList &m_words;
    MainWindowHooks *m_before;
};

} // namespace

std::vector<XKeys::Stroke> icelandicStrokes(const QString &rest)
{
    static const QString acute = QStringLiteral("áéíóúý");
    static const QString plain = QStringLiteral("aeiouy");
    std::vector<XKeys::Stroke> out;
    for (const QChar c : rest) {
        // The two strings run in parallel: "é" is found at index 1, so it becomes dead_acute and
        // then "e".
        if (const qsizetype i = acute.indexOf(c); i >= 0) {
            out.push_back({"dead_acute"});
            out.push_back({std::string(1, char(plain[i].unicode()))});
        } else if (c == u'ð') {
            out.push_back({"eth"});
        } else if (c == u'þ') {
            out.push_back({"thorn"});
        } else if (c == u'æ') {
            out.push_back({"ae"});
        } else if (c == u'ö') {
            out.push_back({"odiaeresis"});
        } else if (c == u' ') {
            out.push_back({"space"});
        } else {
            // The character itself serves as the key's name and is cut to one byte, which suits
            // plain letters and digits. No Shift is added, so a word's capital has to come from
            // FirstLetter's strokes.
            out.push_back({std::string(1, char(c.unicode()))});
        }
    }
    return out;
}

namespace {

// The program has handled what it was handed, and taken in what a wait queued; on the
// display, the display's last events have come in too.
bool settleInput(bool display)
{
    if (display)
        QTest::qWait(50);
    QCoreApplication::processEvents();
    // Waits up to 10 seconds for a running press to end; if it does not, the result is false and
    // the queue is not waited for.
    return QTest::qWaitFor([] { return !useraction::pressRunning(); }, 10000) && waitForTheQueue();
}

} // namespace

const std::vector<FirstLetter> &icelandicFirstLetters()
{
    static const std::vector<FirstLetter> letters = [] {
        std::vector<FirstLetter> out;
        const char *const acute[] = {"i", "a", "u", "e", "o", "y"};
        const QString capitals = QStringLiteral("ÍÁÚÉÓÝ");
        // Letter and key share an index: i = 3 gives "É", typed as dead_acute alone and then
        // Shift_L with "e". The order of acute and capitals must stay the same.
        for (int i = 0; i < 6; ++i)
            out.push_back({QString(capitals[i]), {{"dead_acute"}, {"Shift_L", acute[i]}}});
        out.push_back({QStringLiteral("Æ"), {{"Shift_L", "ae"}}});
        out.push_back({QStringLiteral("Ð"), {{"Shift_L", "eth"}}});
        out.push_back({QStringLiteral("Þ"), {{"Shift_L", "thorn"}}});
        out.push_back({QStringLiteral("Ö"), {{"Shift_L", "odiaeresis"}}});
        out.push_back({QStringLiteral("S"), {{"Shift_L", "s"}}});
        return out;
    }();
    return letters;
}

bool takesText(const SpreadGrid &g)
{
    // The comparison relies on the order of the enum: SingleSelect and the modes after it count as
    // lists.
    if (g.operationMode() == SpreadGrid::ReadOnly || g.operationMode() >= SpreadGrid::SingleSelect)
        return false;
    // A grid in a panel hidden until a button shows it is out of the user's reach; one on
    // a tab not chosen is a click away.
    for (const QWidget *w = &g; w && !w->isWindow(); w = w->parentWidget()) {
        // isHidden tells only of the widget's own state, not its parents', hence the walk upwards.
        // A QStackedWidget hides the pages that are not current, so a hidden page directly in one
        // still counts as reachable.
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    }
    for (int col = 1; col <= g.maxCols(); ++col) {
        if (g.isColHidden(col))
            continue;
        for (int row = 1; row <= g.maxRows(); ++row) {
            if (g.isLocked(col, row))
                continue;
            // The break leaves only the switch, and the search goes on with the next row. One
            // unlocked cell of another kind is enough, and a grid without rows or columns gives
            // false.
            switch (g.format(col, row).kind) {
            case CellKind::Check:
            case CellKind::Button:
            case CellKind::Picture:
            case CellKind::StaticText:
                break;
            default:
                return true;
            }
        }
    }
    return false;
}

// Calls ready on the cells, so it changes the grids as a typing run does. The window searched is
// that of the last cell that was ready, so the cells should share one window.
void expectEveryGridAmong(const std::vector<WordCell> &cells)
{
    QSet<QString> typedInto;
    const QWidget *window = nullptr;
    for (const WordCell &c : cells) {
        SpreadGrid *g = c.ready ? c.ready() : nullptr;
        if (!g) {
            ADD_FAILURE() << c.name << ": the cell is not ready";
            continue;
        }
        // Grids are matched by object name, which must therefore differ between the grids of a
        // window.
        typedInto << g->objectName();
        window = g->window();
    }
    if (!window)
        return;
    for (const SpreadGrid *g : window->findChildren<SpreadGrid *>()) {
        if (!takesText(*g))
            continue;
        EXPECT_TRUE(typedInto.contains(g->objectName())) << g->objectName().toStdString() << " takes typing";
    }
}

WordCell gridCell(std::string name, std::function<SpreadGrid *()> grid, int col, int row, const QString &before,
                  Qt::Key leave)
{
    WordCell c;
    c.name = std::move(name);
    c.leave = {Qt::Key_Tab, leave};
    // The function owns copies of what it needs, since it runs many times: twice for each of the
    // 11 first letters, and once more in expectEveryGridAmong, 23 times in expectEachWordLands.
    c.ready = [grid = std::move(grid), col, row, before]() -> SpreadGrid * {
        SpreadGrid *g = grid();
        if (!g)
            return nullptr;
        // The word typed before may have been stored in this cell, so its text is put back on each
        // call.
        g->setText(col, row, before);
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        QApplication::processEvents();
        // Comes after the events have run, so that what they write to the status line is cleared
        // too.
        SkrifaStodulinu(QString());
        return g;
    };
    return c;
}

void expectEachWordLands(fake::FakeServer &server, const std::vector<WordCell> &cells, bool onTheDisplay)
{
    // Declared before GridWords, which keeps only a plain pointer to it, so the keyboard outlives
    // its user. Left null, it makes the words go in as input method commits.
    std::unique_ptr<XKeys> keys;
    if (onTheDisplay) {
        keys = XKeys::open(QStringLiteral("is"));
        if (!keys)
            GTEST_SKIP() << "types on an X display's keyboard (QT_QPA_PLATFORM=xcb, the XTEST extension)";
    }
    expectEveryGridAmong(cells);
    GridWords words(server, keys.get());
    words.expectEachLandsAsTyped(cells);
}

GridWords::GridWords(fake::FakeServer &server, XKeys *keys) : m_server(server), m_keys(keys) {}

WordLeft GridWords::left(SpreadGrid *grid, int col, int row) const
{
    WordLeft l;
    l.sent = m_server.requestLines();
    l.cell = grid->text(col, row);
    l.told = m_told;
    return l;
}

// The leaving keys are part of the paced strokes, so typedWith is told not to send them itself.
WordLeft GridWords::onTheDisplay(const WordCell &cell, const FirstLetter &first, const QString &rest,
                                 std::mt19937 &random)
{
    return typedWith(cell, [&] {
        std::vector<XKeys::Stroke> all = first.strokes;
        for (XKeys::Stroke &s : icelandicStrokes(rest))
            all.push_back(std::move(s));
        // A leaving key other than Tab, Up or Down is typed as Return.
        for (const Qt::Key k : cell.leave)
            all.push_back({k == Qt::Key_Tab ? "Tab" : k == Qt::Key_Up ? "Up" : k == Qt::Key_Down ? "Down" : "Return"});
        std::vector<std::pair<int, XKeys::Stroke>> strokes;
        std::uniform_int_distribution<int> pace(40, 120);
        // The first stroke gets a fixed 50 ms and the others a random pace. "Íbíðí" with Tab and
        // Up makes 10 strokes, at most 50 + 9 × 120 = 1130 ms, far below the 20 second limit.
        for (XKeys::Stroke &s : all)
            strokes.emplace_back(strokes.empty() ? 50 : pace(random), std::move(s));
        m_keys->makeAtPace(std::move(strokes));
        if (!QTest::qWaitFor([this] { return m_keys->done(); }, 20000))
            ADD_FAILURE() << cell.name << ": the keys were not all typed";
        QTest::qWait(200); // the last keys come in from the display
    }, false);
}

WordLeft GridWords::typedWith(const WordCell &cell, const std::function<void()> &typed, bool leaveByKeys)
{
    SpreadGrid *grid = cell.ready ? cell.ready() : nullptr;
    if (!grid) {
        ADD_FAILURE() << cell.name << ": the cell is not ready";
        return {};
    }
    if (m_keys) {
        // The keyboard of the display goes to the window the X server gives the focus.
        if (!m_keys->reach(grid->window()))
            ADD_FAILURE() << cell.name << ": the display's keyboard does not reach the window";
    }
    grid->setFocus(Qt::MouseFocusReason);
    // Noted before typing, because the leaving keys move the active cell and the result is read
    // from the cell typed into.
    const int col = grid->activeCol(), row = grid->activeRow();
    if (!settleInput(m_keys != nullptr))
        ADD_FAILURE() << cell.name << ": the program is still busy";
    m_server.clearLog();
    m_told.clear();
    // Lives until the return, so it also hears what leaving the row writes; left copies m_told
    // before it goes.
    const StatusWords words(m_told);
    typed();
    // The focus is looked up anew for each key, since the key before may have moved it.
    for (const Qt::Key k : leaveByKeys ? cell.leave : std::vector<Qt::Key>()) {
        if (QWidget *to = QApplication::focusWidget())
            QTest::keyClick(to, k);
    }
    if (!settleInput(m_keys != nullptr))
        ADD_FAILURE() << cell.name << ": the keys did not all come in";
    return left(grid, col, row);
}

WordLeft GridWords::withPlainKeys(const WordCell &cell, const QString &word)
{
    return typedWith(cell, [&word] {
        for (const QChar c : word) {
            QWidget *to = QApplication::focusWidget();
            if (!to)
                break;
            // The key a keyboard with the letter on it gives: the capital's code, Shift
            // with a capital.
            const Qt::Key key = c.unicode() < 256 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            // The character travels as the event's text beside the key code: "ð" (0xF0) goes as
            // key 0xD0 without Shift.
            QTest::sendKeyEvent(QTest::Press, to, key, QString(c), shift);
            QTest::sendKeyEvent(QTest::Release, to, key, QString(c), shift);
        }
    });
}

WordLeft GridWords::committed(const WordCell &cell, const QString &word)
{
    return typedWith(cell, [&word] {
        if (QWidget *to = QApplication::focusWidget())
            typeOnIcelandic(to, word);
    });
}

QString restOfTheWord(const FirstLetter &first)
{
    // A letter the dead acute composes stands first, in the middle and last: "Íbíðí".
    static const QString composed = QStringLiteral("ÁÉÍÓÚÝ");
    // "É" gives "béðé", the whole word being "Ébéðé"; "S" gives "Sbúð".
    if (composed.contains(first.letter))
        return QStringLiteral("b") + first.letter.toLower() + QStringLiteral("ð") + first.letter.toLower();
    return QStringLiteral("búð");
}

void GridWords::expectEachLandsAsTyped(const std::vector<WordCell> &cells, unsigned seed)
{
    std::mt19937 random(seed);
    // Each word that landed otherwise: the cell, the word, what differs.
    QStringList otherwise;
    int words = 0;
    for (const WordCell &cell : cells) {
        for (const FirstLetter &first : icelandicFirstLetters()) {
            const QString rest = restOfTheWord(first);
            const QString word = first.letter + rest;
            // The plain run is the yardstick. It comes first, and the second run starts from the
            // cell made ready again.
            const WordLeft plain = withPlainKeys(cell, word);
            const WordLeft typed = m_keys ? onTheDisplay(cell, first, rest, random) : committed(cell, word);
            ++words;
            QStringList differs;
            if (typed.sent != plain.sent)
                differs << QStringLiteral("stored [%1] where plain keys store [%2]")
                               .arg(typed.sent.join(QLatin1Char('|')), plain.sent.join(QLatin1Char('|')));
            if (typed.cell != plain.cell)
                differs << QStringLiteral("the cell shows \"%1\" where plain keys leave \"%2\"").arg(typed.cell, plain.cell);
            if (typed.told != plain.told)
                differs << QStringLiteral("told [%1] where plain keys are told [%2]")
                               .arg(typed.told.join(QLatin1Char('|')), plain.told.join(QLatin1Char('|')));
            // Looked for on its own, because a wait told in both runs would pass the comparison
            // above.
            for (const QString &t : typed.told)
                if (t.contains(useraction::notTakenDuringWait()))
                    differs << QStringLiteral("told about a wait");
            if (!differs.isEmpty())
                otherwise << QString::fromStdString(cell.name) + QStringLiteral(", \"") + word + QStringLiteral("\": ")
                        + differs.join(QStringLiteral("; "));
        }
    }
    // One expectation after the loops, so that a word landing otherwise does not keep the rest
    // from being tried and listed.
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.size() << " of " << words
                                     << " words landed otherwise than as plain keys:\n"
                                     << otherwise.join(QLatin1Char('\n')).toStdString();
}

} // namespace korvall::test
