#pragma once
// One user action that sends several write requests: whole, or nothing after the
// step that failed.
//
// Every payload the action will send is built and handed to check() before its first
// request goes out (a payload that needs a number an earlier reply allocates is
// built with a stand-in for it, so the user's fields are checked all the same);
// passes() tells the first refused field, by its caption, in one message, and the
// action sends nothing. Each request then goes through send(): after the first
// failure nothing more is sent (send() answers that failure at once, without the
// link), and a transaction the action opened is rolled back when the action ends
// uncommitted. The frame's own message for a refused request is the one message the
// user sees; a window reads failed() and puts itself back as it was.
#include "payload.h"
#include "sendresult.h"

#include <QString>

#include <cstdint>

namespace korvall {

class WholeAction
{
public:
    // The transaction the action runs in: none, the first family (501/502) or the
    // second (803/804). 503 rolls back either.
    enum class Transaction { None, First, Second };

    explicit WholeAction(Transaction transaction = Transaction::None);
    ~WholeAction();
    WholeAction(const WholeAction &) = delete;
    WholeAction &operator=(const WholeAction &) = delete;

    // A payload the action will send; the first refused field is kept.
    WholeAction &check(const Payload &payload);
    // A refusal of the action's own (a field the window checks itself): the message
    // is shown by passes() as it shows a refused field's.
    WholeAction &refuse(const QString &message);
    // True when every payload checked so far may be sent; otherwise the user is told
    // the first refusal, once, and the action is failed before it began.
    bool passes();

    // Opens the action's transaction (a no-op without one). False when the server
    // refused it; the action is then failed.
    bool begin();
    // Sends one request; 0 when it went through. After a failure (here or earlier)
    // nothing is sent and the first failure's result is answered (a field refused by
    // passes() or by a send says fieldRefused()).
    SendResult send(int32_t code, const Payload &payload, int32_t flag);
    // A step the caller judged failed (a reply line missing, a number not allocated):
    // nothing after it is sent.
    void fail(int32_t result = -1);
    // Commits the action's transaction; true when it was committed (or there was
    // none and nothing failed). A refused commit leaves the status record as the
    // server answered it, for the caller to read before it rolls back.
    bool commit();
    // Rolls back now, when the action opened a transaction that is still open.
    void rollBack();

    bool failed() const { return m_failedCode != 0 || m_result != 0; }
    // The request that failed (0 when a check or the caller failed it) and its result.
    int32_t failedRequest() const { return m_failedCode; }
    SendResult result() const { return m_result; }
    // How many requests went through.
    int sent() const { return m_sent; }
    bool committed() const { return m_committed; }

private:
    Transaction m_transaction;
    Payload m_checked;
    QString m_refusal;
    bool m_told = false;
    bool m_opened = false;
    bool m_committed = false;
    int32_t m_failedCode = 0;
    SendResult m_result{0};
    int m_sent = 0;
};

} // namespace korvall
