#pragma once
// The usage-unit window FrmFasteignNotaein ("Fasteign / Notkunareiningar"): one
// property (535) with its usage units, each followed by its valuation units. Usage
// units are created, changed (542) and deleted (545) here; a double click collapses
// them; a right-button drag merges two of them (544) or puts a valuation unit under
// another one (543). The window keeps nothing of its own: its rows live in the grid,
// and the rules that change them are in notkunareiningalinur.h.
#include "clsnotkunareining.h"
#include "notkunareiningalinur.h"

#include <QDialog>
#include <QString>

#include <memory>

class QMenu;
class QPoint;
class frmNotkunareining;

namespace korvall {
class SpreadGrid;
}

namespace Ui {
class FrmFasteignNotaein;
}

class FrmFasteignNotaein : public QDialog
{
    Q_OBJECT
public:
    explicit FrmFasteignNotaein(QWidget *parent = nullptr);
    ~FrmFasteignNotaein() override;

    // The property (seven digits, no "F"); every read replaces it with the server's.
    QString fasteignnr;
    // The usage unit being created or changed; the dialog leaves its result here.
    clsNotkunareining cNotkunarEining;

    // Reads the property and shows it; false after a failure message.
    bool saekjaGognin();

    korvall::SpreadGrid *vaSpread2() const;
    QMenu *mnunotaval() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    using Linur = korvall::properties::notkun::Linur;
    using Lina = korvall::properties::notkun::Lina;

    void uppsetningToflu();
    void cmdStofna_Click();
    void mnubreytanotkunareiningu_Click();
    void mnueydanot_Click();
    void vaSpread2_DblClick(int col, int row);
    void haus_DblClick();
    // The dialog filled with the unit's usage code; false when the program ends for
    // want of the code table.
    bool fyllaNotkun(frmNotkunareining &d, const QString &kodi);

    // Right-button gestures (frmfasteignnotaein_drag.cpp).
    void tengjaDrag();
    void vaSpread2_RightButtonDown(int col, int row);
    void vaSpread2_RightButtonUp(int col, int row, const QPoint &viewportPos);
    void vaSpread2_DragOver(int row);
    void vaSpread2_DragDrop(int row);
    void SameinaNotkunareiningar(const QString &fra, const QString &i);
    bool SetjaUndirNotkunareiningu(const QString &matseining, const QString &notkunareining);
    void opnaValmynd(int row, const QPoint &globalPos);

    // The grid's rows and their writing back.
    Linur linur() const;
    void skrifa(const Linur &linur);
    void skrifaLinu(int row, const Lina &lina);

    std::unique_ptr<Ui::FrmFasteignNotaein> ui;
    QMenu *m_mnunotaval = nullptr;
    QString EignHeinum;  // the property's name number
    int DragFraLina = 0; // the row a drag began on; 0 when the press was not in column 2
    int SmelltLina = 0;  // the row of the press, raised at every report over another row
    int m_valmyndLina = 0; // the usage unit the pop-up menu was opened on
    bool m_hladinn = false;
};
