/*
 * Plays the server side of the wire protocol for tests, over local TCP or TLS, answering each
 * request from scripted rules. Rules reach the Script from scenario text or from a RuleBuilder
 * chain; the Script also keeps the named state and the request log, and its mutex lets the test's
 * thread and the server's thread share it. FakeServer runs a ServerCore on a thread of its own,
 * where onData() splits frames, handleRequest() picks and logs the answer, and pump() feeds it to
 * the socket. TLS must be chosen before start(), which copies the settings, and writeClientIni()
 * needs the port that start() obtains.
 */
#include "fakeserver.h"

#include "ansi.h"
#include "wire.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <deque>
#include <future>
#include <optional>

namespace korvall::fake {

// ---- rules ----------------------------------------------------------------

bool Rule::matches(const QString &svc, int c, const QString &p, const QString &db) const
{
    // A once rule stays in the list after it has answered; used, set by Script::answer, is what
    // keeps it from matching again.
    if (c != code || (once && used))
        return false;
    // An empty database or service in the rule accepts every link. The database is compared as
    // text, so "01" is not "1".
    if (!database.isEmpty() && database != db)
        return false;
    if (!service.isEmpty() && service.compare(svc, Qt::CaseInsensitive) != 0)
        return false;
    switch (match) {
    case MatchKind::Any:
        return true;
    case MatchKind::Exact:
        return p == payload;
    case MatchKind::Prefix:
        return p.startsWith(payload);
    case MatchKind::Suffix:
        return p.endsWith(payload);
    }
    return false;
}

bool Rule::stateHolds(const QHash<QString, QString> &state) const
{
    // A name never set reads as empty, so a condition with an empty value holds until something is
    // stored under that name.
    for (const auto &[name, value] : whenState)
        if (state.value(name) != value)
            return false;
    return true;
}

namespace {

// The places of a scenario text: "{N}" field N of the payload, "{N.W}" word W of that
// field (a request that is one text, such as an SQL command), "{NAME}" what NAME holds
// and "{NAME|TEXT}" the same, or TEXT while it holds nothing.
QString resolved(const QString &text, const QString &payload, const QHash<QString, QString> &state)
{
    // Group 1 is the name or field number, group 2 the text after the bar. Braces that do not fit
    // this pattern are copied through unchanged.
    static const QRegularExpression place(QStringLiteral("\\{([A-Za-z0-9_.]+)(?:\\|([^{}]*))?\\}"));
    static const QRegularExpression fieldWord(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString out;
    qsizetype from = 0;
    for (auto it = place.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        QString value;
        if (const QRegularExpressionMatch f = fieldWord.match(m.captured(1)); f.hasMatch()) {
            // Fields count from 1 and are split at semicolons. With the payload "7;GET a b", {2}
            // gives "GET a b" and {2.3} gives "b". A field or word that is not there gives an
            // empty value.
            value = payload.split(QLatin1Char(';')).value(f.captured(1).toInt() - 1);
            if (f.hasCaptured(2))
                value = value.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(f.captured(2).toInt() - 1);
        } else {
            value = state.value(m.captured(1));
        }
        // An empty value falls back to the text after the bar, or to nothing when the place has
        // none.
        out += value.isEmpty() ? m.captured(2) : value;
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace

// Makes the answer for one request from a templated rule: lines whose condition fails are left out
// and the places in the others are filled in. The rule in the script stays as it was, ready for
// the next request.
Rule Rule::madeFor(const QString &payload, const QHash<QString, QString> &state) const
{
    Rule r = *this;
    r.lines.clear();
    for (int i = 0; i < lines.size(); ++i) {
        bool send = true;
        // The index counts the rule's own lines, not those kept so far, so it stays right after a
        // line has been left out.
        for (const auto &[index, condition] : lineIf)
            if (index == i && state.value(condition.first) != condition.second)
                send = false;
        if (send)
            r.lines.append(resolved(lines.at(i), payload, state));
    }
    r.lineIf.clear();
    // The copied block holds the unfilled template text. Dropping it makes handleRequest() encode
    // the new lines.
    r.encodedBlock.reset();
    r.lineEnds.reset();
    return r;
}

// Keeps a logged payload on one line and in one tab-separated column. The backslash is escaped as
// well, so that a real tab and a typed "\t" remain distinct in the log.
QString escapeForLog(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += ch;
        }
    }
    return out;
}

// Turns the lines into wire frames once, so that each answer can share the same bytes. lineEnds[i]
// is the offset just past line i, so the first two lines are the bytes up to lineEnds[1]; a cut
// reply relies on this.
void Rule::encode()
{
    auto block = std::make_shared<QByteArray>();
    std::vector<qsizetype> ends;
    ends.reserve(size_t(lines.size()));
    for (const QString &line : lines) {
        wire::appendFrame(*block, wire::Line, korvall::toAnsi(line));
        ends.push_back(block->size());
    }
    encodedBlock = std::move(block);
    lineEnds = std::make_shared<const std::vector<qsizetype>>(std::move(ends));
}

void Script::addRule(const Rule &rule)
{
    // Encoding is done on a private copy before the lock is taken, so a long reply does not hold
    // up the server's thread.
    Rule r = rule;
    r.encode();
    std::lock_guard lock(m_mutex);
    // Appending gives earlier rules precedence, because answer() stops at the first match.
    m_rules.append(r);
}

void Script::addOpenRule(const OpenRule &r)
{
    std::lock_guard lock(m_mutex);
    // Unlike the request rules, the newest open rule comes first, so a later one for the same
    // service overrides an earlier one.
    m_openRules.prepend(r);
}

void Script::setDefault(const Rule &r)
{
    std::lock_guard lock(m_mutex);
    m_default = r;
}

// Forgets the rules and the state they built up. The default answer, the refusal count and the
// logs are kept.
void Script::clearRules()
{
    std::lock_guard lock(m_mutex);
    m_rules.clear();
    m_openRules.clear();
    m_state.clear();
}

// Chooses the answer to one request and applies its effects on the state under a single lock. A
// planned refusal comes before the rules, then the first rule that fits, then the default.
Rule Script::answer(const QString &service, int code, const QString &payload,
                    const QString &database)
{
    std::lock_guard lock(m_mutex);
    // The order of these tests matters: the counter moves only for requests that counts accepts
    // while the refusal is not paused. With n = 2 the first passes, the second is refused and the
    // third passes again, since the counter has gone beyond 2.
    if (!m_refusalPaused && m_refusalCounts && m_refusalCounts(code) && ++m_counted == m_refuseAt) {
        Rule refused;
        // The real code keeps the refusal from being taken for the default answer. Returning here
        // also leaves a once rule unspent for a later request.
        refused.code = code;
        refused.sql = QString::number(m_refusalSql);
        // The two kinds of refusal exclude each other: an SQL error is sent with result 0, and
        // only without one does the given result count.
        refused.result = QString::number(m_refusalSql != 0 ? 0 : m_refusalResult);
        return refused;
    }
    for (Rule &r : m_rules) {
        if (r.matches(service, code, payload, database) && r.stateHolds(m_state)) {
            // The loop variable is a reference, so the mark stays on the stored rule and not on
            // the copy that is returned.
            r.used = true;
            if (!r.templated) {
                for (const auto &[name, value] : r.setState)
                    m_state.insert(name, value);
                return r;
            }
            // All values set by one rule are filled from the state before it, so "set A {B}" with
            // "set B {A}" swaps the two.
            const QHash<QString, QString> before = m_state;
            for (const auto &[name, value] : r.setState)
                m_state.insert(name, resolved(value, payload, before));
            // The reply is filled from the state after the changes, so it can show what this very
            // request has set.
            return r.madeFor(payload, m_state);
        }
    }
    Rule d = m_default;
    // handleRequest() tests for this code to log the request as unanswered and to step in for the
    // port query.
    d.code = -1; // marks the default answer
    return d;
}

// Plans the refusal of one request, the n-th that counts accepts from now on; calling it again
// starts the count afresh. The predicate runs inside answer() with the mutex held.
void Script::refuseNth(std::function<bool(int code)> counts, int n, int sql, int result)
{
    std::lock_guard lock(m_mutex);
    m_refusalCounts = std::move(counts);
    m_refuseAt = n;
    m_refusalSql = sql;
    m_refusalResult = result;
    m_counted = 0;
}

void Script::pauseRefusal(bool paused)
{
    std::lock_guard lock(m_mutex);
    // Requests that arrive during the pause are not counted either, so the n-th is reckoned
    // without them.
    m_refusalPaused = paused;
}

int Script::counted() const
{
    std::lock_guard lock(m_mutex);
    return m_counted;
}

// Finds how a service's opening is answered. A service without a rule gets a plain OpenRule
// carrying its name.
OpenRule Script::open(const QString &service)
{
    std::lock_guard lock(m_mutex);
    for (const OpenRule &r : m_openRules)
        if (r.service.compare(service, Qt::CaseInsensitive) == 0)
            return r;
    OpenRule r;
    r.service = service;
    return r;
}

void Script::log(const LoggedRequest &r)
{
    std::lock_guard lock(m_mutex);
    m_log.append(r);
    // Requests met by the default answer go into a second list, which clearLog() leaves alone, so
    // a gap in the rules still shows after a test has cleared the log.
    if (r.byDefault)
        m_unanswered.append(r);
    if (m_logFile) {
        const QString line = QString::number(r.code) + QLatin1Char('\t') + QString::number(r.flag)
            + QLatin1Char('\t') + escapeForLog(r.payload) + QLatin1Char('\n');
        m_logFile->write(line.toUtf8());
        // Flushed after each request, so the file can be read while the server is still running.
        m_logFile->flush();
    }
}

void Script::setRequestHook(std::function<void(int code)> hook)
{
    std::lock_guard lock(m_mutex);
    m_requestHook = std::move(hook);
}

// Calls the test's hook on the thread that handles the request, after logging and before the reply
// is sent.
void Script::requestArrived(int code)
{
    // The hook is copied out and called without the lock, so it may use the Script itself and may
    // take its time.
    std::function<void(int)> hook;
    {
        std::lock_guard lock(m_mutex);
        hook = m_requestHook;
    }
    if (hook)
        hook(code);
}

// Each flood is counted from zero; pump() adds the frames as it hands them to the socket and
// reports when the flood has left.
void Script::floodStarted()
{
    m_floodFrames = 0;
    m_floodDone = false;
}

QList<LoggedRequest> Script::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void Script::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

QList<LoggedRequest> Script::unanswered() const
{
    std::lock_guard lock(m_mutex);
    return m_unanswered;
}

void Script::forgetUnanswered()
{
    std::lock_guard lock(m_mutex);
    m_unanswered.clear();
}

bool Script::setLogFile(const QString &path)
{
    // The file is opened before the old one is replaced, so a failure leaves the present log file
    // in use. Appending keeps what earlier runs wrote.
    auto f = std::make_unique<QFile>(path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    std::lock_guard lock(m_mutex);
    m_logFile = std::move(f);
    return true;
}

// ---- scenario text ----------------------------------------------------------

namespace {

// Splits a line into words; "quoted text" with \" and \\ is one word, also after
// key= (result="").
bool tokenize(const QString &line, QStringList *out, QString *error)
{
    out->clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        bool quotedAny = false;
        // Quoted and plain pieces that touch form one word: result="a b" gives result=a b. A bare
        // "" gives an empty word, which is kept.
        while (i < n && !line[i].isSpace()) {
            if (line[i] == QLatin1Char('"')) {
                quotedAny = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    // Inside quotes a backslash takes the next character as it is, so "\n" yields
                    // the letter n. Outside quotes it is an ordinary character.
                    if (line[i] == QLatin1Char('\\') && i + 1 < n) {
                        word += line[i + 1];
                        i += 2;
                    } else if (line[i] == QLatin1Char('"')) {
                        ++i;
                        closed = true;
                        break;
                    } else {
                        word += line[i++];
                    }
                }
                if (!closed) {
                    *error = QStringLiteral("unterminated quote");
                    return false;
                }
            } else {
                word += line[i++];
            }
        }
        Q_UNUSED(quotedAny);
        out->append(word);
    }
    return true;
}

// The first count words of a line (as tokenize reads them) and where the text after
// them and one blank begins; false when the line has fewer words or nothing after.
bool leadingWords(const QString &line, int count, QStringList *words, qsizetype *rest)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Each pass finds where a word ends in the raw line and leaves its decoding to tokenize. The
    // raw position is needed because the text after the words has to be taken verbatim.
    for (int k = 0; k < count; ++k) {
        while (i < n && line[i].isSpace())
            ++i;
        const qsizetype start = i;
        bool quoted = false;
        while (i < n && (quoted || !line[i].isSpace())) {
            // Steps over the escaped character, so that an escaped quote does not end the quoted
            // part.
            if (quoted && line[i] == QLatin1Char('\\') && i + 1 < n)
                ++i;
            else if (line[i] == QLatin1Char('"'))
                quoted = !quoted;
            ++i;
        }
        QStringList one;
        QString error;
        if (i == start || quoted || !tokenize(line.mid(start, i - start), &one, &error) || one.size() != 1)
            return false;
        words->append(one.first());
    }
    if (i >= n)
        return false;
    *rest = i + 1;
    return true;
}

bool keyValue(const QString &word, QString *key, QString *value)
{
    // Splits at the first '=', so the value may hold more of them or be empty, while a word that
    // begins with '=' is refused.
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = word.left(eq);
    *value = word.mid(eq + 1);
    return true;
}

// Reads the status fields from word number from onwards. A field not named keeps its value, and
// one named twice takes the last.
bool applyStatus(Rule &r, const QStringList &words, int from, QString *error)
{
    for (int i = from; i < words.size(); ++i) {
        QString k, v;
        if (!keyValue(words[i], &k, &v)) {
            *error = QStringLiteral("expected key=value, got '%1'").arg(words[i]);
            return false;
        }
        if (k == QLatin1String("result"))
            r.result = v;
        else if (k == QLatin1String("sql"))
            r.sql = v;
        else if (k == QLatin1String("aux"))
            r.aux = v;
        else if (k == QLatin1String("aux2"))
            r.aux2 = v;
        else {
            *error = QStringLiteral("unknown status field '%1'").arg(k);
            return false;
        }
    }
    return true;
}

} // namespace

// Reads scenario text line by line. A rule is gathered in current and joins the script when the
// next when, default or open line, or the end of the text, closes it. On an error the rules closed
// before the bad line have already been added, while the one in hand is dropped.
bool Script::load(const QString &text, QString *error, const QString &origin)
{
    QString err;
    std::optional<Rule> current;
    // Closes the rule in hand, if there is one. Any brace in its lines marks it as templated,
    // which sends it through madeFor() for each request; other rules use the bytes encoded once.
    auto flush = [&] {
        if (current) {
            for (const QString &l : current->lines)
                if (l.contains(QLatin1Char('{')))
                    current->templated = true;
            addRule(*current);
        }
        current.reset();
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int ln = 0; ln < lines.size(); ++ln) {
        QString line = lines[ln];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Reports the line counted from 1 and returns false, so that a caller can fail with a
        // single return.
        auto bad = [&](const QString &why) {
            if (error)
                *error = QStringLiteral("%1:%2: %3").arg(origin.isEmpty() ? QStringLiteral("scenario") : origin)
                             .arg(ln + 1)
                             .arg(why);
            return false;
        };
        // A comment needs its own line: a '#' further along belongs to the directive's text.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // "reply" takes the rest of the line verbatim.
        if (trimmed == QLatin1String("reply") || trimmed.startsWith(QLatin1String("reply "))) {
            if (!current)
                return bad(QStringLiteral("reply outside a rule"));
            // The untrimmed line is used so that blanks in the reply survive. The six characters
            // skipped are the word and one blank: "  reply  x" gives " x", and a bare "reply"
            // gives an empty line.
            const qsizetype at = line.indexOf(QLatin1String("reply"));
            current->lines.append(line.mid(at + 6));
            continue;
        }
        // "replyif NAME VALUE" and then the line verbatim.
        if (trimmed.startsWith(QLatin1String("replyif ")) || trimmed == QLatin1String("replyif")) {
            if (!current)
                return bad(QStringLiteral("replyif outside a rule"));
            QStringList head;
            qsizetype rest = 0;
            // The three words include replyif itself, so the name is head[1] and the value
            // head[2].
            if (!leadingWords(line, 3, &head, &rest))
                return bad(QStringLiteral("replyif NAME VALUE TEXT"));
            // The index is taken before the line is appended, so it is the position the line is
            // about to get.
            current->lineIf.append({int(current->lines.size()), {head[1], head[2]}});
            current->lines.append(line.mid(rest));
            // Needed even when the line has no brace, because only madeFor() looks at the
            // conditions; without it the line would be sent every time.
            current->templated = true;
            continue;
        }
        // So does "unasked".
        if (trimmed == QLatin1String("unasked") || trimmed.startsWith(QLatin1String("unasked "))) {
            if (!current)
                return bad(QStringLiteral("unasked outside a rule"));
            // Taken verbatim like a reply, eight characters on. These lines are not searched for
            // places, so a brace in them is sent as it stands.
            const qsizetype at = line.indexOf(QLatin1String("unasked"));
            current->unasked.append(line.mid(at + 8));
            continue;
        }
        QStringList w;
        if (!tokenize(trimmed, &w, &err))
            return bad(err);
        // There is at least one word here, since blank lines were skipped above.
        const QString &cmd = w[0];
        if (cmd == QLatin1String("when")) {
            flush();
            Rule r;
            bool ok = false;
            // The comma reads the code first and then tests ok, so a missing word and a word that
            // is no number end in the same error.
            if (w.size() < 2 || (r.code = w[1].toInt(&ok), !ok))
                return bad(QStringLiteral("when needs a request code"));
            // Three words always mean an exact payload, even if the third is "prefix" or "suffix".
            // With two words the rule is not tied to a payload.
            if (w.size() == 3) {
                r.match = MatchKind::Exact;
                r.payload = w[2];
            } else if (w.size() == 4 && w[2] == QLatin1String("prefix")) {
                r.match = MatchKind::Prefix;
                r.payload = w[3];
            } else if (w.size() == 4 && w[2] == QLatin1String("suffix")) {
                r.match = MatchKind::Suffix;
                r.payload = w[3];
            } else if (w.size() != 2) {
                return bad(QStringLiteral("when CODE [\"PAYLOAD\" | prefix \"PAYLOAD\" | suffix \"PAYLOAD\"]"));
            }
            current = r;
        } else if (cmd == QLatin1String("default")) {
            // Closes the rule before it, so directives that follow need a new when line.
            flush();
            Rule r;
            if (!applyStatus(r, w, 1, &err))
                return bad(err);
            setDefault(r);
        } else if (cmd == QLatin1String("open")) {
            flush();
            if (w.size() < 2)
                return bad(QStringLiteral("open needs a service name"));
            OpenRule o;
            o.service = w[1];
            for (int i = 2; i < w.size(); ++i) {
                QString k, v;
                if (w[i] == QLatin1String("refuse")) {
                    o.refuse = true;
                    // The next word becomes the failure text unless it holds '=', in which case it
                    // is read as an option.
                    if (i + 1 < w.size() && !w[i + 1].contains(QLatin1Char('=')))
                        o.failureText = w[++i];
                } else if (keyValue(w[i], &k, &v) && k == QLatin1String("number")) {
                    o.number = v;
                } else {
                    return bad(QStringLiteral("unknown open option '%1'").arg(w[i]));
                }
            }
            addOpenRule(o);
        } else {
            if (!current)
                return bad(QStringLiteral("'%1' outside a rule").arg(cmd));
            Rule &r = *current;
            if (cmd == QLatin1String("status")) {
                if (!applyStatus(r, w, 1, &err))
                    return bad(err);
            } else if (cmd == QLatin1String("service") && w.size() == 2) {
                r.service = w[1];
            } else if (cmd == QLatin1String("database") && w.size() == 2) {
                bool ok = false;
                // Only checked as a number here. It is stored as text, since matches() compares it
                // with the text of the link's choice.
                w[1].toInt(&ok);
                if (!ok)
                    return bad(QStringLiteral("database needs a number"));
                r.database = w[1];
            } else if (cmd == QLatin1String("once") && w.size() == 1) {
                r.once = true;
            } else if ((cmd == QLatin1String("set") || cmd == QLatin1String("if")) && (w.size() == 2 || w.size() == 3)) {
                (cmd == QLatin1String("set") ? r.setState : r.whenState).append({w[1], w.value(2)});
                // The value of a set is filled in only for templated rules, so a place here marks
                // the rule even when its reply lines have none.
                if (cmd == QLatin1String("set") && w.value(2).contains(QLatin1Char('{')))
                    r.templated = true;
            } else if (cmd == QLatin1String("drop") && w.size() == 1) {
                r.action = Action::Drop;
            } else if (cmd == QLatin1String("hang") && w.size() == 1) {
                r.action = Action::Hang;
            } else if (cmd == QLatin1String("malformed") && w.size() == 1) {
                r.action = Action::Malformed;
            } else if (cmd == QLatin1String("linkfail") && w.size() <= 2) {
                r.action = Action::LinkFail;
                r.failureText = w.value(1);
            } else if ((cmd == QLatin1String("flood") || cmd == QLatin1String("floodreply")) && w.size() == 2) {
                bool ok = false;
                // A flood line sends its lines after the finished reply, while floodreply makes
                // them part of the reply, ahead of its end frame.
                const qint64 n = w[1].toLongLong(&ok);
                if (!ok || n < 0)
                    return bad(QStringLiteral("%1 needs a number of lines").arg(cmd));
                (cmd == QLatin1String("flood") ? r.floodAfter : r.floodLines) = n;
            } else if (cmd == QLatin1String("cut") && w.size() == 2) {
                bool ok = false;
                // The number says how many reply lines still go out before the link is closed; 0
                // sends the status alone.
                r.cutAfter = w[1].toInt(&ok);
                if (!ok || r.cutAfter < 0)
                    return bad(QStringLiteral("cut needs a number of lines"));
                r.action = Action::Cut;
            } else {
                return bad(QStringLiteral("unknown directive '%1'").arg(trimmed));
            }
        }
    }
    // No directive follows the last rule, so it is added here.
    flush();
    return true;
}

bool Script::loadFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // The path serves as the origin, so an error names the file as well as the line.
    return load(QString::fromUtf8(f.readAll()), error, path);
}

