/*
 * Opens the window that creates new parcels out of an existing one, and plays the user in its
 * grid. SetUp() builds a small parcel form and replaces the name and point dialogs with callbacks
 * that edit the shared collections directly. open() feeds the window the data from handOver(),
 * unless the test passes its own. typeCell(), clickCell(), key() and click() work the window;
 * row(), messages() and sent() read the outcome. The collections are global, so both TearDown()
 * and startAfresh() empty them.
 */
#include "subdivisionfixture.h"

#include "faerslur.h"
#include "frmheiti2.h"
#include "frmstofnalodir2.h"
#include "gotur.h"
#include "hnit.h"
#include "landdoors.h"
#include "nyjarlodir.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subdivision.h"
#include "upphafsstada.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace subdivision {

// Only the input is made up: undirbuaStofnun() does the real preparation from the source parcel
// 300100, area 1000, and one parcel already taken from it, 300099 with 200,0 m². Decimals use a
// comma, matching the gDecSign set in SetUp().
korvall::groups::StofnaLodirGogn handOver(QWidget *parcelForm)
{
    korvall::land::Upprunaform u;
    u.landnr = QStringLiteral("300100");
    u.birtLandnr = QStringLiteral("L300100");
    u.gata = QStringLiteral("Innvíkurbraut");
    u.svfnb = QStringLiteral("9100-01");
    u.sveitarfelag = QStringLiteral("Lyngvíkurbær");
    u.husnr = QStringLiteral("3");
    u.heinum = QStringLiteral("5300100");
    u.heiti = QStringLiteral("Innvíkurbraut 3");
    u.notkun = QStringLiteral("15");
    u.gerdir = QStringList{QStringLiteral("A: Annað"), QStringLiteral("J: Jörð"), QStringLiteral("L: Lóð")};
    u.gerd = QStringLiteral("L: Lóð");
    u.flatarmal = QStringLiteral("1000");
    u.lodnr = QStringLiteral("30100");
    u.nytingarhlutfall = QStringLiteral("0,3");
    const korvall::land::TekinLod earlier{QStringLiteral("300099"), QStringLiteral("5300099"),
                                          QStringLiteral("9100-01"), QStringLiteral("15"),
                                          QStringLiteral("L"), QStringLiteral("200,0"),
                                          QStringLiteral("m²"), QStringLiteral("30099"),
                                          QStringLiteral("0,3"), QStringLiteral("Innvíkurbraut 1"),
                                          QStringLiteral("J"), QString()};
    korvall::groups::StofnaLodirGogn g = korvall::land::undirbuaStofnun(u, {earlier});
    g.upprunagluggi = parcelForm;
    return g;
}

