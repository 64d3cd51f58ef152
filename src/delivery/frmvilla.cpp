#include "frmvilla.h"

#include "commandbuttons.h"
#include "subwindow.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using korvall::fromTwips;

namespace {

QPointer<frmVilla> &theWindow()
{
    static QPointer<frmVilla> window;
    return window;
}

} // namespace

frmVilla *frmVilla::instance()
{
    if (theWindow())
        return theWindow();
    auto *w = new frmVilla;
    theWindow() = w;
    korvall::addFixedSubWindow(w, QStringLiteral("frmVillaFrame"), [w] { w->Form_Activate(); });
    MidjaGlugga(w);
    return w;
}

frmVilla *frmVilla::loaded()
{
    return theWindow();
}

void frmVilla::unloadWindow()
{
    if (frmVilla *w = theWindow())
        korvall::deleteWithFrame(w);
}

frmVilla::frmVilla(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVilla"));
    setWindowTitle(QStringLiteral("Villulisti"));
    korvall::setWindowTag(this, QStringLiteral("vg"));
    QFont f = QApplication::font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(fromTwips(8955), fromTwips(6450));

    m_rammi = new QGroupBox(QStringLiteral("Villur í villuleit"), this);
    m_rammi->setObjectName(QStringLiteral("Frame1"));
    m_rammi->setGeometry(fromTwips(60), fromTwips(0), fromTwips(8805), fromTwips(5655));
    m_listi = new QListWidget(m_rammi);
    m_listi->setObjectName(QStringLiteral("Lstvilla"));
    m_listi->setGeometry(fromTwips(120), fromTwips(240), fromTwips(8565), fromTwips(5295));

    m_tilBaka = new QPushButton(QStringLiteral("Til &baka"), this);
    m_tilBaka->setObjectName(QStringLiteral("butBod_0"));
    m_tilBaka->setGeometry(fromTwips(7845), fromTwips(5775), fromTwips(1020), fromTwips(345));
    korvall::setCancelButton(m_tilBaka);
    connect(m_tilBaka, &QPushButton::clicked, this, [this] { butBod_Click(0); });
}

frmVilla::~frmVilla()
{
    if (theWindow() == this)
        theWindow() = nullptr;
}

void frmVilla::baetaVid(const QString &lykill, const QString &texti, const QColor &litur, bool feitt)
{
    auto *item = new QListWidgetItem(texti, m_listi);
    item->setData(Qt::UserRole, lykill);
    item->setForeground(litur);
    QFont f = m_listi->font();
    f.setBold(feitt);
    item->setFont(f);
}

int frmVilla::fjoldi() const
{
    return m_listi->count();
}

QString frmVilla::lykill(int i) const
{
    const QListWidgetItem *item = m_listi->item(i);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QPushButton *frmVilla::butBod(int index) const
{
    return index == 0 ? m_tilBaka : nullptr;
}

void frmVilla::synaGlugga()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        korvall::showSubWindow(sub);
    else
        show();
    raise();
}

void frmVilla::Form_Activate()
{
    StillaGlugga(this);
    m_tilBaka->setFocus(Qt::OtherFocusReason);
}

void frmVilla::butBod_Click(int index)
{
    repaint();
    if (index == 0) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    }
}
