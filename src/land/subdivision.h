#pragma once
// What the parcel form hands the subdivision window: the origin parcel as the form
// shows it, the parcels already taken out of it (862) and one entry row for the
// first new parcel. No widget here: the form reads its fields into Upprunaform and
// hands the result to the groups' door.
#include "groupsdoors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t LISTA_TEKNAR_LODIR = 862;

namespace korvall::land {

// Columns of the subdivision window's grid sprLodir (column 11 is not written here).
namespace LodirDalkur {
enum {
    BirtLandnr = 1, Heinum, Svfnb, Heiti, Notkun, Gerd, Flatarmal, Eining, Lodnr, Nytingarhlutfall,
    Gjaldtaka = 12, Skyring, Landnr, Count = Landnr
};
}

// The origin parcel as the parcel form shows it.
struct Upprunaform
{
    QString landnr;           // tag of intLandnr
    QString birtLandnr;       // text of intLandnr
    QString gata;             // text of cboGotur
    QString svfnb;            // txtSvfnb as shown ("0000-00")
    QString sveitarfelag;     // caption of labSveitarfelag
    QString husnr;            // txtIHnum
    QString heinum;           // txtIHeinum
    QString heiti;            // txtHeita
    QString notkun;           // txtINotk
    QStringList gerdir;       // the items of cmbGerd, in order
    QString gerd;             // text of cmbGerd
    QString flatarmal;        // txtFFlmal as shown
    bool hektarar = false;    // optHa is set
    QString lodnr;            // txtLodnr
    QString nytingarhlutfall; // txtFLproc as shown
};

// A parcel already taken out of the origin: the fields of one 862 reply line, trimmed.
using TekinLod = QStringList;

// 862: the parcels already taken out of the parcel (land number key), each line's 12
// fields trimmed, until "&&&" or the end of the reply. A failed request gives none
// (the frame has shown its message).
QList<TekinLod> SaekjaTeknarLodir(const QString &landnr);

// The first item that begins with prefix (an empty prefix: the first item); empty
// when none does.
QString fyrstaMedForskeyti(const QStringList &items, const QString &prefix);

// What the subdivision window is given: the origin as row 1, a row per taken parcel,
// all of them locked, then the entry row, where entry begins.
groups::StofnaLodirGogn undirbuaStofnun(const Upprunaform &u, const QList<TekinLod> &teknar);

} // namespace korvall::land
