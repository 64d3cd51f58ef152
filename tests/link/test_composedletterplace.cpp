// A letter the dead key composes keeps the place its keys were made in. The window
// system reads its events in ahead of handing them over, and the letter is composed as
// its key is read in, while the keys before it still wait to be handed over; a busy X
// server stamps keys typed apart with one millisecond, so their stamps cannot tell
// which came first, but the order they were read in does. Every letter the dead acute
// composes (á é í ó ú ý and their capitals), first, in the middle and last of a word,
// with the keys around it stamped apart or all alike, typed into a field, Tab, a word
// into the next: each word lands in its field as typed.
#include "inputclock.h"
#include "inputstream.h"
#include "statusline.h"
#include "useraction.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// QtGui's door for a key the window system reads in: queued for the program's next turn,
// with its time and the key's code on the keyboard, as the X platform hands its keys over.
// QtGui exports it; no public header declares it.
class QWindowSystemInterface
{
public:
    static bool handleExtendedKeyEvent(QWindow *window, ulong timestamp, QEvent::Type type, int key,
                                       Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                       quint32 nativeVirtualKey, quint32 nativeModifiers, const QString &text,
                                       bool autorep, ushort count, bool tryShortcut);
};

namespace {

// One stroke of the keyboard: a key that types text (or Tab), or a letter the dead acute
// composes, stamped when the X server stamped it.
struct Stroke
{
    QString text;
    Qt::Key key = Qt::Key_unknown;
    bool composed = false;
    quint64 time = 0;
};

// The X display's keyboard as a busy program reads it: every stroke read in at once, a
// letter the dead key composes handed to what has the keyboard as its last key is read
// (as the input method composes it), every other key queued for the program's next
// turn. The order each was read in is told by its stamp and its key's code.
class KeysReadAhead : public korvall::InputClock
{
public:
    void askNow(std::function<void(quint64)> answer) override { answer(m_now); }
    std::optional<quint64> madeAt(const QInputEvent &input) const override { return input.timestamp(); }
    std::optional<quint64> lastKeyTime() const override { return m_lastTime; }
    std::optional<quint64> lastKeyOrder() const override { return m_lastOrder; }
    std::optional<quint64> readOrder(const QInputEvent &input) override
    {
        if (input.type() != QEvent::KeyPress && input.type() != QEvent::KeyRelease)
            return std::nullopt;
        const auto *key = static_cast<const QKeyEvent *>(&input);
        // The first read in with its stamp and key that no input handed over has taken.
        const auto found = m_read.find({quint64(key->timestamp()), key->nativeScanCode(), key->type()});
        if (found == m_read.end() || found->second.empty())
            return std::nullopt;
        const quint64 order = found->second.front();
        found->second.pop_front();
        return order;
    }
    bool readsAhead() const override { return true; }

    void readIn(QWindow *window, const std::vector<Stroke> &strokes)
    {
        for (const Stroke &s : strokes) {
            m_now = std::max(m_now, s.time);
            if (s.composed) {
                // The dead key, then the letter's key: the input method commits the letter.
                read(s.time, kDeadAcute, QEvent::KeyPress);
                read(s.time, kDeadAcute, QEvent::KeyRelease);
                read(s.time, codeOf(s.text), QEvent::KeyPress);
                QInputMethodEvent commit;
                commit.setCommitString(s.text);
                if (QObject *to = QGuiApplication::focusObject())
                    QCoreApplication::sendEvent(to, &commit);
                queue(window, s, QEvent::KeyRelease);
                continue;
            }
            queue(window, s, QEvent::KeyPress);
            queue(window, s, QEvent::KeyRelease);
        }
    }

private:
    static constexpr quint32 kDeadAcute = 21;
    static quint32 codeOf(const QString &text) { return 100 + text.toLower().at(0).unicode() % 150; }

