#pragma once
#include <QByteArray>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// A register server of our own for tests and the demo: it speaks the link's wire
// format on loopback, answers from rules (scenario files, or rules added in code)
// and logs every request it receives. See docs/scenarios.md.
namespace korvall::fake {

enum class MatchKind { Any, Exact, Prefix, Suffix };
enum class Action {
    Answer,    // status record and reply lines
    Drop,      // close the link without an answer
    LinkFail,  // a status frame that reports a link failure, then close
    Hang,      // never answer
    Cut,       // status record and the first cutAfter lines, then close
    Malformed, // a frame with an impossible length
};

struct Rule
{
    int code = 0;
    MatchKind match = MatchKind::Any;
    QString payload;
    QString service;    // empty: any service
    // The database the link last chose with request 109 ("0" the register, "1" the
    // working database); empty: any, also a link that has chosen none.
    QString database;
    QString result = QStringLiteral("0");
    QString sql = QStringLiteral("0");
    QString aux = QStringLiteral("0");
    QString aux2 = QStringLiteral("0");
    QStringList lines;
    bool once = false;
    // The register's memory of what earlier requests did: the rule answers only while
    // each name of whenState holds its value (an empty value: never set), and when it
    // answers it sets each name of setState to its value.
    QList<QPair<QString, QString>> whenState;
    QList<QPair<QString, QString>> setState;
    // Scenario rules only: a value of setState and a reply line may hold "{N}" (field N
    // of the request's payload, from 1), "{N.W}" (word W of field N, from 1, split at
    // blanks), "{NAME}" (what NAME holds) and "{NAME|TEXT}" (TEXT while NAME holds
    // nothing), and a reply
    // line of lineIf is sent only while its name holds its value; such a rule's reply
    // is made when it answers (templated), not once when it is added.
    QList<QPair<int, QPair<QString, QString>>> lineIf; // line index, name and value
    bool templated = false;
    Action action = Action::Answer;
    int cutAfter = 0;
    QString failureText;
    // A hostile or out-of-step server: after the answer, a whole second answer
    // (accepted, blank status, these lines, end) that nobody asked for, in the same
    // write; floodAfter unasked line frames after the answer; floodLines line frames
    // more in the reply itself before its end. Flood lines are kFloodLine.
    QStringList unasked;
    qint64 floodAfter = 0;
    qint64 floodLines = 0;
    bool used = false;
    // The reply's line frames, encoded once when the rule is added, and where each
    // frame ends in them.
    std::shared_ptr<const QByteArray> encodedBlock;
    std::shared_ptr<const std::vector<qsizetype>> lineEnds;

    void encode();

    bool matches(const QString &svc, int c, const QString &p, const QString &db = QString()) const;
    bool stateHolds(const QHash<QString, QString> &state) const;
    // The reply of a templated rule for this request and the state after its sets.
    Rule madeFor(const QString &payload, const QHash<QString, QString> &state) const;
};

// The line a flood sends, over and over.
inline QString floodLine()
{
    return QString(200, QLatin1Char('x'));
}

struct OpenRule
{
    QString service;
    bool refuse = false;
    QString number = QStringLiteral("0");
    QString failureText;
};

struct LoggedRequest
{
    QString service;
    int link = 0;
    int code = 0;
    int flag = 0;
    QString payload;
    // No rule answered: the default did (the register knows nothing of it).
    bool byDefault = false;
    // The database the request landed on: the link's last 109 choice ("0" the register,
    // "1" the working database; a 109 itself, the one it chooses), empty: none chosen.
    QString database = {};
};

class ServerCore;

// Rules and the log, shared by the server and the test that scripts it.
class Script
{
public:
    void addRule(const Rule &r);
    void addOpenRule(const OpenRule &r);
    void setDefault(const Rule &r);
    void clearRules();
    // Parses scenario text; false and *error on a bad line.
    bool load(const QString &text, QString *error, const QString &origin = QString());
    bool loadFile(const QString &path, QString *error);

    // Takes the rule that answers a request (once rules are used up).
    // database: the one the link last chose by 109 (empty: none chosen).
    Rule answer(const QString &service, int code, const QString &payload,
                const QString &database = QString());
    OpenRule open(const QString &service);

