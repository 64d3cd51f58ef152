// The write requests of the owners and the settlement with a separator, a CR, an LF
// or a NUL in a field that comes from the user, a list or a grid cell: each request
// either goes with exactly its fields and the free text cleaned, or does not go and
// the box names the field as the window shows it.
#include "linkrecordfixture.h"
#include "test_ownerdialogfixture.h"
#include "test_settlementfixture.h"

#include "eigendaflipi.h"
#include "eignaskipting.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frmtengi.h"
#include "frmvmhl.h"
#include "inseig.h"
#include "loduppgjor.h"
#include "numberedit.h"
#include "requestfields.h"
#include "spreadgrid.h"
#include "tengipros.h"
#include "typing.h"
#include "uppgjorstafla.h"
#include "upphafsstada.h"
#include "whenmodal.h"
#include "yfirlitslina.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using korvall::SpreadGrid;
using korvall::test::kForbiddenChars;
using korvall::test::payloadOf;
using korvall::test::refusedFieldMessage;
using korvall::test::WhenModal;
namespace Col = korvall::owners::FastCol;
namespace Rod = yfirlit::Rod;

namespace {

const QString kGunnar = QStringLiteral("2702823319");

// What a row's request should come to: sent with `svid` fields, field `vid` holding
// `gildi`; or (refused set) not sent, and the box naming the field.
struct Utkoma
{
    int svid = 0;
    int vid = 0;
    QString gildi;
    QString refused;
};

Utkoma sendist(int svid, int vid, const QString &gildi)
{
    return {svid, vid, gildi, {}};
}
Utkoma refused(const QString &reitur)
{
    return {0, 0, {}, reitur};
}

void athuga(const QStringList &beidnir, const QStringList &kassar, const Utkoma &u)
{
    if (!u.refused.isEmpty()) {
        EXPECT_TRUE(beidnir.isEmpty()) << beidnir.join(" | ").toStdString();
        EXPECT_TRUE(kassar.contains(refusedFieldMessage(u.refused))) << kassar.join(" | ").toStdString();
        return;
    }
    ASSERT_EQ(beidnir.size(), 1) << kassar.join(" | ").toStdString();
    const QString texti = payloadOf(beidnir.first());
    EXPECT_EQ(korvall::test::fieldCount(texti), u.svid) << texti.toStdString();
    EXPECT_EQ(texti.section(QLatin1Char(';'), u.vid - 1, u.vid - 1), u.gildi) << texti.toStdString();
    for (const auto &[c, takn] : kForbiddenChars) {
        if (c != u';') {
            EXPECT_FALSE(texti.contains(c)) << takn;
        }
    }
}

// ---------------------------------------------------------------- owners

class OwnerRequests : public eigandi::OwnerDialog
{
protected:
    void TearDown() override
    {
        gIst120Safn.clear();
        OwnerDialog::TearDown();
    }
};

// The owner record (553) from the overview's "Bre&yta", the share sums (196) when the
// dialog is left, and the owners tab's requests on its rows (446, 632, 878).
TEST_F(OwnerRequests, OwnerWritesTakeNoSeparatorOrLineEnd)
{
    // Vista: "Bre&yta" on an owner row and save; Haetta: the same, left without saving;
    // Skra: "S&krá" on a main-unit row and a new holder saved; Thjonusta: the tab's
    // service on the grid's rows.
    enum Hvernig { Vista, Haetta, Skra, Thjonusta };
    const struct
    {
        const char *heiti;
        int kodi;
        Hvernig hvernig;
        // Puts a text holding c where the row's field comes from: before the dialog
        // opens (the grid), or in it (the dialog).
        std::function<void(QChar)> adur;
        std::function<void(InsEig &, QChar)> iGlugga;
        std::function<void()> thjonusta; // the tab's service on the grid's rows
        std::function<Utkoma(QChar)> utkoma;
    } rodir[] = {
        {"552 name, from the name lookup", 552, Skra,
         [this](QChar c) {
             rettindi(0);
             nafn(kGunnar, QStringLiteral("Gunnar") + c + QStringLiteral("Ólafsson"));
         },
         {}, {},
         [](QChar c) {
             // The reply's line ends at a NUL.
             return sendist(13, 4, c == QChar(u'\0') ? "Gunnar" : "Gunnar Ólafsson");
         }},
        {"553 fee share, pasted", 553, Vista, {},
         [](InsEig &d, QChar c) {
             auto *gjald = d.findChild<korvall::NumberEdit *>("PICgpros");
             gjald->selectAll();
             korvall::test::pasteText(gjald, QStringLiteral("5") + c + QStringLiteral("0"));
         },
         // Refused whole: the field keeps the share it showed.
         {}, [](QChar) { return sendist(13, 7, "50,0000"); }},
        {"553 name, from the grid", 553, Vista,
         [this](QChar c) { grid()->setText(Col::Nafn, Rod::Eig1a, QStringLiteral("Jón") + c + QStringLiteral("Jónsson")); },
         {}, {}, [](QChar) { return sendist(13, 4, "Jón Jónsson"); }},
        {"553 reference, from the grid", 553, Vista,
         [this](QChar c) { grid()->setText(Col::Tilvisun, Rod::Eig1a, QStringLiteral("R") + c + QStringLiteral("12")); },
         {}, {}, [](QChar) { return sendist(13, 9, "R 12"); }},
        {"553 key, from the grid", 553, Vista,
         [this](QChar c) { grid()->setText(Col::Faerslulykill, Rod::Eig1a, QStringLiteral("230") + c + "501"); }, {},
         {}, [](QChar) { return refused("Fasteignanúmer"); }},
        {"196 key, from the grid", 196, Haetta,
         [this](QChar c) { grid()->setText(Col::Faerslulykill, Rod::Eig1a, QStringLiteral("230") + c + "501"); }, {},
         {}, [](QChar) { return refused("Fasteignanúmer"); }},
        {"446 property number, from the grid", 446, Thjonusta,
         [this](QChar c) { grid()->setText(Col::Lykill, Rod::Eign1, QStringLiteral("230") + c + "501"); }, {},
         [this] {
             boxes->answer(6);
             korvall::owners::endursaekjaEigendur(grid(), Rod::Eign1);
         },
         [](QChar) { return refused("Fasteignanúmer"); }},
        {"632 property copied from, from the grid", 632, Thjonusta,
         [this](QChar c) { grid()->setText(Col::Lykill, Rod::Eign1, QStringLiteral("230") + c + "501"); }, {},
         [this] {
             server.on(288).result(0);
             boxes->answer(6);
             korvall::owners::afritaEigendur(grid(), Rod::Eign1, Rod::Eign2, {true, true}, {});
         },
         [](QChar) { return refused("Fasteignanúmer"); }},
        {"878 class name, from the class list", 878, Thjonusta,
         [](QChar c) {
             clsist120 parhus;
             parhus.ist120 = QStringLiteral("1120");
             parhus.birtheiti = QStringLiteral("Par") + c + QStringLiteral("hús");
             gIst120Safn.clear();
             gIst120Safn.add(QStringLiteral("K1120"), parhus);
         },
         {},
         [this] {
             korvall::owners::vistaIst120(grid(), Rod::Eign1, grid()->text(Col::Lysing, Rod::Eign1),
                                          QStringLiteral("1120"));
         },
         [](QChar) { return sendist(3, 3, "Par hús"); }},
    };
    for (const auto &r : rodir) {
        for (const auto &[c, takn] : kForbiddenChars) {
            SCOPED_TRACE(std::string(r.heiti) + ", " + takn);
            korvall::test::endUserAction(); // each case is an action of its own
            fillTwoProperties();
            server.clearRules();
            server.clearLog();
            boxes->clear();
            hlutasumma(eigandi::kFastanumer, "100,0000;90,0000;90,0000");
            server.on(r.kodi).prefix();
            if (r.adur)
                r.adur(c);
            if (r.hvernig == Thjonusta) {
                r.thjonusta();
            } else if (r.hvernig == Skra) {
                grid()->setActiveCell(Col::Numer, Rod::Adal1);
                WhenModal<InsEig> skra([&](InsEig &d) {
                    virkja(&d);
                    boxes->answer(6);
                    skraAlla("201", kGunnar);
                });
                SkraEigandaAYfirliti(grid());
                ASSERT_EQ(skra.shown(), 1);
            } else {
                grid()->setActiveCell(Col::Numer, Rod::Eig1a);
                WhenModal<InsEig> breyta([&](InsEig &d) {
                    virkja(&d);
                    if (r.iGlugga)
                        r.iGlugga(d, c);
                    if (r.hvernig == Haetta) {
                        d.findChild<QPushButton *>("HaettaCMD")->click();
                        return;
                    }
                    boxes->answer(6);
                    lykill(Qt::Key_Return);
                    lykill(Qt::Key_Return);
                });
                BreytaEigandaAYfirliti(grid());
                ASSERT_EQ(breyta.shown(), 1);
            }
            const Utkoma u = r.utkoma(c);
            athuga(sent({r.kodi}), boxes->texts(), u);
            if ((r.kodi == 552 || r.kodi == 553) && u.refused.isEmpty()) {
                EXPECT_EQ(sent({r.kodi}).value(0).section(';', 12), "5;") << "the acting user last";
            }
        }
    }
}

// ---------------------------------------------------------------- settlement

// A line of 180: part, floor and unit, type R, both percentages and the unit number.
const QString k180 = QStringLiteral("010001R 62.5000F 60.00002301401010    12.5");

class SettlementRequests : public uppgjor::SettlementTest
{
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        gDecSign = QStringLiteral(".");
        oneHubPart();
        server.on(684).line("Lyngásvegur 3, íbúðarhús");
    }
};

