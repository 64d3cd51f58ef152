// A pick made in one window's picker is that window's: the class picker run from the
// link-record window's owners tab and from the new-property dialog, then the valuation
// unit's usage field tabbed through and the unit saved, keeps the unit's own code.
#include "linkrecordfixture.h"
#include "overviewfixture.h"
#include "valuationunitfixture.h"

#include "fastmynd.h"
#include "frmist120.h"
#include "frmnyfasteign.h"
#include "mathead.h"
#include "spreadgrid.h"
#include "typing.h"
#include "upphafsstada.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"
#include "yfirlitslina.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using korvall::test::WhenModal;

namespace {

class PickLeftBehind : public tengi::LinkRecordWindow
{
protected:
    void SetUp() override
    {
        LinkRecordWindow::SetUp();
        m_valuation = korvall::valuation::doors();
        m_worklists = korvall::worklists::doors();
        korvall::valuation::registerDoors();
        korvall::worklists::doors().BirtaMatshluta = [](const QString &, int, bool) {};
        for (const auto &[kodi, heiti] : {std::pair{"1000", "Íbúðarhúsnæði"}, {"1110", "Einbýlishús"},
                                          {"1120", "Parhús"}}) {
            clsist120 c;
            c.ist120 = kodi;
            c.heiti = c.birtheiti = heiti;
            c.leyfd = 1;
            gIst120Safn.add(QStringLiteral("K") + kodi, c);
        }
    }
    void TearDown() override
    {
        FastMynd::unloadWindow();
        korvall::valuation::doors() = m_valuation;
        korvall::worklists::doors() = m_worklists;
        LinkRecordWindow::TearDown();
    }

    // The class picker, opened by act, answered with class 1120.
    static void pickClass(const std::function<void()> &act)
    {
        WhenModal<frmist120> picker([](frmist120 &p) {
            QTreeWidget *tree = p.viewIst120();
            QTreeWidgetItem *node = tree->findItems("1120:", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
            ASSERT_NE(node, nullptr);
            tree->setCurrentItem(node);
            emit tree->itemDoubleClicked(node, 0);
        });
        act();
        EXPECT_EQ(picker.shown(), 1);
    }

    // The valuation unit 2001234 (usage 310 "Íbúð") as the hub opens it.
    FastMynd *openUnit()
    {
        const valuationunit::Reply661 reply;
        server.on(176).prefix();
        server.on(269).prefix().result(88);
        server.on(315, "MHLGERD;").reply({"4;Íbúð í fjölbýli;"});
        server.on(171, "310;3;").reply({"Íbúð"});
        server.on(661, QStringLiteral("F;%1;01;* ;* ;%2;").arg(valuationunit::kLandnr, valuationunit::kFnum))
            .reply({reply.line()});
        korvall::valuation::doors().LesaMatseiningu(valuationunit::kLandnr, "01", QString(), QString(), 0, true,
                                                    valuationunit::kFnum, "Matshlutar");
        FastMynd *w = FastMynd::loaded();
        if (w)
            QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }

private:
    korvall::valuation::ValuationDoors m_valuation;
    korvall::worklists::WorklistsDoors m_worklists;
};

} // namespace

// The class picker hands its class to the field it was opened for; the unit's usage
// field, which opened no picker, takes none of it: tabbed through it keeps its code
// and text, and the save looks up and sends the unit's own code.
TEST_F(PickLeftBehind, TheUnitsUsageFieldTakesNoPickOfAnotherWindow)
{
    const struct
    {
        const char *name;
        std::function<void()> pick;
    } cases[] = {
        {"the link-record window's owners tab",
         [this] {
             korvall::SpreadGrid *g = openOnTab(2);
             ASSERT_NE(g, nullptr);
             server.on(878).result(0);
             pickClass([&] { doubleClick(g, korvall::owners::FastCol::Lysing, yfirlit::Rod::Eign1); });
             EXPECT_EQ(sent({878}), QStringList{"878\t0\t2301501;1120;Parhús;"});
         }},
        {"the new-property dialog",
         [this] {
             server.on(802, "2301403;");
             frmNyFasteign d;
             d.FasteignLandnr = "100200";
             d.Fasteignist120 = "1110: Einbýlishús";
             d.FasteignStada = 1;
             d.lbluppruni()->setProperty("tag", "2301403");
             WhenModal<frmNyFasteign> user([](frmNyFasteign &d) {
                 QApplication::setActiveWindow(&d);
                 QCoreApplication::processEvents();
                 d.txtist120()->setFocus(Qt::TabFocusReason);
                 pickClass([&] { korvall::test::typeText(d.txtist120(), "?"); });
                 EXPECT_EQ(d.txtist120()->text(), "1120:Parhús");
                 QTest::mouseClick(d.findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
             });
             d.exec();
             EXPECT_EQ(user.shown(), 1);
         }},
        // As the parcel form's usage picker leaves its pick when the code chosen is the
        // one its field holds: no change of the field, so nothing read it.
        {"a usage pick nobody read",
         [] {
             gValidKodi = 320;
             gValidTexti = "Bílskúr";
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        k.pick();
        FastMynd *w = openUnit();
        ASSERT_NE(w, nullptr);
        auto *kodi = w->findChild<QLineEdit *>("NotKodi");
        auto *texti = w->findChild<QLineEdit *>("NotTexti");
        ASSERT_EQ(kodi->text(), "310");
        kodi->setFocus(Qt::TabFocusReason);
        server.clearLog();
        QTest::keyClick(kodi, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), kodi);
        EXPECT_EQ(kodi->text(), "310");
        EXPECT_EQ(texti->text(), "Íbúð");
        boxes->clear();
        server.on(576).prefix();
        QTest::mouseClick(w->findChild<QPushButton *>("OkCMD"), Qt::LeftButton);
        EXPECT_EQ(boxes->texts(), QStringList());
        EXPECT_EQ(sent({171}), QStringList{"171\t1\t310;3;"});
        const QStringList saved = sent({576}).value(0).section('\t', 2).split(';');
        EXPECT_EQ(saved.mid(7, 2), (QStringList{"310", "Íbúð"}));
        FastMynd::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.clearRules();
    }
}