// ---- builder ------------------------------------------------------------------

RuleBuilder::~RuleBuilder()
{
    // The rule joins the script only when the builder dies. In a chain such as
    // server.on(5).line("x") that is the end of the statement; a builder kept in a variable holds
    // its rule back until its scope ends.
    m_script->addRule(m_rule);
}

RuleBuilder &RuleBuilder::prefix()
{
    // Keeps the payload given to on() and only changes how it is compared.
    m_rule.match = MatchKind::Prefix;
    return *this;
}
RuleBuilder &RuleBuilder::service(const QString &name)
{
    m_rule.service = name;
    return *this;
}
RuleBuilder &RuleBuilder::result(const QString &v)
{
    m_rule.result = v;
    return *this;
}
RuleBuilder &RuleBuilder::sql(const QString &v)
{
    m_rule.sql = v;
    return *this;
}
RuleBuilder &RuleBuilder::aux(const QString &v)
{
    m_rule.aux = v;
    return *this;
}
RuleBuilder &RuleBuilder::aux2(const QString &v)
{
    m_rule.aux2 = v;
    return *this;
}
RuleBuilder &RuleBuilder::reply(const QStringList &lines)
{
    // Adds to the lines already there, so reply() and line() can be mixed in one chain, in the
    // order of the calls.
    m_rule.lines += lines;
    return *this;
}
RuleBuilder &RuleBuilder::line(const QString &line)
{
    m_rule.lines.append(line);
    return *this;
}
RuleBuilder &RuleBuilder::database(int db)
{
    m_rule.database = QString::number(db);
    return *this;
}
RuleBuilder &RuleBuilder::setState(const QString &name, const QString &value)
{
    // Several calls add several names, which are stored in this order when the rule answers.
    m_rule.setState.append({name, value});
    return *this;
}

