#pragma once
// The register view frmLand ("Landeign - stofn"): one land parcel as the live register
// holds it (request 287), read-only, with its valuation and its owners (163). Opened
// by SkodaLandeign; nothing typed into it reaches the server.
#include "parcelviewwindow.h"

#include <QWidget>
#include <memory>

class QMdiSubWindow;
struct Landeignarfaersla;
namespace Ui {
class frmLand;
}

// Mode of the land-parcel list's "&Skoða" and of the merge window's kept parcel.
constexpr int SKODA_UR_LISTA = -1;
constexpr int SKODA_UR_SAMRUNA = 565;

// Shows the parcel by the state of its working data: the view (mode -1, or 565 for a
// free parcel), the parcel form for change (565, held by the user himself), or the
// state's message (565, held by another or locked).
void SkodaLandeign(const QString &landnr, int mode);

class frmLand : public QWidget, public korvall::land::ParcelViewWindow
{
    Q_OBJECT
public:
    // The loaded window, loading it first when it is not.
    static frmLand *instance();
    static frmLand *loaded();
    static void unloadWindow();
    ~frmLand() override;

    // Paints gLandeignarfaersla into the window.
    void BirtaLandeignarfaerslu(const Landeignarfaersla &r);
    void StillaLandeignarsvid(bool enabled, int mode);
    void StillaMatssvid(bool enabled, int mode);
    void StillaEigendatoflu(int mode);
    void SynaEignarflokka(const QString &gerd, const Landeignarfaersla &r);
    // Shows the window and focuses the current tab's first field.
    void synaGlugga();

    void tabLand_Click();
    void Command5_Click() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmLand();
    void Form_Load();
    void Form_Activate();
    // Enter moves to the next field of the tab; true when the key was used.
    bool Form_KeyPress(QWidget *active);
    // The control's place in the tab order, -1 when it has none.
    int tabIndex(const QWidget *w) const;
    QWidget *atTabIndex(int n) const;

    std::unique_ptr<Ui::frmLand> ui;
    QMdiSubWindow *m_sub = nullptr;
};
