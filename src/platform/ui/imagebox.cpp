/*
 * Centres the picture, which a plain label would put at its left edge.
 */
#include "imagebox.h"

namespace korvall {

ImageBox::ImageBox(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

} // namespace korvall
