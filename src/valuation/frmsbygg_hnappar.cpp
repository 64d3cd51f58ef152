// The buttons of the building-part window: save (561/422) and delete (560) straight
// through the link library, the usage units of the part, and closing. Each acts after
// the field that had the focus has stored its value, also when it is pressed by its
// shortcut or by Esc, which move no focus.
#include "frmsbygg.h"
#include "ui_frmsbygg.h"

#include "closing.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "requeststatus.h"
#include "usageunitsdoors.h"

namespace vl = korvall::valuation;

namespace {
constexpr int kSByggYes = 6;
}

void frmSBygg::butBreyta_Click()
{
    geymaReit();
    const struct
    {
        korvall::MaskedEdit *field;
        QString message;
    } dagsetningar[] = {
        {ui->datDags, QStringLiteral("Ath. færsla ekki skráð. Skoðunardagsetning of ný")},
        {ui->datBdags, QStringLiteral("Ath. færsla ekki skráð. Byggingadagsetning of ný")},
        {ui->datMdags, QStringLiteral("Ath. færsla ekki skráð. Matsdagsetning of ný")},
    };
    bool vista = true;
    for (const auto &d : dagsetningar) {
        const QString texti = d.field->displayedText();
        if (!texti.trimmed().isEmpty() && vl::dagsetningTexta(texti) > QDate::currentDate()) {
            SynaSkilabod(d.message, 16);
            vista = false;
            break;
        }
    }
    if (vista) {
        const QString &stig = m_faersla.Bstig;
        if (stig.isEmpty()
            && SynaSkilabod(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), 4,
                            QStringLiteral("Byggingarstig"))
                != kSByggYes)
            return;
        // A late stage wants its year; the part is saved without one all the same.
        if (stig == QLatin1String("4") || stig == QLatin1String("5") || stig == QLatin1String("6")
            || stig == QLatin1String("7")) {
            const QString ar = ui->txtPByggar->displayedText().trimmed();
            if (ar.isEmpty() || korvall::fieldValue(ar) == 0)
                SynaSkilabod(QStringLiteral("Byggingarár verður að vera sett ef byggingarstig orðið >=4"), 64,
                             QStringLiteral("Villa"));
        }
        if (vl::beinKallMedSkilabodum(m_vistunarkodi, vl::mannvirkisfaersla(m_faersla, gNotandanr))
            == vl::Beinkall::Tokst) {
            SynaKodaskilabod(106);
            m_slegid = false;
            if (m_vistunarkodi == NYSKRA_BYGGINGARHLUTA)
                m_vistunarkodi = UPPFAERA_BYGGINGARHLUTA;
        }
    }
    QWidget *fyrsti = fyrstiReitur();
    if (fyrsti->isEnabled())
        fyrsti->setFocus(Qt::OtherFocusReason);
}

void frmSBygg::butEyda_Click()
{
    geymaReit();
    if (vl::beinKallMedSkilabodum(EYDA_BYGGINGARHLUTA, vl::eydingartexti(landnr(), ui->txtPMhlnr->text()))
        != vl::Beinkall::Tokst)
        return;
    // Closed and the hub read again, then the deletion is said: the action's last word.
    lokaGlugga();
    SynaKodaskilabod(111);
}

void frmSBygg::butRein_Click()
{
    geymaReit();
    // The usage-unit window takes this window's location key and the parcel's name for
    // its head, and reads the rest of its header from this window.
    korvall::openDoor(korvall::usageunits::doors().OpnaNotaeiningar, QStringLiteral("Notaeiningar"),
                      QStringLiteral("Byggingarmatshluti"), landnr(), ui->txtPMhlnr->displayedText(),
                      ui->txtPStadgr->displayedText(), ui->txtPLodNafn->text());
}

void frmSBygg::butTilbaka_Click()
{
    // Nothing is asked: what was not saved with "Staðfesta" is not sent.
    korvall::closeAsked(this);
}
