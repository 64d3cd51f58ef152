#pragma once
// The properties-and-owners overview against the fake server: an open link, the
// acting user 5 in the working database, every message box answered, the owner-kind
// letters as start-up sets them, and a small host window with the overview's controls
// by name (the grid "FastSpread", "labHeinum", "labHeiti" and the totals in
// "frmSummur"). Reply lines of 539 are built from named fields.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "linkfixture.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>

namespace korvall {
class SpreadGrid;
}

namespace yfirlit {

inline const QString kLandnr = QStringLiteral("100230");
inline const QString kHeinum = QStringLiteral("5000230");

// A property line ("F0").
struct EignLina
{
    QString fastanumer = "2301501";
    QString merking = "010101";
    QString flokkur = "Einbýlishús"; // class text
    QString heinum = kHeinum;
    QString staerd = "152.4";
    QString bruni = "61200000";
    QString mat = "48500000";
    QString ist120 = "1110";
    QString aukalykill = "0";
    QString stadfang = "Lækjarbraut 4";
    QString line() const;
};

// A usage-unit line ("N").
struct NotLina
{
    QString numer = "1";
    QString staerd = "88.5";
    QString fastanumer = "2301501";
    QString heiti = "Lækjarbraut 4";
    QString lysing = "Íbúð";
    QString line() const;
};

// A unit-link line ("F"); adal "1" a main unit.
struct TengiLina
{
    QString lykill = "2301501";       // field 2, column 14
    QString eigandalykill = "2301501"; // field 3
    QString mhl = "01";
    QString einingarnr = "  010101";   // field 7, untrimmed
    QString lysing = "Íbúð";
    QString flatarmal = "152.4";
    QString eining = "m2";
    QString bruni = "61200000";
    QString mat1 = "40000000";
    QString mat2 = "8500000";
    QString matseining = "2301501001"; // field 21, column 16
    QString heinum = kHeinum;
    QString adal = "1";
    QString heiti = "Lækjarbraut 4";
    QString line() const;
};

// An owner line.
struct EigLina
{
    QString eigandanr = "001";
    QString kennitala = "0101302989";
    QString nafn = "Jón Jónsson";
    QString hlutur = "50.0000";
    QString gjald = "50.0000";
    QString heimild = "21";
    QString tilvisun = "";
    QString kaupdagur = "01/02/2001";
    QString auka = "";
    QString afhent = "01/02/2001";
    QString gjaldheimild = "21";
    QString lykill = "2301501"; // field 13, column 14
    QString line() const;
};

class Overview : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 539 with exactly this name number answers these lines, then "&&&&;".
    void serve(const QStringList &lines, const QString &heinum = kHeinum);
    // Leit_faste on the host window.
    void fill(const QString &heinum = kHeinum);
    // Two properties of parcel 100230 served and filled (rows below).
    void fillTwoProperties();

    korvall::SpreadGrid *grid() const { return m_grid; }
    QWidget *window() const { return host.get(); }
    QString label(const char *name) const;
    // The 18 cells of a row.
    QStringList row(int r) const;
    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QWidget> host;

private:
    korvall::SpreadGrid *m_grid = nullptr;
};

// The rows of fillTwoProperties():
//  1 F 2301501   2 N   3 A (2301501, key 2301501001)   4 E 001   5 E 201 (holder)
//  6 U (2301501, key 2301501002)   7 F 2301502   8 A (2301502, key 2301502001)
//  9 E 001   10 the empty row at the bottom
namespace Rod {
enum : int { Eign1 = 1, Not1, Adal1, Eig1a, Eig1b, Onnur1, Eign2, Adal2, Eig2, Tom };
}

} // namespace yfirlit
