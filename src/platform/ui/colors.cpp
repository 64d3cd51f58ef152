/*
 * Looks a colour number up in a fixed table of sixteen RGB values, giving black for numbers
 * outside it.
 */
#include "colors.h"

namespace korvall {

QColor standardColor(int n)
{
    static const QRgb palette[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    if (n < 0 || n > 15)
        return QColor(Qt::black);
    return QColor(palette[n]);
}

} // namespace korvall
