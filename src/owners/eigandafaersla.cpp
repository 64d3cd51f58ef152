#include "eigandafaersla.h"

#include "faerslur.h"
#include "textutils.h"

namespace {

// Blanks only: the server keeps any other character of a field.
QString snyrta(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

using korvall::FieldForm;
using korvall::RecordField;

const QString kFaersla = QStringLiteral("552/553/555");
// The shares: either sign, up to ten digits, with the decimals they are given (the
// dialog shows four; a record may carry more, the overview shows its first eight
// characters).
const FieldForm kHlutur = FieldForm::number(FieldForm::AnyDecimals, -9999999999.0, 9999999999.0);

const RecordField &kEigandanr = korvall::declareField(kFaersla, QStringLiteral("Eig.nr."),
                                                      FieldForm::digits(3).required(), {QStringLiteral("PICeignr")});
const RecordField &kKennitala = korvall::declareField(kFaersla, QStringLiteral("Kennitala"),
                                                      FieldForm::digits(10).required(), {QStringLiteral("PICkt")});
const RecordField &kHlutfall =
    korvall::declareField(kFaersla, QStringLiteral("Hlutfall"), kHlutur, {QStringLiteral("PICepros")});
const RecordField &kHeimild =
    korvall::declareField(kFaersla, QStringLiteral("Heimild"), FieldForm::digits(2), {QStringLiteral("PICeheim")});
const RecordField &kGjaldhlutfall =
    korvall::declareField(kFaersla, QStringLiteral("Gjaldhlutfall"), kHlutur, {QStringLiteral("PICgpros")});
const RecordField &kGjaldheimild =
    korvall::declareField(kFaersla, QStringLiteral("Heimild"), FieldForm::digits(2), {QStringLiteral("PICgheim")});
// Written with the date sign of the settings (gDateSign) in place of the ".".
const RecordField &kKaupdagur = korvall::declareField(kFaersla, QStringLiteral("Kaupdagur"),
                                                      FieldForm::date(QStringLiteral("dd.mm.yyyy")),
                                                      {QStringLiteral("PICkaupd")});
const RecordField &kAfhendingardagur = korvall::declareField(kFaersla, QStringLiteral("Afhendingardagur"),
                                                             FieldForm::date(QStringLiteral("dd.mm.yyyy")),
                                                             {QStringLiteral("PICfluttd")});

// A date field of the record in the pattern the settings write dates in.
RecordField medDagsetningartakni(const RecordField &reitur)
{
    RecordField f = reitur;
    f.form = FieldForm::date(f.form.pattern().replace(u'.', gDateSign));
    return f;
}

// The share as the record carries it: read as typed, with at least four decimals
// ("40" gives "40,0000"); empty is the field's 0. A text that is no number stays as
// typed, for the record to refuse by the field's name.
QString medFjorumAukastofum(const QString &slegid)
{
    if (slegid.trimmed().isEmpty())
        return QStringLiteral("0,0000");
    QString lesid;
    if (!korvall::readTypedNumber(slegid, kHlutur, &lesid, nullptr))
        return slegid;
    const qsizetype komma = lesid.indexOf(u',');
    const qsizetype aukastafir = komma < 0 ? 0 : lesid.size() - komma - 1;
    if (aukastafir > 4)
        return lesid;
    return (komma < 0 ? lesid + u',' : lesid) + QString(4 - aukastafir, u'0');
}

} // namespace

const RecordField &eigandanumerField() { return kEigandanr; }
const RecordField &hlutfallField() { return kHlutfall; }
const RecordField &gjaldhlutfallField() { return kGjaldhlutfall; }

korvall::Payload Eigandafaersla::texti() const
{
    // Cleaned before trimming: a separator at an end leaves no blank behind.
    const auto frjals = [](const QString &s) {
        QString hreinn = s;
        FjarlaegjaSemikommur(hreinn);
        return snyrta(hreinn);
    };
    // A date the row held that reads as none goes back as it came: the register's own.
    const auto dagsetning = [](korvall::Payload &p, const QString &d, bool olesinn, const RecordField &reitur) {
        if (olesinn)
            p.key(snyrta(d), reitur.label);
        else
            p.number(snyrta(d), medDagsetningartakni(reitur));
    };
    korvall::Payload p;
    p.key(lykill, lykilheiti)
        .number(snyrta(eigandanr), kEigandanr)
        .number(snyrta(kennitala), kKennitala)
        .text(frjals(nafn))
        .typedNumber(medFjorumAukastofum(snyrta(eignarhlutur)), kHlutfall)
        .number(snyrta(heimild), kHeimild)
        .typedNumber(snyrta(gjaldhlutfall), kGjaldhlutfall)
        .number(snyrta(gjaldheimild), kGjaldheimild)
        .text(frjals(tilvisun))
        .key(QStringLiteral("  "));
    dagsetning(p, kaupdagur, kaupdagurOlesinn, kKaupdagur);
    dagsetning(p, afhendingardagur, afhentOlesinn, kAfhendingardagur);
    return p;
}

QString ownerRecordDate(const QDate &dagur)
{
    const QDate d = dagur.isValid() ? dagur : QDate::currentDate();
    return d.toString(QStringLiteral("dd")) + gDateSign + d.toString(QStringLiteral("MM")) + gDateSign
        + d.toString(QStringLiteral("yyyy"));
}

korvall::Payload Eigendaeyding(const QString &lykill, const QString &kennitala, const QString &eigandanr)
{
    return korvall::Payload()
        .fixed(lykill.trimmed(), QStringLiteral("Fasteignanúmer"))
        .fixed(kennitala.leftJustified(10, u' ', true), QStringLiteral("Kennitala"))
        .fixed(eigandanr.leftJustified(3, u' ', true), QStringLiteral("Eignr"))
        .fixed(QString::number(gNotandanr));
}
