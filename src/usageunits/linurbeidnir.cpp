/*
 * Builds the texts of the line requests and sends them, turning the outcome of a save into a
 * status code and a bool. The savers differ only in request number and leading keys; they all go
 * through one helper, which appends the record and the acting user. Deleting and renumbering have
 * their texts built apart from the sending, so a caller can look at the text itself.
 */
#include "linurbeidnir.h"

#include "faerslur.h"
#include "frame.h"
#include "kodalisti.h"
#include "messages.h"
#include "requeststatus.h"
#include "textutils.h"
#include "useraction.h"

namespace {

// payload arrives with the leading keys and is a copy, so adding to it leaves the caller's alone.
// The order is keys, record, user. True means failure, the reverse of what a caller may expect.
bool vista(int32_t code, korvall::Payload payload, const korvall::Payload &record)
{
    payload.add(record).key(int(gNotandanr));
    if (SendaBeidni(code, payload, 0) != 0) {
        // A refused field was named already, on the status line as in its box. Held
        // back, or refused in the result field: the wire tells the refusal by its cause,
        // never as SQL code -1 or 0.
        if (!payload.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return true;
    }
    SynaKodaskilabod(106);
    return false;
}

korvall::Payload linulykill(const QString &landnr, const QString &mhl)
{
    return korvall::Payload().key(landnr).key(mhl);
}

} // namespace

bool VistaEiningalinu(const korvall::Payload &record, const QString &kind, const QString &landnr,
                      const QString &mhl)
{
    return vista(korvall::usageunits::VISTA_EININGALINU, korvall::Payload().key(kind).add(linulykill(landnr, mhl)),
                 record);
}

bool VistaSkodunarlinu(const korvall::Payload &record, const QString &landnr, const QString &mhl)
{
    return vista(korvall::usageunits::VISTA_SKODUNARLINU, linulykill(landnr, mhl), record);
}

bool VistaSkodunarlinuB(const korvall::Payload &record, const QString &landnr, const QString &mhl)
{
    return vista(korvall::usageunits::VISTA_SKODUNARLINU_B, linulykill(landnr, mhl), record);
}

bool ErByggingarstig(const QString &text)
{
    if (SendaBeidni(SAEKJA_KODALISTA, korvall::Payload().key(Kodatafla::BSTIG2), gListaflagg) != 0)
        return false;
    bool til = false;
    QString lina;
    // A match does not end the loop: the reply is read to its last line, and til stays true once
    // set.
    while (LesaLinu(lina, 255) == 0)
        til = til || FaSvid(lina, 1) == text;
    return til;
}

namespace korvall::usageunits {

korvall::Payload eydingartexti(const QString &landnr, const QString &mhl, const QString &rymi)
{
    return korvall::Payload().fixed(landnr.left(6)).fixed(mhl).fixed(rymi, kRymiHeiti);
}

korvall::SendResult EydaEiningalinu(const QString &landnr, const QString &mhl, const QString &rymi)
{
    return SendaBeidni(EYDA_EININGALINU, eydingartexti(landnr, mhl, rymi), 0);
}

korvall::Payload haedarnumerTexti(const QString &landnr, const QString &mhl, const QString &gamalt,
                                  const QString &nytt)
{
    const QString adurHeiti = QStringLiteral("Hæð - eining"), nyttHeiti = QStringLiteral("Ný hæð - eining");
    // With "01-02" left(2) gives the floor "01" and mid(3, 2) the unit "02"; the dash at place 2
    // is skipped. Both halves carry the same label, since the user sees them as one field.
    return korvall::Payload()
        .key(landnr.right(6))
        .key(mhl, QStringLiteral("Matshluti"))
        .key(gamalt.left(2), adurHeiti)
        .key(gamalt.mid(3, 2), adurHeiti)
        .key(nytt.left(2), nyttHeiti)
        .key(nytt.mid(3, 2), nyttHeiti);
}

} // namespace korvall::usageunits
