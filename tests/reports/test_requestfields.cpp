// The requests of a parcel's paper windows whose fields a user fills, driven as the
// user drives the window, with a separator, a CR, an LF and a NUL in turn in the
// field: a free text goes out cleaned, the character a blank and the field count
// unchanged; a key is refused by the name of its field and nothing goes out.
#include "frmathugasemd.h"
#include "frmbyggskjol.h"
#include "frmvelja.h"
#include "frmvidhengi.h"
#include "parcelpapersfixture.h"
#include "reportsdoors.h"
#include "requestfields.h"
#include "sharedstate.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "dateedit.h"

#include <functional>

using korvall::test::userEnters;
using korvall::test::WhenModal;
using Row = korvall::test::FieldRow;
namespace kr = korvall::reports;

namespace {

class RequestFields : public parcelpapers::ParcelPapers
{
protected:
    void walk(const QList<Row> &rows)
    {
        korvall::test::walkRequestFields(server, *boxes, rows, QStringLiteral("01"), QStringLiteral("9 x"));
    }
};

} // namespace

TEST_F(RequestFields, ParcelPaperFieldsAreCleanedOrRefused)
{
    server.on(656).reply({});
    server.on(315, "TEGBYGGSKJOL;").reply({"TEI;Teikning;", "SKY;Skýrsla;"});
    server.on(348).reply({});
    // The unit picker's part number: a key of the unit list, typed in a plain field.
    const auto partNumber = [](const QString &text) {
        korvall::test::setShared(gGagnagrunnur, 1);
        frmVidhengi w;
        w.undirbua(QStringLiteral("330200"), QStringLiteral("Hlíðarendi"), QString());
        w.show();
        userEnters(w.txtmhlnr(), text);
        WhenModal<frmVelja> picker([](frmVelja &p) { p.cmdHaetta()->click(); });
        w.cmdFinnaMatsein()->click();
        EXPECT_EQ(picker.shown(), 0);
    };
    // A new comment: "Skrá nýja", the text, "Staðfesta".
    const auto comment = [](const QString &text) {
        WhenModal<frmAthugasemd> user([&](frmAthugasemd &w) {
            w.cmdskra()->click();
            userEnters(w.txtAth(), text);
            w.cmdskra()->click();
            w.Command1()->click();
        });
        kr::doors().frmAthugasemd(QStringLiteral("G330200"), QStringLiteral("L330200"));
        EXPECT_EQ(user.shown(), 1);
    };
    // A new building document's explanation.
    const auto explanation = [](const QString &text) {
        WhenModal<frmByggSkjol> user([&](frmByggSkjol &w) {
            w.cmdTabbi()->click();
            w.cmdHreinsa()->click();
            w.lstTegund()->setCurrentIndex(2);
            w.DatDag()->setDate(QDate(2024, 6, 5));
            userEnters(w.txtSkyring(), text);
            w.cmdStadfesta()->click();
            w.cmdTilbaka()->click();
        });
        kr::doors().frmByggSkjol(QStringLiteral("G330200"), QStringLiteral("G330200"), false);
        EXPECT_EQ(user.shown(), 1);
    };
    walk({
        {"unit list's part number", 249, partNumber, {}, QStringLiteral("Mhlnr")},
        {"comment", 655, comment, "1\t330200;5;%1;0;", {}},
        {"building document's explanation", 347, explanation, "0\t0;330200;SKY;05.06.2024;5;%1;", {}},
    });
}
