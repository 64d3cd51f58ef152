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
#include "typing.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dateedit.h"

#include <algorithm>
#include <functional>

using korvall::test::WhenModal;
namespace kr = korvall::reports;

namespace {

const QChar kBad[] = {u';', u'\r', u'\n', QChar(u'\0')};

QString shown(QChar c)
{
    switch (c.unicode()) {
    case u';': return QStringLiteral("';'");
    case u'\r': return QStringLiteral("CR");
    case u'\n': return QStringLiteral("LF");
    default: return QStringLiteral("NUL");
    }
}

// Puts text into a field as a user does: typed, a line end by the Enter key where the
// field takes one, anything no key gives pasted.
void userEnters(QWidget *field, const QString &text)
{
    const bool lines = qobject_cast<QPlainTextEdit *>(field) != nullptr;
    for (const QChar c : text) {
        if (lines && (c == u'\n' || c == u'\r'))
            QTest::keyClick(field, Qt::Key_Return);
        else if (c == u';' || c.unicode() >= u' ')
            korvall::test::typeText(field, QString(c));
        else
            korvall::test::pasteText(field, QString(c));
    }
}

struct Row
{
    const char *name;
    int code;
    // Puts the text into the field and presses the button that sends.
    std::function<void(const QString &)> enterAndSend;
    // Cleaned: "flag<TAB>payload", "%1" standing for the text sent. Refused: empty.
    QString payload;
    // Refused: the field's name in the message.
    QString label;
};

class RequestFields : public parcelpapers::ParcelPapers
{
protected:
    void walk(const QList<Row> &rows)
    {
        for (const Row &row : rows) {
            for (const QChar c : kBad) {
                SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromUtf8(row.name), shown(c)).toStdString());
                server.clearLog();
                boxes->clear();
                row.enterAndSend(QStringLiteral("01") + c + QStringLiteral("9 x"));
                const QStringList sent = server.requestLines({row.code});
                if (row.label.isEmpty()) {
                    const QString payload = row.payload.arg(QStringLiteral("01 9 x"));
                    EXPECT_EQ(sent, QStringList{QStringLiteral("%1\t%2").arg(row.code).arg(payload)});
                    if (!sent.isEmpty()) {
                        EXPECT_EQ(korvall::test::fieldCount(sent.first()), korvall::test::fieldCount(payload));
                    }
                } else {
                    EXPECT_EQ(sent, QStringList());
                    const QString message = QStringLiteral("Reitur „") + row.label
                        + QStringLiteral("“ inniheldur óleyfilegt tákn");
                    const auto told = std::find_if(boxes->shown().begin(), boxes->shown().end(),
                                                   [&](const korvall::test::ShownBox &b) { return b.text == message; });
                    ASSERT_NE(told, boxes->shown().end()) << boxes->texts().join(u'\n').toStdString();
                    EXPECT_EQ(told->style, 48);
                }
            }
        }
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
        gGagnagrunnur = 1;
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
