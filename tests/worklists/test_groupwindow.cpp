// The processing-group window driven as a user would, against the fake server: its
// two views of one group log, each undo's requests, the questions about the calling
// window's pending work, the reload that closes an emptied window, "&Til baka" and
// what the fillers answer their callers.
#include "demoroads.h"
#include "demoscenarios.h"
#include "searchfixture.h"

#include "doors/worklistsdoors.h"
#include "frmhopur.h"
#include "gridprinter.h"
#include "keyeditems.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "opidform.h"
#include "pendingrow.h"
#include "statusline.h"
#include "twips.h"
#include "nothingcut.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

using korvall::test::BoxAnswers;
using korvall::test::WhenModalShows;

namespace {

const QString A = QStringLiteral("100200"); // the parcel the window is opened for
const QString B = QStringLiteral("100300"); // a new parcel of the group
const QString C = QStringLiteral("100400"); // a linked parcel

// One group-log row; display forms are the internal numbers with a letter before
// them, so a column shows which of the two it took.
struct LogRow
{
    QString fra, mhlFra, til, mhlTil;
    QString kind;
    QString radnrFra = QStringLiteral("1"), radnrTil = QStringLiteral("2");
    QString unit = QString(), fastFra = QString(), fastTil = QString();
    QString heitiFra = QStringLiteral("11"), heitiTil = QStringLiteral("12");
    QString hopnr = QStringLiteral("77");