RuleBuilder &RuleBuilder::ifState(const QString &name, const QString &value)
{
    // Conditions add up: the rule answers only while all of them hold.
    m_rule.whenState.append({name, value});
    return *this;
}

RuleBuilder &RuleBuilder::once()
{
    m_rule.once = true;
    return *this;
}
RuleBuilder &RuleBuilder::drop()
{
    m_rule.action = Action::Drop;
    return *this;
}
RuleBuilder &RuleBuilder::linkFail(const QString &text)
{
    m_rule.action = Action::LinkFail;
    m_rule.failureText = text;
    return *this;
}
RuleBuilder &RuleBuilder::hang()
{
    m_rule.action = Action::Hang;
    return *this;
}
RuleBuilder &RuleBuilder::cut(int afterLines)
{
    // The cut is an action, and a rule has one action, so of drop(), hang(), cut(), malformed()
    // and linkFail() the last call decides.
    m_rule.action = Action::Cut;
    m_rule.cutAfter = afterLines;
    return *this;
}
RuleBuilder &RuleBuilder::malformed()
{
    m_rule.action = Action::Malformed;
    return *this;
}
RuleBuilder &RuleBuilder::unasked(const QStringList &lines)
{
    m_rule.unasked += lines;
    return *this;
}
RuleBuilder &RuleBuilder::flood(qint64 lines)
{
    // These lines follow the complete reply; floodReply() puts them inside it.
    m_rule.floodAfter = lines;
    return *this;
}
RuleBuilder &RuleBuilder::floodReply(qint64 lines)
{
    m_rule.floodLines = lines;
    return *this;
}