// A row's percentages changed in the percent window (578): every piece of the record
// comes from the settlement table's row, which its fixed-width line fills.
TEST_F(SettlementRequests, APercentChangeTakesNoSeparatorOrLineEnd)
{
    const struct
    {
        const char *heiti;
        int dalkur;
        std::function<QString(QChar)> reitur; // the table cell as the line fills it
        QString refused;
    } rodir[] = {
        {"valuation percentage", korvall::owners::LodCol::Dud, [](QChar c) { return " 62" + QString(c) + "5000"; },
         "Matsprósenta"},
        {"area percentage", korvall::owners::LodCol::Flmal, [](QChar c) { return " 60" + QString(c) + "0000"; },
         "Flatarmálsprósenta"},
        {"unit number", korvall::owners::LodCol::Matsnr, [](QChar c) { return "2301" + QString(c) + "01  "; },
         "Matsnr"},
        {"part, floor and unit", korvall::owners::LodCol::MhlHaedEin,
         [](QChar c) { return "0" + QString(c) + " 00 01"; }, "Mhl Hæð Ein"},
    };
    for (const auto &r : rodir) {
        for (const auto &[c, takn] : kForbiddenChars) {
            SCOPED_TRACE(std::string(r.heiti) + ", " + takn);
            server.clearRules();
            server.clearLog();
            boxes->clear();
            server.on(174).line("     125     0.0   4");
            server.on(180).reply({k180});
            server.on(578);
            int pros = 0;
            WhenModal<LodUppgjor> tafla([&](LodUppgjor &w) {
                w.LodSpread()->setText(r.dalkur, 1, r.reitur(c));
                w.LodSpread()->setActiveCell(1, 1);
                WhenModal<tengiPros> breyta([&](tengiPros &p) {
                    QTest::mouseClick(p.BreytaCMD(), Qt::LeftButton);
                    QCoreApplication::processEvents();
                    if (p.isVisible())
                        QTest::mouseClick(p.HaettaCMD(), Qt::LeftButton);
                });
                QTest::mouseClick(w.BreytaCMD(), Qt::LeftButton);
                pros = breyta.shown();
                QTest::mouseClick(w.HaettaCMD(), Qt::LeftButton);
            });
            SynaUppgjorstoflu(uppgjor::kLandnr, QStringLiteral("Lyngásvegur 3"), QStringLiteral("Lyngvíkurbær"));
            ASSERT_EQ(tafla.shown(), 1);
            ASSERT_EQ(pros, 1);
            athuga(sent({578}), boxes->texts(), refused(r.refused));
        }
    }
}

