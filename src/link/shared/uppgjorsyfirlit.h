#pragma once
// The settlement overview of a valuation part (request 274): its reply lines as the
// rows of a window's grid sprYfirlit. The building registration table shows it beside
// its structures; other windows with a grid of that name may show it too.
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

constexpr int32_t SAEKJA_UPPGJORSYFIRLIT = 274;

namespace korvall::owners {

// The payload of 274: the land number and the part number, each followed by ";"; a
// part number that is not a number asks for the whole parcel ("%").
korvall::Payload uppgjorsyfirlitBeidni(const QString &landnr, const QString &mhl);

// The reply lines of 274 (each cut to 120 characters), or nothing when the request
// failed (the request frame has shown its message).
std::optional<QStringList> lesaUppgjorsyfirlit(const QString &landnr, const QString &mhl);

} // namespace korvall::owners

// Fills the grid sprYfirlit of gluggi from row 1 with the overview (cells split at the
// tabs), sets its row count to the number of lines and locks it. A failed request
// leaves the grid as it was; a window without the grid is sent nothing.
void SaekjaUppgjorsyfirlit(QWidget *gluggi, const QString &landnr, const QString &mhl);
