// What the register view leaves behind when it is gone: the land-parcel list's mode
// (-1) tells the parcel form only while the view shows, so a parcel form opened after
// the view asks before it drops the user's changes.
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmland.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RegisterViewLeaves : public stofn2::Stofn2ChangeTest
{
protected:
    void TearDown() override
    {
        frmLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Stofn2ChangeTest::TearDown();
    }

    // The list's "&Skoða" on parcel 123456; with a line the view shows it, without one
    // the read fails and no view opens.
    void viewFromList(bool read)
    {
        server.on(520, "123456;").reply({"321;;B;"});
        if (read)
            server.on(287, "123456;")
                .reply({QStringLiteral("0000;01;AB12    ;05.03.2024;123456;4455001;Íbúðarhúsalóð;15;2;3;x;L;2;m²;"
                                       "1200.75;38;21;7.6;01/02/2003;41;98765;05/03/2024;1;2001;2002;4500000.5;"
                                       "12.5;L123456;")})
                .once();
        else
            server.on(287, "123456;").sql(1403).once();
        korvall::land::doors().SkodaLandeign(QStringLiteral("123456"), SKODA_UR_LISTA);
    }
};

TEST_F(RegisterViewLeaves, AClosedViewLeavesTheNextParcelFormAskingBeforeItDropsChanges)
{
    const struct
    {
        const char *name;
        bool read;     // the view opened (and the user closes it), or its read failed
    } cases[] = {{"viewed and closed", true}, {"the read failed", false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        boxes.clear();
        viewFromList(k.read);
        ASSERT_EQ(frmLand::loaded() != nullptr, k.read);
        if (frmLand *view = frmLand::loaded()) {
            QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frmLand::loaded(), nullptr);
        }

        // Later the parcel is opened for change and its plot number typed over.
        ASSERT_TRUE(openParcel());
        frmStofn2::loaded()->setReitBreytt(-1);
        typeInto("txtLodnr", QStringLiteral("14"));
        const QString typed = c<QLineEdit>("txtLodnr")->text();
        boxes.clear();
        server.clearLog();
        boxes.answer(7);
        QTest::mouseClick(c<QPushButton>("butTilbaka"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{"Hætta við breytingar ?"});
        EXPECT_EQ(frmStofn2::loaded(), window) << "No keeps the form with the change";
        EXPECT_EQ(c<QLineEdit>("txtLodnr")->text(), typed);
        EXPECT_TRUE(requests().isEmpty()) << requests().join('\n').toStdString();
        frmStofn2::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While the view shows, its mode is there for the parcel form it hands on.
TEST_F(RegisterViewLeaves, AnOpenViewKeepsItsMode)
{
    viewFromList(true);
    ASSERT_NE(frmLand::loaded(), nullptr);
    EXPECT_EQ(gAdgerdKodi, SKODA_UR_LISTA);
}

} // namespace
