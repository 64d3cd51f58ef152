// The write requests of the property windows with a ";", a CR, an LF and a NUL put
// into a field the user or a grid cell gives them: each request either goes out with
// its number of fields and the free text cleaned, or not at all, the box naming the
// field. Fields and cells are set as code sets them (a reply, an opener); a typed
// ";" in these plain boxes goes the same road.
#include "frmbrfnum.h"
#include "frmfasteignnotaein.h"
#include "frmnotkunareining.h"
#include "frmnyfasteign.h"
#include "requestfields.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "typing.h"
#include "usageunitsfixture.h"
#include "whenmodal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

using korvall::test::kForbiddenChars;
using korvall::test::payloadOf;
using korvall::test::refusedFieldMessage;
using korvall::test::WhenModal;

namespace {

// A row of a table: where the text goes, and what must come of it.
struct Row
{
    const char *name;
    int code;
    std::function<void(const QString &texti)> senda;
    QString texti;    // the text, the character at "%"
    QString heiti;    // refused under this caption; empty: sent
    int svid = 0;     // the fields of the request when sent
    int hreinsad = 0; // the field that holds the cleaned text
    QString hreint = {};
};

// Runs every row with every character; sent() gives the requests of a code.
template <typename Fixture>
void walk(Fixture &f, const QList<Row> &rows)
{
    for (const Row &r : rows) {
        for (const auto &[c, takn] : kForbiddenChars) {
            SCOPED_TRACE(std::string(r.name) + " " + takn);
            f.fresh(r.code);
            QString texti = r.texti;
            texti.replace(u'%', c);
            r.senda(texti);
            const QStringList sent = f.server.requestLines({r.code});
            if (!r.heiti.isEmpty()) {
                EXPECT_TRUE(sent.isEmpty()) << sent.join(" | ").toStdString();
                EXPECT_EQ(f.boxes->texts().value(f.boxes->count() - 1), refusedFieldMessage(r.heiti));
            } else if (sent.size() != 1) {
                ADD_FAILURE() << "sent: " << sent.join(" | ").toStdString();
            } else {
                const QString payload = payloadOf(sent.first());
                EXPECT_EQ(korvall::test::fieldCount(payload), r.svid);
                EXPECT_EQ(FaSvid(payload, r.hreinsad), r.hreint);
            }
        }
    }
}

// -- The usage units of a property -------------------------------------------------

class UsageUnitFields : public notkun::UsageUnits
{
public:
    using notkun::UsageUnits::boxes;
    using notkun::UsageUnits::server;

