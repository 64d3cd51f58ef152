#pragma once
// The controls of frmBRein, shared by the files that build and drive the window.
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
namespace korvall::valuation {
class BuildingPartWindow;
struct Byggingarlysing;
}

namespace korvall {
class ImageBox;
class MaskedEdit;
class NumberEdit;
class Panel3D;
class SpreadGrid;
} // namespace korvall

namespace korvall::usageunits {
// The building-part window frmSBygg while it is open, else nullptr.
valuation::BuildingPartWindow *byggingarhluti();
// The building part as its window shows it now, read only while that window is open:
// all empty when it is not.
valuation::Byggingarlysing byggingarlysing();
// Its valuation method as the window shows it, empty when it is not open.
QString byggingarMatsadferd();
bool byggingarhlutiOpinn();
} // namespace korvall::usageunits
using korvall::usageunits::byggingarlysing;
using korvall::valuation::Byggingarlysing;

struct BReinStjornur
{
    korvall::Panel3D *Panel3D1 = nullptr;
    korvall::MaskedEdit *txtPStadgr = nullptr;
    QLabel *txtHeiti = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    std::array<QLabel *, 10> Label1{};
    QLineEdit *txtPTegmat = nullptr;
    QLineEdit *txtPBstig = nullptr;
    QLineEdit *txtPEfnu = nullptr;
    QLineEdit *txtPAfst = nullptr;
    korvall::NumberEdit *txtFBrm2 = nullptr;
    korvall::NumberEdit *txtFBrm3 = nullptr;
    korvall::NumberEdit *txtFEst = nullptr;
    korvall::NumberEdit *txtFAest = nullptr;
    korvall::MaskedEdit *txtPFjHaed = nullptr;
    korvall::MaskedEdit *txtPByggar = nullptr;
    korvall::SpreadGrid *sprHaed = nullptr;
    QTabWidget *tabRein = nullptr;
    korvall::SpreadGrid *sprVNot = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QPushButton *butNyhaed = nullptr;
    QPushButton *butNylina = nullptr;
    korvall::ImageBox *Image1 = nullptr;
    korvall::SpreadGrid *sprBMat = nullptr;
    korvall::SpreadGrid *sprBSkod = nullptr;
    std::array<QPushButton *, 4> butAdg{};
};

