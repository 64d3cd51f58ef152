#pragma once
// What the move window (frmfluttmats) and the unit-linking window (frmTengjaFasteign)
// build and decide alike. Both show a list of the source (lstvFRA) beside a pending
// list (lstvTIL) and take a target parcel typed into the field tilLandnr; their
// controls stand where the designs put them, in twips.
#include <QAbstractItemView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QEvent;
class QLabel;
class QObject;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace korvall::flutningsgluggi {

constexpr int32_t SAEKJA_LANDHAUS = 706;
constexpr int32_t SAMA_SVEITARFELAG = 882;

// The two labels of a parcel from its 706 line: name ("field1 field2") and place
// (municipality, and the settlement in brackets when it differs).
struct Landhaus
{
    QString heiti;
    QString svfn;
    static Landhaus lesa(const QString &line);
};

// 706 for the parcel (the list flag as the window has it): its labels, none when the
// request fails. A refused key is named by merki.
std::optional<Landhaus> saekjaLandhaus(const QString &landnr, const QString &merki = QString());

// 882: whether the two parcels lie in the same municipality; a failed request says no.
bool samaSveitarfelag(const QString &landnr, const QString &annadLandnr);

// Places a control; the numbers are the design's twips.
void setja(QWidget *w, double vinstri, double top, double breidd, double haed);

// A button that Enter does not press (no default button of the window).
QPushButton *hnappur(const QString &texti, const QString &nafn, QWidget *foreldri);
QLabel *merki(const QString &texti, const QString &nafn, QWidget *foreldri);
// A flat list of whole rows under these column heads.
QTreeWidget *listi(const QString &nafn, const QStringList &dalkar, QAbstractItemView::SelectionMode val,
                   QWidget *foreldri);

// The list's selected item, the one a handler acts on: the focused item when it is
// selected, else the first of the selection; null when nothing is selected.
QTreeWidgetItem *valinnHlutur(const QTreeWidget *listi);

// The window (siari, an event filter) hears the list's clicks and key releases.
void hlustaA(QTreeWidget *listi, QObject *siari);
// A click of the list as its click handler takes it: the left button released over
// the list, or a key released in it.
bool erSmellur(const QObject *watched, const QEvent *event, const QTreeWidget *listi);
// The user leaves the field within the window; a box or another window taking the
// activation, or a pop-up, leaves the field where it is.
bool ferUrReit(const QObject *watched, const QEvent *event, const QWidget *reitur);

// Who holds the target parcel in a working database (520, no message): the holder's
// user number, -1 for a state that stops it being taken, 0 when nobody holds it (a
// parcel no working database knows, SQL code 100, included). No value when the
// request failed otherwise: the parcel is not taken as the target.
std::optional<int> handhafiLodar(const QString &landnr);
// The refusals of a target parcel: another user holds it ("Notandi <name> er með
// eignina í vinnugrunn"), or nobody has it in a working database.
void synaAnnanHandhafa(int notandanr);
void synaEkkiIVinnugrunni(const QString &birtLandnr);

} // namespace korvall::flutningsgluggi
