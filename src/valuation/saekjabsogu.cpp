/*
 * Requests a building history, then reads the reply line by line into the list of the one frmBSaga
 * window. The window is fetched only after the request has succeeded, so a failure leaves an open
 * one untouched. Each way out calls FelaStundaglas.
 */
#include "saekjabsogu.h"

#include "faerslur.h"
#include "frame.h"
#include "frmbsaga.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QLabel>
#include <QListWidget>

namespace {

constexpr int32_t SAEKJA_BYGGINGARSOGU = 251;

QString edaHvad(const QString &gildi)
{
    // Only the test trims; a value that is not blank is sent with its spaces.
    return gildi.trimmed().isEmpty() ? QStringLiteral("%") : gildi;
}

} // namespace

void SaekjaBsogu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining)
{
    const korvall::Payload gogn = korvall::Payload().key(landnr).key(mhl).key(edaHvad(haed)).key(edaHvad(eining));
    const int32_t r = SendaBeidni(SAEKJA_BYGGINGARSOGU, gogn, gListaflagg);
    // A refused field was named to the user already.
    if (gogn.isRefused()) {
        FelaStundaglas();
        return;
    }
    if (r != 0) {
        SkrifaStodulinu(QStringLiteral("Engin byggingasaga fannst ") + QString::number(r));
        FelaStundaglas();
        return;
    }
    frmBSaga *w = frmBSaga::instance();
    w->labLandnr()->setText(landnr);
    w->labMhl()->setText(mhl + QLatin1Char(' ') + haed + QLatin1Char('-') + eining);
    QListWidget *listi = w->lstBSaga();
    listi->clear();
    QString lina;
    // Reading comes first, so a failed read ends the loop before lina is examined.
    while (LesaLinu(lina, 256) == 0 && !lina.startsWith(QLatin1String("&&")))
        listi->addItem(lina);
    if (listi->count() > 0)
        listi->setCurrentRow(0);
    w->synaGlugga();
    FelaStundaglas();
}
