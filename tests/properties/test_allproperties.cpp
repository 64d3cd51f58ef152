// All properties of a parcel (537 in mode 1) in frmAllarFasteignir, opened as the
// link-record window opens it: the rows and their statuses, what the /f switch and a
// building official see, the card, the usage units and the history opened from a row,
// the refill after a card, and the size rules.
#include "demoscenarios.h"
#include "faerslur.h"
#include "fasteignagluggar.h"
#include "fasteignasaga.h"
#include "frmallarfasteignir.h"
#include "frmfasteignsaga.h"
#include "propertyfixture.h"
#include "spreadgrid.h"
#include "twips.h"
#include "upphafsstada.h"
#include "whenmodal.h"
#include "nothingcut.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using korvall::SpreadGrid;
using korvall::fromTwips;
using korvall::test::WhenModal;
using eignir::Eign;
namespace fp = korvall::properties;

namespace {

// Every other modal window opened while the list is shown (a card, the usage units,
// the history) closed as soon as it shows, its class and caption noted; a history
// window's rows are noted too.
class OtherWindows
{
public:
    OtherWindows()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || qobject_cast<frmAllarFasteignir *>(w))
                return;
            seen << QString::fromLatin1(w->metaObject()->className()) + ": " + w->windowTitle();
            if (auto *saga = qobject_cast<frmFasteignSaga *>(w))
                historyRows = saga->sprFasteign()->maxRows();
            w->reject();
        });
        m_timer.start();
    }
    QStringList seen;
    int historyRows = -1;

private:
    QTimer m_timer;
};

class AllProperties : public eignir::Properties
{
protected:
    void TearDown() override
    {
        gRofiF = 0;
        gZuzeraduraui = 0;
        Properties::TearDown();
    }
    // 537 in mode 1 for the parcel answers these lines and the end mark.
    void serveAll(const QList<Eign> &lines)
    {
        QStringList reply;
        for (const Eign &e : lines)
            reply << e.line();
        reply << "&&&&";
        server.on(537, eignir::kLandnr + ";1;").reply(reply);
    }
    // Opens the window as the link-record window does; act runs in it, then it closes.
    void open(const std::function<void(frmAllarFasteignir &)> &act)
    {
        WhenModal<frmAllarFasteignir> user([&](frmAllarFasteignir &w) {
            act(w);
            QTest::mouseClick(w.cmdTilbaka(), Qt::LeftButton);
        });
        fp::SynaAllarFasteignir(nullptr, eignir::kLandnr, eignir::kBirtLandnr);
        EXPECT_EQ(user.shown(), 1);
    }
    // Columns 1 to 8 of each row joined by "|", "*" in front of a highlighted row.
    static QStringList rows(const SpreadGrid &g)
    {
        const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
        QStringList out;
        for (int r = 1; r <= g.maxRows(); ++r) {
            QStringList cells;
            int lit = 0;
            for (int c = 1; c <= fp::AllarDalkar; ++c) {
                cells << g.text(c, r);
                lit += g.backColor(c, r) == info ? 1 : 0;
            }
            EXPECT_TRUE(lit == 0 || lit == fp::AllarDalkar) << "row " << r << " lit in part";
            out << (lit ? "*" : "") + cells.join(u'|');
        }
        return out;
    }
    static void clickRow(SpreadGrid *g, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(fp::AllarFastnr, row).center());
    }
    static QList<Eign> parcel()
    {
        return {Eign::of("2301403", "010001", "1"), Eign::of("2301404", "010002", "0"),
                Eign::of("2301405", "020001", "2")};
    }
};

} // namespace

TEST(AllPropertiesRows, RowOfAListLine)
{
    const struct
    {
        const char *line;
        const char *row;
        bool deleted;
    } cases[] = {
        {"1;2301403;010001;Sandvellir 1;1110;Einbýlishús;5000101;100200;L100200;F2301403;",
         "F2301403|010001|Sandvellir 1|1110|Einbýlishús|Staðfest|V|2301403", false},
        {"0;2301404;010002;Sandvellir 1;1110;Íbúð;;;;F2301404;", "F2301404|010002|Sandvellir 1|1110|Íbúð|Óstaðfest|V|2301404",
         false},
        {" 2 ;2301405;020001;Sandvellir 1;1310;Bílskúr;;;;F2301405;",
         "F2301405|020001|Sandvellir 1|1310|Bílskúr|Eytt|E|2301405", true},
        {";2301406;030001;;;;;;;F2301406;", "F2301406|030001||||Staðfest|V|2301406", false},
        {"7;2301407;;;;;;;;;", "|||||Staðfest|V|2301407", false},
    };
    for (const auto &c : cases) {
        const fp::Allaeignarod r = fp::allaeignaRod(fp::lesaFasteignalinu(QString::fromUtf8(c.line)));
        EXPECT_EQ(r.dalkar.join(u'|'), QString::fromUtf8(c.row)) << c.line;
        EXPECT_EQ(r.eytt, c.deleted) << c.line;
    }
}

