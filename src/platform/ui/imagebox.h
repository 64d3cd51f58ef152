#pragma once
// Image control: a picture on a window (the waste bin that takes drops, logos). A
// label showing a pixmap; unlike labels it counts as an input control for the window
// helpers (view-only windows disable it).
#include <QLabel>

namespace korvall {

class ImageBox : public QLabel
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);
    // Scale the picture to the control's size.
    void setStretch(bool on) { setScaledContents(on); }
};

} // namespace korvall
