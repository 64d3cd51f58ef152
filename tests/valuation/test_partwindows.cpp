// What the editing windows of valuation parts share, each kind a row of one table: a
// window opened for a part while it shows another starts as a fresh window would (its
// fields, caption, locks and buttons, and no change of the part before to save, once its
// question let it go), and a part deleted after a change is not offered for saving.
#include "partwindowfixture.h"

#include "dud.h"
#include "faerslur.h"
#include "frmbsaga.h"
#include "frmlandrett.h"
#include "frmmhleiningarlf.h"
#include "frmsbygg.h"
#include "frmshlun.h"
#include "frmsmhl.h"
#include "frmsplan.h"
#include "gridhelpers.h"
#include "inputedit.h"
#include "mathead.h"
#include "matshlutagluggi.h"
#include "matshlutilandrettindi.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"
#include "reportsdoors.h"
#include "sharedstate.h"
#include "statusline.h"
#include "subwindow.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

using namespace partwindow;

namespace {

// The change mark of the part window w: each window keeps its own.
int merkiGluggans(QWidget *w)
{
    if (auto *m = qobject_cast<MatshlutaGluggi *>(w))
        return m->faerslaBreytt();
    if (auto *l = qobject_cast<frmLandRett *>(w))
        return l->faerslaBreytt();
    if (auto *s = qobject_cast<frmSMhl *>(w))
        return s->faerslaBreytt();
    return 0;
}


// A parcel with one part, as the hub sets it up before it opens the part.
struct Parcel
{
    QString landnr, birtLandnr, mhl, heinum, heiti, svfnByggd, lodarnr;
};

const Parcel kFyrsta{"123456", "L123456", "01", "4455", "Sandvellir", "100001", "00000010"};
const Parcel kOnnur{"654321", "L654321", "03", "7788", "Hvammur", "200002", "00000020"};

// The reply lines of a part's fetch, and how the hub opens it.
struct Kind
{
    const char *name;
    int fetch;
    std::function<QStringList(const Parcel &)> lines;
    std::function<void(const Parcel &)> open;
    std::function<QWidget *()> loaded;
    // A field the user changes, and what is typed.
    const char *field;
    QString typed;
    // Whether a change marks the record changed (the building's is saved or dropped
    // without a question).
    bool marks = true;
    // Whether a part the server does not have is offered for creation here.
    bool creates = true;
};

QStringList fields(int n, std::initializer_list<std::pair<int, QString>> set)
{
    QStringList f;
    for (int i = 0; i < n; ++i)
        f << QString();
    for (const auto &[k, v] : set)
        f[k - 1] = v;
    return {f.join(QLatin1Char(';')) + QLatin1Char(';')};
}

const QList<Kind> &kinds()
{
    static const QList<Kind> k{
        {"base record", 160,
         [](const Parcel &p) {
             const QStringList f{p.landnr, p.mhl, "2024-03-05 14:07:00", p.heinum, "2", "2", "AM", "M", "4",
                                 p.mhl == "01" ? "310" : "420", "Íbúðarhús", "17", "55", "05/03/2024",
                                 p.heiti + " 1", "x", "1", "a18", "a19"};
             return QStringList{f.join(QLatin1Char(';')) + QLatin1Char(';')};
         },
         [](const Parcel &p) {
             // As the hub's "S&tofn" does: another user's data is only viewed.
             QWidget *w = korvall::valuation::doors().OpnaMatshluta(p.landnr, p.mhl, -1);
             if (w && gMaBreytaGognum == 0)
                 LaesaGlugga(w);
         },
         [] { return static_cast<QWidget *>(frmSMhl::loaded()); }, "txtPSkjal", "77"},
        {"building", 290,
         [](const Parcel &p) {
             return fields(62, {{1, p.landnr}, {2, p.mhl}, {8, "1987"}, {14, "2"}, {16, p.mhl == "01" ? "210" : "95"},
                                {49, "M"}, {57, p.heiti}, {58, "1"}, {62, p.birtLandnr}});
         },
         [](const Parcel &p) { korvall::valuation::doors().OpnaMannvirki(p.landnr, p.mhl, 422); },
         [] { return static_cast<QWidget *>(frmSBygg::loaded()); }, "txtIFjhaed", "3", false, false},
        {"surface", 662,
         [](const Parcel &p) {
             return fields(13, {{1, p.landnr}, {2, p.mhl}, {3, "ha"}, {4, p.mhl == "01" ? "2,5" : "7"},
                                {5, "05/03/2024"}, {6, p.mhl == "01" ? "G" : "M"}, {7, "0"}, {8, "17"}, {9, "23"},
                                {10, "0"}, {11, "0"}, {12, p.mhl == "01" ? "1500" : "900"}, {13, "0"}});
         },
         [](const Parcel &p) { korvall::valuation::doors().OpnaFlot(p.landnr, p.mhl, 583); },
         [] { return static_cast<QWidget *>(frmSPlan::loaded()); }, "txtFFlm", "3"},
        {"benefits", 663,
         [](const Parcel &p) {
             return fields(10, {{1, p.landnr}, {2, p.mhl}, {3, "05/03/2024"}, {4, p.mhl == "01" ? "M" : "H"},
                                {5, p.mhl == "01" ? "50000" : "800"}, {6, "0,0700"}, {7, "17"}, {8, "23"},
                                {9, "750"}, {10, "0"}});
         },
         [](const Parcel &p) { korvall::valuation::doors().OpnaHlunnindi(p.landnr, p.mhl, 568); },
         [] { return static_cast<QWidget *>(frmSHlun::loaded()); }, "txtFNettot", "60000"},
        {"land rights", 753,
         [](const Parcel &p) {
             QStringList l = fields(9, {{1, p.landnr}, {2, p.mhl}, {3, "12/03/2021"}, {4, "0017"},
                                        {5, "05/03/2024 14:07"}, {6, "23"}, {7, p.mhl == "01" ? "1250.5" : "3"},
                                        {8, p.mhl == "01" ? "ha" : "m2"}, {9, "1500"}});
             // The second part has a unit: its delete button is off and "Ný matseining" shows.
             if (p.mhl == "03")
                 l << QStringLiteral("12;x;");
             return l;
         },
         [](const Parcel &p) { korvall::valuation::doors().OpnaLandrettindi(p.landnr, p.mhl, 756); },
         [] { return static_cast<QWidget *>(frmLandRett::loaded()); }, "txtFFlm", "3"},
    };
    return k;
}

// Each named control of a window: enabled, shown, in the tab order, taking typing, and
// what it shows; the caption first.
QStringList stada(QWidget *w)
{
    QStringList out;
    if (!w)
        return out;
    const auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    out << QStringLiteral("caption ") + (sub ? sub->windowTitle() : w->windowTitle());
    const auto controls = w->findChildren<QWidget *>();
    for (QWidget *c : controls) {
        const QString n = c->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        QString s = n + (c->isEnabled() ? QString() : QStringLiteral(" disabled"))
                    + (c->isVisibleTo(w) ? QString() : QStringLiteral(" hidden"))
                    + QStringLiteral(" focus %1").arg(int(c->focusPolicy()));
        if (auto *e = qobject_cast<korvall::InputEdit *>(c))
            s += QStringLiteral(" type %1").arg(int(e->controlType()));
        if (auto *e = qobject_cast<QLineEdit *>(c))
            s += QStringLiteral(" [") + e->text() + QLatin1Char(']') + (e->isReadOnly() ? " read-only" : "");
        else if (auto *b = qobject_cast<QComboBox *>(c))
            s += QStringLiteral(" [") + b->currentText() + QStringLiteral("] of %1").arg(b->count());
        else if (auto *l = qobject_cast<QLabel *>(c))
            s += QStringLiteral(" [") + l->text() + QLatin1Char(']');
        else if (auto *b = qobject_cast<QAbstractButton *>(c))
            s += QStringLiteral(" [") + b->text() + QLatin1Char(']') + (b->isChecked() ? " checked" : "");
        else if (auto *l = qobject_cast<QListWidget *>(c))
            s += QStringLiteral(" %1 rows").arg(l->count());
        else if (auto *t = qobject_cast<QTabWidget *>(c))
            s += QStringLiteral(" tab %1").arg(t->currentIndex());
        else if (auto *t = qobject_cast<QTreeWidget *>(c)) {
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                s += QStringLiteral(" [") + t->topLevelItem(i)->text(0) + QStringLiteral("] with %1")
                                                                               .arg(t->topLevelItem(i)->childCount());
        }
        out << s;
    }
    return out;
}

class PartWindows : public PartWindow
{
public:
    void SetUp() override
    {
        PartWindow::SetUp();
        savedWorklists = korvall::worklists::doors();
        savedReports = korvall::reports::doors();
        // Closing the base record or the building reloads the hub: the stand-in counts it.
        korvall::worklists::doors().BirtaMatshluta = [this](const QString &, int, bool) { ++hubReloads; };
        // The stand-in hub shows the parcel of every part window that closes, in the mode of
        // the link's database: the reload of that parcel goes to it as such.
        korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
            korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
            return true;
        };
        for (const Parcel &p : {kFyrsta, kOnnur})
            server.on(684, p.heinum + QLatin1Char(';')).reply({p.heiti + QStringLiteral(" 1")});
        hub({{kFyrsta.mhl, "M"}});
    }
    void TearDown() override
    {
        unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::reports::doors() = savedReports;
        PartWindow::TearDown();
        MatshlutiStofn = Matshlutastofn();
        MatshlutiMannvirki = Mannvirkisfaersla();
        MatshlutiLandrettindi = Landrettindafaersla();
        gVistunarkodiStofn = 0;
        gVistunarkodiMannvirki = 0;
        gVistunarkodiLandrettindi = 0;
    }

