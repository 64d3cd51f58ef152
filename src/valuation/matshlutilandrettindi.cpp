/*
 * Reads a land-rights reply line into a record, makes the record of a new part, and builds the
 * texts that fetch and save it. The save mixes two sources: land number and users come from the
 * record, while part number, size, unit and price come from the window's texts. The save code
 * decides which of the two user fields gets the acting user.
 */
#include "matshlutilandrettindi.h"

#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "textutils.h"

#include <QStringList>
#include <cmath>

Landrettindafaersla MatshlutiLandrettindi;

namespace korvall::valuation {

namespace {

// A user number as the record keeps it: rounded to a whole number, written without
// leading zeros; empty when the field holds no number.
QString notandi(const QString &field)
{
    bool ok = false;
    const double v = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e15)
        return QString();
    // Under the default rounding mode a half goes to the even neighbour: "007" gives "7" and "2.5"
    // gives "2".
    return QString::number(qint64(std::nearbyint(v)));
}

const RecordField &landrettindareitur(const char *heiti, const FieldForm &form, const char *stjornun)
{
    return lysaReit(kLandrettindafaersla, heiti, form, stjornun);
}

const RecordField &kLrHeimild = landrettindareitur("Heimild", FieldForm::whole(0, 2147483647), "txtIHeimild");
const RecordField &kLrBreyttAf = landrettindareitur("Breytt af", FieldForm::whole(0, 2147483647), "txtIMmadur");
// A size is shown with one decimal, "######.#", and takes no sign.
const RecordField &kLrStaerd = landrettindareitur("Stærð", FieldForm::measure(1), "txtFFlm");
const RecordField &kLrEiningaverd = landrettindareitur("Einingaverð", FieldForm::sum(), "txtFEiningaverd");

} // namespace

Payload landrettindaLykill(const QString &landnr, const QString &mhl)
{
    return Payload().key(landnr).key(mhl, QStringLiteral("Matshlutanúmer")).key(1);
}

// Fills a fresh record, so nothing from an earlier part can remain, and Matseining keeps its
// default until the caller sets it.
Landrettindafaersla lesaLandrettindi(const QString &line)
{
    Landrettindafaersla r;
    r.Landnr = FaSvid(line, 1);
    r.Mhl = FaSvid(line, 2);
    r.Skrad = FaSvid(line, 3);
    r.Skraningaradili = notandi(FaSvid(line, 4));
    r.Breytt = FaSvid(line, 5);
    r.BreyttAf = notandi(FaSvid(line, 6));
    r.Staerd = FaSvid(line, 7);
    r.Eining = FaSvid(line, 8);
    r.Einingaverd = FaSvid(line, 9);
    return r;
}

// Skraningaradili stays empty here; the insert sends the acting user in its place and does not
// read it.
Landrettindafaersla nyLandrettindi(const QString &landnr, const QString &mhl, const QDate &today, QChar sign)
{
    Landrettindafaersla r;
    r.Landnr = landnr;
    r.Mhl = mhl;
    r.Skrad = today.toString(QStringLiteral("dd")) + sign + today.toString(QStringLiteral("MM")) + sign
        + today.toString(QStringLiteral("yyyy"));
    r.BreyttAf = QStringLiteral("0");
    r.Staerd = QStringLiteral("0,0");
    r.Einingaverd = QStringLiteral("0");
    return r;
}

Payload landrettindatexti(const Landrettindafaersla &record, const Landrettindareitir &reitir, int vistunarkodi,
                          int notandanr)
{
    // Any code other than the insert code is treated as an update. With acting user 12, inserting
    // a new part sends 12 and "0"; updating one registered by 7 sends 7 and 12.
    const bool nyskra = vistunarkodi == NYSKRA_LANDRETTINDI;
    const QString notandanrTexti = QString::number(notandanr);
    Payload p;
    p.key(record.Landnr, QStringLiteral("Landeignanúmer"))
        .key(reitir.mhl.left(2), QStringLiteral("Matshlutanúmer"))
        .number(nyskra ? notandanrTexti : record.Skraningaradili, kLrHeimild)
        .number(nyskra ? record.BreyttAf : notandanrTexti, kLrBreyttAf);
    // The price is shown only, as the register wrote it.
    return slegidTala(p, reitir.staerd, kLrStaerd)
        .key(reitir.eining.left(2), QStringLiteral("Stærð"))
        .number(reitir.einingaverd, kLrEiningaverd);
}

} // namespace korvall::valuation
