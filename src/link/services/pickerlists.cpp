#include "pickerlists.h"

#include "ansi.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "messages.h"
#include "payload.h"
#include "textutils.h"
#include "msgbox.h"

#include <cmath>
#include <limits>

namespace korvall {

namespace {

// The number a code begins with, blanks and tabs inside it ignored ("070\tKjallari"
// gives 70); false when it begins with no digit or the number does not fit.
bool leadingCode(const QString &code, int32_t &value)
{
    QString t;
    for (QChar c : code) {
        if (!c.isSpace())
            t.append(c);
    }
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    bool digits = i > digitsStart;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        const qsizetype fractionStart = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
        digits = digits || i > fractionStart;
    }
    if (!digits)
        return false;
    bool ok = false;
    QString number = t.left(i);
    if (number.endsWith(u'.'))
        number.chop(1);
    const double d = std::nearbyint(number.toDouble(&ok));
    if (!ok || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(d);
    return true;
}

} // namespace

QString usageItem(const QString &line)
{
    return line.left(3).leftJustified(3) + QLatin1Char('\t') + line.mid(3, 22).leftJustified(22);
}

QString settlementItem(const SettlementLine &s)
{
    return s.municipality + QLatin1Char('-') + s.settlement + QStringLiteral(" :") + s.name;
}

namespace {

// The picker lists go to the link library directly, as the windows that show the
// library's own failure text do: the idle timer is off during the call, and the
// status line and idle count are left alone. Link failure: the library's text in an
// information box; an SQL failure: the program's SQL message.
bool directList(int32_t code, const Payload &payload, int lineLength, QStringList &lines)
{
    lines.clear();
    switch (sendDirect(code, payload, gListaflagg)) {
    case DirectCall::Accepted:
        break;
    case DirectCall::Refused:
        SynaSqlskilabod(105);
        return false;
    case DirectCall::LinkFailed:
        showLinkFailure();
        return false;
    case DirectCall::FieldRefused:
        return false;
    }
    QByteArray buffer;
    buffer.resize(qMax(lineLength, 256));
    while (lesaQz(gTengi, buffer.data(), int32_t(buffer.size())) == 0) {
        const qsizetype end = buffer.indexOf('\0');
        lines.append(fromAnsi(QByteArrayView(buffer.constData(), end < 0 ? buffer.size() : end)));
    }
    return true;
}

} // namespace

bool readUsageLines(int first, int last, QStringList &items)
{
    if (!directList(LISTA_NOTKUN, Payload().key(first).key(last), 80, items))
        return false;
    for (QString &item : items)
        item = usageItem(item);
    return true;
}

bool readSettlements(QList<SettlementLine> &lines)
{
    lines.clear();
    QStringList raw;
    if (!directList(LISTA_SVEITARFELOG_BYGGDIR, Payload(), 256, raw))
        return false;
    for (const QString &line : raw)
        lines.append({FaSvid(line, 1), FaSvid(line, 2), FaSvid(line, 3)});
    return true;
}

PickerChoice pickerChoice(const QString &line, bool settlementList)
{
    PickerChoice choice;
    QString code;
    if (!line.contains(QLatin1Char(':'))) {
        code = line.left(3);
        choice.text = line.right(22).trimmed();
    } else {
        const QStringList parts = line.split(QLatin1Char(':'));
        code = parts.at(0).trimmed();
        choice.text = parts.at(1).trimmed();
        if (settlementList) {
            choice.setsCode = false;
            choice.settlementKey = code;
            choice.written = code;
            return choice;
        }
    }
    int32_t value = 0;
    if (leadingCode(code, value)) {
        choice.code = value;
        choice.written = QString::number(value);
    } else {
        // A code that is no number (such as "A1") is the code itself.
        choice.code = 0;
        choice.written = code.trimmed();
    }
    return choice;
}

void showLinkFailure()
{
    QByteArray text;
    bodQz(text);
    gVilluBod = fromAnsi(text);
    SynaSkilabod(gVilluBod, 64);
}

} // namespace korvall
