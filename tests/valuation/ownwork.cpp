/*
 * Checks that a window left open still saves to its own parcel in the working database, whatever
 * the user did elsewhere meanwhile. roads lists those detours; walk crosses them with the windows
 * it is given, starts each pair afresh and passes a window that survived to saveAndCheck. That
 * method runs the window's save and holds the logged requests against the writes the window
 * declares. Most mismatches are added as failures without stopping, so one run can report several
 * pairs.
 */
#include "ownwork.h"

namespace ownwork {

// A window inside the workspace shows its title on the frame around it, so the frame is asked
// first. "[*]" is Qt's mark for unsaved changes, which windowTitle returns as it stands. With no
// title left, the object name is used.
QString captionOf(const QWidget *w)
{
    const auto *frame = qobject_cast<const QMdiSubWindow *>(w->parentWidget());
    QString text = frame ? frame->windowTitle() : w->windowTitle();
    text.remove(QLatin1String("[*]"));
    return text.isEmpty() ? w->objectName() : text;
}

QString logLine(const korvall::fake::LoggedRequest &r)
{
    const QString db = r.database.isEmpty() ? QStringLiteral("-") : r.database;
    // The payload goes in last, so a percent sign with a digit inside it is not taken for a place
    // to fill. A request on database 1 begins "[db1]", one without a database "[db-]".
    return QStringLiteral("[db%1] %2 %3").arg(db).arg(r.code).arg(r.payload);
}

// The roads, each from the kept window's state.
std::vector<Road> roads()
{
    // A road is a name for the failure text and a step on the fixture. Two flags may follow: the
    // first has walk compare the case before and after a refused take, the second leaves the road
    // out for a parcel-form window.
    std::vector<Road> out{
        {"no road (the save as soon as it was kept)", [](OwnWork &) {}},
        {"the land-parcel list's \"Matshlutar\" on another row", [](OwnWork &t) { t.otherHub(); }},
        {"the land-parcel list's \"Skoða\" on another row",
         [](OwnWork &t) { t.viewOtherRow(); }},
        {"the hub closed, another parcel's hub taken (\"&Vinnugrunnur\")",
         [](OwnWork &t) {
             // When the other hub could not be brought up alone there is nothing to take, so the
             // road ends here and the save is still checked.
             if (t.otherHubAlone())
                 t.takeOther();
         }},
    };
    for (const TakeRefusal &r : kTakeRefusals) {
        // Each refusal makes a road of its own. The search after it sends further requests, so the
        // save is tried after more than the refusal alone.
        out.push_back({r.thenSearch,
                       [r](OwnWork &t) {
                           if (!t.otherHubAlone())
                               return;
                           t.takeOtherRefused(r);
                           t.search();
                       },
                       true});
    }
    out.push_back({"the hub closed, another parcel's hub taken and released (\"&Hætta við skráningu\")",
                   [](OwnWork &t) {
                       if (!t.otherHubAlone())
                           return;
                       t.takeOther();
                       frmVMhl *hub = frmVMhl::loaded();
                       // The visible release button is the sign that the parcel was taken. Without
                       // this check a take that failed would pass for one that was released.
                       if (!hub || !hub->butHenda()->isVisible()) {
                           ADD_FAILURE() << "the other parcel was not taken";
                           return;
                       }
                       // The answer is queued before the click, because the box opens while the
                       // click is still being handled.
                       t.boxes->answer(6);
                       QTest::mouseClick(hub->butHenda(), Qt::LeftButton);
                       t.settle();
                   }});
    out.push_back({"the search window's \"Leita\"", [](OwnWork &t) { t.search(); }});
    out.push_back({"the merger's parcel picker (\"Bæta við\" from L910101's parcel form)", [](OwnWork &t) {
                       frmStofn2 *form = t.parcelForm();
                       if (!form)
                           return;
                       // "Sa&meina landeignir", "Bæta við": the picker's search for 200103,
                       // its row taken; the merger then left by "Til baka".
                       korvall::test::WhenShownNamed search("frmLeit2", [](QWidget &w) {
                           auto &leit = static_cast<frmLeit2 &>(w);
                           korvall::test::typeText(leit.txtPLandnr(), QStringLiteral("200103"));
                           QTest::mouseClick(leit.butLeita(), Qt::LeftButton);
                           // A search refused leaves the picker: the user closes it.
                           if (w.isVisible())
                               w.close();
                       });
                       korvall::test::WhenShownNamed picker("frmVLand2", [](QWidget &w) {
                           auto &p = static_cast<frmVLand2 &>(w);
                           p.sprLand()->setActiveCell(4, 1);
                           QTest::mouseClick(p.Command1(), Qt::LeftButton);
                       });
                       // The three watchers must stand before the press below: the merger is
                       // modal, and the search and the picker come up while its first button is
                       // being clicked. They are locals of this step, so their counts are read
                       // before it returns.
                       korvall::test::WhenModal<frmSamruni> merger([](frmSamruni &w) {
                           QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdBaetaVid")), Qt::LeftButton);
                           QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
                       });
                       t.press(form, "cmdSameina");
                       EXPECT_EQ(merger.shown(), 1) << "the merger did not open";
                       EXPECT_EQ(search.shown(), 1) << "the picker did not open";
                   },
                   false, true});
    out.push_back({"the garage's table, its register view (\"Skoða í Fasteignaskrá\") in front", [](OwnWork &t) {
                       // The garage's part carries the table flag: "&Skráning" opens its table.
                       QWidget *table = t.openFromHub(Bilskur, "butSkra", [] { return frmNyRein::loaded(); });
                       // The texts of the boxes go into the failure, since a message box is the
                       // likely trace of an opening that was turned down.
                       if (!table) {
                           ADD_FAILURE() << "the garage's table did not open; boxes: "
                                         << t.boxes->texts().join(QLatin1String(" | ")).toStdString();
                           return;
                       }
                       QTest::mouseClick(frmNyRein::loaded()->skraningILF(), Qt::LeftButton);
                       t.settle();
                       if (frmNyRein2 *view = frmNyRein2::loaded())
                           t.front(view);
                       else
                           ADD_FAILURE() << "the register view did not open";
                   },
                   false, true});
    return out;
}

void OwnWork::walk(const std::vector<Window> &windows)
{
    for (const Window &win : windows) {
        for (const Road &road : roads()) {
            if (win.parcelForm && road.notForParcelForm)
                continue;
            SCOPED_TRACE(std::string(win.name) + " × " + road.name);
            // The previous pair is cleared away here and not at the bottom, because a pair can
            // leave the loop body early through continue. The last pair is therefore still
            // standing when walk returns.
            endCell();
            // A failed assertion here or below ends the whole walk, not just this pair; failures
            // added after the road let the next pair run.
            ASSERT_NO_FATAL_FAILURE(startCell(win.keepRules));
            QWidget *window = win.open(*this);
            ASSERT_TRUE(window && window->isVisible()) << "the window did not open";
            settle();

            // The list comes to the front: the window's closing question keeps it.
            frmVLand *list = frmVLand::loaded();
            ASSERT_TRUE(list);
            front(list);
            // The window must have outlived the mere change of focus, or the check after the road
            // would blame the road for it.
            ASSERT_EQ(win.loaded(), window) << "the list's activation closed the window";

            // From here on the log and the boxes belong to the road alone.
            server.clearLog();
            boxes->clear();
            // -1 stands for no take recorded. The comparison after the road runs only if the first
            // value was set: 2 before and 0 after is a failure, -1 before is passed over.
            caseBeforeTake = caseAfterTake = -1;
            road.walk(*this);
            settle();
            const QStringList roadBoxes = boxes->texts();
            if (road.takeRefused && caseBeforeTake >= 0 && caseAfterTake != caseBeforeTake)
                ADD_FAILURE() << "the take that did not happen left the case " << caseAfterTake << ", not the "
                              << caseBeforeTake << " it found";
            // The pointers are compared first: a closed window may already be freed, and isVisible
            // is asked only while it is still the loaded one. A window closed and opened anew at
            // another address counts as closed too.
            if (win.loaded() != window || !window->isVisible()) {
                ADD_FAILURE() << (win.loaded() == window ? "the road hid the window" : "the road closed the window")
                              << "; boxes: "
                              << roadBoxes.join(QLatin1String(" | ")).toStdString();
                // There is no window left to save from, so the next road begins.
                continue;
            }
            // Whatever the road sent, and wherever it left the link, the window's own save
            // goes to the window's own database.
            saveAndCheck(win, window);
        }
    }
}

void OwnWork::saveAndCheck(const Window &win, QWidget *window, bool everyRequest)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules)) << error.toStdString();
    server.clearLog();
    boxes->clear();
    // A hub left on another parcel taken into the working database is that parcel's:
    // the save works on the window's own parcel and leaves it so, the link with it.
    frmVMhl *hub = frmVMhl::loaded();
    // Noted before the save, which may move the hub. It stays empty without a hub, in the
    // register's view or on the window's own parcel, and the check after the save is then skipped.
    const QString otherTaken =
        hub && hub->vinnuhamur() && hub->landnr() != kOwn ? hub->landnr() : QString();
    front(window);
    win.save(*this, window);
    // Copied straight after the save, so nothing sent during the checks can slip in.
    const QList<korvall::fake::LoggedRequest> saved = server.requests();
    if (!otherTaken.isEmpty()) {
        // The hub is fetched again, as the save may have closed or replaced the one the old
        // pointer names.
        hub = frmVMhl::loaded();
        if (!hub || hub->landnr() != otherTaken || !hub->vinnuhamur() || gGagnagrunnur != 1)
            ADD_FAILURE() << "the save left L" << otherTaken.toStdString() << "'s hub "
                          << (hub && hub->landnr() == otherTaken && !hub->vinnuhamur() ? "in the register's view"
                                                                                    : "gone or moved")
                          << ", the link on database " << gGagnagrunnur;
    }
    QStringList log;
    for (const korvall::fake::LoggedRequest &r : saved)
        log << logLine(r);
    // Each request with a declared code must fit, not just one of them: if a code goes out twice,
    // once on database 1 and once on another, the second is a failure. A code that was not sent at
    // all is reported separately.
    for (const Write &w : win.writes) {
        bool found = false;
        for (const korvall::fake::LoggedRequest &r : saved) {
            if (r.code != w.code)
                continue;
            found = true;
            if (!r.payload.startsWith(w.key) || r.database != QStringLiteral("1"))
                ADD_FAILURE() << "the save sent " << logLine(r).toStdString() << ", not on " << w.key.toStdString()
                              << " in the working database [db1]";
        }
        if (!found)
            ADD_FAILURE() << "the save sent no " << w.code << "; sent: "
                          << log.join(QLatin1String(" | ")).toStdString()
                          << "; boxes: " << boxes->texts().join(QLatin1String(" | ")).toStdString();
    }
    if (!everyRequest)
        return;
    // Up to its last write: the work's end may leave the working data (a send-on's end
    // switches to the register, and the hub is read there).
    qsizetype last = -1;
    // Finds the last request that carries a declared code. With a write at 0 and 2 among four
    // requests, last is 2 and request 3 goes unchecked. With no write it stays -1 and the loop
    // below does nothing; the missing codes are already reported.
    for (qsizetype i = 0; i < saved.size(); ++i)
        for (const Write &w : win.writes)
            if (saved[i].code == w.code)
                last = i;
    QStringList elsewhere;
    // Reads count here as well as writes; code 109 alone may go to another database.
    for (qsizetype i = 0; i <= last; ++i)
        if (saved[i].code != 109 && saved[i].database != QStringLiteral("1"))
            elsewhere << logLine(saved[i]);
    // Comparing with an empty list makes the failure print the stray requests themselves.
    EXPECT_EQ(elsewhere, QStringList()) << "the save's requests off the working database; sent: "
                                        << log.join(QLatin1String(" | ")).toStdString();
}

} // namespace ownwork
