// "&Staðfesta" of the parcel form pressed by its access key with a field still being
// typed in, and pressed by the mouse: the field is left as a click leaves it either
// way (a usage code looked up), so the server gets the same requests, the typed value
// in the parcel's save.
#include "test_stofn2_changefixture.h"

#include "frmstofn2.h"
#include "pressway.h"
#include "sharedstate.h"
#include "faerslur.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvall::test::PressWay;

namespace {

class ParcelFormPressByKey : public stofn2::Stofn2ChangeTest
{
};

} // namespace

TEST_F(ParcelFormPressByKey, ConfirmTakesTheFieldBeingTyped)
{
    const struct
    {
        const char *field;
        const char *typed;
        const char *inSave; // part of the parcel's save (638)
    } cases[] = {
        {"txtFFlmal", "1712,5", ";1712,5;"},
        {"txtINotk", "16", ";16;Sumarhúsalóð;"}, // left, its usage text looked up
    };
    for (const auto &k : cases) {
        QStringList logs;
        for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
            SCOPED_TRACE(std::string(k.field) + ", " + korvall::test::pressWayName(way));
            server.clearRules();
            baseRules();
            server.on(200, "1000;01;S;").reply({"Kópavogur"});
            server.on(390).prefix().result(100); // no fee decision registered
            server.on(638).prefix().reply({"4455201;"});
            server.on(854).result(88);
            server.on(796).reply({"4711;"});
            server.on(171, "16;1;").reply({"Sumarhúsalóð"});
            korvall::test::setShared(gMalsnr, 0);
            ASSERT_NE(openParcel(), nullptr);
            activateMain();
            auto *edit = c<QLineEdit>(k.field);
            ASSERT_NE(edit, nullptr);
            edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            korvall::test::typeText(edit, QString::fromUtf8(k.typed));
            ASSERT_EQ(QApplication::focusWidget(), edit);
            server.clearLog();
            boxes.clear();
            ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, c<QPushButton>("butLandnr_2")));
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            logs << server.requestLines().join(QLatin1Char('\n'));
            const QStringList saved = server.requestLines({638});
            ASSERT_EQ(saved.size(), 1) << logs.last().toStdString();
            EXPECT_TRUE(saved.first().contains(QString::fromUtf8(k.inSave))) << logs.last().toStdString();
            if (frmStofn2::loaded())
                frmStofn2::unloadWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window = nullptr;
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << k.field;
    }
}
