/*
 * Builds, from a declared field's form, texts the field must refuse, each paired with a short
 * English reason, and checks what came of them. The faults are derived from the form's own kind,
 * sign, decimals, limits, width or pattern, so a changed declaration changes the values with it.
 * The value list and the field lookup supply a test's input; the two assertions then look at the
 * outcome, one at the message boxes and one at the text sent. Nothing is kept between calls.
 */
#include "outofform.h"

namespace korvall::test {

// Starts from five general faults and adds those of the form's kind; only a mask discards the
// general ones. The reasons are string literals, so the returned list can be copied and kept
// freely.
QList<OutOfForm> outOfForm(const FieldForm &f)
{
    using Kind = FieldForm::Kind;
    QList<OutOfForm> v{{QStringLiteral("1x"), "a letter"},   {QStringLiteral("1 5"), "a blank"},
                       {QStringLiteral("½"), "a fraction"},  {QStringLiteral("１２"), "full-width digits"},
                       {QStringLiteral("1.23,5"), "grouping written wrongly"}};
    switch (f.kind()) {
    case Kind::Whole:
    case Kind::Number: {
        v << OutOfForm{QStringLiteral("-"), "a lone sign"} << OutOfForm{QStringLiteral("2-"), "a sign after digits"}
          << OutOfForm{QStringLiteral(","), "a lone decimal sign"} << OutOfForm{QStringLiteral("1,"), "no decimals"};
        if (!f.takesSign())
            v << OutOfForm{QStringLiteral("-5"), "a sign where it takes none"};
        // A whole number counts as having no decimals, so it gets "1,5"; a form with two decimals
        // gets "1,555".
        const int d = f.kind() == Kind::Whole ? 0 : f.decimals();
        if (d != FieldForm::AnyDecimals)
            v << OutOfForm{QStringLiteral("1,") + QString(d + 1, u'5'), "too many decimals"};
        // The bound keeps the cast to qint64 and the added one within range; a form with a larger
        // maximum gets no such value. A maximum of 999 gives "1000".
        if (f.maximum() < 1e15)
            v << OutOfForm{QString::number(qint64(f.maximum()) + 1), "past the range"};
        if (f.takesSign() && f.minimum() > -1e15)
            v << OutOfForm{QString::number(qint64(f.minimum()) - 1), "below the range"};
        break;
    }
    case Kind::Digits:
        v << OutOfForm{QStringLiteral("x"), "a letter alone"} << OutOfForm{QStringLiteral("-"), "a sign alone"}
          << OutOfForm{QStringLiteral(","), "a decimal sign alone"} << OutOfForm{QStringLiteral("-1"), "a sign"}
          << OutOfForm{QString(f.width() + 1, u'1'), "too many digits"};
        // The sign takes the last digit's place, so the length is still right: width 4 gives
        // "111-". Width 1 would only repeat the lone sign.
        if (f.width() > 1)
            v << OutOfForm{QString(f.width() - 1, u'1') + QStringLiteral("-"), "a sign after digits"};
        // A form that takes fewer digits has no value too short, and at width 1 the shortened text
        // would be empty.
        if (!f.upTo() && f.width() > 1)
            v << OutOfForm{QString(f.width() - 1, u'1'), "too few digits"};
        break;
    case Kind::Mask: {
        // A key written to a mask: each kind of place given what it does not take, the
        // key one character too long, and one short of the least it takes.
        const QString mask = f.pattern();
        // A key that fits the mask, to be spoiled one place at a time: the mask "99-U" gives
        // "11-A".
        QString key;
        for (const QChar p : mask)
            key += p == u'9' || p == u'A' || p == u'X' ? QChar(u'1') : p == u'U' ? QChar(u'A') : p;
        v.clear();
        // The key with the character at k put in place of its own.
        const auto with = [&key](qsizetype k, const QString &c) { return key.left(k) + c + key.mid(k + 1); };
        // The mask's characters already passed, so that each kind of place is spoiled only where
        // it first occurs. The blank has its own flag because the first digit place may be at an
        // end, where no blank is tried.
        QString placed;
        bool blankPlaced = false;
        for (qsizetype k = 0; k < mask.size(); ++k) {
            const QChar p = mask.at(k);
            // A blank at either end is trimmed as every key is; inside, it is refused.
            if (p == u'9' && !blankPlaced && k > 0 && k + 1 < mask.size()) {
                v << OutOfForm{with(k, QStringLiteral(" ")), "a blank for a digit"};
                blankPlaced = true;
            }
            if (p == u'9' && !placed.contains(p))
                v << OutOfForm{with(k, QStringLiteral("x")), "a letter for a digit"}
                  << OutOfForm{with(k, QStringLiteral("１")), "a full-width digit"}
                  << OutOfForm{with(k, QStringLiteral("-")), "a sign for a digit"};
            else if (p == u'U' && !placed.contains(p))
                v << OutOfForm{with(k, QStringLiteral("1")), "a digit for a letter"};
            else if (p == u'A' && !placed.contains(p))
                v << OutOfForm{with(k, QStringLiteral("-")), "a sign for a letter or digit"};
            else if (p != u'X' && p != u'9' && p != u'U' && p != u'A' && !placed.contains(p))
                v << OutOfForm{with(k, QStringLiteral("x")), "a letter for the mask's own sign"};
            // Added after the tests above, which would otherwise find every character already
            // placed.
            placed += p;
        }
        v << OutOfForm{key + u'1', "too long"};
        if (f.width() > 1)
            v << OutOfForm{key.left(f.width() - 1), "too short"};
        break;
    }
    case Kind::Date: {
        // The pattern's own sign, in places that make no date.
        const auto dated = [&f](const char *dd, const char *mm, const char *yyyy) {
            // With the pattern "dd.mm.yyyy" the first call gives "31.02.2001".
            QString d = f.pattern();
            d.replace(QLatin1String("dd"), QLatin1String(dd))
                .replace(QLatin1String("mm"), QLatin1String(mm))
                .replace(QLatin1String("yyyy"), QLatin1String(yyyy));
            return d;
        };
        v << OutOfForm{dated("31", "02", "2001"), "no such day"} << OutOfForm{dated("29", "02", "2023"), "no leap day"}
          << OutOfForm{dated("01", "13", "2024"), "no such month"} << OutOfForm{dated("1x", "01", "2024"), "a letter"}
          << OutOfForm{QStringLiteral("1/1/2024"), "a short date"} << OutOfForm{QStringLiteral("01-01-2024"), "another sign"};
        break;
    }
    }
    return v;
}

QStringList outOfFormValues(const FieldForm &f)
{
    QStringList out;
    for (const OutOfForm &o : outOfForm(f))
        out << o.value;
    return out;
}

QList<const RecordField *> fieldsOf(const QStringList &records)
{
    QList<const RecordField *> out;
    // The result follows the order of the declarations, not of the names given; a name given twice
    // adds nothing, and an unknown one is passed over.
    for (const RecordField *f : declaredFields()) {
        if (records.contains(f->record))
            out << f;
    }
    return out;
}

::testing::AssertionResult formRefusalShown(const BoxAnswers &boxes, const QString &label)
{
    // The closing quotation mark and the blank or colon after it must follow the label, and the
    // box must begin with these words; a field named later in a text does not count.
    const QString named = QStringLiteral("Reitur „") + label + QStringLiteral("“");
    for (const QString &t : boxes.texts())
        if (t.startsWith(named + u' ') || t.startsWith(named + u':'))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no box names " << label.toStdString() << "; boxes: "
                                         << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

::testing::AssertionResult inForm(const QString &sent, const FieldForm &f)
{
    // A judgement that holds a value is a fault, and its character is shown in the failure
    // message.
    if (const auto fault = f.judge(sent))
        return ::testing::AssertionFailure() << "sent \"" << sent.toStdString() << "\", out of its form at \""
                                             << fault->character.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace korvall::test
