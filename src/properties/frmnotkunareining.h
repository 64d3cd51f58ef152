#pragma once
// The dialog frmNotkunareining ("Stofna/breyta"): one usage unit of a property,
// created (number "0") or changed with 542. The usage-unit window fills it and reads
// the result from cNotkunarEining: after a cancel or a failed save it holds what the
// window put there, so a new unit's Notnum is still "0".
#include "clsnotkunareining.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmNotkunareining;
}

class frmNotkunareining : public QDialog
{
    Q_OBJECT
public:
    explicit frmNotkunareining(QWidget *parent = nullptr);
    ~frmNotkunareining() override;

    bool NyNotkunarEining = true;                           // create a new usage unit
    QString NotkunareiningarNumer = QStringLiteral("0");    // the unit; the server's new number after a create
    clsNotkunareining cNotkunarEining;

    // True after 542 went through (a create then may still lack the new number).
    bool vistad() const { return m_vistad; }

    // The dialog's own change mark (the system's gFaerslaBreytt, one per window): -1
    // once another name is picked, 0 before. No other window reads or clears it.
    int faerslaBreytt() const { return m_faerslaBreytt; }

    // Fills cobnotk from the code table "NOTKUN" (a blank item first) and selects the
    // item of kodi; false when the table gave no row.
    bool fyllaNotkun(const QString &kodi);

    QLabel *lblfasteign() const;
    QLabel *lblheiti() const;
    QLabel *lblheinum() const;
    QPushButton *cmdheiti() const;
    QComboBox *cobnotk() const;
    QLineEdit *txtflokkun() const;
    QLineEdit *txtmerking() const;
    QPushButton *OKButton() const;
    QPushButton *CancelButton() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cobnotk_LostFocus();
    void cmdheiti_Click();
    void OKButton_Click();

    std::unique_ptr<Ui::frmNotkunareining> ui;
    QString FyrriNotkun; // the usage code last seen in cobnotk
    bool m_vistad = false;
    bool m_hladinn = false;
    int m_faerslaBreytt = 0;
};
