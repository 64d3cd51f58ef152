// The hub's settlement view (frmUppgj, "Skoða uppgjör") works on the hub's parcel, not
// on the land-parcel list's selection: with the hub of L200102 taken into the working
// database and the list's other row (L200101) looked at meanwhile ("Skoða"), Alt+D on a
// link row of the view deletes it from L200102.
#include "ownwork.h"
#include "frmuppgj.h"

namespace ownwork {

TEST_F(OwnWork, TheHubsSettlementViewDeletesALinkRowOfItsOwnParcelWhateverTheListSelected)
{
    ASSERT_NO_FATAL_FAILURE(startCell(QStringLiteral(
        "when 790 prefix \"200102;%;\"\n"
        "  reply 2301401;\n"
        "  reply &&&&;\n"
        "when 271 prefix \"200102;%;\"\n"
        "  reply 2301401;01-0001;Z;112,5;X;62,5;2301401;1;\n"
        "when 611 prefix \"Delete from tmat:tengi\"\n"
        "  status result=0\n")));
    // The base record with a change, kept open as the list comes to the front (its fee
    // not decided: its closing question keeps it), and the hub with it.
    QWidget *base = openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
    ASSERT_TRUE(base);
    retype(base, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
    // "Skoða" on the list's other row: its register view comes to the front.
    frmVLand *list = listOnOtherRow();
    ASSERT_TRUE(list);
    QTest::mouseClick(list->Command3(), Qt::LeftButton);
    settle();
    ASSERT_EQ(gLandnr, kOther) << "the list's \"Skoða\" did not move the selection";
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_TRUE(hub);
    front(hub);
    server.clearLog();
    int shown = 0;
    korvall::test::WhenModal<frmUppgj> view([&](frmUppgj &w) {
        ++shown;
        korvall::SpreadGrid *g = w.sprSkoda();
        g->setFocus();
        g->setActiveCell(1, 1);
        QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
        w.reject();
    });
    press(hub, "Command1");
    ASSERT_EQ(shown, 1) << "the settlement view did not open; boxes: "
                        << boxes->texts().join(QLatin1String(" | ")).toStdString();
    QStringList deletes;
    for (const korvall::fake::LoggedRequest &r : server.requests())
        if (r.code == 611)
            deletes << r.payload;
    EXPECT_EQ(deletes, QStringList{QStringLiteral("Delete from tmat:tengi Where landnr = 200102 and fnum = 2301401 and "
                                                  "mhlnr='01' and haed='00' and ein='01'")});
}

} // namespace ownwork
