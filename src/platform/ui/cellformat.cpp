#include "cellformat.h"

#include "inputcharacters.h"
#include "plaindecimal.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace korvall {

bool CellFormat::operator==(const CellFormat &o) const
{
    return kind == o.kind && maxLength == o.maxLength && decimals == o.decimals && minimum == o.minimum
        && maximum == o.maximum && thousands == o.thousands && decimalSign == o.decimalSign
        && thousandsSign == o.thousandsSign && dateSign == o.dateSign && minDate == o.minDate
        && maxDate == o.maxDate && mask == o.mask && items == o.items && comboEditable == o.comboEditable
        && buttonText == o.buttonText && upperCase == o.upperCase && alphanumericOnly == o.alphanumericOnly
        && align == o.align && wordWrap == o.wordWrap && shadow == o.shadow;
}

CellFormat CellFormat::text(int maxLength)
{
    CellFormat f;
    f.maxLength = maxLength;
    return f;
}

CellFormat CellFormat::integer(double minimum, double maximum)
{
    CellFormat f;
    f.kind = CellKind::Integer;
    f.minimum = minimum;
    f.maximum = maximum;
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

CellFormat CellFormat::number(int decimals, double minimum, double maximum, bool thousands)
{
    CellFormat f;
    f.kind = CellKind::Number;
    f.decimals = decimals;
    f.minimum = minimum;
    f.maximum = maximum;
    f.thousands = thousands;
    f.align = Qt::AlignRight | Qt::AlignVCenter;
    return f;
}

CellFormat CellFormat::date()
{
    CellFormat f;
    f.kind = CellKind::Date;
    return f;
}

CellFormat CellFormat::masked(const QString &mask)
{
    CellFormat f;
    f.kind = CellKind::Masked;
    f.mask = mask;
    return f;
}

CellFormat CellFormat::combo(const QStringList &items)
{
    CellFormat f;
    f.kind = CellKind::Combo;
    f.items = items;
    return f;
}

CellFormat CellFormat::check()
{
    CellFormat f;
    f.kind = CellKind::Check;
    f.align = Qt::AlignCenter;
    return f;
}

CellFormat CellFormat::button(const QString &caption)
{
    CellFormat f;
    f.kind = CellKind::Button;
    f.buttonText = caption;
    f.align = Qt::AlignCenter;
    return f;
}

CellFormat CellFormat::picture()
{
    CellFormat f;
    f.kind = CellKind::Picture;
    f.align = Qt::AlignCenter;
    return f;
}

CellFormat CellFormat::staticText()
{
    CellFormat f;
    f.kind = CellKind::StaticText;
    return f;
}

FieldForm typedNumberForm(const CellFormat &f, bool withRange)
{
    const double minimum = withRange ? f.minimum : f.minimum < 0 ? -1e300 : 0;
    const double maximum = withRange ? f.maximum : 1e300;
    if (f.kind == CellKind::Integer)
        return FieldForm::whole(minimum, maximum);
    return FieldForm::number(f.decimals, minimum, maximum).decimalSign(u'.');
}

namespace cell {

bool isMaskInputChar(QChar m)
{
    return m == u'9' || m == u'X' || m == u'U' || m == u'A';
}

bool maskAccepts(QChar m, QChar c)
{
    if (refusedInField(c.unicode()))
        return false;
    switch (m.unicode()) {
    case u'9': return c.isDigit() || c == u' ';
    case u'X': return true;
    case u'U': return c.isLetter() || c == u' ';
    case u'A': return c.isLetterOrNumber() || c == u' ';
    default: return false;
    }
}

QString maskApply(const QString &mask, const QString &raw)
{
    // Literals are shown only up to the last typed character, so an untouched field
    // reads as empty.
    QString out;
    int k = 0;
    for (QChar m : mask) {
        if (k >= raw.size())
            break;
        if (isMaskInputChar(m)) {
            QChar c = raw.at(k++);
            out += (m == u'U') ? c.toUpper() : c;
        } else {
            out += m;
        }
    }
    return out;
}

QString maskStrip(const QString &mask, const QString &shown)
{
    // A text that already lacks the literals (as long as the input positions) is
    // taken as the raw characters.
    int inputs = 0;
    for (QChar m : mask)
        inputs += isMaskInputChar(m) ? 1 : 0;
    bool hasLiteral = false;
    for (int i = 0; i < shown.size() && i < mask.size(); ++i)
        if (!isMaskInputChar(mask[i]) && shown[i] == mask[i])
            hasLiteral = true;
    if (!hasLiteral && shown.size() <= inputs)
        return shown;
    QString raw;
    for (int i = 0; i < shown.size() && i < mask.size(); ++i)
        if (isMaskInputChar(mask[i]))
            raw += shown[i];
    return raw;
}

QString dateShown(const QString &v, QChar sign)
{
    if (v.size() != 8)
        return v;
    return v.mid(2, 2) + sign + v.left(2) + sign + v.mid(4, 4);
}

QString dateValue(const QString &shown, QChar sign, bool *ok)
{
    *ok = false;
    QString t = shown.trimmed();
    QStringList parts;
    if (t.contains(sign))
        parts = t.split(sign);
    else if (t.contains(u'.'))
        parts = t.split(u'.');
    else if (t.contains(u'/'))
        parts = t.split(u'/');
    else if (t.contains(u'-'))
        parts = t.split(u'-');
    else if (t.size() == 8)
        parts = {t.left(2), t.mid(2, 2), t.mid(4, 4)};
    if (parts.size() != 3)
        return {};
    bool a, b, c;
    int d = parts[0].trimmed().toInt(&a), m = parts[1].trimmed().toInt(&b), y = parts[2].trimmed().toInt(&c);
    if (!a || !b || !c || parts[2].trimmed().size() != 4 || !QDate(y, m, d).isValid())
        return {};
    *ok = true;
    return QStringLiteral("%1%2%3").arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')).arg(y, 4, 10, QChar(u'0'));
}

static QString yyyymmdd(const QString &mmddyyyy)
{
    return mmddyyyy.mid(4, 4) + mmddyyyy.left(4);
}

bool dateInRange(const CellFormat &f, const QString &v)
{
    if (v.size() != 8)
        return false;
    return yyyymmdd(v) >= yyyymmdd(f.minDate) && yyyymmdd(v) <= yyyymmdd(f.maxDate);
}

QString canonicalNumber(const CellFormat &f, const QString &text, bool *ok)
{
    *ok = false;
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return {};
    // Either sign may be typed as the decimal sign. When both appear, the last one is
    // the decimal sign and the others group thousands; one sign that appears several
    // times only groups.
    int lastComma = int(t.lastIndexOf(u',')), lastDot = int(t.lastIndexOf(u'.'));
    int dec = -1;
    if (f.kind == CellKind::Number) {
        if (lastComma >= 0 && lastDot >= 0)
            dec = std::max(lastComma, lastDot);
        else if (lastComma >= 0 && t.count(u',') == 1)
            dec = lastComma;
        else if (lastDot >= 0 && t.count(u'.') == 1)
            dec = lastDot;
    }
    QString digits;
    for (int i = 0; i < t.size(); ++i) {
        QChar c = t[i];
        if (i == dec)
            digits += u'.';
        else if (c == u',' || c == u'.') {
            if (f.kind != CellKind::Number && !(f.thousands && c == f.thousandsSign))
                return {};
            if (i == 0 || i == t.size() - 1)
                return {};
        } else if (c == u'-' && i == 0)
            digits += c;
        else if (c.isDigit())
            digits += c;
        else
            return {};
    }
    bool good = false;
    double v = digits.toDouble(&good);
    if (!good)
        return {};
    if (f.kind == CellKind::Integer) {
        // The whole number as its digits stand, never through a machine integer: a
        // figure past any integer's range is still a number, for the range to refuse.
        if (digits.contains(u'.'))
            return {};
        const bool minus = digits.startsWith(u'-');
        qsizetype first = minus ? 1 : 0;
        while (first < digits.size() - 1 && digits.at(first) == u'0')
            ++first;
        QString whole = digits.mid(first);
        if (minus && whole != QLatin1String("0"))
            whole.prepend(u'-');
        *ok = true;
        return whole;
    }
    if (f.kind == CellKind::Number) {
        int places = digits.contains(u'.') ? int(digits.size() - digits.indexOf(u'.') - 1) : 0;
        if (places > f.decimals) {
            // More decimals than the cell keeps: round, as the cell would show it.
            v = std::round(v * std::pow(10.0, f.decimals)) / std::pow(10.0, f.decimals);
        }
    }
    *ok = true;
    QString s = QString::number(v, 'f', f.decimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// A number with the given signs; every shown number is made here, written in one
// pass (lists show thousands of them).
static QString numberWithSigns(double v, int decimals, bool thousands, QChar decimalSign, QChar thousandsSign)
{
    // The digits as QString::number writes them, the signs put in; a minus only for a
    // figure that does not round to zero. Read in one pass: every numeric cell shown
    // comes this way.
    QString s = QString::number(std::fabs(v), 'f', decimals);
    if (!std::isfinite(v)) {
        // "inf" or "nan", its minus and its decimal sign kept.
        if (v < 0)
            s.prepend(u'-');
        if (decimals > 0)
            s.append(decimalSign);
        return s;
    }
    const QChar *const digits = s.constData();
    const qsizetype n = s.size();
    qsizetype point = n;
    bool nonZero = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = digits[i].unicode();
        if (c == u'.')
            point = i;
        else if (c >= u'1' && c <= u'9')
            nonZero = true;
    }
    const bool minus = v < 0 && nonZero;
    const qsizetype separators = thousands && point > 3 ? (point - 1) / 3 : 0;
    if (!minus && separators == 0) {
        // The string itself, its point made the user's sign.
        if (point < n)
            s[point] = decimalSign;
        return s;
    }
    QString out((minus ? 1 : 0) + n + separators, Qt::Uninitialized);
    QChar *o = out.data();
    if (minus)
        *o++ = u'-';
    for (qsizetype i = 0; i < point; ++i) {
        if (separators > 0 && i > 0 && (point - i) % 3 == 0)
            *o++ = thousandsSign;
        *o++ = digits[i];
    }
    if (point < n) {
        *o++ = decimalSign;
        o = std::copy(digits + point + 1, digits + n, o);
    }
    Q_ASSERT(o == out.constData() + out.size());
    return out;
}

// A value read as QString::toDouble reads it, a plain one without its general reading.
static double valueNumber(const QString &value, bool *ok)
{
    double v = 0;
    if (plainDecimal(value, false, &v)) {
        *ok = true;
        return v;
    }
    return value.toDouble(ok);
}

QString displayText(const CellFormat &f, const QString &value)
{
    switch (f.kind) {
    case CellKind::Integer:
    case CellKind::Number: {
        if (value.isEmpty())
            return value;
        bool ok = false;
        const double v = valueNumber(value, &ok);
        if (!ok)
            return value;
        const int decimals = f.kind == CellKind::Number ? f.decimals : 0;
        return numberWithSigns(v, decimals, f.thousands, f.decimalSign, f.thousandsSign);
    }
    case CellKind::Date:
        return dateShown(value, f.dateSign);
    case CellKind::Masked:
        return maskApply(f.mask, value);
    case CellKind::Check:
    case CellKind::Button:
        return value;
    default:
        return value;
    }
}

QString heldText(const CellFormat &f, const QString &text)
{
    if (f.kind != CellKind::Text)
        return text;
    // Letters and their marks written apart are one letter each, as they go out. Below
    // the first combining mark nothing composes: such a text (nearly every one) is
    // taken as it stands.
    const bool composed = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
    const QString t = composed ? text : text.normalized(QString::NormalizationForm_C);
    return f.upperCase ? t.toUpper() : t;
}

bool parseInput(const CellFormat &f, const QString &text, QString *value)
{
    if (text.isEmpty()) {
        *value = QString();
        return true;
    }
    switch (f.kind) {
    case CellKind::Text: {
        // Judged as the cell will hold it and the register receive it: a capital may
        // be longer than its letter ("ß" is "SS").
        const QString t = heldText(f, text);
        if (f.maxLength > 0 && t.size() > f.maxLength)
            return false;
        // The field separator, a control character or one the register cannot hold
        // never enters a cell from the keyboard or a paste.
        if (holdsRefused(t))
            return false;
        if (f.alphanumericOnly)
            for (QChar c : t)
                if (!c.isLetterOrNumber())
                    return false;
        *value = t;
        return true;
    }
    case CellKind::Integer:
    case CellKind::Number: {
        bool ok = false;
        QString v = canonicalNumber(f, text, &ok);
        if (!ok)
            return false;
        double d = v.toDouble();
        if (d < f.minimum || d > f.maximum)
            return false;
        *value = v;
        return true;
    }
    case CellKind::Date: {
        bool ok = false;
        QString v = dateValue(text, f.dateSign, &ok);
        if (!ok || !dateInRange(f, v))
            return false;
        *value = v;
        return true;
    }
    case CellKind::Masked: {
        // A text longer than the mask is refused, never cut to fit it ("PP" is no "P").
        if (text.size() > f.mask.size())
            return false;
        QString raw = maskStrip(f.mask, text);
        int k = 0;
        for (QChar m : f.mask) {
            if (!isMaskInputChar(m))
                continue;
            if (k >= raw.size())
                break;
            if (!maskAccepts(m, raw[k]))
                return false;
            if (m == u'U')
                raw[k] = raw[k].toUpper();
            ++k;
        }
        if (k < raw.size())
            return false;
        *value = raw;
        return true;
    }
    case CellKind::Combo:
        if (!f.comboEditable && !f.items.contains(text))
            return false;
        *value = text;
        return true;
    case CellKind::Check:
        if (text == QLatin1String("1") || text == QLatin1String("0")) {
            *value = text;
            return true;
        }
        return false;
    case CellKind::StaticText:
    case CellKind::Picture:
    case CellKind::Button:
        *value = text;
        return true;
    }
    return false;
}

} // namespace cell

QString shownNumber(double value, int decimals, bool thousands)
{
    return cell::numberWithSigns(value, std::max(decimals, 0), thousands, u',', u'.');
}

QString shownNumber(const QString &number)
{
    const QString t = number.trimmed();
    qsizetype digits = 0, signs = 0, sign = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if ((c == u'.' || c == u',') && ++signs == 1)
            sign = i;
        else if (!(c == u'-' && i == 0))
            return number;
    }
    if (digits == 0 || signs > 1)
        return number;
    QString out = t;
    if (sign >= 0)
        out[sign] = u',';
    return out;
}

} // namespace korvall
