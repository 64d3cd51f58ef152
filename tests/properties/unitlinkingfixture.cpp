/*
 * Drives a unit-linking window against a scripted server and reads its lists back as text. SetUp
 * only fills the data lists; the first open turns them into server replies and shows the window,
 * so a test alters the data between the two. Row lookup, clicks and presses then act on the shown
 * window as a user would, and rows condenses a list's visible state for comparison. A timer-driven
 * helper answers modal dialogs, which would otherwise block the press that opened them.
 */
#include "unitlinkingfixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "keyeditems.h"
#include "opidform.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace tengja {

using eignir::Eign;

namespace {
// Ends the line with a semicolon as well as separating by it, so two fields "a" and "b" give
// "a;b;" and an empty last field still counts.
QString linaUr(const QStringList &svid)
{
    return svid.join(QLatin1Char(';')) + QLatin1Char(';');
}

Eining eining(const QString &nr, const QString &eign, const QString &hlutverk, const QString &heinum)
{
    Eining e;
    e.eining = nr;
    e.fastanumer = eign;
    e.hlutverk = hlutverk;
    e.heinum = heinum;
    return e;
}

// A point on the row's first column, the row scrolled into view.
QPoint punktur(QTreeWidget *t, QTreeWidgetItem *item)
{
    // Scrolling comes first because the rectangle is in viewport coordinates: for a row out of
    // view it would lie outside the area a click can reach.
    t->scrollToItem(item);
    const QRect r = t->visualItemRect(item);
    return QPoint(r.left() + 8, r.center().y());
}

Tengd tengd(const QString &nr, const QString &hlutverk)
{
    Tengd t;
    t.eining = nr;
    t.hlutverk = hlutverk;
    return t;
}
} // namespace

// Must be constructed before the act that opens the dialog. That act blocks in the dialog's own
// event loop, and the timer, firing every 5 ms, is what still runs inside it.
WhenShown::WhenShown(const char *className, std::function<void(QWidget &)> act)
    : m_class(className), m_act(std::move(act))
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->inherits(m_class.constData()) || !w->isVisible())
            return;
        // Stopped before acting, since the action may run an event loop of its own in which
        // another tick would act on the same dialog again. One object therefore handles one dialog
        // at most.
        m_timer.stop();
        ++m_shown;
        m_act(*w);
        // A dialog left open would keep the opening call from returning, so it is reported and
        // closed and the test can go on.
        if (w->isVisible()) {
            ADD_FAILURE() << m_class.constData() << " stayed open";
            w->close();
        }
    });
    m_timer.start();
}

WhenShown::~WhenShown()
{
    m_timer.stop();
}

QString Eining::lina726() const
{
    return linaUr({eining, fastanumer, stadsetning, QStringLiteral("x"), notkun, gata, husnr, hlutverk, heinum,
                   QStringLiteral("y"), birt()});
}

// The same fields as the 726 line but without the "y" before the last one.
QString Eining::lina729() const
{
    return linaUr({eining, fastanumer, stadsetning, QStringLiteral("x"), notkun, gata, husnr, hlutverk, heinum,
                   birt()});
}

QString Tengd::lina() const
{
    return linaUr({eining, svid2, svid3, svid4, svid5, hlutverk, svid7});
}

