#pragma once
// The point dialog of a new parcel, frmHnit ("Skráning staðfanga "): shows the row's
// point from gHnitSafn(), opens the map to pick a point of the row's own and writes
// it into the record on "Staðfesta". A default point (taken over from the parent or
// the row before) opens with its fields empty; the map opens at it all the same.
#include "nyhnit.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmHnit;
}

class frmHnit : public QDialog
{
    Q_OBJECT
public:
    // Shows the record of the row (none: the fields stay empty and "Staðfesta" only
    // closes).
    explicit frmHnit(const korvall::land::HnitOpnun &opnun, QWidget *parent = nullptr);
    ~frmHnit() override;

    // The subdivision window's opening: nothing for a row without a record; else
    // gSjalfgefidHnit from the record's sjalfgefid, the caption ending in the row's
    // name, the comment shown, and the dialog modal.
    static void opna(const korvall::land::HnitOpnun &opnun);

    // The comment and its label, hidden until the opener shows them.
    void synaAthugasemd();

    void CmdKortasja_Click();
    void cmdStadfesta_Click();

private:
    korvall::land::HnitReitir reitir() const;
    // The map's point: the fields and the type list.
    void setjaTegund(int tegund);

    std::unique_ptr<Ui::frmHnit> ui;
    korvall::land::HnitOpnun m_opnun;
    korvall::land::clsHnit *m_hnit = nullptr;
};
