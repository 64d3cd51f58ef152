#pragma once
// The names of a land parcel (request 648): each name's text and its name number.
#include <QList>
#include <QString>
#include <cstdint>

constexpr int32_t LISTA_HEITI = 648;

// One reply line of 648.
struct HeitiLandeignar
{
    QString heiti;       // field 1: the name
    int32_t heitinr = 0; // field 2: the name number; 0 when it holds no number
};

struct Heitalisti
{
    bool requestFailed = false; // the request failed (the request frame has shown its message)
    bool readFailed = false;    // the link failed while the lines were read
    QList<HeitiLandeignar> heiti;
};

namespace korvall {

// Sends 648 with the trimmed land number and "1", each followed by ";", with the
// list flag, and reads every reply line.
Heitalisti lesaHeitalista(const QString &landnr);

// A reply line of 648 as a record.
HeitiLandeignar heitiLandeignar(const QString &line);

} // namespace korvall
