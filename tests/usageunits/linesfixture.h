#pragma once
// The usage-unit window's lines edited as the user edits them: the window opened
// with three units on a page, typing into a cell and leaving it, the inspection
// page by method, and a line dragged onto the waste bin. Valuation part 01 of
// 100200, acting user 5, built 1987, method "E" unless a test says otherwise.
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "frmsbygg.h"
#include "imagebox.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace usageunits {

using korvall::SpreadGrid;

// Three units on two floors, the first two linked to no property.
inline QList<Line342> einingar()
{
    return {Line342("01", "01").set(6, "0").set(9, "310").set(10, "Íbúð").set(14, "0").staerd("80", "200", "30")
                .set(23, "1").set(24, "1").set(25, "1").set(26, "80"),
            Line342("01", "02").set(6, "1").set(14, "0").staerd("20", "50").set(23, "1"),
            Line342("02", "01").set(6, "1").set(14, "1").staerd("70", "150", "40")};
}

class UsageUnitsLines : public UsageUnits
{
protected:
    void SetUp() override
    {
        UsageUnits::SetUp();
        server.on(171, "310;1;").reply({"Íbúð í fjölbýli með lengra heiti"});
        server.on(315, "BSTIG2;").reply({"1;Grunnur;", "4;Fokhelt;", "7;Fullgert;"});
    }

    // Opens the window with the three units, on the page given.
    SpreadGrid *opnaSidu(int sida = 0, const QString &adferd = QStringLiteral("E"))
    {
        frmBRein::unloadWindow();
        frmBRein *w = opna(einingar(), adferd);
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        if (sida == 1)
            serve342(einingar());
        sidaMedFokus(sida);
        server.clearLog();
        SkrifaStodulinu(QString());
        return sida == 0 ? w->sprVNot() : sida == 1 ? w->sprBMat() : w->sprBSkod();
    }
    void sidaMedFokus(int sida)
    {
        if (sida != 0)
            sida_(sida);
        SpreadGrid *g = sida == 0 ? brein()->sprVNot() : sida == 1 ? brein()->sprBMat() : brein()->sprBSkod();
        g->setFocus(Qt::OtherFocusReason);
        settle();
    }
    void sida_(int index) { sida(index); }

    // Types into a cell as the user does ("" empties it with Delete); the edit is taken
    // in by the key that leaves the cell.
    static void skrifa(SpreadGrid *g, int col, int row, const QString &text)
    {
        g->setActiveCell(col, row);
        if (text.isEmpty()) {
            QTest::keyClick(g, Qt::Key_Delete);
            return;
        }
        korvall::test::typeText(g, text.left(1));
        if (text.size() > 1)
            korvall::test::typeText(QApplication::focusWidget(), text.mid(1));
    }
    static void takki(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    }
    // Types into the cell and leaves it with Tab (the next cell) or Down (the next line).
    static void skrifaOgFara(SpreadGrid *g, int col, int row, const QString &text, Qt::Key k = Qt::Key_Tab)
    {
        skrifa(g, col, row, text);
        takki(k);
    }
    // The cells a new line (row 4) needs typed, each left with Tab.
    static void slaNyjaLinu(SpreadGrid *g)
    {
        for (const auto &[col, text] : QList<QPair<int, QString>>{
                 {1, "0301"}, {2, "1"}, {4, "310"}, {6, "1"}, {8, "100"}, {14, "1"}, {16, "1,2"}})
            skrifaOgFara(g, col, 4, text);
    }
    // A right click on the head of a column.
    static void hausSmellur(SpreadGrid *g, int col)
    {
        QHeaderView *h = g->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
        QTest::mousePress(h->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(h->viewport(), Qt::RightButton, {}, p);
    }
    static QPoint bendill(SpreadGrid *g) { return {g->activeCol(), g->activeRow()}; }
    QStringList sentLines(int code) const { return sent({code}); }
};

class UsageUnitsLinesInspection : public UsageUnitsLines
{
protected:
    SpreadGrid *opnaSkodun(const QString &adferd)
    {
        const bool bilskur = adferd == "B";
        // The layout follows the building part's method when the window loads.
        frmBRein::unloadWindow();
        frmSBygg::unloadWindow();
        // One unit inspected, one without inspection data.
        const QString skodud = bilskur ? "0101;1;;310;Bílskúr;01/09/2020;;;;;;02/09/2020;3;1;101;1;1;1;1;2+;3+;A;"
                                       : "0101;1;;310;Íbúð;;;;;;15/06/2019;3;2B;12C;1+B;2;3A;2;12+B;021C;123+A;2;";
        const QString oskodud = bilskur ? "0102;1;;310;Bílskúr;&&;" : QString("0102;1;;310;Íbúð;").leftJustified(34, u' ') + "&&;";
        server.on(bilskur ? 344 : 343).reply({skodud, oskodud}).once();
        server.on(bilskur ? 590 : 587).result(0).once();
        return opnaSidu(2, adferd);
    }
};

// Drags line row of the usage-unit grid with the right button onto the waste bin;
// what the status line says when the drop has been handled.
inline QString dragaIRusl(frmBRein *w, int row)
{
    SpreadGrid *g = w->sprVNot();
    g->setFocus(Qt::OtherFocusReason);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(2, row).center());
    const QPoint bin = g->viewport()->mapFromGlobal(w->Image1()->mapToGlobal(w->Image1()->rect().center()));
    QTest::mouseMove(g->viewport(), bin);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, bin);
    const QString stada = korvall::statusLineText();
    QApplication::processEvents();
    return stada;
}

} // namespace usageunits
