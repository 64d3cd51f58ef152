#pragma once
// What the parcel form holds when it saves, read from its fields in one go: the
// records of the parcel, of a further address, of the location key and of the name
// check are built from it, and the checks before saving judge it, without the form.
#include <QString>

namespace korvall::land {

struct Landeignargogn
{
    QString landnrLykill = QStringLiteral("0"); // tag of intLandnr; "0" until allocated
    QString birtLandnr;                         // text of intLandnr
    QString svfnb;                              // txtSvfnb unformatted: six digits
    QString lodnr;                              // txtLodnr
    QString notkun;                             // txtINotk: usage code
    QString texti;                              // txtHTexti: explanatory text
    QString gerd;                               // cmbGerd: first character ("J" a farm)
    QString flatarmal;                          // txtFFlmal as shown
    QString eining;                             // tag of optHa when set, else of optM2
    QString notandi;                            // intNotandi: registrant number
    QString notandaheiti;                       // labNotandi
    QString sveitarfelag;                       // labSveitarfelag (parcel tab)
    QString sveit;                              // labsveit (address tab)
    QString gataTexti;                          // cboGotur's text, untrimmed
    bool gataValin = false;                     // a cboGotur item is chosen
    int gataNr = 0;                             // its item data: the designator number
    QString husnr;                              // txtIHnum
    QString aukaHusnr;                          // txtPAukaHnum
    QString numok;                              // cmbNumok: first character
    QString thjodskrarnr;                       // txtThnr
    QString heinum = QStringLiteral("0");       // txtIHeinum
    QString eigul;                              // cmbEigul: first character
    QString eigul2;                             // cmbEigul2
    QString eiguj;                              // cmbEiguj
    QString eiguj2;                             // cmbEiguj2
    QString nytingarhlutfall;                   // txtFLproc as shown
    QString lysing;                             // txtLysing
    QString romv;                               // txtRomv
    QString serNf, serTo, serTa, serEi;         // txtSerNf, txtSerTo, txtSerTa, txtSerEi
    QString samrunaRadnr;                       // the merge serial number ("" none)
};

} // namespace korvall::land
