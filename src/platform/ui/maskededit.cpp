#include "maskededit.h"

#include "cellformat.h"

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
