/*
 * Drives the link-record window against canned replies: set-up grants the rights, the serve
 * methods give the fake server its rules, and the window is then loaded, clicked with simulated
 * mouse events and looked up by object name. Rules must be in place before open() or openOnTab(),
 * because loading asks for the data. The reply lists share their numbers (parcel 100230, units
 * 2301501 and 2301502), so a change to one has to be carried through the others and the request
 * keys. Rights and globals are process-wide, so tear-down closes the window first and restores the
 * rights afterwards.
 */
#include "linkrecordfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "frmtengi.h"
#include "leitfaste.h"
#include "notandarettindi.h"
#include "overviewfixture.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "upphafsstada.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tengi {

// The header is split by semicolons, the records by tabs. A record's first two digits and its last
// field return in the key of 519: 01-0101 with 2301501 matches the rule "2301501;100230;01;". The
// common part ends in 0 and has no such rule.
QStringList tengiLinur()
{
    return {kHeiti + QStringLiteral(";") + kHeinum + QStringLiteral(";Sveitabær;0;"),
            QStringLiteral("01-0101\tE\tÍbúð\t152.4\t60.5\t2301501"),
            QStringLiteral("02-0101\tE\tÍbúð\t98.2\t39.5\t2301502"),
            QStringLiteral("01-0001\tS\tSameign\t12\t0\t0")};
}

// The three areas add up to the first record's own: 120.5 + 8.4 + 23.5 = 152.4.
QStringList notaeiningar1()
{
    return {QStringLiteral("L\t01-0101\t010101\t1\tÍbúð\t120.5\t130\t390"),
            QStringLiteral("L\t01-0101\t010101\t21\tGeymsla\t8.4\t9\t27"),
            QStringLiteral("L\t01-0101\t010101\t31\tBílskúr\t23.5\t25\t75")};
}

QStringList notaeiningar2()
{
    return {QStringLiteral("L\t02-0101\t020101\t1\tÍbúð\t98.2\t105\t315")};
}

// The second unit leaves many fields empty but keeps their semicolons, so 5000231 is still field
// 17, as 5000230 is in the first. Dropping one would shift all that follows.
QStringList einingar()
{
    return {QStringLiteral("2301501;010001;01 Íbúð;0101;Íbúð;152,4;m2;7;1987;22500000;21000000;x;19800000;4100000;y;"
                           "31500000.50;5000230;7;1988;1;3;A;L;62,5;40;23900000"),
            QStringLiteral("2301502;020001;03 Geymsla;0101;Íbúð;98,2;m2;7;1987;;;;;;;;5000231;;;;;A;;37,5;60;"),
            QStringLiteral("&&&&")};
}

// The rights are copied before any of them is changed, because TearDown puts that copy back.
void LinkRecordWindow::SetUp()
{
    LinkTest::SetUp();
    openLink();
    m_rettindi = Notandarettindi;
    gNotandanr = 5;
    gAdgangsnr = 5; // logged in as the acting user
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreytaGognum = 1;
    gDecSign = QStringLiteral(",");
    gDecSep = QStringLiteral(".");
    Notandarettindi.TENGING_EIGNA = -1;
    Notandarettindi.STADFESTA_MANNVIRKI = -1;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    SkrifaStodulinu(QString());
}

void LinkRecordWindow::TearDown()
{
    if (frmTengi *w = frmTengi::existing())
        korvall::deleteWithFrame(w);
    // Runs pending deferred deletions now, so the window is gone before the box answers, the
    // rights and the link are taken away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    Notandarettindi = m_rettindi;
    gYfirlitsgrid = nullptr;
    gEigandaHamur = 0;
    LinkTest::TearDown();
}

