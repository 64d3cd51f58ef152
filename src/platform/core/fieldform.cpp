/*
 * Describes what a field's value may look like and checks texts against that description, as they
 * are sent and as they are typed. A FieldForm comes from one of the factories and is refined by
 * copies; judge tests a value in its sent form. Typed numbers, with their thousands dots and
 * decimal commas, first go through shapeOf and readTypedNumber, which turn them into that sent
 * form, and typedValueFault then hands the result to judge. typedPrefixFault is the looser test
 * for a number still being typed. Declared fields are gathered in one registry behind a mutex.
 */
#include "fieldform.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

namespace korvall {

namespace {

// Takes the ASCII digits alone; QChar::isDigit would also let through digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number as its limits are written in a message: "100", "-99,99".
QString limitText(double v, int decimals)
{
    QString s = QString::number(v, 'f', std::max(0, decimals == FieldForm::AnyDecimals ? 0 : decimals));
    if (decimals == FieldForm::AnyDecimals && s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s.replace(u'.', u',');
}

// The first character of s as the user sees it (a surrogate pair whole).
QString characterAt(const QString &s, qsizetype i)
{
    // Only a pair that begins at i is kept whole: an i on its second half gives that half alone,
    // and an i past the end gives an empty string.
    if (i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate())
        return s.mid(i, 2);
    return s.mid(i, 1);
}

// What a place of a mask takes, as a masked field names it.
QString maskPlaceTakes(QChar place)
{
    // The place letters must match those judge tests in its mask case; a letter added in only one
    // of them would be named as a literal here or compared as one there.
    switch (place.unicode()) {
    case u'9':
        return QStringLiteral("tölustaf");
    case u'U':
        return QStringLiteral("bókstaf");
    case u'A':
        return QStringLiteral("bókstaf eða tölustaf");
    case u'X':
        return QStringLiteral("tákn");
    // Any other place is a literal, so the message quotes the very character expected there.
    default:
        return QStringLiteral("„") + place + QStringLiteral("“");
    }
}

QString rangeWords(const FieldForm &form)
{
    // The limits as a user writes them: "frá 0 til 100", "frá -99,99 til 99,99".
    return QStringLiteral(" frá ") + limitText(form.minimum(), FieldForm::AnyDecimals) + QStringLiteral(" til ")
        + limitText(form.maximum(), FieldForm::AnyDecimals);
}

} // namespace

// Both limits are inclusive. A minimum of 0 or more also makes judge refuse a leading "-"
// outright.
FieldForm FieldForm::whole(double minimum, double maximum)
{
    FieldForm f;
    f.m_kind = Kind::Whole;
    f.m_minimum = minimum;
    f.m_maximum = maximum;
    return f;
}

// A count of decimals below AnyDecimals is raised to it, so later tests need to compare with that
// one value only.
FieldForm FieldForm::number(int decimals, double minimum, double maximum)
{
    FieldForm f;
    f.m_kind = Kind::Number;
    f.m_decimals = std::max(AnyDecimals, decimals);
    f.m_minimum = minimum;
    f.m_maximum = maximum;
    return f;
}

FieldForm FieldForm::measure(int decimals, double maximum) { return number(decimals, 0, maximum); }
// The limit is given without a sign and mirrored: sum(2, 99.99) takes -99,99 to 99,99.
FieldForm FieldForm::sum(int decimals, double limit) { return number(decimals, -limit, limit); }
// With share(2), "100,00" passes, "100,01" is past the maximum and "33,333" has a decimal too
// many.
FieldForm FieldForm::share(int decimals) { return number(decimals, 0, 100); }

// m_width is the exact count of digits, or the greatest one with upTo. Leading noughts count as
// digits, since the value is never read as a number.
FieldForm FieldForm::digits(int width, bool upTo)
{
    FieldForm f;
    f.m_kind = Kind::Digits;
    f.m_width = width;
    f.m_upTo = upTo;
    return f;
}

// In the pattern d, m and y each stand for one digit and anything else for itself. All three parts
// must occur: judge reads a part that is absent as 0, and QDate has no such date.
FieldForm FieldForm::date(const QString &pattern)
{
    FieldForm f;
    f.m_kind = Kind::Date;
    f.m_pattern = pattern;
    return f;
}

// For a mask m_width holds the least number of characters, while the greatest is the mask's own
// length. Clamping keeps the least reachable: 5 on a mask of three places becomes 3.
FieldForm FieldForm::mask(const QString &mask, int least)
{
    FieldForm f;
    f.m_kind = Kind::Mask;
    f.m_pattern = mask;
    f.m_width = std::clamp<int>(least, 0, int(mask.size()));
    return f;
}

// Like decimalSign, this returns a changed copy and leaves the form itself alone, so calls can be
// chained on a factory's result, and a result that is dropped changes nothing.
FieldForm FieldForm::required() const
{
    FieldForm f = *this;
    f.m_required = true;
    return f;
}

FieldForm FieldForm::decimalSign(QChar sign) const
{
    FieldForm f = *this;
    f.m_wireSign = sign;
    return f;
}

// A member added to the form must be compared here too, or two forms differing only in it would
// count as equal. The limits are compared as exact doubles.
bool FieldForm::operator==(const FieldForm &o) const
{
    return m_kind == o.m_kind && m_decimals == o.m_decimals && m_minimum == o.m_minimum
        && m_maximum == o.m_maximum && m_width == o.m_width && m_upTo == o.m_upTo && m_pattern == o.m_pattern
        && m_required == o.m_required && m_wireSign == o.m_wireSign;
}

// The Icelandic words a fault carries. Limits are left out here; judge and typedPrefixFault append
// them when the value itself is out of range.
QString FieldForm::takes() const
{
    switch (m_kind) {
    case Kind::Whole:
        return QStringLiteral("heila tölu");
    case Kind::Number:
        if (m_decimals == AnyDecimals)
            return QStringLiteral("tölu");
        if (m_decimals == 0)
            return QStringLiteral("tölu án aukastafa");
        return m_decimals == 1 ? QStringLiteral("tölu með 1 aukastaf")
                               : QStringLiteral("tölu með %1 aukastöfum").arg(m_decimals);
    case Kind::Digits:
        return (m_upTo ? QStringLiteral("allt að %1 tölustafi") : QStringLiteral("%1 tölustafi")).arg(m_width);
    case Kind::Date:
        return QStringLiteral("dagsetningu ") + m_pattern;
    case Kind::Mask:
        // A least count equal to the mask's length means one fixed length; a least of 0 or 1 is
        // worded as "up to", so the lower bound is named only from 2 on.
        if (m_width == m_pattern.size())
            return QStringLiteral("%1 tákn").arg(m_pattern.size());
        if (m_width <= 1)
            return QStringLiteral("allt að %1 tákn").arg(m_pattern.size());
        return QStringLiteral("%1 til %2 tákn").arg(m_width).arg(m_pattern.size());
    }
    return {};
}

// An English summary of the whole form, limits included. The limits keep their decimal comma:
// sum(2, 99.99) gives "number, 2 decimals, -99,99 to 99,99".
QString FieldForm::description() const
{
    const auto range = [this] {
        const int d = m_kind == Kind::Whole ? 0 : m_decimals;
        return limitText(m_minimum, d) + QStringLiteral(" to ") + limitText(m_maximum, d);
    };
    QString s;
    switch (m_kind) {
    case Kind::Whole:
        s = QStringLiteral("whole number ") + range();
        break;
    case Kind::Number:
        s = QStringLiteral("number");
        if (m_decimals == AnyDecimals)
            s += QStringLiteral(", any decimals");
        else
            s += QStringLiteral(", %1 decimal%2").arg(m_decimals).arg(m_decimals == 1 ? "" : "s");
        s += QStringLiteral(", ") + range();
        if (!m_wireSign.isNull())
            s += QStringLiteral(", sent with \"") + m_wireSign + QStringLiteral("\"");
        break;
    case Kind::Digits:
        s = (m_upTo ? QStringLiteral("up to %1 digits") : QStringLiteral("%1 digits")).arg(m_width);
        break;
    case Kind::Date:
        s = QStringLiteral("date ") + m_pattern;
        break;
    case Kind::Mask:
        s = QStringLiteral("mask ") + m_pattern;
        if (m_width > 0)
            s += QStringLiteral(", at least %1").arg(m_width);
        break;
    }
    if (m_required)
        s += QStringLiteral(", required");
    return s;
}

// Expects the sent form, not the typed one: a "." is a decimal sign here and never groups
// thousands, so "1.234" is one and three decimals, or a fault in a whole number. Blanks around the
// value are ignored, and an empty value passes unless the form is required. No result means the
// value fits.
std::optional<FieldForm::Fault> FieldForm::judge(const QString &sent) const
{
    const QString v = sent.trimmed();
    if (v.isEmpty()) {
        if (m_required)
            return Fault{takes(), sent, {}};
        return std::nullopt;
    }
    // The first character with no place in the form, or the whole value.
    const auto at = [this, &v](qsizetype i) { return Fault{takes(), characterAt(v, i), {}}; };
    const auto whole = [this, &v] { return Fault{takes(), v, {}}; };
    switch (m_kind) {
    case Kind::Whole:
    case Kind::Number: {
        qsizetype i = 0;
        if (v.at(0) == u'-') {
            if (m_minimum >= 0)
                return at(0);
            i = 1;
        }
        qsizetype point = -1;
        for (qsizetype k = i; k < v.size(); ++k) {
            const QChar c = v.at(k);
            if (isDigit(c))
                continue;
            const bool sign = c == u',' || c == u'.';
            // With no sign set on the form either "," or "." will do, but only once; with one set,
            // the other is refused as a character without a place.
            if (sign && m_kind == Kind::Number && point < 0 && (m_wireSign.isNull() || c == m_wireSign)) {
                point = k;
                continue;
            }
            return at(k);
        }
        // For "-12,5" i is 1 and point is 3, which gives 3 - 1 = 2 whole digits and 5 - 3 - 1 = 1
        // decimal.
        const qsizetype wholeDigits = (point < 0 ? v.size() : point) - i;
        const qsizetype decimals = point < 0 ? 0 : v.size() - point - 1;
        // A lone sign, a lone decimal sign, or a decimal sign with no digit on one side.
        if (wholeDigits == 0 || (point >= 0 && decimals == 0))
            return whole();
        if (m_kind == Kind::Number && m_decimals != AnyDecimals && decimals > m_decimals)
            return whole();
        QString readable = v;
        readable.replace(u',', u'.');
        bool ok = false;
        const double value = readable.toDouble(&ok);
        // A number too large for a double leaves ok false and is reported as out of range like any
        // other.
        if (!ok || value < m_minimum || value > m_maximum) {
            Fault f = whole();
            f.takes += rangeWords(*this);
            return f;
        }
        return std::nullopt;
    }
    case Kind::Digits: {
        for (qsizetype k = 0; k < v.size(); ++k)
            if (!isDigit(v.at(k)))
                return at(k);
        if (v.size() > m_width || (!m_upTo && v.size() != m_width))
            return whole();
        return std::nullopt;
    }
    case Kind::Date: {
        if (v.size() != m_pattern.size())
            return whole();
        // The parts are gathered by pattern letter, so their order in the pattern doesn't matter.
        QString dd, mm, yyyy;
        for (qsizetype k = 0; k < v.size(); ++k) {
            const QChar p = m_pattern.at(k);
            const QChar c = v.at(k);
            if (p == u'd' || p == u'm' || p == u'y') {
                if (!isDigit(c))
                    return at(k);
                (p == u'd' ? dd : p == u'm' ? mm : yyyy) += c;
            } else if (c != p) {
                return at(k);
            }
        }
        const QDate d(yyyy.toInt(), mm.toInt(), dd.toInt());
        // Digits in the right places may still be no date: 31.02. of any year is refused here.
        if (!d.isValid())
            return whole();
        return std::nullopt;
    }
    // Places are matched from the left, so a value shorter than the mask is tested against its
    // first places and its length is looked at last. With the mask "U99" and a least of 3, "A1"
    // fits both its places and is then refused as too short.
    case Kind::Mask: {
        if (v.size() > m_pattern.size())
            return Fault{takes(), characterAt(v, m_pattern.size()), {}};
        for (qsizetype k = 0; k < v.size(); ++k) {
            const QChar p = m_pattern.at(k);
            const QChar c = v.at(k);
            bool placed = c == p;
            if (p == u'9')
                placed = isDigit(c);
            else if (p == u'U')
                placed = c.isLetter();
            else if (p == u'A')
                placed = c.isLetter() || isDigit(c);
            else if (p == u'X')
                placed = true;
            if (!placed)
                return Fault{maskPlaceTakes(p), characterAt(v, k), {}};
        }
        if (v.size() < m_width)
            return whole();
        return std::nullopt;
    }
    }
    return std::nullopt;
}

namespace {
// list holds pointers into fields, so fields may only grow at its end: push_back on a deque leaves
// the existing elements where they are, which a vector or QList would not promise.
struct Registry
{
    std::mutex lock;
    std::deque<RecordField> fields; // stable addresses
    QList<const RecordField *> list;
};
// Built at the first call, so a declaration made while another source file's statics are being
// initialised still finds it ready.
Registry &registry()
{
    static Registry r;
    return r;
}
} // namespace

// The reference returned stays good for as long as the registry lives. Nothing looks for
// duplicates: declaring the same record and label twice gives two entries.
const RecordField &declareField(const QString &record, const QString &label, const FieldForm &form,
                          const QStringList &controls)
{
    // Declared as the program starts, each where its record is built.
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    r.fields.push_back(RecordField{record, label, form, controls});
    r.list.append(&r.fields.back());
    return r.fields.back();
}

// The list is copied while the lock is held, so a caller can walk it without the lock; fields
// declared later do not show up in that copy.
QList<const RecordField *> declaredFields()
{
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    return r.list;
}

namespace {

// Where the decimal sign and the dots of a typed number stand, and the first character
// that has no place in any number of the form (-1 when none).
struct Shape
{
    qsizetype start = 0; // after a leading "-"
    bool minus = false;
    // Only a "," is settled as the decimal sign at this stage. A "." is merely noted in dots,
    // since whether it groups or marks decimals depends on the digits around it and on the form.
    qsizetype comma = -1;
    QList<qsizetype> dots;
    qsizetype bad = -1;
};

bool takesDecimals(const FieldForm &form)
{
    return form.kind() == FieldForm::Kind::Number && form.decimals() != 0;
}

Shape shapeOf(const QString &t, const FieldForm &form)
{
    Shape s;
    if (!t.isEmpty() && t.at(0) == u'-') {
        s.minus = true;
        s.start = 1;
        if (!form.takesSign()) {
            s.bad = 0;
            return s;
        }
    }
    for (qsizetype k = s.start; k < t.size(); ++k) {
        const QChar c = t.at(k);
        if (isDigit(c))
            continue;
        if (c == u',' && takesDecimals(form) && s.comma < 0) {
            s.comma = k;
            continue;
        }
        // Dots are accepted for whole numbers as well, since they may group thousands. After the
        // comma neither a dot nor a second comma has a place.
        if (c == u'.' && s.comma < 0) {
            s.dots.append(k);
            continue;
        }
        s.bad = k;
        return s;
    }
    return s;
}

// Whether the dots group the thousands of the whole part, which ends at `end`: the
// first group one to three digits (never starting with a nought), every other exactly
// three; while typing (`prefix`) the last may still be short.
bool groupsThousands(const QString &t, const Shape &s, qsizetype end, bool prefix)
{
    if (s.dots.isEmpty())
        return false;
    // For "1.234.567" the dots are at 1 and 5 and the end is 9, so the groups have 1, 3 and 3
    // digits. One more group than there are dots is looked at.
    qsizetype from = s.start;
    for (qsizetype k = 0; k <= s.dots.size(); ++k) {
        const bool last = k == s.dots.size();
        const qsizetype to = last ? end : s.dots.at(k);
        const qsizetype n = to - from;
        if (k == 0) {
            // The length is tested first, so t.at(from) is not reached for an empty first group
            // such as that of ".500".
            if (n < 1 || n > 3 || t.at(from) == u'0')
                return false;
        } else if (last && prefix && s.comma < 0 ? n > 3 : n != 3) {
            return false;
        }
        from = to + 1;
    }
    return true;
}

QString withoutDots(const QString &t, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype k = from; k < to; ++k)
        if (t.at(k) != u'.')
            out += t.at(k);
    return out;
}


} // namespace

// On success digits holds the number without grouping and with the form's sent decimal sign, or a
// comma when it has none; on failure digits is left empty. An empty text succeeds with empty
// digits, leaving a required field to judge, as are the limits and the count of decimals. fault
// may be null.
bool readTypedNumber(const QString &typed, const FieldForm &form, QString *digits, FieldForm::Fault *fault)
{
    QString t = typed;
    // A copied cell brings its line end.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    t = t.trimmed();
    digits->clear();
    if (t.isEmpty())
        return true;
    const auto refuse = [fault, &form](const QString &what, const QString &said = QString()) {
        if (fault)
            *fault = FieldForm::Fault{form.takes(), what, said};
        return false;
    };
    const Shape s = shapeOf(t, form);
    if (s.bad >= 0)
        return refuse(characterAt(t, s.bad));
    const qsizetype end = s.comma >= 0 ? s.comma : t.size();
    QString whole, decimals;
    bool point = s.comma >= 0;
    bool grouped = s.dots.isEmpty() || groupsThousands(t, s, end, false);
    if (grouped && s.dots.size() == 1 && s.comma < 0 && takesDecimals(form)) {
        // "1.234": a thousand, or one and three decimals. Where the field could hold
        // either, the program cannot tell; where it holds one, that is what was meant.
        const QString w = t.mid(s.start, s.dots.first() - s.start);
        const QString d = t.mid(s.dots.first() + 1);
        // "1.234" with a maximum of 100 and three decimals can only be 1,234; with a maximum of
        // 10000 and two decimals only 1234. With a maximum of 10000 and three decimals both fit,
        // and the text is refused with both ways of writing it.
        const bool thousand = (w + d).toDouble() <= form.maximum();
        const bool decimal = form.decimals() == FieldForm::AnyDecimals || form.decimals() >= d.size();
        if (thousand && decimal) {
            const QString minus = s.minus ? QStringLiteral("-") : QString();
            return refuse(t, QStringLiteral("„%1“ getur verið %2 eða %3: skrifaðu „%2“ eða „%3“")
                                 .arg(t, minus + w + d, minus + w + QLatin1Char(',') + d));
        }
        // When neither reading fits, the text goes on as a decimal and judge refuses it.
        grouped = thousand;
    }
    if (grouped) {
        whole = withoutDots(t, s.start, end);
        // Reached by "12.5", "0.123" and "1234.567", whose digits do not form groups.
        if (point)
            decimals = t.mid(s.comma + 1);
    } else if (s.dots.size() == 1 && s.comma < 0 && takesDecimals(form)) {
        // A "." that groups nothing is the decimal sign, as a number pad types it.
        whole = t.mid(s.start, s.dots.first() - s.start);
        decimals = t.mid(s.dots.first() + 1);
        point = true;
    } else {
        return refuse(t); // grouping written wrongly, or a decimal in a whole number
    }
    if (point && decimals.isEmpty())
        return refuse(t); // "1," or a lone decimal sign
    if (whole.isEmpty() && !point)
        return refuse(t); // a lone sign
    // ",5" and ".5" get the whole digit that judge requires: "0,5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    *digits = (s.minus ? QStringLiteral("-") : QString()) + whole;
    if (point)
        *digits += (form.wireDecimalSign().isNull() ? QChar(u',') : form.wireDecimalSign()) + decimals;
    return true;
}

std::optional<FieldForm::Fault> typedValueFault(const QString &typed, const FieldForm &form)
{
    QString digits;
    FieldForm::Fault fault;
    if (!readTypedNumber(typed, form, &digits, &fault))
        return fault;
    // Empty digits are judged too, which is how an empty required field is caught.
    if (std::optional<FieldForm::Fault> judged = form.judge(digits)) {
        // Named as typed, not as it would have been sent.
        if (judged->character == digits.trimmed())
            judged->character = typed.trimmed();
        return judged;
    }
    return std::nullopt;
}

// Passes a text as long as one reading of it could still become a valid number, so "-" and "12,"
// pass here though readTypedNumber refuses them. Blanks are not trimmed, since at is an index into
// the text as typed. at must not be null and has a meaning only when a fault is returned: a
// reading that failed before another passed may have moved it.
std::optional<FieldForm::Fault> typedPrefixFault(const QString &typed, const FieldForm &form, qsizetype *at)
{
    const QString &t = typed;
    *at = 0;
    if (t.isEmpty())
        return std::nullopt;
    const Shape s = shapeOf(t, form);
    if (s.bad >= 0) {
        *at = s.bad;
        return FieldForm::Fault{form.takes(), characterAt(t, s.bad), {}};
    }
    const qsizetype end = s.comma >= 0 ? s.comma : t.size();
    // The readings the text may still have: its whole part and decimals so far.
    struct Reading
    {
        QString whole;
        qsizetype decimalsFrom = -1; // index of the first decimal, -1 when none
    };
    QList<Reading> readings;
    if (s.dots.isEmpty() || groupsThousands(t, s, end, true)) {
        Reading r{withoutDots(t, s.start, end), s.comma >= 0 ? s.comma + 1 : -1};
        // An unfinished group stands for three digits.
        if (!s.dots.isEmpty() && s.comma < 0)
            r.whole += QString(3 - (t.size() - s.dots.last() - 1), u'0');
        readings.append(r);
    }
    // A single dot can also be the decimal sign, so "1.2" is tried as 1200 and as one and two
    // tenths.
    if (s.dots.size() == 1 && s.comma < 0 && takesDecimals(form))
        readings.append(Reading{t.mid(s.start, s.dots.first() - s.start), s.dots.first() + 1});
    if (readings.isEmpty()) {
        *at = t.size() - 1;
        return FieldForm::Fault{form.takes(), characterAt(t, *at), {}};
    }
    std::optional<FieldForm::Fault> fault;
    for (const Reading &r : readings) {
        const qsizetype places = r.decimalsFrom < 0 ? 0 : t.size() - r.decimalsFrom;
        // The first decimal too many is pointed at: in "1,234" with two decimals, index 2 + 2 = 4,
        // the "4". The fault of the first failing reading is the one kept.
        if (form.decimals() != FieldForm::AnyDecimals && places > form.decimals()) {
            if (!fault) {
                *at = r.decimalsFrom + form.decimals();
                fault = FieldForm::Fault{form.takes(), characterAt(t, *at), {}};
            }
            continue;
        }
        QString number = r.whole.isEmpty() ? QStringLiteral("0") : r.whole;
        if (r.decimalsFrom >= 0 && places > 0)
            number += u'.' + t.mid(r.decimalsFrom);
        const double v = number.toDouble() * (s.minus ? -1 : 1);
        // A value below a positive minimum may still grow into one.
        if (v > form.maximum() || (v < 0 && v < form.minimum())) {
            if (!fault) {
                *at = t.size() - 1;
                fault = FieldForm::Fault{form.takes() + rangeWords(form), characterAt(t, *at), {}};
            }
            continue;
        }
        return std::nullopt;
    }
    return fault;
}

// Other kinds of form, and a number that cannot be read, are returned just as typed, so a faulty
// text is not altered or lost here; faults have to be asked for through typedValueFault.
QString sentNumber(const QString &typed, const FieldForm &form)
{
    if (form.kind() != FieldForm::Kind::Whole && form.kind() != FieldForm::Kind::Number)
        return typed;
    QString digits;
    if (!readTypedNumber(typed, form, &digits, nullptr))
        return typed;
    return digits;
}

} // namespace korvall
