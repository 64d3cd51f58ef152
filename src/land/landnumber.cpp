#include "landnumber.h"

#include "captions.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "gjaldtaka.h"
#include "landrecord.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "oracle.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"

QString gSidastaHeiti;
QString gSidastiStadgreinir;
QString gSidastiEigandi;

namespace korvall::land {

namespace {

constexpr int32_t UTHLUTA_LANDNUMERI = 637;

bool holdsConfirmRight()
{
    return Notandarettindi.STADFESTA_STOFNHLUTA != 0;
}

bool ask(const std::function<bool(const QString &)> &question, const QString &arg)
{
    return question && question(arg);
}

template<typename F, typename... A>
void call(const F &hook, A &&...args)
{
    if (hook)
        hook(std::forward<A>(args)...);
}

Landeignargogn readForm(const LandnrHooks &hooks)
{
    return hooks.gogn ? hooks.gogn() : Landeignargogn();
}

LandnrOutcome allocate(int index, const LandnrState &state, const LandnrHooks &hooks)
{
    const Landeignargogn g = readForm(hooks);
    // A field the request may not carry stops the road before a case is opened for it.
    if (const Payload probe = landnrRequest(g, gMalsnr); probe.isRefused()) {
        tellFieldRefused(probe);
        return LandnrOutcome::Kept;
    }
    if (!checkBeforeSaving(g, index)) {
        AfturkallaTransaction();
        return LandnrOutcome::Kept;
    }

    if (gMalsnr == 0) {
        StofnaMal(holdsConfirmRight() ? 17 : 13, QStringLiteral("Stofnuð ný lóð "), g.landnrLykill);
        call(hooks.setMalsnr, int32_t(gMalsnr));
    }

    const SendResult r = SendaBeidni(UTHLUTA_LANDNUMERI, landnrRequest(g, gMalsnr), 1);
    // An allocation held back by an earlier refusal (the case's) is nobody's failure.
    if (r.fieldRefused() || useraction::lastBlocked())
        return LandnrOutcome::Kept;
    if (r != 0) {
        QString text = QStringLiteral("Villa: ") + QString::number(r) + QStringLiteral(" úthluta landnúmeri");
        if (r == 239 || r == 268) {
            text += QStringLiteral(", staðgreinir ") + g.svfnb.left(4) + QLatin1Char('-') + g.svfnb.mid(4, 2)
                + QLatin1Char('-') + g.lodnr
                + (r == 239 ? QStringLiteral(" þegar til í vinnugrunni") : QStringLiteral(" þegar til í Dirurozi"));
        }
        // After the frame's box for an SQL code this box is not shown again: the status
        // line keeps the road's word of which designator stands in the way.
        SkrifaStodulinu(text);
        SynaSkilabod(text, 0);
        return LandnrOutcome::Kept;
    }

    QString line;
    // An answer without its line gives no number: the form keeps "0" rather than an
    // empty key that a later save would send.
    if (LesaLinu(line, 40) != 0)
        return LandnrOutcome::Kept;
    const QString shown = FaSvid(line, 2);
    call(hooks.setLandnr, FaSvid(line, 1), shown);
    call(hooks.setCaption, QStringLiteral("Ný lóð/jörð ") + shown);

    if (!state.Samruni)
        return LandnrOutcome::Allocated;

    if (!HefjaTransaction(1))
        return LandnrOutcome::Allocated;
    const bool merged = hooks.mergeNewNumber && hooks.mergeNewNumber();
    if (!merged || !StadfestaTransaction(1))
        AfturkallaTransaction();
    return LandnrOutcome::Allocated;
}

void keepForRecall(const LandnrState &state)
{
    gSidastaHeiti = state.heiti;
    gSidastiStadgreinir = state.svfnbShown;
    if (!state.ownerRow1.isEmpty() && !state.ownerRow1.first().isEmpty()) {
        gSidastiEigandi.clear();
        for (const QString &cell : state.ownerRow1)
            gSidastiEigandi += cell + QLatin1Char(';');
    }
}

// The merger is recorded in the address register (845) before anything else is said
// of the confirmation. Empty when it went through or is not this road's; else what the
// user is told: the merger itself was stored and committed already.
QString recordMerger(const LandnrState &state, const Landeignargogn &g, int32_t hopnr)
{
    if (!state.Samruni || gZuzeraduraui)
        return QString();
    const int malsnr = gMalsnr;
    if (SkraSameiningu(malsnr, QString::number(hopnr), g.landnrLykill, true))
        return QString();
    return QStringLiteral("Sameining landeigna við ") + g.birtLandnr
        + QStringLiteral(" var vistuð, en skráning hennar í máli ") + QString::number(malsnr)
        + QStringLiteral(" í staðfangaskrá tókst ekki");
}

// 843 may go on this road: every road but a merger's own record (recordMerger).
bool mayRecordUpdate(const LandnrState &state)
{
    return !state.Samruni || gZuzeraduraui;
}

// 843 for the parcel in the case; its refusal told in the road's words.
bool recordUpdate(int malsnr, const LandnrState &state, const Landeignargogn &g)
{
    if (SkraUppfaerslu(malsnr, g.landnrLykill, state.hverfi))
        return true;
    SynaSkilabod(QStringLiteral("Ekki tókst að skrá uppfærslu ") + g.birtLandnr + QStringLiteral(" í máli ")
                     + QString::number(malsnr),
                 0);
    return false;
}

// The parcel's update in the address register: false when a write of it failed (told).
bool updateAddressRegister(const LandnrState &state, const LandnrHooks &hooks, const Landeignargogn &g)
{
    if (!mayRecordUpdate(state))
        return true; // recorded before the word of the outcome (recordMerger)
    const QString &landnr = g.landnrLykill;
    if (!state.Samruni && gMalsnr > 0) {
        if (ErLandeignIMali(gMalsnr, landnr) || ask(hooks.HefurStodu, landnr))
            return recordUpdate(gMalsnr, state, g);
    } else if (gMalsnr == 0 && ask(hooks.HefurStodu, landnr)) {
        const int kind = ask(hooks.ErNyLandeignIHopnum, landnr) ? 13
            : holdsConfirmRight()                                                     ? 17
                                                                                      : 13;
        const int malsnr = StofnaMal(kind, QStringLiteral("Breyting á lóð ") + g.birtLandnr, landnr);
        return malsnr > 0 && recordUpdate(malsnr, state, g);
    }
    return true;
}

// The first record of the confirmation that holds a field it may not carry; none
// refused when all may go. Checked before the first write: a field refused half-way
// would leave the parcel saved without its fee or address records. The district
// number came from the server and is checked as any typed field; the location key
// goes with the name number the save returns, checked here with the form's.
Payload firstRefusedRecord(const LandnrState &state, const Landeignargogn &g)
{
    const Payload records[] = {
        Landeignarskraning(g),
        state.feeShown ? gjaldtokuBeidni(g.landnrLykill, QStringLiteral("00"), state.feeYes, gNotandanr, state.skyring)
                       : Payload(),
        mayRecordUpdate(state) ? uppfaersluBeidni(gMalsnr, g.landnrLykill, state.hverfi) : Payload(),
        locationKeyRecord(g),
    };
    for (const Payload &record : records)
        if (record.isRefused())
            return record;
    return Payload();
}

LandnrOutcome keepOpen()
{
    if (gFaerslaOpin)
        AfturkallaTransaction();
    return LandnrOutcome::Kept;
}

LandnrOutcome confirm(int index, const LandnrState &state, const LandnrHooks &hooks)
{
    const int heinumLodar = state.HeinumLodar.trimmed().toInt();
    if (heinumLodar > 0 && readForm(hooks).heinum.trimmed().toInt() != heinumLodar)
        call(hooks.restoreOwnName, state.HeinumLodar);

    // A field a record may not carry stops the road before anything is asked or begun.
    if (const Payload refused = firstRefusedRecord(state, readForm(hooks)); refused.isRefused()) {
        tellFieldRefused(refused);
        return LandnrOutcome::Kept;
    }
    if (!checkBeforeSaving(readForm(hooks), index))
        return LandnrOutcome::Kept;

    bool goAhead = true;
    int32_t hopnr = 0;
    if (state.Samruni) {
        goAhead = HefjaTransaction(1);
        if (state.Halda) {
            const bool begun = goAhead;
            goAhead = hooks.mergeKeptNumber && hooks.mergeKeptNumber(begun, hopnr) && begun;
        }
    }

    keepForRecall(state);
    // Read after the merge steps: they put the merge serial into the record.
    Landeignargogn g = readForm(hooks);
    const Payload faersla = Landeignarskraning(g);
    if (!goAhead)
        return keepOpen();

    // Read before the save: a refusal inside the transaction rolls it back at once.
    const bool inTransaction = gFaerslaOpin != 0;
    const int32_t code = inTransaction ? VISTA_LANDEIGN_I_FAERSLU : VISTA_LANDEIGN;
    const SendResult r = SendaBeidni(code, faersla, 1);
    if (r.fieldRefused() || useraction::lastBlocked())
        return keepOpen();
    if (r != 0) {
        SynaSkilabod(QStringLiteral("Villa: ") + QString::number(r)
                         + QStringLiteral(" úthluta heitisnúmeri/uppfæra land"),
                     0);
        return keepOpen();
    }
    const QString heinumBefore = g.heinum;
    QString line;
    LesaLinu(line, 512);
    g.heinum = FaSvid(line, 1);
    call(hooks.setHeinum, g.heinum);

    const bool feeTaken = !state.feeShown
        || SkraGjaldtoku(gjaldtokuBeidni(g.landnrLykill, QStringLiteral("00"), state.feeYes, gNotandanr,
                                         state.skyring));

    bool committed = false;
    if (inTransaction) {
        if (!feeTaken || !StadfestaTransaction(1)) {
            // Nothing of the confirmation stands after the rollback: the form keeps
            // its input (with the name number it had) so the user can try again. A
            // refused fee rolled back what this press opened; a refused commit leaves
            // the transaction in doubt and is followed by the rollback all the same.
            if (feeTaken || gFaerslaOpin)
                AfturkallaTransaction();
            call(hooks.setHeinum, heinumBefore);
            SynaSkilabod(QStringLiteral("Staðfesting tókst ekki, ekkert var vistað."), 0);
            return LandnrOutcome::Kept;
        }
        committed = true;
    } else if (!feeTaken) {
        // The parcel stands with the name number it was given; the refusal was told and
        // the form stays for another try.
        return LandnrOutcome::Kept;
    }
    // A refusal of the merger's record comes after the commit: it is told as that,
    // in place of the word that everything went through.
    const QString ekkiSkrad = recordMerger(state, g, hopnr);
    if (!ekkiSkrad.isEmpty()) {
        SkrifaStodulinu(ekkiSkrad);
        SynaSkilabod(ekkiSkrad, 48);
    }
    if (committed && state.Samruni)
        call(hooks.printMergeSummary);

    // Nothing more is written after a refusal.
    const bool saved = ekkiSkrad.isEmpty() && updateAddressRegister(state, hooks, g)
        && SkraStadgreini(locationKeyRecord(g));
    // A committed merge cannot be run again from the form: it closes with what was told.
    // Any other refusal keeps the form with its input for another try.
    if (!saved && !(committed && state.Samruni))
        return LandnrOutcome::Kept;
    if (saved)
        SkrifaStodulinu(QStringLiteral("Færsla uppfærð"));

    call(hooks.setListaHamur, int32_t(1));
    call(hooks.unload);
    return LandnrOutcome::Closed;
}

} // namespace

Payload landnrRequest(const Landeignargogn &g, int32_t malsnr)
{
    Payload p;
    p.number(g.svfnb.left(4), field::Svfn())
        .number(g.svfnb.mid(4, 2), field::Byggd())
        .key(g.lodnr, caption::Lodnr)
        .typedNumber(g.notandi, field::Notandi())
        .key(QStringLiteral("0"))
        .key(QStringLiteral("0"))
        .key(int(malsnr));
    return p;
}

LandnrOutcome butLandnrClick(int index, const LandnrState &state, const LandnrHooks &hooks)
{
    korvall::selectDatabase(1);
    SkrifaLog(QStringLiteral("staðfesta"));
    const bool allocating = readForm(hooks).landnrLykill.trimmed().toLongLong() == 0 && state.tab == 0
        && index == 0;
    return allocating ? allocate(index, state, hooks) : confirm(index, state, hooks);
}

} // namespace korvall::land
