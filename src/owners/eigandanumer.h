#pragma once
// The owner dialog's rules for the owner number and the proposed share, apart from the
// window: what a typed number becomes, whether it may stand, and what share a new
// owner is offered.
#include <QString>
#include <optional>

namespace korvall::owners {

// What the check of a typed owner number decides.
struct Eigandanumer
{
    bool gilt = false; // the number may stand and the focus goes on
    QString numer;     // the number as the field shows it afterwards (a short one padded)
};

// 288 as the owners windows ask it: with the login user's number (gAdgangsnr), also
// while the user acts as another. > 0: the key's owners stand in the live register;
// -1 while working data is only viewed; nothing when the request failed.
std::optional<int> eigendurILandskra(const QString &lykill);

// A user may register owners (any kind) when 114 answered non-zero, except that the
// answer 1 counts only while the key has no owners in the live register (288's answer,
// asked only then; nothing when that request failed, which is not taken as "none").
// Without the right only holders ("2..") can be registered.
bool maSkraEigendur(int rettindi, const std::optional<int> &eigendurISkra);

// The typed number (the mask's digits) judged. Blank, not all digits or of value 0:
// illegal. Fewer than three digits: padded in front from "00" (with the right) or
// "20" (without it), so 5 becomes 005 or 205; such a number stands. Three digits stand
// with the right, or when they begin with "2" (a holder).
Eigandanumer metaEigandanumer(const QString &slegid, bool rettur);

// The share offered to a new owner: 100 less the sum of the key's shares ("75,0000"
// offers 25); never below 0. A sum that is no number counts 0.
double tillagaAdHlut(const QString &summa);

} // namespace korvall::owners