// ---- server core ----------------------------------------------------------------

namespace {

// Accepts connections as QSslSocket, which speaks plain TCP until encryption starts.
class AcceptingServer : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;
    // When set, each accepted connection starts encryption at once; when empty, the same socket
    // class carries plain TCP.
    std::optional<QSslConfiguration> tls;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        // A descriptor the socket cannot take over is dropped before it is queued, so
        // onNewConnection() never sees it.
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        if (tls) {
            // The certificate and key must be in place before the handshake begins.
            s->setSslConfiguration(*tls);
            s->startServerEncryption();
        }
        addPendingConnection(s);
    }
};

} // namespace

// What the server remembers of one link. m_conns owns it by its socket, and the signal handlers
// hold plain pointers to it, so it must live until the link has disconnected.
struct ServerCore::Conn
{
    QTcpSocket *socket = nullptr;
    // Keeps the bytes of an unfinished frame between two reads.
    wire::FrameReader reader;
    QString service;
    QString database; // chosen by the last 109 on this link; empty: none yet
    int link = 0;
    // Set by a Hang rule: the link stays open, but nothing more is read from it or answered.
    bool hung = false;
    // What is still to be handed to the socket, in order: a reply's lines are a view
    // over the bytes the rule encoded once, fed as the socket drains, so a long reply
    // is never copied whole into the socket's buffer (fresh pages for every answer,
    // which made the server slower the more it had served).
    struct Outgoing
    {
        std::shared_ptr<const QByteArray> bytes;
        // The next byte to hand over; the piece is finished when pos reaches end.
        qsizetype pos = 0;
        qsizetype end = 0;
    };
    std::deque<Outgoing> queued;
    qint64 floodLeft = 0;    // flood line frames still to send
    bool floodEnd = false;   // an end frame follows the flood
    bool flooding = false;   // a flood was started and has not all left yet
    bool pumpHooked = false; // the socket's write signals drive pump()
    // Keeps a write signal raised during a write from entering pump() a second time.
    bool pumping = false;
};

