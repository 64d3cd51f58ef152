#pragma once
// The column-head row of a SpreadGrid: heads shaded in the grid's shadow colour,
// several lines of head text broken only at its blanks, an optional upper row of
// group heads, and the right button reported to the grid as a click on row 0. Also
// the grid's row heads.
//
// Both keep the sizes their heads' texts measure: Qt measures up to 200 heads for the
// size hint after every change of the rows (each a text layout), and the grid's heads
// carry nothing but their text, so a text measures the same until the font or the
// style changes.
#include <QHash>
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
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    SpreadGrid *grid_;
    int lines_ = 1;
    mutable QHash<QString, QSize> sizes_;
};

// The row heads of a SpreadGrid.
class SpreadGridRowHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit SpreadGridRowHeader(QWidget *parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    mutable QHash<QString, QSize> sizes_;
};

} // namespace korvall
