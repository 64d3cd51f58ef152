#include "linurbeidnir.h"

#include "faerslur.h"
#include "frame.h"
#include "kodalisti.h"
#include "messages.h"
#include "textutils.h"

using namespace korvall::usageunits;

namespace {

bool vista(int32_t code, const QString &upphaf, const QString &text)
{
    const QString payload = upphaf + text + QString::number(gNotandanr) + u';';
    if (SendaBeidni(code, payload, 0) != 0) {
        SynaKodaskilabod(105);
        return true;
    }
    SynaKodaskilabod(106);
    return false;
}

QString lykill(const QString &landnr, const QString &mhl)
{
    return landnr + u';' + mhl + u';';
}

} // namespace

bool VistaEiningalinu(const QString &text, const QString &kind, const QString &landnr, const QString &mhl)
{
    return vista(VISTA_EININGALINU, kind + u';' + lykill(landnr, mhl), text);
}

bool VistaSkodunarlinu(const QString &text, const QString &landnr, const QString &mhl)
{
    return vista(VISTA_SKODUNARLINU, lykill(landnr, mhl), text);
}

bool VistaSkodunarlinuB(const QString &text, const QString &landnr, const QString &mhl)
{
    return vista(VISTA_SKODUNARLINU_B, lykill(landnr, mhl), text);
}

bool ErByggingarstig(const QString &text)
{
    if (SendaBeidni(SAEKJA_KODALISTA, Kodatafla::BSTIG2 + u';', gListaflagg) != 0)
        return false;
    bool til = false;
    QString lina;
    while (LesaLinu(lina, 255) == 0)
        til = til || FaSvid(lina, 1) == text;
    return til;
}

namespace korvall::usageunits {

int32_t EydaEiningalinu(const QString &landnr, const QString &mhl, const QString &rymi)
{
    return SendaBeidni(EYDA_EININGALINU, landnr.left(6) + mhl + rymi, 0);
}

QString haedarnumerTexti(const QString &landnr, const QString &mhl, const QString &gamalt, const QString &nytt)
{
    return lykill(landnr.right(6), mhl) + gamalt.left(2) + u';' + gamalt.mid(3, 2) + u';' + nytt.left(2) + u';'
           + nytt.mid(3, 2) + u';';
}

} // namespace korvall::usageunits
