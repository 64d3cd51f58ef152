#pragma once
// A parcel's delivery history: every delivery of its working data and every
// confirmation of it, as the server keeps them (281), shown in frmAfhlst.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace korvall::delivery {

constexpr int32_t SAEKJA_AFHENDINGARSOGU = 281;

// The history's rows in reply order: each row's cells, tab-separated.
struct Afhendingarsaga
{
    QStringList afhendingar;   // lines of kind "A"
    QStringList stadfestingar; // every other line
};

// Reads the history (281 with the list flag; the reply has no end line). Nothing when
// the request failed (the request frame has reported it).
std::optional<Afhendingarsaga> lesaAfhendingarsogu(const QString &landnr);

} // namespace korvall::delivery

// The history of the parcel in the shared window frmAfhlst, captioned with the land
// number, "-" and the name, shown modeless. A failed request leaves the window as it
// was (not shown when it was not).
void SaekjaAfhendingarsogu(const QString &landnr, const QString &heiti);
