#pragma once
// The street-name list of the picker search: a window of its own, shown modally by
// frmLeit2. A choice runs the number search into a parcel picker and shows it
// modally; when the picker closes, this list closes too.
#include "streetnamelist.h"

class frmVHeiti2 : public StreetNameList
{
    Q_OBJECT
public:
    explicit frmVHeiti2(QWidget *parent = nullptr);
    void TilBakaCMD_Click() override;

protected:
    void choose(const QString &number) override;
    bool event(QEvent *event) override;
};
