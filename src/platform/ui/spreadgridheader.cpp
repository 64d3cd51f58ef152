#include "spreadgridheader.h"

#include "spreadgrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvall {

namespace {

// A head's size as its text measured it before, else measured now and kept.
template <typename Measure>
QSize keptSectionSize(const QHeaderView *h, QHash<QString, QSize> &sizes, int logicalIndex, Measure &&measure)
{
    if (!h->model() || h->isSortIndicatorShown())
        return measure(logicalIndex);
    const QString text = h->model()->headerData(logicalIndex, h->orientation(), Qt::DisplayRole).toString();
    const auto it = sizes.constFind(text);
    if (it != sizes.constEnd())
        return *it;
    const QSize size = measure(logicalIndex);
    if (sizes.size() >= 4096)
        sizes.clear();
    sizes.insert(text, size);
    return size;
}

void forgetSizesOn(QEvent *e, QHash<QString, QSize> &sizes)
{
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        sizes.clear();
        break;
    default:
        break;
    }
}

} // namespace

SpreadGridHeader::SpreadGridHeader(SpreadGrid *grid)
    : QHeaderView(Qt::Horizontal, grid), grid_(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void SpreadGridHeader::setLines(int lines)
{
    lines_ = std::max(1, lines);
    updateGeometry();
    viewport()->update();
}

QSize SpreadGridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    const bool groups = grid_->gridModel() && grid_->gridModel()->hasHeadGroups();
    s.setHeight((lines_ + (groups ? 1 : 0)) * fontMetrics().lineSpacing() + 6);
    return s;
}

QSize SpreadGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    return keptSectionSize(this, sizes_, logicalIndex,
                           [this](int i) { return QHeaderView::sectionSizeFromContents(i); });
}

bool SpreadGridHeader::event(QEvent *e)
{
    // Before the header lays itself out again for the change (its viewport hears of a
    // new font first).
    forgetSizesOn(e, sizes_);
    return QHeaderView::event(e);
}

bool SpreadGridHeader::viewportEvent(QEvent *e)
{
    forgetSizesOn(e, sizes_);
    return QHeaderView::viewportEvent(e);
}

void SpreadGridHeader::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    const int col = logicalIndex + 1;
    SpreadGridModel *m = grid_->gridModel();
    QColor shade = grid_->shadowColor().isValid() ? grid_->shadowColor() : palette().color(QPalette::Button);
    p->save();
    QRect body = rect;
    int first = 0, last = 0;
    const QString group = m->headGroup(col, &first, &last);
    if (m->hasHeadGroups() && !group.isEmpty()) {
        // The group head spans its columns: each section paints its slice of it.
        const int band = fontMetrics().lineSpacing() + 4;
        int x1 = sectionViewportPosition(first - 1);
        int x2 = sectionViewportPosition(last - 1) + sectionSize(last - 1);
        QRect groupRect(x1, rect.top(), x2 - x1, band);
        p->setClipRect(QRect(rect.left(), rect.top(), rect.width(), band));
        p->fillRect(groupRect, shade);
        p->setPen(palette().color(QPalette::Mid));
        p->drawRect(groupRect.adjusted(0, 0, -1, -1));
        p->setPen(palette().color(QPalette::ButtonText));
        p->drawText(groupRect, Qt::AlignCenter, group);
        p->setClipping(false);
        body.setTop(rect.top() + band);
    }
    p->fillRect(body, shade);
    p->setPen(palette().color(QPalette::Mid));
    p->drawRect(body.adjusted(0, 0, -1, -1));
    p->setPen(palette().color(QPalette::ButtonText));
    // A head breaks only at its blanks, as many words to a line as the column holds; a
    // line break written into it counts as one blank more (it broke words where the
    // design's narrower font needed it), and a word wider than the column stays whole.
    QString head = m->headText(col);
    head.replace(QLatin1Char('\n'), QLatin1Char(' '));
    p->drawText(body.adjusted(2, 1, -2, -1), int(m->headAlignment(col)) | Qt::TextWordWrap, head);
    p->restore();
}

void SpreadGridHeader::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        const int col = logicalIndexAt(e->position().toPoint()) + 1;
        const QPoint vp = grid_->viewport()->mapFromGlobal(e->globalPosition().toPoint());
        emit grid_->rightButtonDown(col, 0, vp);
        return;
    }
    QHeaderView::mousePressEvent(e);
}

void SpreadGridHeader::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        const int col = logicalIndexAt(e->position().toPoint()) + 1;
        const QPoint vp = grid_->viewport()->mapFromGlobal(e->globalPosition().toPoint());
        emit grid_->rightButtonUp(col, 0, vp);
        emit grid_->rightClick(col, 0, e->globalPosition().toPoint());
        return;
    }
    QHeaderView::mouseReleaseEvent(e);
}

SpreadGridRowHeader::SpreadGridRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    // As the view's own row heads are.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize SpreadGridRowHeader::sectionSizeFromContents(int logicalIndex) const
{
    return keptSectionSize(this, sizes_, logicalIndex,
                           [this](int i) { return QHeaderView::sectionSizeFromContents(i); });
}

bool SpreadGridRowHeader::event(QEvent *e)
{
    // Before the header lays itself out again for the change (its viewport hears of a
    // new font first).
    forgetSizesOn(e, sizes_);
    return QHeaderView::event(e);
}

bool SpreadGridRowHeader::viewportEvent(QEvent *e)
{
    forgetSizesOn(e, sizes_);
    return QHeaderView::viewportEvent(e);
}

} // namespace korvall
