/*
 * Caption calls go straight to one child label, which holds the text, while the bevel is kept only
 * as the frame's own shape and shadow.
 */
#include "panel3d.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korvall {

Panel3D::Panel3D(QWidget *parent)
    : QFrame(parent), label_(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->addWidget(label_);
    setBevel(Sunken);
}

QString Panel3D::caption() const { return label_->text(); }
void Panel3D::setCaption(const QString &text) { label_->setText(text); }
void Panel3D::setCaptionAlignment(Qt::Alignment a) { label_->setAlignment(a); }

void Panel3D::setBevel(Bevel b)
{
    setFrameShape(b == Flat ? QFrame::NoFrame : QFrame::Panel);
    // Flat also gets Sunken here, which doesn't show because NoFrame draws nothing.
    setFrameShadow(b == Raised ? QFrame::Raised : QFrame::Sunken);
}

} // namespace korvall