ServerCore::ServerCore(Script *script, QObject *parent)
    : QObject(parent), m_script(script), m_server(new AcceptingServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ServerCore::onNewConnection);
}

ServerCore::~ServerCore()
{
    for (auto &[socket, conn] : m_conns) {
        // Cut off first, because abort() emits disconnected and the handlers must not act on
        // connections that are being freed here.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
    m_conns.clear();
}

void ServerCore::setTls(const QSslConfiguration &tls)
{
    // Applies to connections accepted from now on. The cast holds because the constructor creates
    // m_server as an AcceptingServer.
    static_cast<AcceptingServer *>(m_server)->tls = tls;
}

bool ServerCore::listen(quint16 port)
{
    // Reachable from this machine only. With port 0 the system picks a free port, which port()
    // then tells.
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 ServerCore::port() const
{
    return m_server->serverPort();
}

void ServerCore::onNewConnection()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        // Small frames go out at once instead of waiting to be joined with later ones.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto conn = std::make_unique<Conn>();
        Conn *c = conn.get();
        c->socket = s;
        c->link = m_nextLink++;
        m_conns[s] = std::move(conn);
        connect(s, &QTcpSocket::readyRead, this, [this, c] { onData(c); });
        // Freed from the event loop: abort() in the middle of onData() emits this.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            QMetaObject::invokeMethod(this, [this, s] {
                m_conns.erase(s);
                s->deleteLater();
            }, Qt::QueuedConnection);
        });
    }
}

// Lays out the four status fields at fixed widths of 2, 8, 8 and 8 bytes, 26 in all. A short value
// is padded with blanks on the right, so "0" becomes "0 " in the first field, and a long one is
// cut.
static QByteArray statusBytes(const Rule &r)
{
    auto field = [](const QString &v, int width) {
        QByteArray b = korvall::toAnsi(v).left(width);
        return b + QByteArray(width - b.size(), ' ');
    };
    return field(r.result, 2) + field(r.sql, 8) + field(r.aux, 8) + field(r.aux2, 8);
}