    // A server that refuses one write: the nth request (from 1) for which counts()
    // holds, counted from now, is answered with the SQL code sql (when not 0) or else
    // with the result code result, and no reply lines; every other request as the
    // rules say. n 0 refuses none.
    void refuseNth(std::function<bool(int code)> counts, int n, int sql, int result);
    // How many requests counts() held for since refuseNth.
    int counted() const;
    // While paused, requests are neither counted nor refused: a press's own setup
    // (earlier presses that bring the window where the walked one starts) goes as the
    // rules say.
    void pauseRefusal(bool paused);

    void log(const LoggedRequest &r);
    // Called on the server's thread with each request's code as it is logged, before
    // its answer goes: the client still waits for it (a test posts to the client's
    // thread what must happen while it waits). Empty: none.
    void setRequestHook(std::function<void(int code)> hook);
    void requestArrived(int code);
    QList<LoggedRequest> requests() const;
    void clearLog();
    // The requests the default answered since the last forgetUnanswered(); the log's
    // clearing leaves them.
    QList<LoggedRequest> unanswered() const;
    void forgetUnanswered();
    bool setLogFile(const QString &path);

    // The last flood: line frames handed to the socket so far, and whether all of
    // them have left it (the client took them, or the network holds them).
    void floodStarted();
    void floodWrote(qint64 frames) { m_floodFrames += frames; }
    void floodDone() { m_floodDone = true; }
    qint64 floodFrames() const { return m_floodFrames; }
    bool floodFinished() const { return m_floodDone; }

private:
    mutable std::mutex m_mutex;
    QList<Rule> m_rules;
    QList<OpenRule> m_openRules;
    QHash<QString, QString> m_state; // set by rules that answered, cleared with the rules
    Rule m_default = [] {
        Rule r;
        r.sql = QStringLiteral("100");
        return r;
    }();
    QList<LoggedRequest> m_log;
    QList<LoggedRequest> m_unanswered;
    std::unique_ptr<QFile> m_logFile;
    std::atomic<qint64> m_floodFrames{0};
    std::atomic<bool> m_floodDone{false};
    std::function<void(int)> m_requestHook;
    std::function<bool(int)> m_refusalCounts;
    int m_refuseAt = 0;
    int m_refusalSql = 0;
    int m_refusalResult = 0;
    int m_counted = 0;
    bool m_refusalPaused = false;
};

// A rule being built in code: server.on(111, "demo;demo;").reply({"1;Demo;"});
// The rule is added when the builder goes out of scope.
class RuleBuilder
{
public:
    RuleBuilder(Script *script, Rule rule) : m_script(script), m_rule(std::move(rule)) {}
    RuleBuilder(const RuleBuilder &) = delete;
    RuleBuilder &operator=(const RuleBuilder &) = delete;
    ~RuleBuilder();

    RuleBuilder &prefix();
    RuleBuilder &service(const QString &name);
    RuleBuilder &database(int db);
    RuleBuilder &result(const QString &v);
    RuleBuilder &result(int v) { return result(QString::number(v)); }
    RuleBuilder &sql(const QString &v);
    RuleBuilder &sql(int v) { return sql(QString::number(v)); }
    RuleBuilder &aux(const QString &v);
    RuleBuilder &aux2(const QString &v);
    RuleBuilder &reply(const QStringList &lines);
    RuleBuilder &line(const QString &line);
    RuleBuilder &once();
    // The scenario's `set NAME VALUE` and `if NAME VALUE`.
    RuleBuilder &setState(const QString &name, const QString &value = QString());
    RuleBuilder &ifState(const QString &name, const QString &value = QString());
    RuleBuilder &drop();
    RuleBuilder &linkFail(const QString &text = QString());
    RuleBuilder &hang();
    RuleBuilder &cut(int afterLines);
    RuleBuilder &malformed();
    RuleBuilder &unasked(const QStringList &lines);
    RuleBuilder &flood(qint64 lines);
    RuleBuilder &floodReply(qint64 lines);

private:
    Script *m_script;
    Rule m_rule;
};

// The server in a thread of its own, for tests: the client under test blocks on
// its calls on the test's thread while the server answers.
class FakeServer
{
public:
    FakeServer();
    ~FakeServer();

