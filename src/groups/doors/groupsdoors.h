#pragma once
// The doors of the subsystem of subdivision, merger and moves between parcels: the
// windows and services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). The parcel form opens the subdivision, deletion and merger
// windows here. Each door is a std::function member named as the system
// names the window or routine, filled by the subsystem's registerDoors at start
// (src/app).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace korvall::groups {

// What the parcel form hands the subdivision window FrmStofnaLodir2: its public
// members, captions and labels, and the rows of its grid sprLodir.
struct StofnaLodirGogn
{
    QString HeitiLodar, Husnumer, Upprunaland, BirtUpprunaland, gLodarEining, gStaerdLodar;
    QString caption, lbSveitarfelag, lblSveitarfelagHeiti, lblStaerd;
    QStringList gerdir;      // the drop-down list of column 6, in the combo's order
    int gerdValin = 1;       // its preset selection
    QList<QStringList> rows; // sprLodir, a row each: columns 1 to 14 (index 0 is column 1)
    int laestarRadir = 0;    // rows 1 to this are yellow and locked
    int byrjairod = 0;       // the new entry row
    // The parcel form frmStofn2 that opened the window: the printed summary reads (and
    // when empty fills) its owners grid sprEigendur. Null when no form is behind it.
    QWidget *upprunagluggi = nullptr;
};

// The deletion window frmEydaStofnhl while it is loaded (the deletion sets hladinn):
// its flag VerdurAdStadfesta says the deletion waits for a confirmation in the register.
// The delivery window clears the flag when the user confirms there or goes back.
struct Eydingarstada
{
    bool hladinn = false;
    bool VerdurAdStadfesta = false;
};

inline Eydingarstada &gEydingarstada()
{
    static Eydingarstada s;
    return s;
}

// What the subdivision window hands back as it closes: the text it left in the origin's
// area (txtFFlmal), and what of its way out the register refused ("Ekki skráð að
// fullu: ..."; empty when nothing was), which the form's run ends naming.
struct StofnaLodirSvar
{
    StofnaLodirSvar() = default;
    // A window that refused nothing hands back its area alone.
    StofnaLodirSvar(QString flatarmal) : txtFFlmal(std::move(flatarmal)) {}
    QString txtFFlmal;
    QString hafnad;
};

struct GroupsDoors
{
    // OpnaFlutningsglugga(land number): a new move window frmfluttmats for the parcel,
    // kept in gOpidForm while it is shown modally and released after; it reads
    // gValinSvfn as the caller leaves it.
    std::function<void(const QString &landnr)> OpnaFlutningsglugga;

    // The merger window frmSamruni. SaekjaSamruna(land number key) loads a pending merge
    // list of the parcel (894) into its grid sprSamruni; false when there is none.
    // OpnaSamruna shows it modally: gfrmKalladi and sveitarfelag are its public members
    // as the caller sets them, fyrstaRod row 1 of the grid (columns 2 to 8) when the
    // caller filled it, empty when the pending list stands. The window reopens the
    // parcel form in merge mode for the result.
    std::function<bool(const QString &landnr)> SaekjaSamruna;
    std::function<void(const QString &gfrmKalladi, const QString &sveitarfelag, const QStringList &fyrstaRod)>
        OpnaSamruna;
    // The merge list as the merger window holds it: one entry a row, columns 2 to 8 of
    // sprSamruni (index 0 is column 2: the land number as listed; index 5 is column 7,
    // the key), and gStaerdLodar, the size a building official gave the result.
    std::function<QList<QStringList>()> SamrunaListi;
    std::function<QString()> gStaerdLodar;

    // The subdivision window FrmStofnaLodir2, prepared by the parcel form and shown
    // modally; hands back the text the window left in the origin parcel's area
    // (txtFFlmal), which the form compares with what it gave, and what was refused.
    std::function<StofnaLodirSvar(const StofnaLodirGogn &gogn)> OpnaStofnaLodir;
    // UndirbuaEydingu(land number, displayed land number): the deletion window
    // frmEydaStofnhl prepared and shown modally, or its refusal.
    std::function<void(const QString &landnr, const QString &birtLandnr)> UndirbuaEydingu;
};

// Fills the doors at start.
void registerDoors();

// The one set of the program (one static, however many libraries include this).
inline GroupsDoors &doors()
{
    static GroupsDoors d;
    return d;
}

} // namespace korvall::groups
