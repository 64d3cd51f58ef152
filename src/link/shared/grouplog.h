#pragma once
// The group log of a parcel's processing group (720): the actions done in the group,
// one reply line each. No widget here: the group checks and the group window read
// the log through lesaHopskra.
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace korvall {
class ReplyRows;
}

constexpr int32_t SAEKJA_HOPSKRA = 720;
// The result of 720 when log rows follow; any other result: the parcel is in no group.
constexpr int32_t HOPSKRA_RADIR = 69;

// The kinds of action of field 12.
enum class HopAdgerd { Flutningur = 1, Sameining = 2, Tenging = 3, TengdLandeign = 4, NyLandeign = 5 };

// Where the 21 fields of a log row stand in its reply line, blanks trimmed as the
// program's field reader trims them; a field the line lacks is empty. Readers of
// thousands of rows take their fields as views of the line, without a copy each.
struct HopskraReitir
{
    static constexpr int kFjoldi = 21;

    void lesa(QStringView line);
    // Field n (1-based) of the line these positions were read from.
    QStringView svid(QStringView line, int n) const
    {
        return n >= 1 && n <= kFjoldi ? line.mid(upphaf[n - 1], lengd[n - 1]) : QStringView();
    }

    int upphaf[kFjoldi] = {};
    int lengd[kFjoldi] = {};
};

// One row of the group log. The from side is the parcel or part an action started
// from, the to side the one it went to.
struct HopskraLina
{
    QString landnrFra;        //  1 land number of the from parcel
    QString mhlFra;           //  2 valuation-part number on the from parcel
    QString landnrTil;        //  3 land number of the to parcel
    QString mhlTil;           //  4 valuation-part number on the to parcel
    QString notandi;          //  5 user who did the action
    QString hopnr;            //  6 group number
    QString notkun;           //  7 usage text
    QString stadfestFra;      //  8 "0": the field-1 parcel is confirmed
    QString stadfestTil;      //  9 "0": the field-3 parcel is confirmed
    QString radnrFra;         // 10 moves: sequence number on the from side; links: the link code
    QString radnrTil;         // 11 sequence number on the to side, also the row's comment
    QString tegund;           // 12 kind of action (HopAdgerd), as the server sent it
    QString matseining;       // 13 valuation unit
    QString fastnumFra;       // 14 property number on the from side
    QString fastnumTil;       // 15 property number on the to side
    QString heitinrFra;       // 16 name number on the from side
    QString heitinrTil;       // 17 name number on the to side
    QString birtLandnrFra;    // 18 field 1 in its display form
    QString birtLandnrTil;    // 19 field 3 in its display form
    QString birtFastnumFra;   // 20 field 14 as shown
    QString birtFastnumTil;   // 21 field 15 as shown

    static HopskraLina lesa(const QString &line);
    static HopskraLina lesa(QStringView line, const HopskraReitir &reitir);

    // Field 12 is this kind.
    bool er(HopAdgerd kind) const;
    // The kind's name in the group window: "Flutningur" ... "Ný landeign", "Óþekkt".
    QString adgerdarheiti() const;
    static QString adgerdarheiti(QStringView tegund);
};

// Payload of 720: the land number and the kind of log asked for (1 the whole log;
// the callers also send 0 and 3), each followed by ";".
korvall::Payload hopskraPayload(const QString &landnr, int umfang);

// The log as 720 answered it: the request's result and, when it is HOPSKRA_RADIR,
// the rows.
struct Hopskra
{
    int32_t result = 0;
    QList<HopskraLina> rows;

    bool iHop() const { return result == HOPSKRA_RADIR; }
};

// Sends 720 with the payload and reads the rows: the first right after the request
// (taken as a row as it stands: the server sends at least one row with 69), the rest
// until the line "&&&" or a failed read. Lines are read up to maxLength characters.
// A first line that cannot be read gives no rows.
Hopskra lesaHopskra(const korvall::Payload &payload, int maxLength = 350);

// The same request and rows, each reply line handed to onRow as it is read (with the
// positions of its fields) and kept by no one: for readers of long logs. Returns the
// result of 720; rows follow only with HOPSKRA_RADIR.
int32_t lesaHopskraLinur(const korvall::Payload &payload, int maxLength,
                         const std::function<void(const QString &line, const HopskraReitir &reitir)> &onRow);

// The same request read at once into rows (';' fields, FaSvid's numbering): reply line
// r is log row r for r up to the returned row count, which stops before the line "&&&"
// as lesaHopskraLinur stops (the first line is a row as it stands). Returns the result
// of 720; rows are read only with HOPSKRA_RADIR.
int32_t lesaHopskraRadir(const korvall::Payload &payload, int maxLength, korvall::ReplyRows &rows, int &rowCount);
