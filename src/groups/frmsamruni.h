#pragma once
// The merger window frmSamruni ("Samruni landeigna"): the parcels to merge, a row
// each, one of them perhaps keeping its land number (red, ticked). The parcel form's
// "Sa&meina landeignir" loads it (a saved merger request, 894) and shows it modally;
// its confirmation checks the rows, uploads their land numbers (787), confirms the
// merger (788) and reopens the parcel form in merge mode. A building official's
// merger is a request: its members are registered on the server (893).
//
// One window at a time. After a confirmation it is hidden, not unloaded: the parcel
// form reads its rows and gStaerdLodar, and the window goes when that form goes.
#include "clslisti.h"
#include "samruni.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class frmSamruni : public QDialog
{
    Q_OBJECT
public:
    // The window, loaded when it is not (a window left hidden by a confirmation is
    // let go first: a new merger starts afresh).
    static frmSamruni *instance();
    static frmSamruni *loaded();
    static void unloadWindow();

    ~frmSamruni() override;

    QString sveitarfelag; // the parcel form's location key, written back after a confirmation
    QString gfrmKalladi;  // the opener's mark ("Nyja" from the parcel form)
    ListaSafn gsamrunicol; // members of the saved request; released when none was loaded
    QString gStaerdLodar; // total area, a building official's confirmation

    // 894: the saved merger request of the parcel into the grid; true when a line came.
    bool SaekjaSamruna(const QString &landnr);
    // Shown modally by the parcel form, row 1 from its fields unless a request stands.
    void Opna(const QString &kalladi, const QString &svfn, const QStringList &fyrstaRod);

    // The rows, columns 2 to 8, for the parcel form.
    QList<QStringList> listi() const;

    korvall::SpreadGrid *sprSamruni() const { return m_grid; }
    QMenu *mnuHalda() const { return m_mnuHalda; }

    void cmdBaetaVid_Click();
    void cmdStadfesta_Click();
    void cmdTilbaka_Click();
    void mnuHaldanumeri_Click();

private:
    explicit frmSamruni(QWidget *parent = nullptr);
    void Form_Load();

    void sprSamruni_Advance(bool forward);
    void sprSamruni_ButtonClicked(int col, int row);
    void sprSamruni_KeyDown(int *key, Qt::KeyboardModifiers modifiers);
    void sprSamruni_RightClick(int col, int row, const QPoint &globalPos);

    int haldinRod() const;
    void merkja(int row, bool haldid);
    QList<korvall::groups::SamrunaRad> radir() const;
    bool takaUrSamruna(const QString &landnr);
    bool SkraSamrunalond(const QString &haldid);

    korvall::SpreadGrid *m_grid = nullptr;
    QCheckBox *m_chk = nullptr;
    QLabel *m_texti = nullptr;
    QPushButton *m_baetaVid = nullptr;
    QPushButton *m_stadfesta = nullptr;
    QPushButton *m_tilbaka = nullptr;
    QMenu *m_mnuHalda = nullptr;
    QAction *m_haldanumeri = nullptr;
    bool m_haldaVirk = false; // the keep command runs
    bool m_hakVirk = false;   // a box click is handled
    bool m_stadfest = false;  // hidden after a confirmation
};
