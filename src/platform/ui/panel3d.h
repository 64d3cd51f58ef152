#pragma once
// 3-D panel: a raised or sunken frame with a caption (status panels, option-button
// groups). Labels, frames and panels are never inputs: the window helpers skip them.
#include <QFrame>

class QLabel;

namespace korvall {

class Panel3D : public QFrame
{
    Q_OBJECT
public:
    enum Bevel { Raised, Sunken, Flat };
    explicit Panel3D(QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &text);
    void setCaptionAlignment(Qt::Alignment a);
    void setBevel(Bevel b);

private:
    QLabel *label_;
};

} // namespace korvall
