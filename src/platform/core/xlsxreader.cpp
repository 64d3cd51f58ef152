/*
 * Opens an .xlsx package with libzip and turns its sheets into cells that carry both the stored
 * value and the text a user would see. open finds the workbook part through the package's
 * relationships and loads the shared strings, the cell formats and the list of sheets; sheet()
 * then parses one sheet at a time and depends on those tables. A numeric value passes through
 * formatNumber, which splits the format code into sections, breaks the chosen one into tokens and
 * shows the value as General, a date or a number. Formulas shared by several cells are rebuilt for
 * each cell by shiftFormula. close empties the tables, and open calls it first.
 */
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace korvall {

namespace {

// Packs the row into the high 32 bits and the column into the low ones: row 2, column 3 gives 2 *
// 2^32 + 3. The casts to quint32 keep a negative column from spilling its sign into the row.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// Relationship types are told apart by the end of their URI, since the part before it differs
// between the strict and transitional forms of the format.
bool endsWith(QStringView s, const char *tail)
{
    return s.endsWith(QLatin1String(tail));
}

// "_x000D_" and its kin stand for characters XML cannot carry.
QString decodeEscapes(const QString &s)
{
    // Most texts hold no escape, and this spares them the regular expression.
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the text between two escapes, then the one character the four hex digits name:
        // "a_x000D_b" becomes a, a carriage return, b.
        out += s.mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += s.mid(last);
    return out;
}

// The text of a string item (<si> or <is>): plain <t> or the <t> of its runs; the
// phonetic runs (<rPh>) are not shown.
QString readRichText(QXmlStreamReader &x)
{
    // Copied into a string because the reader's name view changes with the next token. It is the
    // name of the element the caller stands on, and reading stops at its end tag.
    const QString end = x.name().toString();
    QString text;
    // Depth inside phonetic runs; their <t> elements are passed over while it is above zero.
    int phonetic = 0;
    while (!x.atEnd()) {
        const auto tok = x.readNext();
        if (tok == QXmlStreamReader::StartElement) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += x.readElementText();
        } else if (tok == QXmlStreamReader::EndElement) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    // Decoded only once the runs are joined, so the whole item is treated as one text.
    return decodeEscapes(text);
}

// The value of the attribute named local with any namespace (r:id).
QString namespacedAttribute(const QXmlStreamAttributes &attrs, const char *local)
{
    // The prefix is free to vary between files, so only the local name is compared. Requiring a
    // namespace keeps a plain "id" attribute from being taken for "r:id".
    for (const auto &a : attrs)
        if (a.name() == QLatin1String(local) && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

// The target is a part name counted from the package's root, as readRelationships has already
// resolved it.
struct Relationship {
    QString type;
    QString target;
};

// A relationship target is relative to the folder of the part that names it.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    // A leading slash means the package's root, and names in the archive have no such slash:
    // "/xl/styles.xml" becomes "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // "worksheets/sheet1.xml" named by "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml";
    // cleanPath also folds any "../". A source at the root has an empty folder.
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : sourcePart.left(slash + 1);
    return QDir::cleanPath(folder + target);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". Without a slash, lastIndexOf gives -1 and
// both cuts start at 0, so the name is used whole.
QString relsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

QHash<QString, Relationship> readRelationships(const QByteArray &xml, const QString &sourcePart)
{
    QHash<QString, Relationship> rels;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
            const auto a = x.attributes();
            // An external target is an address outside the package and names no part to read.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         resolveTarget(sourcePart, a.value(QLatin1String("Target")).toString())});
        }
    }
    return rels;
}

// ---- number formats ----

struct FormatToken {
    // A Char holds exactly one character of the code, so its text[0] may be read unchecked; a
    // Literal is text to show as it is and can be empty; an Elapsed is the lower-case letters from
    // brackets such as [h].
    enum Kind { Char, Literal, Elapsed };
    Kind kind;
    QString text;
};

// Cuts a format code at its semicolons, leaving out those in quotes, in brackets or after a
// backslash. Quotes and backslashes stay in the sections, because tokenize needs them.
QStringList splitSections(const QString &code)
{
    QStringList sections;
    QString cur;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            cur += c;
            if (c == u'"')
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
            cur += c;
        } else if (c == u'\\' && i + 1 < code.size()) {
            // The backslash and the character after it are taken as a pair, so an escaped
            // semicolon or quote has no effect on the cutting.
            cur += c;
            cur += code[++i];
        } else if (c == u'[') {
            ++bracket;
            cur += c;
        } else if (c == u']') {
            // A stray closing bracket must not take the depth below zero, or later semicolons
            // would no longer cut.
            bracket = qMax(0, bracket - 1);
            cur += c;
        } else if (c == u';' && bracket == 0) {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the list has at least one section and callers may read the first.
    sections << cur;
    return sections;
}

// The code 0.00" kr." becomes the Chars 0 . 0 0 and the Literal " kr."; later steps look for
// placeholders and date letters among the Chars only, so quoted text cannot be mistaken for them.
QVector<FormatToken> tokenize(const QString &section)
{
    QVector<FormatToken> toks;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the section. Setting i to the
            // closing mark lets the loop's own step move past it.
            const qsizetype stop = end < 0 ? section.size() : end;
            toks.push_back({FormatToken::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\' && i + 1 < section.size()) {
            toks.push_back({FormatToken::Literal, QString(section[++i])});
        } else if (c == u'_' && i + 1 < section.size()) {
            // Room for a character: the program leaves a blank.
            ++i;
            toks.push_back({FormatToken::Literal, QStringLiteral(" ")});
        } else if (c == u'*' && i + 1 < section.size()) {
            ++i; // fill character: no width to fill here
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            const QString inner = section.mid(i + 1, stop - i - 1).toLower();
            // Only a run of one letter counts as elapsed time: [h] and [mm] do, [Red] does not.
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsed.match(inner).hasMatch())
                toks.push_back({FormatToken::Elapsed, inner});
            // colours, conditions and locale tags show nothing
            i = stop;
        } else {
            toks.push_back({FormatToken::Char, QString(c)});
        }
    }
    return toks;
}

// Asks for date letters outside quotes and escapes, so a code such as 0 "dagar" is not a date.
bool tokensAreDate(const QVector<FormatToken> &toks)
{
    for (const auto &t : toks) {
        if (t.kind == FormatToken::Elapsed)
            return true;
        if (t.kind == FormatToken::Char) {
            const QChar c = t.text[0].toLower();
            if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's')
                return true;
        }
    }
    return false;
}

