// The kept-window table (test_ownwork.cpp) for the hub itself: a part window opened
// from the hub of L200102 taken into the working database, with a change, kept open as
// the land-parcel list comes to the front, then a road that moves the selection, the
// hub or the case, then the part window's own close, which reloads the hub. The hub
// must still show the parcel it holds, head and parts alike, in its own mode; the
// reload names no other parcel; and its release ("&Hætta við skráningu") asks about and
// releases that parcel under that parcel's case, or is not offered when the hub holds
// a parcel not taken.
#include "ownwork.h"
#include "hubreleasewalk.h"

namespace ownwork {

namespace {

// What the parcel's release writes under its case (the event log 733, the case out of
// the working database 846 and marked cancelled 797); the release itself and its
// transaction are the demo's.
const QString kReleaseRules = QStringLiteral(
    "when 733 prefix \"200102;\"\n"
    "  status result=0\n"
    "when 846 \"4711;\"\n"
    "  status result=0\n"
    "when 797 prefix \"4711;\"\n"
    "  status result=0\n"
    // The own unit 2301401 saved as it is.
    "when 576 prefix \"2301401;200102;\"\n"
    "  status result=0\n");

// A part window whose close reloads the hub: opened with a change and kept, then closed
// as the user closes it.
struct PartWindow
{
    const char *name;
    std::function<QWidget *(OwnWork &)> open;
    std::function<QWidget *()> loaded;
    std::function<void(OwnWork &, QWidget *)> close;
};

// A road walked while the part window is kept, and the parcel the hub holds after it.
struct HubRoad
{
    const char *name;
    std::function<void(OwnWork &)> walk;
    QString hubParcel;
};

std::vector<PartWindow> partWindows()
{
    return {
        {"the base record (frmSMhl), its fee not decided, confirmed",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
             if (w)
                 t.retype(w, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
             return w;
         },
         [] { return frmSMhl::loaded(); },
         [](OwnWork &t, QWidget *w) { t.confirmBaseRecord(w); }},
        {"the building part (frmSBygg), under the base record kept, \"Til baka\"",
         [](OwnWork &t) -> QWidget * {
             QWidget *w = t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); });
             if (!w)
                 return nullptr;
             t.retype(w, "txtFUtvm2", QStringLiteral("150"));
             if (!t.baseRecordOnTop())
                 return nullptr;
             return frmSBygg::loaded();
         },
         [] { return frmSBygg::loaded(); }, [](OwnWork &t, QWidget *w) { t.press(w, "butTilbaka"); }},
        {"the unit (FastMynd), under the base record kept, \"Staðfesta\"",
         [](OwnWork &t) -> QWidget * {
             if (!t.openOwnUnit())
                 return nullptr;
             if (!t.baseRecordOnTop())
                 return nullptr;
             return FastMynd::loaded();
         },
         [] { return FastMynd::loaded(); }, [](OwnWork &t, QWidget *w) { t.press(w, "OkCMD"); }},
    };
}

std::vector<HubRoad> hubRoads()
{
    std::vector<HubRoad> out{
        {"no road", [](OwnWork &) {}, kOwn},
        {"the land-parcel list's \"Skoða\" on another row",
         [](OwnWork &t) { t.viewOtherRow(); },
         kOwn},
        {"the land-parcel list's \"Ný landeign\" answered No",
         [](OwnWork &t) {
             frmVLand *list = frmVLand::loaded();
             auto *nyLod = list ? list->findChild<QPushButton *>(QStringLiteral("butStofnhl")) : nullptr;
             if (!nyLod || !nyLod->isVisible() || !nyLod->isEnabled()) {
                 ADD_FAILURE() << "the list offers no \"Ný landeign\"";
                 return;
             }
             t.front(list);
             t.boxes->answer(7);
             QTest::mouseClick(nyLod, Qt::LeftButton);
             t.settle();
             if (!t.boxes->texts().join(QLatin1Char('|')).contains(QStringLiteral("óútvísaðar landeignir")))
                 ADD_FAILURE() << "\"Ný landeign\" asked nothing";
             if (frmStofn2::loaded() && frmStofn2::loaded()->isVisible())
                 ADD_FAILURE() << "answered No, yet the parcel form opened";
         },
         kOwn},
    };
    for (const TakeRefusal &r : kTakeRefusals)
        out.push_back({r.name, [r](OwnWork &t) { t.takeOtherRefused(r); }, kOther});
    return out;
}

bool sentOn(const korvall::fake::LoggedRequest &r, int code, const QString &start)
{
    return r.code == code && r.payload.startsWith(start);
}

} // namespace