    QString line() const
    {
        return QStringList{fra,      mhlFra,   til,      mhlTil,           QStringLiteral("jon"),  hopnr,
                           QStringLiteral("Íbúð"), QStringLiteral("0"), QStringLiteral("0"), radnrFra, radnrTil,
                           kind,     unit,     fastFra,  fastTil,          heitiFra,               heitiTil,
                           "L" + fra, "L" + til, "F" + fastFra, "F" + fastTil}
                   .join(QLatin1Char(';'))
               + QLatin1Char(';');
    }
};

// The group of parcel A: every kind of action once, links with the codes 1, 5 and 9.
const QList<LogRow> &groupLog()
{
    static const QList<LogRow> rows{
        {A, "01", B, "03", "1", "1", "2", "", "2001001", "2001002"},   // move to the new parcel
        {A, "02", A, "05", "1", "3", "4", "", "2001001", "2001001"},   // move within A
        {A, "04", B, "04", "2", "", "", "", "2001001", "2001002"},     // merge
        {A, "01", A, "01", "3", "1", "Aths1", "M1", "2001001", "2001003"}, // link, code 1
        {A, "01", A, "01", "3", "5", "Aths5", "M2", "2001004", "2001005"}, // link, code 5
        {A, "01", A, "01", "3", "9", "", "M3", "2001006", "2001007"},  // link, other code
        {A, "", C, "", "4"},                                           // linked parcel
        {A, "", B, "", "5"},                                           // new parcel
    };
    return rows;
}

QStringList logLines(const QList<LogRow> &rows)
{
    QStringList out;
    for (const LogRow &r : rows)
        out << r.line();
    out << QStringLiteral("&&&");
    return out;
}

// The texts of every row of the list, columns joined by "|".
QStringList shown(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class GroupWindow : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // A fresh window, as the program's first: another test may have shown one.
        frmHopur::unloadWindow();
        openLink();
        gNotandanr = 2001;
        Notandarettindi.FLYTJA_MILLI_LODA = -1;
        boxes = std::make_unique<BoxAnswers>();
        savedDoors = korvall::worklists::doors();
        korvall::worklists::registerDoors();
        server.clearLog();
    }
    void TearDown() override
    {
        frmHopur::unloadWindow();
        gOpidForm = nullptr;
        caller.reset();
        Notandarettindi = UserRights();
        gHopurAfgreiddur = 0;
        korvall::worklists::doors() = savedDoors;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // The log of A for both payloads.
    void serveLog(const QList<LogRow> &rows = groupLog())
    {
        server.on(720).prefix().result(69).reply(logLines(rows));
    }

    // The window's mode, set as an opener of another subsystem sets it.
    static void mode(int hamur) { korvall::worklists::doors().frmHopur(hamur); }

    // Runs the filler; act runs while the window is open, which is then closed with
    // "&Til baka" unless the act closed it. shows: how often the window showed.
    bool whileOpen(const std::function<bool()> &filler, const std::function<void(frmHopur &)> &act,
                   int *shows = nullptr)
    {
        WhenModalShows when("frmHopur", [&](QWidget &w) {
            auto &window = static_cast<frmHopur &>(w);
            // The user acts on a window on the screen.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            act(window);
            if (window.isVisible())
                QTest::mouseClick(window.cmdTilBaka(), Qt::LeftButton);
        });
        const bool result = filler();
        if (shows)
            *shows = when.shown();
        return result;
    }
    bool full(const std::function<void(frmHopur &)> &act, int release = 0, int *shows = nullptr)
    {
        return whileOpen([release] { return BirtaHopvinnslu(A, 1, true, release); }, act, shows);
    }

    // The row with this text in column 6 and this unit in column 9 (the first row of
    // that kind when unit is empty).
    static QTreeWidgetItem *row(frmHopur &w, const QString &kind, const QString &unit = QString())
    {
        QTreeWidget *list = w.lstvHopur();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(6) == kind && (unit.isEmpty() || item->text(9) == unit))
                return item;
        }
        return nullptr;
    }
    static void click(frmHopur &w, QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        QTreeWidget *list = w.lstvHopur();
        list->scrollToItem(item);
        // On the row's first column: the row is wider than the list.
        const QPoint at(10, list->visualItemRect(item).center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks the row, then "Taka &aftur".
    static void undo(frmHopur &w, const QString &kind, const QString &unit = QString())
    {
        click(w, row(w, kind, unit));
        QTest::mouseClick(w.cmdTakaAftur(), Qt::LeftButton);
    }

    // A stand-in for the move or link window registered in gOpidForm: a green item of
    // its pending list is a move not confirmed (as the move window shows one), an item
    // neither bold nor grey a link not confirmed.
    class StandInCaller : public QWidget, public korvall::OpidFormGluggi
    {
    public:
        QTreeWidget *lstvTIL = nullptr;
        QPushButton *cmdAdur = nullptr;
        bool erBidandi(bool flutningar) const override
        {
            for (int i = 0; i < lstvTIL->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = lstvTIL->topLevelItem(i);
                const bool graent = item->data(0, Qt::ForegroundRole).isValid()
                                    && item->foreground(0).color() == QColor(0, 0xFF, 0);
                if (flutningar ? graent : korvall::pendingRow(item).bidandi())
                    return true;
            }
            return false;
        }
        void setBreytt(bool breytt) override { setProperty("Breytt", breytt); }
        void ekkertAdur() override { cmdAdur->setEnabled(false); }
    };

    void standInCaller(const QList<QTreeWidgetItem *> &pending)
    {
        auto *standIn = new StandInCaller;
        caller.reset(standIn);
        caller->setProperty("Breytt", false);
        lstvTIL = new QTreeWidget(caller.get());
        lstvTIL->setObjectName(QStringLiteral("lstvTIL"));
        lstvTIL->addTopLevelItems(pending);
        cmdAdur = new QPushButton(QStringLiteral("Áður fra&mkvæmt"), caller.get());
        cmdAdur->setObjectName(QStringLiteral("cmdAdur"));
        standIn->lstvTIL = lstvTIL;
        standIn->cmdAdur = cmdAdur;
        gOpidForm = caller.get();
    }
    bool breytt() const { return caller->property("Breytt").toBool(); }

    QStringList requests() const { return server.requestLines(); }

    std::unique_ptr<BoxAnswers> boxes;
    korvall::worklists::WorklistsDoors savedDoors;
    std::unique_ptr<QWidget> caller;
    QTreeWidget *lstvTIL = nullptr;
    QPushButton *cmdAdur = nullptr;
};

QTreeWidgetItem *pendingItem(const QColor &colour, bool bold)
{
    auto *item = new QTreeWidgetItem(QStringList{QStringLiteral("x")});
    if (colour.isValid())
        item->setForeground(0, colour);
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
    return item;
}

// An item of the link window's pending list, marked as the link window marks it.
QTreeWidgetItem *linkItem(bool adal, bool tengd)
{
    auto *item = new QTreeWidgetItem(QStringList{QStringLiteral("x")});
    korvall::setPendingMain(item, adal);
    korvall::setPendingLinked(item, tengd);
    return item;
}

TEST_F(GroupWindow, BothViewsOfOneLogInTheOneWindow)
{
    serveLog();
    mode(3);
    QStringList fullRows, fullKeys, fullTags;
    QString fullCaption, fullTag;
    const frmHopur *first = nullptr;
    EXPECT_TRUE(full([&](frmHopur &w) {
        first = &w;
        fullRows = shown(w.lstvHopur());
        for (int i = 0; i < w.lstvHopur()->topLevelItemCount(); ++i) {
            fullKeys << korvall::itemKey(w.lstvHopur()->topLevelItem(i));
            fullTags << korvall::itemTag(w.lstvHopur()->topLevelItem(i));
        }
        fullCaption = w.windowTitle();
        fullTag = w.Tag;
    }));
    EXPECT_EQ(fullRows, (QStringList{
        "L100200|01|Íbúð|L100300|03|jon|Flutningur|1|2||F2001001|F2001002|11|12",
        "L100200|02|Íbúð|L100200|05|jon|Flutningur|3|4||F2001001|F2001001|11|12",
        "L100200|04|Íbúð|L100300|04|jon|Sameining||||F2001001|F2001002|11|12",
        "L100200|01|Íbúð|L100200|01|jon|Tenging|1|Aths1|M1|F2001001|F2001003|11|12",
        "L100200|01|Íbúð|L100200|01|jon|Tenging|5|Aths5|M2|F2001004|F2001005|11|12",
        "L100200|01|Íbúð|L100200|01|jon|Tenging|9||M3|F2001006|F2001007|11|12",
        "L100200||Íbúð|L100400||jon|Tengd landeign|1|2||F|F|11|12",
        "L100200||Íbúð|L100300||jon|Ný landeign|1|2||F|F|11|12",
    }));
    EXPECT_EQ(fullKeys.first(), "K1002001003000103" "2001002");
    EXPECT_EQ(fullTags.first(), "100200;100300;2001001;2001002");
    EXPECT_EQ(fullCaption, "Hópvinnsla nr:77");
    EXPECT_EQ(fullTag, A);

    // The moves view: only the moves between parcels that touch A, internal numbers.
    QStringList movesRows;
    QString movesCaption;
    const frmHopur *second = nullptr;
    EXPECT_TRUE(whileOpen([] { return BirtaFlutningaIHop(A); }, [&](frmHopur &w) {
        second = &w;
        movesRows = shown(w.lstvHopur());
        movesCaption = w.windowTitle();
    }));
    EXPECT_EQ(movesRows, QStringList{"100200|01|Íbúð|100300|03|jon|Flutningur|1|2||2001001|2001002|11|12"});
    // Each showing starts from the bare caption; the opener's mode held between uses.
    EXPECT_EQ(movesCaption, "Hópvinnsla nr:77 aðeins sýnt það sem tengist 100200");
    EXPECT_EQ(first, second);
    EXPECT_EQ(frmHopur::instance()->Hamur(), 3);
    EXPECT_EQ(requests(), (QStringList{"720\t0\t100200;1;", "720\t0\t100200;0;"}));
}

TEST_F(GroupWindow, WindowLooksAsDesigned)
{
    frmHopur *w = frmHopur::instance();
    EXPECT_EQ(w->size(), QSize(korvall::fromTwips(7875), korvall::fromTwips(5415)));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    EXPECT_EQ(w->Label1()->text(), "Ath. að ekki er hægt að taka aftur sameiningar nema með því að eyða úr vinnugrunni.");
    EXPECT_EQ(w->Label1()->font().pointSize(), 12);
    EXPECT_EQ(w->cmdTakaAftur()->text(), "Taka &aftur");
    EXPECT_EQ(w->cmdTilBaka()->text(), "&Til baka");
    ASSERT_EQ(w->lstvHopur()->columnCount(), 14);
    EXPECT_EQ(w->lstvHopur()->headerItem()->text(0), "Landeignanr. frá");
    EXPECT_EQ(w->lstvHopur()->headerItem()->text(13), "HeitinrTil");
    // Never below 3000 twips; the list and the buttons follow the size.
    w->resize(50, 50);
    EXPECT_EQ(w->size(), QSize(korvall::fromTwips(3000), korvall::fromTwips(3000)));
    w->resize(korvall::fromTwips(9000), korvall::fromTwips(6000));
    QResizeEvent ev(w->size(), QSize());
    QCoreApplication::sendEvent(w, &ev);
    EXPECT_EQ(w->lstvHopur()->height(), korvall::fromTwips(6000 - 2170));
    EXPECT_EQ(w->lstvHopur()->width(), korvall::fromTwips(9000 - 390));
    EXPECT_EQ(w->cmdTakaAftur()->geometry().topLeft(), QPoint(korvall::fromTwips(9000 - 3060), korvall::fromTwips(6000 - 1090)));
    EXPECT_EQ(w->cmdTilBaka()->geometry().topLeft(), QPoint(korvall::fromTwips(9000 - 1515), korvall::fromTwips(6000 - 1090)));
}

// The list's heading stands as a plain tree's heading with the same texts: its
// settings, and its height after a fill, a refill and a change of font.
TEST_F(GroupWindow, HeadingMeasuresAsAPlainTreesHeading)
{
    serveLog();
    frmHopur *w = frmHopur::instance();
    QTreeWidget *list = w->lstvHopur();
    QTreeWidget plain;
    plain.setColumnCount(list->columnCount());
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->headerItem()->text(c);
    plain.setHeaderLabels(texts);
    QHeaderView *heading = list->header(), *plainHeading = plain.header();
    EXPECT_EQ(heading->sectionsMovable(), plainHeading->sectionsMovable());
    EXPECT_EQ(heading->sectionsClickable(), plainHeading->sectionsClickable());
    EXPECT_EQ(heading->stretchLastSection(), plainHeading->stretchLastSection());
    EXPECT_EQ(heading->defaultAlignment(), plainHeading->defaultAlignment());
    EXPECT_EQ(heading->highlightSections(), plainHeading->highlightSections());
    EXPECT_EQ(heading->isSortIndicatorShown(), plainHeading->isSortIndicatorShown());
    EXPECT_EQ(heading->minimumSectionSize(), plainHeading->minimumSectionSize());

    const struct Step
    {
        const char *name;
        std::function<void()> act;
    } steps[] = {
        {"fill", [] { BirtaHopvinnslu(A, 1, true, 0); }},
        {"refill", [] { BirtaHopvinnslu(A, 1, true, 0); }},
        {"larger font",
         [&] {
             QFont f = list->font();
             f.setPointSize(f.pointSize() * 3);
             list->setFont(f);
             plain.setFont(f);
         }},
        {"refill in the larger font", [] { BirtaHopvinnslu(A, 1, true, 0); }},
        {"heading text of two lines",
         [&] {
             list->headerItem()->setText(2, QStringLiteral("Notkun\nönnur lína"));
             plain.headerItem()->setText(2, QStringLiteral("Notkun\nönnur lína"));
         }},
    };
    // The window stays open over the steps, as an undo's refill finds it.
    w->show();
    int before = 0;
    for (const Step &step : steps) {
        step.act();
        list->doItemsLayout();
        plain.doItemsLayout();
        EXPECT_EQ(heading->sizeHint().height(), plainHeading->sizeHint().height()) << step.name;
        EXPECT_EQ(list->viewport()->geometry().top() - list->contentsRect().top(), heading->sizeHint().height())
            << step.name;
        EXPECT_GE(heading->sizeHint().height(), before) << step.name;
        before = heading->sizeHint().height();
    }
    EXPECT_GT(before, plain.fontMetrics().height());
    w->close();
}

TEST_F(GroupWindow, UndoButtonFollowsTheClickedRow)
{
    serveLog();
    QStringList states;
    full([&](frmHopur &w) {
        for (const char *kind : {"Sameining", "Flutningur", "Tengd landeign", "Tenging", "Ný landeign"}) {
            click(w, row(w, QString::fromUtf8(kind)));
            states << QStringLiteral("%1 %2").arg(QString::fromUtf8(kind)).arg(w.cmdTakaAftur()->isEnabled());
        }
        // The keyboard moves the selection too.
        QTest::keyClick(w.lstvHopur(), Qt::Key_Up);
        states << QStringLiteral("up %1").arg(w.cmdTakaAftur()->isEnabled());
    });
    EXPECT_EQ(states, (QStringList{"Sameining 0", "Flutningur 1", "Tengd landeign 0", "Tenging 1", "Ný landeign 0",
                                   "up 0"}));
}

// The requests of each undo: row, whether the window is opened for a release, the
// requests after the first 720, and the questions asked (each answered Yes).
TEST_F(GroupWindow, EachUndoSendsItsPayload)
{
    struct Case
    {
        const char *name;
        QString kind, unit;
        int release;
        QStringList requests;
        QStringList questions;
    };
    const QString moveQ = QStringLiteral("Taka mhl 03 af landeign L100300 og setja aftur í mhl 01 á landeign L100200");
    const QList<Case> cases{
        {"move between parcels", "Flutningur", "", 0,
         {"808\t0\tL100300;03;", "707\t0\t100300;100200;03;01;2001; ;Afturkallað;11;12;", "720\t0\t100200;1;"},
         {moveQ}},
        {"move between parcels, for a release", "Flutningur", "", 1,
         {"707\t0\t100300;100200;03;01;2001; ;Afturkallað;11;12;1;", "720\t0\t100200;1;"}, {moveQ}},
        {"link, code 1", "Tenging", "M1", 0, {"727\t0\t2001;2001001;M1;1;", "720\t0\t100200;1;"},
         {"Aftengja matseiningu M1 frá F2001003 og gera aftur að aðaleiningu á F2001001"}},
        {"link, code 5", "Tenging", "M2", 1, {"727\t0\t2001;2001004;0;5;M2;", "720\t0\t100200;1;"},
         {"Aftengja matseiningu M2 frá F2001005 og tengja aftur við F2001004"}},
        {"link, other code", "Tenging", "M3", 0, {"727\t0\t2001;2001006;0;9;", "720\t0\t100200;1;"}, {"HA hvað nú"}},
    };
    for (const Case &c : cases) {
        server.clearRules();
        serveLog();
        server.on(808).result(0).reply({"&&&&"});
        server.on(707).result(0).reply({"OK"});
        server.on(727).result(0);
        boxes->clear();
        full(
            [&](frmHopur &w) {
                server.clearLog();
                undo(w, c.kind, c.unit);
            },
            c.release);
        EXPECT_EQ(requests(), c.requests) << c.name;
        EXPECT_EQ(boxes->texts(), c.questions) << c.name;
    }
}

TEST_F(GroupWindow, MoveWithinAParcelNeedsNoRightAndNoLinkCheck)
{
    serveLog();
    server.on(707).result(0).reply({"OK"});
    Notandarettindi.FLYTJA_MILLI_LODA = 0;
    full([&](frmHopur &w) {
        server.clearLog();
        click(w, w.lstvHopur()->topLevelItem(1));
        QTest::mouseClick(w.cmdTakaAftur(), Qt::LeftButton);
    });
    EXPECT_EQ(requests(), (QStringList{"707\t0\t100200;100200;05;02;2001; ;Afturkallað;11;12;", "720\t0\t100200;1;"}));
}

TEST_F(GroupWindow, MoveBetweenParcelsWithoutTheRightIsRefused)
{
    serveLog();
    Notandarettindi.FLYTJA_MILLI_LODA = 0;
    full([&](frmHopur &w) {
        server.clearLog();
        undo(w, QStringLiteral("Flutningur"));
    });
    EXPECT_TRUE(requests().isEmpty()) << requests().join(", ").toStdString();
    EXPECT_EQ(boxes->texts(), QStringList{"Þú hefur ekki réttindi til að framkvæma flutning á milli landeigna"});
    EXPECT_EQ(boxes->last().style, 0);
}

// 808 lists the units linked into another part: the question (No by default) stops
// the undo without a reload; a failed 808 asks nothing.
TEST_F(GroupWindow, LinkedUnitsOfTheMoveAreAskedAbout)
{
    struct Case
    {
        const char *name;
        int result808;
        int answer; // to the second question; 0: none asked
        QStringList after;
    };
    const QString move = QStringLiteral("707\t0\t100300;100200;03;01;2001; ;Afturkallað;11;12;");
    const QString reload = QStringLiteral("720\t0\t100200;1;");
    const QList<Case> cases{
        {"No", 0, 7, {}},
        {"Yes", 0, 6, {move, reload}},
        {"808 fails", 100, 0, {move, reload}},
    };
    for (const Case &c : cases) {
        server.clearRules();
        serveLog();
        server.on(808, QStringLiteral("L100300;03;")).result(c.result808).reply({"M7;04;", "M8;05;", "&&&&;", "M9;06;"});
        server.on(707).result(0).reply({"OK"});
        boxes->clear();
        boxes->answer(6);
        if (c.answer)
            boxes->answer(c.answer);
        full([&](frmHopur &w) {
            server.clearLog();
            undo(w, QStringLiteral("Flutningur"));
        });
        QStringList after = requests();
        ASSERT_FALSE(after.isEmpty()) << c.name;
        EXPECT_EQ(after.takeFirst(), "808\t0\tL100300;03;") << c.name;
        EXPECT_EQ(after, c.after) << c.name;
        ASSERT_EQ(boxes->count(), c.answer ? 2 : 1) << c.name;
        if (c.answer) {
            const auto &q = boxes->last();
            EXPECT_EQ(q.text, "M7 tengist mhl 04\nM8 tengist mhl 05\nEr ætlunin að flytja þessa mhl einnig?");
            EXPECT_EQ(q.style, 260);
            EXPECT_EQ(q.title, "Matseiningar tengjast í annan mhl!");
        }
    }
}

// The status line as the main window would show it, every text written.
class StatusLine : public MainWindowHooks
{
public:
    StatusLine() { korvall::setMainWindowHooks(this); }
    ~StatusLine() override { korvall::setMainWindowHooks(nullptr); }
    void setStatusText(const QString &text) override { texts << text; }
    void setIdleTimerActive(bool) override {}
    QStringList texts;
};

TEST_F(GroupWindow, RefusedMoveShowsItsErrorLineAndReloads)
{
    serveLog();
    server.on(808).result(0).reply({"&&&&"});
    server.on(707).result(12).reply({"Mhl er læstur"});
    StatusLine status;
    full([&](frmHopur &w) {
        server.clearLog();
        undo(w, QStringLiteral("Flutningur"));
    });
    EXPECT_TRUE(status.texts.contains("Villa: Mhl er læstur (12)")) << status.texts.join(", ").toStdString();
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "Villa: Mhl er læstur (12)");
    EXPECT_EQ(boxes->last().style, 0);
    EXPECT_EQ(requests().last(), "720\t0\t100200;1;");
}

