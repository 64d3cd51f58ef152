#pragma once
// The form a value takes in a field of a record the register is sent: a whole number,
// a number with its decimals, a key of fixed-width digits or a date. A record declares
// each such field once (`declareField`), with the words its refusal names it by; the
// request that sends it checks the value against it whatever gave the value (a field,
// a grid cell, a workbook, a computation), and the field that feeds it is built from
// the same declaration, so that what the user may type and what the register takes are
// one rule.
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

namespace korvall {

class FieldForm
{
public:
    enum class Kind : quint8 { Whole, Number, Digits, Date, Mask };
    enum class Sign : quint8 { None, Allowed };
    static constexpr int AnyDecimals = -1;

    // A whole number in [minimum, maximum] (a sign only where the minimum is below 0).
    static FieldForm whole(double minimum, double maximum);
    // A number with at most `decimals` decimals (AnyDecimals: as many as are given) in
    // [minimum, maximum]; on the wire its decimal sign is "," or ".".
    static FieldForm number(int decimals, double minimum, double maximum);
    // A measure (an area, a volume, a length): no sign, decimals as given, up to a
    // maximum; a sum (a value, a correction, a rate) takes a sign.
    static FieldForm measure(int decimals = AnyDecimals, double maximum = 1e12);
    static FieldForm sum(int decimals = AnyDecimals, double limit = 1e15);
    // A share in per cent, 0 to 100.
    static FieldForm share(int decimals = AnyDecimals);
    // A key of digits: exactly `width` of them (a part "01", a floor "00"), or up to
    // width when `upTo`.
    static FieldForm digits(int width, bool upTo = false);
    // A date written in pattern: "dd", "mm" and "yyyy" with the signs between as they
    // stand ("dd/mm/yyyy", "dd.mm.yyyy", "mmddyyyy").
    static FieldForm date(const QString &pattern);
    // A key written to a mask, as a masked field takes it: "9" a digit, "U" a letter,
    // "A" a letter or a digit, "X" any character; every other mask character stands for
    // itself. Up to the mask's length, and at least `least` characters.
    static FieldForm mask(const QString &mask, int least = 0);

    // A value that must be given: a blank is refused. Fields are optional otherwise: an
    // empty or blank value goes as it stands.
    FieldForm required() const;
    // On the wire the decimal sign is only this one (the other refused).
    FieldForm decimalSign(QChar sign) const;

    Kind kind() const { return m_kind; }
    int decimals() const { return m_decimals; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    bool takesSign() const { return m_minimum < 0; }
    int width() const { return m_width; }
    bool upTo() const { return m_upTo; }
    // The date's pattern, or the mask.
    QString pattern() const { return m_pattern; }
    bool isRequired() const { return m_required; }
    // "," or "." when only that one goes; a null character when either does.
    QChar wireDecimalSign() const { return m_wireSign; }

    // What the field takes, in the accusative, as a refusal names it: "heila tölu",
    // "tölu með 2 aukastöfum", "tölu frá 0 til 100", "2 tölustafi", "dagsetningu
    // dd/mm/yyyy", "6 til 8 tákn" (a mask: where a character has no place, what its
    // place takes: "tölustaf").
    QString takes() const;
    // The form in the list of fields: "whole number 0 to 9999", "number, 2 decimals,
    // 0 to 100", "2 digits", "date dd/mm/yyyy", "mask X9999999, at least 6".
    QString description() const;

    // Why a value as it is sent is out of this form: nullopt when it is in it.
    struct Fault
    {
        QString takes;     // what the field takes (for the message)
        QString character; // the first character with no place, or the value when the
                           // value as a whole is out of form (a lone sign, too large)
        QString said;      // a cause in words of its own, said in place of "tekur aðeins"
    };
    std::optional<Fault> judge(const QString &sent) const;

    bool operator==(const FieldForm &o) const;

private:
    Kind m_kind = Kind::Whole;
    int m_decimals = 0;
    double m_minimum = 0;
    double m_maximum = std::numeric_limits<int>::max();
    int m_width = 0;
    bool m_upTo = false;
    QString m_pattern;
    bool m_required = false;
    QChar m_wireSign;
};

// A field of a record: what the user knows it by, and its form.
struct RecordField
{
    QString record;    // the request or record it belongs to ("576", "Matseiningarskraning")
    QString label;     // "Lóða%": the caption of the control or column that feeds it
    FieldForm form;
    QStringList controls; // the controls or columns that feed it, by name ("LodPros")
};

// Declares a field once, where its record is built; the returned reference lives for
// the program's run. Every declared field is listed by declaredFields().
const RecordField &declareField(const QString &record, const QString &label, const FieldForm &form,
                          const QStringList &controls = {});
QList<const RecordField *> declaredFields();

// How a user writes a number, read into its digits: "1.234,5" (a "." before three digits
// groups the thousands, the "," is the decimal sign), "12.500.000", "1,5" or "1.5" (a "."
// that groups nothing is the decimal sign), ",5", "-0,5"; blanks at the ends and a line
// end after it (a copied cell) go. On success *digits is the number as the register
// takes it: an optional "-", its digits as typed and, where it has decimals, the form's
// decimal sign ("," where either goes) then its decimals ("1234,5", "0,5"); the empty
// text is empty. False with *fault naming the cause when the text is no number (a
// letter, a lone sign, grouping written wrongly, two decimal signs), and when it could
// be read two ways: "1.234" in a field that takes three decimals or more.
// The form's decimals and range are not judged here (FieldForm::judge does).
bool readTypedNumber(const QString &typed, const FieldForm &form, QString *digits, FieldForm::Fault *fault);

// Why a number typed whole is not one its field holds: read as readTypedNumber reads it
// and judged by the form (its decimals and range); nullopt when it is one (or empty).
std::optional<FieldForm::Fault> typedValueFault(const QString &typed, const FieldForm &form);

// Whether a text being typed can still become a number of the form: nullopt when it
// can; otherwise the cause, its character the one at *at (a digit past the decimals or
// past the greatest value the field holds, a character with no place).
std::optional<FieldForm::Fault> typedPrefixFault(const QString &typed, const FieldForm &form, qsizetype *at);

// The value a field's typed text sends in its form: read as above. A text that is no
// number is returned as it stands, for the request to refuse by the field's name.
QString sentNumber(const QString &typed, const FieldForm &form);

} // namespace korvall
