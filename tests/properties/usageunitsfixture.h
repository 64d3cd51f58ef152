#pragma once
// The usage-unit window of property 2301490 (parcel 100210) against the fake server:
// lines of its property request (535) built from named fields, a standard reply of
// three usage units, and the window opened on it and shown, so that the mouse can
// act on its grid.
#include "propertyfixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class FrmFasteignNotaein;
namespace korvall {
class SpreadGrid;
}

namespace notkun {

inline const QString kFasteign = QStringLiteral("2301490");
inline const QString kLand = QStringLiteral("100210");

// F, the head of the property.
struct Haus
{
    QString heiti = "Lyngás 3";
    QString sveit = "Lyngvíkurbær";
    QString brunabotamat = "45200000";
    QString mat = "38100000";
    QString lodarmat = "6900000";
    QString thinglyst = "1";
    QString merking = "010101";
    QString heinum = "5000190";
    QString line() const;
};

// N, a usage unit.
struct N
{
    QString numer, flatarmal, stadfang, notkun, lysing, heinum, merking;
    QString line() const;
};

// M, a valuation unit of usage unit `notnum`.
struct M
{
    QString matseining, merking, lysing, flatarmal, notnum, heinum, stadfang = QString();
    QString line() const;
};

// The standard reply, rows 1-7 of the grid (usage units' names in brackets):
//   1 N11 (5000190)  2 M2301491 80,5   3 M2301492 40         (N11 120,5)
//   4 N12 (5000191)  5 M2301493 30 "Lyngás 3a"   6 M2301494 0 (N12 30)
//   7 N13 (5000190) without valuation units (0)
// Valuation units carry their usage unit's name number.
QStringList standardLines();

class UsageUnits : public eignir::Properties
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 535 of the property answers these lines (every time).
    void serve(const QStringList &lines);
    // A window read from the server and shown (not modally); null when the read failed.
    FrmFasteignNotaein *open();
    korvall::SpreadGrid *grid() const;

    // Column c of every row, hidden rows marked "(h)" and italic cells "/.../".
    QStringList column(int c) const;

    // The mouse on a cell of the grid, as the user moves it.
    void leftClick(int col, int row);
    void doubleClick(int col, int row);
    void doubleClickHead(int col);
    void rightPress(int col, int row);
    void moveTo(int col, int row);
    void rightRelease(int col, int row);
    // A right click (press and release) on the cell.
    void rightClick(int col, int row);

    std::unique_ptr<FrmFasteignNotaein> window;
};

} // namespace notkun