void UnitLinking::SetUp()
{
    Properties::SetUp();
    // The registered doors are shared beyond this test, so they are copied before being changed
    // and TearDown puts the copy back.
    m_worklists = korvall::worklists::doors();
    korvall::worklists::registerDoors();
    auto eign = [](const QString &nr, const QString &merking, const QString &stada, const QString &heinum) {
        Eign e = Eign::of(nr, merking, stada, kLandnr);
        e.heinum = heinum;
        e.stadfang = QStringLiteral("Sandvík ") + merking.right(1);
        return e;
    };
    // The address ends in the last digit of the marking: "010103" gives "Sandvík 3".
    fasteignir = {eign("2320001", "010101", "1", kHeinum), eign("2320002", "010102", "1", kHeinum2),
                  eign("2320003", "010103", "0", kHeinum)};
    // An owner of "0" stands for a unit without property, as 01030001 here.
    einingar = {eining("01010001", "2320001", "1", kHeinum), eining("01010002", "2320001", "2", kHeinum),
                eining("01020001", "2320002", "1", kHeinum2), eining("01030001", "0", "2", kHeinum),
                eining("01040001", "2320003", "0", kHeinum)};
    einingarTil = {eining("02010001", "2320011", "1", QStringLiteral("5000230")),
                   eining("02010002", "2320011", "2", QStringLiteral("5000230")),
                   eining("02020001", "0", "2", QStringLiteral("5000230"))};
    tengdar[QStringLiteral("2320001")] = {tengd("01010001", "1"), tengd("01010002", "2")};
    tengdar[QStringLiteral("2320002")] = {tengd("01020001", "1")};
    heiti = {{QStringLiteral("Sandvík;1"), kHeinum}, {QStringLiteral("Sandvík;3"), kHeinum2}};
}

void UnitLinking::TearDown()
{
    // The window goes first, while the doors and the base fixture it was opened with are still in
    // place.
    window.reset();
    frmHopur::unloadWindow();
    korvall::worklists::doors() = m_worklists;
    Properties::TearDown();
}

void UnitLinking::lausarEiningar(int n)
{
    // The number is padded to four digits: n = 2 adds 01050001 and 01050002.
    for (int i = 1; i <= n; ++i)
        einingar << eining(QStringLiteral("0105%1").arg(i, 4, 10, QLatin1Char('0')), "0", "2", kHeinum);
}

void UnitLinking::serve()
{
    // Later opens in a test reuse the first one's replies. Data changed after that reaches the
    // server only through resetServer and another open.
    if (m_served)
        return;
    m_served = true;
    server.on(879, kLandnr + ";").reply({gerd + ";"});
    server.on(311, kLandnr + ";").reply({QStringLiteral("A;ESK;;;0;;%1;").arg(malsnr)});
    server.on(706, kLandnr + ";").reply({QStringLiteral("Sandvík;land;Lyngvíkurbær;Lyngvík;")});
    server.on(706, kTilLandnr + ";").reply({QStringLiteral("Sandvík;ytra;Lyngvíkurbær;Lyngvíkurbær;")});
    QStringList listi;
    for (const Eign &e : fasteignir)
        listi << e.line();
    listi << QStringLiteral("&&&&;");
    server.on(537, kLandnr + ";0;" + kLandnr + ";").reply(listi);
    QStringList lyklar;
    for (const auto &h : heiti)
        lyklar << h.first + ";" + h.second + ";";
    lyklar << QStringLiteral("&;");
    server.on(730, kLandnr).reply(lyklar);
    server.on(730, kTilLandnr).reply({QStringLiteral("Sandvík;ytra;5000230;"), QStringLiteral("&;")});
    QMap<QString, QStringList> eftirHeiti;
    // Each list answers 729 for its own parcel, while the 726 lines are gathered by heinum across
    // both lists. A heinum without units gets no 726 rule here.
    for (const QList<Eining> *l : {&einingar, &einingarTil}) {
        QStringList lond;
        for (const Eining &e : *l) {
            lond << e.lina729();
            eftirHeiti[e.heinum] << e.lina726();
        }
        server.on(729, (l == &einingar ? kLandnr : kTilLandnr) + ";").reply(lond << QStringLiteral("&;"));
    }
    for (auto i = eftirHeiti.cbegin(); i != eftirHeiti.cend(); ++i)
        server.on(726, i.key() + ";").reply(QStringList(i.value()) << QStringLiteral("&;"));
    for (auto i = tengdar.cbegin(); i != tengdar.cend(); ++i) {
        QStringList l;
        for (const Tengd &t : i.value())
            l << t.lina();
        server.on(538, i.key() + ";").reply(l << QStringLiteral("&;"));
    }
    // Any other property has no linked units; the parcels are in no group.
    server.on(538).reply({QStringLiteral("&;")});
    server.on(720).result(0);
    // The exact pair of parcels gets its own answer, ahead of the general one for 882.
    server.on(882, kLandnr + ";" + kTilLandnr + ";").reply({QStringLiteral("1;")});
    server.on(882).reply({QStringLiteral("0;")});
    // Zero makes the request fail with SQL 100, a negative value gives holder 0 with "A", and a
    // positive one is sent itself: 5 gives "5;;W;5;0;".
    if (handhafiTil == 0)
        server.on(520, kTilLandnr + ";").sql(100);
    else if (handhafiTil < 0)
        server.on(520, kTilLandnr + ";").reply({QStringLiteral("0;;A;5;0;")});
    else
        server.on(520, kTilLandnr + ";").reply({QString::number(handhafiTil) + QStringLiteral(";;W;5;0;")});
    server.on(109).prefix().result(0);
}

