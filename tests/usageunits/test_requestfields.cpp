// The write requests of the usage-unit window with a ";", a CR, an LF and a NUL put
// into a field the user or a grid cell gives them: each request either goes out with
// its number of fields and the free text cleaned, or not at all, the box naming
// the field. Cells are set as code sets them (a reply, a picker);
// typing cannot bring these characters in.
#include "linesfixture.h"

#include "frmnyhaed.h"
#include "maskededit.h"
#include "requestfields.h"
#include "textutils.h"
#include "whenmodal.h"

#include <QGroupBox>
#include <QPushButton>

#include <functional>

using korvall::SpreadGrid;
using korvall::test::kForbiddenChars;
using korvall::test::payloadOf;
using korvall::test::refusedFieldMessage;
using korvall::test::WhenModal;
using usageunits::dragaIRusl;
using usageunits::UsageUnitsLinesInspection;

namespace {

class RequestFields : public UsageUnitsLinesInspection
{
protected:
    // A new line (row 4 of the usage-unit grid) with its key and a property code, one
    // more cell set by code, left for the line above.
    void nyLina(const QString &rymi, int col = 0, const QString &gildi = QString())
    {
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        skrifa(g, frmBRein::VN_EIGN, 4, "1");
        g->setText(frmBRein::VN_RYMI, 4, rymi);
        if (col > 0)
            g->setText(col, 4, gildi);
        takki(Qt::Key_Up);
    }

    // "Ný nr" on line 2 with the dialog filled from its floor-unit key; the new
    // number is set in the dialog when one is given, then "&Breyta".
    void endurnumera(const QString &rymi, const QString &nytt = QString())
    {
        frmBRein *w = opna(usageunits::einingar());
        ASSERT_NE(w, nullptr);
        w->sprVNot()->setText(frmBRein::VN_RYMI, 2, rymi);
        w->sprVNot()->setActiveCell(4, 2);
        server.clearLog();
        boxes->answer(6);
        server.on(190).result(0).once();
        serve342(usageunits::einingar());
        WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            if (!nytt.isNull())
                d.txtPNyhaedein()->setFieldText(nytt);
            d.butBreyta()->click();
            // A refusal leaves the dialog open to be corrected or left.
            if (d.isVisible())
                d.butTilbaka()->click();
        });
        w->butNyhaed()->click();
        settle();
        EXPECT_EQ(user.shown(), 1);
    }
};

TEST_F(RequestFields, EachWriteRequestRefusesAKeyAndCleansAFreeText)
{
    struct Row
    {
        const char *name;
        int code;
        // Puts the text holding the character where the source puts it and sends.
        std::function<void(const QString &texti)> senda;
        QString texti;    // the text, the character at "%"
        QString heiti;    // the caption a refusal names
        int svid = 0;     // the fields of the request when sent
        int hreinsad = 0; // the field that holds the cleaned text (0: none)
        QString hreint = {};
        // The characters refused; any other goes out cleaned. The dialog's masked
        // fields blank a line end or a NUL put in them, leaving only ";" to refuse.
        QString hafnar = QStringLiteral(";\r\n") + QChar(u'\0');
    };
    const Row rows[] = {
        {"usage-unit key cell", 421, [&](const QString &t) { nyLina(t); }, "%301", "Rými"},
        {"usage-unit area cell", 421,
         [&](const QString &t) { nyLina("0301", frmBRein::VN_FLATARMAL, t); }, "1%0", "Flatarmál"},
        {"usage-unit property-link cell", 421,
         [&](const QString &t) { nyLina("0301", frmBRein::VN_TENG, t); }, "%101", "Eign/teng."},
        {"usage-unit remark cell", 421,
         [&](const QString &t) { nyLina("0301", frmBRein::VN_ATHS, t); }, "a%b", "", 23, 14, "a b", ""},
        {"valuation-data approval cell", 421,
         [&](const QString &t) {
             SpreadGrid *g = opnaSidu(1);
             ASSERT_NE(g, nullptr);
             boxes->answer(6); // no building stage: saved all the same
             skrifa(g, frmBRein::BM_BSAG, 1, "1");
             g->setText(frmBRein::BM_SAMTH, 1, t);
             takki(Qt::Key_Down);
         },
         "%", "Samþ"},
        {"inspection mark cell", 587,
         [&](const QString &t) {
             SpreadGrid *g = opnaSkodun("E");
             ASSERT_NE(g, nullptr);
             skrifa(g, 7, 2, "4");
             g->setText(8, 2, t);
             takki(Qt::Key_Up);
         },
         "2%", "Gluggar"},
        {"garage inspection mark cell", 590,
         [&](const QString &t) {
             SpreadGrid *g = opnaSkodun("B");
             ASSERT_NE(g, nullptr);
             skrifa(g, 8, 2, "4");
             g->setText(14, 2, t);
             takki(Qt::Key_Up);
         },
         "%", "Golf"},
        {"key of the line dropped on the waste bin", 579,
         [&](const QString &t) {
             SpreadGrid *g = opnaSidu();
             ASSERT_NE(g, nullptr);
             g->setText(frmBRein::VN_RYMI, 2, t);
             boxes->answer(6);
             dragaIRusl(brein(), 2);
         },
         "%102", "Rými"},
        {"current floor-unit number from the line", 190, [&](const QString &t) { endurnumera(t); }, "%102",
         "Hæð - eining", 6, 0, {}, ";"},
        {"new floor-unit number set in the dialog", 190, [&](const QString &t) { endurnumera("0102", t); },
         "%2-03", "Ný hæð - eining", 6, 0, {}, ";"},
    };
    for (const Row &r : rows) {
        for (const auto &[c, takn] : kForbiddenChars) {
            SCOPED_TRACE(std::string(r.name) + " " + takn);
            frmBRein::unloadWindow();
            server.on(r.code).prefix().result(0);
            boxes->clear();
            SkrifaStodulinu(QString());
            server.clearLog();
            QString texti = r.texti;
            texti.replace(u'%', c);
            r.senda(texti);
            const QStringList sent = server.requestLines({r.code});
            if (r.hafnar.contains(c)) {
                EXPECT_TRUE(sent.isEmpty()) << sent.join(" | ").toStdString();
                EXPECT_EQ(boxes->texts().value(boxes->count() - 1), refusedFieldMessage(r.heiti));
            } else if (sent.size() != 1) {
                ADD_FAILURE() << "sent: " << sent.join(" | ").toStdString();
            } else {
                const QString payload = payloadOf(sent.first());
                EXPECT_EQ(korvall::test::fieldCount(payload), r.svid);
                if (c != u';') {
                    EXPECT_FALSE(payload.contains(c));
                }
                if (r.hreinsad > 0) {
                    EXPECT_EQ(FaSvid(payload, r.hreinsad), r.hreint);
                }
            }
        }
    }
}

