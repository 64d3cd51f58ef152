#pragma once
// Number fields of the input library: long integer, double (fixed decimals) and
// currency edits. The shown text uses the user's decimal sign and, when asked,
// thousands grouping; typing accepts "," and "." as the decimal sign. The value is
// empty (null) when the field is empty and null is allowed.
// A field takes only its form, by every road: digits, a sign first where its range
// goes below 0 (a whole number takes none unless its range is set so), a decimal sign
// and as many decimals as it has, up to what its range holds, and "." between the
// thousands as Icelanders write them ("1.234,5"; a "." that groups nothing is the
// decimal sign). A letter, a sign, a blank or a digit too many is refused as typed and
// told by the field's name; a paste, a drop or a commit holding one is refused whole (a
// commit typed as its keys). A field that feeds a record's field is built from that
// field's declared form (setForm), so it takes what the register takes.
#include "fieldform.h"
#include "inputedit.h"

namespace korvall {

class NumberEdit : public InputEdit
{
    Q_OBJECT
public:
    enum Kind { Integer, Double, Currency };
    // A number whose decimals are as many as the user types: its text stays as typed
    // (the window reads it as it stands).
    static constexpr int AnyDecimals = -1;

    explicit NumberEdit(QWidget *parent = nullptr);
    NumberEdit(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind k); // Currency: 2 decimals and grouping unless set otherwise
    void setDecimals(int d); // AnyDecimals, or 0 and up
    int decimals() const { return decimals_; }
    void setRange(double minimum, double maximum);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setDecimalSign(QChar c);
    void setThousandsSign(QChar c);
    void setThousands(bool on);
    void setAllowNull(bool on) { allowNull_ = on; }
    // Kind, decimals and range from the form of the record's field the field feeds.
    void setForm(const FieldForm &form);
    // The form the field takes now, as a record declares one.
    FieldForm fieldForm() const;

    bool isNull() const;
    double value() const;            // 0 when null or unreadable
    qint64 intValue() const;         // rounded
    void setValue(double v);
    void setNull();

    // Grouping and the decimal sign removed, "." as decimal point ("1234.5").
    QString unformattedText() const override;
    // Readable number inside the range, or empty when null is allowed.
    bool isAcceptable() const override;

    // What the field takes, as a refusal names it ("heila tölu", "tölu með tveimur
    // aukastöfum").
    QString form() const;

protected:
    void leftField() override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // A paste or drop goes in only when all of it has its place in the field's form.
    std::optional<QString> acceptInsert(const QString &text) const override;
    void refuseInsert(const QString &text) const override;

private:
    bool read(double *v) const;
    bool readDigits(QString *digits) const;
    bool takesChar(QChar c) const;
    QString format(double v) const;
    // The field's text with inserted put in at the cursor (a selection replaced).
    QString textWith(const QString &inserted) const;
    // Where t stops being a number the field can hold (or the start of one): -1 when
    // it is one; *takes says what the field takes there.
    qsizetype outOfForm(const QString &t, QString *takes) const;
    // Whether inserted, put in at the cursor, leaves the field out of its form (a text
    // already out of it, as loaded, is judged by the characters inserted alone);
    // *at and *takes name the first character that has no place.
    bool refuses(const QString &inserted, QString *at, QString *takes) const;

    Kind kind_ = Integer;
    int decimals_ = 0;
    // A whole number takes no sign until its range is set to take one.
    double min_ = 0.0, max_ = 2147483647.0;
    bool rangeSet_ = false;
    QChar decimalSign_ = u',', thousandsSign_ = u'.';
    bool thousands_ = false;
    bool allowNull_ = true;
    Qt::FocusReason leftBy_ = Qt::OtherFocusReason;
};

// A decimal edit whose decimals are as many as the user types: a measure (an area, a
// volume, a length) takes no sign; a sum (a value, a correction, a rate) keeps its sign.
enum class Figure { Measure, Sum };
void makeFigure(NumberEdit *e, Figure figure);

} // namespace korvall