TEST_F(GroupWindow, LinkUndoResultsAndNo)
{
    struct Case
    {
        int result;
        const char *message;
    };
    // A result the window has no words for is told once by the wire, when the press's
    // action ends.
    const QList<Case> cases{{-1, "Færsla fannst ekki"},
                            {100, "Færsla fannst ekki"},
                            {1, "Fasteign ekki til"},
                            {2, "Tókst ekki að breyta aðaleign í aukaeign"},
                            {3, "Aðaleign er upptekin í breytingu"},
                            {0, nullptr},
                            {4, "Tókst ekki að uppfæra færslu, svarkóði 4 (beiðni 727)"}};
    for (const Case &c : cases) {
        server.clearRules();
        serveLog();
        // 100 comes as the server's SQL code, the others as the request's result.
        if (c.result == 100)
            server.on(727).sql(c.result);
        else
            server.on(727).result(c.result);
        boxes->clear();
        full([&](frmHopur &w) {
            server.clearLog();
            undo(w, QStringLiteral("Tenging"), QStringLiteral("M1"));
        });
        EXPECT_EQ(requests(), (QStringList{"727\t0\t2001;2001001;M1;1;", "720\t0\t100200;1;"})) << c.result;
        if (c.message) {
            ASSERT_EQ(boxes->count(), 2) << c.result;
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes->last().style, c.result == 4 ? 48 : 64);
        } else {
            EXPECT_EQ(boxes->count(), 1) << c.result;
        }
    }
    // No to the question: nothing sent, the list reloaded.
    server.clearRules();
    serveLog();
    boxes->clear();
    boxes->answer(7);
    full([&](frmHopur &w) {
        server.clearLog();
        undo(w, QStringLiteral("Tenging"), QStringLiteral("M2"));
    });
    EXPECT_EQ(requests(), QStringList{"720\t0\t100200;1;"});
}

