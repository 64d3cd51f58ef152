#pragma once
// The unit-linking window on a small parcel against the fake server. The parcel's data
// sit in the fixture's members; open() serves them (rules added by a test before it
// answer first) and shows the window non-modally, in gOpidForm, activated once.
//
// Parcel 100220 ("L100220", name number 5000220, type "L"; "J" makes it a farm):
//   properties  2320001 F2320001 confirmed, heinum 5000220
//               2320002 F2320002 confirmed, heinum 5000221
//               2320003 F2320003 new ("0"),  heinum 5000220
//   units       01010001 main unit of 2320001     01010002 sub unit of 2320001
//               01020001 main unit of 2320002     01030001 no property ("F0")
//               01040001 role "0" of 2320003
//   linked      2320001: 01010001 (main), 01010002; 2320002: 01020001
//   name keys   "Sandvík 1" 5000220 and "Sandvík 3" 5000221 (726 serves the units
//               of each name number)
// Target parcel 100221 ("L100221") in the same municipality, held by the user:
//   units       02010001 main unit of 2320011     02010002 sub unit of 2320011
//               02020001 no property ("F0")
#include "frmtengjafasteign.h"
#include "propertyfixture.h"
#include "worklistsdoors.h"

#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace tengja {

// Acts once on the first modal window of this class when it shows, as the user would
// (for windows that are no dialogs: the group window, the search window); one the act
// leaves open fails the test and is closed.
class WhenShown
{
public:
    WhenShown(const char *className, std::function<void(QWidget &)> act);
    ~WhenShown();
    int shown() const { return m_shown; }

private:
    QByteArray m_class;
    std::function<void(QWidget &)> m_act;
    QTimer m_timer;
    int m_shown = 0;
};

inline const QString kLandnr = QStringLiteral("100220");
inline const QString kBirtLandnr = QStringLiteral("L100220");
inline const QString kHeinum = QStringLiteral("5000220");
inline const QString kHeinum2 = QStringLiteral("5000221");
inline const QString kTilLandnr = QStringLiteral("100221");
inline const QString kBirtTilLandnr = QStringLiteral("L100221");

// A unit of a parcel: a line of 726 and of 729.
struct Eining
{
    QString eining;
    QString fastanumer = QStringLiteral("0");
    QString hlutverk = QStringLiteral("1");
    QString heinum = kHeinum;
    QString stadsetning = QStringLiteral("0101");
    QString notkun = QStringLiteral("Íbúð");
    QString gata = QStringLiteral("Sandvík");
    QString husnr = QStringLiteral("1");
    QString birt() const { return QStringLiteral("F") + fastanumer; }
    QString lina726() const;
    QString lina729() const;
};

// A unit linked to a property: a line of 538.
struct Tengd
{
    QString eining;
    QString hlutverk = QStringLiteral("2"); // field 6: "1" the main unit
    QString svid2 = QStringLiteral("01");   // "00" for a farm's own units
    QString svid3 = QStringLiteral("0101");
    QString svid4 = QStringLiteral("Sandvík 1");
    QString svid5 = QStringLiteral("Íbúð");
    QString svid7 = QStringLiteral("0");
    QString lina() const;
};

class UnitLinking : public eignir::Properties
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The parcel's data; change before open().
    QString gerd = QStringLiteral("L");
    QList<eignir::Eign> fasteignir;
    QList<Eining> einingar;    // of kLandnr
    QList<Eining> einingarTil; // of kTilLandnr
    QMap<QString, QList<Tengd>> tengdar; // by property number
    QList<QPair<QString, QString>> heiti; // name keys of kLandnr (730): "part1;part2", name number
    int handhafiTil = 5; // who holds kTilLandnr (520): the user; 0 none (not found), -1 delivered
    int malsnr = 3200;   // the case kLandnr's state record names (311, field 7)

    // Adds n units without property ("F0", sub units) under kHeinum: 01050001 on.
    void lausarEiningar(int n);

    // Adds the rules of the data (once; open() calls it).
    void serve();
    // Drops every rule, so that the next open() serves the data again (a table of
    // cases with rules of their own).
    void resetServer();
    // Shows the window for kLandnr with these members, after serve(); the request log
    // is cleared first when clearLog.
    frmTengjaFasteign *open(const QString &matseining = QStringLiteral("2320001"),
                            const QString &heinum = kHeinum, bool clearLog = true);
    std::unique_ptr<frmTengjaFasteign> window;

    template <typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QTreeWidget *list(const char *name) const { return child<QTreeWidget>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }

    // Each row's text with its marks: "*" selected, "b" bold, "g" grey (linked), "h"
    // text hidden in the background colour.
    static QStringList rows(QTreeWidget *t);
    // The user's clicks on a row (ctrl: added to the selection), double click, right
    // click; a button's click.
    static void click(QTreeWidget *t, int row, bool ctrl = false);
    static void doubleClick(QTreeWidget *t, int row);
    static void rightClick(QTreeWidget *t, int row);
    static void press(QPushButton *b);
    // The row index of the unit or property with this text in column 0 or key "K"+key.
    static int row(QTreeWidget *t, const QString &key);

private:
    bool m_served = false;
    // The search window of the ".." button is reached through the worklists door.
    korvall::worklists::WorklistsDoors m_worklists;
};

} // namespace tengja
