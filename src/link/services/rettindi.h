#pragma once
// User rights: the flags of Notandarettindi and the server's answer for one right.
#include "notandarettindi.h"

#include <QString>
#include <cstdint>

constexpr int32_t LISTA_RETTINDI = 113;
constexpr int32_t ATHUGA_RETTINDI = 114;

// Sets every flag to 0.
void HreinsaRettindi();

// Fills the flags from the server's list of the logged-in user's rights (113). A
// failed list leaves every flag 0. Returns true in every case.
bool SaekjaRettindi();

// Fills the flags by asking each right for the acting user gNotandanr (114), and
// sets gZuzeraduraui when the user's group is the building officials'.
void SaekjaRettindiStok();

// Whether userNumber holds rightName, in general (lastField "0") or on the land
// number in lastField: the server's non-zero answer when it holds it, 0 when it
// does not or when the request failed (the frame has shown the failure).
int16_t HefurRettindi(int16_t userNumber, const QString &rightName, int16_t requestCode,
                      const QString &lastField);
