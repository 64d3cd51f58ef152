#pragma once
// The land-rights window ("Landréttindi"): a fixed child of the main window with the
// tag "vg", one instance, repainted in place for each part of kind R its loader
// OpnaLandrettindi opens (the hub, a unit window of the part closing after a change,
// its own save after an insert). The save (755/756) and the delete (754) go straight
// through the link library; the save text is built by matshlutilandrettindi.h. The
// part's units are listed in lstfnum and opened or formed in FastMynd; "Fasteignir"
// opens the part's properties. Closing the window refreshes no other window.
#include "gluggaupphaf.h"
#include "matshlutilandrettindi.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class frmLandRett;
}

class frmLandRett : public QWidget
{
    Q_OBJECT
public:
    // The window's own change mark (the system's gFaerslaBreytt, one per window): no
    // other window's load or activation clears it. -1 changed, 0 not.
    void setjaBreytt(bool breytt);
    int faerslaBreytt() const { return m_breytt ? -1 : 0; }
    // The window, loaded (placed, its unit list filled) when it is not.
    static frmLandRett *instance();
    // The loaded window, or null.
    static frmLandRett *loaded();
    // Removes the window without its close steps (the end of the program, tests).
    static void unloadWindow();

    ~frmLandRett() override;

    // 1 from the user's agreeing to create the record until its first successful save.
    int16_t NyLandRett = 0;

    // The part's unit numbers (the reply's following lines); none shows "0".
    void setjaMatseiningar(const QStringList &numer);
    // Takes MatshlutiLandrettindi and its save code as the window's own, paints them
    // and shows the window.
    void birta();
    // The part's record as the window holds it: what its save is built from.
    const Landrettindafaersla &faersla() const { return m_faersla; }

    // The buttons, as the user presses them.
    void butSam_Click();
    void butEyda_Click();
    void butTilbaka_Click();
    void butNy_Click();
    void Command1_Click();
    void cmdFasteignir_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit frmLandRett(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void LeyfaBreytingar(bool leyft);
    // Save and delete by the rights, as the window's load sets them.
    void stillaHnappa();
    // The save; true when the server took it.
    bool vista();
    void merkjaBreytt();
    void enterFra(QWidget *focused);
    // The closing step of every road that closes the window: "Færslu breytt, geyma
    // breytingar ?" for a pending change; true when the window may close.
    bool maLoka();
    // The part's land number, kept in the tag of txtPLandnr.
    QString landnr() const;

    std::unique_ptr<Ui::frmLandRett> ui;
    // The part shown and its save code, taken as it was painted: another opening's
    // record or code never reaches this part's save.
    Landrettindafaersla m_faersla;
    int16_t m_vistunarkodi = 0;
    bool m_malar = false;     // painting: the change handlers stay quiet
    bool m_breytt = false;    // the record changed since it was read or saved
    bool m_afhlodid = false;
    int m_virkjanir = 0;      // activations so far
    // The controls as the window's load left them; a part opened under other rights
    // starts from them.
    korvall::valuation::Upphafsstada m_upphaf;
    // The workspace window that was active when this one was shown (the hub, say).
    QPointer<QWidget> m_opnari;
    // The name number of the part shown, as its opener handed it over: the hub hands
    // each part it opens its row's, so a unit formed here later is the part's own and
    // not that of a part opened since.
    QString m_heinum;
};

// Loads the land-rights record of a part (753) into MatshlutiLandrettindi and shows it
// in frmLandRett; a part without one is offered for creation. Callers pass the update
// code; the loader sets the save code itself.
void OpnaLandrettindi(const QString &landnr, const QString &mhl, int16_t kodi);

// Paints frmLandRett from MatshlutiLandrettindi (loading the window first) and shows it.
void BirtaLandrettindi();
