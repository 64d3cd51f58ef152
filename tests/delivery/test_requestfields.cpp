// Every write request of the delivery windows whose fields a user fills, driven as the
// user drives the window, with a separator, a CR, an LF and a NUL in turn in the
// field: a free text goes out cleaned, the character a blank and the field count
// unchanged; a key is refused by the name of its field and nothing goes out.
#include "sendonfixture.h"

#include "frmafhenda.h"
#include "notandarettindi.h"
#include "requestfields.h"

#include <QPlainTextEdit>

#include <functional>

using namespace afh;
using korvall::test::userEnters;
using Row = korvall::test::FieldRow;

namespace {

void replaceComment(QPlainTextEdit *field, const QString &text)
{
    field->setFocus();
    field->clear();
    userEnters(field, text);
}

class RequestFields : public SendOn
{
protected:
    // The delivery window in a mode: the comment replaced, the mode's button clicked.
    std::function<void(const QString &)> deliveryWindow(int mode, int button)
    {
        return [this, mode, button](const QString &text) {
            EXPECT_TRUE(DeliveryWindow::open(mode, [&](frmAfhenda &w) {
                replaceComment(w.fpAth(), text);
                click(w, button);
            }));
        };
    }
    // The send-on window: the recipient typed, then act, then "Staðfesta".
    std::function<void(const QString &)> sendOn(const std::function<void(frmSenda &, const QString &)> &act)
    {
        return [this, act](const QString &text) {
            frmSenda *w = open();
            ASSERT_NE(w, nullptr);
            ASSERT_NO_FATAL_FAILURE(retype(w->txtINyrNot(), QStringLiteral("2050")));
            act(*w, text);
            confirm(w);
            frmSenda::unloadWindow();
            frmVMhl::unloadWindow();
        };
    }

    void walk(const QList<Row> &rows)
    {
        korvall::test::walkRequestFields(server, *boxes, rows, QStringLiteral("Lokið"), QStringLiteral("úttekt"));
    }
};

} // namespace

TEST_F(RequestFields, DeliveryAndSendOnFieldsAreCleanedOrRefused)
{
    Notandarettindi.AFHENDA_KVD = -1;
    Notandarettindi.AFHENDA_SYSLARA = -1;
    // No checklist before the delivery to the register keeper.
    gZuzeraduraui = 0;
    // The rights are asked of the number before the separator.
    grant(true, true, {"2050", "2060", "205"});
    // Origins and recipients are whole numbers: their fields take no ";" typed, only
    // what the window or its user list puts there; the character goes in the middle,
    // where no trimming takes it away.
    const auto origin = [](frmSenda &w, const QString &text) { w.txtIUppruni()->setText(text); };
    const QList<Row> rows = {
        {"send-on comment", 507,
         sendOn([](frmSenda &w, const QString &text) { replaceComment(w.fpAth(), text); }), "0\t2001;320100;2050;%1;", {}},
        {"send-on recipient", 507, sendOn([](frmSenda &w, const QString &text) {
             w.txtINyrNot()->setText(QStringLiteral("205") + text.mid(5, 1) + QStringLiteral("0"));
         }),
         {}, QStringLiteral("Senda til")},
        {"origin", 406, sendOn([origin](frmSenda &w, const QString &text) {
             origin(w, QStringLiteral("206") + text.mid(5, 1) + QStringLiteral("0"));
         }),
         {}, QStringLiteral("Uppruni")},
        {"delivery comment to the register keeper", 257, deliveryWindow(2, 1),
         "1\t2001;320100;0;%1;BYG;RAU;", {}},
        {"delivery comment to the district commissioner", 642, deliveryWindow(1, 2),
         "1\t2001;320100;0;%1;BYG;RAU;1;", {}},
        {"rejection comment", 897, deliveryWindow(4, 4), "0\t320100;2001;7;BYG;4711;1;%1;", {}},
        {"confirmation comment", 733, deliveryWindow(3, 3), "0\t320100;2001;;2001;108;BYG;%1;RAU;", {}},
    };
    walk(rows);
}

// Everything moved from one origin to another (875) takes the origin as a key too.
TEST_F(RequestFields, MovingEverythingRefusesAnOriginHoldingASeparator)
{
    grant(true, true, {"2050"});
    walk({{"origin of everything moved", 875, sendOn([this](frmSenda &w, const QString &text) {
               w.txtIUppruni()->setText(QStringLiteral("206") + text.mid(5, 1) + QStringLiteral("0"));
               QTest::mouseClick(w.chkuppruni(), Qt::LeftButton);
               // "Færa allt …?": Yes.
               boxes->answer(6);
           }),
           {}, QStringLiteral("Uppruni")}});
}
