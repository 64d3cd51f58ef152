#pragma once
// The valuation-part hub against the fake server: an open link, a shown main window
// with its workspace, database panel and attachment menu, the parcel of the hub in
// the shared globals, every message box answered, the doors of the windows the hub
// opens as stand-ins that record their calls, and reply lines of the part list.
#include "boxes.h"
#include "linkfixture.h"

#include "buildingtabledoors.h"
#include "deliverydoors.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "textprinters.h"
#include "ownersdoors.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QAction;
class frmVMhl;

namespace hub {

inline const QString kLand = QStringLiteral("123456");
inline const QString kBirt = QStringLiteral("L123-456");
inline const QString kHeiti = QStringLiteral("Sandvellir");

// One reply line of the part list (660) by its fields.
struct Part
{
    QString mhl = QStringLiteral("01");
    QString efj = QStringLiteral("1");
    QString notkun = QStringLiteral("310");
    QString teg = QStringLiteral("M");
    QString texti = QStringLiteral("Íbúðarhús");
    QString dags = QStringLiteral("2024-03-05");
    QString heinum = QStringLiteral("4455");
    QString lodHeinum = QStringLiteral("4455");
    QString gata = QStringLiteral("Sandvellir");
    QString husnr = QStringLiteral("1");
    QString rummal = QStringLiteral("1234.5");
    QString skiptitala = QStringLiteral("12");
    QString hlutfall = QStringLiteral("33.3333");
    QString adferd = QStringLiteral("1");
    QString grunnur = QStringLiteral("R");
    QString landnr = kLand;
    QString fjoleign = QStringLiteral("0");

    QString line() const;
};

QStringList lines(const QList<Part> &parts);

// The hub's three modes.
enum class Hamur { Skra, Vinnu, Skodun };

class HubTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the hub of kLand in the mode with these parts (register view: as the list
    // opens it; the working modes: with the database and edit flags of that mode).
    frmVMhl *open(Hamur hamur, const QList<Part> &parts, bool notTaken = false);
    // The requests since the last clearLog, without the codes given.
    QStringList sent(std::initializer_list<int> without = {}) const;
    // Records a door call as "Name(arg|arg|...)".
    void record(const QString &name, const QStringList &args) { calls << name + '(' + args.join('|') + ')'; }

    korvall::test::BoxAnswers boxes;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    QLabel *panBas = nullptr;
    QMenu *mnuVidhengi = nullptr;
    QAction *mnuskraesk = nullptr;
    QStringList calls;

private:
    korvall::worklists::WorklistsDoors m_worklists;
    korvall::valuation::ValuationDoors m_valuation;
    korvall::buildingtable::BuildingTableDoors m_buildingtable;
    korvall::owners::OwnersDoors m_owners;
    korvall::delivery::DeliveryDoors m_delivery;
    korvall::groups::GroupsDoors m_groups;
    korvall::land::LandDoors m_land;
};

} // namespace hub
