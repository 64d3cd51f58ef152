#pragma once
// The usage-unit card: a property with its valuation units and the usage units they
// belong to ("Notkunareiningar"), opened instead of FrmFasteigno when the /f switch is
// on. Its only button besides the change is the history.
#include "frmfasteignspjald.h"

class FrmFasteign : public korvall::properties::Fasteignaspjald
{
    Q_OBJECT
public:
    explicit FrmFasteign(QWidget *parent = nullptr);

    QPushButton *cmdSaga() const { return m_cmdSaga; }

protected:
    void Form_Load() override;
    QString birtNumer() const override;
    void skrifaNumer(const korvall::properties::Fasteignarhaus &f) override;
    void skrifaLand(const korvall::properties::Landeign &l) override;
    QString landnr() const override;
    void baetaVidNotkunareiningu(const korvall::properties::Notkunareining &n) override;

private:
    void cmdSaga_Click();

    QPushButton *m_cmdSaga;
};
