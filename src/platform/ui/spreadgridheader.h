#pragma once
// The column-head row of a SpreadGrid: heads shaded in the grid's shadow colour,
// several lines of head text, an optional upper row of group heads, and the right
// button reported to the grid as a click on row 0.
#include <QHeaderView>

namespace korvall {

class SpreadGrid;

class SpreadGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit SpreadGridHeader(SpreadGrid *grid);

    void setLines(int lines);
    int lines() const { return lines_; }
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    SpreadGrid *grid_;
    int lines_ = 1;
};

} // namespace korvall
