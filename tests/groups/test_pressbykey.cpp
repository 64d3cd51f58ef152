// The groups' buttons that read the grid, pressed by their access key with the last
// cell's edit still open and pressed by the mouse: the edit is taken in either way, so
// the server gets the same requests, the typed value among them, and the screen shows
// it.
#include "parcelmergerfixture.h"
#include "subdivisionfixture.h"

#include "frmstofn2.h"
#include "frmstofnalodir2.h"
#include "numberedit.h"
#include "faerslur.h"
#include "pressway.h"
#include "sharedstate.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::test::PressWay;

namespace {

constexpr PressWay kWays[] = {PressWay::Mouse, PressWay::AccessKey};

// Typed into a grid cell as the user types, the edit left open.
void typeInto(korvall::SpreadGrid *g, int col, int row, const QString &text)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(col, row);
    // The first key opens the edit, the rest go to it.
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    ASSERT_NE(QApplication::focusWidget(), g) << "the cell's edit did not open";
}

class SubdivisionPressByKey : public subdivision::SubdivisionWindow
{
};

class MergerPressByKey : public samruni::ParcelMergerTest
{
};

} // namespace

// "&Staðfesta" of the subdivision with the second new row's last cell still being
// typed in: its area or its plot number.
TEST_F(SubdivisionPressByKey, ConfirmTakesTheCellBeingTyped)
{
    const struct
    {
        const char *name;
        int firstCol; // typed and taken in
        const char *first;
        int openCol; // typed, its edit open as the button is pressed
        const char *open;
    } cases[] = {
        {"the plot number", 7, "300", 9, "30102"},
        {"the area", 9, "30102", 7, "300"},
    };
    for (const auto &c : cases) {
        QStringList logs;
        for (const PressWay way : kWays) {
            SCOPED_TRACE(std::string(c.name) + ", " + korvall::test::pressWayName(way));
            server.clearRules();
            server.setDefault(QStringLiteral("0"), QStringLiteral("0"));
            serveConfirmation();
            korvall::test::setShared(gMalsnr, 0); // each run opens its own case
            open();
            typeCell(3, 3, QStringLiteral("9100-01"));
            clickCell(4, 3);
            typeCell(7, 3, QStringLiteral("600"));
            typeCell(9, 3, QStringLiteral("30101"));
            grid()->setActiveCell(13, 3);
            key(Qt::Key_Tab);
            clickCell(4, 4);
            typeCell(c.firstCol, 4, QString::fromLatin1(c.first));
            ASSERT_NO_FATAL_FAILURE(typeInto(grid(), c.openCol, 4, QString::fromLatin1(c.open)));
            server.clearLog();
            boxes->clear();
            ASSERT_NO_FATAL_FAILURE(
                korvall::test::pressAs(way, window->findChild<QPushButton *>(QStringLiteral("cmdStadfesta"))));
            QApplication::processEvents();
            const QStringList sent = server.requestLines();
            logs << sent.join(QLatin1Char('\n'));
            EXPECT_TRUE(sent.contains(QStringLiteral("637\t1\t9100;01;30102;2001;300100;77;5130;"))) << logs.last().toStdString();
            EXPECT_TRUE(logs.last().contains(QStringLiteral("638\t1\t300102;9100;01;30102;15;Íbúðarhúsalóð;L;1;300,00;m²;")))
                << logs.last().toStdString();
            EXPECT_EQ(row(4).mid(0, 2), QStringList({"L300102", "5300102"}));
            window.reset();
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << c.name;
    }
}

// "&Staðfesta" of the merger with the second row's area still being typed: the new
// parcel's form shows the total with the typed area (the merger sends no area).
TEST_F(MergerPressByKey, ConfirmTakesTheAreaBeingTyped)
{
    auto area = [](const char *landnr, const char *size) {
        samruni::Rad r = samruni::rad(landnr);
        r.staerd = QString::fromUtf8(size);
        return r;
    };
    QStringList logs;
    for (const PressWay way : kWays) {
        SCOPED_TRACE(korvall::test::pressWayName(way));
        gZuzeraduraui = 0;
        opna();
        setjaRadir({area("310101", "812,5"), area("310102", "640")});
        window->sveitarfelag = QStringLiteral("9100-00");
        korvall::SpreadGrid *g = grid();
        ASSERT_NO_FATAL_FAILURE(typeInto(g, 4, 2, QStringLiteral("900")));
        server.clearLog();
        ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, c<QPushButton>("cmdStadfesta")));
        QApplication::processEvents();
        logs << server.requestLines().join(QLatin1Char('\n'));
        frmStofn2 *form = frmStofn2::loaded();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->findChild<korvall::NumberEdit *>(QStringLiteral("txtFFlmal"))->text(), "1712,5");
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString());
}
