#pragma once
// The requests of the land-parcel lists and their filter dialogs.
#include <QString>
#include <cstdint>

constexpr int16_t LISTA_VINNUGOGN = 193;
constexpr int16_t LISTA_SENDINGAR_TIMABILS = 273;
constexpr int16_t LISTA_AFHENT_GOGN = 279;
constexpr int16_t ATHUGA_VIDHENGI = 346;
constexpr int16_t LEITA_STADGREINI = 645;
constexpr int16_t LEITA_NUMERI = 646;
constexpr int16_t LISTA_SVEITARFELOG_NOTANDA = 686;
constexpr int16_t LISTA_FLOKKA = 746;
constexpr int16_t SAEKJA_ATHUGASEMD_LISTA = 751;

// The search text that continues the last location-key search (645) after the
// grid's last row.
inline const QString kMeiraTexti = QStringLiteral("&&&&&&");