// Handles the frames that have arrived, in order. A read may bring part of a frame or several, so
// the loop runs until the reader needs more bytes or the link is ended.
void ServerCore::onData(Conn *c)
{
    if (c->hung)
        return;
    c->reader.append(c->socket->readAll());
    for (;;) {
        char type;
        QByteArrayView body;
        const auto res = c->reader.next(&type, &body);
        if (res == wire::FrameReader::NeedMore)
            return;
        if (res == wire::FrameReader::Malformed) {
            c->socket->abort();
            return;
        }
        if (type == wire::Open) {
            // The service name ends at the first zero byte, or with the body if there is none.
            const qsizetype nul = body.indexOf('\0');
            c->service = korvall::fromAnsi(nul < 0 ? body : body.first(nul));
            const OpenRule o = m_script->open(c->service);
            Rule blank;
            QByteArray out = statusBytes(blank);
            if (o.refuse) {
                out += korvall::toAnsi(o.failureText);
                // Replies still queued must go first. The refusal is then written directly,
                // because disconnectFromHost() waits for bytes given to the socket but knows
                // nothing of this server's own queue.
                writeOutQueue(c);
                c->socket->write(wire::frame(wire::Refused, out));
                c->socket->flush();
                c->socket->disconnectFromHost();
                return;
            }
            out += korvall::toAnsi(o.number).left(10);
            send(c, wire::frame(wire::Opened, out));
        } else if (type == wire::Request && body.size() >= 8) {
            // The body starts with two 32-bit numbers, code and flag, and the rest is the payload;
            // the size test above covers these eight bytes.
            const int code = wire::readInt32(body.data());
            const int flag = wire::readInt32(body.data() + 4);
            const QString payload = korvall::fromAnsi(body.sliced(8));
            handleRequest(c, code, flag, payload);
            // The rule may have hung or closed the link, and further frames from the same read
            // must then go unanswered.
            if (c->hung || c->socket->state() != QAbstractSocket::ConnectedState)
                return;
        } else if (type == wire::Close) {
            c->socket->disconnectFromHost();
            return;
        } else {
            // An unknown frame type, or a request too short for its two numbers, breaks the link.
            c->socket->abort();
            return;
        }
    }
}

void ServerCore::handleRequest(Conn *c, int code, int flag, const QString &payload)
{
    // The link's choice of database holds from its 109 on, whatever that answers.
    if (code == 109)
        c->database = payload.trimmed();
    // The database passed on includes the choice this very request has just made, so a rule can be
    // bound to it.
    Rule r = m_script->answer(c->service, code, payload, c->database);
    // Only a query that no rule answered gets here, so a scenario can still script its own reply.
    if (r.code == -1 && code == 777 && c->service.compare(QLatin1String("PortServer"), Qt::CaseInsensitive) == 0) {
        // The port query: every service listens on this same port.
        r = Rule();
        r.lines = QStringList{QString::number(port())};
    }
    // Logged before the action is carried out, so dropped and hung requests show up too, and a
    // client that has its reply finds the request already in the log.
    m_script->log({c->service, c->link, code, flag, payload, r.code == -1, c->database});
    m_script->requestArrived(code);
    // A take (107) or another user's working data opened (116) that went through puts
    // the link on the working database, as the register's server does.
    if ((code == 107 || code == 116) && r.code != -1 && r.action == Action::Answer && r.result.trimmed() == QLatin1String("0")
        && r.sql.trimmed() == QLatin1String("0"))
        c->database = QStringLiteral("1");
    QByteArray out;
    switch (r.action) {
    case Action::Drop:
        c->socket->abort();
        return;
    case Action::Hang:
        c->hung = true;
        return;
    case Action::Malformed:
        // Earlier replies leave whole; only then do four 0xff bytes stand where a frame should
        // begin. The link stays open.
        writeOutQueue(c);
        out.append("\xff\xff\xff\xff", 4);
        c->socket->write(out);
        c->socket->flush();
        return;
    case Action::LinkFail: {
        // The leading byte is 0 for a link failure and 1 for a normal status; the failure text
        // follows the status fields.
        QByteArray body(1, '\0');
        body += statusBytes(r) + korvall::toAnsi(r.failureText);
        wire::appendFrame(out, wire::Status, body);
        writeOutQueue(c);
        c->socket->write(out);
        c->socket->flush();
        c->socket->disconnectFromHost();
        return;
    }
    case Action::Answer:
    case Action::Cut:
        break;
    }
    // This byte marks a status that was accepted, and reply lines may follow it.
    QByteArray body(1, '\1');
    body += statusBytes(r);
    wire::appendFrame(out, wire::Status, body);
    // Rules added to the script were encoded once; the port-query answer and the
    // default are encoded here.
    if (!r.encodedBlock)
        r.encode();
    if (r.action == Action::Cut) {
        // A cut beyond the reply is held to its length. With 5 lines, a cut at 2 sends the bytes
        // up to lineEnds[1], a cut at 0 sends no line and a cut at 9 sends all 5. No end frame
        // follows in any case.
        const int n = std::min<int>(r.cutAfter, int(r.lineEnds->size()));
        writeOutQueue(c);
        c->socket->write(out);
        c->socket->write(r.encodedBlock->first(n > 0 ? r.lineEnds->at(size_t(n - 1)) : 0));
        c->socket->flush();
        c->socket->disconnectFromHost();
        return;
    }
    // The reply's lines go as the shared bytes they were encoded into.
    send(c, out);
    sendShared(c, r.encodedBlock);
    if (r.floodLines > 0) {
        // The end frame is left to pump(), which sends it once the flood lines are out; sending it
        // here would put it ahead of them.
        startFlood(c, r.floodLines, true);
        return;
    }
    send(c, wire::frame(wire::End, {}));
    if (!r.unasked.isEmpty()) {
        // A complete second reply of status, lines and end that no request asked for.
        QByteArray extra;
        QByteArray accepted(1, '\1');
        accepted += statusBytes(Rule());
        wire::appendFrame(extra, wire::Status, accepted);
        for (const QString &line : r.unasked)
            wire::appendFrame(extra, wire::Line, korvall::toAnsi(line));
        wire::appendFrame(extra, wire::End, {});
        send(c, extra);
    }
    if (r.floodAfter > 0)
        startFlood(c, r.floodAfter, false);
}

