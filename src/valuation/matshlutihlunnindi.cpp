/*
 * Keeps the benefits record as the working copy between loading and saving. A reply line or the
 * new-part defaults fill it, geymaHlunnindareit writes edits into it control by control, and
 * hlunnindafaersla builds the save text from it alone. Olesnir travels with the record, from the
 * storing of a figure to the building of the save text.
 */
#include "matshlutihlunnindi.h"

#include "matshlutiflotur.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "requeststatus.h"
#include "textutils.h"

#include <QStringList>

Hlunnindafaersla MatshlutiHlunnindi;

namespace korvall::valuation {

namespace {

const RecordField &hlunnindareitur(const char *heiti, const FieldForm &form, const char *stjornun,
                                   const QString &faersla = kHlunnindafaersla)
{
    return lysaReit(faersla, heiti, form, stjornun);
}

// Net income and base value are whole sums, with a sign.
const FieldForm kHlKronur = FieldForm::whole(-999999999999.0, 999999999999.0);

// Declared under a name of its own because hlunnindalykill sends the part number in the delete
// text too.
const RecordField &kHlMhl = hlunnindareitur("Matshlutanúmer", FieldForm::digits(2), "txtPMhl", QStringLiteral("567/568/566"));
// Uses kHlKronur, which must stay defined above: objects at namespace scope in one file are
// initialised in the order they are written.
const RecordField &kHlNettotekjur = hlunnindareitur("Nettó tekjur", kHlKronur, "txtFNettot");
const RecordField &kHlAvoxtun = hlunnindareitur("Ávöxtunarkrafa", FieldForm::sum(), "txtFAkrafa");
const RecordField &kHlGrunnmat = hlunnindareitur("Grunnmat", kHlKronur, "txtFGrunmat");

} // namespace

void geymaHlunnindareit(Hlunnindafaersla &r, const QString &stjornun, const QString &texti)
{
    // Pairs each figure's declaration with the member that holds it, so a further figure needs
    // only a row here. A control that no declaration names changes nothing.
    const std::pair<const RecordField *, QString Hlunnindafaersla::*> tolur[] = {
        {&kHlNettotekjur, &Hlunnindafaersla::Nettotekjur},
        {&kHlAvoxtun, &Hlunnindafaersla::Avoxtun},
        {&kHlGrunnmat, &Hlunnindafaersla::Grunnmat}};
    if (kHlMhl.controls.contains(stjornun))
        r.Mhl = texti;
    for (const auto &[f, svid] : tolur) {
        if (f->controls.contains(stjornun))
            r.*svid = geymdTala(texti.trimmed(), *f, r.Olesnir);
    }
}

void lesaHlunnindi(const QString &line, Hlunnindafaersla &r)
{
    auto t = [&line](int n) { return FaSvid(line, n); };
    auto i = [&t](int n) { return int16_t(wholeNumber16(t(n)).value_or(0)); };
    r.Landnr = t(1);
    r.Mhl = t(2);
    r.Skrad = t(3);
    r.Tegmat = t(4);
    r.Nettotekjur = t(5);
    r.Avoxtun = t(6);
    r.Heimild = i(7);
    r.Matsmadur = i(8);
    r.Grunnmat = t(9);
    r.Fastanr = t(10);
    // The record passed in may have been used before; marks left from its earlier figures would
    // otherwise apply to the ones just read.
    r.Olesnir.clear();
}

Hlunnindafaersla nyHlunnindi(const QString &landnr, const QString &mhl, const QDate &today, QChar dateSign)
{
    Hlunnindafaersla r;
    r.Landnr = landnr;
    r.Mhl = mhl;
    r.Skrad = skraningardagur(today, dateSign);
    r.Nettotekjur = QStringLiteral("0");
    r.Avoxtun = QStringLiteral("0,0");
    r.Grunnmat = QStringLiteral("0");
    r.Fastanr = QStringLiteral("0");
    return r;
}

// The call order is the field order of the request. The user number comes from the caller, the
// appraiser from the record, so the record's Heimild is not sent.
Payload hlunnindafaersla(const Hlunnindafaersla &r, int notandanr)
{
    Payload p;
    p.key(r.Landnr, QStringLiteral("Landnúmer")).number(r.Mhl, kHlMhl).key(r.Tegmat, QStringLiteral("Matsaðferð"));
    talaFaerslu(p, r.Nettotekjur, kHlNettotekjur, r.Olesnir);
    talaFaerslu(p, r.Avoxtun, kHlAvoxtun, r.Olesnir).key(notandanr).key(int(r.Matsmadur));
    return talaFaerslu(p, r.Grunnmat, kHlGrunnmat, r.Olesnir);
}

Payload hlunnindalykill(const QString &landnr, const QString &mhl)
{
    return Payload().key(landnr.trimmed()).number(mhl.trimmed(), kHlMhl);
}

// For example 567 becomes 568, while 568 or another code comes back unchanged.
int16_t vistunarkodiFundins(int16_t kodi)
{
    return kodi == NYSKRA_HLUNNINDI ? int16_t(UPPFAERA_HLUNNINDI) : kodi;
}

} // namespace korvall::valuation
