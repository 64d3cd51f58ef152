#pragma once
// The division-declaration window frmEignaskipting as the hub's "Skrá Esk prósentur"
// opens it, against the fake server: the hub with two parts of parcel 100230, the
// part's division data (849) served from named unit lines, typing into the grid.
#include "test_settlementfixture.h"

#include "eignaskipting.h"
#include "frmeignaskipting.h"
#include "frmvelja.h"
#include "frmvmhl.h"
#include "ownersdoors.h"
#include "spreadgrid.h"
#include "typing.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <tuple>

namespace declaration {

using korvall::SpreadGrid;
namespace ec = korvall::owners::EskCol;


// A unit line of 849 from named fields.
struct Eining
{
    QString fastanr = "2301401";
    QString matsnr = "2301401";
    QString epilog = "0101";
    QString fepilog = "0101";
    QString rmhl = "60.1234";
    QString rlod = "55.5678";
    QString imhl = "60.50";
    QString ilod = "12.25";
    QString ihus = "0.25";
    QString skrad, dags, skjalnr;
    QString line() const
    {
        return QStringList{fastanr, matsnr, epilog, fepilog, rmhl, rlod, imhl, ilod, ihus, skrad, dags, skjalnr}
                   .join(';')
            + ';';
    }
};

inline Eining onnur()
{
    Eining e;
    e.fastanr = e.matsnr = "2301402";
    e.epilog = "0102";
    e.rmhl = "39.8766";
    e.rlod = "44.4322";
    e.imhl = "39.50";
    e.ilod = "0.50";
    e.ihus = "0.25";
    return e;
}

inline const QString kSkjalA = QStringLiteral("411-A-000123/2019");
inline const QString kSkjalB = QStringLiteral("411-B-000007/2018");
inline const QString kEskA = QStringLiteral("ESK;411-A;000123/2019;Í vinnslu;1;");
inline const QString kEskAOskonnud = QStringLiteral("ESK;411-A;000123/2019;Í vinnslu;0;");
inline const QString kEskB = QStringLiteral("ESK;411-B;000007/2018;Samþykkt;0;");

class DeclarationWindow : public uppgjor::SettlementTest
{
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        // The document picker is reached through its door.
        savedWorklists = korvall::worklists::doors();
        korvall::worklists::doors().frmVelja = &frmVelja::Velja;
        gDecSign = QStringLiteral(".");
        // The hub with two parts of the parcel, the first active.
        hub = frmVMhl::instance()->sprVMhl();
        for (const auto &[r, mhl, heinum] : {std::tuple{1, "01", "5000230"}, std::tuple{2, "02", "5000231"}}) {
            hub->setText(1, r, QLatin1String(mhl));
            hub->setText(7, r, uppgjor::kLandnr);
            hub->setText(8, r, QLatin1String(heinum));
        }
        hub->setActiveCell(1, 1);
        server.on(684, "5000230;").line("Lyngásvegur 3, íbúðarhús");
        server.on(684, "5000231;").line("Lyngásvegur 3, bílskúr");
    }

    // The reply of 849 for a part.
    void serve(const QStringList &lines, const QString &mhl = QStringLiteral("01"))
    {
        server.on(849, uppgjor::kLandnr + ';' + mhl).reply(lines);
    }
    frmEignaskipting *opna()
    {
        korvall::owners::doors().frmEignaskipting(uppgjor::kLandnr, uppgjor::kBirtLandnr, QStringLiteral("01"),
                                                  QStringLiteral("5000230"));
        QCoreApplication::processEvents();
        return frmEignaskipting::loaded();
    }
    static QStringList dalkur(SpreadGrid *g, int d)
    {
        QStringList l;
        for (int r = 1; r <= g->maxRows(); ++r)
            l << g->text(d, r);
        return l;
    }
    static QStringList rod(SpreadGrid *g, int r)
    {
        QStringList l;
        for (int d = 1; d <= ec::Count; ++d)
            l << g->text(d, r);
        return l;
    }
    static QStringList samtolur(frmEignaskipting *w)
    {
        return {w->lblsumMhl()->text(), w->lblsumLod()->text(), w->lblsumhus()->text()};
    }
    // Types into a cell as the user does: the first key opens the cell, the rest go into
    // it; leave: Tab afterwards.
    static void slaInn(SpreadGrid *g, int col, int row, const QString &texti, bool leave = true)
    {
        g->setFocus(Qt::MouseFocusReason);
        g->setActiveCell(col, row);
        korvall::test::typeText(g, texti.left(1));
        korvall::test::typeText(QApplication::focusWidget(), texti.mid(1));
        if (leave)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The window gone once the events of its closing have run.
    static bool farinn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmEignaskipting::loaded() == nullptr;
    }

    void TearDown() override
    {
        SettlementTest::TearDown();
        korvall::worklists::doors() = savedWorklists;
    }

    SpreadGrid *hub = nullptr;
    korvall::worklists::WorklistsDoors savedWorklists;
};

} // namespace declaration