    void read(quint64 time, quint32 code, QEvent::Type type)
    {
        m_read[{time, code, type}].push_back(++m_order);
        if (type == QEvent::KeyPress) {
            m_lastTime = time;
            m_lastOrder = m_order;
        }
    }
    void queue(QWindow *window, const Stroke &s, QEvent::Type type)
    {
        const quint32 code = codeOf(s.text.isEmpty() ? QStringLiteral("\t") : s.text);
        read(s.time, code, type);
        const Qt::Key key = s.key != Qt::Key_unknown ? s.key : Qt::Key(s.text.toUpper().at(0).unicode());
        const Qt::KeyboardModifiers shift = s.text.size() == 1 && s.text[0].isUpper() ? Qt::ShiftModifier
                                                                                      : Qt::NoModifier;
        QWindowSystemInterface::handleExtendedKeyEvent(window, ulong(s.time), type, key, shift, code, 0, 0,
                                                       s.composed ? QString() : s.text, false, 1, true);
    }

    quint64 m_now = 0;
    quint64 m_order = 0;
    std::optional<quint64> m_lastTime;
    std::optional<quint64> m_lastOrder;
    std::map<std::tuple<quint64, quint32, QEvent::Type>, std::deque<quint64>> m_read;
};

class TwoFields : public QWidget
{
public:
    TwoFields()
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        resize(240, 100);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        first->setFocus();
    }
    QLineEdit *first;
    QLineEdit *second;
};

// The strokes of word: each letter with an acute the dead key composes; stamps from time
// on, one millisecond apart each (apart) or all alike (a busy X server).
std::vector<Stroke> strokesOf(const QString &word, quint64 &time, bool apart)
{
    static const QString acute = QStringLiteral("áéíóúýÁÉÍÓÚÝ");
    std::vector<Stroke> out;
    for (const QChar c : word) {
        Stroke s;
        s.text = QString(c);
        s.composed = acute.contains(c);
        s.time = apart ? ++time : time;
        out.push_back(s);
    }
    return out;
}

} // namespace

TEST(ComposedLetterPlace, EveryComposedLetterLandsWhereItsKeysWereMade)
{
    const QString letters = QStringLiteral("áéíóúýÁÉÍÓÚÝ");
    QStringList otherwise;
    int words = 0;
    for (const QChar letter : letters) {
        const QString l(letter);
        // First, in the middle and last of a word; the next word after Tab.
        const QStringList firstWords{l + QStringLiteral("búð"), QStringLiteral("S") + l + QStringLiteral("ð"),
                                     QStringLiteral("bú") + l};
        for (const QString &word : firstWords) {
            for (const bool apart : {true, false}) {
                TwoFields form;
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
                QApplication::processEvents();
                KeysReadAhead keys;
                korvall::InputClock *const before = korvall::useInputClock(&keys);
                quint64 time = 5000;
                std::vector<Stroke> strokes = strokesOf(word, time, apart);
                Stroke tab;
                tab.key = Qt::Key_Tab;
                tab.text = QStringLiteral("\t");
                tab.time = apart ? ++time : time;
                strokes.push_back(tab);
                for (const Stroke &s : strokesOf(l.toLower() + QStringLiteral("s"), time, apart))
                    strokes.push_back(s);
                keys.readIn(form.windowHandle(), strokes);
                QTest::qWait(20);
                QApplication::processEvents();
                korvall::useInputClock(before);
                ++words;
                const QString second = l.toLower() + QStringLiteral("s");
                if (form.first->text() != word || form.second->text() != second)
                    otherwise << QStringLiteral("\"%1\", Tab, \"%2\" (%3): \"%4\", \"%5\"")
                                     .arg(word, second, apart ? QStringLiteral("stamped apart")
                                                              : QStringLiteral("stamped alike"),
                                          form.first->text(), form.second->text());
            }
        }
    }
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.size() << " of " << words << " landed otherwise:\n"
                                     << otherwise.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
}