// Modes 1 and 2 look at the calling window's pending list before an undo: a green item
// in the move window, an item neither grey nor bold in the link window.
TEST_F(GroupWindow, CallersPendingWorkIsAskedAbout)
{
    const QColor green(0, 0xFF, 0);
    const QString movesQ = QStringLiteral("Það eru óstaðfestir (framkvæmdir) flutningar í fyrri skjámynd\n"
                                          "ef þú heldur áfram þá mun það detta út. Þ.e.a.s fara aftur í fyrra horf.\n"
                                          "Halda áfram?");
    const QString linksQ = QStringLiteral("Það eru óstaðfestar tengingar í fyrri skjámynd\n"
                                          "ef þú heldur áfram þá mun það detta út. Þ.e.a.s fara aftur í fyrra horf.\n"
                                          "Halda áfram?");
    struct Case
    {
        const char *name;
        int hamur;
        QString kind;
        std::function<QList<QTreeWidgetItem *>()> pending;
        int answer;         // to the pending-work question; 0: none asked
        QString question;
        bool sent;          // the undo's request went out
        bool breyttAfter;
    };
    const QList<Case> cases{
        {"mode 1, move, green item, No", 1, "Flutningur", [&] { return QList{pendingItem(green, false)}; }, 7, movesQ,
         false, false},
        {"mode 1, move, green item, Yes", 1, "Flutningur", [&] { return QList{pendingItem(green, false)}; }, 6, movesQ,
         true, true},
        {"mode 1, move, nothing green", 1, "Flutningur", [&] { return QList{pendingItem({}, false)}; }, 0, {}, true,
         true},
        {"mode 1, link, green item", 1, "Tenging", [&] { return QList{pendingItem(green, false)}; }, 7, movesQ, false,
         false},
        {"mode 2, link, plain item", 2, "Tenging", [&] { return QList{pendingItem({}, false)}; }, 7, linksQ, false,
         false},
        {"mode 2, link, grey and bold items", 2, "Tenging",
         [&] { return QList{linkItem(false, true), linkItem(true, false)}; }, 0, {}, true, true},
        {"mode 2, move: no check", 2, "Flutningur", [&] { return QList{pendingItem({}, false)}; }, 0, {}, true, false},
    };
    for (const Case &c : cases) {
        server.clearRules();
        serveLog();
        server.on(808).result(0).reply({"&&&&"});
        server.on(707).result(0).reply({"OK"});
        server.on(727).result(0);
        standInCaller(c.pending());
        mode(c.hamur);
        boxes->clear();
        boxes->answer(6);
        if (c.answer)
            boxes->answer(c.answer);
        full([&](frmHopur &w) {
            server.clearLog();
            undo(w, c.kind, c.kind == "Tenging" ? QStringLiteral("M1") : QString());
        });
        const QStringList sent = requests();
        EXPECT_EQ(sent.filter(QRegularExpression("^(707|727)\t")).size(), c.sent ? 1 : 0) << c.name;
        // A stop at this question does not reload.
        EXPECT_EQ(sent.isEmpty(), !c.sent) << c.name;
        EXPECT_EQ(boxes->count(), c.answer ? 2 : 1) << c.name;
        if (c.answer) {
            EXPECT_EQ(boxes->last().text, c.question) << c.name;
        }
        EXPECT_EQ(breytt(), c.breyttAfter) << c.name;
    }
}

