#pragma once
// The older name dialog of a new parcel, frmHeiti ("Heiti landeignar"): name, house
// number, letter, number kind and the street's register number over the row's record
// in gHeitiSafn(). No window opens it. "Staðfesta" writes the record only when the
// checks pass; "Hætta við" changes nothing.
#include "nyheiti.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmHeiti;
}

class frmHeiti : public QDialog
{
    Q_OBJECT
public:
    explicit frmHeiti(int radnumerHeitis, QWidget *parent = nullptr);
    ~frmHeiti() override;

    void cmdStadfesta_Click();

private:
    std::unique_ptr<Ui::frmHeiti> ui;
    korvall::land::clsHeiti *m_heiti = nullptr;
};
