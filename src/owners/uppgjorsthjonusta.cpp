/*
 * Starts a parcel's settlement on the server, shows the result in the frmUppgj grid and fetches
 * new reference numbers. For the view, SkodaUppgjor first has SaekjaUppgjorsdalka create one
 * column for each unit key, then requests the lines, and lesaUppgjorslinu splits each into values
 * with target columns. The two steps are joined by the column headings: "Y" and the key is written
 * by the first and searched for by FinnaUppgjorsdalk in the second. The columns must therefore
 * exist before any line is placed.
 */
#include "uppgjorsthjonusta.h"

#include "cellformat.h"
#include "faerslur.h"
#include "frame.h"
#include "frmuppgj.h"
#include "messages.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QLabel>
#include <QTabWidget>
#include <cmath>

using korvall::CellFormat;
using korvall::SpreadGrid;

namespace korvall::owners {

namespace {

// The codes in lesaUppgjorslinu use columns 3 to 6, and fields 1 and 2 the first two, so unit
// columns start after them.
constexpr int kFyrstiEiningardalkur = 7;

// A reply number as the grid stores it ("-12.5"); empty when it is none.
QString talnagildi(const QString &texti)
{
    bool ok = false;
    const QString v = korvall::cell::canonicalNumber(CellFormat::number(4, -1e15, 1e15), texti.trimmed(), &ok);
    return ok ? v : QString();
}

} // namespace

korvall::Payload uppgjorssynGogn(const QString &landnr, const QString &mhl)
{
    // The view letter follows from the part alone: "%" asks for "L", anything else for "M".
    const bool lod = mhl.trimmed() == QLatin1String("%");
    return korvall::Payload()
        .key(landnr.trimmed())
        .key(mhl.trimmed(), QStringLiteral("Mhl"))
        .key(lod ? QStringLiteral("L") : QStringLiteral("M"));
}

Uppgjorsrod lesaUppgjorslinu(const QString &lina, bool hlutiMhl, const std::function<int(const QString &)> &dalkurUrLykli,
                             int &sidastiDalkur)
{
    const QStringList s = lina.split(QLatin1Char(';'));
    // Fields count from 1. One past the end reads as empty, and an empty code ends the loop below,
    // so short lines need no check of their own.
    auto svid = [&s](int n) { return n <= s.size() ? s.at(n - 1).trimmed() : QString(); };
    Uppgjorsrod rod;
    rod.svid1 = svid(1);
    rod.svid2 = svid(2);
    // Once a "V" is met this holds for the rest of the line, but the row is struck only if a value
    // is placed after it. In "a;b;X;12.5;V;;Q;3" the 3 goes to column 5, after the 12.5, and
    // strikes the row.
    bool strika = false;
    // Thirteen pairs of code and value, in fields 3 to 28.
    for (int par = 0; par < 13; ++par) {
        const QString kodi = svid(3 + 2 * par);
        const QString gildi = svid(4 + 2 * par);
        int dalkur = 0;
        bool hlutur = false;
        if (kodi == QLatin1String("Z")) {
            dalkur = 3;
        } else if (kodi == QLatin1String("R") || kodi == QLatin1String("S")) {
            dalkur = 4;
        } else if (kodi == QLatin1String("X") || kodi == QLatin1String("M") || kodi == QLatin1String("P")
                   || kodi == QLatin1String("O")) {
            dalkur = 5;
            hlutur = hlutiMhl;
        } else if (kodi == QLatin1String("L")) {
            dalkur = 6;
            hlutur = !hlutiMhl;
        } else if (kodi == QLatin1String("V")) {
            strika = true;
            continue;
        } else if (kodi == QLatin1String("Q")) {
            // Repeats the column written last, possibly on an earlier line. While nothing has been
            // written it is 0 and the pair is skipped. A "Q" value does not count as a share, even
            // in a share column.
            dalkur = sidastiDalkur;
        } else if (!kodi.isEmpty() && kodi >= QLatin1String("0") && kodi <= QLatin1String("9")) {
            // A unit key ("0" up to "9"; a longer key beginning with "9" is past it).
            dalkur = dalkurUrLykli ? dalkurUrLykli(kodi) : 0;
        } else {
            // An empty or unknown code ends the line; pairs after it are not looked at.
            break;
        }
        if (dalkur < 1)
            continue;
        rod.gildi << Uppgjorsgildi{dalkur, gildi};
        sidastiDalkur = dalkur;
        if (strika)
            rod.yfirstrikud = true;
        // Assigned, not added: with two share codes in one line the later value stands. One that
        // is no number gives 0.
        if (hlutur)
            rod.hlutur = talnagildi(gildi).toDouble();
    }
    return rod;
}

} // namespace korvall::owners

