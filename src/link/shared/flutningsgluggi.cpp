/*
 * Fetches a parcel's labels and municipality match, builds the controls, and judges the events and
 * refusals that two windows have in common. The functions keep nothing between calls: whatever a
 * caller needs comes back as the return value. The request functions read their single reply line
 * only after SendaBeidni has answered 0. A list has to go through hlustaA before its window's
 * event filter can pass erSmellur anything to judge.
 */
#include "flutningsgluggi.h"

#include "faerslur.h"
#include "textutils.h"
#include "frame.h"
#include "payload.h"
#include "requeststatus.h"
#include "lodastada.h"
#include "login.h"
#include "msgbox.h"
#include "qz.h"
#include "twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace korvall::flutningsgluggi {

Landhaus Landhaus::lesa(const QString &line)
{
    Landhaus h;
    h.heiti = FaSvid(line, 1) + QLatin1Char(' ') + FaSvid(line, 2);
    const QString svf = FaSvid(line, 3), byggd = FaSvid(line, 4);
    // Fields 3 and 4 holding "A" and "A" give "A"; "A" and "B" give "A (B)".
    h.svfn = svf == byggd ? svf : svf + QStringLiteral(" (") + byggd + QLatin1Char(')');
    return h;
}

std::optional<Landhaus> saekjaLandhaus(const QString &landnr, const QString &merki)
{
    if (SendaBeidni(SAEKJA_LANDHAUS, Payload().key(landnr.trimmed(), merki), gListaflagg) != 0)
        return std::nullopt;
    QString lina;
    LesaLinu(lina, 256);
    return Landhaus::lesa(lina);
}

bool samaSveitarfelag(const QString &landnr, const QString &annadLandnr)
{
    if (SendaBeidni(SAMA_SVEITARFELAG, Payload().key(landnr).key(annadLandnr), 0) != 0)
        return false;
    QString lina;
    LesaLinu(lina, 256);
    // Only the value 1 in the first field counts as yes; any other value is a no, just like a
    // failed request.
    return fieldValue(FaSvid(lina, 1)) == 1;
}

void setja(QWidget *w, double vinstri, double top, double breidd, double haed)
{
    w->setGeometry(fromTwips(vinstri), fromTwips(top), fromTwips(breidd), fromTwips(haed));
}

QPushButton *hnappur(const QString &texti, const QString &nafn, QWidget *foreldri)
{
    auto *b = new QPushButton(texti, foreldri);
    b->setObjectName(nafn);
    // Qt makes push buttons inside a dialog auto-default, so without this Enter could press
    // whichever one it picked.
    b->setAutoDefault(false);
    return b;
}

QLabel *merki(const QString &texti, const QString &nafn, QWidget *foreldri)
{
    auto *l = new QLabel(texti, foreldri);
    l->setObjectName(nafn);
    return l;
}

QTreeWidget *listi(const QString &nafn, const QStringList &dalkar, QAbstractItemView::SelectionMode val,
                   QWidget *foreldri)
{
    auto *t = new QTreeWidget(foreldri);
    t->setObjectName(nafn);
    t->setRootIsDecorated(false);
    // Lets Qt measure one row and reuse its height for the rest, which holds only while the rows
    // are equally tall.
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(val);
    t->setColumnCount(int(dalkar.size()));
    t->setHeaderLabels(dalkar);
    return t;
}

QTreeWidgetItem *valinnHlutur(const QTreeWidget *listi)
{
    QTreeWidgetItem *c = listi->currentItem();
    // The current item can be unselected, for instance after a Ctrl-click has taken it out of a
    // multiple selection, so being current is not enough.
    if (c && c->isSelected())
        return c;
    const QList<QTreeWidgetItem *> valdir = listi->selectedItems();
    return valdir.isEmpty() ? nullptr : valdir.first();
}

void hlustaA(QTreeWidget *listi, QObject *siari)
{
    // Mouse events of a scroll area arrive at its viewport and key events at the widget itself, so
    // the filter is needed on both; erSmellur compares watched against the same two objects.
    listi->viewport()->installEventFilter(siari);
    listi->installEventFilter(siari);
}

bool erSmellur(const QObject *watched, const QEvent *event, const QTreeWidget *listi)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyRelease)
        return watched == listi;
    // The type test must stay ahead of the cast: only then is the event known to be a QMouseEvent.
    return t == QEvent::MouseButtonRelease && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton
        && watched == listi->viewport();
}

bool ferUrReit(const QObject *watched, const QEvent *event, const QWidget *reitur)
{
    if (watched != reitur || event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

std::optional<int> handhafiLodar(const QString &landnr)
{
    std::optional<int> handhafi = AthugaStoduLodar(landnr, 0);
    // The error code is consulted only when no holder came back, so it cannot overrule an answer.
    // With code 100 the empty result becomes 0; with another code it stays empty.
    if (!handhafi && leadingNumber(gSvarstada.Villukodi()) == 100)
        handhafi = 0;
    return handhafi;
}

void synaAnnanHandhafa(int notandanr)
{
    SynaSkilabod(QStringLiteral("Notandi ") + FaNotanda(QString::number(notandanr))
                     + QStringLiteral(" er með eignina í vinnugrunn"),
                 16, QStringLiteral("Í vinnugrunni"));
}

void synaEkkiIVinnugrunni(const QString &birtLandnr)
{
    SynaSkilabod(QStringLiteral("Landeign ") + birtLandnr + QStringLiteral(" er ekki í vinnugrunni."), 64);
}

} // namespace korvall::flutningsgluggi
