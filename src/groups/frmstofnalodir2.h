#pragma once
// FrmStofnaLodir2, "Stofna landeignir": new land parcels out of one existing parcel,
// the origin. A grid row per new parcel; "&Staðfesta" checks every row and creates
// the parcels on the server row by row; "Til baka" registers the points of the named
// rows, records the split and the log record, and closes. Opened modally by the parcel
// form through the groups' door OpnaStofnaLodir, with the form's hand-over.
#include "faerslur.h"
#include "groupsdoors.h"
#include "stofnalodir.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class FrmStofnaLodir2 : public QDialog
{
    Q_OBJECT
public:
    explicit FrmStofnaLodir2(const korvall::groups::StofnaLodirGogn &gogn, QWidget *parent = nullptr);
    ~FrmStofnaLodir2() override;

    // The door: the window shown modally over the parcel form; the text it left as the
    // origin's remaining area (txtFFlmal), as handed when nothing was confirmed.
    static korvall::groups::StofnaLodirSvar opna(const korvall::groups::StofnaLodirGogn &gogn);

    // The public members the opener sets.
    QString HeitiLodar, Husnumer, Upprunaland, BirtUpprunaland, gStaerdLodar, gLodarEining;
    int byrjairod = 2;

    // The checks of one row before anything is created; each shows its own message.
    bool Athugalod(int row);
    bool AthugaHeiti(int row, bool allt);
    // True when the plot number is taken (in another row or on the server).
    bool AthugaLodarnumer(int row, const QString &svfnbyggd, const QString &lodarnumer, const QString &landnr);
    // Registers the entered point of a row (413); true when done or nothing to do.
    bool SkraHnitLodar(int row, const QString &numerFyrirSkilabod, const QString &heinum);

    bool ErHeitiTil(int row) const;
    bool ErHnitTil(int row) const;

    void cmdStadfesta_Click();
    void cmdTilbaka_Click();
    void cmdPrenta_Click();

    // What the window leaves in the origin's area field.
    QString txtFFlmal() const { return m_txtFFlmal; }
    // What the way out ("Til baka") wrote and the register refused, as the status line
    // named it; empty when nothing was.
    QString hafnad() const { return m_hafnad; }
    QString Radnumer() const { return m_radnumer; }
    bool MaLoka() const { return m_maLoka; }

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void byggja();
    void hlada(const korvall::groups::StofnaLodirGogn &gogn);
    korvall::groups::LodarRod rod(int row) const;
    QList<korvall::groups::LodarRod> nyjarRadir() const;
    int sidastaRod() const;
    // The origin's case: the one its form made current for it (0 none).
    int malsnr() const { return korvall::malsnrLandeignar(Upprunaland); }
    bool stofnud(int row) const; // column 1 holds a land number

    // The grid's events.
    void baetaVidRod();
    void sprLodir_ButtonClicked(int col, int row);
    void heitiHnappur(int row);
    void hnitHnappur(int row);
    void sprLodir_Change(int col, int row);
    void sprLodir_KeyDown(int *key, Qt::KeyboardModifiers modifiers);
    // Tab from the area, or Shift+Tab from the plot number, passes the unit cell.
    void framhjaEiningu(int key, Qt::KeyboardModifiers modifiers);
    void sprLodir_KeyPress(QChar *ch);
    void sprLodir_LeaveCell(int newCol, int newRow);
    void eydaRod(int row);
    // The remaining area in lblStaerd; warn: the warning when the new rows take it all.
    void synaEftirstodvar(bool vara);
    void virkja();
    // The exit routine: points, split, log record, collections released, closed.
    void haetta();

    korvall::SpreadGrid *sprLodir = nullptr;
    QLabel *lbSveitarfelag = nullptr;
    QLabel *lblSveitarfelagHeiti = nullptr;
    QLabel *lblStaerd = nullptr;
    QLabel *lblMalsnumer = nullptr;
    QLabel *lblnotkun = nullptr;
    QPushButton *cmdPrenta = nullptr;
    QPushButton *cmdStadfesta = nullptr;
    QPushButton *cmdTilbaka = nullptr;

    QPointer<QWidget> m_upprunagluggi;
    QString m_radnumer;
    // What each parcel made (by its internal land number) still lacks of its records, in
    // words, as the presses so far left it: named when the window is left.
    QHash<QString, QStringList> m_vantar;
    double m_nyStaerd = 0;
    bool m_maLoka = true;
    bool m_lokad = false;
    QString m_txtFFlmal;
    QString m_hafnad;
};
