/*
 * Runs several requests as one unit, inside a transaction when one is asked for. Refusals are
 * gathered first and shown by passes; then begin, the sends and commit follow, each stopping once
 * the action has failed. Only a transaction opened here is committed or rolled back here; one that
 * was already open is joined and left to its owner.
 */
#include "wholeaction.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "statusline.h"
#include "transactions.h"

namespace korvall {

WholeAction::WholeAction(Transaction transaction) : m_transaction(transaction) {}

WholeAction::~WholeAction()
{
    rollBack();
}

WholeAction &WholeAction::check(const Payload &payload)
{
    // The first refused payload is kept; later ones cannot replace it.
    if (!m_checked.isRefused())
        m_checked = payload;
    return *this;
}

WholeAction &WholeAction::refuse(const QString &message)
{
    if (m_refusal.isEmpty() && !m_checked.isRefused())
        m_refusal = message;
    return *this;
}

bool WholeAction::passes()
{
    if (!m_checked.isRefused() && m_refusal.isEmpty())
        return !failed();
    // Repeated calls return false again without showing the message twice.
    if (!m_told) {
        m_told = true;
        if (m_checked.isRefused()) {
            tellFieldRefused(m_checked);
        } else {
            SkrifaStodulinu(m_refusal);
            SynaSkilabod(m_refusal, 48);
        }
    }
    // Recording the refusal as a result makes a later begin or send stop too, while an earlier
    // result is kept.
    if (m_result == 0)
        m_result = SendResult::refusedField();
    return false;
}

bool WholeAction::begin()
{
    if (failed())
        return false;
    if (m_transaction == Transaction::None || m_opened)
        return true;
    // An open transaction of somebody else's is not ours to end.
    if (gFaerslaOpin)
        return true;
    if (!HefjaTransaction(m_transaction == Transaction::Second ? 1 : 0)) {
        m_failedCode = m_transaction == Transaction::Second ? 803 : 501;
        m_result = SendResult(-1);
        return false;
    }
    m_opened = true;
    return true;
}

SendResult WholeAction::send(int32_t code, const Payload &payload, int32_t flag)
{
    if (failed())
        return m_result != 0 ? m_result : SendResult(-1);
    const SendResult r = SendaBeidni(code, payload, flag);
    if (r != 0) {
        m_failedCode = code;
        m_result = r;
        return r;
    }
    ++m_sent;
    return SendResult(0);
}

void WholeAction::fail(int32_t result)
{
    // The first failure wins, and a 0 becomes -1 so that it cannot read as success.
    if (!failed())
        m_result = SendResult(result != 0 ? result : -1);
}

bool WholeAction::commit()
{
    if (failed()) {
        rollBack();
        return false;
    }
    if (!m_opened)
        return true;
    // Cleared first, so that the destructor's rollBack does nothing after a commit.
    m_opened = false;
    if (!gFaerslaOpin) {
        // The frame's message routine rolled the transaction back on a server code
        // that ends it; nothing of the action stands.
        m_result = SendResult(-1);
        return false;
    }
    if (!StadfestaTransaction(m_transaction == Transaction::Second ? 1 : 0)) {
        m_failedCode = m_transaction == Transaction::Second ? 804 : 502;
        m_result = SendResult(-1);
        return false;
    }
    m_committed = true;
    return true;
}

void WholeAction::rollBack()
{
    if (!m_opened)
        return;
    m_opened = false;
    // If the transaction has already been ended elsewhere, there is nothing left to roll back.
    if (gFaerslaOpin)
        AfturkallaTransaction();
}

} // namespace korvall
