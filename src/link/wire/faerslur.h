#pragma once
// State of the run (the FAERSLUR unit): one instance each, shared by the subsystems.
// Flags hold -1 for true and 0 for false.
#include "qz.h"

#include <QColor>
#include <QString>
#include <cstdint>

extern Svarstada gSvarstada;     // status record of the last link call
extern int16_t gTengi;           // handle of the open link
extern QString gVilluBod;        // the link library's failure text, for direct callers
extern int gBidTeljari;          // idle minutes since the last request or reply line
extern int gPuls;                // pulse interval in minutes; 0 = no pulse
extern int32_t gListaflagg;      // 40, the flag of list requests
extern int gRofiDebug;           // the /debug switch
extern QString gNotandi;         // user name: "Gestir" until login
extern int gNotandanr;           // acting user's number; 105 when none is known
extern int gAdgangsnr;           // logged-in user's number
extern int gZuzeraduraui;        // building-official mode
extern int gBodSvar;             // last message-box answer, also the login outcome
extern int gFaerslaOpin;         // a server transaction is open
extern const int &gGagnagrunnur; // database last selected: 0 register, 1 working database (its owner writes it)
extern int gMaBreytaGognum;      // 1 = data may be edited
extern int gMaBreyta;            // the acting user may change the selected parcel
extern QString gValinSvfn;       // search area of the municipality combo
extern const int &gMalsnr;       // case number of the current work; 0 = none (its owners write it)
// The parcel (land number key) the current case was opened or read for, or whose road
// runs under none yet (a case opened then is that parcel's): a case is that parcel's
// alone, and work on another parcel never goes under it.
extern const QString &gMalsnrLandnr;
extern int gValmyndListi;        // which list raised the attachment menu
extern QColor gSkuggalitur;      // header colour of every grid
extern QColor gBakgrunnslitur;   // colour of the toolbar and status bar
extern QString gPrentari;        // printer name
extern QString gPropfont;        // proportional print font
extern QString gFixfont;         // fixed print font
extern QString gDateSign;        // date separator
extern QString gDecSign;     // decimal sign of the user's settings
extern QString gKortasjaSlod;    // base address of the map viewer
extern QString gLoftmyndaSlod;   // base address of the aerial photos
extern int gThrounarvel;         // the link reached the development database

// Edit windows, pickers and the windows that hand each other their subject. A typed
// change belongs to its window: each window keeps its own change mark (the record's
// gFaerslaBreytt, the parcel form's field mark gReitBreytt) as a member, so that no
// other window's activation, load or opening clears or reads it; there is no shared
// one (docs/change-marks.md).
extern int gAdgerdKodi;          // pending parcel action (665 after a deletion request)
extern int gAfgreitt;            // a delivery or rejection went through
extern int gSjalfgefidHnit;      // the coordinate point being edited is the default point
extern int gLinaBreytt;          // the current grid row has an unsaved change; 0 = none
extern int gVelmatKeyrt;         // a machine valuation has just closed the usage-unit window
// The selected parcel, as the land-parcel list leaves it for the windows it opens.
extern const QString &gLandnr;   // the land number key (list column 18; the selection writes it)
extern QString gBirtLandnr;      // the land number as shown (column 4)
extern QString gLandeignHeiti;   // the parcel's name (column 5)
extern QString gSvfnByggd;       // municipality and settlement without the hyphen ("100001")
extern QString gLodarnr;         // plot number (column 13)
extern int gFjoldiMhl;           // valuation parts of the parcel; 0 from the list
extern int gStofnHamur;          // mode of the parcel form; -1 a new parcel
extern int gAdferdVantar;        // a part of the hub's parcel has no division method ("0")
extern QString gEigendaLandnr;   // the parcel whose owners and parts a base-record window works on
// The unit whose building history the main window's "Bygging" menu shows: land
// number, part number, floor and unit (two blanks each for a whole part).
extern QString gValinLandnr;
extern QString gValinMhl;
extern QString gValinHaed;
extern QString gValinEining;

// The link's database, the case and the selected parcel are read everywhere and
// written by their owners alone. Everyone else sees the read-only views above, so a
// stray write (an assignment, a compound operator, a swap, a reference or pointer
// taken to change it) does not build; the setters are private to the owners named here.
void SkiptaUmGrunn(int database);
struct ValinLandeign;

namespace korvall {
class DatabaseOwner;                       // the database's switches (databaseowner.cpp)
class CaseFromServer;                      // a new case, or one a reply names (oracle.cpp)
namespace worklists { class HubCase; }     // the hub's take, its release and its end
namespace land { class ParcelFormCase; }   // the parcel form's road and its own case
namespace test { class SharedRunStateWriter; } // the tests' fresh start and fixtures

class SharedRunState
{
    SharedRunState() = delete;

    static void setDatabase(int database);
    static void setCase(int malsnr, const QString &landnr);
    static void setLandnr(const QString &landnr);

    friend void switchLinkTo(int database);
    friend class DatabaseOwner;
    friend class CaseFromServer;
    friend class worklists::HubCase;
    friend class land::ParcelFormCase;
    friend struct ::ValinLandeign;
    friend class test::SharedRunStateWriter;
};

// The current case when it was opened or read for the parcel landnr (a land number
// key), else 0: what a window working on that parcel may work under.
int malsnrLandeignar(const QString &landnr);

} // namespace korvall
