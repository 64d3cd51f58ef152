#pragma once
// A parcel of the working data opened for change: land number key 123456 (shown
// L123456), its own address 4455201 and a further one 4455202, three points on the
// own address, and two designators of its settlement 1000-01.
#include "stofn2fixture.h"

#include "spreadgrid.h"

#include <QApplication>
#include <QTest>

namespace stofn2 {

class Stofn2ChangeTest : public Stofn2Test
{
protected:
    static QString parcelLine()
    {
        // Fields 1-25; the plot number keeps its blanks, the ratio comes with a point.
        return QStringLiteral("1000;01; 12 ;123456;x;Íbúðarhúsalóð;15;7;9;x;x;x;L;x;ha;1500;1;9;;;x;"
                              "05.03.2024;01.02.2020;0.25;L123456;");
    }
    static QString ownAddressLine()
    {
        return QStringLiteral("4455201;1000-01;x;x;Álfhólsvegur;12;A;1;12345678;x;Suðurendi;;41;");
    }
    // The server's answers for the parcel, its addresses and points.
    void parcelRules(bool withAddress = true)
    {
        server.on(520, "123456;").reply({"321;;B;"});
        QStringList reply{parcelLine()};
        if (withAddress)
            reply << ownAddressLine() << QStringLiteral("x;");
        server.on(285, "123456;1;").reply(reply);
        server.on(171, "15;1;").reply({"Íbúðarlóðir"});
        server.on(834, "4455201").reply({"41;x;x;x;Suðurendi;Nf;To;Ta;Ei;"});
        server.on(834, "4455202").reply({"42;x;x;x;;;;;;"});
        server.on(648, "123456;1;").reply({"Álfhólsvegur 12A;4455201;", "Hvammur;4455202;"});
        server.on(652, "4455202;1;").reply({"x;x;Hvammur;-1;;2;;x;x;x;x;;42;x;;"});
        server.on(652, "4455201;1;").reply({"x;x;Álfhólsvegur;12;A;1;12345678;x;x;x;x;Suðurendi;41;x;;"});
        server.on(851, "100001;").reply({"0101;"});
        server.on(852, "1000;01;")
            .reply({"0101;41;1;Álfhólsvegur;;;3;;;;;", "0101;42;2;Hvammur;;;1;;;;;"});
        server.on(414, "4455201;")
            .reply({"11;356000,5;400100;1;við dyr;", "12;356010;400110;2;;", "13;356020;400120;3;;"});
        server.on(684, "4455201;").reply({"Álfhólsvegur 12A"});
    }
    frmStofn2 *openParcel(bool withAddress = true)
    {
        parcelRules(withAddress);
        server.clearLog();
        QWidget *w = korvall::land::doors().SaekjaStofnhluta(QStringLiteral("123456"), QStringLiteral("Hús"));
        window = qobject_cast<frmStofn2 *>(w);
        return window;
    }
    // The requests of these codes since the last clearLog, in order.
    QStringList requestsAmong(const QList<int> &codes) const
    {
        return server.requestLines(codes);
    }
    korvall::SpreadGrid *grid(const char *name) const { return c<korvall::SpreadGrid>(name); }
    void showAddressTab()
    {
        c<QTabWidget>("tabStofnhluti")->setCurrentIndex(1);
        QApplication::processEvents();
    }
    void clickCell(korvall::SpreadGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }
    void doubleClickCell(korvall::SpreadGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }
    // Types a cell's text and leaves the cell with Tab, as the user does.
    void typeCell(korvall::SpreadGrid *g, int col, int row, const QString &text)
    {
        activateMain();
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

} // namespace stofn2
