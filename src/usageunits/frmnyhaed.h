#pragma once
// The floor-unit number change "Breyta hæð/einingu" of a usage unit: the land number
// in the frame's caption, the part, the current and the new floor-unit number in the
// usage-unit grid's form ("X9-99": a floor code that may hold a letter, two unit
// digits). "&Breyta" has the server renumber the unit (190) and fills the usage-unit
// window again; "Til &baka" goes back sending nothing.
#include <QDialog>

class QGroupBox;
class QPushButton;

namespace korvall {
class MaskedEdit;
}

namespace Ui {
class frmNyhaed;
}

class frmNyhaed : public QDialog
{
    Q_OBJECT
public:
    explicit frmNyhaed(QWidget *parent = nullptr);
    ~frmNyhaed() override;

    QGroupBox *Frame1() const;
    korvall::MaskedEdit *txtPMhl() const;
    korvall::MaskedEdit *txtPHaedein() const;
    korvall::MaskedEdit *txtPNyhaedein() const;
    QPushButton *butBreyta() const;
    QPushButton *butTilbaka() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void butBreyta_Click();

    Ui::frmNyhaed *ui;
    bool m_placed = false;
};
