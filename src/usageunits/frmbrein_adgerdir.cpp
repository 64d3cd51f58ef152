// The buttons of the page "&Aðgerðir": the floor sums, the check of the unit totals
// against the building part's gross figures, machine valuation and closing.
#include "frmbrein.h"
#include "breinstjornur.h"
#include "valinlandeign.h"

#include "deliverydoors.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "haedasummur.h"
#include "messages.h"
#include "msgbox.h"
#include "notaeiningar.h"
#include "notyetavailable.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "useraction.h"
#include "valuationdoors.h"
#include "velmatskonnun.h"
#include "windowhelpers.h"

#include <QColor>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>

using korvall::SpreadGrid;
namespace uu = korvall::usageunits;

namespace {

constexpr int kJa = 6;

int &velmatshle()
{
    static int hle = uu::Velmatskonnun::kHleSjalfgefid;
    return hle;
}

qint64 &velmatsmork()
{
    static qint64 mork = uu::Velmatskonnun::kMorkSjalfgefin;
    return mork;
}

// The usage-unit rows as the sums read them.
QList<uu::Einingarlina> einingarlinur(const SpreadGrid *g)
{
    QList<uu::Einingarlina> linur;
    linur.reserve(g->maxRows());
    for (int r = 1; r <= g->maxRows(); ++r) {
        linur.append({g->value(frmBRein::VN_RYMI, r), g->value(frmBRein::VN_FLATARMAL, r),
                      g->value(frmBRein::VN_RUMMAL, r), g->value(frmBRein::VN_UTVEGGIR, r)});
        if (linur.last().rymi.isEmpty())
            break;
    }
    return linur;
}

void lokaGlugga(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

} // namespace


void frmBRein::stillaVelmat(int hle, qint64 mork)
{
    velmatshle() = hle;
    velmatsmork() = mork;
}

bool frmBRein::velmatIGangi() const
{
    return m_velmat != nullptr;
}

// ---------------------------------------------------------------- floor sums

void frmBRein::ReiknaHaedir()
{
    // The sums kept with the grid since its opening read only the rows changed since.
    uu::Haedasafn *haldid = uu::Haedasafn::af(*c->sprVNot->gridModel());
    setjaHaedir(haldid ? haldid->haedir() : uu::reiknaHaedir(einingarlinur(c->sprVNot)));
}

void frmBRein::setjaHaedir(const QList<korvall::usageunits::Haed> &haedir)
{
    SpreadGrid *h = c->sprHaed;
    h->setRedraw(false);
    // The grid keeps its 20 rows and grows when the floors and their total need more.
    h->setMaxRows(std::max(20, int(haedir.size()) + 1));
    // Written over in place, the rows below emptied: a save that changes one floor
    // changes its cells and the total's, and the grid repaints no others.
    int r = 0;
    if (!haedir.isEmpty()) {
        uu::Haed samtals{QStringLiteral(" =")};
        auto skrifa = [h](int rod, const uu::Haed &haed) {
            h->setValue(H_HAED, rod, haed.haed);
            h->setValue(H_FLATARMAL, rod, uu::summugildi(haed.flatarmal));
            h->setValue(H_RUMMAL, rod, uu::summugildi(haed.rummal));
            h->setValue(H_UTVEGGIR, rod, uu::summugildi(haed.utveggir));
            for (int d = H_DALKAR + 1; d <= h->maxCols(); ++d)
                h->setValue(d, rod, QString());
        };
        for (const uu::Haed &haed : haedir) {
            skrifa(++r, haed);
            samtals.flatarmal += haed.flatarmal;
            samtals.rummal += haed.rummal;
            samtals.utveggir += haed.utveggir;
        }
        skrifa(++r, samtals);
    }
    for (int rod = r + 1; rod <= h->maxRows(); ++rod)
        for (int d = 1; d <= h->maxCols(); ++d)
            h->setValue(d, rod, QString());
    h->setBlockLocked(1, 1, H_DALKAR, h->maxRows(), true);
    h->setRedraw(true);
}

// ---------------------------------------------------------------- the unit-total check

int16_t frmBRein::AthugaEiningasummur()
{
    // The gross figures as the building part's window shows them now; once it has
    // gone, the figures this window was opened with.
    if (uu::byggingarhlutiOpinn()) {
        const Byggingarlysing bygging = byggingarlysing();
        m_brutto = {bygging.rummal, bygging.flatarmal, bygging.utveggir};
    }
    const uu::Bruttotolur brutto{m_brutto.rummal, m_brutto.flatarmal, m_brutto.utveggir};
    const QStringList skilabod = uu::athugaEiningasummur(einingarlinur(c->sprVNot), brutto);
    if (skilabod.isEmpty())
        return 0;
    korvall::delivery::ErrorListWindow *villur =
        korvall::openWindowDoor(korvall::delivery::doors().VilluGluggi, QStringLiteral("Villulisti"), windowTitle());
    if (!villur)
        return 1;
    for (const QString &texti : skilabod)
        villur->baetaVid(QStringLiteral("V") + QString::number(villur->fjoldi() + 1), texti, Qt::red, false);
    villur->synaGlugga();
    return 1;
}

// ---------------------------------------------------------------- the buttons

void frmBRein::butAdg_Click(int index)
{
    // While a machine valuation polls, the buttons wait for it.
    if (velmatIGangi())
        return;
    switch (index) {
    case 0:
        ReiknaHaedir();
        break;
    case 1:
        if (AthugaEiningasummur() == 0)
            SynaSkilabod(QStringLiteral("Einingasummur í lagi"), 0);
        break;
    case 2:
        velmat();
        break;
    case 3:
        lokaGlugga(this);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- machine valuation

void frmBRein::velmat()
{
    const QChar a = adferd();
    if (a == u'M' || a == u'H') {
        SynaKodaskilabod(123);
        return;
    }
    const QString lnr = landnr();
    const QString mnr = mhl();
    const QString lykill = lnr + QLatin1Char(';') + mnr + QLatin1Char(';');
    if (SynaSkilabod(QStringLiteral("Reikna nýtt vélmat fyrir ") + lykill, 36) != kJa)
        return;
    if (gMaBreyta != 1 || m_grunnur != 1)
        return;
    if (UppfaeraFlatarmal(lnr, mnr) == -1)
        return;
    if (SendaBeidni(uu::HEFJA_VELMAT, korvall::Payload().key(lnr).key(mnr), 0) != 0) {
        // Held back, or refused in the result field: the wire tells the refusal by its
        // cause, never as SQL code -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed()) {
            SynaSkilabod(
                QStringLiteral("Tókst ekki að skrá færslu. SQL-villa:=") + QString::fromLatin1(gSvarstada.Villukodi()),
                16);
            SynaKodaskilabod(105);
        }
        return;
    }
    SetjaStundaglas();
    m_velmat = std::make_unique<uu::Velmatskeyrsla>(
        uu::Velmatskeyrsla{lnr, mnr, lykill, uu::Velmatskonnun(velmatshle(), velmatsmork()), {}, nullptr});
    m_velmat->timi.start();
    // The server computes while the program goes on answering the user; the status is
    // asked after a pause each time, not back to back.
    m_velmat->klukka = new QTimer(this);
    m_velmat->klukka->setSingleShot(true);
    connect(m_velmat->klukka, &QTimer::timeout, this, &frmBRein::velmatKonnun);
    m_velmat->klukka->start(0);
}

void frmBRein::velmatKonnun()
{
    // The poll runs on the window's own timer: it reads the window's own database,
    // whatever window was activated while the valuation ran.
    uu::Velmatskeyrsla &v = *m_velmat;
    const int32_t nidurstada = SendaBeidni(uu::STADA_VELMATS, korvall::Payload().fixed(v.landnr), 0);
    switch (v.konnun.eftirKonnun(nidurstada, gSvarstada.Svarkodi(), v.timi.elapsed())) {
    case uu::Velmatskonnun::Naest::Bida:
        v.klukka->start(v.konnun.hle());
        return;
    case uu::Velmatskonnun::Naest::Timi:
        v.klukka->deleteLater();
        m_velmat.reset();
        FelaStundaglas();
        SynaSkilabod(QStringLiteral("Vélmat hefur ekki lokið sér af. Reynið aftur síðar."), 48);
        return;
    case uu::Velmatskonnun::Naest::Saekja:
        velmatLokid();
        return;
    }
}

void frmBRein::velmatLokid()
{
    const QString lnr = m_velmat->landnr, mnr = m_velmat->mhl;
    m_velmat->klukka->deleteLater();
    m_velmat.reset();
    if (SendaBeidni(uu::SAEKJA_VELMAT, korvall::Payload().key(lnr).key(mnr), 1) != 0) {
        FelaStundaglas();
        SynaKodaskilabod(105);
        return;
    }
    FelaStundaglas();
    QString lina;
    const bool fyrsta = LesaLinu(lina, 255) == 0;
    ValinLandeign::faera(lnr);
    gValinMhl = mnr;
    gVelmatKeyrt = -1;
    if (fyrsta) {
        QString afgangur;
        while (LesaLinu(afgangur, 255) == 0) {
        }
    }
    if (korvall::valuation::BuildingPartWindow *bygging = uu::byggingarhluti())
        bygging->lokaGlugga();
    lokaGlugga(this);
    // The run's result, told once both windows have closed and the hub has been read again.
    SkrifaStodulinu(fyrsta ? lina : QString());
}