// A default-built line describes property 2301501, so only the differences are set. The line order
// has to match yfirlit::Rod: u1 is sent sixth and is row Onnur1, e2 seventh and is Eign2.
void LinkRecordWindow::serveUnitsAndOwners(int x)
{
    using namespace yfirlit;
    const char *letters[10] = {"E", "A", "U", "G", " ", "R", " ", " ", " ", ""};
    for (int i = 0; i < 10; ++i)
        gEigandaTegundir[i] = QString::fromLatin1(letters[i]);
    // These go beyond the rights of SetUp, but the copy taken there covers them, so TearDown
    // undoes them too.
    Notandarettindi.SKRA_GJALDENDUR = -1;
    Notandarettindi.STADFESTA_STOFNHLUTA = -1;
    Notandarettindi.BREYTA_STOFNHLUTA = -1;
    server.on(328).reply(einingar());
    EignLina e2;
    e2.fastanumer = "2301502";
    e2.merking = "020101";
    e2.stadfang = "Lækjarbraut 6";
    TengiLina u1;
    u1.adal = "0";
    u1.matseining = "2301501002";
    u1.einingarnr = "  010102";
    TengiLina a2;
    a2.lykill = a2.eigandalykill = "2301502";
    a2.matseining = "2301502001";
    a2.mhl = "02";
    EigLina holder;
    holder.eigandanr = "201";
    holder.kennitala = "5501692239";
    holder.nafn = "Byggðafélagið ehf.";
    EigLina o2;
    o2.kennitala = "1203754409";
    o2.nafn = "Anna Pálsdóttir";
    o2.hlutur = "100.0000";
    o2.lykill = "2301502";
    server.on(LEITA_FASTEIGNA_HEITIS, kHeinum)
        .reply({EignLina().line(), NotLina().line(), TengiLina().line(), EigLina().line(), holder.line(), u1.line(),
                e2.line(), a2.line(), o2.line(), "&&&&;"});
    server.on(684).reply({"Lækjarbraut 4, Sveitabæ"});
    server.on(288).result(x);
}

// Clearing also drops rules a test added itself, so a special answer must be set after this call.
void LinkRecordWindow::serveAgain(int x)
{
    server.clearRules();
    serveParcel();
    serveUnitsAndOwners(x);
}

// Returns null if the window never shows or the click does not change to the tab, so callers
// should check the result. 288 answers 0 here; another answer needs serveAgain afterwards.
korvall::SpreadGrid *LinkRecordWindow::openOnTab(int tab)
{
    serveParcel();
    serveUnitsAndOwners();
    frmTengi *w = open();
    if (!w || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    if (tabs->currentIndex() != tab)
        return nullptr;
    return grid(tab == 1 ? "sprFaste" : tab == 2 ? "FastSpread" : "sprStengi");
}

// Cells count from 1 but the model from 0: column 2, row 3 is index(2, 1). Scrolling comes first
// because the click lands in viewport coordinates and would miss a cell out of view.
void LinkRecordWindow::click(korvall::SpreadGrid *g, int col, int row, Qt::KeyboardModifiers mods)
{
    g->scrollTo(g->model()->index(row - 1, col - 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->cellRect(col, row).center());
}

void LinkRecordWindow::doubleClick(korvall::SpreadGrid *g, int col, int row)
{
    click(g, col, row);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
}

void LinkRecordWindow::serveParcel()
{
    server.on(516, kLandnr + QStringLiteral(";")).reply(tengiLinur());
    server.on(519, QStringLiteral("2301501;") + kLandnr + QStringLiteral(";01;")).reply(notaeiningar1());
    server.on(519, QStringLiteral("2301502;") + kLandnr + QStringLiteral(";02;")).reply(notaeiningar2());
    server.on(114).result(1);
}

frmTengi *LinkRecordWindow::open()
{
    frmTengi::instance()->SaekjaTengifaerslur(kHeiti, kLandnr, kBirtLandnr);
    return window();
}

frmTengi *LinkRecordWindow::window() const
{
    return frmTengi::existing();
}

// Needs an open window, as do the lookups below; a name that matches no grid gives null.
korvall::SpreadGrid *LinkRecordWindow::grid(const char *name) const
{
    return window()->findChild<korvall::SpreadGrid *>(QLatin1String(name));
}

QString LinkRecordWindow::label(const char *name) const
{
    auto *l = window()->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

QPushButton *LinkRecordWindow::button(const char *name) const
{
    return window()->findChild<QPushButton *>(QLatin1String(name));
}

QStringList LinkRecordWindow::row(const char *gridName, int r, int n) const
{
    QStringList cells;
    for (int c = 1; c <= n; ++c)
        cells << grid(gridName)->value(c, r);
    return cells;
}

QStringList LinkRecordWindow::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

} // namespace tengi