namespace {

constexpr qint64 kFloodChunkFrames = 320; // about 64 KiB
// pump() stops feeding the socket once this much is waiting in it, which bounds the memory used
// for a client that reads slowly.
constexpr qint64 kFloodBacklog = 256 * 1024;
// A long reply is handed over in pieces of this size, so one write passes the backlog limit by
// less than 64 KiB.
constexpr qsizetype kPumpPiece = 64 * 1024;

const QByteArray &floodChunk()
{
    // Built once and reused for every flood. All its frames are the same size, which lets pump()
    // send part of the chunk and still end on a frame.
    static const QByteArray chunk = [] {
        QByteArray frame;
        wire::appendFrame(frame, wire::Line, korvall::toAnsi(floodLine()));
        return frame.repeated(kFloodChunkFrames);
    }();
    return chunk;
}

qint64 unsentBytes(QTcpSocket *socket)
{
    // On an encrypted link, bytes wait both as plain text and as encrypted data, and both count as
    // unsent.
    const auto *ssl = qobject_cast<QSslSocket *>(socket);
    return socket->bytesToWrite() + (ssl && ssl->isEncrypted() ? ssl->encryptedBytesToWrite() : 0);
}

} // namespace

void ServerCore::startFlood(Conn *c, qint64 lines, bool endAfter)
{
    m_script->floodStarted();
    c->floodLeft = lines;
    c->floodEnd = endAfter;
    c->flooding = true;
    pump(c);
}

void ServerCore::send(Conn *c, QByteArray bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0)
        return;
    // The queue takes over the bytes, so the caller's buffer need not outlive the call.
    c->queued.push_back({std::make_shared<const QByteArray>(std::move(bytes)), 0, size});
    pump(c);
}

void ServerCore::sendShared(Conn *c, const std::shared_ptr<const QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return;
    // Only the pointer is queued: the rule's encoded block is shared, and stays alive until sent
    // even if the rules are cleared meanwhile.
    c->queued.push_back({bytes, 0, bytes->size()});
    pump(c);
}

void ServerCore::writeOutQueue(Conn *c)
{
    // Hands over everything queued regardless of the backlog limit. It is used ahead of bytes
    // written straight to the socket, which would otherwise overtake earlier replies.
    for (const Conn::Outgoing &o : c->queued)
        c->socket->write(o.bytes->constData() + o.pos, o.end - o.pos);
    c->queued.clear();
}

