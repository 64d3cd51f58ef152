#include "maskededit.h"

#include "ansi.h"
#include "cellformat.h"
#include "inputcharacters.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace korvall {

namespace {
// Our mask syntax in Qt's input-mask syntax. Every position is optional, so a field
// can be left partly filled and read back as typed.
QString qtMask(const QString &mask)
{
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb<>!\\[]{}");
    QString out;
    bool upper = false;
    for (QChar m : mask) {
        if (m == u'U') {
            if (!upper)
                out += u'>';
            upper = true;
            out += u'a';
            continue;
        }
        if (upper) {
            out += u'!';
            upper = false;
        }
        if (m == u'9')
            out += u'0';
        else if (m == u'X')
            out += u'x';
        else if (m == u'A')
            out += u'n';
        else {
            if (meta.contains(m))
                out += u'\\';
            out += m;
        }
    }
    return out + QStringLiteral("; ");
}
} // namespace

MaskedEdit::MaskedEdit(QWidget *parent)
    : InputEdit(parent)
{
}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent)
    : InputEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    const QString raw = unformattedText();
    mask_ = mask;
    setInputMask(mask.isEmpty() ? QString() : qtMask(mask));
    setFieldText(raw);
}

QString MaskedEdit::unformattedText() const
{
    if (mask_.isEmpty())
        return text();
    const QString shown = displayText();
    QString raw;
    for (int i = 0; i < mask_.size() && i < shown.size(); ++i)
        if (cell::isMaskInputChar(mask_[i]))
            raw += shown[i];
    while (raw.endsWith(u' '))
        raw.chop(1);
    return raw;
}

QString MaskedEdit::displayedText() const
{
    if (mask_.isEmpty())
        return text();
    return cell::maskApply(mask_, unformattedText());
}

void MaskedEdit::setFieldText(const QString &t)
{
    if (mask_.isEmpty()) {
        setText(t);
        return;
    }
    const QString raw = cell::maskStrip(mask_, t);
    QString full;
    int k = 0;
    for (QChar m : mask_) {
        if (cell::isMaskInputChar(m))
            full += k < raw.size() ? raw[k++] : QChar(u' ');
        else
            full += m;
    }
    setText(full);
    // Typing goes on where the typed characters end.
    setCursorPosition(int(cell::maskApply(mask_, raw).size()));
}

int MaskedEdit::typedEnd() const
{
    return int(cell::maskApply(mask_, unformattedText()).size());
}

void MaskedEdit::mousePressEvent(QMouseEvent *e)
{
    InputEdit::mousePressEvent(e);
    // The mask's blanks look like room to type in, but a cursor beyond the typed
    // characters would drop what is typed past the mask's end, or leave blanks before it.
    if (mask_.isEmpty() || e->button() != Qt::LeftButton || hasSelectedText())
        return;
    const int end = typedEnd();
    if (cursorPosition() > end)
        setCursorPosition(end);
}

namespace {
// Whether the mask's place m takes c (the program's rule has refused what no field takes).
bool placeTakes(QChar m, QChar c)
{
    const bool digit = c >= u'0' && c <= u'9';
    switch (m.unicode()) {
    case u'9': return digit;
    case u'U': return c.isLetter() || c == u' ';
    case u'A': return c.isLetter() || digit || c == u' ';
    default: return true;
    }
}

QString placeWord(QChar m)
{
    switch (m.unicode()) {
    case u'9': return QStringLiteral("tölustaf");
    case u'U': return QStringLiteral("bókstaf");
    case u'A': return QStringLiteral("bókstaf eða tölustaf");
    default: return QStringLiteral("tákn");
    }
}
} // namespace

qsizetype MaskedEdit::misplaced(const QString &text, QString *takes) const
{
    qsizetype i = hasSelectedText() ? selectionStart() : cursorPosition();
    int places = 0;
    for (const QChar m : mask_)
        places += cell::isMaskInputChar(m) ? 1 : 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        // A literal typed where the mask has it, or just after it (the toolkit has put
        // the cursor past it), is the mask's own.
        while (i < mask_.size() && !cell::isMaskInputChar(mask_.at(i)) && mask_.at(i) != c)
            ++i;
        if (i < mask_.size() && !cell::isMaskInputChar(mask_.at(i))) {
            ++i;
            continue;
        }
        if (i > 0 && i <= mask_.size() && !cell::isMaskInputChar(mask_.at(i - 1)) && mask_.at(i - 1) == c)
            continue;
        if (i >= mask_.size()) {
            *takes = QStringLiteral("%1 tákn").arg(places);
            return k;
        }
        if (!placeTakes(mask_.at(i), c)) {
            *takes = placeWord(mask_.at(i));
            return k;
        }
        ++i;
    }
    return -1;
}

void MaskedEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = keyInsertion(e);
    if (!mask_.isEmpty() && !t.isEmpty() && !isReadOnly()) {
        // A literal typed where the mask has it, or just after it (the toolkit has put the
        // cursor past it), is the mask's own: typing goes on after it.
        const int at = cursorPosition();
        if (t.size() == 1 && !hasSelectedText()) {
            if (at < mask_.size() && !cell::isMaskInputChar(mask_.at(at)) && mask_.at(at) == t.at(0)) {
                setCursorPosition(at + 1);
                e->accept();
                return;
            }
            if (at > 0 && at <= mask_.size() && !cell::isMaskInputChar(mask_.at(at - 1)) && mask_.at(at - 1) == t.at(0)) {
                e->accept();
                return;
            }
        }
        QString takes;
        if (const qsizetype k = misplaced(t, &takes); k >= 0) {
            refuseOutOfForm(this, wholeCharacterAt(t, k), takes);
            e->accept();
            return;
        }
    }
    InputEdit::keyPressEvent(e);
}

std::optional<QString> MaskedEdit::acceptInsert(const QString &text) const
{
    const std::optional<QString> taken = InputEdit::acceptInsert(text);
    QString takes;
    if (!taken || mask_.isEmpty() || misplaced(*taken, &takes) < 0)
        return taken;
    return std::nullopt;
}

void MaskedEdit::refuseInsert(const QString &text) const
{
    QString takes;
    const qsizetype k = mask_.isEmpty() || holdsRefused(text) ? -1 : misplaced(text, &takes);
    if (k < 0)
        InputEdit::refuseInsert(text);
    else
        refuseOutOfForm(this, wholeCharacterAt(text, k), takes);
}

bool MaskedEdit::isComplete() const
{
    if (mask_.isEmpty())
        return !text().isEmpty();
    const QString shown = displayText();
    for (int i = 0; i < mask_.size(); ++i)
        if (cell::isMaskInputChar(mask_[i]) && (i >= shown.size() || shown[i] == u' '))
            return false;
    return true;
}

} // namespace korvall
