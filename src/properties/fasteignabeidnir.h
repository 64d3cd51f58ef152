#pragma once
// The payloads of the property requests that create and save properties, and the
// reply records of the origin candidates: 541 (a property's record), 886 (new
// properties from the origins uploaded before it), 802 (is the class fixed?) and 888
// (the candidate origins of a property).
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

constexpr int32_t VISTA_FASTEIGN = 541;
constexpr int32_t STOFNA_UR_UPPRUNA = 886;
constexpr int32_t ATHUGA_IST120 = 802;
constexpr int32_t LISTA_UPPRUNAKOSTI = 888;

namespace korvall::properties {

// The nine fields of a property's record, as 541 takes them.
struct Fasteignarfaersla
{
    QString fastanumer; // 1: "0" for new numbers the server allocates
    QString landnr;     // 2
    QString heinum;     // 3: the name number
    QString uppruni;    // 4: the origin field
    QString Merking;    // 5
    QString ist120;     // 6
    QString flokkun;    // 7: the classification text
    QString stada;      // 8
    QString auka = QStringLiteral(" "); // 9
};

// The record's fields, each followed by ";". The free texts (Merking and the
// classification) are cleaned of ";" (one would shift every field after it); the
// number, the name number and the class code are keys, refused under the dialog's
// captions ("Fastanúmer", "Heiti", "Flokkun") when they hold one.
korvall::Payload fasteignarfaerslaTexti(const Fasteignarfaersla &f);

// The count of properties 886 makes, as the count dialog asks for it.
const korvall::RecordField &fjoldiField();
// The text of 886: the record with number "0" and status "0", then "NYF" and the count.
korvall::Payload nyjarFasteignirTexti(const QString &landnr, const QString &heinum, const QString &uppruni,
                                      const QString &merking, const QString &ist120, const QString &flokkun, int fjoldi);

// The origins as one upload (787): every number followed by "#".
QString upprunaTexti(const QStringList &uppruni);

// The origin field of 886: the only origin, or "0" for several.
QString upprunaSvid(const QStringList &uppruni);

// 802 for a property number, its result: 9999 (kFlokkunFost) when the property's
// classification is fixed in the residential valuation assumptions; any other answer
// says it is not.
constexpr int32_t kFlokkunFost = 9999;
int32_t athugaIst120(const QString &fastanumer);

// One reply line of 888: a candidate origin. erUppruni is field 7, a number, not 0
// when the property is an origin already.
struct Upprunakostur
{
    QString fastanumer;     // 2
    QString Merking;        // 3
    QString heiti;          // 4: the address text
    QString ist120;         // 5
    QString flokkun;        // 6
    QString uppruni;        // 7, as it came
    QString landnr;         // 8
    QString birtLandnr;     // 9
    QString birtFastanumer; // 10
};

Upprunakostur lesaUpprunakost(const QString &line);
// Field 7 read as a number; false in *ok when it is none (the empty field included).
bool erUppruni(const Upprunakostur &k, bool *ok);

// The text of 888: the property number and the land number, each followed by ";".
korvall::Payload upprunakostirTexti(const QString &fastanumer, const QString &landnr);

} // namespace korvall::properties
