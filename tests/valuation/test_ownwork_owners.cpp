// The kept-window table (test_ownwork.cpp) for the windows of the owners' and the
// delivery's side: the link records with their owners, and the send-on. Each is opened
// from the hub of L200102 taken into the working database, with a change, kept open
// as a list comes to the front, walked against every road, then saved; every write of
// the save must name the window's own parcel and land on the working database.
//
// Not in the table, being modal, so that no road can run under them while they are
// open: the settlement (frmUppgj), the parcel's settlement table (LodUppgjor) and its
// percentages (tengiPros), the move window (frmfluttmats) and the delivery
// (frmAfhenda). Nor the error list (frmVilla): nothing is typed in it and it asks
// nothing as it closes; its one road to a write is the modal delivery it opens, whose
// error check and delivery the demo register holds for L320100 only.
#include "ownwork.h"
#include "yfirlitslina.h"

namespace ownwork {

// None of these windows asks as it closes (the link records hide an open linking panel,
// and keep nothing after): the surface opened after each, its save refused, keeps it,
// a list's activation closing the last opened first and stopping at the one kept.
const QString kSurfaceRefused = QStringLiteral("when 583 prefix \"200102;03;\"\n  status result=0 sql=692\n");

// The surface with a change, opened from the hub after the window: null when it did not.
QWidget *underSurface(OwnWork &t, QWidget *window)
{
    if (!window)
        return nullptr;
    QWidget *surface = t.openFromHub(Flotur, "butSkra", [] { return frmSPlan::loaded(); });
    if (!surface)
        return nullptr;
    t.retype(surface, "txtFFlm", QStringLiteral("130"));
    return window;
}

// The hub's "S&kráning" of the link records.
QWidget *linkRecords(OwnWork &t)
{
    return t.openFromHub(Hus, "butSMat", [] { return frmTengi::existing(); });
}

// "Teng&ja" on the link records' common part (row 3, 01-0001) and equal shares chosen:
// the panel open is the window's change.
bool openLinkPanel(OwnWork &t, QWidget *links)
{
    t.front(links);
    auto *records = links->findChild<korvall::SpreadGrid *>(QStringLiteral("sprStengi"));
    if (!records) {
        ADD_FAILURE() << "no link records";
        return false;
    }
    records->setActiveCell(1, 3);
    t.press(links, "butTengja");
    auto *panel = links->findChild<QFrame *>(QStringLiteral("panTengi"));
    auto *equal = links->findChild<QRadioButton *>(QStringLiteral("optAdferd_0"));
    if (!panel || !panel->isVisible() || !equal) {
        ADD_FAILURE() << "the linking panel did not open";
        return false;
    }
    QTest::mouseClick(equal, Qt::LeftButton, {}, QPoint(6, equal->height() / 2));
    return equal->isChecked();
}

// The owners tab ("&Eigendur") of the link records: its grid.
korvall::SpreadGrid *ownersTab(OwnWork &t, QWidget *links)
{
    auto *tabs = links->findChild<QTabWidget *>(QStringLiteral("tabLod"));
    if (!tabs) {
        ADD_FAILURE() << "no tabs";
        return nullptr;
    }
    t.front(links);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    t.settle();
    return links->findChild<korvall::SpreadGrid *>(QStringLiteral("FastSpread"));
}

// Ctrl+click marks each owner row of the owners tab for deletion: the owners' change.
bool markOwners(OwnWork &t, QWidget *links)
{
    korvall::SpreadGrid *grid = ownersTab(t, links);
    if (!grid)
        return false;
    int marked = 0;
    for (int row = 1; row < grid->maxRows(); ++row) {
        if (grid->text(korvall::owners::FastCol::Tegund, row).trimmed() != QLatin1String("E"))
            continue;
        grid->scrollTo(grid->model()->index(row - 1, korvall::owners::FastCol::Nafn - 1));
        const QPoint at = grid->cellRect(korvall::owners::FastCol::Nafn, row).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        ++marked;
    }
    auto *remove = links->findChild<QPushButton *>(QStringLiteral("butEEyda"));
    if (!marked || !remove || remove->text() != QStringLiteral("Ey&ða M")) {
        ADD_FAILURE() << "no owner marked (" << marked << " owner rows)";
        return false;
    }
    return true;
}

std::vector<Window> ownersAndDeliveryWindows()
{
    return {
        {"the link records (frmTengi), the common part's linking panel open, under the surface kept",
         [](OwnWork &t) -> QWidget * {
             QWidget *w = linkRecords(t);
             return w && openLinkPanel(t, w) ? underSurface(t, w) : nullptr;
         },
         [] { return frmTengi::existing(); }, kSurfaceRefused,
         // "Stað&festa" on the panel as it was left.
         [](OwnWork &t, QWidget *w) {
             auto *panel = w->findChild<QFrame *>(QStringLiteral("panTengi"));
             if (!panel || !panel->isVisible()) {
                 ADD_FAILURE() << "the linking panel is gone";
                 return;
             }
             t.press(w, "Command3");
         },
         {{787, QStringLiteral("1;")}, {522, kOwn + QStringLiteral(";01;00;01;")}}},
        {"the link records' owners (frmTengi, \"&Eigendur\"), marked for deletion, under the surface kept",
         [](OwnWork &t) -> QWidget * {
             QWidget *w = linkRecords(t);
             return w && markOwners(t, w) ? underSurface(t, w) : nullptr;
         },
         [] { return frmTengi::existing(); }, kSurfaceRefused,
         // "Ey&ða M", and Yes.
         [](OwnWork &t, QWidget *w) {
             t.boxes->answer(6);
             t.press(w, "butEEyda");
         },
         // Each owner under its property: the house 2301401 or the garage 2301402.
         {{551, QStringLiteral("230140")}}},
        {"the send-on (frmSenda), a recipient typed, under the surface kept",
         [](OwnWork &t) -> QWidget * {
             frmVMhl *hub = frmVMhl::loaded();
             if (!hub)
                 return nullptr;
             t.front(hub);
             t.press(hub, "butSenda_0");
             frmSenda *w = frmSenda::loaded();
             if (w)
                 t.retype(w, "txtINyrNot", QStringLiteral("2046"));
             return underSurface(t, w);
         },
         [] { return frmSenda::loaded(); }, kSurfaceRefused,
         // The surface, asked as the work starts, saves (Enter) and goes.
         [](OwnWork &t, QWidget *w) { t.press(w, "butStadfesta"); },
         {{583, kOwn + QStringLiteral(";03;")}, {507, QStringLiteral("2001;") + kOwn + QStringLiteral(";2046;")}}},
    };
}

TEST_F(OwnWork, AKeptOwnersOrDeliveryWindowSavesOnItsOwnParcelAndDatabaseWhateverRoadMovedTheSelection)
{
    walk(ownersAndDeliveryWindows());
}

} // namespace ownwork
