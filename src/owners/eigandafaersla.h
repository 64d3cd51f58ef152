#pragma once
// The owner record that registrations and changes of owners send (552, 553, 555):
// built from the owner dialog's fields, here apart from any window so that the
// dialog and the tests build it the same way.
#include "payload.h"

#include <QDate>
#include <QString>

struct Eigandafaersla
{
    QString lykill;           // 1: property number (552, 553) or land number (555), sent as held
    QString eigandanr;        // 2: three digits; "2.." a holder
    QString kennitala;        // 3: ten digits, without the "-"
    QString nafn;             // 4: up to 44 characters
    QString eignarhlutur;     // 5: the ownership share with the decimal comma
    QString heimild;          // 6: title of the ownership, two digits ("21" for a new owner)
    QString gjaldhlutfall;    // 7: the fee share ("0" for a new owner)
    QString gjaldheimild;     // 8: title of the fee share ("21" for a new owner)
    QString tilvisun;         // 9: reference, up to seven characters
    QString kaupdagur;        // 11: purchase date, dd<sign>MM<sign>yyyy
    QString afhendingardagur; // 12: delivery date, the same form, or empty
    // A date as the overview row held it, read as no date: it goes back as it came.
    bool kaupdagurOlesinn = false;
    bool afhentOlesinn = false;
    // The key's name as the user knows it, for the message when it is refused.
    QString lykilheiti = QStringLiteral("Fasteignanúmer");

    // Fields 1 to 12, each followed by ";". The key goes as it stands, fields 2 to 9,
    // 11 and 12 trimmed, field 10 two blanks. Name and reference are free texts (the
    // register's own, or the grid's): a ";" in them would shift every later field on
    // the server, so they are cleaned. The numbers, titles and dates go in their
    // fields' forms (below), the shares read as typed: the share with its four
    // decimals, the fee share as it stands; a value out of its form refuses the record
    // by the field's name.
    korvall::Payload texti() const;
};

// The fields of the owner record with a form of their own; the dialog builds its
// fields from them.
const korvall::RecordField &eigandanumerField();  // "Eig.nr.": three digits
const korvall::RecordField &hlutfallField();      // "Hlutfall": the ownership share
const korvall::RecordField &gjaldhlutfallField(); // "Gjaldhlutfall": the fee share

// A date as the owner record carries it: "dd", the date sign of the settings
// (gDateSign), "MM", the sign, "yyyy". Today's date when none is given (a new owner's
// purchase and delivery dates).
QString ownerRecordDate(const QDate &dagur = QDate());

// The deletion text of 551: the trimmed key (seven characters), the identity number
// left-aligned in ten and the owner number in three ("*" and blanks: every one), then
// the user number (gNotandanr); no separator anywhere.
korvall::Payload Eigendaeyding(const QString &lykill, const QString &kennitala, const QString &eigandanr);
