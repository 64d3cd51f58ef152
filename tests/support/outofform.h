#pragma once
// Values out of a declared field's form, of the kinds users, files and the program's
// own roads bring (letters, blanks, a lone sign or decimal sign, fractions, full-width
// digits, too many decimals, past the range, grouping written wrongly), and the
// judgement of what a request carried in such a field.
#include "boxes.h"
#include "fieldform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvall::test {

struct OutOfForm
{
    QString value;
    const char *kind;
};

// Every kind of value the form does not hold, one of each.
inline QList<OutOfForm> outOfForm(const korvall::FieldForm &f)
{
    using Kind = korvall::FieldForm::Kind;
    QList<OutOfForm> v{{QStringLiteral("1x"), "a letter"},   {QStringLiteral("1 5"), "a blank"},
                       {QStringLiteral("½"), "a fraction"},  {QStringLiteral("１２"), "full-width digits"},
                       {QStringLiteral("1.23,5"), "grouping written wrongly"}};
    switch (f.kind()) {
    case Kind::Whole:
    case Kind::Number: {
        v << OutOfForm{f.takesSign() ? QStringLiteral("-") : QStringLiteral("-5"), "a lone sign, or one it takes none"}
          << OutOfForm{QStringLiteral(","), "a lone decimal sign"} << OutOfForm{QStringLiteral("1,"), "no decimals"};
        const int d = f.kind() == Kind::Whole ? 0 : f.decimals();
        if (d != korvall::FieldForm::AnyDecimals)
            v << OutOfForm{QStringLiteral("1,") + QString(d + 1, u'5'), "too many decimals"};
        if (f.maximum() < 1e14)
            v << OutOfForm{QString::number(qint64(f.maximum()) + 1), "past the range"};
        break;
    }
    case Kind::Digits:
        v << OutOfForm{QStringLiteral("-1"), "a sign"} << OutOfForm{QString(f.width() + 1, u'1'), "too many digits"};
        if (!f.upTo() && f.width() > 1)
            v << OutOfForm{QString(f.width() - 1, u'1'), "too few digits"};
        break;
    case Kind::Date:
        v << OutOfForm{QStringLiteral("31.02.2001"), "no such day"};
        break;
    }
    return v;
}

// Whether the box of a refused request names the field: "Reitur „label“ tekur aðeins
// …", "Reitur „label“: …" (a cause in words of its own), or a character the wire cannot
// carry ("Reitur „label“ inniheldur …").
inline ::testing::AssertionResult formRefusalShown(const BoxAnswers &boxes, const QString &label)
{
    const QString named = QStringLiteral("Reitur „") + label + QStringLiteral("“");
    for (const QString &t : boxes.texts())
        if (t.startsWith(named + u' ') || t.startsWith(named + u':'))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no box names " << label.toStdString() << "; boxes: "
                                         << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

// Whether a field as a request carried it is in its form.
inline ::testing::AssertionResult inForm(const QString &sent, const korvall::FieldForm &f)
{
    if (const auto fault = f.judge(sent))
        return ::testing::AssertionFailure() << "sent \"" << sent.toStdString() << "\", out of its form at \""
                                             << fault->character.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace korvall::test
