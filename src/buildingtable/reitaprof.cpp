#include "reitaprof.h"

#include "inputcharacters.h"
#include "rowsaves.h"

namespace korvall::buildingtable {

namespace {

using korvall::CellFormat;
using korvall::CellKind;

// A limit of a number cell as the cell shows its figures: no zeros after the last
// decimal that counts, the cell's decimal sign.
QString mark(double tala, int aukastafir, QChar komma)
{
    QString t = QString::number(tala, 'f', aukastafir);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), komma);
}

// n of a noun in the accusative: "einn tölustaf", "fjóra tölustafi", "eitt tákn".
QString fjoldi(int n, bool hvorugkyn, const char *eintala, const char *fleirtala)
{
    static const char *const kk[] = {"einn", "tvo", "þrjá", "fjóra"};
    static const char *const hk[] = {"eitt", "tvö", "þrjú", "fjögur"};
    const QString tala = n <= 4 ? QString::fromUtf8((hvorugkyn ? hk : kk)[n - 1]) : QString::number(n);
    return tala + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? eintala : fleirtala);
}

// A mask as the positions it takes, run by run: "X9999" is "eitt tákn, síðan fjóra
// tölustafi".
QString grima(const QString &m)
{
    QStringList hlutar;
    for (qsizetype i = 0; i < m.size();) {
        qsizetype j = i;
        while (j < m.size() && m.at(j) == m.at(i))
            ++j;
        const int n = int(j - i);
        switch (m.at(i).unicode()) {
        case u'X':
            hlutar << fjoldi(n, true, "tákn", "tákn");
            break;
        case u'9':
            hlutar << fjoldi(n, false, "tölustaf", "tölustafi");
            break;
        case u'U':
            hlutar << fjoldi(n, false, "bókstaf", "bókstafi");
            break;
        case u'A':
            hlutar << fjoldi(n, false, "bókstaf eða tölustaf", "bókstafi eða tölustafi");
            break;
        default:
            hlutar << QStringLiteral("„%1“").arg(m.mid(i, n));
            break;
        }
        i = j;
    }
    return hlutar.join(QStringLiteral(", síðan "));
}

} // namespace

QString hvadReiturTekur(const CellFormat &f)
{
    switch (f.kind) {
    case CellKind::Text:
        if (f.maxLength == 1)
            return QStringLiteral("texta með mest einum staf");
        // Counted in the capitals the cell holds: "ß" is two of them.
        if (f.maxLength > 0 && f.upperCase)
            return QStringLiteral("texta með mest %1 stöfum í hástöfum").arg(f.maxLength);
        if (f.maxLength > 0)
            return QStringLiteral("texta með mest %1 stöfum").arg(f.maxLength);
        break;
    case CellKind::Integer:
        return QStringLiteral("heila tölu frá %1 til %2").arg(mark(f.minimum, 0, f.decimalSign),
                                                               mark(f.maximum, 0, f.decimalSign));
    case CellKind::Number: {
        // Its decimals too: a number with more is refused, never rounded.
        const QString med = f.decimals == 0 ? QStringLiteral("án aukastafa")
            : f.decimals == 1             ? QStringLiteral("með 1 aukastaf")
                                          : QStringLiteral("með %1 aukastöfum").arg(f.decimals);
        return QStringLiteral("tölu %1 frá %2 til %3")
            .arg(med, mark(f.minimum, f.decimals, f.decimalSign), mark(f.maximum, f.decimals, f.decimalSign));
    }
    case CellKind::Date:
        return QStringLiteral("dagsetningu");
    case CellKind::Masked:
        return grima(f.mask);
    case CellKind::Combo: {
        QStringList atridi;
        for (const QString &a : f.items)
            if (!a.trimmed().isEmpty())
                atridi << a;
        return QStringLiteral("gildi af listanum ") + atridi.join(QStringLiteral(", "));
    }
    case CellKind::Check:
        return QStringLiteral("1 eða 0");
    case CellKind::Button:
    case CellKind::Picture:
    case CellKind::StaticText:
        break;
    }
    return QStringLiteral("texta");
}

bool reiturTekur(const CellFormat &f, const QString &synd)
{
    // As the cell holds it: a letter and its marks written apart are one letter.
    const QString texti = korvall::cell::heldText(f, synd);
    QString gildi;
    if (f.kind != CellKind::Text || !korvall::holdsRefused(texti))
        return korvall::cell::parseInput(f, texti, &gildi);
    QString hreinn = texti;
    for (QChar &c : hreinn)
        if (korvall::refusedInField(c.unicode()))
            c = u' ';
    return korvall::cell::parseInput(f, hreinn, &gildi);
}

HafnadReitur hafnadReitur(Grid g, const QList<CellFormat> &snid, const QStringList &cells,
                          const std::optional<Brottfor> &brottfor, int merki)
{
    using V = HafnadReitur::Vegna;
    // The record judged as the row's save will build it, from the cells as the grid
    // holds them: a number as its cell reads it (a decimal more than the cell keeps is
    // rounded, as the cell's type takes it), without its grouping. Read so only when
    // the text as it came is refused: nearly every row's numbers are held as they come.
    Onothaefur o = onothaefurReitur(g, cells);
    if (o.dalkur > 0) {
        QStringList haldin = cells;
        for (qsizetype d = 0; d < cells.size() && d < snid.size(); ++d) {
            CellFormat f = snid.at(d);
            QString gildi;
            if ((f.kind != CellKind::Number && f.kind != CellKind::Integer)
                || !korvall::cell::parseInput(f, cells.at(d), &gildi) || gildi.isEmpty())
                continue;
            f.thousands = false;
            haldin[d] = korvall::cell::displayText(f, gildi);
        }
        o = onothaefurReitur(g, haldin);
    }
    for (int d = 1; d <= cells.size(); ++d) {
        const QString &t = cells.at(d - 1);
        if (d <= snid.size() && !reiturTekur(snid.at(d - 1), t)) {
            // A character the record cannot carry is the cause, not the format it breaks.
            if (o.dalkur == d && korvall::holdsRefused(t))
                return {d, V::Takn, o.stafur, QString()};
            return {d, V::Snid, QString(), QString()};
        }
        if (o.dalkur == d)
            return {d, V::Takn, o.stafur, QString()};
    }
    if (o.dalkur > 0)
        return {o.dalkur, V::Takn, o.stafur, QString()};
    if (brottfor) {
        const Akvordun a = athugaBrottfor(g, *brottfor, merki, cells);
        if (!a.vista && !a.stada.isEmpty())
            return {a.dalkur, V::Lina, QString(), a.stada};
    }
    return {};
}

} // namespace korvall::buildingtable
