/*
 * Puts up a main window with its status panels and an MDI area, and drives the deliveries window
 * inside it by keyboard and mouse against scripted server replies. A test calls open() first,
 * since fetch(), clickHead() and shown() work on the window it returns. TearDown() undoes what
 * SetUp() put into shared state, so one test's doors and status line don't reach the next.
 */
#include "test_deliveries_fixture.h"

#include "afhendingalistimodel.h"
#include "dateedit.h"
#include "doors.h"
#include "faerslur.h"
#include "frmafhendingar.h"
#include "statusline.h"
#include "typing.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTableView>

namespace afhl {

QString Lina::text() const
{
    // join() puts ";" only between fields, so the last one is added here; a ";" inside a field is
    // not escaped and would shift the fields after it.
    return QStringList{landnr, heiti, dags, lysing, svfn, byggd, flokkur, tegund, efj}.join(u';') + u';';
}

void Deliveries::SetUp()
{
    LinkTest::SetUp();
    openLink();
    // Copied before registerAllDoors() changes the shared table.
    savedDoors = korvall::delivery::doors();
    korvall::registerAllDoors();
    gNotandanr = 2001;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    main = std::make_unique<QMainWindow>();
    auto *mdi = new QMdiArea;
    main->setCentralWidget(mdi);
    for (const auto &[name, text] : {std::pair{"panVer", "2001 "}, std::pair{"panNot", "Dóra Demó"}}) {
        auto *panel = new QLabel(QString::fromUtf8(text));
        panel->setObjectName(QLatin1String(name));
        main->statusBar()->addWidget(panel);
    }
    main->resize(1400, 900);
    korvall::setMdiArea(mdi);
    main->show();
    QApplication::setActiveWindow(main.get());
    server.on(746, QString())
        .reply({"ESK;Eignaskiptayfirlýsing;", "SAL;Sala;", "STA;Staðfesting;", " EYL ; Eyðing landeignar ;"});
    SkrifaStodulinu(QString());
}

void Deliveries::TearDown()
{
    frmAfhendingar::unloadWindow();
    // Cleared before main.reset(), which deletes the area along with its window.
    korvall::setMdiArea(nullptr);
    main.reset();
    // Runs pending deleteLater() calls now, as no event loop is left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::delivery::doors() = savedDoors;
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmAfhendingar *Deliveries::open()
{
    korvall::delivery::doors().frmAfhendingar();
    return frmAfhendingar::loaded();
}

void Deliveries::fetch(frmAfhendingar &w, const QList<Lina> &lines, const QString &fra, const QString &til)
{
    QStringList reply;
    for (const Lina &l : lines)
        reply << l.text();
    // Queued before the click that asks for it, and good for one request.
    server.on(709).once().reply(reply);
    for (auto [field, text] : {std::pair{w.fpDagFra(), fra}, std::pair{w.fpDagTil(), til}}) {
        // Emptied first, then typed from position 0 as bare digits: 01022026 becomes 01/02/2026.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        korvall::test::typeText(field, text);
    }
    QTest::mouseClick(w.CmdSaekja(), Qt::LeftButton);
}

void Deliveries::clickHead(frmAfhendingar &w, int column)
{
    QHeaderView *head = w.LvwAfhendingar()->horizontalHeader();
    // The middle of the section, clear of the resize grips at its edges: start 100 and width 60
    // give x 130.
    const QPoint at(head->sectionViewportPosition(column) + head->sectionSize(column) / 2, head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
}

QList<QStringList> Deliveries::shown(const frmAfhendingar &w)
{
    QList<QStringList> out;
    const QAbstractItemModel *m = w.LvwAfhendingar()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // The key takes index 0, so column c is found at c + 1.
        QStringList row{m->index(r, 0).data(Qt::UserRole).toString()};
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        out << row;
    }
    return out;
}

} // namespace afhl