    // Speaks TLS with this certificate and key (PEM files); caFile is the CA that
    // writeClientIni() names for the client. Call before start(). False when the
    // files cannot be read. Without it the server speaks plain TCP.
    bool useTls(const QString &certFile, const QString &keyFile, const QString &caFile);
    // Back to plain TCP (from the next start()).
    void usePlain();
    bool usesTls() const { return !m_caFile.isEmpty(); }

    // Listens on 127.0.0.1 (port 0: any free port). Returns false on failure.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    // Any payload; exact payload; use .prefix() for a prefix match.
    RuleBuilder on(int code);
    RuleBuilder on(int code, const QString &payload);
    // Rules in the scenario format, one or more lines.
    bool rules(const QString &text, QString *error = nullptr);
    bool loadScenario(const QString &path, QString *error = nullptr);
    void refuseOpen(const QString &service, const QString &text = QString());
    void setUserNumber(const QString &service, const QString &number);
    void setDefault(const QString &result, const QString &sql);
    void clearRules() { m_script.clearRules(); }

    QList<LoggedRequest> requests() const { return m_script.requests(); }
    // "code<TAB>flag<TAB>payload" of each request, in order.
    QStringList requestLines() const;
    // The same, only of requests with one of these codes.
    QStringList requestLines(const QList<int> &codes) const;
    // The same, but of requests with one of these codes (the rights checks, say).
    QStringList requestLinesBut(const QList<int> &codes) const;
    QList<int> requestCodes() const;
    void clearLog() { m_script.clearLog(); }
    // "code<TAB>flag<TAB>payload" of each request that no rule answered (the default
    // did), in order, since the server started or forgetUnanswered().
    QStringList unanswered() const;
    void forgetUnanswered() { m_script.forgetUnanswered(); }
    // The last flood (flood or floodReply): whether all of it has left the server,
    // and how many of its line frames were handed to the socket.
    bool floodFinished() const { return m_script.floodFinished(); }
    qint64 floodFrames() const { return m_script.floodFrames(); }
    bool setLogFile(const QString &path) { return m_script.setLogFile(path); }

    // Writes Tvinnir.ini into folder so that the client finds this server for
    // "PortServer" and "LFkorvall": with CAFile when the server speaks TLS, else
    // with Encryption=none.
    bool writeClientIni(const QString &folder) const;

    Script &script() { return m_script; }

private:
    Script m_script;
    quint16 m_port = 0;
    QSslConfiguration m_tls;
    QString m_caFile;
    class Thread;
    std::unique_ptr<Thread> m_thread;
};

// The server core, driven by the event loop of the thread it lives in.
class ServerCore : public QObject
{
    Q_OBJECT
public:
    explicit ServerCore(Script *script, QObject *parent = nullptr);
    ~ServerCore() override;
    // Every connection accepted from now on speaks TLS with this configuration
    // (local certificate and private key set).
    void setTls(const QSslConfiguration &tls);
    bool listen(quint16 port);
    quint16 port() const;

private:
    void onNewConnection();
    struct Conn;
    void onData(Conn *c);
    void handleRequest(Conn *c, int code, int flag, const QString &payload);
    void startFlood(Conn *c, qint64 lines, bool endAfter);
    // Every answer goes through these, in order; pump() hands the socket what it can
    // take now and the rest as it drains.
    void send(Conn *c, QByteArray bytes);
    void sendShared(Conn *c, const std::shared_ptr<const QByteArray> &bytes);
    void pump(Conn *c);
    // Before a close: everything still queued, into the socket at once.
    void writeOutQueue(Conn *c);

    Script *m_script;
    QTcpServer *m_server;
    std::map<QTcpSocket *, std::unique_ptr<Conn>> m_conns;
    int m_nextLink = 1;
};

// The server side of TLS from a PEM certificate (chain) and its private key (EC or
// RSA); false when either cannot be read or TLS is not available.
bool loadServerTls(const QString &certFile, const QString &keyFile, QSslConfiguration *tls);

// Escapes a payload for one log line: backslash, tab, CR and LF.
QString escapeForLog(const QString &text);

} // namespace korvall::fake
