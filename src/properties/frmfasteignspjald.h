#pragma once
// What the two property cards share: one modal window showing a property as 535 gives
// it (head, owners, valuation units with their rooms, the land parcel and its owners),
// filled by saekjaGognin, and the way to the change dialog. FrmFasteign and FrmFasteigno
// differ in their unit grid, the number they show and their bottom buttons.
#include "fasteignaspjald_lina.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

namespace korvall::properties {

class Fasteignaspjald : public QDialog
{
    Q_OBJECT
public:
    QString fasteignnr; // set by the opener; every fill takes it from the F record

    // Fills the card for fasteignnr: true when it was filled, false after the failure
    // message ("Tókst ekki að sækja gögn", or the server's refusal).
    bool saekjaGognin();

    korvall::SpreadGrid *sprEigendur() const { return m_sprEigendur; }
    korvall::SpreadGrid *sprEiningar() const { return m_sprEiningar; }
    korvall::SpreadGrid *sprRymi() const { return m_sprRymi; }
    korvall::SpreadGrid *sprLandeigendur() const { return m_sprLandeigendur; }
    QPushButton *cmdBreyta() const { return m_cmdBreyta; }
    QPushButton *cmdTilbaka() const { return m_cmdTilbaka; }

protected:
    // The columns of the unit grid where an M record's fields go.
    struct Einingadalkar
    {
        int matseining, merking, notkun, lysing, byggar, bstig, flatarmal, einingar, mstig, stadfang;
    };

    Fasteignaspjald(const QString &midjurammi, const QString &landnrTexti, const Einingadalkar &dalkar,
                    QWidget *parent);

    // Run at the first fill, before the request, as the window's load.
    virtual void Form_Load() {}
    // The number the card shows for the property: the opener's texts take it.
    virtual QString birtNumer() const = 0;
    virtual void skrifaNumer(const Fasteignarhaus &f) = 0;
    virtual void skrifaLand(const Landeign &l) = 0;
    // The land number the change dialog gets (field 2 of the L record).
    virtual QString landnr() const = 0;
    // An N record: only the card that shows usage units takes it.
    virtual void baetaVidNotkunareiningu(const Notkunareining &) {}

    // A new last row of a grid; its number.
    int nyRod(korvall::SpreadGrid *grid);
    // Sets the column heads, widths and kinds of the unit grid; the card then hides its
    // own columns.
    void stillaEiningar(const QStringList &hausar, const QList<double> &breiddir);

    void cmdBreyta_Click();
    void sprEiningar_LeaveRow(int row, int newRow);
    // The rooms of one valuation unit shown, the others hidden.
    void synaRymi(const QString &matseining);

    QLabel *m_lblFastnr;
    QLabel *m_lblMerking;
    QLabel *m_lblHeiti;
    QLabel *m_lblSveit;
    QLabel *m_lblFmat;
    QLabel *m_lblBrmat;
    QLabel *m_lblLhmat;
    QLabel *m_labelFlokkun;
    QLabel *m_lblFlokkun;
    QLabel *m_lblThinglyst;
    QPushButton *m_cmdBreyta;
    QGroupBox *m_frEigendur;
    korvall::SpreadGrid *m_sprEigendur;
    QGroupBox *m_frEiningar;
    korvall::SpreadGrid *m_sprEiningar;
    QGroupBox *m_frRymi;
    korvall::SpreadGrid *m_sprRymi;
    QGroupBox *m_frLod;
    QLabel *m_labelLandnr;
    QLabel *m_lblLandnr;
    QLabel *m_lblLtegund;
    QLabel *m_lblStaerd;
    QLabel *m_lblGerd;
    QGroupBox *m_frLandeigendur;
    korvall::SpreadGrid *m_sprLandeigendur;
    QHBoxLayout *m_hnappar;
    QPushButton *m_cmdTilbaka;

private:
    void hreinsa();
    void skrifaHaus(const Fasteignarhaus &f);
    void baetaVidEiganda(const Eigandi &e);
    void baetaVidMatseiningu(const Matseining &m);
    void baetaVidRymi(const Rymi &r);
    void uppsetning();

    Einingadalkar m_dalkar;
    // Kept from the last F record for the change dialog.
    QString m_ist120;
    QString m_flokkun;
    QString m_heinum;
    int m_stada = 0;
    // The first M record's unit during a fill: its rooms are the ones shown.
    QString m_fyrstaEining;
    bool m_loaded = false;
};

} // namespace korvall::properties
