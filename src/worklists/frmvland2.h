#pragma once
// The parcel picker: a second land-parcel list, a window of its own shown modally by
// the picker search window or its street-name list. "&Velja" (or a double click)
// hands the parcel to the open sub-window's field "tilLandnr", or else writes it into
// the merger window's list, taking it into the user's working database first when
// the user agrees; "Til &baka" closes it choosing nothing.
#include "landgridhost.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
namespace korvall {
class SpreadGrid;
}
namespace Ui {
class frmVLand2;
}

class frmVLand2 : public QWidget, public LandGridHost
{
    Q_OBJECT
public:
    explicit frmVLand2(QWidget *parent = nullptr);
    ~frmVLand2() override;

    // Rows the fills of the picker's list have read (its own page count, apart from
    // the land-parcel list's): "M&eira" appends after it.
    int SidaTeljari = 0;
    int &sidaTeljari() override { return SidaTeljari; }

    korvall::SpreadGrid *sprLand() const;
    QPushButton *Command1() const;
    QPushButton *Command4() const;
    QPushButton *butMeira() const;
    QLabel *labSvfn() const;
    QLabel *labAfhent() const;

    // True once a parcel has been handed on (the caller's field or the merge list).
    bool chosen() const { return m_chosen; }

    void Command1_Click(); // "&Velja"
    void Command4_Click(); // "Til &baka"
    void butMeira_Click(); // "M&eira"
    void sprLand_RightClick(int col, int row, const QPoint &globalPos);

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void choose();
    // Takes the parcel (and its linked parcels) into the working database; false when
    // the user stopped at the linked-parcel question or the parcel was not taken (what
    // the take left undone is told).
    bool takeIntoWorkingDatabase(const QString &landnr);

    std::unique_ptr<Ui::frmVLand2> ui;
    korvall::SpreadGrid *m_sprLand = nullptr; // ui's, used throughout
    bool m_chosen = false;
};