TEST_F(OwnWork, APartWindowsCloseReloadsOnlyTheHubOfItsOwnParcelAndTheHubReleasesThatParcelUnderItsCase)
{
    for (const PartWindow &win : partWindows()) {
        for (const HubRoad &road : hubRoads()) {
            SCOPED_TRACE(std::string(win.name) + " × " + road.name);
            endCell();
            ASSERT_NO_FATAL_FAILURE(startCell(QString()));
            QWidget *window = win.open(*this);
            ASSERT_TRUE(window && window->isVisible()) << "the window did not open";
            settle();
            frmVLand *list = frmVLand::loaded();
            ASSERT_TRUE(list);
            front(list);
            ASSERT_EQ(win.loaded(), window) << "the list's activation closed the window";

            road.walk(*this);
            settle();
            if (win.loaded() != window || !window->isVisible()) {
                ADD_FAILURE() << "the road closed the window; boxes: "
                              << boxes->texts().join(QLatin1String(" | ")).toStdString();
                continue;
            }

            // The part window's close, under the demo's rules and the release's.
            QString error;
            ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules + kReleaseRules))
                << error.toStdString();
            server.clearLog();
            boxes->clear();
            front(window);
            win.close(*this, window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
            if (win.loaded() == window && window->isVisible()) {
                QStringList sent;
                for (const korvall::fake::LoggedRequest &r : server.requests())
                    sent << logLine(r);
                ADD_FAILURE() << "the window did not close; boxes: "
                              << boxes->texts().join(QLatin1String(" | ")).toStdString()
                              << "; sent: " << sent.join(QLatin1String(" | ")).toStdString();
                continue;
            }
            QStringList closeLog;
            for (const korvall::fake::LoggedRequest &r : server.requests())
                closeLog << logLine(r);

            // The hub holds the parcel it held before the close, in its own mode: its
            // head, its tag and every part it lists are that parcel's.
            const bool taken = road.hubParcel == kOwn;
            frmVMhl *hub = frmVMhl::loaded();
            ASSERT_TRUE(hub) << "no hub after the close";
            EXPECT_EQ(hub->landnr(), road.hubParcel) << "the close moved the hub; sent: "
                                                     << closeLog.join(QLatin1String(" | ")).toStdString();
            EXPECT_EQ(hub->txtPLandnr()->text(), QStringLiteral("L") + hub->landnr())
                << "the head shows another parcel than the hub's tag";
            EXPECT_EQ(hub->vinnuhamur(), taken) << "the hub's mode after the close; sent: "
                                                << closeLog.join(QLatin1String(" | ")).toStdString();
            EXPECT_EQ(hub->butHenda()->isVisible(), taken) << "the release offered for a parcel not taken";
            for (const korvall::fake::LoggedRequest &r : server.requests())
                if (r.code == 660 && !(taken && r.payload == QStringLiteral("1;") + kOwn + QLatin1Char(';')))
                    ADD_FAILURE() << "the close reloaded the hub with " << logLine(r).toStdString();
            if (!taken || !hub->butHenda()->isVisible())
                continue;

            // The release: the parcel the hub shows, under its case, on the working
            // database, then the link back to the register.
            server.clearLog();
            boxes->clear();
            front(hub);
            // The parcel's group log shows on the way: its link undone, the linked
            // parcel released along.
            korvall::test::releaseHubParcel(*boxes);
            settle();
            QStringList log;
            for (const korvall::fake::LoggedRequest &r : server.requests())
                log << logLine(r);
            const std::string sent = log.join(QLatin1String(" | ")).toStdString();
            ASSERT_GE(boxes->count(), 1) << "the release asked nothing";
            EXPECT_TRUE(boxes->shown().first().text.contains(QStringLiteral("(L") + kOwn + QLatin1Char(')')))
                << "the release asked: " << boxes->shown().first().text.toStdString();
            const QList<korvall::fake::LoggedRequest> released = server.requests();
            const auto has = [&](int code, const QString &start) {
                return std::any_of(released.cbegin(), released.cend(), [&](const korvall::fake::LoggedRequest &r) {
                    return sentOn(r, code, start) && r.database == QStringLiteral("1");
                });
            };
            EXPECT_TRUE(has(733, kOwn + QLatin1Char(';'))) << "no event logged for L200102; sent: " << sent;
            EXPECT_TRUE(has(580, kOwn + QStringLiteral(";2001;1;"))) << "L200102 not released; sent: " << sent;
            EXPECT_TRUE(has(846, QString::number(kOwnCase) + QLatin1Char(';'))) << "its case not closed; sent: " << sent;
            EXPECT_TRUE(has(797, QString::number(kOwnCase) + QStringLiteral(";Hætt við;G;")))
                << "its case not cancelled; sent: " << sent;
            for (const korvall::fake::LoggedRequest &r : released) {
                if (r.code == 733 && !r.payload.contains(QLatin1Char('(') + QString::number(kOwnCase) + QLatin1Char(')')))
                    ADD_FAILURE() << "an event logged under another case: " << logLine(r).toStdString();
                if ((r.code == 846 || r.code == 797) && !r.payload.startsWith(QString::number(kOwnCase) + QLatin1Char(';')))
                    ADD_FAILURE() << "another case ended: " << logLine(r).toStdString();
                if ((r.code == 733 || r.code == 580 || r.code == 846 || r.code == 797) && r.database != QStringLiteral("1"))
                    ADD_FAILURE() << "a release write off the working database: " << logLine(r).toStdString();
            }
            hub = frmVMhl::loaded();
            EXPECT_TRUE(hub && !hub->vinnuhamur()) << "the release left the hub in working mode";
            EXPECT_EQ(gMalsnr, 0) << "the release left its case current";
        }
    }
}

} // namespace ownwork
