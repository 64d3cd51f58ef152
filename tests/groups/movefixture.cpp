/*
 * Sets a window that moves building parts between two parcels against a scripted server and drives
 * it by mouse and keyboard. SetUp() saves and replaces the doors and shared globals, and
 * TearDown() puts them back. open() calls serve(), which turns fraHlutar and tilHlutar into server
 * answers, so a test changes those lists or adds its own rules before open(). press(),
 * typeTarget(), select() and moveOne() then act as the user, and rows() reads a list back as short
 * texts to compare.
 */
#include "movefixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "keyeditems.h"
#include "notandarettindi.h"
#include "opidform.h"
#include "sharedstate.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace flytja {

// The fields count by position: number in 1, use in 5, method in 14, land number in 16 and, with
// "L", in 18. Part {"02", "Bílskúr", "1"} on 310100 begins "02;1;310;M;Bílskúr;" and ends
// "1;R;310100;;L310100;". The last ';' is added by hand because join() only puts separators
// between fields.
QString hlutalina(const Hluti &h, const QString &landnr)
{
    return QStringList{h.mhl, "1", "310", "M", h.notkun, "2019-06-12", "4455101", "4455101", "Fjarðargata", "7",
                       "0", "0", "0", h.adferd, "R", landnr, "", "L" + landnr}
               .join(';')
        + ';';
}

void MoveTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    // Copied before registerDoors() and the lambdas below change them, so that TearDown() can
    // restore the earlier doors.
    m_worklists = korvall::worklists::doors();
    m_groups = korvall::groups::doors();
    korvall::worklists::registerDoors();
    korvall::groups::registerDoors();
    auto &wl = korvall::worklists::doors();
    wl.frmHopur = [this](int mode) { hopurHamur = mode; };
    wl.BirtaHopvinnslu = [this](const QString &landnr, int kind, bool fill, int) {
        const QString payload = korvall::Payload().key(landnr).key(kind).toString();
        // Without fill this is only a question, so nothing is recorded. The answer is true for
        // 310100 with kind 1, whose payload is "310100;1;", and false for the target parcel.
        if (!fill)
            return payload == kFra + ";1;";
        hopurKoll << payload + (fill ? " fill" : "");
        if (hopurAfturkallar && gOpidForm)
            gOpidForm->setProperty("Breytt", true);
        return true;
    };
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    // The right is a global that outlives the test, so its old value is kept for TearDown().
    m_rettur = Notandarettindi.FLYTJA_MILLI_LODA;
    Notandarettindi.FLYTJA_MILLI_LODA = -1;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    SkrifaStodulinu(QString());
    fraHlutar = {{"01", "Íbúðarhús"}, {"02", "Bílskúr", "1"}, {"03", "Geymsla"}, {"05", "Sólstofa"}};
    tilHlutar = {{"01", "Einbýlishús"}, {"02", "Hesthús"}};
}

// The window goes first, while the doors it was opened with are still in place. Deferred deletes
// are flushed before the base class tears down, so no widget is left over for the next test.
void MoveTest::TearDown()
{
    window.reset();
    gOpidForm = nullptr;
    frmHopur::unloadWindow();
    korvall::worklists::doors() = m_worklists;
    korvall::groups::doors() = m_groups;
    Notandarettindi.FLYTJA_MILLI_LODA = m_rettur;
    boxes.reset();
    gFjoldiMhl = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LinkTest::TearDown();
}

