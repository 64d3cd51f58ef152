#include "payload.h"
#include "useraction.h"

#include "answeredrequest.h"
#include "ansi.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "requestdatabase.h"
#include "statusline.h"
#include "textutils.h"

#include <algorithm>

namespace korvall {

bool isForbiddenInKey(QChar c)
{
    const char16_t u = c.unicode();
    return u == kFieldSeparator || isControlChar(u);
}

static QString nonAnsiTail(const QString &character)
{
    return QStringLiteral(" inniheldur stafinn „") + character
        + QStringLiteral("“ sem ekki er hægt að senda í skrána");
}

static QString fieldName(const QString &label)
{
    return label.isEmpty() ? QString() : QStringLiteral(" „") + label + QStringLiteral("“");
}

QString nonAnsiMessage(const QString &label, const QString &character)
{
    return QStringLiteral("Reitur") + fieldName(label) + nonAnsiTail(character);
}

QString forbiddenCharMessage(const QString &label)
{
    return QStringLiteral("Reitur") + fieldName(label) + QStringLiteral(" inniheldur óleyfilegt tákn");
}

QString outOfFormMessage(const QString &label, const QString &takes, const QString &character)
{
    return QStringLiteral("Reitur") + fieldName(label) + QStringLiteral(" tekur aðeins ") + takes
        + QStringLiteral(", ekki „") + character + QStringLiteral("“");
}

bool holdsForbiddenKeyChar(const QString &value)
{
    for (const QChar c : value)
        if (isForbiddenInKey(c))
            return true;
    return false;
}

void Payload::refuse(const QString &label, const QString &character)
{
    m_refused = m_fields;
    m_refusedLabel = label;
    m_refusedChar = character;
    m_refusedTakes.clear();
    m_refusedSaid.clear();
}

// The value as it goes and the first character of it the code page cannot carry
// (empty when none): a letter made of a letter and its marks goes as the one letter
// the code page holds for it.
static QString forCodePage(const QString &value, QString *refused)
{
    *refused = firstNonAnsi(value);
    if (refused->isEmpty())
        return value;
    QString composed = value.normalized(QString::NormalizationForm_C);
    if (composed != value)
        *refused = firstNonAnsi(composed);
    return composed;
}

QString Payload::checkedKey(const QString &value, const QString &label)
{
    ++m_fields;
    if (m_refused != 0)
        return value;
    // Checked as it goes out: composed first, since a character may compose to the
    // separator (U+037E is ";").
    QString c;
    QString sent = forCodePage(value, &c);
    if (holdsForbiddenKeyChar(sent)) {
        refuse(label, QString());
        return sent;
    }
    if (!c.isEmpty())
        refuse(label, c);
    return sent;
}

QString Payload::checkedText(const QString &value, const QString &label)
{
    ++m_fields;
    // Composed first and cleaned after, so that nothing composed into a separator or a
    // control character goes out.
    QString c;
    QString cleaned = forCodePage(value, &c);
    FjarlaegjaSemikommur(cleaned);
    // The control characters of the upper half are blanks too: raw, they would be
    // bytes the code page leaves undefined.
    for (qsizetype i = 0; i < cleaned.size(); ++i)
        if (const char16_t u = cleaned.at(i).unicode(); u >= 0x80 && u <= 0x9F)
            cleaned[i] = QLatin1Char(' ');
    if (m_refused != 0)
        return cleaned;
    if (!c.isEmpty())
        c = firstNonAnsi(cleaned);
    if (!c.isEmpty())
        refuse(label, c);
    return cleaned;
}

Payload &Payload::key(const QString &value, const QString &label)
{
    m_text += checkedKey(value, label);
    m_text += QLatin1Char(';');
    return *this;
}

Payload &Payload::key(int value)
{
    ++m_fields;
    m_text += QString::number(value);
    m_text += QLatin1Char(';');
    return *this;
}

Payload &Payload::key(qint64 value)
{
    ++m_fields;
    m_text += QString::number(value);
    m_text += QLatin1Char(';');
    return *this;
}

Payload &Payload::text(const QString &value, const QString &label)
{
    m_text += checkedText(value, label);
    m_text += QLatin1Char(';');
    return *this;
}

Payload &Payload::fixed(const QString &value, const QString &label)
{
    m_text += checkedKey(value, label);
    return *this;
}

Payload &Payload::fixedText(const QString &value, const QString &label)
{
    m_text += checkedText(value, label);
    return *this;
}

QString Payload::checkedNumber(const QString &value, const RecordField &field)
{
    // The key's own rule first (a separator, a control character or a letter the code
    // page lacks is named as such), then the form.
    const QString sent = checkedKey(value, field.label);
    if (m_refused != 0)
        return sent;
    if (const std::optional<FieldForm::Fault> fault = field.form.judge(sent)) {
        refuse(field.label, fault->character);
        m_refusedTakes = fault->takes;
    }
    return sent;
}

Payload &Payload::number(const QString &value, const RecordField &field)
{
    m_text += checkedNumber(value, field);
    m_text += QLatin1Char(';');
    return *this;
}

Payload &Payload::typedNumber(const QString &typed, const RecordField &field)
{
    // A blank goes as it stands, as number() sends it.
    if (typed.trimmed().isEmpty())
        return number(typed, field);
    QString digits;
    FieldForm::Fault fault;
    if (!readTypedNumber(typed, field.form, &digits, &fault)) {
        // Counted and sent as typed: the request is refused whole.
        m_text += checkedKey(typed, field.label);
        m_text += QLatin1Char(';');
        if (m_refused == 0) {
            refuse(field.label, fault.character);
            m_refusedTakes = fault.takes;
            m_refusedSaid = fault.said;
        }
        return *this;
    }
    return number(digits, field);
}

Payload &Payload::fixedNumber(const QString &value, const RecordField &field)
{
    m_text += checkedNumber(value, field);
    return *this;
}

Payload &Payload::keys(const QStringList &values, const QString &label)
{
    for (const QString &v : values)
        key(v, label);
    return *this;
}

Payload &Payload::add(const Payload &other)
{
    if (m_refused == 0 && other.m_refused > 0) {
        m_refused = m_fields + other.m_refused;
        m_refusedLabel = other.m_refusedLabel;
        m_refusedChar = other.m_refusedChar;
        m_refusedTakes = other.m_refusedTakes;
        m_refusedSaid = other.m_refusedSaid;
    }
    m_fields += other.m_fields;
    m_text += other.m_text;
    return *this;
}

QString Payload::refusalMessage() const
{
    if (m_refused == 0)
        return QString();
    if (!m_refusedSaid.isEmpty())
        return QStringLiteral("Reitur „") + m_refusedLabel + QStringLiteral("“: ") + m_refusedSaid;
    if (!m_refusedTakes.isEmpty())
        return outOfFormMessage(m_refusedLabel.isEmpty() ? QString::number(m_refused) : m_refusedLabel,
                                m_refusedTakes, m_refusedChar);
    const QString name = m_refusedLabel.isEmpty() ? QString::number(m_refused)
                                                  : QStringLiteral("„") + m_refusedLabel + QStringLiteral("“");
    if (!m_refusedChar.isEmpty())
        return QStringLiteral("Reitur ") + name + nonAnsiTail(m_refusedChar);
    return QStringLiteral("Reitur ") + name + QStringLiteral(" inniheldur óleyfilegt tákn");
}

namespace {

// The status record of a request that was not sent: a failure to every caller that
// reads it rather than the result.
void markNotSent()
{
    gSvarstada.set("-1", "-1", "0", "0");
    noteAnsweredRequest(0);
}

} // namespace

void tellFieldRefused(const Payload &payload)
{
    const QString message = payload.refusalMessage();
    markNotSent();
    SkrifaStodulinu(message);
    SynaSkilabod(message, 48);
}

DirectCall sendDirect(int32_t code, const Payload &payload, int32_t flag, bool idleTimer, int32_t length)
{
    if (!useraction::maySend(code))
        return DirectCall::Refused;
    if (payload.isRefused()) {
        const bool refusal = useraction::noteFieldRefused(code);
        tellFieldRefused(payload);
        if (refusal)
            useraction::pinCause();
        return DirectCall::FieldRefused;
    }
    toSendersDatabase(code);
    const QByteArray bytes = toAnsi(payload.toString());
    const int32_t size = length < 0 ? int32_t(bytes.size()) : std::min(length, int32_t(bytes.size()));
    struct Timer
    {
        explicit Timer(bool on) : on(on)
        {
            if (on)
                setIdleTimerActive(false);
        }
        ~Timer()
        {
            if (on)
                setIdleTimerActive(true);
        }
        bool on;
    } timer(idleTimer);
    const int16_t linkResult = beidniQz(gTengi, code, bytes, size, flag, gSvarstada);
    noteAnsweredRequest(code);
    if (linkResult <= 0)
        return DirectCall::LinkFailed;
    const double sql = leadingNumber(gSvarstada.Villukodi());
    const int32_t result = sql == 0 ? int32_t(leadingNumber(gSvarstada.Svarkodi())) : 0;
    // The caller tells a refusal in its own words (it reads a result other than 0 in
    // the status record); one it does not tell is told when its action ends, and
    // nothing more of the action is written.
    if (useraction::noteReply(code, sql, result, false))
        useraction::pinCause();
    return sql == 0 ? DirectCall::Accepted : DirectCall::Refused;
}

} // namespace korvall