// An undo after which the log is empty closes the window; opened for a release, the
// filler then answers False. Mode 1 also disables the move window's cmdAdur.
TEST_F(GroupWindow, EmptiedWindowCloses)
{
    struct Case
    {
        int hamur;
        int release;
        bool result;
        bool cmdAdurEnabled;
    };
    for (const Case &c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{2, 0, true, true}}) {
        server.clearRules();
        server.on(720).prefix().once().result(69).reply(logLines({groupLog().first()}));
        server.on(720).prefix().result(0);
        server.on(808).result(0).reply({"&&&&"});
        server.on(707).result(0).reply({"OK"});
        standInCaller({});
        mode(c.hamur);
        bool closedByUndo = false;
        const bool result = full(
            [&](frmHopur &w) {
                undo(w, QStringLiteral("Flutningur"));
                closedByUndo = !w.isVisible();
            },
            c.release);
        EXPECT_TRUE(closedByUndo) << c.hamur;
        EXPECT_EQ(result, c.result) << c.hamur;
        EXPECT_EQ(cmdAdur->isEnabled(), c.cmdAdurEnabled) << c.hamur;
        EXPECT_FALSE(frmHopur::instance()->cmdTakaAftur()->isEnabled());
    }
}

TEST_F(GroupWindow, FillerResults)
{
    const LogRow merge = groupLog().at(2), newParcel = groupLog().at(7), move = groupLog().at(0);
    const LogRow ownNew{A, "", A, "", "5"};
    struct Case
    {
        const char *name;
        std::function<bool()> filler;
        int result720;
        QList<LogRow> rows;
        bool result;
        int shows;
        QStringList boxes;
    };
    const QString noOthers = QStringLiteral("Ekki fleiri nýjar landeignir í þessum hóp, þannig að hópnum verður eytt");
    const auto fullView = [](bool fill, int release) {
        return [=] { return BirtaHopvinnslu(A, 0, fill, release); };
    };
    const auto movesView = [] { return BirtaFlutningaIHop(A); };
    const QList<Case> cases{
        {"not in a group", fullView(true, 0), 0, {move}, false, 0, {}},
        {"membership test", fullView(false, 0), 69, {move}, true, 0, {}},
        {"release, no move or link", fullView(true, 1), 69, {merge, newParcel}, false, 0, {}},
        {"release, a move", fullView(true, 1), 69, {move, merge}, true, 1, {}},
        {"no release, merges only", fullView(true, 0), 69, {merge}, true, 1, {}},
        {"moves view, not in a group", movesView, 1, {move, newParcel}, false, 0, {}},
        {"moves view, no other new parcel", movesView, 69, {move, ownNew}, true, 0, {noOthers}},
        {"moves view, no move of this parcel", movesView, 69, {merge, newParcel}, false, 0, {}},
        {"moves view, shown", movesView, 69, {move, newParcel}, true, 1, {}},
    };
    for (const Case &c : cases) {
        server.clearRules();
        server.on(720).prefix().result(c.result720).reply(logLines(c.rows));
        boxes->clear();
        int shows = 0;
        const bool result = whileOpen(c.filler, [](frmHopur &) {}, &shows);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(shows, c.shows) << c.name;
        EXPECT_EQ(boxes->texts(), c.boxes) << c.name;
    }
    // The membership test alone makes no window.
    frmHopur::unloadWindow();
    server.clearRules();
    serveLog();
    EXPECT_TRUE(BirtaHopvinnslu(A, 0, false, 0));
    EXPECT_EQ(frmHopur::existing(), nullptr);
}

