/*
 * Carries a part's surface record between the server's reply line, the window and the save text. A
 * reply line is split into a Flotfaersla, or a new one is filled with defaults. The save text is
 * built from the texts in the controls, not from the record, so the loaded EST and AEST are passed
 * in beside the shown ones. The field declarations at the top tie each numeric field to its form
 * and control.
 */
#include "matshlutiflotur.h"

#include "matshlutimannvirki.h"
#include "requeststatus.h"
#include "textutils.h"

#include <QStringList>
#include <cmath>

Flotfaersla MatshlutiFlotur;

namespace korvall::valuation {

namespace {

const RecordField &flotreitur(const char *heiti, const FieldForm &form, const char *stjornun)
{
    return lysaReit(kFlotfaersla, heiti, form, stjornun);
}

// The area takes no sign; the base value is a whole sum, with a sign.
const RecordField &kFlFlatarmal = flotreitur("Flatarmál", FieldForm::measure(), "txtFFlm");
const RecordField &kFlAfsk = flotreitur("Afsk", FieldForm::whole(0, 2147483647), "txtIAfsk");
const RecordField &kFlEst = flotreitur("EST", FieldForm::sum(), "txtFEst");
const RecordField &kFlAest = flotreitur("AEST", FieldForm::sum(), "txtFAest");
const RecordField &kFlGrunnmat = flotreitur("Grunnmat", FieldForm::whole(-999999999999.0, 999999999999.0), "txtFGrunnmat");

} // namespace

void lesaFlot(const QString &line, Flotfaersla &r)
{
    auto t = [&line](int n) { return FaSvid(line, n); };
    auto i = [&t](int n) { return int16_t(wholeNumber16(t(n)).value_or(0)); };
    r.Landnr = t(1);
    r.Mhl = t(2);
    r.Eining = t(3);
    r.Flatarmal = t(4);
    r.Skrad = t(5);
    r.Tegmat = t(6);
    r.Afskrift = t(7);
    r.Heimild = i(8);
    r.Matsmadur = i(9);
    r.Est = t(10);
    r.Aest = t(11);
    r.Grunnmat = t(12);
    r.Fastanr = t(13);
}

// The three parts are formatted separately so that the sign never enters a QDate format string,
// where it could be read as a pattern. 5 March with "." begins "05.03.".
QString skraningardagur(const QDate &today, QChar dateSign)
{
    const QString sign(dateSign);
    return today.toString(QStringLiteral("dd")) + sign + today.toString(QStringLiteral("MM")) + sign
           + today.toString(QStringLiteral("yyyy"));
}

// Eining, Tegmat and Afskrift stay empty, and Heimild and Matsmadur keep their default 0.
Flotfaersla nyrFlotur(const QString &landnr, const QString &mhl, const QDate &today, QChar dateSign)
{
    Flotfaersla r;
    r.Landnr = landnr;
    r.Mhl = mhl;
    r.Flatarmal = QStringLiteral("0,0");
    r.Skrad = skraningardagur(today, dateSign);
    r.Est = QStringLiteral("0");
    r.Aest = QStringLiteral("0");
    r.Grunnmat = QStringLiteral("0");
    r.Fastanr = QStringLiteral("0");
    return r;
}

// The call order is the field order of the request: the helpers append to p, so moving a call
// moves a field. Unit and part number are cut to two characters, the method to one.
Payload flotfaersla(const Flotsvid &s, int notandanr, int matsmadur)
{
    Payload p;
    p.key(s.landnr, QStringLiteral("Landeignanúmer"))
        .key(s.mhl.left(2), QStringLiteral("Matshlutanúmer"))
        .key(s.eining.left(2), QStringLiteral("Flatarmál"));
    slegidTala(p, s.flatarmal, kFlFlatarmal).key(s.tegmat.left(1), QStringLiteral("Tegmat"));
    slegidTala(p, s.afskrift, kFlAfsk).key(notandanr).key(matsmadur);
    synduTolu(p, s.est, s.estHladid, kFlEst);
    synduTolu(p, s.aest, s.aestHladid, kFlAest);
    return slegidTala(p, s.grunnmat, kFlGrunnmat);
}

bool matsgildiBreytt(const Flotfaersla &r, const QString &grunnmat, const QString &est, const QString &aest)
{
    // The base value is compared in its shown form, since 1500.4 appears as "1500" and would
    // otherwise count as changed without an edit. EST and AEST are compared with the record's text
    // as it stands.
    return grunnmat != taltexti(r.Grunnmat, 0) || est != r.Est || aest != r.Aest;
}

QString taltexti(const QString &gildi, int aukastafir)
{
    const std::optional<double> v = talaMedKommu(gildi);
    if (!v)
        return gildi;
    QString s = QString::number(*v, 'f', aukastafir);
    // Zeros go only after a decimal point, so "1500" keeps its own. Stripping must come before the
    // "-0" test: -0.04 with one decimal passes through "-0.0" and "-0." to "-0".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A value that rounds to nothing is shown as 0, never as "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return BreytaPunktiIKommu(s);
}

} // namespace korvall::valuation
