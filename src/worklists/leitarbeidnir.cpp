/*
 * Decides which register search a window's fields ask for, and runs the street-name search batch
 * by batch. A next batch starts at the key naestiUpphafslykill() makes from the last row;
 * leitaGotu() fetches its lines, and nyHeiti() drops those the list already holds. The caller
 * keeps the held set between batches.
 */
#include "leitarbeidnir.h"

#include "faerslur.h"
#include "frame.h"
#include "textutils.h"

namespace {

constexpr int kMinNumberLength = 6;
constexpr int kFullKeyLength = 14;

QString cleaned(QString text)
{
    return FjarlaegjaSemikommur(text);
}

} // namespace

SearchChoice chooseSearch(const QString &street, const QString &number, const QString &locationKey)
{
    SearchChoice c;
    const QString s = cleaned(street).trimmed();
    if (!s.isEmpty()) {
        c.kind = SearchChoice::StreetName;
        c.text = s;
        return c;
    }
    const QString n = cleaned(number).trimmed();
    if (!n.isEmpty()) {
        // A short number ends the choice here: "12345" is refused even when the location key is
        // filled.
        if (n.size() < kMinNumberLength) {
            c.refusal = QStringLiteral("Ekki rétt númer");
            return c;
        }
        c.kind = SearchChoice::Number;
        c.text = n;
        return c;
    }
    QString key = cleaned(locationKey).trimmed();
    if (key.isEmpty()) {
        c.refusal = QStringLiteral("Vantar skilyrði");
        return c;
    }
    // "100001" is sent as "100001*", while a key of 14 characters goes as it is.
    if (key.size() < kFullKeyLength)
        key += QLatin1Char('*');
    c.kind = SearchChoice::LocationKey;
    c.text = key;
    return c;
}

korvall::Payload leitaGotuPayload(const QString &area, const QString &text, const QString &start)
{
    // The texts are cleaned before they are trimmed: a ";" at an end leaves no blank.
    return korvall::Payload()
        .key(area)
        .text(cleaned(text).trimmed())
        .text(cleaned(start).trimmed())
        .key(QStringLiteral("1"));
}

QString naestiUpphafslykill(const QString &lastName)
{
    const qsizetype blank = lastName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return lastName;
    const QString name = lastName.left(blank);
    QString number = lastName.mid(blank + 1).trimmed();
    bool numeric = false;
    // "13 A" fails the conversion as a whole, so it is not counted on.
    const qlonglong n = number.toLongLong(&numeric);
    if (numeric)
        number = QString::number(n + 1);
    return name + QLatin1Char(' ') + number;
}

GotuSvar leitaGotu(const QString &text, const QString &start)
{
    GotuSvar svar;
    svar.result = SendaBeidni(LEITA_GOTU, leitaGotuPayload(gValinSvfn, text, start), gListaflagg);
    if (svar.result != 0)
        return svar;
    QString line;
    // Any result but 0 from LesaLinu ends the batch; svar.result stays 0.
    while (LesaLinu(line, 256) == 0)
        svar.lines.append(Heitalina::fromLine(line));
    return svar;
}

QString heitiLykill(const QString &landnr, const QString &heinum)
{
    // The bar keeps pairs apart: "12" and "3" give "12|3", "1" and "23" give "1|23".
    return landnr + QLatin1Char('|') + heinum;
}

QList<Heitalina> nyHeiti(const QList<Heitalina> &lines, QSet<QString> &held)
{
    QList<Heitalina> out;
    for (const Heitalina &h : lines) {
        const QString key = heitiLykill(h.Landnr, h.Heinum);
        if (held.contains(key))
            continue;
        // Entered inside the loop, so a name repeated within one batch is dropped too.
        held.insert(key);
        out.append(h);
    }
    return out;
}
