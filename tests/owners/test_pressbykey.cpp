// The owners' confirmations pressed by their access key with a field still being typed,
// and pressed by the mouse: the link-record window's "Stað&festa" of a common part and
// the owner dialog's "&Staðfesta". The server gets the same requests either way, the
// typed value in them.
#include "linkrecordfixture.h"
#include "test_ownerdialogfixture.h"

#include "frmtengi.h"
#include "inseig.h"
#include "pressway.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using korvall::test::PressWay;

namespace {

class LinkRecordPressByKey : public tengi::LinkRecordWindow
{
};

} // namespace

TEST_F(LinkRecordPressByKey, ConfirmTakesTheCommonPartBeingTyped)
{
    QStringList logs;
    for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
        SCOPED_TRACE(korvall::test::pressWayName(way));
        server.clearRules();
        serveParcel();
        server.on(352, tengi::kLandnr + ";010001;").reply({"01-0101;Íbúð;2301501;"});
        server.on(787);
        server.on(522);
        open();
        grid("sprStengi")->setActiveCell(1, 3);
        QTest::mouseClick(button("butTengja"), Qt::LeftButton);
        window()->findChild<QRadioButton *>("optAdferd_0")->setChecked(true);
        auto *edit = window()->findChild<QLineEdit *>("txtSameign");
        ASSERT_NE(edit, nullptr);
        QApplication::setActiveWindow(edit->window());
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "01-0002");
        ASSERT_EQ(QApplication::focusWidget(), edit);
        server.clearLog();
        boxes->clear();
        ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, button("Command3")));
        QApplication::processEvents();
        logs << server.requestLines().join(QLatin1Char('\n'));
        EXPECT_EQ(sent({522}), QStringList{"522\t0\t100230;01;00;02;J;"}) << logs.last().toStdString();
    }
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString());
}

namespace {

class OwnerDialogPressByKey : public eigandi::OwnerDialog
{
};

} // namespace

// "&Staðfesta" of the owner dialog with the share or the identity number still being
// typed: the field is left as a click leaves it (the name looked up), the same record
// sent.
TEST_F(OwnerDialogPressByKey, ConfirmTakesTheFieldBeingTyped)
{
    const struct
    {
        const char *name;
        bool shareOpen; // else the identity number's edit is open
        QString inRecord;
    } cases[] = {
        {"the share", true, ";Nýr Eigandi,ehf;12,5000;"},
        {"the identity number", false, ";207;0101302989;Nýr Eigandi,ehf;"},
    };
    for (const auto &k : cases) {
        QStringList logs;
        for (const PressWay way : {PressWay::Mouse, PressWay::AccessKey}) {
            SCOPED_TRACE(std::string(k.name) + ", " + korvall::test::pressWayName(way));
            server.clearRules();
            nyrEigandi(0);
            slaInn("PICeignr", "7");
            lykill(Qt::Key_Return);
            server.clearLog();
            slaInn("PICkt", eigandi::kKennitala);
            if (k.shareOpen) {
                lykill(Qt::Key_Return);
                slaInn("PICepros", "12,5");
            }
            ASSERT_NO_FATAL_FAILURE(korvall::test::pressAs(way, dialog->findChild<QPushButton *>("Command1")));
            QCoreApplication::processEvents();
            logs << server.requestLines().join(QLatin1Char('\n'));
            const QStringList record = sent({552});
            ASSERT_EQ(record.size(), 1) << logs.last().toStdString();
            EXPECT_TRUE(record.first().contains(k.inRecord)) << logs.last().toStdString();
            if (dialog)
                delete dialog;
        }
        ASSERT_EQ(logs.size(), 2);
        EXPECT_EQ(logs.at(1).toStdString(), logs.at(0).toStdString()) << k.name;
    }
}