namespace ow = korvall::owners;

void HefjaUppgjor(const QString &landnr, const QString &adferd, const QString &, const QString &)
{
    korvall::worklists::HubWindow *vmhl = korvall::worklists::loadedHub();
    // The hub need not be loaded, so the widget may be null here.
    QWidget *hub = vmhl ? vmhl->widget() : nullptr;
    SetjaStundaglas(hub);
    const int32_t svar =
        SendaBeidni(HEFJA_UPPGJOR, korvall::Payload().key(landnr.trimmed()).key(adferd.trimmed()), 0);
    // Status 0 passes without a message, and so does a request held back by an earlier refusal.
    if (svar == 10) {
        korvall::beep();
    } else if (svar != 0 && !korvall::useraction::lastBlocked()) {
        korvall::beep();
        // Refused in the result field: the wire tells the refusal by its cause, never as
        // SQL code 0.
        if (korvall::lastRequestFailed())
            SynaKodaskilabod(105);
    }
    FelaStundaglas(hub);
}

void SaekjaUppgjorsdalka(const korvall::Payload &gogn)
{
    SpreadGrid *g = frmUppgj::instance()->sprSkoda();
    // Drops the unit columns beyond the first that an earlier view may have added; the loop below
    // widens the grid again as keys arrive.
    g->setMaxCols(ow::kFyrstiEiningardalkur);
    if (SendaBeidni(LISTA_UPPGJORSDALKA, gogn, gListaflagg) != 0)
        return;
    CellFormat snid = CellFormat::number(4, -1e15, 1e15);
    snid.decimalSign = gDecSign.isEmpty() ? QChar(u',') : gDecSign.at(0);
    QString lina;
    // Ends at the first failed read or at the "&&&&" line. Three keys fill columns 7, 8 and 9.
    for (int i = ow::kFyrstiEiningardalkur; LesaLinu(lina, 256) == 0; ++i) {
        const QString lykill = lina.section(QLatin1Char(';'), 0, 0).trimmed();
        if (lykill == QLatin1String("&&&&"))
            break;
        if (g->maxCols() < i)
            g->setMaxCols(i);
        g->setColumnFormat(i, snid);
        // FinnaUppgjorsdalk compares with this exact text, so the "Y" has to be changed in both
        // places or in neither.
        g->setHeadText(i, QLatin1Char('Y') + lykill);
    }
}

int FinnaUppgjorsdalk(const QString &lykill)
{
    // Asks for the form already loaded; without one there are no headings to search, and the
    // answer is 0, which lesaUppgjorslinu takes as a pair to skip.
    frmUppgj *w = frmUppgj::loaded();
    if (!w)
        return 0;
    const SpreadGrid *g = w->sprSkoda();
    const QString haus = QLatin1Char('Y') + lykill;
    for (int d = ow::kFyrstiEiningardalkur; d <= g->maxCols(); ++d)
        if (g->headText(d) == haus)
            return d;
    return 0;
}

