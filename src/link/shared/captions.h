#pragma once
// The names of the parcel form's fields as the user sees them (the captions of their
// labels, or the tooltip of a field that has no label of its own): a record that
// refuses a field names it by these.
#include <QString>

namespace korvall::land::caption {

inline const QString Landnr = QStringLiteral("Landeignanúmer");
inline const QString Svfnb = QStringLiteral("Sveitarfélag");
inline const QString Lodnr = QStringLiteral("Lóðarnúmer");
inline const QString Notkun = QStringLiteral("Notkun");
inline const QString Gerd = QStringLiteral("Gerð landeignar");
inline const QString Flatarmal = QStringLiteral("Flatarmál");
inline const QString Nyting = QStringLiteral("Nýtingarhlutfall");
inline const QString Notandi = QStringLiteral("Skráningaraðili");
inline const QString Heinum = QStringLiteral("Auðkenni");
inline const QString Husnr = QStringLiteral("Húsnúmer");
inline const QString AukaHusnr = QStringLiteral("Aukanúmer");
inline const QString Numok = QStringLiteral("Skýringar");
inline const QString Thjodskrarnr = QStringLiteral("Hvelvangnúmer");
inline const QString Romv = QStringLiteral("Rómverkst númer");
inline const QString Stadvisir = QStringLiteral("Staðvísir");
inline const QString Eigul = QStringLiteral("Landeigandi");
inline const QString Eigul2 = QStringLiteral("Umráðandi");
inline const QString Eiguj2 = QStringLiteral("Nýtt af");
inline const QString Hverfi = QStringLiteral("Hverfi");

} // namespace korvall::land::caption
