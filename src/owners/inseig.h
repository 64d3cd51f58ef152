#pragma once
// The owner dialog InsEig: one owner or holder registered for a property (mode 2) or a
// land parcel (mode 1), or one owner record changed (mode 4), gEigandaHamur telling
// which. It checks the owner number, looks the name up by the identity number,
// proposes the share left, asks for confirmation and hands the owner record to
// SkraEiganda or BreytaEiganda, which send it and update the overview grid
// (gYfirlitsgrid). Unloaded whenever it closes: every opening starts afresh.
//
// The link-record window opens it through SkraEigandaAYfirliti and
// BreytaEigandaAYfirliti (its "S&krá" and "Bre&yta" buttons), which do on the grid's
// active row what the window does before and after the dialog.
#include "eigandafaersla.h"

#include <QDialog>
#include <memory>

namespace korvall {
class SpreadGrid;
}

namespace Ui {
class InsEig;
}

class InsEig : public QDialog
{
    Q_OBJECT
public:
    explicit InsEig(QWidget *parent = nullptr);
    ~InsEig() override;

    // A new owner (modes 1 and 2): the caption of the mode and both dates empty.
    void nyrEigandi();
    // A change (mode 4): the caption, the fields from owner row `rod` of the overview
    // grid (the held ones included), the owner and identity numbers read-only and
    // gFokusSettur cleared, so that the share field takes the focus first.
    void fyllaUrEigandalinu(const korvall::SpreadGrid *grid, int rod);

    // The owner record as the fields stand, with this key (record A: gFastanumer,
    // record B: gEigandaLykill).
    Eigandafaersla faersla(const QString &lykill) const;

    // "&Staðfesta": checks the name, asks, sends and closes.
    void Command1_Click();
    // "Til &baka" and Esc: leaves without saving.
    void HaettaCMD_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The owner-number check; true when the number stands (the field padded).
    bool athugaEigandanumer();
    // The name lookup by the identity number; true when a name was found.
    bool flettaUppNafni();
    void eignrEnter();
    void ktEnter();
    void eignrValidate(bool *halda);
    void ktValidate(bool *halda);
    // The focus is on its way to "Til &baka": the fields are left unchecked.
    bool aLeidTilBaka() const;
    void skrifaHlutasummu(const QString &lykill);

    std::unique_ptr<Ui::InsEig> ui;
    bool m_placed = false;
    bool m_lokad = false;
    QString m_eignrSamthykkt; // the owner number the last check let stand
    QString m_ktFundin;       // the identity number the shown name was found for
    // The row's dates (mode 4) that name no date the fields can hold, kept as they came.
    QString m_kaupdagurOlesinn;
    QString m_afhentOlesinn;
};

// "S&krá" of the link-record window on the overview grid's active row: a property
// row, a main-unit row or a land-parcel row (its kind cell teal) is marked red and
// the dialog opened for it (mode 2, or 1 for a parcel); any other row only says
// "Veldu aðaleign eða landeign". Afterwards the nearest main-unit row above the grid's
// current row becomes the active one.
void SkraEigandaAYfirliti(korvall::SpreadGrid *grid);

// "Bre&yta" of the link-record window: the active row must be an owner row ("Veldu
// eigandalínu fyrst" otherwise); it is marked blue and the dialog opened for it in
// mode 4 over the main window.
void BreytaEigandaAYfirliti(korvall::SpreadGrid *grid);
