#pragma once
// The surface-part window ("Flötur/ræktun"): the area, unit, valuation method,
// depreciation, base value, EST and AEST of a valuation part of kind P. Its loader
// OpnaFlot fetches the part (662) into MatshlutiFlotur, offers to create a missing one
// and paints it here. The save (582 new, 583 existing) is built from what the controls
// show and goes straight through the link library; so does the delete (581), which the
// server refuses while the part has valuation units. Method "G" (base value only) hides
// EST and AEST.
#include "matshlutagluggi.h"
#include "payload.h"

#include <cstdint>
#include <memory>

namespace Ui {
class frmSPlan;
}

class frmSPlan : public MatshlutaGluggi
{
    Q_OBJECT
public:
    // The window, loaded (placed, its lists filled) when it is not.
    static frmSPlan *instance();
    // The loaded window, or null.
    static frmSPlan *loaded();
    // Removes the window without its close steps (the end of the program, tests).
    static void unloadWindow();

    ~frmSPlan() override;

    // Copies MatshlutiFlotur and the parcel into the controls and shows the window.
    void BirtaFlot();

    void butSam_Click();
    void butEyda_Click();

protected:
    bool vista() override;
    void opnaHluta(const QString &landnr, const QString &mhl) override;
    QWidget *sidastiReitur() const override;
    void reiturUt(QObject *field) override;
    void Form_Activate() override;

private:
    explicit frmSPlan(QWidget *parent = nullptr);

    void Form_Load();
    void LeyfaBreytingar(int flag);
    // EST and AEST with their labels, hidden for method "G".
    void synaMatsgildi(bool syna);
    korvall::Payload SmidaFlotfaerslu() const;

    std::unique_ptr<Ui::frmSPlan> ui;
};

// Fetches a surface part (662) and shows it; a part that is found is saved with 583
// whatever code is passed. The window is view-only while gMaBreytaGognum is 0.
void OpnaFlot(const QString &landnr, const QString &mhl, int16_t kodi);
