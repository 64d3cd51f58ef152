// The part windows that show a one-instance record (the benefits, the land rights, the
// building part) take the record and its save code as their own as they paint a part,
// and save from that copy: the next opening of the kind leaves its record and code in
// the shared ones (MatshlutiHlunnindi, MatshlutiLandrettindi, MatshlutiMannvirki and
// their codes), never in the window's save. Each window is opened from the hub of
// L200102 taken into the working database, with a change, as the kept-window table
// opens it; then the shared record or code moves, then the window's own save, checked
// on the fake server's log.
//
// A road that reads the record again paints the window with it, but one: the same row
// opened again from the hub while the server finds the part and sends no line of it
// (the benefits and land rights set the code before the line is read). The building
// part's code is the same from every opener, so that nothing of the user's moves it:
// its record and code are moved by hand, as another part's opening leaves them.
// And a new benefits part, opened after the list's "Skoða" moved the selection to
// another parcel, is the hub's parcel's part.
#include "ownwork.h"
#include "matshlutimannvirki.h"
#include "matshlutistofn.h"

namespace ownwork {

namespace {

// The hub's "S&kráning" on the row again, under the rules given.
void reopenUnder(OwnWork &t, int row, const QString &rules, const std::function<QWidget *()> &loaded)
{
    QString error;
    if (!korvall::test::loadDemoScenarios(t.server, &error, kRules + rules)) {
        ADD_FAILURE() << error.toStdString();
        return;
    }
    t.openFromHub(row, "butSkra", loaded);
}

struct RecordCase
{
    const char *name;
    // What the user did before the window opened (none: nothing).
    std::function<void(OwnWork &)> before;
    // Rules while the window opens.
    QString openRules;
    int row;
    // The answer to the question the opening asks (0 none).
    int answer;
    std::function<QWidget *()> loaded;
    const char *field;
    QString text;
    // What moves the shared record or code while the window is open.
    std::function<void(OwnWork &)> move;
    const char *saveButton;
    Write write;
};

} // namespace

TEST_F(OwnWork, APartWindowSavesItsOwnRecordAndCodeWhateverTheSharedOnesHold)
{
    const auto benefits = [] { return static_cast<QWidget *>(frmSHlun::loaded()); };
    const auto landRights = [] { return static_cast<QWidget *>(frmLandRett::loaded()); };
    const auto buildingPart = [] { return static_cast<QWidget *>(frmSBygg::loaded()); };
    const QString foundWithoutALine =
        QStringLiteral("when 663 prefix \"200102;04;\"\n  status result=0\n"
                       "when 753 prefix \"200102;05;\"\n  status result=0\n");
    const RecordCase cases[] = {
        {"the benefits (frmSHlun), a new part; its row opened again, found without a line", {},
         QStringLiteral("when 663 prefix \"200102;04;\"\n  status result=0 sql=100\n"), Hlunnindi, 6, benefits,
         "txtFGrunmat", QStringLiteral("1400000"),
         [&](OwnWork &t) { reopenUnder(t, Hlunnindi, foundWithoutALine, benefits); }, "butSam",
         {567, kOwn + QStringLiteral(";04;")}},
        {"the land rights (frmLandRett), a new part; its row opened again, found without a line", {}, QString(),
         Landrettindi, 6, landRights, "txtFFlm", QStringLiteral("1200"),
         [&](OwnWork &t) { reopenUnder(t, Landrettindi, foundWithoutALine, landRights); }, "butSam",
         {755, kOwn + QStringLiteral(";05;")}},
        {"the building part (frmSBygg); another part's record and an insert's code left in the shared ones", {},
         QString(), Hus, 0, buildingPart, "txtFUtvm2", QStringLiteral("150"),
         [](OwnWork &) {
             MatshlutiMannvirki.Landnr = kOther;
             MatshlutiMannvirki.Mhlnr = QStringLiteral("01");
             MatshlutiMannvirki.Utvm2 = QStringLiteral("1");
             gVistunarkodiMannvirki = NYSKRA_BYGGINGARHLUTA;
         },
         "butBreyta", {422, kOwn + QStringLiteral(";01;")}},
        // The new part's record names the hub's parcel, not the list's selection.
        {"the benefits (frmSHlun), a new part opened after the list's \"Skoða\" on L200101",
         [](OwnWork &t) {
             // The base record with a change keeps the hub open as the list comes to the front.
             QWidget *base = t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
             if (!base) {
                 ADD_FAILURE() << "the base record did not open";
                 return;
             }
             t.retype(base, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
             if (frmVLand *list = t.listOnOtherRow()) {
                 QTest::mouseClick(list->Command3(), Qt::LeftButton);
                 t.settle();
             }
             EXPECT_EQ(gLandnr, kOther) << "the list's \"Skoða\" did not move the selection";
         },
         QStringLiteral("when 663 prefix \"200102;04;\"\n  status result=0 sql=100\n"), Hlunnindi, 6, benefits,
         "txtFGrunmat", QStringLiteral("1400000"), [](OwnWork &) {}, "butSam", {567, kOwn + QStringLiteral(";04;")}},
    };
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        endCell();
        ASSERT_NO_FATAL_FAILURE(startCell(c.openRules));
        if (c.before)
            c.before(*this);
        if (c.answer)
            boxes->answer(c.answer);
        QWidget *window = openFromHub(c.row, "butSkra", c.loaded);
        ASSERT_TRUE(window && window->isVisible()) << "the window did not open";
        retype(window, c.field, c.text);
        // The field is left: its value is stored.
        front(frmVMhl::loaded());
        server.clearLog();
        c.move(*this);
        ASSERT_EQ(c.loaded(), window);
        // A row opened again asks about the change as the window's close does, and its
        // default, Yes, saves it there: the write is looked for from the move on.
        QList<korvall::fake::LoggedRequest> sent = server.requests();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error, kRules)) << error.toStdString();
        server.clearLog();
        boxes->clear();
        front(window);
        press(window, c.saveButton);
        sent += server.requests();
        QStringList log;
        bool found = false;
        for (const korvall::fake::LoggedRequest &r : std::as_const(sent)) {
            log << logLine(r);
            if (r.code == c.write.code && r.payload.startsWith(c.write.key) && r.database == QStringLiteral("1"))
                found = true;
        }
        EXPECT_TRUE(found) << "no " << c.write.code << " on " << c.write.key.toStdString()
                           << " in the working database; sent: " << log.join(QLatin1String(" | ")).toStdString()
                           << "; boxes: " << boxes->texts().join(QLatin1String(" | ")).toStdString();
    }
}

} // namespace ownwork
