#include "dateedit.h"

#include "cellformat.h"

#include <QDate>

namespace korvall {

DateEdit::DateEdit(QWidget *parent)
    : InputEdit(parent)
{
    setDateSign(u'.');
}

void DateEdit::setDateSign(QChar c)
{
    const QString v = value();
    sign_ = c;
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb<>!\\[]{};");
    const QString s = meta.contains(c) ? QStringLiteral("\\") + c : QString(c);
    setInputMask(QStringLiteral("00") + s + QStringLiteral("00") + s + QStringLiteral("0000; "));
    setValue(v);
}

void DateEdit::setRange(const QString &minMmddyyyy, const QString &maxMmddyyyy)
{
    min_ = minMmddyyyy;
    max_ = maxMmddyyyy;
}

QString DateEdit::value() const
{
    bool ok = false;
    const QString v = cell::dateValue(displayText(), sign_, &ok);
    return ok ? v : QString();
}

void DateEdit::setValue(const QString &v)
{
    if (v.size() == 8)
        setText(cell::dateShown(v, sign_));
    else
        setText(QString());
}

QDate DateEdit::date() const
{
    const QString v = value();
    if (v.isEmpty())
        return {};
    return QDate(v.mid(4, 4).toInt(), v.left(2).toInt(), v.mid(2, 2).toInt());
}

void DateEdit::setDate(const QDate &d)
{
    setValue(d.isValid() ? d.toString(QStringLiteral("MMddyyyy")) : QString());
}

bool DateEdit::isAcceptable() const
{
    QString digits;
    for (QChar c : displayText())
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return true;
    const QString v = value();
    if (v.isEmpty())
        return false;
    CellFormat f = CellFormat::date();
    f.minDate = min_;
    f.maxDate = max_;
    return cell::dateInRange(f, v);
}

} // namespace korvall
