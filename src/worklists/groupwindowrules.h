#pragma once
// The processing-group window's rules, apart from the window: the columns of its
// two views, the undo's questions, requests (808, 707, 727) and messages, and what
// closing leaves in gHopurAfgreiddur. No widget here: frmHopur applies them.
#include "grouplog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t FLYTJA_MATSHLUTA = 707;
constexpr int32_t FRAMKVAEMA_TENGINGAR = 727;
constexpr int32_t LISTA_TENGSL_FLUTNINGS = 808;

// The columns of lstvHopur; column 0 is the row text.
namespace HopurCol {
enum Column : int {
    LandnrFra, MhlFra, Notkun, LandnrTil, MhlTil, Notandi, Adgerd, RadnrFra, RadnrTil, Matseining,
    FastnumFra, FastnumTil, HeitinrFra, HeitinrTil,
    Count
};
}

// The column heads, in order.
QStringList hopurDalkaheiti();
// The text of column col of a log row (the reply line and its field positions). The
// full view (BirtaHopvinnslu, heild true) shows the display forms of the land and
// property numbers and the kind by its name; the moves view (BirtaFlutningaIHop) the
// internal numbers and always "Flutningur".
QString hopurDalkur(QStringView line, const HopskraReitir &reitir, int col, bool heild);
QStringList heildarDalkar(const QString &line);
QStringList flutningsDalkar(const QString &line);
// A row's key: "K", fields 1, 3, 2, 4, 13 and 15.
QString hopurLykill(QStringView line, const HopskraReitir &reitir);
// A row's tag, the internal numbers the undo sends: fields 1, 3, 14 and 15 joined by ";".
QString hopurMerki(QStringView line, const HopskraReitir &reitir);

// A row of the window as the undo reads it: its column texts and its tag (land
// number from, land number to, property number from, property number to).
struct HopurRod
{
    QStringList dalkar;
    QString merki;

    QString dalkur(int col) const { return dalkar.value(col); }
    // Field n (1-based) of the tag.
    QString merkiSvid(int n) const;
    // An undoable action: "Flutningur" or "Tenging".
    bool afturkallanleg() const;
    bool erFlutningur() const;
    // A move from one parcel to another (columns 0 and 3 differ).
    bool milliLandeigna() const;
};

// --- undoing a move ---

// "Taka mhl <to part> af landeign <to> og setja aftur í mhl <from part> á landeign <from>".
QString flutningsSpurning(const HopurRod &row);
// Payload of 808: column 3, column 4 trimmed.
korvall::Payload tengslFlutningsPayload(const HopurRod &row);
// 808: the units linked to the part in another part, one "<unit> tengist mhl <part>"
// and a line break each; empty when none or when the request failed.
QString listaTengslFlutnings(const HopurRod &row);
// The question over those lines.
QString tengslSpurning(const QString &lines);
extern const QString kTengslTitill; // "Matseiningar tengjast í annan mhl!"

// Payload of 707, the move back: the forward move's layout with from and to swapped;
// "1;" at the end when the window was opened to release the parcel.
korvall::Payload flytjaTilBakaPayload(const HopurRod &row, int notandanr, bool eydaUrVinnugrunni);
struct FlutningsSvar
{
    int32_t result = 0;
    QString villa; // the reply line of a refused move
};
// Sends 707 and reads its reply line (not used when the move went through).
FlutningsSvar flytjaTilBaka(const HopurRod &row, int notandanr, bool eydaUrVinnugrunni);
// "Villa: <line> (<result>)".
QString flutningsVilla(const FlutningsSvar &svar);

// --- undoing a link ---

// The question by the link code of column 7: "5" (with columns 10 and 11 apart) and
// "1" name the property the unit goes back to; anything else asks "HA hvað nú".
QString tengingarSpurning(const HopurRod &row);
// Payload of 727: the user, the from property (tag field 3), the unit for code "1"
// else "0", the code, and for code "5" the unit as a fifth field.
korvall::Payload aftengjaPayload(const HopurRod &row, int notandanr);
// The message for the result of 727; empty: none.
QString aftengingarSkilabod(int32_t result);

// --- the calling window's pending work ---

// The questions asked when the calling window (modes 1 and 2) holds work not yet
// confirmed.
QString ostadfestirFlutningarSpurning();
QString ostadfestarTengingarSpurning();

// --- closing ---

// gHopurAfgreiddur after "&Til baka" in a window opened to release the parcel: -1
// (nothing left to undo) unless some row is an undoable action whose columns 1 and
// 4 differ; in mode 3, 0 whenever rows remain.
int hopurAfgreiddurVidLokun(const QList<HopurRod> &rows, int hamur);