void SkodaUppgjor(const QString &landnr, const QString &mhl, const QString &heiti, const QString &svfnHeiti)
{
    const korvall::Payload gogn = ow::uppgjorssynGogn(landnr, mhl);
    const bool hlutiMhl = mhl.trimmed() != QLatin1String("%");
    // Must come before the lines are placed, since unit keys are looked up in the headings it
    // writes.
    SaekjaUppgjorsdalka(gogn);
    if (SendaBeidni(SAEKJA_UPPGJORSSYN, gogn, gListaflagg) != 0)
        return;
    QStringList linur;
    QString lina;
    // The whole reply is read before the form is filled, which also gives the number of rows in
    // advance.
    while (LesaLinu(lina, 180) == 0)
        linur << lina.left(180);

    frmUppgj *w = frmUppgj::instance();
    w->setLandnr(landnr);
    // The title and labLandnr show gBirtLandnr, which must be set by then; landnr itself goes only
    // into the requests and setLandnr.
    QString titill = QStringLiteral("Uppgjör ") + heiti + QLatin1Char(' ') + gBirtLandnr;
    if (hlutiMhl) {
        titill += QStringLiteral(", matshluti ") + mhl;
        w->lblSamt()->setText(QStringLiteral("Samt. Mhlprós.:"));
    } else {
        w->lblSamt()->setText(QStringLiteral("Samt. lóðarprós.:"));
    }
    w->setWindowTitle(titill);
    w->labHeiti()->setText(heiti);
    w->labSveit()->setText(svfnHeiti);
    w->labLandnr()->setText(gBirtLandnr);
    w->labMhlnr()->setText(hlutiMhl ? mhl : QString());
    w->labMhlnr()->setEnabled(hlutiMhl);
    w->Label5()->setVisible(hlutiMhl);

    SpreadGrid *g = w->sprSkoda();
    g->setRedraw(false);
    g->setMaxRows(0);
    // One row more than there are lines: three lines give four rows, the last left empty and
    // outside the locked block.
    g->setMaxRows(int(linur.size()) + 1);
    double samtals = 0;
    // Declared outside the loop so that a "Q" opening one line can refer to the column last
    // written on the line before.
    int sidasti = 0;
    for (int n = 1; n <= linur.size(); ++n) {
        const ow::Uppgjorsrod rod = ow::lesaUppgjorslinu(linur.at(n - 1), hlutiMhl, &FinnaUppgjorsdalk, sidasti);
        g->setText(1, n, rod.svid1);
        g->setText(2, n, rod.svid2);
        for (const ow::Uppgjorsgildi &v : rod.gildi) {
            const QString tala = ow::talnagildi(v.gildi);
            // A value that is no number is shown as the server sent it.
            g->setValue(v.dalkur, n, tala.isEmpty() ? v.gildi : tala);
        }
        if (rod.yfirstrikud)
            for (int d = 1; d <= g->maxCols(); ++d)
                g->gridModel()->setStrikeOut(d, n, true);
        samtals += rod.hlutur;
    }
    if (!linur.isEmpty())
        g->setBlockLocked(1, 1, g->maxCols(), int(linur.size()), true);
    // Four decimals at most: the sum of the shares, not the sum's rounding noise.
    const QString samtalsTexti = linur.isEmpty() ? QString()
                                                 : korvall::decimalText(std::round(samtals * 1e4) / 1e4)
                                                       .replace(QLatin1Char('.'), gDecSign.isEmpty() ? QStringLiteral(",") : gDecSign);
    // Without lines the text is empty and the label shows just "%".
    w->lblSamtala()->setText(samtalsTexti + QLatin1Char('%'));
    g->setRedraw(true);
    w->tabTengi()->setCurrentIndex(0);
    // Modal, so the call returns only once the form is closed; everything it shows has to be in
    // place by now.
    w->exec();
}

QString SaekjaTilvisunarnumer(const QString &lykill, const QString &notandanr)
{
    QString svar = QStringLiteral("000000");
    const korvall::Payload gogn = korvall::Payload()
                                      .key(lykill.trimmed(), QStringLiteral("Fasteignanúmer"))
                                      .key(notandanr.trimmed());
    // Status 0 alone is not enough: lastRequestFailed must also be false before a line is read.
    // Otherwise the zeros set above are returned.
    if (SendaBeidni(NYTT_TILVISUNARNUMER, gogn, 1) == 0 && !korvall::lastRequestFailed()) {
        QString lina;
        if (LesaLinu(lina, 40) == 0)
            svar = lina.trimmed();
    }
    return svar;
}
