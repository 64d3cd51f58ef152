// "&Staðfesta" of the base record pressed by its access key with a field still being
// typed in, and pressed by the mouse: the field is left as a click leaves it either
// way (the usage code looked up), so the server gets the same requests, the typed
// value in the save.
#include "baserecordfixture.h"

#include "frmsmhl.h"
#include "pressway.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using baserecord::Reply160;
using korvall::test::PressWay;

namespace {

class BaseRecordPressByKey : public baserecord::BaseRecord
{
};

} // namespace

TEST_F(BaseRecordPressByKey, ConfirmTakesTheFieldBeingTyped)
{
    const struct
    {
        const char *field;
        const char *typed;
        QString saved; // the save's payload
    } cases[] = {
        {"txtPNotk", "320", "559\t0\t100200;01;4455;2;1;AM;M;4;320;Einbýlishús með bílskú;2001;55;1;"},
        {"txtTexti", "Hús og bílskúr", "559\t0\t100200;01;4455;2;1;AM;M;4;310;Hús og bílskúr;2001;55;1;"},
    };
    for (const auto &k : cases) {
        QStringList logs;
        for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
            SCOPED_TRACE(std::string(k.field) + ", " + korvall::test::pressWayName(way));
            server.clearRules();
            server.on(171, "320;1;").reply({"Einbýlishús með bílskúr og meiru"});
            server.on(558).prefix().result(0);
            server.on(559).prefix().result(0);
            Reply160 part;
            part.rymi = "1";
            hub({{"01"}});
            serve(part);
            ASSERT_NE(open("01"), nullptr);
            auto *edit = c<QLineEdit>(k.field);
            focus(edit);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            korvall::test::typeText(edit, QString::fromUtf8(k.typed));
            ASSERT_EQ(QApplication::focusWidget(), edit);
            server.clearLog();
            boxes->clear();
            ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, c<QPushButton>("butNyskra")));
            QApplication::processEvents();
            logs << server.requestLines().join(QLatin1Char('\n'));
            EXPECT_TRUE(server.requestLines().contains(k.saved)) << logs.last().toStdString();
            if (frmSMhl::loaded())
                frmSMhl::unloadWindow();
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << k.field;
    }
}
