#pragma once
// The error list frmVilla ("Villulisti") as the checks of other subsystems fill it:
// their findings go to the end of its list, then it is shown.
#include <QString>

class QColor;

namespace korvall::delivery {

class ErrorListWindow
{
public:
    virtual ~ErrorListWindow() = default;

    // Adds an item at the end of the list; the key is kept with it. An invalid colour
    // leaves the list's own.
    virtual void baetaVid(const QString &lykill, const QString &texti, const QColor &litur, bool feitt) = 0;
    // The number of items in the list.
    virtual int fjoldi() const = 0;
    // Shows the window, modeless, in front.
    virtual void synaGlugga() = 0;
};

} // namespace korvall::delivery
