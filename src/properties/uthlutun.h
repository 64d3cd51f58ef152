#pragma once
// The allocated property-number list: which numbers were allocated on a parcel and the
// origins of each, printed or shown in the preview window (frmPrentun), from which it
// can be printed or mailed. The properties listed are those of the calling window,
// read through UthlutunarGluggi (uthlutunargluggi.h) from gOpidForm.
#include <QString>

namespace korvall::properties {

// The list's modes: on the printer or as text in the preview window.
enum UthlutunHamur : int
{
    UthlutunPrentari = 1,
    UthlutunSkjar = 2,
};

// Makes the list of the calling window's properties. birtLandnr is the land number as
// shown; an empty part filter lists every part; baraNy lists only the new, unconfirmed
// properties. In screen mode it shows frmPrentun modally and returns when it closes.
void PrentaUthlutun(const QString &birtLandnr, const QString &mhlSia, int hamur, bool baraNy);

// The page head (printer) or the opening text of the preview window (screen), for the
// run PrentaUthlutun has begun.
void PrentaHausUthlutunar(int hamur);

// The origins of one property (request 885) under its line. y is the vertical position
// of the property line on the page in twips; it comes back as the position after the
// last origin line.
void PrentaUpprunaEignar(int &y, const QString &fastanumer, int hamur);

} // namespace korvall::properties