// Earlier rules win, so each catch-all such as on(706).sql(100) has to follow the specific rules
// for its code. The part lists are read here once; changing them afterwards does not alter the
// answers.
void MoveTest::serve()
{
    server.on(311, kFra + ";").reply({QStringLiteral("A;ESK;;;0;;%1;").arg(malsnr)});
    server.on(879, kFra + ";").reply({"L;"});
    server.on(706, kFra + ";").reply({"Fjarðargata;7;Lyngvíkurbær;Lyngvík;"});
    server.on(706, kTil + ";").reply({"Fjarðargata;9;Lyngvíkurbær;Lyngvíkurbær;"});
    server.on(706).sql(100);
    QStringList fra, til;
    for (const Hluti &h : fraHlutar)
        fra << hlutalina(h, kFra);
    for (const Hluti &h : tilHlutar)
        til << hlutalina(h, kTil);
    server.on(660, "1;" + kFra + ";").reply(fra);
    // A target without parts answers with SQL code 100, no row found, instead of an empty reply.
    if (til.isEmpty())
        server.on(660, "1;" + kTil + ";").sql(100);
    else
        server.on(660, "1;" + kTil + ";").reply(til);
    for (const QString land : {"310201", "310204"})
        server.on(660, QStringLiteral("1;") + land + ";").reply({hlutalina({"01", "Skemma"}, land)});
    // 310203 has parts in the register only.
    server.on(660, "0;310203;").reply({hlutalina({"01", "Skemma"}, "310203")});
    server.on(660).sql(100);
    // The group log: part 04 of 310200 moved to 310100 as 03.
    for (const QString &land : {kFra, kTil})
        server.on(720, land + ";1;")
            .result(69)
            .reply({"310200;04;310100;03;5;3105;Geymsla;1;1;1;1;1;;;;;;L310200;L310100;;;", "&&&"});
    server.on(720).result(0);
    server.on(520, kFra + ";").reply({"5;;W;5;0;"});
    server.on(520, kTil + ";").reply({"5;;W;5;0;"});
    server.on(520, "310201;").reply({"7;;W;7;0;"});
    server.on(520, "310202;").sql(100);
    server.on(520, "310203;").reply({"0;;A;5;0;"});
    server.on(520, "310204;").reply({"5;;W;5;0;"});
    server.on(520, "310205;").sql(-243);
    server.on(882, kFra + ";" + kTil + ";").reply({"1;"});
    server.on(882, kFra + ";310203;").reply({"1;"});
    // The other pairs, 310100 with 310204 among them, get "0;".
    server.on(882).reply({"0;"});
    server.on(291, "7;").prefix().reply({"Jón Jónsson"});
    server.on(109).prefix().result(0);
    server.on(389).prefix().result(0);
    server.on(707).prefix().reply({"Matshluti fluttur"});
    server.on(629).prefix().reply({"Matshlutar sameinaðir"});
    server.on(725).prefix().reply({"01-0101;01 01 0001;F2301001;x;y;", "&&&"});
    server.on(884).prefix().reply({"&&&"});
}

frmfluttmats *MoveTest::open(const QString &landnr)
{
    serve();
    window = std::make_unique<frmfluttmats>();
    window->Landnr = landnr;
    gOpidForm = window.get();
    window->show();
    QApplication::processEvents();
    // Showing the window may already send requests. Dropping them leaves sent() with only what the
    // test's own actions cause.
    server.clearLog();
    return window.get();
}

void MoveTest::press(const char *name)
{
    QPushButton *b = button(name);
    ASSERT_NE(b, nullptr);
    // A click on a disabled button is silently ignored, so that case is made to fail here. The
    // assertion only leaves press(); callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

void MoveTest::typeTarget(const QString &text)
{
    auto *til = c<QLineEdit>("tilLandnr");
    til->setFocus(Qt::MouseFocusReason);
    til->clear();
    korvall::test::typeText(til, text);
    // Moving the focus to the list makes the line edit lose it, which is when QLineEdit reports
    // that editing is finished.
    list("lstvFRA")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void MoveTest::select(const char *listName, const QString &mhl)
{
    QTreeWidget *t = list(listName);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = t->topLevelItem(i);
        if (item->text(0) != mhl)
            continue;
        // Scrolling comes first because visualItemRect() gives viewport coordinates, which are
        // valid for the click only once the row is in view.
        t->scrollToItem(item);
        const QRect r = t->visualItemRect(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
        ASSERT_TRUE(item->isSelected());
        return;
    }
    FAIL() << "no row " << mhl.toStdString() << " in " << listName;
}

void MoveTest::moveOne(const QString &mhl, const QString &newNumber)
{
    ASSERT_NO_FATAL_FAILURE(select("lstvFRA", mhl));
    ASSERT_NO_FATAL_FAILURE(press("cmdBaetaVid"));
    if (c<QWidget>("frGjaldtaka")->isEnabled())
        c<QRadioButton>("opGjald_0")->setChecked(true);
    // A null newNumber keeps the number already in the field. Otherwise selectAll() makes the
    // typed text replace it rather than add to it.
    if (!newNumber.isNull()) {
        auto *txt = c<QLineEdit>("txtMhl");
        txt->selectAll();
        korvall::test::typeText(txt, newNumber);
    }
    ASSERT_NO_FATAL_FAILURE(press("cmdStadfesta_0"));
}

// The marks follow one space, the state letter before "d". A dimmed row "03" with "04" in column 2
// and state Flutningur reads "03<04 gd"; a plain row is just its number.
QStringList MoveTest::rows(QTreeWidget *t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = t->topLevelItem(i);
        QString marks;
        switch (frmfluttmats::stada(item)) {
        case frmfluttmats::Stada::Flutningur: marks += 'g'; break;
        case frmfluttmats::Stada::Sameining: marks += 'r'; break;
        case frmfluttmats::Stada::Framkvaemt: marks += 'b'; break;
        default: break;
        }
        if (korvall::itemGhosted(item))
            marks += 'd';
        QString row = item->text(0);
        if (!item->text(2).isEmpty())
            row += '<' + item->text(2);
        if (!marks.isEmpty())
            row += ' ' + marks;
        out << row;
    }
    return out;
}

} // namespace flytja
