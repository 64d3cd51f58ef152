#pragma once
// Number fields of the input library: long integer, double (fixed decimals) and
// currency edits. The shown text uses the user's decimal sign and, when asked,
// thousands grouping; typing accepts "," and "." as the decimal sign. The value is
// empty (null) when the field is empty and null is allowed.
#include "inputedit.h"

namespace korvall {

class NumberEdit : public InputEdit
{
    Q_OBJECT
public:
    enum Kind { Integer, Double, Currency };

    explicit NumberEdit(QWidget *parent = nullptr);
    NumberEdit(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind k); // Currency: 2 decimals and grouping unless set otherwise
    void setDecimals(int d);
    int decimals() const { return decimals_; }
    void setRange(double minimum, double maximum);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setDecimalSign(QChar c);
    void setThousandsSign(QChar c);
    void setThousands(bool on);
    void setAllowNull(bool on) { allowNull_ = on; }

    bool isNull() const;
    double value() const;            // 0 when null or unreadable
    qint64 intValue() const;         // rounded
    void setValue(double v);
    void setNull();

    // Grouping and the decimal sign removed, "." as decimal point ("1234.5").
    QString unformattedText() const override;
    // Readable number inside the range, or empty when null is allowed.
    bool isAcceptable() const override;

protected:
    void leftField() override;
    void keyPressEvent(QKeyEvent *e) override;
    // A paste or drop keeps only what typing would let in.
    std::optional<QString> acceptInsert(const QString &text) const override;

private:
    bool read(double *v) const;
    bool takesChar(QChar c) const;
    QString format(double v) const;

    Kind kind_ = Integer;
    int decimals_ = 0;
    double min_ = -2147483648.0, max_ = 2147483647.0;
    QChar decimalSign_ = u',', thousandsSign_ = u'.';
    bool thousands_ = false;
    bool allowNull_ = true;
};

} // namespace korvall
