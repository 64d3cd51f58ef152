// "Stað&festa" of the link-record window's common-part panel pressed by its access key
// with the common part still being typed in its field, and pressed by the mouse: the
// server gets the same requests either way, the typed part in the link.
#include "linkrecordfixture.h"

#include "frmtengi.h"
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
        button("butTengja")->click();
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
