#include "outofform.h"

namespace korvall::test {

QStringList outOfForm(const FieldForm &f)
{
    switch (f.kind()) {
    case FieldForm::Kind::Whole:
    case FieldForm::Kind::Number: {
        QStringList v{QStringLiteral("1x"), QStringLiteral("1 5"), QStringLiteral("-"),  QStringLiteral(","),
                      QStringLiteral("1,"), QStringLiteral("½"),   QStringLiteral("１２"), QStringLiteral("1.23,5"),
                      QStringLiteral("2-")};
        if (!f.takesSign())
            v << QStringLiteral("-5");
        if (f.kind() == FieldForm::Kind::Number && f.decimals() > 0)
            v << QStringLiteral("1,") + QString(f.decimals() + 1, u'5');
        if (f.kind() == FieldForm::Kind::Whole)
            v << QStringLiteral("1,5");
        v << QString::number(qint64(f.maximum()) + 1);
        if (f.takesSign())
            v << QString::number(qint64(f.minimum()) - 1);
        return v;
    }
    case FieldForm::Kind::Digits: {
        QStringList v{QStringLiteral("x"), QStringLiteral("½"), QStringLiteral("-"), QStringLiteral(","),
                      QStringLiteral("１")};
        if (f.width() > 1)
            v << QStringLiteral("1x") << QString(f.width() - 1, u'1') + QStringLiteral("-");
        v << QString(f.width() + 1, u'1');
        if (!f.upTo() && f.width() > 1)
            v << QString(f.width() - 1, u'1');
        return v;
    }
    case FieldForm::Kind::Date:
        return {QStringLiteral("32/01/2024"), QStringLiteral("1x/01/2024"), QStringLiteral("01-01-2024"),
                QStringLiteral("1/1/2024"), QStringLiteral("29/02/2023"), QStringLiteral("01/13/2024")};
    }
    return {};
}

QList<const RecordField *> fieldsOf(const QStringList &records)
{
    QList<const RecordField *> out;
    for (const RecordField *f : declaredFields()) {
        if (records.contains(f->record))
            out << f;
    }
    return out;
}

} // namespace korvall::test