// Joins the loose characters and compares them whole, so quoted text around General does not
// matter.
bool isGeneralSection(const QVector<FormatToken> &toks)
{
    QString chars;
    for (const auto &t : toks)
        if (t.kind == FormatToken::Char)
            chars += t.text;
    return chars.trimmed().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0;
}

// |value| rounded to decimals places the way the program rounds: to 15 significant
// digits first, then half away from zero. Gives the integer and fraction digits.
void roundedDigits(double absValue, int decimals, QString *intPart, QString *fracPart)
{
    // Zero has no exponent to work from, and log-like splitting fails for infinities, so both get
    // plain zeros here.
    if (absValue == 0 || !std::isfinite(absValue)) {
        *intPart = QStringLiteral("0");
        *fracPart = QString(decimals, u'0');
        return;
    }
    // Fourteen decimals in scientific form make 15 significant digits. That is what turns 1.005,
    // stored slightly below its decimal value, back into 1.00500000000000, so that it rounds to
    // 1.01.
    const QString e = QString::number(absValue, 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    // How many digits stand before the decimal point: 123.45 has exponent 2 and so 3 whole digits.
    const int pointPos = e.mid(ePos + 1).toInt() + 1;
    QString whole, frac;
    // For 0.05 the exponent is -2 and pointPos is -1, so one zero goes before the digits and the
    // fraction starts "05".
    if (pointPos <= 0) {
        whole = QStringLiteral("0");
        frac = QString(-pointPos, u'0') + digits;
    } else if (pointPos >= digits.size()) {
        whole = digits + QString(pointPos - digits.size(), u'0');
    } else {
        whole = digits.left(pointPos);
        frac = digits.mid(pointPos);
    }
    bool up = false;
    if (frac.size() > decimals) {
        // Only the first dropped digit decides, and a 5 goes up. The sign is not known here, so
        // this rounds away from zero for the caller's negative values too.
        up = frac[decimals] >= u'5';
        frac.truncate(decimals);
    }
    frac += QString(decimals - frac.size(), u'0');
    if (up) {
        // Whole and fraction are joined so a carry can cross the point. 9.99 with one decimal
        // gives "99", which turns to "00", gets a 1 in front and splits into "10" and "0".
        QString all = whole + frac;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == u'9') {
                all[i] = u'0';
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
        whole = all.left(all.size() - decimals);
        frac = all.right(decimals);
    }
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    *intPart = whole;
    *fracPart = frac;
}

// Counts from the right: seven digits get a separator before the second and the fifth, so 1234567
// becomes 1,234,567.
QString groupDigits(const QString &digits, QChar group)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

// Writes a value of zero or more as mantissa and exponent: 12345 with two decimals, two exponent
// digits and the plus sign gives 1.23E+04.
QString scientific(double absValue, int decimals, int minExpDigits, bool plusSign, QChar dec)
{
    // Zero is set apart because its logarithm is not finite.
    int exp = absValue == 0 ? 0 : int(std::floor(std::log10(absValue)));
    QString whole, frac;
    roundedDigits(absValue / std::pow(10.0, exp), decimals, &whole, &frac);
    if (whole.size() > 1) { // 9.99 rounded up to 10.0
        ++exp;
        roundedDigits(absValue / std::pow(10.0, exp), decimals, &whole, &frac);
    }
    QString out = whole;
    if (decimals > 0)
        out += dec + frac;
    out += QLatin1Char('E');
    if (exp < 0)
        out += QLatin1Char('-');
    else if (plusSign)
        out += QLatin1Char('+');
    // The exponent is padded to the number of digits the format asks for, but never cut.
    QString ed = QString::number(std::abs(exp));
    ed = QString(qMax(0, minExpDigits - int(ed.size())), u'0') + ed;
    return out + ed;
}

// The General format: whole numbers as they are, others to about ten significant
// digits, very large or small ones in scientific notation.
QString formatGeneral(double value, QChar dec)
{
    // Works on the absolute value and puts the sign back at the end; the other helpers expect a
    // value without a sign.
    const double a = std::fabs(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (a == 0)
        return QStringLiteral("0");
    if (a >= 1e11 || a < 1e-9) {
        // Written with a point whatever the separator, so the trimming below can look for one; the
        // caller's separator goes in last. 1.5e12 comes back as 1.50000E+12 and ends as 1.5E+12.
        QString s = scientific(a, 5, 2, true, QLatin1Char('.'));
        const qsizetype ePos = s.indexOf(u'E');
        QString mant = s.left(ePos);
        while (mant.contains(u'.') && (mant.endsWith(u'0') || mant.endsWith(u'.')))
            mant.chop(1);
        return sign + mant.replace(u'.', dec) + s.mid(ePos);
    }
    // The decimals are what is left of ten digits after the whole ones: 1234.5678 has 4 whole
    // digits and gets up to 6 decimals, and trailing zeros are then dropped.
    const int intDigits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    QString whole, frac;
    roundedDigits(a, qMax(0, 10 - intDigits), &whole, &frac);
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString out = sign + whole;
    if (!frac.isEmpty())
        out += dec + frac;
    return out == QLatin1String("-0") ? QStringLiteral("0") : out;
}

// Finds where the number sits among the tokens, keeps what stands before and after it as text,
// counts the digits asked for and then builds the number. With "#,##0.00" the value 1234.5 gives
// one required whole digit, grouping and two decimals: 1,234.50. The minus flag comes from the
// caller, as the value is used without its sign.
QString formatNumberSection(double value, const QVector<FormatToken> &toks, bool minus, QChar dec, QChar grp)
{
    auto isPlaceholder = [](const FormatToken &t) {
        return t.kind == FormatToken::Char && (t.text == u"0" || t.text == u"#" || t.text == u"?");
    };
    auto isChar = [](const FormatToken &t, char16_t c) { return t.kind == FormatToken::Char && t.text[0] == c; };

    // Token positions: the first and last digit placeholder, the decimal point and the E of an
    // exponent; -1 means not found.
    int first = -1, last = -1, point = -1, expAt = -1;
    for (int i = 0; i < toks.size(); ++i) {
        if (isPlaceholder(toks[i])) {
            if (first < 0)
                first = i;
            last = i;
        } else if (isChar(toks[i], u'.') && point < 0 && expAt < 0 && i + 1 < toks.size() && isPlaceholder(toks[i + 1])) {
            // In a format such as ".00" the number begins at the point itself. A point with no
            // placeholder after it is not taken as decimal and stays text.
            if (first < 0)
                first = i;
            point = i;
        } else if ((isChar(toks[i], u'E') || isChar(toks[i], u'e')) && first >= 0 && expAt < 0 && i + 1 < toks.size()
                   && (isChar(toks[i + 1], u'+') || isChar(toks[i + 1], u'-'))) {
            // An E counts only after a placeholder and before a plus or minus; otherwise it is
            // shown as a letter.
            expAt = i;
        }
    }

    double a = std::fabs(value);
    // A percent sign multiplies by 100 and also stays in the text around the number: 0.256 in
    // "0.0%" shows as 25.6%.
    for (const auto &t : toks)
        if (isChar(t, u'%'))
            a *= 100;

    QString prefix, suffix;
    // The text a token leaves outside the number; the text placeholder "@" shows nothing for a
    // number.
    auto literalOf = [&](const FormatToken &t) -> QString {
        if (t.kind == FormatToken::Literal)
            return t.text;
        if (t.kind == FormatToken::Char && t.text != u"@")
            return t.text;
        return QString();
    };

    // Leaves early because the positions used below are valid only when there is a placeholder.
    if (first < 0) { // no digits at all: only its literals show
        for (const auto &t : toks)
            prefix += literalOf(t);
        return (minus ? QStringLiteral("-") : QString()) + prefix;
    }

    // Commas right after the last digit scale by a thousand each.
    int afterNumber = last + 1;
    // With "0.0,," the value 2500000 is divided twice and shows as 2.5. These commas are passed
    // over, so they are neither grouping nor text.
    while (afterNumber < toks.size() && isChar(toks[afterNumber], u',')) {
        a /= 1000;
        ++afterNumber;
    }
    for (int i = 0; i < first; ++i)
        prefix += literalOf(toks[i]);
    // With an exponent the number stops at its E, so the exponent's own digits are not counted as
    // decimals.
    const int numberEnd = expAt >= 0 ? expAt : last;
    int suffixFrom = afterNumber;
    if (expAt >= 0) {
        // Passes the E, its sign and its digits, which scientific() writes; what follows is text
        // again.
        suffixFrom = expAt + 2;
        while (suffixFrom < toks.size() && isPlaceholder(toks[suffixFrom]))
            ++suffixFrom;
    }
    for (int i = suffixFrom; i < toks.size(); ++i)
        suffix += literalOf(toks[i]);

    int minInt = 0, decimals = 0, minDec = 0;
    bool grouping = false;
    QString fracPattern;
    const int intEnd = point >= 0 ? point : numberEnd + 1;
    for (int i = first; i < intEnd && i <= numberEnd; ++i) {
        if (isPlaceholder(toks[i])) {
            // "0" and "?" each ask for a digit, "#" does not.
            if (toks[i].text != u"#")
                ++minInt;
        } else if (isChar(toks[i], u',')) {
            // A comma between the whole placeholders asks for grouping, wherever it stands among
            // them.
            grouping = true;
        }
    }
    if (point >= 0)
        for (int i = point + 1; i <= numberEnd; ++i)
            if (isPlaceholder(toks[i]))
                fracPattern += toks[i].text;
    decimals = int(fracPattern.size());
    // Ends as the position of the last decimal that must show: "0.0#" has two decimals with one
    // required, so 2.5 stays 2.5 and 2 becomes 2.0.
    for (int i = 0; i < decimals; ++i)
        if (fracPattern[i] != u'#')
            minDec = i + 1;

    QString number;
    if (expAt >= 0) {
        int expDigits = 0;
        for (int i = expAt + 2; i < toks.size() && isPlaceholder(toks[i]); ++i)
            ++expDigits;
        number = scientific(a, decimals, expDigits, isChar(toks[expAt + 1], u'+'), dec);
    } else {
        QString whole, frac;
        roundedDigits(a, decimals, &whole, &frac);
        // With no required whole digit a lone zero is dropped: 0.5 in "#.00" shows as .50.
        if (whole == u"0" && minInt == 0)
            whole.clear();
        if (whole.size() < minInt)
            whole = QString(minInt - whole.size(), u'0') + whole;
        // Comes after the padding so the added zeros are grouped too: 12 in "0,000" shows as
        // 0,012.
        if (grouping)
            whole = groupDigits(whole, grp);
        // Optional decimals drop their trailing zeros; '?' keeps the room as blanks.
        int keep = decimals;
        while (keep > minDec && frac[keep - 1] == u'0')
            --keep;
        QString shownFrac = frac.left(keep);
        for (int i = keep; i < decimals; ++i)
            if (fracPattern[i] == u'?')
                shownFrac += u' ';
        number = whole;
        if (point >= 0)
            number += dec + shownFrac;
    }
    if (minus) {
        // A value that rounds to zero shows no sign.
        bool allZero = true;
        // Looks at the digits as shown, not at the value: -0.004 in "0.00" has only zeros left and
        // loses its sign.
        for (QChar c : number)
            if (c.isDigit() && c != u'0')
                allZero = false;
        if (allZero)
            minus = false;
    }
    return prefix + (minus ? QStringLiteral("-") : QString()) + number + suffix;
}

// Turns the tokens into date and time parts, settles which "m" means minutes, splits the serial
// number into a date and a time of day, and writes the parts in order. formatNumber has already
// turned away negative values and those past its upper limit.
QString formatDateSection(double serial, const QVector<FormatToken> &toks, bool date1904, QChar dec)
{
    // Runs of the same letter make one part of the date.
    struct Part {
        // The length is the number of letters and picks the form shown, such as d, dd or ddd. The
        // text is used by Text for what it shows and by Elapsed for its unit letter.
        enum Kind { Year, Month, Day, Hour, Minute, Second, AmPm, SubSecond, Elapsed, Text };
        Kind kind;
        int length = 0;
        QString text;
    };
    QVector<Part> parts;
    bool ampm = false;
    for (int i = 0; i < toks.size(); ++i) {
        const auto &t = toks[i];
        if (t.kind == FormatToken::Literal) {
            parts.push_back({Part::Text, 0, t.text});
            continue;
        }
        if (t.kind == FormatToken::Elapsed) {
            parts.push_back({Part::Elapsed, int(t.text.size()), t.text.left(1)});
            continue;
        }
        const QChar c = t.text[0];
        const QChar lc = c.toLower();
        // Counts how often the letter repeats from the current token on, ignoring case and
        // stopping at quoted text.
        auto runLength = [&](QChar letter) {
            int n = 0;
            while (i + n < toks.size() && toks[i + n].kind == FormatToken::Char && toks[i + n].text[0].toLower() == letter)
                ++n;
            return n;
        };
        // Compares the coming tokens with a word. Near the end of the list too few are gathered,
        // and the comparison then fails by itself.
        auto lookAhead = [&](const char *word) {
            const QString w = QLatin1String(word);
            QString seen;
            for (int k = 0; k < w.size() && i + k < toks.size(); ++k) {
                if (toks[i + k].kind != FormatToken::Char)
                    return false;
                seen += toks[i + k].text;
            }
            return seen.compare(w, Qt::CaseInsensitive) == 0;
        };
        // Tested before the single letters, for the M in AM/PM would otherwise be read as a month.
        if (lookAhead("AM/PM")) {
            parts.push_back({Part::AmPm, 5, QString()});
            ampm = true;
            // Four here and one from the loop pass the five characters of AM/PM.
            i += 4;
        } else if (lookAhead("A/P")) {
            parts.push_back({Part::AmPm, 3, QString()});
            ampm = true;
            i += 2;
        } else if (lc == u'y' || lc == u'm' || lc == u'd' || lc == u'h' || lc == u's') {
            const int n = runLength(lc);
            const Part::Kind k = lc == u'y' ? Part::Year
                                 : lc == u'm' ? Part::Month
                                 : lc == u'd' ? Part::Day
                                 : lc == u'h' ? Part::Hour
                                              : Part::Second;
            parts.push_back({k, n, QString()});
            i += n - 1;
        } else if (c == u'.' && i + 1 < toks.size() && toks[i + 1].kind == FormatToken::Char && toks[i + 1].text == u"0"
                   && !parts.isEmpty() && parts.last().kind == Part::Second) {
            int n = 0;
            while (i + 1 + n < toks.size() && toks[i + 1 + n].kind == FormatToken::Char && toks[i + 1 + n].text == u"0")
                ++n;
            // Zeros after a point are fractions of a second only straight after a seconds part;
            // elsewhere the point is plain text.
            parts.push_back({Part::SubSecond, n, QString()});
            i += n;
        } else {
            parts.push_back({Part::Text, 0, t.text});
        }
    }
    // "m" next to hours or seconds means minutes.
    for (int i = 0; i < parts.size(); ++i) {
        // Three or more letters ask for a month's name and can never mean minutes.
        if (parts[i].kind != Part::Month || parts[i].length > 2)
            continue;
        // Only the nearest part to the left that is not text counts: in "h:mm" that is the hour,
        // so mm means minutes, while in "d.m.yyyy" it is the day and m stays the month.
        for (int k = i - 1; k >= 0; --k) {
            if (parts[k].kind == Part::Text)
                continue;
            if (parts[k].kind == Part::Hour || (parts[k].kind == Part::Elapsed && parts[k].text == u"h"))
                parts[i].kind = Part::Minute;
            break;
        }
        // Runs only while the part is still a month, and settles codes such as "mm:ss" from the
        // seconds on the right.
        for (int k = i + 1; k < parts.size() && parts[i].kind == Part::Month; ++k) {
            if (parts[k].kind == Part::Text)
                continue;
            if (parts[k].kind == Part::Second || (parts[k].kind == Part::Elapsed && parts[k].text == u"s"))
                parts[i].kind = Part::Minute;
            break;
        }
    }

    int subDigits = 0;
    for (const auto &p : parts)
        if (p.kind == Part::SubSecond)
            subDigits = qMax(subDigits, p.length);
    const double unit = std::pow(10.0, subDigits);
    // The whole serial is rounded to the finest unit shown before it is split, so a carry reaches
    // the minutes, hours and day. 0.999999999 shown in whole seconds becomes 86400 seconds:
    // 0:00:00 of the next day, not 23:59:60.
    const qint64 ticks = qint64(std::llround(serial * 86400.0 * unit)); // in 10^-subDigits seconds
    const qint64 days = ticks / qint64(86400 * unit);
    const qint64 inDay = ticks - days * qint64(86400 * unit);
    const qint64 secs = inDay / qint64(unit);
    const qint64 sub = inDay % qint64(unit);

    QDate date;
    // In the 1904 system day 0 is 1 January 1904. In the 1900 system serial 59 is 28 February and
    // 61 is 1 March 1900, so the base date moves back one day from 61 on.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else if (days >= 1)
        date = QDate(1899, 12, 31).addDays(days); // before the program's phantom 29 February 1900
    else
        date = QDate(1899, 12, 31);
    const int hour = int(secs / 3600), minute = int(secs / 60 % 60), second = int(secs % 60);
    // Month and day names come out in Icelandic whatever the locale of the machine.
    const QLocale names(QLocale::Icelandic);

    auto pad = [](qint64 v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    QString out;
    for (const auto &p : parts) {
        switch (p.kind) {
        case Part::Text:
            out += p.text;
            break;
        case Part::Year:
            // One or two letters give the last two digits of the year, more give four.
            out += p.length <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case Part::Month:
            // One to five letters: the number, two digits, the short name, the full name and the
            // name's first letter.
            if (p.length == 1)
                out += QString::number(date.month());
            else if (p.length == 2)
                out += pad(date.month(), 2);
            else if (p.length == 3)
                out += names.monthName(date.month(), QLocale::ShortFormat);
            else if (p.length == 4)
                out += names.monthName(date.month(), QLocale::LongFormat);
            else
                out += names.monthName(date.month(), QLocale::LongFormat).left(1);
            break;
        case Part::Day:
            if (p.length == 1)
                out += QString::number(date.day());
            else if (p.length == 2)
                out += pad(date.day(), 2);
            else if (p.length == 3)
                out += names.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += names.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case Part::Hour: {
            int h = hour;
            // On a 12-hour clock 0 and 12 both show as 12, and 13 shows as 1. An AM/PM part
            // anywhere in the format switches this on for all its hours.
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += p.length == 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case Part::Minute:
            out += p.length == 1 ? QString::number(minute) : pad(minute, 2);
            break;
        case Part::Second:
            out += p.length == 1 ? QString::number(second) : pad(second, 2);
            break;
        case Part::SubSecond:
            // Padded to the finest precision in the format, then cut to this part's own length.
            out += dec + pad(sub, subDigits).left(p.length);
            break;
        case Part::AmPm: {
            const bool pm = hour >= 12;
            out += p.length == 5 ? (pm ? QStringLiteral("PM") : QStringLiteral("AM"))
                                 : (pm ? QStringLiteral("P") : QStringLiteral("A"));
            break;
        }
        case Part::Elapsed: {
            // Counts the full days as well: 1.5 in "[h]:mm" is 129600 seconds and shows as 36:00.
            const qint64 total = days * 86400 + secs;
            const qint64 v = p.text == u"h" ? total / 3600 : p.text == u"m" ? total / 60 : total;
            out += pad(v, p.length);
            break;
        }
        }
    }
    return out;
}

// ---- shared formulas ----

// Moves the relative references of a formula by rows and columns, as a shared
// formula is filled from its first cell. String literals and quoted sheet names
// stay as they are; a reference moved off the sheet becomes #REF!.
QString shiftFormula(const QString &formula, int dRow, int dCol)
{
    // Nothing to move, so the formula keeps its exact spelling; otherwise the letters of moved
    // references turn to capitals.
    if (dRow == 0 && dCol == 0)
        return formula;
    // Three forms with their own groups: a cell such as $A$1 in groups 1 to 4, whole columns such
    // as A:C in 5 to 8, and whole rows such as 1:3 in 9 to 12. A range such as A1:B2 is met as two
    // cells with the colon copied between them.
    static const QRegularExpression ref(
        QStringLiteral("(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})|(\\$?)([A-Za-z]{1,3}):(\\$?)([A-Za-z]{1,3})|(\\$?)([0-9]{1,7}):(\\$?)([0-9]{1,7})"));
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    QString out;
    qsizetype i = 0;
    const qsizetype n = formula.size();
    while (i < n) {
        const QChar c = formula[i];
        // Copies a quoted stretch whole, with its marks. A doubled mark inside stands for the mark
        // itself and does not end it; one that is never closed runs to the end of the formula.
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (formula[j] == c) {
                    if (j + 1 < n && formula[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += formula.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // Inside a name or number no reference can begin, so the A1 in "total_A1" is left alone.
        if (i > 0 && isNameChar(formula[i - 1])) {
            out += c;
            ++i;
            continue;
        }
        // Anchored, so the match must begin at i; without that the text between i and a later
        // match would be lost.
        const auto m = ref.match(formula, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype end = m.capturedEnd();
        // LOG10( looks like a cell until its bracket is seen, and Q1! until its exclamation mark.
        if (end < n && (isNameChar(formula[end]) || formula[end] == u'(' || formula[end] == u'!')) {
            // a function or defined name, or the sheet part of a reference
            out += formula.mid(i, end - i);
            i = end;
            continue;
        }
        auto moveCol = [&](const QString &dollar, const QString &letters, bool *bad) {
            // A dollar sign pins its part. Moved by two rows and one column, "A1+$B2" becomes
            // "B3+$B4".
            if (!dollar.isEmpty())
                return dollar + letters;
            const int col = XlsxReader::columnNumber(letters) + dCol;
            if (col < 1 || col > 16384)
                *bad = true;
            return XlsxReader::columnName(col);
        };
        auto moveRow = [&](const QString &dollar, const QString &digits, bool *bad) {
            if (!dollar.isEmpty())
                return dollar + digits;
            const int row = digits.toInt() + dRow;
            if (row < 1 || row > 1048576)
                *bad = true;
            return QString::number(row);
        };
        bool bad = false;
        QString moved;
        // Which group holds text tells which of the three forms matched.
        if (m.capturedLength(2) > 0) {
            if (XlsxReader::columnNumber(m.captured(2)) > 16384) { // a name such as ABCD1 is no reference
                out += formula.mid(i, end - i);
                i = end;
                continue;
            }
            moved = moveCol(m.captured(1), m.captured(2).toUpper(), &bad) + moveRow(m.captured(3), m.captured(4), &bad);
        } else if (m.capturedLength(6) > 0) {
            moved = moveCol(m.captured(5), m.captured(6).toUpper(), &bad) + QLatin1Char(':') + moveCol(m.captured(7), m.captured(8).toUpper(), &bad);
        } else {
            moved = moveRow(m.captured(9), m.captured(10), &bad) + QLatin1Char(':') + moveRow(m.captured(11), m.captured(12), &bad);
        }
        // One part off the sheet spoils the whole reference: A1 moved up by a row becomes #REF!,
        // and so does A1:C1's counterpart A:C when a column leaves the sheet.
        out += bad ? QStringLiteral("#REF!") : moved;
        i = end;
    }
    return out;
}

} // namespace

// ---- XlsxSheet ----

const XlsxCell *XlsxSheet::cell(int row, int column) const
{
    // The index gives a position in m_cells, so the pointer returned belongs to the sheet and
    // lasts no longer than its list of cells stays unchanged.
    const auto it = m_index.constFind(cellKey(row, column));
    return it == m_index.constEnd() ? nullptr : &m_cells[*it];
}

void XlsxSheet::setResult(int row, int column, double value, const QString &shown)
{
    const auto it = m_index.constFind(cellKey(row, column));
    // Only a cell the sheet already holds can take a result; no cell is added.
    if (it == m_index.constEnd())
        return;
    XlsxCell &c = m_cells[*it];
    c.kind = XlsxCell::Kind::Number;
    c.number = value;
    // Seventeen significant digits are enough to read the same double back.
    c.raw = QString::number(value, 'g', 17);
    c.text = shown;
    // The formula and number format stay; only this mark goes, since the cell now has a value.
    c.formulaWithoutResult = false;
}

QString XlsxSheet::text(int row, int column) const
{
    const XlsxCell *c = cell(row, column);
    return c ? c->text : QString();
}

// Gives a block with tabs between the columns and a line end after each row, the last one too. A
// missing cell leaves an empty field, so the columns stay aligned.
QString XlsxSheet::rangeText(int firstRow, int firstColumn, int lastRow, int lastColumn) const
{
    QString out;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (c > firstColumn)
                out += QLatin1Char('\t');
            out += text(r, c);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

// ---- XlsxReader ----

struct XlsxReader::Private {
    struct SheetEntry {
        QString name;
        // The part's name within the archive, already resolved from the relationship.
        QString part;
        bool hidden = false;
    };

    // Owned here: opened by open, given up by close, and null while no file is open.
    zip_t *zip = nullptr;
    QString path;
    QString error;
    QVector<SheetEntry> sheets;
    QStringList sharedStrings;
    // The position in this list is what a cell's style attribute refers to.
    QVector<int> xfFormats; // cell style index -> number format id
    QHash<int, QString> customFormats;
    bool date1904 = false;
    bool fullCalcOnLoad = false;
    QChar dec = QLatin1Char('.');
    QChar grp = QLatin1Char(',');

    bool hasPart(const QString &name) const
    {
        return zip && zip_name_locate(zip, name.toUtf8().constData(), 0) >= 0;
    }

    // Gives a part's bytes, or nothing when the part is missing or cannot be read; callers take an
    // empty result as absent. An exact name is tried before one that differs in case.
    QByteArray read(const QString &name) const
    {
        if (!zip)
            return QByteArray();
        zip_int64_t idx = zip_name_locate(zip, name.toUtf8().constData(), 0);
        if (idx < 0)
            idx = zip_name_locate(zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (idx < 0)
            return QByteArray();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(idx), 0, &st) != 0)
            return QByteArray();
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(idx), 0);
        if (!f)
            return QByteArray();
        QByteArray data;
        // The stated size only reserves room; the loop below goes on until the data ends.
        if (st.valid & ZIP_STAT_SIZE)
            data.reserve(qsizetype(st.size));
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            data.append(buf, qsizetype(n));
        zip_fclose(f);
        // A read error part of the way throws away what was read, so a cut-off part is not taken
        // for a whole one.
        return n < 0 ? QByteArray() : data;
    }

    const SheetEntry *find(const QString &name) const
    {
        for (const auto &s : sheets)
            if (s.name == name)
                return &s;
        for (const auto &s : sheets)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }

    QString formatCode(int id) const
    {
        const auto it = customFormats.constFind(id);
        // The workbook's own formats come before the built-in ones, and an unknown id is shown as
        // General.
        if (it != customFormats.constEnd())
            return *it;
        const QString b = XlsxReader::builtInFormat(id);
        return b.isEmpty() ? QStringLiteral("General") : b;
    }

    void readStrings(const QByteArray &xml)
    {
        QXmlStreamReader x(xml);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                sharedStrings << readRichText(x);
    }

    void readStyles(const QByteArray &xml)
    {
        QXmlStreamReader x(xml);
        // Style sheets also hold <xf> elements outside cellXfs; counting those would shift the
        // indexes the cells use.
        bool inCellXfs = false;
        while (!x.atEnd()) {
            const auto tok = x.readNext();
            if (tok == QXmlStreamReader::StartElement) {
                const auto a = x.attributes();
                if (x.name() == u"numFmt") {
                    customFormats.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                } else if (x.name() == u"cellXfs") {
                    inCellXfs = true;
                } else if (x.name() == u"xf" && inCellXfs) {
                    xfFormats << a.value(QLatin1String("numFmtId")).toInt();
                }
            } else if (tok == QXmlStreamReader::EndElement && x.name() == u"cellXfs") {
                inCellXfs = false;
            }
        }
    }
};

XlsxReader::XlsxReader() : d(std::make_unique<Private>()) {}

XlsxReader::~XlsxReader()
{
    close();
}

// Leaves the error text and the separators alone: open sets its error before calling this, and the
// separators are the caller's choice, kept from one file to the next.
void XlsxReader::close()
{
    if (d->zip)
        zip_discard(d->zip); // opened read-only: nothing to write back
    d->zip = nullptr;
    d->path.clear();
    d->sheets.clear();
    d->sharedStrings.clear();
    d->xfFormats.clear();
    d->customFormats.clear();
    d->date1904 = false;
    d->fullCalcOnLoad = false;
}

bool XlsxReader::open(const QString &path)
{
    close();
    d->error.clear();
    int err = 0;
    d->zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!d->zip) {
        // Libzip gives only a code when opening fails, so an error object is made just to get its
        // message.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        d->error = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    d->path = path;

    // The package names its workbook part; older writers leave that out.
    QString workbookPart;
    for (const auto &rel : readRelationships(d->read(QStringLiteral("_rels/.rels")), QString()))
        if (endsWith(rel.type, "/officeDocument"))
            workbookPart = rel.target;
    // Also used when the relationship names a part that the archive does not hold.
    if (workbookPart.isEmpty() || !d->hasPart(workbookPart))
        workbookPart = QStringLiteral("xl/workbook.xml");
    const QByteArray workbook = d->read(workbookPart);
    if (workbook.isEmpty()) {
        d->error = QStringLiteral("No workbook in %1").arg(path);
        close();
        return false;
    }
    const auto rels = readRelationships(d->read(relsPartOf(workbookPart)), workbookPart);
    // The strings and styles have to be in place before sheet() is called. Their order does not
    // matter, and a workbook without them leaves the tables empty.
    for (const auto &rel : rels) {
        if (endsWith(rel.type, "/sharedStrings"))
            d->readStrings(d->read(rel.target));
        else if (endsWith(rel.type, "/styles"))
            d->readStyles(d->read(rel.target));
    }

    QXmlStreamReader x(workbook);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == u"workbookPr") {
            const auto v = a.value(QLatin1String("date1904"));
            d->date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (x.name() == u"calcPr") {
            const auto v = a.value(QLatin1String("fullCalcOnLoad"));
            d->fullCalcOnLoad = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (x.name() == u"sheet") {
            const auto rel = rels.value(namespacedAttribute(a, "id"));
            // Chart sheets and the like have another type and are left out; an id without a
            // relationship gives an empty type and goes the same way.
            if (!endsWith(rel.type, "/worksheet"))
                continue;
            const auto state = a.value(QLatin1String("state"));
            // Hidden and very hidden sheets are treated alike.
            d->sheets.push_back({a.value(QLatin1String("name")).toString(), rel.target,
                                 state == QLatin1String("hidden") || state == QLatin1String("veryHidden")});
        }
    }
    // A workbook part that breaks off is refused whole, as the list of sheets could be incomplete.
    if (x.hasError()) {
        d->error = QStringLiteral("Unreadable workbook in %1: %2").arg(path, x.errorString());
        close();
        return false;
    }
    return true;
}

bool XlsxReader::isOpen() const
{
    return d->zip != nullptr;
}

QString XlsxReader::errorString() const
{
    return d->error;
}

QString XlsxReader::fileName() const
{
    return d->path;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const auto &s : d->sheets)
        names << s.name;
    return names;
}

bool XlsxReader::hasSheet(const QString &name) const
{
    return d->find(name) != nullptr;
}

bool XlsxReader::uses1904Dates() const
{
    return d->date1904;
}

bool XlsxReader::asksToBeComputed() const
{
    return d->fullCalcOnLoad;
}

bool XlsxReader::hasMacros() const
{
    return d->hasPart(QStringLiteral("xl/vbaProject.bin"));
}

QByteArray XlsxReader::part(const QString &partName) const
{
    return d->read(partName);
}

// Used when sheet() makes its texts, so it must be set before; sheets already read keep theirs.
void XlsxReader::setDecimalSeparator(QChar c)
{
    d->dec = c;
}

QChar XlsxReader::decimalSeparator() const
{
    return d->dec;
}

void XlsxReader::setGroupSeparator(QChar c)
{
    d->grp = c;
}

QChar XlsxReader::groupSeparator() const
{
    return d->grp;
}

QDateTime XlsxReader::toDateTime(double serial) const
{
    return toDateTime(serial, d->date1904);
}

QDateTime XlsxReader::toDateTime(double serial, bool date1904)
{
    // Values that are not finite, negative or above the limit give an invalid QDateTime.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return QDateTime();
    // Rounded to whole seconds before the split, so a carry moves into the day: 46056.5 becomes 3
    // February 2026, 12:00.
    const qint64 secs = std::llround(serial * 86400.0);
    const qint64 days = secs / 86400;
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else
        date = QDate(1899, 12, 31).addDays(days);
    return QDateTime(date, QTime(0, 0).addSecs(int(secs % 86400)));
}

// Parses the sheet's part anew on each call and returns a copy of its own. Nothing comes back for
// an unknown name, an empty part or broken XML.
std::optional<XlsxSheet> XlsxReader::sheet(const QString &name) const
{
    const Private::SheetEntry *entry = d->find(name);
    if (!entry)
        return std::nullopt;
    const QByteArray xml = d->read(entry->part);
    if (xml.isEmpty())
        return std::nullopt;

    XlsxSheet sheet;
    sheet.m_name = entry->name;
    sheet.m_hidden = entry->hidden;

    struct SharedFormula {
        QString text;
        int row, column;
    };
    // First cells of shared formulas by their si number. They are stored as they are met, so the
    // cell with the text has to come before those that only refer to it.
    QHash<QString, SharedFormula> shared;

    QXmlStreamReader x(xml);
    // The position of the last row or cell met, from which elements without an address of their
    // own are placed.
    int row = 0, column = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            const auto r = x.attributes().value(QLatin1String("r"));
            // A row without a number follows the one before; the limit keeps the addition from
            // overflowing after a huge one.
            row = r.isEmpty() ? qMin(row, INT_MAX - 1) + 1 : r.toInt();
            column = 0;
            continue;
        }
        if (x.name() == u"mergeCell") {
            sheet.m_merged << x.attributes().value(QLatin1String("ref")).toString();
            continue;
        }
        if (x.name() != u"c")
            continue;

        const auto a = x.attributes();
        const QString ref = a.value(QLatin1String("r")).toString();
        // A cell without a readable address goes one column to the right of the one before it.
        int cr = row, cc = column + 1;
        if (!ref.isEmpty() && !parseCellReference(ref, &cr, &cc)) {
            cr = row;
            cc = column + 1;
        }
        row = cr;
        column = cc;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();

        XlsxCell cell;
        cell.row = cr;
        cell.column = cc;
        // A style index outside the table falls back to format 0, which is General.
        const int fmtId = style >= 0 && style < d->xfFormats.size() ? d->xfFormats[style] : 0;
        cell.numberFormatId = fmtId;
        cell.numberFormat = d->formatCode(fmtId);

        QString value;
        bool hasValue = false, hasInline = false;
        QString inlineText;
        // Reads on to the cell's own end tag, so the outer loop continues with the next cell.
        while (!x.atEnd()) {
            const auto tok = x.readNext();
            if (tok == QXmlStreamReader::EndElement && x.name() == u"c")
                break;
            if (tok != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"v") {
                value = x.readElementText();
                hasValue = true;
            } else if (x.name() == u"is") {
                inlineText = readRichText(x);
                hasInline = true;
            } else if (x.name() == u"f") {
                const auto fa = x.attributes();
                const QString ft = fa.value(QLatin1String("t")).toString();
                const QString si = fa.value(QLatin1String("si")).toString();
                const QString text = x.readElementText();
                cell.isArrayFormula = ft == QLatin1String("array");
                if (ft == QLatin1String("shared")) {
                    // Only the first cell of a shared formula carries the text. With "A2+B2" in
                    // C2, a cell C5 that gives just the number gets the text moved down three
                    // rows: "A5+B5".
                    if (!text.isEmpty()) {
                        shared.insert(si, {text, cr, cc});
                        cell.formula = text;
                    } else if (shared.contains(si)) {
                        const auto &m = shared[si];
                        cell.formula = shiftFormula(m.text, cr - m.row, cc - m.column);
                    }
                } else {
                    cell.formula = text;
                }
            }
        }

        // The type attribute tells how the value is stored: an index into the shared strings, text
        // in the cell, a formula's text, a boolean, an error or an ISO date. Anything else is read
        // as a number.
        if (type == QLatin1String("s")) {
            if (hasValue) {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (ok && i >= 0 && i < d->sharedStrings.size()) {
                    cell.kind = XlsxCell::Kind::Text;
                    cell.raw = cell.text = d->sharedStrings[i];
                }
            }
        } else if (type == QLatin1String("inlineStr")) {
            if (hasInline) {
                cell.kind = XlsxCell::Kind::Text;
                cell.raw = cell.text = inlineText;
            }
        } else if (type == QLatin1String("str")) {
            if (hasValue) {
                cell.kind = XlsxCell::Kind::Text;
                cell.raw = cell.text = decodeEscapes(value);
            }
        } else if (type == QLatin1String("b")) {
            if (hasValue) {
                cell.kind = XlsxCell::Kind::Boolean;
                cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
                cell.raw = cell.number ? QStringLiteral("1") : QStringLiteral("0");
                cell.text = cell.number ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            }
        } else if (type == QLatin1String("e")) {
            if (hasValue) {
                cell.kind = XlsxCell::Kind::Error;
                cell.raw = cell.text = value;
            }
        } else if (type == QLatin1String("d")) {
            // An ISO date in place of a serial number.
            QDateTime dt = QDateTime::fromString(value, Qt::ISODateWithMs);
            // Text the date-time form does not accept is tried as a date alone, at midnight.
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
            if (hasValue && dt.isValid()) {
                const QDate base = d->date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
                cell.kind = XlsxCell::Kind::Number;
                // Days since the base date plus the part of the day: 2026-02-03T12:00:00 becomes
                // 46056.5 in the 1900 system.
                cell.number = double(base.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
                cell.raw = QString::number(cell.number, 'g', 17);
                // The file says the value is a date, so a format that would show a bare number is
                // replaced.
                if (!isDateFormat(cell.numberFormat))
                    cell.numberFormat = QStringLiteral("d.m.yyyy");
                cell.isDate = true;
                cell.text = formatNumber(cell.number, cell.numberFormat, d->dec, d->grp, d->date1904);
            }
        } else if (hasValue && !value.trimmed().isEmpty()) {
            bool ok = false;
            const double v = value.trimmed().toDouble(&ok);
            // Conversion also accepts words such as "inf" and "nan", which the second test turns
            // away.
            if (ok && std::isfinite(v)) {
                cell.kind = XlsxCell::Kind::Number;
                cell.number = v;
                // Keeps the digits as the file has them rather than as a double would print them.
                cell.raw = value.trimmed();
                cell.isDate = isDateFormat(cell.numberFormat);
                cell.text = formatNumber(v, cell.numberFormat, d->dec, d->grp, d->date1904);
            } else {
                // Read as empty, it would pass for a cell the user left blank.
                cell.raw = value;
                sheet.m_damaged.push_back(cell);
                continue;
            }
        }
        // Marks a formula whose value the file does not hold, so that its empty text is not taken
        // for a result.
        cell.formulaWithoutResult = cell.hasFormula() && cell.kind == XlsxCell::Kind::Empty;

        if (cell.kind == XlsxCell::Kind::Empty && !cell.hasFormula())
            continue; // a styled blank
        // The position has to be taken before the cell is added. If an address occurs twice, the
        // index leads to the later cell.
        sheet.m_index.insert(cellKey(cr, cc), int(sheet.m_cells.size()));
        sheet.m_cells.push_back(cell);
        sheet.m_lastRow = qMax(sheet.m_lastRow, cr);
        sheet.m_lastColumn = qMax(sheet.m_lastColumn, cc);
    }
    // Broken XML gives no sheet at all rather than the cells read up to the break.
    if (x.hasError())
        return std::nullopt;
    return sheet;
}

QString XlsxReader::columnName(int column)
{
    QString name;
    while (column > 0) {
        // Letters count from 1 with no zero among them, hence the step down by one: 28 gives B and
        // leaves 1, which gives A, so the name is "AB". Zero and below give an empty name.
        const int rem = (column - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

int XlsxReader::columnNumber(const QString &letters)
{
    if (letters.isEmpty())
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        // The reverse of columnName: "AB" is 1 * 26 + 2 = 28. Anything but the letters A to Z
        // gives 0, which callers take as no column.
        n = n * 26 + (u.unicode() - u'A' + 1);
        // Stops long before the number could overflow an int, however long the text is.
        if (n > 1000000)
            return 0;
    }
    return n;
}

QString XlsxReader::moveFormula(const QString &formula, int rows, int columns)
{
    return shiftFormula(formula, rows, columns);
}

bool XlsxReader::parseCellReference(const QString &reference, int *row, int *column)
{
    // Matches the whole text, so a range such as "A1:B2" is refused; dollar signs are allowed and
    // ignored.
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(reference.trimmed());
    if (!m.hasMatch())
        return false;
    const int c = columnNumber(m.captured(1));
    const int r = m.captured(2).toInt();
    if (c < 1 || r < 1)
        return false;
    // Either pointer may be null, and both targets are left untouched when the reference is
    // refused.
    if (row)
        *row = r;
    if (column)
        *column = c;
    return true;
}

QString XlsxReader::builtInFormat(int id)
{
    // The program shows its short date by the user's settings; these workbooks
    // are made on Icelandic machines, so day first with points.
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?" "?/?" "?");
    case 14: return QStringLiteral("d.m.yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("d.m.yyyy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default:
        // The East Asian date ids
        if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return QStringLiteral("d.m.yyyy");
        return QString();
    }
}

bool XlsxReader::isDateFormat(const QString &formatCode)
{
    const QStringList sections = splitSections(formatCode);
    // The first section, the one for positive values, decides for the whole format.
    const auto toks = tokenize(sections.value(0));
    return !isGeneralSection(toks) && tokensAreDate(toks);
}

bool XlsxReader::isPercentFormat(const QString &formatCode)
{
    for (const auto &t : tokenize(splitSections(formatCode).value(0)))
        if (t.kind == FormatToken::Char && t.text == u"%")
            return true;
    return false;
}

QString XlsxReader::formatNumber(double value, const QString &formatCode, QChar decimalSeparator, QChar groupSeparator,
                                 bool date1904)
{
    // Tested first, since the digit helpers would show an infinity as zero.
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    const QStringList sections = splitSections(formatCode.isEmpty() ? QStringLiteral("General") : formatCode);
    QString section = sections[0];
    bool minus = value < 0;
    // With two sections a negative value uses the second: -5 in "0;(0)" shows as (5). With one
    // section the minus is added by the code below.
    if (sections.size() >= 2 && value < 0) {
        section = sections[1];
        minus = false; // the negative section writes its own sign, if any
    } else if (sections.size() >= 3 && value == 0) {
        section = sections[2];
    }
    const auto toks = tokenize(section);
    // A lone "@" is a text format, and a number in it shows as in General.
    if (isGeneralSection(toks) || (toks.size() == 1 && toks[0].kind == FormatToken::Char && toks[0].text == u"@")) {
        // Formatted without its sign, so that the minus flag alone decides whether one shows; a
        // zero gets none.
        QString g = formatGeneral(std::fabs(value), decimalSeparator);
        return (minus && g != u"0" ? QStringLiteral("-") : QString()) + g;
    }
    if (tokensAreDate(toks)) {
        // A value that cannot be a serial date is shown as a plain number.
        if (value < 0 || value > 2958466)
            return formatGeneral(value, decimalSeparator);
        return formatDateSection(value, toks, date1904, decimalSeparator);
    }
    // Must come after the date test, because a date code such as "d/m/yyyy" has slashes as well.
    for (const auto &t : toks)
        if (t.kind == FormatToken::Char && t.text == u"/")
            return formatGeneral(value, decimalSeparator); // fractions are shown as General here
    return formatNumberSection(value, toks, minus, decimalSeparator, groupSeparator);
}

} // namespace korvall
