#include "numberedit.h"

#include "cellformat.h"
#include "inputcharacters.h"

#include <QKeyEvent>
#include <cmath>

namespace korvall {

NumberEdit::NumberEdit(QWidget *parent)
    : InputEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

NumberEdit::NumberEdit(Kind kind, QWidget *parent)
    : NumberEdit(parent)
{
    setKind(kind);
}

void NumberEdit::setKind(Kind k)
{
    kind_ = k;
    if (k == Integer)
        decimals_ = 0;
    if (k == Currency) {
        decimals_ = 2;
        thousands_ = true;
    }
}

void NumberEdit::setDecimals(int d) { decimals_ = kind_ == Integer ? 0 : std::max(0, d); }
void NumberEdit::setRange(double minimum, double maximum)
{
    min_ = minimum;
    max_ = maximum;
}
void NumberEdit::setDecimalSign(QChar c) { decimalSign_ = c; }
void NumberEdit::setThousandsSign(QChar c) { thousandsSign_ = c; }
void NumberEdit::setThousands(bool on) { thousands_ = on; }

bool NumberEdit::read(double *v) const
{
    CellFormat f = kind_ == Integer ? CellFormat::integer(min_, max_) : CellFormat::number(decimals_, min_, max_, thousands_);
    f.decimalSign = decimalSign_;
    f.thousandsSign = thousandsSign_;
    f.thousands = thousands_;
    bool ok = false;
    const QString canon = cell::canonicalNumber(f, text(), &ok);
    if (!ok)
        return false;
    *v = canon.toDouble();
    return true;
}

QString NumberEdit::format(double v) const
{
    CellFormat f = kind_ == Integer ? CellFormat::integer(min_, max_) : CellFormat::number(decimals_, min_, max_, thousands_);
    f.decimalSign = decimalSign_;
    f.thousandsSign = thousandsSign_;
    f.thousands = thousands_;
    return cell::displayText(f, QString::number(v, 'f', decimals_));
}

bool NumberEdit::isNull() const { return text().trimmed().isEmpty(); }

double NumberEdit::value() const
{
    double v = 0;
    return read(&v) ? v : 0;
}

qint64 NumberEdit::intValue() const { return qint64(std::llround(value())); }

void NumberEdit::setValue(double v) { setText(format(v)); }
void NumberEdit::setNull() { clear(); }

QString NumberEdit::unformattedText() const
{
    double v = 0;
    if (!read(&v))
        return {};
    QString s = QString::number(v, 'f', decimals_);
    return s;
}

bool NumberEdit::isAcceptable() const
{
    if (isNull())
        return allowNull_;
    double v = 0;
    return read(&v) && v >= min_ && v <= max_;
}

void NumberEdit::leftField()
{
    double v = 0;
    if (!isNull() && read(&v))
        setText(format(v));
}

bool NumberEdit::takesChar(QChar c) const
{
    const bool sign = c == u'-' && min_ < 0;
    const bool point = kind_ != Integer && (c == u',' || c == u'.');
    return (c >= u'0' && c <= u'9') || sign || point;
}

std::optional<QString> NumberEdit::acceptInsert(const QString &text) const
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (takesChar(c))
            kept += c;
    return kept;
}

void NumberEdit::keyPressEvent(QKeyEvent *e)
{
    // Only what can be part of a number is taken; control keys pass.
    const QString t = keyInsertion(e);
    if (!t.isEmpty()) {
        if (!takesChar(t[0])) {
            e->accept();
            return;
        }
    }
    InputEdit::keyPressEvent(e);
}

} // namespace korvall
