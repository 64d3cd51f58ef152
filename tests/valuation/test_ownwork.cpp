// A working-data window kept open (its closing question answered so that it stays)
// saves what the user typed on its own parcel and in the working database, whatever
// the user did meanwhile elsewhere: another row of the land-parcel list opened, another
// parcel's hub taken, its take refused at any write, released, a new search. Each cell
// of the table walks the real windows on the demo register from the login's state: the
// hub of L200102 taken into the working database, the window opened from it with a
// change, kept open as a list comes to the front, the road, then the window's own save.
// The server's log says for each write which parcel it names and where it landed.
//
// A road that would take the working database from under the window is refused with
// a box naming the window, and nothing is switched; a road that only moves the
// selection goes on, and the save still names the window's own parcel; a take that
// ends without a take leaves the case as it found it (no save of these windows names
// a case of its own).
#include "ownwork.h"

namespace ownwork {

// A part window opened from the hub's row (answer: to the question it asks first, 0
// none) with a field retyped, kept open by its save (code) refused while kept, saved by
// "butSam" once the road has run.
Window refusedWhileKept(const char *name, int row, std::function<QWidget *()> loaded, const char *field,
                        const QString &text, int code, const QString &mhl, int answer = 0)
{
    const QString key = kOwn + QLatin1Char(';') + mhl + QLatin1Char(';');
    return {name,
            [row, loaded, field, text, answer](OwnWork &t) {
                if (answer)
                    t.boxes->answer(answer);
                QWidget *w = t.openFromHub(row, "butSkra", loaded);
                if (w)
                    t.retype(w, field, text);
                return w;
            },
            loaded,
            QStringLiteral("when %1 prefix \"%2\"\n  status result=0 sql=692\n").arg(code).arg(key),
            [](OwnWork &t, QWidget *w) { t.press(w, "butSam"); },
            {{code, key}}};
}

// The windows a user reaches from the hub of a parcel taken into the working database.
std::vector<Window> windows()
{
    const QString own01 = kOwn + QStringLiteral(";01;");
    return {
        {"the base record (frmSMhl), its fee not decided",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); });
             if (w)
                 t.retype(w, "txtTexti", QStringLiteral("Einbýlishús með sólstofu"));
             return w;
         },
         [] { return frmSMhl::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) { t.confirmBaseRecord(w); },
         {{559, own01}, {389, own01}}},
        refusedWhileKept("the surface (frmSPlan), its save refused while kept", Flotur,
                         [] { return frmSPlan::loaded(); }, "txtFFlm", QStringLiteral("130"), 583, QStringLiteral("03")),
        refusedWhileKept("the benefits (frmSHlun), its save refused while kept", Hlunnindi,
                         [] { return frmSHlun::loaded(); }, "txtFGrunmat", QStringLiteral("1400000"), 568,
                         QStringLiteral("04")),
        // No record yet: Yes creates it; never inserted while kept, the save inserts it.
        refusedWhileKept("the land rights (frmLandRett), its save refused while kept", Landrettindi,
                         [] { return frmLandRett::loaded(); }, "txtFFlm", QStringLiteral("1200"), 755,
                         QStringLiteral("05"), 6),
        {"the building part (frmSBygg), under the base record kept",
         [](OwnWork &t) {
             QWidget *w = t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); });
             if (!w)
                 return w;
             t.retype(w, "txtFUtvm2", QStringLiteral("150"));
             if (!t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }))
                 return static_cast<QWidget *>(nullptr);
             return frmSBygg::loaded() ? static_cast<QWidget *>(frmSBygg::loaded()) : nullptr;
         },
         [] { return frmSBygg::loaded(); }, QString(), [](OwnWork &t, QWidget *w) { t.press(w, "butBreyta"); },
         {{422, own01}}},
        {"the unit (FastMynd) with its link units, under the base record kept",
         [](OwnWork &t) -> QWidget * {
             if (!t.openOwnUnit())
                 return nullptr;
             if (!t.openFromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }))
                 return nullptr;
             return FastMynd::loaded();
         },
         [] { return FastMynd::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) {
             // "&Tengja": the storage room 01 00 02 linked to the unit.
             korvall::test::WhenModal<AddTengi> add([](AddTengi &d) {
                 auto *field = d.findChild<QLineEdit *>(QStringLiteral("MhlTxt"));
                 field->setFocus();
                 korvall::test::typeText(field, QStringLiteral("0002"));
                 QTest::keyClick(field, Qt::Key_Return);
             });
             t.press(w, "cmdTengja");
             EXPECT_EQ(add.shown(), 1);
         },
         {{177, kOwn + QStringLiteral("010002")}, {571, own01}, {574, kOwn + QStringLiteral("010002")}}},
        // The building part's usage units: the first line's area typed (stored as the
        // focus leaves for the hub); the save is a line of the valuation-data page.
        {"the usage units (frmBRein), under the base record kept",
         [](OwnWork &t) -> QWidget * {
             QWidget *part = t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); });
             if (!part)
                 return nullptr;
             t.press(part, "butRein");
             frmBRein *units = frmBRein::loaded();
             if (!units)
                 return nullptr;
             OwnWork::typeCell(units->sprVNot(), frmBRein::VN_FLATARMAL, 1, QStringLiteral("96"), Qt::Key_Tab);
             if (!t.baseRecordOnTop())
                 return nullptr;
             return frmBRein::loaded();
         },
         [] { return frmBRein::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) {
             auto *units = static_cast<frmBRein *>(w);
             t.clickTab(units->tabRein(), 1);
             OwnWork::typeCell(units->sprBMat(), frmBRein::BM_HERB, 1, QStringLiteral("4"), Qt::Key_Down);
         },
         {{421, QStringLiteral("1;") + own01 + QStringLiteral("0001;")}}},
        // The garage's registration table: its description's floors typed, sent by
        // "Stað&festa".
        {"the building table (frmNyRein), its description, under the base record kept",
         [](OwnWork &t) -> QWidget * {
             frmNyRein *table = qobject_cast<frmNyRein *>(
                 t.openFromHub(Bilskur, "butSkra", [] { return static_cast<QWidget *>(frmNyRein::loaded()); }));
             if (!table)
                 return nullptr;
             t.clickTab(table->tabLysing(), 0);
             t.clickTab(table->tabBygg(), 1);
             t.retype(table, "txtIFjhaed", QStringLiteral("2"));
             if (!t.baseRecordOnTop())
                 return nullptr;
             return frmNyRein::loaded();
         },
         [] { return frmNyRein::loaded(); }, QString(),
         [](OwnWork &t, QWidget *w) { t.press(w, "butMannv"); }, {{418, kOwn + QStringLiteral(";02;")}}},
        // The reasons of the own unit's deletion ("Eyða matseiningu" in the unit window),
        // "Annað" with its explanation typed.
        {"the reasons of a unit's deletion (frmEydaFast), under the base record kept",
         [](OwnWork &t) -> QWidget * {
             if (!t.openOwnUnit())
                 return nullptr;
             t.front(FastMynd::loaded());
             t.boxes->answer(6);
             t.press(FastMynd::loaded(), "DelFasteCMD");
             frmEydaFast *reasons = OwnWork::reasonsDialog();
             if (!reasons)
                 return nullptr;
             t.front(reasons);
             auto *other = reasons->findChild<QRadioButton *>(QStringLiteral("Option1_5"));
             if (!other)
                 return nullptr;
             QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
             t.retype(reasons, "txtPAnnad", QStringLiteral("flutt"));
             if (!t.baseRecordOnTop())
                 return nullptr;
             return OwnWork::reasonsDialog();
         },
         [] { return static_cast<QWidget *>(OwnWork::reasonsDialog()); }, QString(),
         [](OwnWork &t, QWidget *w) { t.press(w, "butSkyrr_1"); }, {{592, kOwn + QStringLiteral(";2301401;5;flutt;")}}},
        // Not in the table: the modal dialogs of this side, which hold the program while
        // they are open, so no road can run under them: the new floor-unit number
        // (frmNyhaed, from the usage units' "Ný nr"), the reason of a block of new unit
        // numbers (frmskyring, from the table's "&Nýtt matsnr.") and the reasons dialog
        // in its forming mode (frmEydaFast from a new unit's confirmation).
        {"the parcel form of L910101 (frmStofn2), from the list",
         [](OwnWork &t) -> QWidget * {
             frmStofn2 *w = t.parcelForm();
             if (w)
                 t.retype(w, "txtFFlmal", QStringLiteral("820"));
             return w;
         },
         [] { return frmStofn2::loaded(); }, QString(), [](OwnWork &t, QWidget *w) { t.press(w, "butLandnr_2"); },
         {{293, QStringLiteral("910101;")}, {638, QStringLiteral("910101;")}, {836, QStringLiteral(";;4455001;910101;")}},
         true},
    };
}

TEST_F(OwnWork, AKeptWindowSavesOnItsOwnParcelCaseAndDatabaseWhateverRoadMovedTheSelection)
{
    walk(windows());
}

} // namespace ownwork
