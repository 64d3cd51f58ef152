#pragma once
// The comparison window frmSamanburdurLFVEignir ("Samanburður á eignum lóðar í
// Fasteignaskrá og vinnugrunni"): one parcel's properties as they stand in the working
// database (sprVinnugr, left) and in the register (sprLF, right), and under them the
// difference notes of the row the user points at (sprBreytingar). A fixed child of the
// main window, one instance, shown modeless; BeraSamanEignir (below) fills it from the
// comparison that samanburdur.h reads.
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace korvall {
class SpreadGrid;
}
namespace korvall::delivery {
class Eignasamanburdur;
}

class frmSamanburdurLFVEignir : public QWidget
{
    Q_OBJECT
public:
    // The window, loaded (centred over the main window) when it is not.
    static frmSamanburdurLFVEignir *instance();
    // The loaded window, or null.
    static frmSamanburdurLFVEignir *loaded();
    // Removes the window ("Til baka", end of the program, tests).
    static void unloadWindow();

    ~frmSamanburdurLFVEignir() override;

    // Both property grids refilled from the comparison of the parcel (land number as
    // passed), the change list emptied and the caption set for the parcel.
    void birta(const QString &landnr, const korvall::delivery::Eignasamanburdur &samanburdur);
    // Shows the window, modeless, in front.
    void synaGlugga();

    // The difference notes of one row of sprVinnugr or sprLF in sprBreytingar: per note
    // the row's group key (column 4), its column 2 and the note's text (field 2).
    void SynaBreytingar(korvall::SpreadGrid *grid, int col, int row);

    korvall::SpreadGrid *sprVinnugr() const { return m_sprVinnugr; }
    korvall::SpreadGrid *sprLF() const { return m_sprLF; }
    korvall::SpreadGrid *sprBreytingar() const { return m_sprBreytingar; }
    QLabel *Label3() const { return m_label3; }
    QPushButton *Command1() const { return m_command1; }

private:
    explicit frmSamanburdurLFVEignir(QWidget *parent = nullptr);
    void tengja(korvall::SpreadGrid *grid);
    // Right click on the register grid: its row's property at the top of both grids.
    void samstilla(int row);

    korvall::SpreadGrid *m_sprVinnugr = nullptr;
    korvall::SpreadGrid *m_sprLF = nullptr;
    korvall::SpreadGrid *m_sprBreytingar = nullptr;
    QLabel *m_label3 = nullptr;
    QPushButton *m_command1 = nullptr;
    QCheckBox *m_check1 = nullptr;
};

// The comparison of the parcel's properties (land number in its internal form, 641) in
// the shared window, shown modeless; refilled in place when open.
void BeraSamanEignir(const QString &landnr);