// "&Til baka" in a window opened for a release leaves gHopurAfgreiddur at -1 (the
// filler answers False) unless an undoable row with columns 1 and 4 apart remains; in
// mode 3 any row left keeps it 0.
TEST_F(GroupWindow, TilBakaTellsWhetherWorkIsLeft)
{
    LogRow samePart = groupLog().at(0);
    samePart.mhlTil = samePart.mhlFra;
    const LogRow newParcel = groupLog().at(7), merge = groupLog().at(2);
    struct Case
    {
        const char *name;
        int hamur;
        int release;
        QList<LogRow> rows;
        bool result;
    };
    const QList<Case> cases{
        {"not for a release", 0, 0, {samePart}, true},
        {"release, a move to another part left", 0, 1, {groupLog().at(0), merge}, true},
        {"release, only same-part undoables and a merge", 0, 1, {samePart, merge}, false},
        {"mode 3, rows left", 3, 0, {samePart, newParcel}, true},
    };
    for (const Case &c : cases) {
        server.clearRules();
        server.on(720).prefix().result(69).reply(logLines(c.rows));
        mode(c.hamur);
        const bool result = c.hamur == 3
                                ? whileOpen([] { return BirtaFlutningaIHop(A); },
                                            [](frmHopur &) {})
                                : full([](frmHopur &) {}, c.release);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(GroupWindow, DoubleClickShowsTheComment)
{
    serveLog();
    full([&](frmHopur &w) {
        QTreeWidgetItem *item = row(w, QStringLiteral("Tenging"), QStringLiteral("M2"));
        click(w, item);
        QTest::mouseDClick(w.lstvHopur()->viewport(), Qt::LeftButton, {},
                           QPoint(10, w.lstvHopur()->visualItemRect(item).center().y()));
    });
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Aths5");
    EXPECT_EQ(boxes->last().title, "Athugasemd");
}

TEST_F(GroupWindow, CtrlPPrintsTheListButNotWithAlt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hopur.pdf"));
    int printers = 0;
    const auto previous = korvall::setSystemPrinterFactory([&] {
        ++printers;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    serveLog();
    QList<int> counts;
    full([&](frmHopur &w) {
        QTest::keyClick(w.lstvHopur(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        counts << printers;
        QTest::keyClick(w.lstvHopur(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        counts << printers;
    });
    korvall::setSystemPrinterFactory(previous);
    EXPECT_EQ(counts, (QList<int>{0, 1}));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Áður framkvæmdar aðgerðir : Hópvinnsla nr:77"));
}

} // namespace

namespace {

// The demo's group 3105 as the parcel picker's merge road and the hub reach it.
TEST_F(GroupWindow, DemoGroupFillsTheWindow)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    QStringList rows;
    QString caption;
    EXPECT_TRUE(whileOpen([] { return BirtaHopvinnslu(QStringLiteral("200103"), 1, true, 0); }, [&](frmHopur &w) {
        rows = shown(w.lstvHopur());
        caption = w.windowTitle();
    }));
    EXPECT_EQ(caption, "Hópvinnsla nr:3105");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("A processing group");
    EXPECT_TRUE(road.says(QStringLiteral("the invented group 3105 (L200103 subdivided into L200105, with a move and a "
                                         "link, pending actions and a linked parcel L200111)")));
    EXPECT_EQ(rows, (QStringList{
        "L200103|00|Atvinnulóð|L200105|00|demo|Ný landeign|0|0||||4455016|4455017",
        "L200103|02|Geymsla|L200105|01|demo|Flutningur|2|1||230-1602|230-1701|4455016|4455017",
        "L200103|01|Skrifstofa|L200102|01|demo|Tenging|1|0|010101|230-1601|230-1402|4455016|4455014",
        "L200103|00|Íbúðarlóð|L200111|00|demo|Tengd landeign|0|0||||4455016|4455021",
    }));
}

// A logged action sent twice is one row: the list holds one row per key.
TEST_F(GroupWindow, OneRowPerKey)
{
    QList<LogRow> twice{groupLog().at(0), groupLog().at(0), groupLog().at(3)};
    serveLog(twice);
    int count = 0;
    full([&](frmHopur &w) { count = w.lstvHopur()->topLevelItemCount(); });
    EXPECT_EQ(count, 2);
}

// The key is its fields' text joined and trimmed: rows whose key fields split the same
// text apart are one row; a character apart anywhere in a key, short or long, is two.
TEST_F(GroupWindow, OneRowPerKeyWhereverItsFieldsSplit)
{
    const QString longUnit = QString(150, QLatin1Char('M'));
    const auto withUnit = [](LogRow r, const QString &unit) {
        r.unit = unit;
        return r;
    };
    const LogRow base{"200101", "01", "200102", "02", "1", "1", "2", "M1", "2001001", "2001002"};
    const struct Case
    {
        const char *name;
        QList<LogRow> rows;
        int count;
    } cases[] = {
        {"split apart", {base, {"2001", "01", "01200102", "02", "1", "1", "2", "M1", "2001001", "2001002"}}, 1},
        {"blanks", {base, {"200101", " 01", "200102 ", "02", "1", "1", "2", "M1", "2001001", "2001002"}}, 1},
        {"to property apart", {base, {"200101", "01", "200102", "02", "1", "1", "2", "M1", "2001001", "2001003"}}, 2},
        {"from property not in the key",
         {base, {"200101", "01", "200102", "02", "1", "1", "2", "M1", "2009999", "2001002"}}, 1},
        {"parts swapped", {base, {"200101", "02", "200102", "01", "1", "1", "2", "M1", "2001001", "2001002"}}, 2},
        {"long key twice", {withUnit(base, longUnit), withUnit(base, longUnit)}, 1},
        {"long keys apart at the end", {withUnit(base, longUnit), withUnit(base, longUnit + QLatin1Char('N'))}, 2},
    };
    for (const Case &c : cases) {
        server.clearRules();
        serveLog(c.rows);
        int count = 0;
        full([&](frmHopur &w) { count = w.lstvHopur()->topLevelItemCount(); });
        EXPECT_EQ(count, c.count) << c.name;
    }
}

// Makes docs/group-window.png from the demo data: run under Xvfb with
// KORVALL_GROUPWINDOW_SCREENSHOT set to the file to write, e.g. (one command line)
//   KORVALL_GROUPWINDOW_SCREENSHOT=$PWD/docs/group-window.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/worklists/tests_worklists
//   --gtest_filter=GroupWindow.Screenshot
TEST_F(GroupWindow, Screenshot)
{
    const QString shot = qEnvironmentVariable("KORVALL_GROUPWINDOW_SCREENSHOT");
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    mode(0);
    whileOpen([] { return BirtaHopvinnslu(QStringLiteral("200103"), 1, true, 0); }, [&](frmHopur &w) {
        // As it opens: no key, label or date cut, every button inside the window.
        korvall::test::expectNothingCut(&w);
        if (shot.isEmpty())
            return;
        w.move(0, 0);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The move row chosen, as a click chooses it.
        w.lstvHopur()->setCurrentItem(row(w, QStringLiteral("Flutningur")));
        w.lstvHopur_Click();
        QTest::qWait(800);
        const QString crop = QStringLiteral("%1x%2+0+0").arg(w.frameGeometry().width()).arg(w.frameGeometry().height());
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     QStringLiteral("-crop"), crop, QStringLiteral("+repage"), shot});
    });
    if (!shot.isEmpty()) {
        EXPECT_TRUE(QFile::exists(shot));
    }
}

} // namespace
