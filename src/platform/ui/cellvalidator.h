#pragma once
// Keystroke check of a grid cell's editor: what can still become a valid value of the
// cell's kind is let through, anything else is refused as it is typed.
#include "cellformat.h"

#include <QValidator>

namespace korvall {

class CellValidator : public QValidator
{
    Q_OBJECT
public:
    CellValidator(const CellFormat &format, QObject *parent);
    State validate(QString &input, int &pos) const override;

private:
    State check(QString &input, int &pos) const;
    CellFormat format_;
};

} // namespace korvall
