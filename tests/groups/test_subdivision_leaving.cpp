// Leaving the subdivision after a confirmation that made parcels but had a write of
// one of them refused: every parcel with a land number gets its point and a place in
// the log, the split goes, and the status line names what each parcel still lacks.
#include "subdivisionfixture.h"

#include "faerslur.h"
#include "frmstofnalodir2.h"
#include "nyjarlodir.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using korvall::land::clsHnit;
using korvall::land::gHeitiSafn;
using korvall::land::gHnitSafn;
using subdivision::SubdivisionWindow;

namespace {

std::string leftLines(const QStringList &log)
{
    return log.join(QLatin1Char('\n')).toStdString();
}

void typedLeavingPoint(clsHnit &h)
{
    h.setXHnit(QStringLiteral("355200,5"));
    h.setYHnit(QStringLiteral("401300,25"));
    h.setTegundHnits(2);
    h.setAthugasemd(QString());
    h.setSjalfgefid(false);
}

class SubdivisionLeaving : public SubdivisionWindow
{
protected:
    // Rows 3 (and 4) entered and confirmed, each made parcel given a point of its own.
    void confirm(int rows)
    {
        typeCell(3, 3, QStringLiteral("9100-01"));
        clickCell(4, 3);
        typeCell(7, 3, QStringLiteral("600"));
        typeCell(9, 3, QStringLiteral("30101"));
        if (rows == 2) {
            grid()->setActiveCell(13, 3);
            key(Qt::Key_Tab);
            clickCell(4, 4);
            typeCell(7, 4, QStringLiteral("300"));
            typeCell(9, 4, QStringLiteral("30102"));
        }
        click("cmdStadfesta");
        pointing = typedLeavingPoint;
        for (int r = 3; r < 3 + rows; ++r)
            clickCell(11, r);
        ASSERT_EQ(pointsOpened, rows);
    }

    enum class Road { TilBaka, Esc };
    void leave(Road road)
    {
        if (road == Road::TilBaka) {
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
        } else {
            QApplication::setActiveWindow(window.get());
            QTest::keyClick(window.get(), Qt::Key_Escape);
        }
        QApplication::processEvents();
    }

};

// Each write of "Staðfesta" that lets the run go on, refused for the first parcel every
// time it is sent (an SQL code, or a result with SQL 0), with one and with two new rows,
// and both ways out.
TEST_F(SubdivisionLeaving, EveryMadeParcelIsFinishedAndWhatItLacksIsNamed)
{
    const struct
    {
        int code;
        const char *prefix; // the first parcel's request
        const char *lacks;
    } items[] = {
        {722, "300101;", "aðgerðina Staðfesta"},
        {784, "300100;300101;", "vinnsluhóp"},
        {389, "300101;", "gjaldtöku"},
        {836, ";;5300101;", "staðgreini"},
    };
    const struct
    {
        const char *name;
        int sql;
        int result;
    } ways[] = {{"SQL 239", 239, 0}, {"result 5", 0, 5}};
    for (const auto &item : items)
        for (const auto &way : ways)
            for (int rows : {1, 2})
                for (Road road : {Road::TilBaka, Road::Esc}) {
                    SCOPED_TRACE(std::to_string(item.code) + " " + way.name + ", rows " + std::to_string(rows)
                                 + (road == Road::Esc ? ", Esc" : ", Til baka"));
                    startAfresh();
                    {
                        auto rule = server.on(item.code, QString::fromUtf8(item.prefix));
                        rule.prefix();
                        if (way.sql != 0)
                            rule.sql(way.sql);
                        else
                            rule.result(way.result);
                    }
                    serveConfirmation();
                    open();
                    confirm(rows);
                    server.clearLog();
                    boxes->clear();
                    leave(road);

                    QStringList expected{"413\t1\t0;5300101;355200.5;401300.25;2;;;"};
                    if (rows == 2)
                        expected << "413\t1\t0;5300102;355200.5;401300.25;2;;;";
                    expected << "844\t1\t5130;300100;0;"
                             << QStringLiteral("733\t0\t300100;2001;;2001;638;BSL;"
                                               "Eftirfarandi landeignir voru stofnaðar: ")
                                    + (rows == 2 ? "L300101,L300102" : "L300101") + ";RAU;5130;";
                    EXPECT_EQ(leftLines(server.requestLines({413, 844, 733})), leftLines(expected));
                    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Ekki skráð að fullu: L300101 (vantar ")
                                                             + QString::fromUtf8(item.lacks) + u')');
                    EXPECT_FALSE(window->isVisible());
                }
}

// A refused split is told and the log of the parcels made is still written.
TEST_F(SubdivisionLeaving, ARefusedSplitStillWritesTheLog)
{
    const struct
    {
        const char *name;
        int sql;
        int result;
    } ways[] = {{"SQL 239", 239, 0}, {"result 5", 0, 5}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        startAfresh();
        {
            auto rule = server.on(844);
            if (way.sql != 0)
                rule.sql(way.sql);
            else
                rule.result(way.result);
        }
        serveConfirmation();
        open();
        confirm(2);
        server.clearLog();
        boxes->clear();
        leave(Road::TilBaka);
        EXPECT_EQ(leftLines(server.requestLines({844, 733})),
                  leftLines({"844\t1\t5130;300100;0;",
                         "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                         "L300101,L300102;RAU;5130;"}));
        EXPECT_EQ(leftLines(messages()), "Uppskipting tókst ekki") << korvall::statusLineText().toStdString();
        EXPECT_FALSE(window->isVisible());
    }
}

// Another case current as the window is left (a window opened meanwhile made it so):
// the split and the log still go under the window's own case, the one it shows.
TEST_F(SubdivisionLeaving, TheSplitAndTheLogGoUnderTheWindowsOwnCase)
{
    for (Road road : {Road::TilBaka, Road::Esc}) {
        SCOPED_TRACE(road == Road::Esc ? "Esc" : "Til baka");
        startAfresh();
        serveConfirmation();
        open();
        confirm(1);
        korvall::test::setShared(gMalsnr, 77);
        server.clearLog();
        boxes->clear();
        leave(road);
        EXPECT_EQ(leftLines(server.requestLines({844, 733})),
                  leftLines({"844\t1\t5130;300100;0;",
                             "733\t0\t300100;2001;;2001;638;BSL;Eftirfarandi landeignir voru stofnaðar: "
                             "L300101;RAU;5130;"}));
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
