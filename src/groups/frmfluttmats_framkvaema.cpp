// Executing the move window's pending list: the target taken into the working
// database when nobody holds it, then one request per pending item, the property
// check of moved parts, and the group log's earlier actions ("Áður framkvæmt").
#include "frmfluttmats.h"

#include "clslisti.h"
#include "faerslur.h"
#include "flutningsgluggi.h"
#include "flutningur.h"
#include "frame.h"
#include "keyeditems.h"
#include "linkedparcels.h"
#include "lodastada.h"
#include "login.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "parcelcase.h"
#include "statusline.h"
#include "textutils.h"
#include "useraction.h"
#include "wholeaction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace korvall::groups;

namespace {

// One take into the working database (107) as a step of the execution: false when
// the execution stops, its message told.
bool takaLod(const QString &landnr, korvall::WholeAction &framkvaemd)
{
    const korvall::Payload beidni = korvall::Payload().key(gNotandanr).key(landnr);
    const int32_t svar = framkvaemd.send(TAKA_I_VINNUGRUNN, beidni, 0);
    if (svar == 0)
        return true;
    // A refused field has been named, and a take held back by an earlier refusal is
    // nobody's failure. A link that broke has ended the program in the frame: any
    // other answer, a negative one too, is the server's refusal.
    if (beidni.isRefused() || korvall::useraction::lastBlocked())
        return false;
    const QString sql = QString::fromLatin1(gSvarstada.Villukodi()).trimmed();
    const bool sqlVilla = leadingNumber(gSvarstada.Villukodi()) != 0;
    SynaSkilabod(sqlVilla ? QStringLiteral("Villa: ") + sql + QStringLiteral(" flytja landeign í vinnugrunn")
                          : QStringLiteral("Villa: flytja í vinnugrunn"),
                 0);
    return false;
}

// One pending item as the execution sends it.
struct Skref
{
    QTreeWidgetItem *item = nullptr;
    int32_t kodi = 0;
    korvall::Payload beidni;
};

} // namespace

bool frmfluttmats::takaInn(const QString &tilLandnr, korvall::WholeAction &framkvaemd, QStringList &ekkiTengdar)
{
    auto &wl = korvall::worklists::doors();
    ListaSafn tengdar;
    const bool erTengdar = korvall::askDoor(wl.AthugaTengdarLandeignir, false, tilLandnr, tengdar, 0);
    // Cancelled, or another user holds a linked parcel: the dialog has said which.
    if (erTengdar && tengdar.isEmpty())
        return false;
    ListaSafn tengja;
    if (erTengdar)
        for (const clsListi &t : tengdar)
            tengja.add(t, t.key);
    // The links go under the window's own parcel's case: one that could not be read
    // takes nothing in, so no link goes under case 0 or another parcel's.
    if (!tengja.isEmpty() && !m_malsnr) {
        SynaSkilabod(korvall::malsnumerOlesid(intLandnr->text().trimmed().isEmpty() ? Landnr : intLandnr->text()), 48);
        return false;
    }
    if (!takaLod(tilLandnr, framkvaemd))
        return false;
    while (!tengdar.isEmpty())
        if (!takaLod(tengdar.takeFirst().Gildi, framkvaemd))
            return false;
    // The links go under the case of the window's own parcel. Each stands on its own
    // and its result is not looked at: a refused one has told why, is named with its
    // parcel, and the next link and the moves still go.
    korvall::IndependentItems tengingar("frmfluttmats::cmdFramkvaema_Click");
    for (const clsListi &t : tengja) {
        tengingar.nextItem(t.Gildi);
        tieLinkedParcelToCase(tilLandnr, t.Gildi, QString::number(gNotandanr), *m_malsnr);
        if (tengingar.itemFailed())
            ekkiTengdar << t.Gildi + QStringLiteral(": ") + korvall::useraction::refusalCause();
    }
    return true;
}