    QWidget *windowWidget() const override { return kind ? kind->loaded() : nullptr; }
    void unloadWindow() override
    {
        frmSMhl::unloadWindow();
        frmSBygg::unloadWindow();
        frmSPlan::unloadWindow();
        frmSHlun::unloadWindow();
        frmLandRett::unloadWindow();
        FrmMhlEiningarLF::unloadWindow();
        if (frmBSaga *w = frmBSaga::loaded())
            korvall::deleteWithFrame(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The hub opens the part of a parcel, under the rights it has there: the user picks
    // it in the hub, which is the window in front until the part's window shows.
    // A part the server does not have is offered for creation, and the user takes it.
    void openFor(const Parcel &p, bool mayChange, bool found = true)
    {
        korvall::test::setShared(gLandnr, p.landnr);
        gBirtLandnr = p.birtLandnr;
        gLandeignHeiti = p.heiti;
        gValidHeitinr = p.heinum;
        gSvfnByggd = p.svfnByggd;
        gLodarnr = p.lodarnr;
        gMaBreytaGognum = mayChange ? 1 : 0;
        gMaBreyta = mayChange ? 1 : 0;
        gFjoldiMhl = 1;
        hubToFront();
        // The base record's key runs the two numbers together.
        const QString key =
            kind->fetch == 160 ? p.landnr + p.mhl : p.landnr + QLatin1Char(';') + p.mhl + QLatin1Char(';');
        if (found)
            server.on(kind->fetch, key).prefix().reply(kind->lines(p)).once();
        else
            boxes->answer(6);
        kind->open(p);
        settle();
    }

    void hubToFront()
    {
        settle();
        QMdiArea *area = dud->mdiArea();
        if (!m_hubFrame) {
            auto *standIn = new QWidget;
            standIn->setObjectName(QStringLiteral("hubStandIn"));
            m_hubFrame = area->addSubWindow(standIn);
            m_hubFrame->show();
        }
        area->setActiveSubWindow(m_hubFrame);
        QCoreApplication::processEvents();
    }

    const Kind *kind = nullptr;
    int hubReloads = 0;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::reports::ReportsDoors savedReports;

private:
    QPointer<QMdiSubWindow> m_hubFrame;
};

} // namespace

// The hub opens a part in a window that shows another part: under other rights (the
// first part only viewed, in another user's working data), and after a change left
// unsaved, asked about as at the window's close and let go. The window then shows what a
// fresh window shows for the second part, and closing it asks nothing.
TEST_F(PartWindows, AWindowOpenedForAnotherPartStartsAsAFreshOne)
{
    for (const Kind &k : kinds()) {
        for (const bool found : {true, false}) {
            if (!found && !k.creates)
                continue;
            SCOPED_TRACE(std::string(k.name) + (found ? ", the second part found" : ", the second part created"));
            kind = &k;
            unloadWindow();
            boxes->clear();
            openFor(kOnnur, true, found);
            ASSERT_NE(windowWidget(), nullptr);
            ASSERT_EQ(boxes->texts().filter("Færsla fannst ekki").size(), found ? 0 : 1);
            const QStringList fresh = stada(windowWidget());
            EXPECT_TRUE(fresh.join('\n').contains(kOnnur.birtLandnr)) << fresh.join('\n').toStdString();

            const struct
            {
                const char *name;
                bool mayChange; // the first part
                bool changed;   // and a field of it changed, not saved
            } roads[] = {{"after a part only viewed", false, false}, {"after a change not saved", true, true}};
            for (const auto &road : roads) {
                SCOPED_TRACE(road.name);
                unloadWindow();
                openFor(kFyrsta, road.mayChange);
                ASSERT_NE(windowWidget(), nullptr);
                if (road.changed) {
                    type(k.field, k.typed);
                    if (k.marks) {
                        EXPECT_EQ(merkiGluggans(windowWidget()), -1);
                    }
                }
                server.clearLog();
                boxes->clear();
                // The change goes as at the window's close: its question, answered No,
                // lets it go (the building, which asks nothing, names it).
                if (road.changed && k.marks)
                    boxes->answer(7);
                openFor(kOnnur, true, found);
                EXPECT_EQ(boxes->texts().filter("geyma breytingar").size(), road.changed && k.marks ? 1 : 0)
                    << boxes->texts().join(" | ").toStdString();
                EXPECT_EQ(server.requestLines({k.fetch}).size(), 1);
                EXPECT_EQ(stada(windowWidget()), fresh);
                // A part created in the window is not in the register yet: closing it
                // asks to save it, as a fresh window's does.
                if (!found)
                    continue;

                // Nothing of the first part is offered for saving.
                boxes->clear();
                server.clearLog();
                c<QPushButton>("butTilbaka")->click();
                settle();
                EXPECT_EQ(boxes->texts(), QStringList());
                EXPECT_EQ(server.requestLines(), QStringList());
                EXPECT_FALSE(open());
            }
        }
    }
}

// After a delete the server took, the part is gone: the window closes without offering
// to save what was deleted, whether the part was changed or only created in the window.
TEST_F(PartWindows, ADeletedPartIsNotOfferedForSaving)
{
    const struct
    {
        const char *name;
        int kind; // row of kinds()
        int remove, insert, update;
        QString removed; // the delete's payload
    } cases[] = {
        {"surface", 2, 581, 582, 583, "12345601"},
        {"benefits", 3, 566, 567, 568, "123456;01;"},
        {"land rights", 4, 754, 755, 756, "12345601"},
    };
    for (const auto &k : cases) {
        for (const bool created : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (created ? ", created in the window" : ", changed"));
            kind = &kinds()[k.kind];
            unloadWindow();
            server.clearRules();
            server.on(k.remove).result(0).sql(0);
            for (const Parcel &p : {kFyrsta, kOnnur})
                server.on(684, p.heinum + QLatin1Char(';')).reply({p.heiti + QStringLiteral(" 1")});
            if (created) {
                // Not found: the user has it created.
                boxes->answer(6);
                korvall::test::setShared(gLandnr, kFyrsta.landnr);
                gBirtLandnr = kFyrsta.birtLandnr;
                kind->open(kFyrsta);
                settle();
            } else {
                openFor(kFyrsta, true);
            }
            ASSERT_TRUE(open());
            type(kind->field, kind->typed);
            EXPECT_EQ(merkiGluggans(windowWidget()), -1);
            server.clearLog();
            boxes->clear();
            c<QPushButton>("butEyda")->click();
            settle();
            EXPECT_EQ(boxes->texts(), QStringList());
            EXPECT_EQ(server.requestLines({k.remove, k.insert, k.update}),
                      QStringList{QStringLiteral("%1\t0\t").arg(k.remove) + k.removed});
            EXPECT_FALSE(open());
        }
    }
}

