#include "linkrecordfixture.h"

#include "faerslur.h"
#include "frmtengi.h"
#include "notandarettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "upphafsstada.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace tengi {

QStringList tengiLinur()
{
    return {kHeiti + QStringLiteral(";") + kHeinum + QStringLiteral(";Sveitabær;0;"),
            QStringLiteral("01-0101\tE\tÍbúð\t152.4\t60.5\t2301501"),
            QStringLiteral("02-0101\tE\tÍbúð\t98.2\t39.5\t2301502"),
            QStringLiteral("01-0001\tS\tSameign\t12\t0\t0")};
}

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

void LinkRecordWindow::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    gGagnagrunnur = 1;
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    LinkTest::TearDown();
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