// The list of the parcel: the caption with the land number as shown, a row a property
// with its status, the deleted one highlighted, the two last columns hidden, and the
// lines after the end mark left out.
TEST_F(AllProperties, AllPropertiesListEveryPropertyWithItsStatus)
{
    Eign other = Eign::of("2301406", "030001", "");
    other.stadfang = "Sandvellir 3";
    server.on(537, eignir::kLandnr + ";1;")
        .reply({Eign::of("2301403", "010001", "1").line(), Eign::of("2301404", "010002", "0").line(),
                Eign::of("2301405", "020001", "2").line(), other.line(), "&&&&",
                Eign::of("2301409", "090001").line()});
    open([&](frmAllarFasteignir &w) {
        EXPECT_EQ(w.windowTitle(), "Fasteignir á landeign L100200");
        EXPECT_EQ(rows(*w.sprFasteignir()),
                  (QStringList{"F2301403|010001|Sandvellir 1|1110|Einbýlishús|Staðfest|V|2301403",
                               "F2301404|010002|Sandvellir 1|1110|Einbýlishús|Óstaðfest|V|2301404",
                               "*F2301405|020001|Sandvellir 1|1110|Einbýlishús|Eytt|E|2301405",
                               "F2301406|030001|Sandvellir 3|1110|Einbýlishús|Staðfest|V|2301406"}));
        const SpreadGrid *g = w.sprFasteignir();
        EXPECT_EQ(g->headText(fp::AllarFastnr), "Fasteignr");
        EXPECT_EQ(g->headText(fp::AllarStada), "Staða");
        for (int c = 1; c <= fp::AllarDalkar; ++c)
            EXPECT_EQ(g->isColHidden(c), c == fp::AllarLifandi || c == fp::AllarFastanumer) << c;
        EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint) << "no control box";
    });
    EXPECT_EQ(server.requestLines(), QStringList{"537\t0\t100200;1;"});
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

// A failed list: caption and buttons set, no rows, no message of the window's own.
TEST_F(AllProperties, AllPropertiesFailedListLeavesItEmpty)
{
    gRofiF = 1;
    server.on(537, eignir::kLandnr + ";1;").result(3).reply({Eign::of("2301403", "010001").line()});
    open([&](frmAllarFasteignir &w) {
        EXPECT_EQ(w.windowTitle(), "Fasteignir á landeign L100200");
        EXPECT_EQ(w.sprFasteignir()->maxRows(), 0);
        EXPECT_TRUE(w.cmdNotkunareiningar()->isVisible());
    });
    EXPECT_TRUE(boxes->texts().isEmpty());
}

// "Notkunareiningar" only with /f; the class code hidden from a building official.
TEST_F(AllProperties, AllPropertiesButtonAndColumnByUser)
{
    serveAll(parcel());
    for (const int rofiF : {0, 1})
        for (const int official : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "/f " << rofiF << ", official " << official);
            gRofiF = rofiF;
            gZuzeraduraui = official;
            open([&](frmAllarFasteignir &w) {
                EXPECT_EQ(w.cmdNotkunareiningar()->isVisible(), rofiF == 1);
                EXPECT_TRUE(w.cmdSkoda()->isVisible());
                EXPECT_EQ(w.sprFasteignir()->isColHidden(fp::AllarFlokkun), official == 1);
                EXPECT_FALSE(w.sprFasteignir()->isColHidden(fp::AllarTexti));
            });
        }
}

