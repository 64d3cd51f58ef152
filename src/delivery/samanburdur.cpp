#include "samanburdur.h"

#include "faerslur.h"
#include "frame.h"
#include "requeststatus.h"
#include "textutils.h"

namespace korvall::delivery {

bool Eignasamanburdur::rauttAfTegund(const QString &tegund)
{
    const std::optional<int> n = korvall::wholeNumber16(tegund);
    return n && *n >= 1 && *n <= 11;
}

Eignarod &Eignasamanburdur::naestaRod(Hlid &h)
{
    ++h.row;
    while (h.rows.size() < h.row)
        h.rows.append(Eignarod{});
    return h.rows[h.row - 1];
}

void Eignasamanburdur::lesa(const QString &lina)
{
    const QString tegund = FaSvid(lina, 1);
    const bool vinnu = tegund == QLatin1String("V");
    if (vinnu || tegund == QLatin1String("L")) {
        const int hlidNr = vinnu ? 0 : 1;
        // The other side's groups are not this side's.
        if (m_hlidNr != hlidNr)
            m_hopur.reset();
        m_hlidNr = hlidNr;
        Hlid &h = m_hlid[hlidNr];

        const QString lykill = FaSvid(lina, 2);
        const QString hopur = FaSvid(lina, 3);
        // Every row line takes the side's next row: the side's first goes to row 1, and
        // a side met again after the other goes on under its own rows, never over its
        // last one.
        Eignarod &rod = naestaRod(h);
        // A property line opens a group unless it belongs to the one open.
        if (lykill == hopur && !(m_hopur && *m_hopur == hopur)) {
            rod.lykill = lykill;
            m_hopur = hopur;
        }
        rod.hopur = m_hopur.value_or(kEnginnHopur);
        const QString svid9 = FaSvid(lina, 9);
        if (!svid9.isEmpty()) {
            rod.gildi = svid9;
            rod.lysing = FaSvid(lina, 13);
        } else {
            rod.gildi = FaSvid(lina, 4);
            rod.lysing = FaSvid(lina, 6);
        }
        return;
    }

    // A difference note: the current row of the side last written. Before any row it
    // has nowhere to go.
    if (m_hlidNr < 0 || m_hlid[m_hlidNr].row < 1)
        return;
    Eignarod &rod = m_hlid[m_hlidNr].rows[m_hlid[m_hlidNr].row - 1];
    if (rauttAfTegund(tegund))
        rod.rautt = true;
    rod.athugasemdir.append(lina);
}

SamanburdarSvar saekjaEignasamanburd(const QString &landnr)
{
    SamanburdarSvar svar;
    if (SendaBeidni(BERA_SAMAN_FASTEIGNIR, Payload().key(landnr), gListaflagg) != 0)
        return svar;
    svar.tokst = true;
    QString lina;
    while (LesaLinu(lina, 524) == 0 && !lina.startsWith(QLatin1String("&&")))
        svar.samanburdur.lesa(lina);
    return svar;
}

} // namespace korvall::delivery
