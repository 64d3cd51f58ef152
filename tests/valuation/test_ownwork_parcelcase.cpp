// The parcel form works under its own parcel's case, never another's: L910101's form,
// opened from the land-parcel list while the hub of L200102 works under case 4711 (that
// parcel's), records nothing under 4711, nor under 4822 after the hub has closed and
// another parcel's take has made that parcel's case the current one. L910101 has no
// case of its own and stands in no address register: its confirmation records no update.
#include "ownwork.h"

namespace ownwork {

TEST_F(OwnWork, TheParcelFormRecordsNothingUnderAnotherParcelsCase)
{
    ASSERT_NO_FATAL_FAILURE(startCell(QString()));
    // The base record with a change keeps the hub open as the list comes to the front.
    QWidget *base = openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
    ASSERT_TRUE(base);
    retype(base, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
    frmStofn2 *form = parcelForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(frmVMhl::loaded()) << "the hub closed as the list came to the front";
    retype(form, "txtFFlmal", QStringLiteral("820"));

    // The hub closed, the other parcel's hub taken: its case is the current one.
    ASSERT_TRUE(otherHubAlone());
    takeOther();
    ASSERT_EQ(caseAfterTake, 4822);
    ASSERT_EQ(frmStofn2::loaded(), form) << "the form did not stay open";

    server.clearLog();
    boxes->clear();
    front(form);
    press(form, "butLandnr_2");
    QStringList log, cases;
    for (const korvall::fake::LoggedRequest &r : server.requests()) {
        log << logLine(r);
        if (r.code == 848 || r.code == 843)
            cases << QStringLiteral("%1 %2").arg(r.code).arg(r.payload.section(QLatin1Char(';'), 0, 1));
    }
    EXPECT_EQ(cases, QStringList()) << "sent: " << log.join(QLatin1String(" | ")).toStdString()
                                    << "; boxes: " << boxes->texts().join(QLatin1String(" | ")).toStdString();
    for (const QString &line : log)
        EXPECT_FALSE(line.contains(QLatin1String("4711;")) || line.contains(QLatin1String("4822;"))) << line.toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral(" 638 910101;")).size() == 1) << log.join(QLatin1String(" | ")).toStdString();
}

} // namespace ownwork
