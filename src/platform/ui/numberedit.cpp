#include "numberedit.h"

#include "ansi.h"
#include "cellformat.h"
#include "inputcharacters.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace korvall {

NumberEdit::NumberEdit(QWidget *parent)
    : InputEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A value the field cannot hold keeps the focus, and its cause is told when the
    // user leaves it (the program's own moves of the focus say nothing).
    connect(this, &InputEdit::invalidData, this, [this] {
        const bool byUser = leftBy_ == Qt::TabFocusReason || leftBy_ == Qt::BacktabFocusReason
            || leftBy_ == Qt::MouseFocusReason || leftBy_ == Qt::ShortcutFocusReason;
        if (isNull() || !byUser)
            return;
        if (const std::optional<FieldForm::Fault> fault = typedValueFault(text(), fieldForm())) {
            if (!fault->said.isEmpty())
                refuseSaying(this, fault->said);
            else
                refuseOutOfForm(this, fault->character, fault->takes);
        }
    });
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
    // A sum or a measure keeps the sign it always took; a whole number (a count, a
    // number, a code) takes none unless its range says so.
    if (!rangeSet_)
        min_ = k == Integer ? 0.0 : -2147483648.0;
}

void NumberEdit::setDecimals(int d) { decimals_ = kind_ == Integer ? 0 : std::max(AnyDecimals, d); }
void NumberEdit::setRange(double minimum, double maximum)
{
    min_ = minimum;
    max_ = maximum;
    rangeSet_ = true;
}
void NumberEdit::setDecimalSign(QChar c) { decimalSign_ = c; }
void NumberEdit::setThousandsSign(QChar c) { thousandsSign_ = c; }
void NumberEdit::setThousands(bool on) { thousands_ = on; }

void NumberEdit::setForm(const FieldForm &form)
{
    kind_ = form.kind() == FieldForm::Kind::Whole ? Integer : Double;
    decimals_ = kind_ == Integer ? 0 : form.decimals();
    min_ = form.minimum();
    max_ = form.maximum();
    rangeSet_ = true;
    allowNull_ = !form.isRequired();
}

FieldForm NumberEdit::fieldForm() const
{
    return kind_ == Integer ? FieldForm::whole(min_, max_) : FieldForm::number(decimals_, min_, max_);
}

bool NumberEdit::readDigits(QString *digits) const
{
    FieldForm::Fault fault;
    return readTypedNumber(text(), fieldForm().decimalSign(u'.'), digits, &fault);
}

bool NumberEdit::read(double *v) const
{
    QString digits;
    if (!readDigits(&digits) || digits.isEmpty())
        return false;
    bool ok = false;
    *v = digits.toDouble(&ok);
    return ok;
}

QString NumberEdit::format(double v) const
{
    if (decimals_ == AnyDecimals)
        return QString::number(v, 'g', 15).replace(u'.', decimalSign_);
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
    if (decimals_ == AnyDecimals)
        return QString::number(v, 'g', 17);
    QString s = QString::number(v, 'f', decimals_);
    return s;
}

bool NumberEdit::isAcceptable() const
{
    if (isNull())
        return allowNull_;
    QString digits;
    return readDigits(&digits) && !fieldForm().judge(digits);
}

void NumberEdit::leftField()
{
    double v = 0;
    if (decimals_ == AnyDecimals || isNull() || !read(&v))
        return;
    // Shown in its form; a popup or another window that took the keyboard for a while
    // leaves the selection the keys after it type over.
    const QString shown = format(v);
    if (shown == text())
        return;
    const bool wholeSelected = hasSelectedText() && selectedText() == text();
    setText(shown);
    if (wholeSelected)
        selectAll();
}

bool NumberEdit::takesChar(QChar c) const
{
    const bool sign = c == u'-' && min_ < 0;
    const bool point = kind_ != Integer && (c == u',' || c == u'.' || c == decimalSign_);
    const bool grouping = c == u'.' || (thousands_ && c == thousandsSign_);
    return (c >= u'0' && c <= u'9') || sign || point || grouping;
}

QString NumberEdit::form() const
{
    return kind_ == Integer ? QStringLiteral("heila tölu") : fieldForm().takes();
}

QString NumberEdit::textWith(const QString &inserted) const
{
    QString t = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        t.remove(at, selectedText().size());
    }
    return t.insert(std::clamp<qsizetype>(at, 0, t.size()), inserted);
}

qsizetype NumberEdit::outOfForm(const QString &t, QString *takes) const
{
    qsizetype at = -1;
    if (const std::optional<FieldForm::Fault> fault = typedPrefixFault(t, fieldForm(), &at)) {
        *takes = fault->takes;
        return at;
    }
    return -1;
}

bool NumberEdit::refuses(const QString &inserted, QString *at, QString *takes) const
{
    QString ignored;
    const bool inForm = outOfForm(text(), &ignored) < 0;
    if (inForm) {
        const QString t = textWith(inserted);
        const qsizetype i = outOfForm(t, takes);
        if (i < 0)
            return false;
        // Named as it was put in: the inserted character that has no place, or the
        // first inserted when the place is after it (a sign moved off the start).
        const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype k = i >= from && i < from + inserted.size() ? i - from : 0;
        *at = wholeCharacterAt(inserted, k);
        return true;
    }
    // A value loaded out of form is mended by typing: each character judged alone.
    for (qsizetype k = 0; k < inserted.size(); ++k)
        if (!takesChar(inserted.at(k))) {
            *at = wholeCharacterAt(inserted, k);
            *takes = form();
            return true;
        }
    return false;
}

std::optional<QString> NumberEdit::acceptInsert(const QString &text) const
{
    if (holdsRefused(text))
        return std::nullopt;
    QString at, takes;
    if (refuses(text, &at, &takes))
        return std::nullopt;
    return text;
}

void NumberEdit::refuseInsert(const QString &text) const
{
    if (holdsRefused(text)) {
        InputEdit::refuseInsert(text);
        return;
    }
    QString at, takes;
    if (refuses(text, &at, &takes))
        refuseOutOfForm(this, at, takes);
}

void NumberEdit::focusOutEvent(QFocusEvent *e)
{
    leftBy_ = e->reason();
    InputEdit::focusOutEvent(e);
}

void NumberEdit::keyPressEvent(QKeyEvent *e)
{
    // Only what keeps the field a number it can hold is taken; control keys pass.
    const QString t = keyInsertion(e);
    if (!t.isEmpty() && !isReadOnly()) {
        QString at, takes;
        if (refuses(t, &at, &takes)) {
            refuseOutOfForm(this, at, takes);
            e->accept();
            return;
        }
    }
    InputEdit::keyPressEvent(e);
}

void makeFigure(NumberEdit *e, Figure figure)
{
    e->setKind(NumberEdit::Double);
    e->setDecimals(NumberEdit::AnyDecimals);
    if (figure == Figure::Measure)
        e->setRange(0, 2147483647.0);
}

} // namespace korvall
