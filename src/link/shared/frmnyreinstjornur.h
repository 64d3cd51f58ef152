#pragma once
// The controls of the building table's windows (frmNyRein and the register's view of it,
// frmNyRein2), shared by the files of each window and the pieces both use.
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace korvall {
class DateEdit;
class MaskedEdit;
class NumberEdit;
class SpreadGrid;
} // namespace korvall

struct NyReinStjornur
{
    // The header.
    QGroupBox *fraHaus = nullptr;
    QLabel *labHeiti = nullptr, *Label4 = nullptr, *labLandnr = nullptr, *Label5 = nullptr, *labMhlnr = nullptr,
           *labSveit = nullptr, *Label2 = nullptr, *labHeinum = nullptr, *labHeinum2 = nullptr;
    korvall::DateEdit *datSkranDags = nullptr;
    std::array<QPushButton *, 2> Command1{};
    QPushButton *Command3 = nullptr, *cmdSkrifaExcel = nullptr, *skraningILF = nullptr, *Command2 = nullptr;
    QLineEdit *Text14 = nullptr;

    // The tabs and their grids.
    QTabWidget *tabLysing = nullptr, *tabBygg = nullptr, *tabEin = nullptr;
    korvall::SpreadGrid *sprMannv = nullptr, *sprYfirlit = nullptr, *sprHaed = nullptr, *sprAth = nullptr,
                        *sprRlys = nullptr, *sprSumir = nullptr, *sprEignir = nullptr;
    std::array<korvall::SpreadGrid *, 2> sprEiningar{};
    QGroupBox *SSFrame1 = nullptr;
    // The working table has four (0 to 3), the register view six.
    std::array<QRadioButton *, 6> optRegla{};
    QPushButton *butSkipta = nullptr, *buttVott = nullptr, *butSkoda = nullptr, *butUppgj = nullptr,
                *butMatsnr = nullptr;

    // The description tab.
    QComboBox *cmbAfst = nullptr, *cmbUndir = nullptr, *cmbBotn = nullptr, *cmbMilli = nullptr, *cmbThak = nullptr,
              *cmbEfnu = nullptr, *cmbEfnb = nullptr, *cmbUpph_v = nullptr, *cmbUpph_k = nullptr, *cmbFrav = nullptr,
              *cmbBstig = nullptr, *cmbmBstig = nullptr;
    korvall::NumberEdit *txtIFjhaed = nullptr, *txtIFjkjal = nullptr, *txtIFjser = nullptr, *txtIFjib = nullptr,
                        *txtILyftur = nullptr;
    korvall::MaskedEdit *txtPByggar = nullptr;
    korvall::DateEdit *datBdags = nullptr, *datmbdags = nullptr;
    std::array<QLabel *, 20> Label1{};
    QPushButton *butMannv = nullptr;
};

namespace korvall::buildingtable {

// Which of the two windows: the working table (frmNyRein) or the register's view of it
// (frmNyRein2).
enum class Utgafa { Tafla, Skra };

// Empties a grid as a load begins: its texts gone, its text black, and the cells an
// earlier load locked or coloured open again (the columns' kinds, locks and colours
// stay); the row count stays.
void taemaToflu(korvall::SpreadGrid *grid);

} // namespace korvall::buildingtable