// A unit's entered percentages saved in the declaration window (850) and a declaration
// marked processed (880).
TEST_F(SettlementRequests, DeclarationWritesTakeNoSeparatorOrLineEnd)
{
    const QString eining = QStringLiteral("2301401;2301401;0101;0101;60.1234;55.5678;60.50;12.25;0.25;;;;");
    const struct
    {
        const char *heiti;
        int kodi;
        std::function<void(frmEignaskipting &, QChar)> setja;
        std::function<Utkoma(QChar)> utkoma;
    } vistanir[] = {
        {"850 document number, pasted", 850,
         [](frmEignaskipting &w, QChar c) {
             w.txtskjalnr()->selectAll();
             korvall::test::pasteText(w.txtskjalnr(), "411-D" + QString(c) + "1");
         },
         [](QChar c) {
             // The field takes no separator: the number it held goes.
             return c == u';' ? sendist(6, 2, "411-A-000123/2019") : refused("Skjalnúmer eignaskiptaryfirlýsingar");
         }},
        {"850 document number, from the reply", 850,
         [](frmEignaskipting &w, QChar c) { w.txtskjalnr()->setText("411-D" + QString(c) + "1"); },
         [](QChar c) {
             // The window drops a separator the server's number holds.
             return c == u';' ? sendist(6, 2, "411-D1") : refused("Skjalnúmer eignaskiptaryfirlýsingar");
         }},
        {"850 unit number, from the grid", 850,
         [](frmEignaskipting &w, QChar c) {
             w.sprProsentur()->setText(korvall::owners::EskCol::Matsnr, 1, "2301" + QString(c) + "401");
         },
         [](QChar) { return refused("Matsein.nr."); }},
    };
    for (const auto &r : vistanir) {
        for (const auto &[c, takn] : kForbiddenChars) {
            SCOPED_TRACE(std::string(r.heiti) + ", " + takn);
            server.clearRules();
            boxes->clear();
            server.on(684).line("Lyngásvegur 3, íbúðarhús");
            server.on(849).reply({"411-A-000123/2019", eining});
            server.on(850);
            korvall::owners::doors().frmEignaskipting(uppgjor::kLandnr, uppgjor::kBirtLandnr, QStringLiteral("01"),
                                                      QStringLiteral("5000230"));
            QCoreApplication::processEvents();
            frmEignaskipting *w = frmEignaskipting::loaded();
            ASSERT_NE(w, nullptr);
            server.clearLog();
            r.setja(*w, c);
            // An entered percentage typed and its cell left: the row is saved.
            SpreadGrid *g = w->sprProsentur();
            g->setFocus(Qt::MouseFocusReason);
            g->setActiveCell(korvall::owners::EskCol::InnslLod, 1);
            korvall::test::typeText(g, QStringLiteral("1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            athuga(sent({850}), boxes->texts(), r.utkoma(c));
            frmEignaskipting::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // 880: the document number as the list of 881 shows it.
    for (const auto &[c, takn] : kForbiddenChars) {
        SCOPED_TRACE(std::string("880 document number, from the list, ") + takn);
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(881).reply({"411-A-000123/2019;x;1;"}).once();
        server.on(881).reply({});
        server.on(880);
        WhenModal<frmAfgrESK> listi([&](frmAfgrESK &w) {
            QTreeWidgetItem *lina = w.LstEsk()->topLevelItem(0);
            lina->setText(0, "411-A-0001" + QString(c) + "3/2019");
            lina->setCheckState(0, Qt::Checked);
            w.cmdstadfesta()->click();
            QCoreApplication::processEvents();
            if (w.isVisible())
                w.reject();
        });
        korvall::owners::doors().SaekjaESK(uppgjor::kLandnr);
        ASSERT_EQ(listi.shown(), 1);
        athuga(sent({880}), boxes->texts(), refused("Skjalnúmer"));
    }
}

// ---------------------------------------------------------------- linking

class LinkRequests : public tengi::LinkRecordWindow
{
};

// The list of a common part's units goes up in counted chunks (787): a cell's text
// goes as it stands, its length counted, so nothing in it can shift the fields after
// it; the link (522) takes only a unit's form.
TEST_F(LinkRequests, TheListUploadCarriesItsCellsCounted)
{
    for (const auto &[c, takn] : kForbiddenChars) {
        SCOPED_TRACE(takn);
        server.clearRules();
        serveParcel();
        server.on(352).reply({QStringLiteral("01-0101;Íbúð;2301501;")});
        server.on(787);
        server.on(522);
        open();
        grid("sprStengi")->setActiveCell(1, 3);
        button("butTengja")->click();
        // The list's cell as the units' reply fills it.
        grid("sprSaman")->setText(1, 1, "01-0" + QString(c) + "01");
        window()->findChild<QRadioButton *>("optAdferd_0")->setChecked(true);
        server.clearLog();
        button("Command3")->click();
        const QString listi = "'01','0" + QString(c) + "','01','0.0','2301501'#";
        EXPECT_EQ(sent({787, 522}), (QStringList{"787\t0\t1;" + QString::number(listi.size()) + ";" + listi,
                                                 "522\t0\t100230;01;00;01;J;"}));
    }
}

} // namespace