void UnitLinking::resetServer()
{
    // The data lists are kept, but rules added in SetUp or by the test go too, so the caller adds
    // those it needs before opening again.
    window.reset();
    server.clearRules();
    server.clearLog();
    m_served = false;
}

frmTengjaFasteign *UnitLinking::open(const QString &matseining, const QString &heinum, bool clearLog)
{
    serve();
    // The new window is built before the assignment destroys the previous one, so on a repeated
    // open both exist for a moment.
    window = std::make_unique<frmTengjaFasteign>();
    window->Landnr = kLandnr;
    window->BirtLandnr = kBirtLandnr;
    window->matseining = matseining;
    window->Heinum = heinum;
    gOpidForm = window.get();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Pending events are run before the log is cleared, so requests they cause count as part of
    // opening and not of the test's act.
    QApplication::processEvents();
    if (clearLog)
        server.clearLog();
    return window.get();
}

// Marks follow the text in a fixed order: * selected, b bold, g ghosted, h text in the background
// colour. A selected bold row reads "01010001*b".
QStringList UnitLinking::rows(QTreeWidget *t)
{
    QStringList r;
    const QColor bak = t->palette().color(QPalette::Base);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = t->topLevelItem(i);
        QString s = item->text(0);
        if (item->isSelected())
            s += "*";
        if (item->font(0).bold())
            s += "b";
        if (korvall::itemGhosted(item))
            s += "g";
        // An unset foreground reads as a default black brush, which would pass for hidden text on
        // a black base, so the role is checked first.
        if (item->data(0, Qt::ForegroundRole).isValid() && item->foreground(0).color() == bak)
            s += "h";
        r << s;
    }
    return r;
}

// Finds a row by its text or by its key, stored with a leading K. The -1 for no match makes the
// click helpers fail their assertion, as no item has that index.
int UnitLinking::row(QTreeWidget *t, const QString &key)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = t->topLevelItem(i);
        if (item->text(0) == key || korvall::itemKey(item) == "K" + key)
            return i;
    }
    return -1;
}

// A failed assertion leaves only this helper; the calling test runs on.
void UnitLinking::click(QTreeWidget *t, int row, bool ctrl)
{
    QTreeWidgetItem *item = t->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "row " << row;
    QTest::mouseClick(t->viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::KeyboardModifiers(),
                      punktur(t, item));
}

void UnitLinking::doubleClick(QTreeWidget *t, int row)
{
    QTreeWidgetItem *item = t->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "row " << row;
    const QPoint p = punktur(t, item);
    // The row gets a plain click before the double click, both at the one point worked out
    // beforehand.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
}

void UnitLinking::rightClick(QTreeWidget *t, int row)
{
    QTreeWidgetItem *item = t->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "row " << row;
    QTest::mouseClick(t->viewport(), Qt::RightButton, {}, punktur(t, item));
}

void UnitLinking::press(QPushButton *b)
{
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace tengja
