#include "useraction.h"

#include "debuglog.h"
#include "faerslur.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>

namespace korvall {

namespace {

// Every request that writes, in order. The transaction requests are writes: a refused
// begin stops the action, and no commit follows a refusal.
constexpr std::array kWrites = {
    107, 108, 117, 166, 190, 199, 214, 248, 257, 296, 322, 347, 349, 388, 389, 391, 406, 412, 413, 416,
    418, 419, 421, 422, 424, 425, 426, 451, 501, 502, 503, 504, 505, 507, 512, 514, 515, 522, 534, 540,
    541, 542, 543, 544, 545, 546, 551, 552, 553, 554, 555, 558, 559, 560, 561, 566, 567, 568, 570, 571,
    572, 574, 575, 576, 578, 579, 580, 581, 582, 583, 584, 587, 590, 592, 595, 611, 613, 614, 615, 616,
    617, 629, 630, 632, 637, 638, 642, 647, 649, 650, 653, 655, 665, 685, 707, 713, 722, 723, 727, 728,
    732, 733, 741, 754, 755, 756, 768, 784, 787, 788, 796, 797, 803, 804, 805, 833, 836, 837, 838, 842,
    843, 844, 845, 846, 850, 859, 875, 876, 878, 880, 883, 886, 889, 893, 897, 899, 900};

constexpr int32_t kRollback = 503;
// The result of a request whose field was refused and that was never sent (the
// payload's kFieldRefused).
constexpr int32_t kNotSent = -1;

RefusalEffects &effects()
{
    static RefusalEffects e;
    return e;
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

bool isWriteRequest(int32_t code)
{
    return std::binary_search(kWrites.begin(), kWrites.end(), int(code));
}

// The running action, one for the program.
struct UserActionState
{
    int pressDepth = 0;      // presses being handled
    bool running = false;    // an action has begun (a press, or a write outside any)
    int generation = 0;      // of the action, for the end of one outside any press
    bool failed = false;     // a write of the action (or item) was refused
    int32_t failedCode = 0;
    int32_t failedResult = 0;
    int32_t failedSql = 0;
    bool notSent = false;     // the refused write was a field refused before sending
    const void *failWindow = nullptr; // the window of the press it came in
    bool outsidePress = false; // the action runs outside any press
    int outsideLevel = 0;      // in this event loop
    int boxDepth = 0;          // boxes answered in place of their own loop
    QList<const void *> windows; // of the presses being handled, innermost last
    bool told = false;       // a box or a word on the status line told the refusal
    bool toldByBox = false;  // a box told it: a plain box after it says it again
    bool telling = false;    // the end of the action is telling it now
    bool pinning = false;    // the wire writes the cause on the status line
    bool pinned = false;     // the status line keeps the cause
    bool openedTransaction = false;
    bool rollbackDue = false; // the transaction the action opened goes back
    bool rolledBack = false;
    IndependentItems *items = nullptr;

    void markItemFailed()
    {
        if (items)
            items->m_failed << items->m_item;
    }

    void clearFailure()
    {
        failed = false;
        failedCode = 0;
        failedResult = 0;
        failedSql = 0;
        notSent = false;
        failWindow = nullptr;
        told = false;
        toldByBox = false;
        rolledBack = false;
        rollbackDue = false;
    }

    // The refusal in words: the request and what the server (or the field check) said.
    QString cause() const
    {
        const QString what = failedSql != 0 ? QStringLiteral("sqlvilla: ") + QString::number(failedSql)
                                            : QStringLiteral("svarkóði ") + QString::number(failedResult);
        return QStringLiteral("Tókst ekki að uppfæra færslu, ") + what + QStringLiteral(" (beiðni ")
            + QString::number(failedCode) + QLatin1Char(')');
    }

    // Rolls back the transaction the action opened, once a write of it was refused.
    void rollBackWhenDue()
    {
        if (!rollbackDue)
            return;
        rollbackDue = false;
        openedTransaction = false;
        if (!gFaerslaOpin)
            return;
        // The caller reads the refusal's status record, not the rollback's.
        const Svarstada refused = gSvarstada;
        if (effects().rollBack)
            effects().rollBack();
        rolledBack = true;
        gSvarstada = refused;
    }

    // The end of the action: what it began goes back, and a refusal nobody told is
    // told now, once.
    void finish()
    {
        rollBackWhenDue();
        tellIfUntold();
        end();
    }

    void tellIfUntold()
    {
        if (failed && !told && !telling && !notSent) {
            telling = true;
            SkrifaLog(cause());
            if (effects().tell)
                effects().tell(cause());
            telling = false;
        }
    }

    void end()
    {
        clearFailure();
        pinned = false;
        running = false;
        outsidePress = false;
        openedTransaction = false;
        ++generation;
    }

    void begin()
    {
        finish();
        running = true;
    }

    // A write outside any press: an action that ends when control is back in the event
    // loop it ran from (a box of its own is a loop inside it).
    void beginOutsidePress()
    {
        begin();
        outsidePress = true;
        const int level = loopLevel();
        outsideLevel = level;
        endWhenBack(generation, level, 0);
    }

    void endWhenBack(int gen, int level, int delayMs)
    {
        if (!QCoreApplication::instance())
            return;
        QTimer::singleShot(delayMs, QCoreApplication::instance(), [this, gen, level] {
            if (gen != generation)
                return;
            if (loopLevel() > level || pressDepth > 0) {
                endWhenBack(gen, level, 20);
                return;
            }
            finish();
        });
    }

    static UserActionState &the()
    {
        static UserActionState s;
        return s;
    }
};

namespace {

UserActionState &state()
{
    return UserActionState::the();
}

} // namespace

UserInputScope::UserInputScope(bool startsAction, const void *window, bool intoDialog)
{
    UserActionState &s = state();
    if (s.pressDepth == 0 && s.running && s.outsidePress && intoDialog
        && (loopLevel() > s.outsideLevel || s.boxDepth > 0)) {
        // A box the action raised (in a loop of its own, or answered in place of one)
        // while it runs outside any press.
        m_joined = true;
    } else if (s.pressDepth == 0) {
        s.begin();
    } else if (startsAction && s.failed && !s.items && window && window == s.failWindow) {
        // What the refusal left untold is told before the user's next try.
        s.rollBackWhenDue();
        s.tellIfUntold();
        s.clearFailure();
        s.openedTransaction = false;
        s.pinned = false;
    }
    ++s.pressDepth;
    s.windows.append(window);
}

UserInputScope::~UserInputScope()
{
    UserActionState &s = state();
    // Told while the press still runs: the answer to that box is part of it.
    if (s.pressDepth == 1 && !m_joined)
        s.finish();
    s.windows.removeLast();
    --s.pressDepth;
}

BoxAnswerScope::BoxAnswerScope()
{
    ++state().boxDepth;
}

BoxAnswerScope::~BoxAnswerScope()
{
    --state().boxDepth;
}

IndependentItems::IndependentItems(const char *name) : m_name(name), m_outer(state().items)
{
    state().items = this;
}

IndependentItems::~IndependentItems()
{
    UserActionState &s = state();
    s.items = m_outer;
    // The action goes on after its items; the status line keeps what was refused.
    if (s.failed && !m_failed.isEmpty())
        s.clearFailure();
}

void IndependentItems::nextItem(const QString &item)
{
    UserActionState &s = state();
    if (s.items == this && s.failed)
        s.clearFailure();
    m_item = item;
}

bool IndependentItems::itemFailed() const
{
    return state().items == this && state().failed;
}

namespace {
WriteAnswer *s_answers = nullptr;
} // namespace

WriteAnswer::WriteAnswer(int32_t code, std::initializer_list<int32_t> values)
    : m_code(code), m_values(values), m_outer(s_answers)
{
    s_answers = this;
}

WriteAnswer::~WriteAnswer()
{
    s_answers = m_outer;
}

bool WriteAnswer::covers(int32_t code, int32_t value) const
{
    return code == m_code && m_values.contains(value);
}

bool answeredByCaller(int32_t code, int32_t value)
{
    for (const WriteAnswer *a = s_answers; a; a = a->m_outer)
        if (a->covers(code, value))
            return true;
    return false;
}

void setRefusalEffects(RefusalEffects e)
{
    effects() = std::move(e);
}

namespace useraction {

namespace {
bool s_lastBlocked = false;
} // namespace

bool lastBlocked()
{
    return s_lastBlocked;
}

QString refusalCause()
{
    const UserActionState &s = state();
    return s.failed ? s.cause() : QString();
}

bool maySend(int32_t code)
{
    s_lastBlocked = false;
    if (!isWriteRequest(code))
        return true;
    UserActionState &s = state();
    if (!s.running && s.pressDepth == 0)
        s.beginOutsidePress();
    if (code == kRollback) {
        // The window ends what the action began itself; once is enough.
        s.rollbackDue = false;
        if (s.failed)
            s.rolledBack = true;
        return true;
    }
    if (!s.failed)
        return true;
    s.rollBackWhenDue();
    gSvarstada.set("-1", "-1", "0", "0");
    s_lastBlocked = true;
    SkrifaLog(QStringLiteral("Beiðni ") + QString::number(code) + QStringLiteral(" ekki send: beiðni ")
              + QString::number(s.failedCode) + QStringLiteral(" var hafnað"));
    return false;
}

int32_t blockedResult()
{
    const int32_t r = state().failedResult;
    return r != 0 ? r : -1;
}

bool noteReply(int32_t code, double sql, int32_t result, bool answered)
{
    if (!isWriteRequest(code) || code == kRollback)
        return false;
    UserActionState &s = state();
    if (sql == 0 && result == 0) {
        if ((code == 501 || code == 803) && gFaerslaOpin == 0)
            s.openedTransaction = true;
        return false;
    }
    if (answered || s.failed || answeredByCaller(code, sql != 0 ? int32_t(sql) : result))
        return false;
    s.failed = true;
    s.failedCode = code;
    s.failedResult = sql != 0 ? int32_t(sql) : result;
    // A field refused before anything went out is told by the field check itself.
    s.notSent = result == kNotSent;
    s.failedSql = s.notSent ? 0 : int32_t(sql);
    s.failWindow = s.windows.isEmpty() ? nullptr : s.windows.last();
    s.told = false;
    s.toldByBox = false;
    s.markItemFailed();
    // Nothing of the action stands: the transaction it opened goes back. A transaction
    // an earlier action left open is its window's to end; a refused commit has ended
    // its transaction.
    // It goes back at the action's next write, commit or end, so that the window can
    // still read the refusal's reply and the server's log of it inside the transaction.
    s.rollbackDue = s.openedTransaction && !s.items && code != 502 && code != 804;
    // The cause replaces whatever the action wrote before it.
    s.pinned = false;
    if (effects().writeStatus)
        effects().writeStatus(QString());
    return true;
}

bool failed()
{
    return state().failed;
}

bool rolledBack()
{
    return state().rolledBack && gFaerslaOpin == 0;
}

bool mayShowBox(int style, const QString &text)
{
    const UserActionState &s = state();
    if (!s.failed || (style & 15) != 0)
        return true;
    if (!s.toldByBox && !isSuccessText(text))
        return true;
    SkrifaLog(QStringLiteral("Sagt áður: ") + text);
    return false;
}

void boxShown()
{
    UserActionState &s = state();
    if (s.failed)
        s.told = s.toldByBox = true;
}

bool isSuccessText(const QString &text)
{
    // The message codes' words of success, and those the windows write themselves.
    static const char16_t *const kSuccess[] = {
        u"Færsla uppfærð", u"Færslu eytt", u"Færslu breytt", u"Nýtt mat myndað",
        u"Breytingar færðar yfir í matsgrunn", u"Nýtt Fastanúmer myndað", u"Skrifað í tengitöflu",
        u"Fasteign mynduð", u"Færslum eytt úr vinnugrunni", u"Vélmati lokið", u"Vinnugögnum eytt úr vinnugrunni",
        u"Búið að flytja gögn", u"Úthlutað heitisnúmeri", u"eigendur afritaðir", u"Uppruna breytt fyrir F",
        u"Uppgjöri lokið", u"Póstur sendur", u"Nýtt matseiningarnúmer", u"Fasteign var eytt",
        u"Eigandi skráður í eigandaskrá", u"Breytingar skráðar í eigandaskrá", u"Mhl "};
    const QString t = text.trimmed();
    for (const char16_t *w : kSuccess) {
        const QString word = QString::fromUtf16(w);
        if (word == u"Mhl " ? (t.startsWith(word) && t.endsWith(QStringLiteral(" eytt"))) : t.startsWith(word))
            return true;
    }
    return false;
}

bool blocksStatusText(const QString &text)
{
    return state().pinned && (text.trimmed().isEmpty() || isSuccessText(text));
}

void statusShown()
{
    UserActionState &s = state();
    if (s.failed && !s.pinning)
        s.told = true;
}

bool keepsStatusLine()
{
    return state().pinned;
}

void pinCause()
{
    UserActionState &s = state();
    if (!s.failed)
        return;
    if (effects().statusText && effects().writeStatus && effects().statusText().isEmpty()) {
        s.pinning = true;
        effects().writeStatus(s.cause());
        s.pinning = false;
    }
    s.pinned = true;
}

void endOutsidePress()
{
    UserActionState &s = state();
    if (s.running && s.outsidePress && s.pressDepth == 0)
        s.finish();
}

void reset()
{
    UserActionState &s = state();
    s.items = nullptr;
    s.pressDepth = 0;
    s.windows.clear();
    s.end();
}

} // namespace useraction

} // namespace korvall
