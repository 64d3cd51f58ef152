#pragma once
// The unit-breakdown card: a property with its valuation units only ("Sundurliðun
// matseininga"), the card every opener takes unless the /f switch is on. Besides the
// change and the history it opens the registered documents and the lineage report.
#include "frmfasteignspjald.h"

class FrmFasteigno : public korvall::properties::Fasteignaspjald
{
    Q_OBJECT
public:
    explicit FrmFasteigno(QWidget *parent = nullptr);

    QPushButton *cmdSkjol() const { return m_cmdSkjol; }
    // index 0 "Uppruni" (the origins), 1 "Úrtekið" (the parts taken out).
    QPushButton *cmdUppruni(int index) const { return m_cmdUppruni[index]; }
    QPushButton *cmdSaga() const { return m_cmdSaga; }

protected:
    void Form_Load() override;
    QString birtNumer() const override;
    void skrifaNumer(const korvall::properties::Fasteignarhaus &f) override;
    void skrifaLand(const korvall::properties::Landeign &l) override;
    QString landnr() const override;

private:
    void cmdSkjol_Click();
    void cmdUppruni_Click(int index);
    void cmdSaga_Click();

    QPushButton *m_cmdSkjol;
    QPushButton *m_cmdUppruni[2];
    QPushButton *m_cmdSaga;
};
