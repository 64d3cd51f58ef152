#include "frmafhlst.h"

#include "commandbuttons.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

using korvall::fromTwips;
using korvall::SpreadGrid;

namespace {

QPointer<frmAfhlst> &afhlstWindow()
{
    static QPointer<frmAfhlst> window;
    return window;
}

void placeAfhlst(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

struct AfhlstDalkur
{
    const char *heiti;
    double breidd; // characters
};

SpreadGrid *grid(QWidget *parent, const char *name, std::initializer_list<AfhlstDalkur> dalkar)
{
    auto *g = new SpreadGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setMaxCols(int(dalkar.size()));
    g->setMaxRows(0);
    g->setRowHeadWidth(0);
    int col = 1;
    for (const AfhlstDalkur &d : dalkar) {
        g->setHeadText(col, QString::fromUtf8(d.heiti));
        g->setColWidth(col, d.breidd);
        ++col;
    }
    return g;
}

// Pastes the tab-separated cells across the row from column 1, as far as the grid goes.
void lima(SpreadGrid *g, int row, const QString &frumur)
{
    const QStringList hlutar = frumur.split(QLatin1Char('\t'));
    // The first cell is the day of the delivery or the confirmation.
    for (int col = 1; col <= g->maxCols() && col <= hlutar.size(); ++col)
        g->setText(col, row, col == 1 ? shownDate(hlutar[0]) : hlutar[col - 1]);
}

void lokaOllum(SpreadGrid *g)
{
    if (g->maxRows() > 0)
        g->setBlockLocked(1, 1, g->maxCols(), g->maxRows(), true);
}

} // namespace

frmAfhlst *frmAfhlst::instance()
{
    if (afhlstWindow())
        return afhlstWindow();
    auto *w = new frmAfhlst;
    afhlstWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmAfhlstFrame"), [w] { StillaGlugga(w); });
    MidjaGlugga(w);
    return w;
}

frmAfhlst *frmAfhlst::loaded()
{
    return afhlstWindow();
}

void frmAfhlst::unloadWindow()
{
    if (frmAfhlst *w = afhlstWindow()) {
        afhlstWindow() = nullptr;
        korvall::deleteWithFrame(w);
    }
}

frmAfhlst::frmAfhlst(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAfhlst"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(fromTwips(11280), fromTwips(6930));

    m_Label1 = new QLabel(QStringLiteral("Afhendingar"), this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    placeAfhlst(m_Label1, 120, 60, 7365, 255);
    m_Label2 = new QLabel(QStringLiteral("Staðfestingar"), this);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    placeAfhlst(m_Label2, 7260, 60, 4005, 255);

    // The deliveries: a text runs on into empty cells beside it; the comment wraps
    // and its row grows to hold it. A person's name is given its line whole (the
    // comment has the lines); the confirmations' grid takes from the deliveries' the
    // width a name, a date and a state need side by side.
    m_sprSaga = grid(this, "sprSaga",
                     {{"Dags.", 12.5}, {"Sendandi", 20}, {"Athugasemd", 15}, {"Fl.", 5}, {"Móttakandi", 20.5}});
    m_sprSaga->setWordWrap(true);
    m_sprSaga->setCellOverflow(true);
    m_sprSaga->setToolTip(QStringLiteral("Afhendingar landeignar"));
    placeAfhlst(m_sprSaga, 60, 330, 7065, 6045);
    // The comment given another width (the window fitted to its font) wraps anew: its
    // rows follow.
    connect(m_sprSaga->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        if (col == Athugasemd - 1)
            lagaHaedir();
    });
    m_sprStadf = grid(this, "sprStadf", {{"Dags.", 12.5}, {"Notandi", 20.5}, {"Staða", 9}});
    m_sprStadf->setToolTip(QStringLiteral("Staðfestingar landeignar"));
    placeAfhlst(m_sprStadf, 7200, 330, 4005, 6045);

    m_butTilbaka = new QPushButton(QStringLiteral("Til &baka"), this);
    m_butTilbaka->setObjectName(QStringLiteral("butTilbaka"));
    m_butTilbaka->setAutoDefault(false);
    placeAfhlst(m_butTilbaka, 9960, 6435, 1245, 405);
    korvall::setCancelButton(m_butTilbaka);
    connect(m_butTilbaka, &QPushButton::clicked, this, [this] {
        if (afhlstWindow() == this)
            afhlstWindow() = nullptr;
        korvall::closeWithFrame(this);
    });
}

frmAfhlst::~frmAfhlst()
{
    if (afhlstWindow() == this)
        afhlstWindow() = nullptr;
}

int frmAfhlst::haedTexta(SpreadGrid *g, int col, int row)
{
    const QString texti = g->text(col, row);
    if (texti.isEmpty())
        return 0;
    // Laid out as the grid's style draws a wrapped cell: in the column less its grid
    // line and the text margins on either side, line under line.
    const int linur = g->showGrid() ? 1 : 0;
    const int spassia = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    QTextLayout uppsetning(texti, g->font());
    QTextOption kostir;
    kostir.setWrapMode(QTextOption::WordWrap);
    uppsetning.setTextOption(kostir);
    qreal haed = 0;
    uppsetning.beginLayout();
    for (QTextLine lina = uppsetning.createLine(); lina.isValid(); lina = uppsetning.createLine()) {
        lina.setLineWidth(std::max(1, g->columnWidth(col - 1) - linur - 2 * spassia));
        lina.setPosition(QPointF(0, haed));
        haed += lina.height();
    }
    uppsetning.endLayout();
    return int(std::ceil(haed)) + 4;
}

void frmAfhlst::fylla(const QStringList &afhendingar, const QStringList &stadfestingar)
{
    // A new history replaces the old one whole: no cell or row height of it stays.
    // Each grid is sized once, as a new size lays its rows out anew.
    const auto fyllaGrind = [](SpreadGrid *g, const QStringList &radir) {
        g->setRedraw(false);
        g->setMaxRows(0);
        g->setMaxRows(int(radir.size()));
        for (int row = 1; row <= int(radir.size()); ++row)
            lima(g, row, radir[row - 1]);
    };
    fyllaGrind(m_sprSaga, afhendingar);
    fyllaGrind(m_sprStadf, stadfestingar);
    lagaHaedir();
    for (SpreadGrid *g : {m_sprSaga, m_sprStadf}) {
        lokaOllum(g);
        g->setRedraw(true);
    }
}

void frmAfhlst::lagaHaedir()
{
    for (int row = 1; row <= m_sprSaga->maxRows(); ++row) {
        const int haed = haedTexta(m_sprSaga, Athugasemd, row);
        if (haed > 0)
            m_sprSaga->setRowHeight(row - 1, haed);
    }
}

void frmAfhlst::setjaFyrirsogn(const QString &texti)
{
    setWindowTitle(texti);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(texti);
}

void frmAfhlst::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();
    raise();
}