// What a row opens: a live property's card ("Skoða" or a double click; FrmFasteign with
// /f, else FrmFasteigno), then the list read again; its usage units, without a refill;
// a deleted property's history from any of the three, without a refill.
TEST_F(AllProperties, AllPropertiesOpenCardUnitsOrHistoryFromARow)
{
    serveAll(parcel());
    server.on(535).prefix().reply({"F;2301403;010001;Sandvellir 1;"});
    server.on(536, "2301405;").reply({"S;100200;5000101;", "V;100200;5000101;", "E;100200;5000101;", "&&&&"});
    enum How { Skoda, Tvismella, Notkun };
    const struct
    {
        int row;
        How how;
        int rofiF;
        QList<int> requests;       // after the first list
        const char *window;        // the window opened over the list
        const char *payload;       // of the request that opened it
    } cases[] = {
        {1, Skoda, 0, {535, 537}, "FrmFasteigno: ", "2301403"},
        {1, Tvismella, 0, {535, 537}, "FrmFasteigno: ", "2301403"},
        {2, Skoda, 1, {535, 537}, "FrmFasteign: ", "2301404"},
        {2, Tvismella, 1, {535, 537}, "FrmFasteign: ", "2301404"},
        {1, Notkun, 1, {535}, "FrmFasteignNotaein", "2301403"},
        {3, Skoda, 0, {536}, "frmFasteignSaga: Saga fasteignar F2301405", "2301405;"},
        {3, Tvismella, 1, {536}, "frmFasteignSaga: Saga fasteignar F2301405", "2301405;"},
        {3, Notkun, 1, {536}, "frmFasteignSaga: Saga fasteignar F2301405", "2301405;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", how " << c.how << ", /f " << c.rofiF);
        gRofiF = c.rofiF;
        OtherWindows others;
        QList<int> sent;
        QStringList rowsAfter;
        open([&](frmAllarFasteignir &w) {
            SpreadGrid *g = w.sprFasteignir();
            const QStringList before = rows(*g);
            server.clearLog();
            clickRow(g, c.row);
            if (c.how == Tvismella)
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(fp::AllarFastnr, c.row).center());
            else
                QTest::mouseClick(c.how == Skoda ? w.cmdSkoda() : w.cmdNotkunareiningar(), Qt::LeftButton);
            sent = server.requestCodes();
            EXPECT_EQ(rows(*g), before);
        });
        EXPECT_EQ(sent, c.requests);
        ASSERT_EQ(others.seen.size(), 1) << others.seen.join('\n').toStdString();
        EXPECT_TRUE(others.seen.first().startsWith(c.window)) << others.seen.first().toStdString();
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_TRUE(server.requests().first().payload.startsWith(c.payload));
        if (c.requests.first() == 536) {
            EXPECT_EQ(others.historyRows, 3);
        }
    }
}

// The card's changes show: the list as the server sends it after the card closed.
TEST_F(AllProperties, AllPropertiesRefilledAfterTheCard)
{
    server.on(537, eignir::kLandnr + ";1;").once().reply({Eign::of("2301403", "010001", "0").line(), "&&&&"});
    server.on(537, eignir::kLandnr + ";1;")
        .reply({Eign::of("2301403", "010001", "1").line(), Eign::of("2301405", "020001", "2").line(), "&&&&"});
    server.on(535).prefix().reply({"F;2301403;010001;Sandvellir 1;"});
    OtherWindows others;
    open([&](frmAllarFasteignir &w) {
        SpreadGrid *g = w.sprFasteignir();
        EXPECT_EQ(rows(*g), QStringList{"F2301403|010001|Sandvellir 1|1110|Einbýlishús|Óstaðfest|V|2301403"});
        clickRow(g, 1);
        QTest::mouseClick(w.cmdSkoda(), Qt::LeftButton);
        EXPECT_EQ(rows(*g), (QStringList{"F2301403|010001|Sandvellir 1|1110|Einbýlishús|Staðfest|V|2301403",
                                         "*F2301405|020001|Sandvellir 1|1110|Einbýlishús|Eytt|E|2301405"}));
        EXPECT_EQ(w.windowTitle(), "Fasteignir á landeign L100200");
    });
    EXPECT_EQ(others.seen.size(), 1);
    EXPECT_EQ(server.requestCodes(), (QList<int>{537, 535, 537}));
}