void SubdivisionWindow::SetUp()
{
    LinkTest::SetUp();
    openLink();
    server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
    gNotandanr = 2001;
    korvall::test::setShared(gMalsnr, 0);
    gDecSign = QStringLiteral(",");
    gDecSep = QStringLiteral(".");
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    SkrifaStodulinu(QString());

    // The parcel form as the window reads it: its chosen street and its points.
    parcelForm = std::make_unique<QWidget>();
    // A plain QWidget has no accessors for the street or the points, so the object names here and
    // on the two children are what identifies them.
    parcelForm->setObjectName(QStringLiteral("frmStofn2"));
    auto *gotur = new QComboBox(parcelForm.get());
    gotur->setObjectName(QStringLiteral("cboGotur"));
    // The item data 41 is the same street number that the default naming callback fills in as
    // "41".
    gotur->addItem(QStringLiteral("Innvíkurbraut"), 41);
    gotur->setCurrentIndex(0);
    auto *hnit = new korvall::SpreadGrid(parcelForm.get());
    hnit->setObjectName(QStringLiteral("sprHnit"));
    hnit->setMaxCols(6);
    hnit->setMaxRows(1);
    hnit->setColumnFormat(4, korvall::CellFormat::combo({QStringLiteral("Óskilgreint"),
                                                         QStringLiteral("Miðpunktur mannvirkis"),
                                                         QStringLiteral("Inngangur")}));
    hnit->setText(1, 1, QStringLiteral("1"));
    hnit->setText(2, 1, QStringLiteral("355120,4"));
    hnit->setText(3, 1, QStringLiteral("401230,8"));
    hnit->setComboIndex(4, 1, 1);
    hnit->setText(6, 1, QStringLiteral("miðja hússins"));

    m_landDoors = korvall::land::doors();
    // Acts as a user who completes the name dialog. Only empty fields are filled, so values the
    // window has already set survive, and the description is cleared only while it is still
    // kNyttHeiti.
    naming = [](korvall::land::clsHeiti &h) {
        if (h.Husnumer().isEmpty())
            h.setHusnumer(QStringLiteral("5"));
        if (h.Gata().isEmpty())
            h.setGata(QStringLiteral("41"));
        if (h.numok().isEmpty())
            h.setNumok(QStringLiteral("1"));
        if (h.lysing() == korvall::land::kNyttHeiti)
            h.setLysing(QString());
    };
    pointing = [](korvall::land::clsHnit &) {};
    // The callback is looked up at each call, so a test may assign naming after SetUp(). A row
    // with no entry in the collection still counts in namesOpened but changes nothing.
    korvall::land::doors().frmHeiti2 = [this](int row, const QString &) {
        ++namesOpened;
        auto &safn = korvall::land::gHeitiSafn();
        const auto it = safn.find(korvall::land::safnLykill(row));
        if (it != safn.end())
            naming(it->second);
    };
    korvall::land::doors().FyrstaHnit = korvall::land::FyrstaHnit;
    // Works like the name door, but finds the entry by radnumerHnita and hands it to pointing,
    // which by default leaves the point as it is.
    korvall::land::doors().frmHnit = [this](const korvall::land::HnitOpnun &opnun) {
        ++pointsOpened;
        auto &safn = korvall::land::gHnitSafn();
        const auto it = safn.find(korvall::land::safnLykill(opnun.radnumerHnita));
        if (it != safn.end())
            pointing(it->second);
    };
}

// The window is destroyed before the parcel form, because handOver() gave it a pointer to that
// form.
void SubdivisionWindow::TearDown()
{
    window.reset();
    parcelForm.reset();
    korvall::land::doors() = m_landDoors;
    korvall::land::gHeitiSafn().clear();
    korvall::land::gHnitSafn().clear();
    boxes.reset();
    korvall::test::setShared(gMalsnr, 0);
    LinkTest::TearDown();
}

// Call it after SetUp(), which would otherwise overwrite the door. The real dialog then opens, so
// namesOpened and naming no longer take part.
void SubdivisionWindow::useTheNameDialog()
{
    korvall::land::doors().frmHeiti2 = frmHeiti2::opna;
}

// The answers feed later requests. 796 returns 5130 and 412 returns 77, and both come back at the
// end of the 637 payloads; 637 returns 300101 and 300102, which begin the 638 payloads. The 637
// rules also expect lot numbers 30101 and 30102, as enterTwoRows() types them, and user 2001 from
// SetUp(). A different value misses its rule and gets the default answer.
void SubdivisionWindow::serveConfirmation()
{
    server.on(171, QStringLiteral("15;1;")).reply({QStringLiteral("Íbúðarhúsalóð")});
    server.on(796, QStringLiteral("13;Stofna nýjar landeignir úr L300100;")).reply({QStringLiteral("5130;")});
    server.on(412).reply({QStringLiteral("77;")});
    server.on(637, QStringLiteral("9100;01;30101;2001;300100;77;5130;"))
        .reply({QStringLiteral("300101;L300101;")});
    server.on(637, QStringLiteral("9100;01;30102;2001;300100;77;5130;"))
        .reply({QStringLiteral("300102;L300102;")});
    server.on(784).reply({QStringLiteral("8001;")});
    server.on(638, QStringLiteral("300101;")).prefix().reply({QStringLiteral("5300101;")});
    server.on(638, QStringLiteral("300102;")).prefix().reply({QStringLiteral("5300102;")});
    server.on(844).reply({QStringLiteral("5130;")});
}

