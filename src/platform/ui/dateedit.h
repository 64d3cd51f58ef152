#pragma once
// Date field of the input library: shows "dd", sign, "mm", sign, "yyyy" with the user's
// date sign (gDateSign); its value is "mmddyyyy" or empty. Typed digits fill the
// positions, the signs are put in by the field.
#include "inputedit.h"

namespace korvall {

class DateEdit : public InputEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QChar dateSign() const { return sign_; }
    void setDateSign(QChar c);
    // Earliest and latest dates, "mmddyyyy".
    void setRange(const QString &minMmddyyyy, const QString &maxMmddyyyy);

    QString value() const;                 // "mmddyyyy", "" when empty or not a date
    void setValue(const QString &mmddyyyy);
    QDate date() const;                    // invalid when empty or not a date
    void setDate(const QDate &d);

    QString unformattedText() const override { return value(); }
    // Empty, or a real date inside the range.
    bool isAcceptable() const override;

private:
    QChar sign_ = u'.';
    QString min_ = QStringLiteral("01011900"), max_ = QStringLiteral("12312100");
};

} // namespace korvall