    void fresh(int code)
    {
        window.reset();
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(315, "NOTKUN;").reply({"1110;Einbýlishús;", "1310;Bílskúr;"});
        server.on(code).prefix().reply({"14;"});
        serve(notkun::standardLines());
        ASSERT_NE(open(), nullptr);
    }

protected:
    // "Stofna notkunareiningu" on a valuation unit's row, the dialog's box set, saved.
    void vista(QLineEdit *(frmNotkunareining::*reitur)() const, const QString &texti)
    {
        leftClick(3, 5);
        WhenModal<frmNotkunareining> user([&](frmNotkunareining &d) {
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            (d.*reitur)()->setText(texti);
            QTest::mouseClick(d.OKButton(), Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QPushButton *>("cmdStofna"), Qt::LeftButton);
        EXPECT_EQ(user.shown(), 1);
    }
    // "Eyða notkunareiningu" on the last usage unit, whose number cell holds texti.
    void eyda(const QString &texti)
    {
        grid()->setText(korvall::properties::notkun::Noteinnr, 7, texti);
        rightClick(4, 7);
        QMenu *menu = window->mnunotaval();
        ASSERT_TRUE(menu->isVisible());
        menu->hide();
        boxes->answer(6);
        menu->findChild<QAction *>("mnueydanot")->trigger();
    }
    // Row `from` dragged with the right button onto row `to`, a cell of the grid set
    // first, the question answered yes.
    void draga(int from, int to, int col, int row, const QString &texti)
    {
        grid()->setText(col, row, texti);
        boxes->answer(6);
        rightPress(2, from);
        moveTo(3, to);
        rightRelease(3, to);
    }
};

TEST_F(UsageUnitFields, EachWriteRequestRefusesAKeyAndCleansAFreeText)
{
    walk(*this, {
                    {"description typed in the dialog", 542,
                     [&](const QString &t) { vista(&frmNotkunareining::txtflokkun, t); }, "a%b", "", 6, 5, "a b"},
                    {"label typed in the dialog", 542,
                     [&](const QString &t) { vista(&frmNotkunareining::txtmerking, t); }, "01%02", "", 6, 6,
                     "01 02"},
                    {"usage-unit number cell", 545, [&](const QString &t) { eyda(t); }, "1%3", "Noteinnr"},
                    {"number cell of the usage unit dragged onto another", 544,
                     [&](const QString &t) { draga(4, 1, korvall::properties::notkun::Noteinnr, 4, t); }, "1%2",
                     "Noteinnr"},
                    {"valuation-unit cell of the line dragged under a usage unit", 543,
                     [&](const QString &t) { draga(5, 1, korvall::properties::notkun::Matseining, 5, t); },
                     "2301%493", "Matseining"},
                });
}

// -- The property-number change ----------------------------------------------------

class NumberFields : public eignir::Properties
{
public:
    using eignir::Properties::boxes;
    using eignir::Properties::server;

    void fresh(int code)
    {
        gluggi.reset();
        server.clearLog();
        boxes->clear();
        server.on(392).prefix().reply({"0;;"});
        server.on(code).prefix().result(0);
    }

protected:
    void TearDown() override
    {
        gluggi.reset();
        Properties::TearDown();
    }
    // The window opened on a current number, reason 5 ("Annað") chosen, the
    // explanation and the new number set, "&Staðfesta".
    void breyta(const QString &gamalt, const QString &skyring, const QString &nytt)
    {
        gluggi = std::make_unique<frmBrFnum>();
        gluggi->bLandnr = eignir::kLandnr;
        gluggi->setGfnum(gamalt);
        gluggi->show();
        QCoreApplication::processEvents();
        auto *listi = gluggi->findChild<QListWidget *>("lstAstaeda");
        QTest::mouseClick(listi->viewport(), Qt::LeftButton, {}, listi->visualItemRect(listi->item(5)).center());
        gluggi->findChild<QLineEdit *>("txtSkyring")->setText(skyring);
        gluggi->findChild<QLineEdit *>("txtNfnum")->setText(nytt);
        QTest::mouseClick(gluggi->findChild<QPushButton *>("butStadfesta"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<frmBrFnum> gluggi;
};

TEST_F(NumberFields, TheChangeRefusesACurrentNumberAndCleansWhatIsTyped)
{
    walk(*this, {
                    {"current number put in by the opener", 391,
                     [&](const QString &t) { breyta(t, "Skipt", "2301404"); }, "2301%03", "Var"},
                    {"explanation typed", 391, [&](const QString &t) { breyta("2301403", t, "2301404"); },
                     "Skipt%í tvennt", "", 5, 5, "Skipt í tvennt"},
                });
}

// -- The property dialog -------------------------------------------------------------

class RecordFields : public eignir::Properties
{
public:
    using eignir::Properties::boxes;
    using eignir::Properties::server;

    void fresh(int code)
    {
        server.clearRules();
        server.clearLog();
        boxes->clear();
        server.on(802, "2301403;");
        for (int transaction : {501, 502, 503})
            server.on(transaction, "");
        server.on(code).prefix().result(0);
    }

protected:
    // The dialog as the unit-linking window opens it for 2301403, one box set as
    // set(d) sets it, then "Staðfesta" (and "Hætta við" when it stays open).
    void vista(const std::function<void(frmNyFasteign &)> &set)
    {
        frmNyFasteign w;
        w.FasteignLandnr = eignir::kLandnr;
        w.Fasteignist120 = "1110: Einbýlishús";
        w.FasteignStada = 1;
        w.setFasteignHeinum("5000101");
        w.lbluppruni()->setText("F2301403");
        w.lbluppruni()->setProperty("tag", "2301403");
        w.txtmerking()->setText("020001");
        w.txtflokkun()->setText("Einbýlishús");
        WhenModal<frmNyFasteign> user([&](frmNyFasteign &d) {
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            set(d);
            QTest::mouseClick(d.OKButton(), Qt::LeftButton);
            if (d.isVisible())
                QTest::mouseClick(d.findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
        });
        w.exec();
        EXPECT_EQ(user.shown(), 1);
    }
};

TEST_F(RecordFields, ThePropertyRecordRefusesAKeyAndCleansItsTexts)
{
    walk(*this, {
                    {"Merking typed", 541,
                     [&](const QString &t) { vista([&](frmNyFasteign &d) { d.txtmerking()->setText(t); }); },
                     "02%0001", "", 9, 5, "02 0001"},
                    {"classification text typed", 541,
                     [&](const QString &t) { vista([&](frmNyFasteign &d) { d.txtflokkun()->setText(t); }); },
                     "Einbýli%hús", "", 9, 7, "Einbýli hús"},
                    {"name number from the name picker", 541,
                     [&](const QString &t) { vista([&](frmNyFasteign &d) { d.setFasteignHeinum(t); }); },
                     "5000%101", "Heiti"},
                });
}

} // namespace
