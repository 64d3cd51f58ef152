#pragma once
// The benefits-part window ("Hlunnindi"): the valuation method, net income, required
// yield and base value of a valuation part of kind O. Its loader OpnaHlunnindi fetches
// the part (663) into MatshlutiHlunnindi, offers to create a missing one and paints it
// here; the window takes the record and its save code as its own as it paints them.
// Unlike the surface window, the record is the working copy: each field writes into the
// window's copy as it is left, and the save (567 new, 568 existing) sends that copy
// straight through the link library. The delete (566) goes through the request frame; the server
// refuses it while the part has valuation units.
#include "matshlutagluggi.h"
#include "matshlutihlunnindi.h"

#include <cstdint>
#include <memory>

namespace Ui {
class frmSHlun;
}

class frmSHlun : public MatshlutaGluggi
{
    Q_OBJECT
public:
    // The window, loaded (placed, its list filled) when it is not.
    static frmSHlun *instance();
    // The loaded window, or null.
    static frmSHlun *loaded();
    // Removes the window without its close steps (the end of the program, tests).
    static void unloadWindow();

    ~frmSHlun() override;

    // Takes MatshlutiHlunnindi and its save code as the window's own, copies them and
    // the parcel into the controls and shows the window.
    void BirtaHlunnindi();
    // The part's record as the window holds it: what its save sends.
    const Hlunnindafaersla &faersla() const { return m_faersla; }

    void butSam_Click();
    void butEyda_Click();

protected:
    bool vista() override;
    void opnaHluta(const QString &landnr, const QString &mhl) override;
    QWidget *sidastiReitur() const override;
    void reiturUt(QObject *field) override;
    void Form_Activate() override;

private:
    explicit frmSHlun(QWidget *parent = nullptr);

    void Form_Load();
    void LeyfaBreytingar(int flag);

    std::unique_ptr<Ui::frmSHlun> ui;
    // The part shown and its save code, taken as it was painted: another opening's
    // record or code never reaches this part's save.
    Hlunnindafaersla m_faersla;
    int16_t m_vistunarkodi = 0;
};

// Fetches a benefits part (663) and shows it; a part that is found is saved with the
// code passed (568 from every opener), never as a new one. The window is made view-only
// after a found part while gMaBreytaGognum is 0.
void OpnaHlunnindi(const QString &landnr, const QString &mhl, int16_t kodi);
