// The owners' windows that outlive one opening (the link-record window, the
// declarations in progress, the settlement view), opened for one parcel and then for
// another in a row: the second shows only its own parcel, as a window new to it would,
// and no request after it carries a key of the first.
#include "linkrecordfixture.h"

#include "faerslur.h"
#include "frmafgresk.h"
#include "frmtengi.h"
#include "frmuppgj.h"
#include "ownersdoors.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "whenmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
using namespace tengi;

namespace {

// The second parcel: two link records, one usage unit, one valuation unit.
const QString kLandnrB = QStringLiteral("100240");
const QString kBirtLandnrB = QStringLiteral("100-240");
const QString kHeitiB = QStringLiteral("L100240");
const QString kHeinumB = QStringLiteral("5000240");
// What of the first parcel no request after the second opening may carry: its land
// number and the name numbers of the parcel and of its units.
const QStringList kKeysA{tengi::kLandnr, tengi::kHeinum, QStringLiteral("5000231"), QStringLiteral("2301501"),
                         QStringLiteral("2301502")};

class Reopened : public LinkRecordWindow
{
protected:
    void SetUp() override
    {
        LinkRecordWindow::SetUp();
        m_doors = korvall::owners::doors();
        korvall::owners::registerDoors();
    }
    void TearDown() override
    {
        frmAfgrESK::unloadWindow();
        frmUppgj::unloadWindow();
        korvall::owners::doors() = m_doors;
        gBirtLandnr.clear();
        LinkRecordWindow::TearDown();
    }