// The building history and the stage tree are one window each, filled anew for each
// parcel or part they are opened for: the second shows only its own lines, its own
// heading and the buttons of its own mode, as a fresh window does.
TEST_F(PartWindows, AHistoryOrStageTreeOpenedAgainShowsOnlyItsOwn)
{
    const struct
    {
        const char *name;
        std::function<void(const Parcel &, bool first)> open;
        std::function<QWidget *()> loaded;
        QString own; // what only the second shows
    } windows[] = {
        {"stage tree",
         [this](const Parcel &p, bool first) {
             server.on(423, p.landnr + QLatin1Char(';'))
                 .reply(first ? QStringList{"M;01;Íbúðarhús;4;4;", "E;010101;Íbúð;4;3;", "M;02;Bílskúr;7;7;"}
                              : QStringList{"M;03;Hesthús;2;2;"})
                 .once();
             // The first time for a new valuation stage, the second for building stages.
             korvall::valuation::doors().FrmMhlEiningarLF(p.landnr, p.heiti, first ? 2 : 1);
         },
         [] { return static_cast<QWidget *>(FrmMhlEiningarLF::loaded()); }, "[03 Hesthús"},
        {"building history",
         [this](const Parcel &p, bool first) {
             server.on(251, p.landnr + QLatin1Char(';') + p.mhl + QStringLiteral(";%;%;"))
                 .reply(first ? QStringList{"Fokhelt 12.03.2001", "Fullgert 05.06.2003", "Úttekt 01.02.2004"}
                              : QStringList{"Fokhelt 17.09.2019"})
                 .once();
             korvall::reports::doors().SaekjaBsogu(p.landnr, p.mhl, QString(), QString());
         },
         [] { return static_cast<QWidget *>(frmBSaga::loaded()); }, " 1 rows"},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        unloadWindow();
        w.open(kOnnur, false);
        settle();
        ASSERT_NE(w.loaded(), nullptr);
        const QStringList fresh = stada(w.loaded());
        EXPECT_TRUE(fresh.join('\n').contains(w.own)) << fresh.join('\n').toStdString();

        unloadWindow();
        w.open(kFyrsta, true);
        settle();
        ASSERT_NE(w.loaded(), nullptr);
        server.clearLog();
        w.open(kOnnur, false);
        settle();
        EXPECT_EQ(server.requestLines().size(), 1);
        EXPECT_EQ(stada(w.loaded()), fresh);
    }
}