// A floor-unit key the save refuses is refused by the delete as well, under the same
// caption: the line that was never saved is never deleted under another key either.
// A clean key goes out the same in both.
TEST_F(RequestFields, SaveAndDeleteOfALineAgreeOnItsKey)
{
    server.on(421).prefix().result(0);
    server.on(579).prefix().result(0);
    for (const QString &rymi : {QStringLiteral(";301"), QStringLiteral("0301")}) {
        SCOPED_TRACE(rymi.toStdString());
        server.clearLog();
        boxes->clear();
        nyLina(rymi);
        SpreadGrid *g = brein()->sprVNot();
        boxes->answer(6);
        dragaIRusl(brein(), 4);
        const QStringList vistad = server.requestLines({421});
        const QStringList eytt = server.requestLines({579});
        if (rymi.contains(u';')) {
            EXPECT_TRUE(vistad.isEmpty());
            EXPECT_TRUE(eytt.isEmpty());
            EXPECT_EQ(boxes->texts().filter(QStringLiteral("óleyfilegt")), QStringList(2, refusedFieldMessage("Rými")));
            EXPECT_EQ(g->value(frmBRein::VN_RYMI, 4), rymi);
        } else {
            ASSERT_EQ(vistad.size(), 1);
            EXPECT_EQ(FaSvid(vistad.first().section(u'\t', 2), 4), rymi);
            EXPECT_EQ(eytt, QStringList{"579\t0\t10020001" + rymi});
        }
    }
}

// The new floor-unit number takes no ";" however it comes in: what goes out is the
// six fields of the number change.
TEST_F(RequestFields, TheNewFloorUnitNumberTakesNoSeparator)
{
    using korvall::test::Entry;
    for (Entry how : {Entry::Typed, Entry::Pasted, Entry::Dropped}) {
        SCOPED_TRACE(korvall::test::entryName(how));
        frmBRein::unloadWindow();
        frmBRein *w = opna(usageunits::einingar());
        ASSERT_NE(w, nullptr);
        w->sprVNot()->setActiveCell(4, 2);
        server.clearLog();
        boxes->clear();
        boxes->answer(6);
        serve342(usageunits::einingar());
        server.on(190).result(0).once();
        QString synt;
        WhenModal<frmNyhaed> user([&](frmNyhaed &d) {
            d.txtPNyhaedein()->clear();
            d.txtPNyhaedein()->setFocus();
            korvall::test::enterText(d.txtPNyhaedein(), QStringLiteral(";0203"), how);
            synt = d.txtPNyhaedein()->displayedText();
            d.butBreyta()->click();
            if (d.isVisible())
                d.butTilbaka()->click();
        });
        w->butNyhaed()->click();
        settle();
        ASSERT_EQ(user.shown(), 1);
        EXPECT_FALSE(synt.contains(u';')) << synt.toStdString();
        for (const QString &lina : server.requestLines({190}))
            EXPECT_EQ(korvall::test::fieldCount(lina.section(u'\t', 2)), 6) << lina.toStdString();
    }
}

} // namespace