    void serveParcelB()
    {
        server.on(516, kLandnrB + ";")
            .reply({kHeitiB + ";" + kHeinumB + ";Fjallabyggð;0;", "01-0101\tE\tÍbúð\t80\t100\t2401501",
                    "01-0001\tS\tSameign\t5\t0\t0"});
        server.on(519, "2401501;" + kLandnrB + ";01;").reply({"L\t01-0101\t010101\t1\tÍbúð\t80\t85\t250"});
        server.on(114).result(1);
        server.on(328).reply({"2401501;010001;01 Íbúð;0101;Íbúð;80;m2;7;1990;;;;;;;;" + kHeinumB + ";;;;;A;;100;100;",
                              "&&&&"});
        server.on(539).reply({"&&&&;"});
        server.on(684).reply({"Fjallavegur 1, Fjallabyggð"});
    }
    void chooseTab(int tab)
    {
        window()->findChild<QTabWidget *>(QStringLiteral("tabLod"))->setCurrentIndex(tab);
    }
    // The cells of a grid, row by row as "a|b|…", up to its first empty row.
    static QStringList rows(const SpreadGrid *g, int cols)
    {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= cols; ++c)
                cells << g->value(c, r);
            if (cells.join(QString()).trimmed().isEmpty())
                break;
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // What the link-record window shows, the control states the first parcel could
    // have changed among them.
    QStringList linkWindowShows() const
    {
        frmTengi *w = window();
        const auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
        const auto *panel = w->findChild<QWidget *>(QStringLiteral("panTengi"));
        const auto *sameign = w->findChild<QLineEdit *>(QStringLiteral("txtSameign"));
        QStringList out{label("labHeiti"), label("labLandnr"),
                        w->findChild<QLabel *>(QStringLiteral("labLandnr"))->property("Tag").toString(),
                        label("labHeinum"), label("labSveit"), QString::number(tabs->currentIndex()),
                        grid("sprStengi")->headText(1) + "," + grid("sprStengi")->headText(6)};
        out << rows(grid("sprStengi"), 6).join(QLatin1Char('/')) << rows(grid("sprBrein"), 8).join(QLatin1Char('/'))
            << QStringLiteral("panel %1 '%2' %3 rows")
                   .arg(panel->isVisible() ? "shown" : "hidden", sameign->text())
                   .arg(rows(grid("sprSaman"), 3).size());
        QStringList virkir;
        for (const char *n : {"butTengja", "Command1", "butSum", "butBreyta", "Command4", "cmdEndursaekja"})
            virkir << QString::fromLatin1(n) + (button(n)->isEnabled() ? "+" : "-");
        virkir << QStringLiteral("txtSameign") + (sameign->isEnabled() ? "+" : "-");
        out << virkir.join(QLatin1Char(' '));
        return out;
    }
    // Every request logged since the last clearing that carries a key of the first
    // parcel.
    QStringList sentWithKeysOfA() const
    {
        QStringList out;
        for (const QString &r : server.requestLines())
            for (const QString &k : kKeysA)
                if (r.section(QLatin1Char('\t'), 2).contains(k))
                    out << r;
        return out;
    }

private:
    korvall::owners::OwnersDoors m_doors;
};

// The shown state of a link-record window for the second parcel, loaded as the hub
// loads it: the header, the first tab, its records and units, an empty closed panel,
// and the buttons by the second parcel's right to edit.
QStringList linkShowsB(const char *buttons)
{
    return {kHeitiB, kBirtLandnrB, kLandnrB, kHeinumB, "Fjallabyggð", "0", "Mhl-eign.,Matseininganr.",
            "01-0101|E|Íbúð|80|100|2401501/01-0001|S|Sameign|5|0|0",
            "L|01-0101|010101|1|Íbúð|80|85|250", "panel hidden '' 0 rows", QString::fromLatin1(buttons)};
}

TEST_F(Reopened, TheSecondParcelShowsOnlyItselfAndItsRequestsCarryOnlyItsKeys)
{
    struct Row
    {
        const char *name;
        // Opens the window for the first parcel and leaves it as a user would.
        std::function<void()> first;
        // Opens it for the second (gMaBreytaGognum as given) and goes on working in it;
        // what it shows.
        std::function<QStringList()> second;
        QStringList shows;
        // The requests of the second opening, by code.
        QList<int> codes;
        QStringList sent;
    };
    const auto linkRecordsB = [this](int maBreyta) {
        return [this, maBreyta] {
            gMaBreytaGognum = maBreyta;
            serveParcelB();
            frmTengi::instance()->SaekjaTengifaerslur(kHeitiB, kLandnrB, kBirtLandnrB);
            QStringList shown = linkWindowShows();
            // The owners tab straight from the first: its name number is this parcel's.
            chooseTab(2);
            chooseTab(1);
            shown << label("labHeinum") << rows(grid("sprFaste"), 2).join(QLatin1Char('/'))
                  << QStringLiteral("butSum") + (button("butSum")->isEnabled() ? "+" : "-");
            return shown;
        };
    };
    const QStringList sentB{"516\t40\t100240;", "519\t40\t2401501;100240;01;",
                            "114\t0\t5;KORVALL;STADFESTA_MANNVIRKI;L;100240;", "539\t40\t5000240",
                            "328\t40\t100240"};
    const QList<int> linkCodes{516, 519, 114, 539, 328};
    const Row table[] = {
        {"link records: sorted, panel open and a unit chosen on the first",
         [this] {
             serveParcel();
             serveUnitsAndOwners();
             server.on(352).reply({"01-0101;Íbúð;2301501;"});
             open();
             emit grid("sprStengi")->dblClick(1, 0); // sorted: the common part first
             grid("sprStengi")->setActiveCell(1, 1);
             QTest::mouseClick(button("butTengja"), Qt::LeftButton);
             window()->findChild<QRadioButton *>(QStringLiteral("optAdferd_1"))->setChecked(true);
             chooseTab(1);
             grid("sprFaste")->setActiveCell(1, 2);
             chooseTab(0);
             // Another parcel's records close the open panel first, as the window's close
             // does, and leave the window on this parcel: the next press fills it.
             frmTengi::instance()->SaekjaTengifaerslur(kHeitiB, kLandnrB, kBirtLandnrB);
             EXPECT_FALSE(window()->findChild<QFrame *>(QStringLiteral("panTengi"))->isVisible());
             EXPECT_EQ(window()->findChild<QLabel *>(QStringLiteral("labLandnr"))->property("Tag").toString(),
                       tengi::kLandnr);
         },
         linkRecordsB(1),
         linkShowsB("butTengja+ Command1+ butSum+ butBreyta+ Command4+ cmdEndursaekja+ txtSameign+")
             + QStringList{kHeinumB, "2401501|01 0001", "butSum+"},
         linkCodes, sentB},
        {"link records: the first viewed only",
         [this] {
             gMaBreytaGognum = 0;
             serveParcel();
             serveUnitsAndOwners();
             open();
         },
         linkRecordsB(1),
         linkShowsB("butTengja+ Command1+ butSum+ butBreyta+ Command4+ cmdEndursaekja+ txtSameign+")
             + QStringList{kHeinumB, "2401501|01 0001", "butSum+"},
         linkCodes, sentB},
        {"link records: the second not found",
         [this] {
             serveParcel();
             serveUnitsAndOwners();
             open();
             chooseTab(1);
             grid("sprFaste")->setActiveCell(1, 2);
         },
         [this] {
             server.on(516, kLandnrB + ";").result(100);
             server.on(114).result(0);
             server.on(328).reply({"&&&&"});
             frmTengi::instance()->SaekjaTengifaerslur(kHeitiB, kLandnrB, kBirtLandnrB);
             QStringList shown = linkWindowShows();
             chooseTab(1);
             shown << QString::number(rows(grid("sprFaste"), 2).size());
             return shown;
         },
         {"Fannst ekki", kLandnrB, "", "0", "", "0", "Mhl-eign.,Matseininganr.", "", "", "panel hidden '' 0 rows",
          "butTengja+ Command1+ butSum+ butBreyta+ Command4+ cmdEndursaekja+ txtSameign+", "0"},
         {516, 519, 114, 328},
         {"516\t40\t100240;", "114\t0\t5;KORVALL;STADFESTA_MANNVIRKI;L;100240;", "328\t40\t"}},
        {"declarations in progress: none on the first, two on the second",
         [this] {
             server.on(881, tengi::kLandnr + ";").sql(100);
             korvall::owners::doors().SaekjaESK(tengi::kLandnr);
         },
         [this] {
             server.on(881, kLandnrB + ";").reply({"411-B-1;x;0;", "411-B-2;x;3;", "&&&"}).once();
             server.on(881, kLandnrB + ";").sql(100);
             server.on(880);
             QStringList shown;
             WhenModal<frmAfgrESK> modal([&](frmAfgrESK &w) {
                 for (int i = 0; i < w.LstEsk()->topLevelItemCount(); ++i)
                     shown << w.LstEsk()->topLevelItem(i)->text(0) + "|" + w.LstEsk()->topLevelItem(i)->text(1)
                             + (w.LstEsk()->topLevelItem(i)->isSelected() ? "|valin" : "");
                 shown << QStringLiteral("cmdstadfesta") + (w.cmdstadfesta()->isEnabled() ? "+" : "-");
                 w.LstEsk()->topLevelItem(1)->setCheckState(0, Qt::Checked);
                 QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
             });
             korvall::owners::doors().SaekjaESK(kLandnrB);
             shown << QString::number(modal.shown());
             return shown;
         },
         {"411-B-1|0", "411-B-2|3|valin", "cmdstadfesta-", "1"},
         {881, 880},
         {"881\t40\t100240;", "880\t40\t100240;B-2;", "881\t40\t100240;"}},
        {"settlement view: the first not read, the second shown",
         [this] {
             gBirtLandnr = kBirtLandnr;
             server.on(790, tengi::kLandnr + ";01;M;").reply({"2301401;", "2301402;", "&&&&;"});
             server.on(271, tengi::kLandnr + ";01;M;").sql(100);
             korvall::owners::doors().SkodaUppgjor(tengi::kLandnr, "01", kHeiti, "Sveitabær");
         },
         [this] {
             gBirtLandnr = kBirtLandnrB;
             server.on(790, kLandnrB + ";01;M;").reply({"2401501;", "&&&&;"});
             server.on(271, kLandnrB + ";01;M;").reply({"2401501;01-0101;Z;80;X;100;2401501;1;"});
             QStringList shown;
             WhenModal<frmUppgj> modal([&](frmUppgj &w) {
                 SpreadGrid *g = w.sprSkoda();
                 QStringList heads;
                 for (int d = 7; d <= g->maxCols(); ++d)
                     heads << g->headText(d);
                 shown << w.windowTitle() << w.labHeiti()->text() << w.labLandnr()->text() << heads.join(",")
                       << rows(g, 2).join("/");
                 w.reject();
             });
             korvall::owners::doors().SkodaUppgjor(kLandnrB, "01", kHeitiB, "Fjallabyggð");
             shown << QString::number(modal.shown());
             return shown;
         },
         {"Uppgjör L100240 100-240, matshluti 01", kHeitiB, kBirtLandnrB, "Y2401501", "2401501|01-0101", "1"},
         {790, 271},
         {"790\t40\t100240;01;M;", "271\t40\t100240;01;M;"}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.clearRules();
        gMaBreytaGognum = 1;
        row.first();
        server.clearRules();
        server.clearLog();
        boxes->clear();
        // Compared as lines of text, so that a failure reads as the window shows it.
        const QChar n = QLatin1Char('\n');
        EXPECT_EQ(row.second().join(n).toStdString(), row.shows.join(n).toStdString());
        EXPECT_EQ(server.requestLines(row.codes).join(n).toStdString(), row.sent.join(n).toStdString());
        EXPECT_EQ(sentWithKeysOfA().join(n).toStdString(), "");
    }
}

} // namespace
