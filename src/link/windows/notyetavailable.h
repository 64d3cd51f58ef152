#pragma once
// What a door does while the window behind it is not built: the message box
// "Glugginn <window> er ekki enn tiltækur." (style 64), and the caller goes on. A door
// that answers a question gives its safe default instead. Every subsystem's doors
// (src/*/doors/) are entered through openDoor and askDoor, so the answer is one.
#include <QString>
#include <functional>
#include <utility>

namespace korvall {

// The text of the "not yet available" message for a window.
QString notYetAvailableText(const QString &window);

// Shows that message; caption: the title the caller's window gives its boxes (empty:
// the program's title).
void windowNotYetAvailable(const QString &window, const QString &caption = QString());

// Opens a window through its door, or says that the window is not available yet.
// window: the name the user knows it by, as the calling command names it.
template <typename... Params, typename... Args>
void openDoor(const std::function<void(Params...)> &door, const QString &window, const QString &caption,
              Args &&...args)
{
    if (door)
        door(std::forward<Args>(args)...);
    else
        windowNotYetAvailable(window, caption);
}

// Opens a window through a door that hands the window back (for the caller to lock
// or fill), or says that the window is not available yet and gives R{} (nullptr).
template <typename R, typename... Params, typename... Args>
R openWindowDoor(const std::function<R(Params...)> &door, const QString &window, const QString &caption,
                 Args &&...args)
{
    if (door)
        return door(std::forward<Args>(args)...);
    windowNotYetAvailable(window, caption);
    return R{};
}

// Asks a door that answers; without its routine the answer is safeDefault.
template <typename R, typename... Params, typename... Args>
R askDoor(const std::function<R(Params...)> &door, R safeDefault, Args &&...args)
{
    if (door)
        return door(std::forward<Args>(args)...);
    return safeDefault;
}

} // namespace korvall
