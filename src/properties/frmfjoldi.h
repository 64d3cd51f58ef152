#pragma once
// "Stofna fasteign": how many properties to create. The count field takes whole
// numbers of the count's own range only, so no typed value can overflow it.
#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QSpinBox;

class frmfjoldi : public QDialog
{
    Q_OBJECT
public:
    explicit frmfjoldi(QWidget *parent = nullptr);

    // Shows the dialog modally over owner with the starting count in the field and
    // returns the count confirmed with "Í lagi", as typed (0 or below included), or 0
    // after "Hætta við". Callers create nothing for a count below 1.
    static int16_t FaFjoldann(int16_t byrjun, QWidget *owner);

    QSpinBox *fpfjoldi() const { return m_fpfjoldi; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

private:
    void OKButton_Click();
    void CancelButton_Click();

    QLabel *m_lbtexti;
    QSpinBox *m_fpfjoldi;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    int16_t valinnFjoldi = 0;
};
