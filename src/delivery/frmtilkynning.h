#pragma once
// The notification list frmTilkynning: the notifications the district offices have
// entered in their journals (679), one a row in SprTilkynningar, sorted by a click on
// a heading, narrowed by its own filter dialogs, the notification types and the offices
// (SiaTilkynningar), with the funnel shown while they hide a row, and opened in the
// land-parcel list by a double click. A resizable child of the main window, one
// instance, shown modeless from "&Tilkynningar".
#include "tilkynningar.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class frmTilkynning : public QWidget
{
    Q_OBJECT
public:
    // The window, loaded (and its list fetched) when it is not.
    static frmTilkynning *instance();
    static frmTilkynning *loaded();
    static void unloadWindow();
    // Shows the window (not modal) and makes it the active one.
    void synaGlugga();

    ~frmTilkynning() override;

    korvall::SpreadGrid *SprTilkynningar() const { return m_grid; }
    QLabel *imSia() const { return m_imSia; }
    QPushButton *cmd_SaekjaAftur() const { return m_saekjaAftur; }
    QPushButton *Command1() const { return m_tilBaka; }
    QPushButton *cmd_velja() const { return m_velja; }

    // The sort state: the column last sorted (0 none) and its order (1 ascending,
    // 2 descending); kept over "Sækja aftur".
    int RodunarDalkur = 0;
    int RodunarStefna = 0;

    // Empties the list and fills it from 679, then filters it.
    void SaekjaTilkynningar();
    // A click on the heading of a column.
    void rada(int dalkur);
    // A double click on a row: its parcel in the land-parcel list.
    void SprTilkynningar_DblClick(int dalkur, int rod);
    // Applies the parcel-type, notification-type, municipality and office filters to
    // the rows; registered as SiaTilkynningar (tilkynningar.h) while the window is
    // loaded. A cell that is not a whole number leaves its test out for that row.
    void sia();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmTilkynning(QWidget *parent = nullptr);
    void sprTilkynningar_RightClick(int dalkur, int rod, const QPoint &globalPos);
    // The filters' judgement of rows 1..rows read through rod (falin as
    // siaTilkynningar sets it), from the dialogs' present choices.
    bool siaFalin(int rows, const std::function<korvall::delivery::TilkynningSiuRod(int)> &rod,
                  std::vector<char> &falin);
    void stillaStaerd();

    korvall::SpreadGrid *m_grid = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_imSia = nullptr;
    QPushButton *m_saekjaAftur = nullptr;
    QPushButton *m_tilBaka = nullptr;
    QPushButton *m_velja = nullptr;
};