void frmfluttmats::cmdFramkvaema_Click()
{
    const QString til = tilTag().trimmed();
    const QString fra = fraTag().trimmed();
    const bool milliLanda = !samaLand();
    QList<QTreeWidgetItem *> radir;
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i)
        radir << lstvTIL->topLevelItem(i);

    // Every request of the pending list is built and checked before anything is sent.
    // Each pending item goes by its own colour, whatever mode the window is in now: a
    // move switched to merge mode is still a move, and a merge still a merge.
    korvall::WholeAction framkvaemd;
    QList<Skref> skref;
    bool flutningar = false;
    for (QTreeWidgetItem *item : radir) {
        const Stada st = stada(item);
        if (st != Stada::Flutningur && st != Stada::Sameining)
            continue;
        korvall::groups::BidandiAdgerd a;
        a.gamaltMhl = item->text(DVarMhl);
        a.nyttMhl = item->text(DMhl);
        a.skjalnr = item->text(DSkjalnr);
        a.athugasemd = korvall::itemTag(item);
        Skref k;
        k.item = item;
        if (st == Stada::Sameining) {
            k.kodi = SAMEINA_MATSHLUTA;
            k.beidni = adgerdarPayload(fra, til, a, gNotandanr);
        } else {
            flutningar = true;
            k.kodi = FLYTJA_MATSHLUTA;
            k.beidni = flutningsPayload(fra, til, a, gNotandanr, chkHeiti->isChecked(), chkfasteign->isChecked());
        }
        framkvaemd.check(k.beidni);
        skref << k;
    }
    if (!framkvaemd.passes())
        return;
    // Parts that share properties with a moved part move with it: checked before the
    // first request, so a warning sends nothing.
    if (flutningar && milliLanda && chkfasteign->isChecked()) {
        for (QTreeWidgetItem *g : radir)
            if (stada(g) == Stada::Flutningur && AthugaFasteignirMhl(fra, g->text(DVarMhl).trimmed()))
                return;
    }

    // A failed request is no answer: nothing is sent.
    const std::optional<int> s = korvall::flutningsgluggi::handhafiLodar(til);
    if (!s)
        return;
    if (*s != 0 && *s != gNotandanr) {
        const QString nr = QString::number(*s);
        SynaSkilabod(QStringLiteral("Vinsamlegast athugið að landeign er þegar í vinnugrunni.\n") + FaNotanda(nr)
                         + QLatin1Char('(') + nr + QStringLiteral(") hefur landeignina í vinnugrunni.")
                         + (sameiningarhamurOn ? QStringLiteral(" Sameining verður ekki framkvæmd")
                                               : QStringLiteral(" Flutningur verður ekki framkvæmdur")),
                     0);
        return;
    }
    QStringList ekkiTengdar;
    if (*s == 0 && !takaInn(til, framkvaemd, ekkiTengdar))
        return;

    SetjaStundaglas(this);
    QString sidasta; // the last move's line
    for (const Skref &k : skref) {
        const int32_t svar = framkvaemd.send(k.kodi, k.beidni, 0);
        QString lina;
        if (svar != 0) {
            // Nothing after the failed item is sent; what went before it stays done.
            // A move held back by an earlier refusal is nobody's failure; a refusal
            // without the server's words is told by its cause.
            if (!korvall::useraction::lastBlocked()) {
                LesaLinu(lina, 80);
                const QString texti = lina.trimmed().isEmpty() ? korvall::useraction::refusalCause()
                                                               : QStringLiteral("Villa: ") + lina;
                SkrifaStodulinu(texti);
                SynaSkilabod(texti, 0);
            }
            FelaStundaglas(this);
            return;
        }
        setStada(k.item, Stada::Framkvaemt);
        LesaLinu(lina, 80);
        SkrifaStodulinu(lina);
        sidasta = lina;
        gFjoldiMhl = 0;
    }
    FelaStundaglas(this);
    // A link refused before the moves stays named after them, with its cause.
    if (!ekkiTengdar.isEmpty())
        SkrifaStodulinu(sidasta + QStringLiteral("; ekki tengt máli: ") + ekkiTengdar.join(QStringLiteral(", ")));
    accept();
}

bool frmfluttmats::AthugaFasteignirMhl(const QString &landnr, const QString &mhl)
{
    QStringList hlutar;
    if (SendaBeidni(LISTA_FASTEIGNIR_MHL, korvall::Payload().key(landnr).key(mhl, QStringLiteral("Var mhl")), 0) == 0) {
        QString lina;
        while (LesaLinu(lina, 100) == 0 && lina != QLatin1String("&&&"))
            hlutar << FaSvid(lina, 1);
    }
    QString texti;
    for (const QString &h : hlutar) {
        bool eftir = false;
        for (int i = 0; i < lstvFRA->topLevelItemCount() && !eftir; ++i)
            eftir = lstvFRA->topLevelItem(i)->text(DMhl) == h;
        if (!eftir)
            continue;
        if (texti.isEmpty())
            texti = QStringLiteral("Flytja verður einnig mhl ");
        texti += h + QStringLiteral("\r\n");
    }
    if (!texti.isEmpty()) {
        SynaSkilabod(texti, 48, QStringLiteral("Flytja fasteign"));
        cmdFramkvaema->setEnabled(false);
        return true;
    }
    cmdFramkvaema->setEnabled(true);
    return false;
}

void frmfluttmats::AthugaFyrstaFlutning()
{
    if (!chkfasteign->isChecked()) {
        cmdFramkvaema->setEnabled(true);
        return;
    }
    for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstvTIL->topLevelItem(i);
        if (stada(item) != Stada::Flutningur)
            continue;
        if (lstvFRA->topLevelItemCount() > 0)
            AthugaFasteignirMhl(fraTag(), item->text(DVarMhl));
        return;
    }
}

void frmfluttmats::cmdAdur_Click()
{
    auto &wl = korvall::worklists::doors();
    m_breytt = false;
    // The group window reaches this window through gOpidForm.
    const QPointer<QWidget> adur = gOpidForm;
    gOpidForm = this;
    if (wl.frmHopur)
        wl.frmHopur(1);
    korvall::askDoor(wl.BirtaHopvinnslu, false, Landnr, 1, true, 0);
    gOpidForm = adur;
    if (!m_breytt)
        return;
    // The loaders write the target's shown number, which is no edit of the user's.
    upptekinn = true;
    hladaLista();
    upptekinn = false;
}