// Lets one test run several windows in turn. The old window is closed before its collections are
// emptied. The parcel form, the doors, the callbacks and boxes stay as they are, so a changed
// naming still applies.
void SubdivisionWindow::startAfresh()
{
    window.reset();
    korvall::land::gHeitiSafn().clear();
    korvall::land::gHnitSafn().clear();
    korvall::test::setShared(gMalsnr, 0);
    server.clearRules();
    server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
    namesOpened = 0;
    pointsOpened = 0;
}

FrmStofnaLodir2 *SubdivisionWindow::open()
{
    return open(handOver(parcelForm.get()));
}

FrmStofnaLodir2 *SubdivisionWindow::open(const korvall::groups::StofnaLodirGogn &gogn)
{
    window = std::make_unique<FrmStofnaLodir2>(gogn);
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    return window.get();
}

// The window is used unchecked, so open() has to come first.
korvall::SpreadGrid *SubdivisionWindow::grid() const
{
    return window->findChild<korvall::SpreadGrid *>(QStringLiteral("sprLodir"));
}

void SubdivisionWindow::typeCell(int col, int row, const QString &text)
{
    korvall::SpreadGrid *g = grid();
    QApplication::setActiveWindow(window.get());
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(col, row);
    // The focus widget is asked for again at every key, since an editor opened by the first key
    // may take the focus. toLatin1() limits the text to Latin-1 characters.
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    // Leaving the cell by Enter takes the edit in without the advance of a Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void SubdivisionWindow::clickCell(int col, int row)
{
    korvall::SpreadGrid *g = grid();
    const QPoint at = g->cellRect(col, row).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void SubdivisionWindow::key(int k, Qt::KeyboardModifiers m)
{
    QApplication::setActiveWindow(window.get());
    grid()->setFocus(Qt::MouseFocusReason);
    QWidget *to = QApplication::focusWidget();
    // With no focus widget the key goes to the grid itself.
    QTest::keyClick(to ? to : grid(), Qt::Key(k), m);
    QApplication::processEvents();
}

void SubdivisionWindow::click(const char *button)
{
    QPushButton *b = window->findChild<QPushButton *>(QString::fromLatin1(button));
    ASSERT_TRUE(b);
    // click() does nothing on a disabled button; only a missing button fails here.
    b->click();
    QApplication::processEvents();
}

// Row 3 is filled, then Tab is pressed in column 13 before row 4 is touched. Row 4 gets no text in
// column 3. The areas 600 and 300 add up to 900, below the 1000 of the source parcel in
// handOver().
void SubdivisionWindow::enterTwoRows()
{
    typeCell(3, 3, QStringLiteral("9100-01"));
    clickCell(4, 3);
    typeCell(7, 3, QStringLiteral("600"));
    typeCell(9, 3, QStringLiteral("30101"));
    grid()->setActiveCell(13, 3);
    key(Qt::Key_Tab);
    clickCell(4, 4);
    typeCell(7, 4, QStringLiteral("300"));
    typeCell(9, 4, QStringLiteral("30102"));
}

QStringList SubdivisionWindow::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

// The box that sums up the created parcels is left out by its title, so a run without other
// messages gives an empty list.
QStringList SubdivisionWindow::messages() const
{
    QStringList out;
    for (const korvall::test::ShownBox &b : boxes->shown())
        if (b.title != QStringLiteral("Yfirlit yfir stofnaðar landeignir"))
            out << b.text;
    return out;
}

// The list starts at 0 and the columns at 1, so column 7 is at(6). Column 4 is read with value()
// instead of its shown text.
QStringList SubdivisionWindow::row(int r) const
{
    QStringList out;
    korvall::SpreadGrid *g = grid();
    for (int c = 1; c <= 14; ++c)
        out << (c == 4 ? g->value(c, r) : g->text(c, r));
    return out;
}

} // namespace subdivision