// A letter the dead acute composes is a key the user typed, in the window's own key
// handling too (the surface window clears the status line at each key before its field
// takes or refuses it): "Í" the input method commits into each of the window's fields
// leaves the field and the status line as "Í" typed on a keyboard that has it does.
TEST_F(PartWindows, AComposedLetterReachesTheWindowsKeyHandlingAsItsKey)
{
    for (const Kind &k : kinds())
        if (qstrcmp(k.name, "surface") == 0)
            kind = &k;
    ASSERT_NE(kind, nullptr);
    for (const char *name : {"txtFFlm", "txtIAfsk", "txtFGrunnmat", "txtFEst", "txtFAest"}) {
        QStringList left[2];
        for (const bool composed : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (composed ? ", composed" : ", a key"));
            unloadWindow();
            openFor(kFyrsta, true);
            ASSERT_NE(windowWidget(), nullptr);
            auto *field = windowWidget()->findChild<QLineEdit *>(QLatin1String(name));
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            settle();
            SkrifaStodulinu(QStringLiteral("Vistað"));
            if (composed)
                korvall::test::typeOnIcelandic(field, QStringLiteral("Í"));
            else
                for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
                    QTest::sendKeyEvent(action, field->window()->windowHandle(), Qt::Key_Iacute, QStringLiteral("Í"),
                                        Qt::ShiftModifier);
            settle();
            left[composed] = {field->text(), korvall::statusLineText()};
        }
        EXPECT_EQ(left[1], left[0]) << name;
        EXPECT_NE(left[0].value(1), QStringLiteral("Vistað")) << name;
    }
}