// Nothing opens without an active row or for a row whose property number is empty.
TEST_F(AllProperties, AllPropertiesNothingOpensWithoutANumber)
{
    gRofiF = 1;
    Eign blank = Eign::of("", "030001", "2");
    serveAll({Eign::of("2301403", "010001"), blank});
    OtherWindows others;
    open([&](frmAllarFasteignir &w) {
        SpreadGrid *g = w.sprFasteignir();
        server.clearLog();
        g->setCurrentIndex(QModelIndex());
        ASSERT_EQ(g->activeRow(), 0);
        QTest::mouseClick(w.cmdSkoda(), Qt::LeftButton);
        QTest::mouseClick(w.cmdNotkunareiningar(), Qt::LeftButton);
        clickRow(g, 2);
        ASSERT_EQ(g->activeRow(), 2);
        QTest::mouseClick(w.cmdSkoda(), Qt::LeftButton);
        QTest::mouseClick(w.cmdNotkunareiningar(), Qt::LeftButton);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(fp::AllarFastnr, 2).center());
        EXPECT_TRUE(server.requestLines().isEmpty()) << server.requestLines().join('\n').toStdString();
    });
    EXPECT_TRUE(others.seen.isEmpty()) << others.seen.join('\n').toStdString();
}

// Never lower than 3900 twips; the width back at 11745 twips unless maximized; the
// buttons 960 twips above the bottom edge and the grid 1110 twips shorter than the
// window.
TEST_F(AllProperties, AllPropertiesSizeRules)
{
    serveAll(parcel());
    open([&](frmAllarFasteignir &w) {
        const QSize frame = w.frameGeometry().size() - w.size();
        const struct
        {
            QSize asked; // pixels, the whole window
            int height;  // twips the window gets
        } cases[] = {
            {{300, 100}, 3900},
            {{1000, 600}, 9000},
            {{783, 261}, 3915},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.asked.width() << "x" << c.asked.height());
            w.resize(c.asked - frame);
            QApplication::processEvents();
            EXPECT_EQ(w.width() + frame.width(), fromTwips(11745));
            EXPECT_EQ(w.height() + frame.height(), fromTwips(c.height));
            for (QPushButton *b : {w.cmdSkoda(), w.cmdNotkunareiningar(), w.cmdTilbaka()})
                EXPECT_EQ(b->y(), fromTwips(c.height - 960)) << b->objectName().toStdString();
            EXPECT_EQ(w.sprFasteignir()->height(), fromTwips(c.height - 1110));
        }
        w.showMaximized();
        QApplication::processEvents();
        if (w.isMaximized()) {
            EXPECT_NE(w.width() + frame.width(), fromTwips(11745)) << "a maximized window keeps its width";
        }
        w.showNormal();
        QApplication::processEvents();
    });
}

// The demo parcel L100210: its properties with one unconfirmed and one deleted, the
// history of the deleted one and the card of the unconfirmed one.
TEST_F(AllProperties, AllPropertiesOfTheDemoParcel)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    OtherWindows others;
    WhenModal<frmAllarFasteignir> user([&](frmAllarFasteignir &w) {
        korvall::test::expectNothingCut(&w);
        SpreadGrid *g = w.sprFasteignir();
        const QStringList shown = rows(*g);
        EXPECT_TRUE(shown.contains("F2301490|010101|Hlíðarbrekka 3|1110|Einbýlishús|Staðfest|V|2301490"))
            << shown.join('\n').toStdString();
        int deleted = 0, unconfirmed = 0;
        for (int r = 1; r <= g->maxRows(); ++r) {
            if (g->text(fp::AllarStada, r) == "Eytt" && !deleted)
                deleted = r;
            if (g->text(fp::AllarStada, r) == "Óstaðfest" && !unconfirmed)
                unconfirmed = r;
        }
        ASSERT_GT(deleted, 0);
        ASSERT_GT(unconfirmed, 0);
        EXPECT_TRUE(shown.at(deleted - 1).startsWith('*'));
        clickRow(g, deleted);
        QTest::mouseClick(w.cmdSkoda(), Qt::LeftButton);
        clickRow(g, unconfirmed);
        QTest::mouseClick(w.cmdSkoda(), Qt::LeftButton);
        QTest::mouseClick(w.cmdTilbaka(), Qt::LeftButton);
    });
    fp::SynaAllarFasteignir(nullptr, "100210", "L100210");
    EXPECT_EQ(user.shown(), 1);
    ASSERT_EQ(others.seen.size(), 2) << others.seen.join('\n').toStdString();
    EXPECT_TRUE(others.seen.at(0).startsWith("frmFasteignSaga: Saga fasteignar F")) << others.seen.at(0).toStdString();
    EXPECT_TRUE(others.seen.at(1).startsWith("FrmFasteigno")) << others.seen.at(1).toStdString();
    EXPECT_GE(others.historyRows, 2);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}