// Moves waiting bytes to the socket while its backlog is small: queued pieces first, then flood
// lines, then the flood's end frame. It is called for each new piece and again whenever the socket
// has written something.
void ServerCore::pump(Conn *c)
{
    if (c->pumping || c->socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (!c->pumpHooked) {
        // Fed as the socket drains: what the client does not take stays in the
        // network's buffers, not in this server's memory.
        c->pumpHooked = true;
        connect(c->socket, &QIODevice::bytesWritten, this, [this, c] { pump(c); });
        if (auto *ssl = qobject_cast<QSslSocket *>(c->socket))
            connect(ssl, &QSslSocket::encryptedBytesWritten, this, [this, c] { pump(c); });
    }
    c->pumping = true;
    const QByteArray &chunk = floodChunk();
    // The chunk holds exactly kFloodChunkFrames equal frames, so this division leaves no
    // remainder.
    const qsizetype frameSize = chunk.size() / kFloodChunkFrames;
    while (unsentBytes(c->socket) < kFloodBacklog) {
        if (!c->queued.empty()) {
            Conn::Outgoing &o = c->queued.front();
            const qsizetype n = std::min(o.end - o.pos, kPumpPiece);
            c->socket->write(o.bytes->constData() + o.pos, n);
            o.pos += n;
            if (o.pos == o.end)
                c->queued.pop_front();
        } else if (c->floodLeft > 0) {
            // The last portion may be smaller: 700 lines go out as 320, 320 and 60.
            const qint64 n = std::min(c->floodLeft, kFloodChunkFrames);
            c->socket->write(chunk.constData(), n * frameSize);
            c->floodLeft -= n;
            // Counts frames handed to the socket, not frames the client has read.
            m_script->floodWrote(n);
        } else if (c->floodEnd) {
            // Cleared before the frame is queued, so that the next turn of the loop sends it and
            // does not add another.
            c->floodEnd = false;
            auto end = std::make_shared<const QByteArray>(wire::frame(wire::End, {}));
            c->queued.push_back({end, 0, end->size()});
        } else {
            break;
        }
    }
    c->pumping = false;
    // The flood counts as done only when the socket's own buffers are empty too, so this is often
    // reached from a later write signal and not from the call that wrote the last line.
    if (c->flooding && c->floodLeft == 0 && !c->floodEnd && c->queued.empty()
        && unsentBytes(c->socket) == 0) {
        c->flooding = false;
        m_script->floodDone();
    }
}

// ---- threaded server ----------------------------------------------------------------

class FakeServer::Thread : public QThread
{
public:
    Thread(Script *script, quint16 port, const QSslConfiguration &tls, bool useTls)
        : m_script(script), m_port(port), m_tls(tls), m_useTls(useTls)
    {
    }
    // Gives the starting thread the port once the server listens, or 0 when it could not.
    std::promise<quint16> ready;

protected:
    void run() override
    {
        // Created inside run(), so that its sockets belong to this thread and their signals are
        // handled by the event loop below. It is also destroyed here, when that loop ends.
        ServerCore core(m_script);
        if (m_useTls)
            core.setTls(m_tls);
        if (!core.listen(m_port)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(core.port());
        exec();
    }

private:
    Script *m_script;
    quint16 m_port;
    QSslConfiguration m_tls;
    bool m_useTls;
};

FakeServer::FakeServer() = default;

FakeServer::~FakeServer()
{
    // The thread uses m_script, so it must have ended before the members are destroyed.
    stop();
}

bool FakeServer::start(quint16 port)
{
    // Starting again replaces the running server; the script, with its rules and logs, is kept.
    stop();
    m_thread = std::make_unique<Thread>(&m_script, port, m_tls, usesTls());
    auto fut = m_thread->ready.get_future();
    m_thread->start();
    // Waits until the thread is listening or has failed, so a client may connect as soon as
    // start() returns true.
    m_port = fut.get();
    if (m_port == 0) {
        // The thread is already leaving run(), but it must have finished before its object is
        // deleted.
        m_thread->wait();
        m_thread.reset();
        return false;
    }
    return true;
}

void FakeServer::stop()
{
    if (m_thread) {
        m_thread->quit();
        // After this no request is being handled any more, and the links were aborted when the
        // core was destroyed.
        m_thread->wait();
        m_thread.reset();
    }
    m_port = 0;
}

// A private key in PEM, elliptic-curve or RSA.
static QSslKey readKey(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QSslKey();
    const QByteArray pem = f.readAll();
    // The file does not say up front which kind of key it holds, so each is tried; a null key
    // tells the caller that neither fitted or that the file could not be read.
    for (QSsl::KeyAlgorithm alg : {QSsl::Ec, QSsl::Rsa}) {
        QSslKey key(pem, alg, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return QSslKey();
}

bool loadServerTls(const QString &certFile, const QString &keyFile, QSslConfiguration *tls)
{
    // The path is taken literally, so characters such as '*' in a folder name are not read as a
    // pattern.
    const QList<QSslCertificate> chain =
        QSslCertificate::fromPath(certFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    const QSslKey key = readKey(keyFile);
    // Everything is checked before the caller's configuration is touched, so a failure leaves it
    // as it was.
    if (chain.isEmpty() || key.isNull() || !QSslSocket::supportsSsl())
        return false;
    *tls = QSslConfiguration::defaultConfiguration();
    tls->setLocalCertificateChain(chain);
    tls->setPrivateKey(key);
    tls->setPeerVerifyMode(QSslSocket::VerifyNone); // the client proves itself by its login
    return true;
}

bool FakeServer::useTls(const QString &certFile, const QString &keyFile, const QString &caFile)
{
    // Loaded into a local first, so that a failure keeps the previous settings. A running server
    // is not affected until the next start().
    QSslConfiguration tls;
    if (caFile.isEmpty() || !loadServerTls(certFile, keyFile, &tls))
        return false;
    m_tls = tls;
    m_caFile = caFile;
    return true;
}

void FakeServer::usePlain()
{
    m_tls = QSslConfiguration();
    m_caFile.clear();
}

RuleBuilder FakeServer::on(int code)
{
    // The rule is not in the script yet: the returned builder adds it when it is destroyed.
    Rule r;
    r.code = code;
    return RuleBuilder(&m_script, r);
}

RuleBuilder FakeServer::on(int code, const QString &payload)
{
    Rule r;
    r.code = code;
    r.match = MatchKind::Exact;
    r.payload = payload;
    return RuleBuilder(&m_script, r);
}

bool FakeServer::rules(const QString &text, QString *error)
{
    return m_script.load(text, error);
}

bool FakeServer::loadScenario(const QString &path, QString *error)
{
    return m_script.loadFile(path, error);
}

void FakeServer::refuseOpen(const QString &service, const QString &text)
{
    OpenRule o;
    o.service = service;
    o.refuse = true;
    o.failureText = text;
    // The newest open rule for a service wins, so this also overrides an earlier setUserNumber()
    // for it, and the other way round.
    m_script.addOpenRule(o);
}

void FakeServer::setUserNumber(const QString &service, const QString &number)
{
    OpenRule o;
    o.service = service;
    o.number = number;
    m_script.addOpenRule(o);
}

void FakeServer::setDefault(const QString &result, const QString &sql)
{
    // Replaces the whole default answer, so fields set by an earlier default line are not carried
    // over.
    Rule r;
    r.result = result;
    r.sql = sql;
    m_script.setDefault(r);
}

QStringList FakeServer::unanswered() const
{
    QStringList out;
    // Each entry is code, flag and payload separated by tabs. The payload is not escaped here,
    // unlike in the log file.
    for (const LoggedRequest &r : m_script.unanswered())
        out << QString::number(r.code) + QLatin1Char('\t') + QString::number(r.flag) + QLatin1Char('\t') + r.payload;
    return out;
}

QStringList FakeServer::requestLines() const
{
    QStringList out;
    for (const LoggedRequest &r : requests())
        out << QString::number(r.code) + QLatin1Char('\t') + QString::number(r.flag) + QLatin1Char('\t') + r.payload;
    return out;
}

QStringList FakeServer::requestLines(const QList<int> &codes) const
{
    QStringList out;
    // Keeps the order of arrival; the order of codes plays no part.
    for (const LoggedRequest &r : requests())
        if (codes.contains(r.code))
            out << QString::number(r.code) + QLatin1Char('\t') + QString::number(r.flag) + QLatin1Char('\t') + r.payload;
    return out;
}

QStringList FakeServer::requestLinesBut(const QList<int> &codes) const
{
    QStringList out;
    for (const LoggedRequest &r : requests())
        if (!codes.contains(r.code))
            out << QString::number(r.code) + QLatin1Char('\t') + QString::number(r.flag) + QLatin1Char('\t') + r.payload;
    return out;
}

QList<int> FakeServer::requestCodes() const
{
    QList<int> out;
    for (const LoggedRequest &r : requests())
        out << r.code;
    return out;
}

// Writes the settings a client needs to reach this server, replacing an existing file. Call it
// after start(), since before that the port is 0.
bool FakeServer::writeClientIni(const QString &folder) const
{
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(QStringLiteral("Tvinnir.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream ts(&f);
    // Both entries carry the same port, because all services are served from the one listener.
    ts << "[Socket Tvinnir]\n"
       << "Server=127.0.0.1\n"
       << "PortServer=" << m_port << "\n"
       << "LFkorvall=" << m_port << "\n";
    if (usesTls())
        ts << "CAFile=" << m_caFile << "\n";
    else
        ts << "Encryption=none\n";
    return true;
}

} // namespace korvall::fake
