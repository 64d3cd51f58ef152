// Every window the program fills again while it is open (docs/working-database.md,
// "Windows filled again while they are open") against each of its openers, as a user
// reaches them on the demo register: the hub's buttons, the part windows' own page
// keys and saves, the building part's usage units and their close, the new floor
// number of the usage units, the valuation unit's close, the land-parcel list's "Ný
// landeign" and parcel menu, the link records' own link. In each cell of the table
// the demo user's hub of L200102 stands in the working database, the window is opened,
// a change is typed in it (a field, a grid line, the linking panel) and left where the
// window keeps it pending, then the opener fills the window again, for another record
// or for the same one. The rule, held on every road:
//   - every request of the filling, and of a step of the window's own after it, goes
//     to the database of the opener that filled it last (the fake server logs each
//     request's database);
//   - the typed change is stored, asked about (the window's own question, as at its
//     close), named on the status line where the user reads it, or still stands on the
//     screen over the window's record: never dropped untold, and never named while it
//     still stands.
// The hub's part buttons and its parcel frame show in its working data only, and the
// part windows' page keys and saves, the usage units, the valuation unit and the link
// records are opened from them: those openers can be only on the working database,
// with the window. The table says so, and the walk checks the database all the same.
// The parcel form is also filled from the land-parcel list, on the register.
//
// The merger (frmSamruni::cmdStadfesta_Click, and SkodaLandeign for the land number it
// keeps) fills no form that is open: the form it starts from is unloaded before the
// merger shows, modal, and the form it hands over opens anew (OwnWork's roads walk the
// merger's picker, tests/land its hand-over).
#include "ownwork.h"

#include "frmnyhaed.h"
#include "hubparcelrules.h"
#include "statusline.h"

#include <QLabel>
#include <QPointer>

namespace ownwork {

// In a namespace of its own: the folder is built in batches of files.
namespace filledagain {

// What became of the change the user typed as the opener filled the window again.
enum class Fate {
    Asked,     // the window's own question, as at its close; the answer let the change go
    AskedKept, // the same question; the change kept (a save refused, or the user's No)
    Named,     // on the status line, once the change is gone from the screen
    Stored,    // sent by the window's own write before the filling
    Stands,    // still on the screen, over the window's record as it was
    Kept,      // the filling stopped as the window's close stops: the window stays on its record
};

// One window of the table, as the walk reads it.
struct Shown
{
    const char *name;
    std::function<QWidget *()> loaded;
    // The record it shows (its part, its parcel).
    std::function<QString(QWidget *)> record;
    // The change the walk types, as the screen shows it now; empty when it is gone.
    std::function<QString(QWidget *)> typed;
    // Its own question about a change, as its close asks it; empty: it has none.
    QString question;
};

// One road: a window opened with a change, filled again by one of its openers.
struct Refill
{
    const Shown *window = nullptr;
    const char *opener = "";
    const char *road = "";
    // The database the opener works on, "1" the working database or "0" the register,
    // and, when it can be only the window's own, why.
    QString database;
    const char *onlyThere = "";
    // Opens the window with a change typed.
    std::function<QWidget *(OwnWork &)> open;
    // Brings the opener to hand (the hub opened again, the unit window opened): not
    // the filling's own requests.
    std::function<void(OwnWork &)> ready = {};
    // The opener fills the window again.
    std::function<void(OwnWork &)> fill;
    // A request of the filling's the server refuses (SQL 692), the first of its code.
    int refused = 0;
    // The answers to the boxes the filling shows, in order.
    QList<int> answers = {};
    Fate fate = Fate::Asked;
    // The question or the naming, as the user reads it.
    QString says = QString();
    // The write that carries the change (Fate::Stored), and what of the change it
    // carries when not its text.
    Write stored = {};
    QString carries = QString();
    // The record the window shows once filled.
    QString then;
    // A step of the window's own after the filling.
    std::function<void(OwnWork &, QWidget *)> step;
};

QString textOf(QWidget *w, const char *name)
{
    auto *edit = w ? w->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
    return edit ? edit->text() : QString();
}

korvall::SpreadGrid *gridOf(QWidget *w, const char *name)
{
    return w ? w->findChild<korvall::SpreadGrid *>(QLatin1String(name)) : nullptr;
}

// A text typed into a field, as the screen shows it now; empty when it is gone.
std::function<QString(QWidget *)> typedInto(const char *field, const QString &text)
{
    return [field, text](QWidget *w) { return textOf(w, field).trimmed().startsWith(text) ? text : QString(); };
}

std::function<QString(QWidget *)> fieldRecord(const char *field)
{
    return [field](QWidget *w) { return textOf(w, field); };
}

// --- The windows ---------------------------------------------------------------------

const QString kBaseText = QStringLiteral("Einbýlishús með sólstofu");
const Shown kBaseRecord{"the base record (frmSMhl)", [] { return frmSMhl::loaded(); }, fieldRecord("txtPMhl"),
                        typedInto("txtTexti", kBaseText),
                        QStringLiteral("Færslu hefur verið breytt, geyma breytingar ?")};

const QString kYear = QStringLiteral("2018");
const Shown kBuildingPart{"the building part (frmSBygg)", [] { return frmSBygg::loaded(); },
                          fieldRecord("txtPMhlnr"), typedInto("txtPByggar", kYear), QString()};

// Line 1's area typed, or its area class refused where it stands.
const QString kArea = QStringLiteral("96");
constexpr int kAreaClass = 6;
const QString kHeldClass = QStringLiteral("8");
const QString kLineNamed = QStringLiteral("reyting í línu 1 var ekki vistuð");
const Shown kUsageUnits{"the usage units (frmBRein)", [] { return frmBRein::loaded(); },
                        [](QWidget *w) { return w ? w->windowTitle().section(u',', 0, 0) : QString(); },
                        [](QWidget *w) {
                            korvall::SpreadGrid *g = gridOf(w, "sprVNot");
                            if (g && g->text(frmBRein::VN_FLATARMAL, 1).trimmed().startsWith(kArea))
                                return kArea;
                            return g && g->text(kAreaClass, 1).trimmed() == kHeldClass ? kHeldClass : QString();
                        },
                        QString()};

const QString kPartQuestion = QStringLiteral("Færslu breytt, geyma breytingar ?");
const QString kSize = QStringLiteral("1200");
const Shown kLandRights{"the land rights (frmLandRett)", [] { return frmLandRett::loaded(); },
                        fieldRecord("txtPMhl"), typedInto("txtFFlm", kSize), kPartQuestion};

const QString kSurfaceArea = QStringLiteral("130");
const Shown kSurface{"the surface (frmSPlan)", [] { return frmSPlan::loaded(); }, fieldRecord("txtPMhl"),
                     typedInto("txtFFlm", kSurfaceArea), kPartQuestion};

const QString kBaseValue = QStringLiteral("1400000");
const Shown kBenefits{"the benefits (frmSHlun)", [] { return frmSHlun::loaded(); }, fieldRecord("txtPMhl"),
                      typedInto("txtFGrunmat", kBaseValue), kPartQuestion};

const Shown kLinkRecords{"the link records (frmTengi)", [] { return frmTengi::existing(); },
                         [](QWidget *w) {
                             auto *l = w ? w->findChild<QLabel *>(QStringLiteral("labLandnr")) : nullptr;
                             return l ? l->property("Tag").toString() : QString();
                         },
                         // The linking panel open on the common part, equal shares chosen.
                         [](QWidget *w) {
                             auto *panel = w ? w->findChild<QFrame *>(QStringLiteral("panTengi")) : nullptr;
                             auto *equal = w ? w->findChild<QRadioButton *>(QStringLiteral("optAdferd_0")) : nullptr;
                             return panel && panel->isVisible() && equal && equal->isChecked()
                                 ? textOf(w, "txtSameign") + QStringLiteral(", J")
                                 : QString();
                         },
                         QString()};

const QString kParcelArea = QStringLiteral("820");
const Shown kParcelForm{"the parcel form (frmStofn2)", [] { return frmStofn2::loaded(); },
                        [](QWidget *w) {
                            auto *f = qobject_cast<frmStofn2 *>(w);
                            return f ? f->landnrLykill() : QString();
                        },
                        typedInto("txtFFlmal", kParcelArea), QStringLiteral("Hætta við breytingar ?")};

// --- Roads of the user's -------------------------------------------------------------

// Selects a row of the hub and presses one of its buttons.
void hubPress(OwnWork &t, int row, const char *button)
{
    frmVMhl *hub = frmVMhl::loaded();
    if (!hub) {
        ADD_FAILURE() << "no hub";
        return;
    }
    t.front(hub);
    hub->sprVMhl()->setActiveCell(1, row);
    t.press(hub, button);
}

void pressIn(OwnWork &t, QWidget *w, const char *button)
{
    if (!w) {
        ADD_FAILURE() << "no window for " << button;
        return;
    }
    t.front(w);
    t.press(w, button);
}

// The window's own page key, as the user presses it in one of its fields.
void pageKey(OwnWork &t, QWidget *w, const char *field, Qt::Key key = Qt::Key_PageDown)
{
    auto *f = w ? w->findChild<QWidget *>(QLatin1String(field)) : nullptr;
    if (!f) {
        ADD_FAILURE() << "no field " << field;
        return;
    }
    t.front(w);
    f->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f, key);
    t.settle();
}

// A part window opened from the hub's row by button, a field retyped.
std::function<QWidget *(OwnWork &)> fromHub(int row, const char *button, std::function<QWidget *()> loaded,
                                            const char *field, const QString &text, int answer = 0)
{
    return [=](OwnWork &t) {
        if (answer)
            t.boxes->answer(answer);
        QWidget *w = t.openFromHub(row, button, loaded);
        if (w)
            t.retype(w, field, text);
        return w;
    };
}

// The building part's "&Notaeining": the usage units of the part it shows.
void unitsOfThePart(OwnWork &t)
{
    pressIn(t, frmSBygg::loaded(), "butRein");
}

void nextBuildingPart(OwnWork &t)
{
    pageKey(t, frmSBygg::loaded(), "txtPByggar");
}

// The usage units of part 01 with line 1 typed: its area, the cursor still on the line
// (held: false), or its area class "8", refused where it stands ("Ógild flokkun
// flatarmáls") and held.
std::function<QWidget *(OwnWork &)> usageUnits(bool held)
{
    return [held](OwnWork &t) -> QWidget * {
        if (!t.openFromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); }))
            return nullptr;
        unitsOfThePart(t);
        auto *units = frmBRein::loaded();
        if (!units)
            return nullptr;
        t.front(units);
        if (held)
            OwnWork::typeCell(units->sprVNot(), kAreaClass, 1, kHeldClass, Qt::Key_Down);
        else
            OwnWork::typeCell(units->sprVNot(), frmBRein::VN_FLATARMAL, 1, kArea, Qt::Key_Tab);
        return units->sprVNot()->activeRow() == 1 ? units : nullptr;
    };
}

// The usage units' "Ný nr" on line 1, answered Yes: the new floor number's dialog
// gives it 00-03 and "Breyta" reads the part's lines again.
void newFloorNumber(OwnWork &t)
{
    frmBRein *units = frmBRein::loaded();
    if (!units) {
        ADD_FAILURE() << "no usage units";
        return;
    }
    korvall::test::WhenModal<frmNyhaed> dialog([](frmNyhaed &d) {
        d.txtPNyhaedein()->setFocus();
        d.txtPNyhaedein()->selectAll();
        korvall::test::typeText(d.txtPNyhaedein(), QStringLiteral("0003"));
        QTest::mouseClick(d.butBreyta(), Qt::LeftButton);
    });
    t.boxes->answer(6);
    pressIn(t, units, "butNyhaed");
    EXPECT_EQ(dialog.shown(), 1) << "the new floor number's dialog did not open";
}

// The valuation unit's "Staðfesta" (saved, 576) in the unit window opened from a part
// window: it closes, and its close reads the part window again.
void unitSaved(OwnWork &t)
{
    pressIn(t, FastMynd::loaded(), "OkCMD");
}

// The other parcel, L200101, taken in the hub: the own hub closed ("Til baka"), the
// list's "Matshlutar" on its row, "&Vinnugrunnur".
void otherParcelTaken(OwnWork &t)
{
    if (t.otherHubAlone())
        t.takeOther();
    frmVMhl *hub = frmVMhl::loaded();
    if (!hub || hub->landnr() != kOther || !hub->vinnuhamur())
        ADD_FAILURE() << "L" << kOther.toStdString() << " was not taken";
}

// The link records of L200102 with their linking panel open: the pending change.
QWidget *linking(OwnWork &t)
{
    QWidget *w = linkRecords(t);
    return w && openLinkPanel(t, w) ? w : nullptr;
}

QWidget *parcelFormFromTheList(OwnWork &t)
{
    frmStofn2 *w = t.parcelForm();
    if (w)
        t.retype(w, "txtFFlmal", kParcelArea);
    return w;
}

QWidget *parcelFormFromTheHub(OwnWork &t)
{
    pressIn(t, frmVMhl::loaded(), "butStofnhl");
    frmStofn2 *w = frmStofn2::loaded();
    if (w)
        t.retype(w, "txtFFlmal", kParcelArea);
    return w;
}

// The land-parcel list's "Ný landeign" (its question answered by the road).
void newParcelFromTheList(OwnWork &t)
{
    frmVLand *list = frmVLand::loaded();
    auto *ny = list ? list->findChild<QPushButton *>(QStringLiteral("butStofnhl")) : nullptr;
    if (!ny || !ny->isVisible()) {
        ADD_FAILURE() << "no \"Ný landeign\" on the list";
        return;
    }
    t.front(list);
    QTest::mouseClick(ny, Qt::LeftButton);
    t.settle();
}

// The list's activation closed the hub of L200102: its "Matshlutar" opens it again
// and "&Vinnugrunnur" takes it (OK for the linked parcel).
void ownHubAgain(OwnWork &t)
{
    frmVLand *list = frmVLand::loaded();
    if (!list) {
        ADD_FAILURE() << "no land-parcel list";
        return;
    }
    t.front(list);
    list->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(list->Command1(), Qt::LeftButton);
    t.settle();
    frmVMhl *hub = frmVMhl::loaded();
    if (hub && !hub->vinnuhamur()) {
        t.front(hub);
        t.boxes->answer(1);
        QTest::mouseClick(hub->butVinnug(), Qt::LeftButton);
        t.settle();
    }
    if (!hub || hub->landnr() != kOwn || !hub->vinnuhamur())
        ADD_FAILURE() << "the hub of L" << kOwn.toStdString() << " did not open on its working data";
    t.boxes->clear();
}

// --- Steps of the window's own after the filling -------------------------------------

// The base record's name number typed and left: its name is looked up (684).
void baseRecordsNameNumber(OwnWork &t, QWidget *w)
{
    t.front(w);
    t.retype(w, "txtPHeinum", QStringLiteral("4455015"));
    QTest::keyClick(w->findChild<QWidget *>(QStringLiteral("txtPHeinum")), Qt::Key_Tab);
    t.settle();
}

std::function<void(OwnWork &, QWidget *)> pressOwn(const char *button)
{
    return [button](OwnWork &t, QWidget *w) { pressIn(t, w, button); };
}

std::function<void(OwnWork &, QWidget *)> tabOwn(const char *tabs, int index)
{
    return [tabs, index](OwnWork &t, QWidget *w) {
        t.front(w);
        auto *tw = w->findChild<QTabWidget *>(QLatin1String(tabs));
        if (!tw) {
            ADD_FAILURE() << "no tabs " << tabs;
            return;
        }
        t.clickTab(tw, index);
    };
}

// The usage units' line 1 of the valuation-data page typed and left down: stored (421).
void usageUnitsLine(OwnWork &t, QWidget *w)
{
    auto *units = static_cast<frmBRein *>(w);
    t.front(units);
    t.clickTab(units->tabRein(), 1);
    OwnWork::typeCell(units->sprBMat(), frmBRein::BM_HERB, 1, QStringLiteral("4"), Qt::Key_Down);
}

// The new parcel's location key typed and left: the form reads it.
void locationKey(OwnWork &t, QWidget *w)
{
    t.front(w);
    auto *svfnb = w->findChild<QLineEdit *>(QStringLiteral("txtSvfnb"));
    svfnb->setFocus(Qt::MouseFocusReason);
    korvall::test::typeText(svfnb, QStringLiteral("910001"));
    QTest::keyClick(svfnb, Qt::Key_Tab);
    t.settle();
}

// --- The table -----------------------------------------------------------------------

const QString kWorking = QStringLiteral("1");
const QString kRegister = QStringLiteral("0");
const char *kHubsWorkingData = "the hub's part buttons and parcel frame show in its working data only";
const char *kOpenedThere = "the window and its opener are opened from the hub's working data";

// The hub's rows of the parts the test adds: a second land-rights part (07, with a
// unit), a second surface (08) and second benefits (09).
constexpr int kLandRights07 = 7, kSurface08 = 8, kBenefits09 = 9;

// The second building part (the garage, 02) read as a building part by the page keys,
// with its usage units; the parts 07 to 09 of the hub with their records and the unit
// of 07; the new floor number; the units' saves; the other parcel's link records; the
// hub's parcel opened for change.
const QString kRefillRules = QStringLiteral(
    "when 290 \"200102;02;\"\n"
    "  reply 200102;02;05/03/2024 14:07;;01/08/2020;7;N;2020;1;0;1;1;1;1;0;88.0;0;0;88.0;0;0;88.0;0;0;264.0;260;38;"
    "2.6;99;0;05/09/2020;2001;B;1;0;A;1;3;0;A;0;0;0;;;1;0;15/01/2021;B;1;2020;1;2001;1,00;8200;600;Lyngvíkurvegur;14;"
    ";01/08/2020;;L200102;\n"
    "when 422 prefix \"200102;02;\"\n"
    "  status result=0\n"
    "when 342 \"20010202\"\n"
    "  reply 200102;02;00;01;;1;;0001;330;Bílskúr;1;0.0;;1;01/08/2020;7;1;88.0;;38.0;264.0;3.0;1.00;1.00;1.0000;88.0;;"
    "1;1;0;0;0;0;0;0;0;;;;1.0000;8200;600;2020;15/01/2021;4;\n"
    "when 343 \"20010202\"\n"
    "  reply 0001;1;0001;330;Bílskúr;;;;;;05/09/2020;3;;;;2;;;;;;2;\n"
    "when 584 \"200102;02;\"\n"
    "  status result=0\n"
    "when 421 prefix \"0;200102;02;\"\n"
    "  status result=0\n"
    "when 421 prefix \"1;200102;02;\"\n"
    "  status result=0\n"
    "when 190 prefix \"200102;01;\"\n"
    "  status result=0\n"
    "when 660 \"1;200102;\"\n"
    "  reply 00;0;;;Íbúðarlóð;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;2301400;0;\n"
    "  reply 01;1;310;M;Einbýlishús;2019-06-12;4455014;4455014;Lyngvíkurvegur;14;612.4;10;62.5;0;R;200102;;\n"
    "  reply 02;1;330;M;Bílskúr;2020-08-01;4455014;4455014;Lyngvíkurvegur;14;88.0;4;25.0;1;R;200102;;\n"
    "  reply 03;0;900;P;Bílastæði;2020-08-01;4455015;4455014;Lyngvíkurvegur;14b;0;1;6.25;2;R;200102;;\n"
    "  reply 04;0;910;O;Veiðiréttur;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;1;6.25;2;R;200102;;\n"
    "  reply 05;0;920;R;Lóðarréttindi;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;200102;;\n"
    "  reply 07;0;925;R;Beitarréttindi;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;200102;;\n"
    "  reply 08;0;900;P;Ræktun;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;200102;;\n"
    "  reply 09;0;910;O;Æðarvarp;2021-02-10;4455014;4455014;Lyngvíkurvegur;14;0;0;0;0;R;200102;;\n"
    "when 753 \"200102;07;1;\"\n"
    "  reply 200102;07;10/02/2021;2001;;2001;2500,0;m2;400;\n"
    "  reply 2301407;\n"
    "when 756 prefix \"200102;07;\"\n"
    "  status result=0\n"
    "when 661 \"F;200102;07;* ;* ;2301407;\"\n"
    "  reply 2301407;200102;07;00;01;4455014;310;Einbýlishús;;;A;0;;0;100;10/02/2021;2001;Lyngvíkurvegur;14;070001;;;;;;;"
    ";;;;;;;;070001;;;;;;;;0;0;100;0;100;0;100;L200102;\n"
    "when 176 \"2301407\"\n"
    "  reply 070001Beitarréttindi\n"
    "when 576\n"
    "  status result=0\n"
    "when 171 \"910;3;\"\n"
    "  reply Veiðiréttur\n"
    "when 662 \"200102;08;\"\n"
    "  reply 200102;08;m2;300,0;01/08/2020;G;0;2001;2001;0;0;600000;0;\n"
    "when 583 prefix \"200102;08;\"\n"
    "  status result=0\n"
    "when 663 \"200102;09;\"\n"
    "  reply 200102;09;10/02/2021;M;42000;0,0650;2001;2001;650000;0;\n"
    "when 568 prefix \"200102;09;\"\n"
    "  status result=0\n"
    "when 516 \"200101;\"\n"
    "  reply Lyngvíkurvegur 12;5000101;Lyngvíkurbær;0;\n"
    "  reply 01-0101\tM\tÍbúð\t120.0\t100.0\t2301301\n")
    + korvall::test::hubParcelRules();

std::vector<Refill> refills()
{
    const auto baseRecord = fromHub(Hus, "butBreyta", [] { return frmSMhl::loaded(); }, "txtTexti", kBaseText);
    const auto buildingPart = fromHub(Hus, "butSkra", [] { return frmSBygg::loaded(); }, "txtPByggar", kYear);
    const auto landRights05 =
        fromHub(Landrettindi, "butSkra", [] { return frmLandRett::loaded(); }, "txtFFlm", kSize, 6);
    const auto landRights07 = fromHub(kLandRights07, "butSkra", [] { return frmLandRett::loaded(); }, "txtFFlm", kSize);
    const auto surface = fromHub(Flotur, "butSkra", [] { return frmSPlan::loaded(); }, "txtFFlm", kSurfaceArea);
    const auto benefits = fromHub(Hlunnindi, "butSkra", [] { return frmSHlun::loaded(); }, "txtFGrunmat", kBaseValue);
    const auto hub = [](int row, const char *button) { return [row, button](OwnWork &t) { hubPress(t, row, button); }; };
    const auto own = [](std::function<QWidget *()> loaded, const char *field) {
        return [loaded, field](OwnWork &t) { pageKey(t, loaded(), field); };
    };
    const auto ownPress = [](std::function<QWidget *()> loaded, const char *button) {
        return [loaded, button](OwnWork &t) { pressIn(t, loaded(), button); };
    };
    const auto own01 = kOwn + QStringLiteral(";01;");
    return {
        // The base record: the hub's "S&tofn", its own page keys, and the land rights'
        // new unit, which reads a part's base record without the window.
        {.window = &kBaseRecord, .opener = "the hub's \"S&tofn\"", .road = "another part, the change let go",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = baseRecord, .fill = hub(Bilskur, "butBreyta"),
         .answers = {7}, .fate = Fate::Asked, .then = "02", .step = baseRecordsNameNumber},
        {.window = &kBaseRecord, .opener = "the hub's \"S&tofn\"", .road = "another part, the change saved",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = baseRecord, .fill = hub(Bilskur, "butBreyta"),
         .answers = {6}, .fate = Fate::Stored, .stored = {559, own01}, .then = "02", .step = baseRecordsNameNumber},
        {.window = &kBaseRecord, .opener = "the hub's \"S&tofn\"", .road = "the same part", .database = kWorking,
         .onlyThere = kHubsWorkingData, .open = baseRecord, .fill = hub(Hus, "butBreyta"), .answers = {7},
         .fate = Fate::Asked, .then = "01", .step = baseRecordsNameNumber},
        {.window = &kBaseRecord, .opener = "its own Page Down", .road = "the next part", .database = kWorking,
         .onlyThere = kOpenedThere, .open = baseRecord, .fill = own([] { return frmSMhl::loaded(); }, "txtTexti"),
         .answers = {7}, .fate = Fate::Asked, .then = "02", .step = baseRecordsNameNumber},
        {.window = &kBaseRecord, .opener = "its own Page Down", .road = "the next part, the save refused",
         .database = kWorking, .onlyThere = kOpenedThere, .open = baseRecord,
         .fill = own([] { return frmSMhl::loaded(); }, "txtTexti"), .refused = 559, .answers = {6},
         .fate = Fate::AskedKept, .then = "01", .step = baseRecordsNameNumber},
        {.window = &kBaseRecord, .opener = "the land rights' new unit (FaNotkunMatshluta)",
         .road = "part 07's record read, not into the window", .database = kWorking, .onlyThere = kOpenedThere,
         .open = baseRecord, .ready = hub(kLandRights07, "butSkra"),
         .fill = ownPress([] { return frmLandRett::loaded(); }, "butNy"), .fate = Fate::Stands, .then = "01",
         .step = baseRecordsNameNumber},

        // The building part: the hub's "&Skráning", its own page keys, the usage units'
        // close. It asks nothing as it closes.
        {.window = &kBuildingPart, .opener = "the hub's \"&Skráning\"", .road = "the same part", .database = kWorking,
         .onlyThere = kHubsWorkingData, .open = buildingPart, .fill = hub(Hus, "butSkra"), .fate = Fate::Named,
         .says = "L200102-01 Byggingarmatshluti: breytingar voru ekki vistaðar", .then = "01",
         .step = pressOwn("butBreyta")},
        {.window = &kBuildingPart, .opener = "its own Page Down", .road = "the next building part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = buildingPart, .fill = nextBuildingPart,
         .fate = Fate::Named, .says = "L200102-01 Byggingarmatshluti: breytingar voru ekki vistaðar", .then = "02",
         .step = pressOwn("butBreyta")},
        {.window = &kBuildingPart, .opener = "the usage units' close (\"Til &baka\")",
         .road = "the same part, its areas brought up to date", .database = kWorking, .onlyThere = kOpenedThere,
         .open =
             [buildingPart](OwnWork &t) -> QWidget * {
                 QWidget *w = buildingPart(t);
                 if (w)
                     unitsOfThePart(t);
                 return frmBRein::loaded() ? w : nullptr;
             },
         .fill = ownPress([] { return frmBRein::loaded(); }, "butAdg_3"), .fate = Fate::Named,
         .says = "Færsla uppfærð; L200102-01 Byggingarmatshluti: breytingar voru ekki vistaðar", .then = "01",
         .step = pressOwn("butBreyta")},

        // The usage units: the line in hand is stored as the focus leaves it for the
        // building part; one refused where it stands is held, and named once the lines
        // are read again.
        {.window = &kUsageUnits, .opener = "the building part's \"&Notaeining\"", .road = "the same part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = usageUnits(false), .fill = unitsOfThePart,
         .fate = Fate::Stored, .stored = {421, QStringLiteral("0;200102;01;0001;")}, .then = "Notaeiningar 01",
         .step = usageUnitsLine},
        {.window = &kUsageUnits, .opener = "the building part's \"&Notaeining\"", .road = "another part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = usageUnits(false), .ready = nextBuildingPart,
         .fill = unitsOfThePart, .fate = Fate::Stored, .stored = {421, QStringLiteral("0;200102;01;0001;")},
         .then = "Notaeiningar 02", .step = usageUnitsLine},
        {.window = &kUsageUnits, .opener = "the building part's \"&Notaeining\"", .road = "the same part, a line held",
         .database = kWorking, .onlyThere = kOpenedThere, .open = usageUnits(true), .fill = unitsOfThePart,
         .fate = Fate::Named, .says = kLineNamed, .then = "Notaeiningar 01", .step = usageUnitsLine},
        {.window = &kUsageUnits, .opener = "the building part's \"&Notaeining\"", .road = "another part, a line held",
         .database = kWorking, .onlyThere = kOpenedThere, .open = usageUnits(true), .ready = nextBuildingPart,
         .fill = unitsOfThePart, .fate = Fate::Named, .says = kLineNamed, .then = "Notaeiningar 02",
         .step = usageUnitsLine},
        // The new floor number is asked for on the line in hand: its typing is read over
        // with the renumbered lines, named as at the window's close.
        {.window = &kUsageUnits, .opener = "the new floor number's \"Breyta\" (frmNyhaed)", .road = "the same part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = usageUnits(false), .fill = newFloorNumber,
         .fate = Fate::Named, .says = kLineNamed, .then = "Notaeiningar 01", .step = usageUnitsLine},

        // The land rights: the hub's "&Skráning", the valuation unit's close, its own
        // save of a new record.
        {.window = &kLandRights, .opener = "the hub's \"&Skráning\"", .road = "the same part (new), the change let go",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = landRights05,
         .fill = hub(Landrettindi, "butSkra"), .answers = {7, 6}, .fate = Fate::Asked, .then = "05",
         .step = pressOwn("butSam")},
        {.window = &kLandRights, .opener = "the hub's \"&Skráning\"", .road = "another part, the change saved",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = landRights05,
         .fill = hub(kLandRights07, "butSkra"), .answers = {6}, .fate = Fate::Stored,
         .stored = {755, kOwn + QStringLiteral(";05;")}, .then = "07", .step = pressOwn("butSam")},
        {.window = &kLandRights, .opener = "the hub's \"&Skráning\"", .road = "another part, the change let go",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = landRights05,
         .fill = hub(kLandRights07, "butSkra"), .answers = {7}, .fate = Fate::Asked, .then = "07",
         .step = pressOwn("butSam")},
        {.window = &kLandRights, .opener = "the hub's \"&Skráning\"", .road = "another part, the save refused",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = landRights05,
         .fill = hub(kLandRights07, "butSkra"), .refused = 755, .answers = {6}, .fate = Fate::AskedKept,
         .then = "05", .step = pressOwn("butSam")},
        {.window = &kLandRights, .opener = "the valuation unit's close (FastMynd)", .road = "the same part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = landRights07,
         .ready = ownPress([] { return frmLandRett::loaded(); }, "Command1"), .fill = unitSaved, .answers = {7},
         .fate = Fate::Asked, .then = "07", .step = pressOwn("butSam")},
        {.window = &kLandRights, .opener = "its own \"&Staðfesta\" (read again after an insert)",
         .road = "the same part", .database = kWorking, .onlyThere = kOpenedThere, .open = landRights05,
         .fill = ownPress([] { return frmLandRett::loaded(); }, "butSam"), .fate = Fate::Stored,
         .stored = {755, kOwn + QStringLiteral(";05;")}, .then = "05", .step = pressOwn("butSam")},

        // The surface and the benefits: the hub's "&Skráning", their own page keys, the
        // valuation unit's close.
        {.window = &kSurface, .opener = "the hub's \"&Skráning\"", .road = "the same part", .database = kWorking,
         .onlyThere = kHubsWorkingData, .open = surface, .fill = hub(Flotur, "butSkra"), .answers = {7},
         .fate = Fate::Asked, .then = "03", .step = pressOwn("butSam")},
        {.window = &kSurface, .opener = "the hub's \"&Skráning\"", .road = "another part, the change saved",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = surface, .fill = hub(kSurface08, "butSkra"),
         .answers = {6}, .fate = Fate::Stored, .stored = {583, kOwn + QStringLiteral(";03;")}, .then = "08",
         .step = pressOwn("butSam")},
        {.window = &kSurface, .opener = "its own Page Down", .road = "the next surface", .database = kWorking,
         .onlyThere = kOpenedThere, .open = surface, .fill = own([] { return frmSPlan::loaded(); }, "txtFFlm"),
         .answers = {7}, .fate = Fate::Asked, .then = "08", .step = pressOwn("butSam")},
        {.window = &kSurface, .opener = "its own Page Down", .road = "the next surface, the save refused",
         .database = kWorking, .onlyThere = kOpenedThere, .open = surface,
         .fill = own([] { return frmSPlan::loaded(); }, "txtFFlm"), .refused = 583, .answers = {6},
         .fate = Fate::AskedKept, .then = "03", .step = pressOwn("butSam")},
        {.window = &kBenefits, .opener = "the hub's \"&Skráning\"", .road = "the same part", .database = kWorking,
         .onlyThere = kHubsWorkingData, .open = benefits, .fill = hub(Hlunnindi, "butSkra"), .answers = {7},
         .fate = Fate::Asked, .then = "04", .step = pressOwn("butSam")},
        {.window = &kBenefits, .opener = "its own Page Down", .road = "the next benefits, the change saved",
         .database = kWorking, .onlyThere = kOpenedThere, .open = benefits,
         .fill = own([] { return frmSHlun::loaded(); }, "txtFGrunmat"), .answers = {6}, .fate = Fate::Stored,
         .stored = {568, kOwn + QStringLiteral(";04;")}, .then = "09", .step = pressOwn("butSam")},
        {.window = &kBenefits, .opener = "the valuation unit's close (FastMynd)", .road = "the same part",
         .database = kWorking, .onlyThere = kOpenedThere, .open = benefits,
         .ready = ownPress([] { return frmSHlun::loaded(); }, "Command1"), .fill = unitSaved, .answers = {7},
         .fate = Fate::Asked, .then = "04", .step = pressOwn("butSam")},

        // The link records: the hub's "S&kráning", their own link. They ask nothing as
        // they close; "Til baka" with the linking panel open closes the panel only.
        {.window = &kLinkRecords, .opener = "the hub's \"S&kráning\"", .road = "the same parcel",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = linking, .fill = hub(Hus, "butSMat"),
         .fate = Fate::Stands, .then = kOwn, .step = tabOwn("tabLod", 1)},
        {.window = &kLinkRecords, .opener = "the hub's \"S&kráning\"",
         .road = "another parcel (the hub moved to L200101, taken)", .database = kWorking,
         .onlyThere = kHubsWorkingData,
         .open =
             [](OwnWork &t) -> QWidget * {
                 QWidget *w = linkRecords(t);
                 if (!w)
                     return nullptr;
                 otherParcelTaken(t);
                 return openLinkPanel(t, w) ? w : nullptr;
             },
         .fill = hub(1, "butSMat"), .fate = Fate::Kept, .then = kOther, .step = tabOwn("tabLod", 1)},
        {.window = &kLinkRecords, .opener = "its own link (\"Stað&festa\" on the panel)", .road = "the same parcel",
         .database = kWorking, .onlyThere = kOpenedThere, .open = linking,
         .fill = ownPress([] { return frmTengi::existing(); }, "Command3"), .fate = Fate::Stored,
         .stored = {522, kOwn + QStringLiteral(";01;00;01;")}, .carries = ";J;", .then = kOwn,
         .step = tabOwn("tabLod", 1)},

        // The parcel form: the list's parcel menu and "Ný landeign" (the register), the
        // hub's "Stofn&uppl." (its working data).
        {.window = &kParcelForm, .opener = "the list's parcel menu \"Breyta landeign\"", .road = "the same parcel",
         .database = kRegister, .open = parcelFormFromTheList, .fill = [](OwnWork &t) { t.parcelForm(); },
         .answers = {6}, .fate = Fate::Asked, .then = "910101", .step = tabOwn("tabStofnhluti", 2)},
        {.window = &kParcelForm, .opener = "the list's parcel menu \"Breyta landeign\"",
         .road = "another parcel (the hub's, L200102, before)", .database = kRegister, .open = parcelFormFromTheHub,
         .fill = [](OwnWork &t) { t.parcelForm(); }, .answers = {6}, .fate = Fate::Asked, .then = "910101",
         .step = tabOwn("tabStofnhluti", 2)},
        {.window = &kParcelForm, .opener = "the list's \"Ný landeign\"", .road = "a new parcel",
         .database = kRegister, .open = parcelFormFromTheList, .fill = newParcelFromTheList, .answers = {6, 6},
         .fate = Fate::Asked, .then = "0", .step = locationKey},
        {.window = &kParcelForm, .opener = "the list's \"Ný landeign\"", .road = "a new parcel, the change kept",
         .database = kRegister, .open = parcelFormFromTheList, .fill = newParcelFromTheList, .answers = {6, 7},
         .fate = Fate::AskedKept, .then = "910101", .step = tabOwn("tabStofnhluti", 2)},
        {.window = &kParcelForm, .opener = "the hub's \"Stofn&uppl.\"",
         .road = "another parcel (L910101's, from the list, before)", .database = kWorking,
         .onlyThere = kHubsWorkingData, .open = parcelFormFromTheList, .ready = ownHubAgain,
         .fill = ownPress([] { return frmVMhl::loaded(); }, "butStofnhl"), .answers = {6}, .fate = Fate::Asked,
         .then = kOwn, .step = tabOwn("tabStofnhluti", 2)},
        {.window = &kParcelForm, .opener = "the hub's \"Stofn&uppl.\"", .road = "the same parcel",
         .database = kWorking, .onlyThere = kHubsWorkingData, .open = parcelFormFromTheHub,
         .fill = ownPress([] { return frmVMhl::loaded(); }, "butStofnhl"), .answers = {6}, .fate = Fate::Asked,
         .then = kOwn, .step = tabOwn("tabStofnhluti", 2)},
    };
}

QString logOf(const QList<korvall::fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        out << logLine(r);
    return out.join(QLatin1String(" | "));
}

// Every request of log but the switches went to db.
void allOn(const QList<korvall::fake::LoggedRequest> &log, const QString &db, const char *what)
{
    QStringList elsewhere;
    for (const auto &r : log)
        if (r.code != 109 && r.database != db)
            elsewhere << logLine(r);
    EXPECT_EQ(elsewhere, QStringList()) << what << " off the opener's database [db" << db.toStdString()
                                        << "]; sent: " << logOf(log).toStdString();
}

int failuresSoFar()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

} // namespace filledagain

using namespace filledagain;

class FilledAgainWalk : public OwnWork
{
protected:
    void walkRefills(const Shown &window)
    {
        int walked = 0;
        for (const Refill &r : refills()) {
            if (r.window != &window)
                continue;
            ++walked;
            SCOPED_TRACE(std::string(window.name) + " × " + r.opener + ", " + r.road);
            walk(window, r);
        }
        EXPECT_GT(walked, 0);
    }

    void walk(const Shown &window, const Refill &r)
    {
        endCell();
        ASSERT_NO_FATAL_FAILURE(startCell(kRefillRules));
        // Fees are decided elsewhere: the base record's close asks only about its change.
        Notandarettindi.GJALDTAKA = 0;
        const QPointer<QWidget> w = r.open(*this);
        ASSERT_TRUE(w && w->isVisible()) << "the window did not open; boxes: "
                                         << boxes->texts().join(QLatin1String(" | ")).toStdString();
        settle();
        const QString typed = window.typed(w);
        ASSERT_FALSE(typed.isEmpty()) << "the change was not typed";
        const QString record = window.record(w);

        // What the road sends from the typing on, the opener brought to hand with it:
        // where the change may have been stored.
        server.clearLog();
        if (r.ready)
            r.ready(*this);
        QList<korvall::fake::LoggedRequest> road = server.requests();
        const int failures = failuresSoFar();
        server.clearLog();
        boxes->clear();
        for (int a : r.answers)
            boxes->answer(a);
        if (r.refused)
            server.script().refuseNth([code = r.refused](int c) { return c == code; }, 1, 692, 0);
        r.fill(*this);
        settle();
        server.script().refuseNth({}, 0, 0, 0);
        const QList<korvall::fake::LoggedRequest> filling = server.requests();
        road += filling;
        const QStringList shown = boxes->texts();
        allOn(filling, r.database, "the filling's requests");

        ASSERT_TRUE(w && window.loaded() == w) << "the window went; boxes: "
                                               << shown.join(QLatin1String(" | ")).toStdString();
        const bool stands = !window.typed(w).isEmpty();
        const bool onItsRecord = window.record(w) == record;
        const bool asked = !window.question.isEmpty() && shown.contains(window.question);
        const QString status = korvall::statusLineText();
        const bool named =
            status.contains(QStringLiteral("ekki vistuð")) || status.contains(QStringLiteral("ekki vistaðar"));
        const QString carried = r.carries.isEmpty() ? typed : r.carries;
        bool stored = false;
        for (const auto &req : std::as_const(road))
            if (req.code == r.stored.code && req.payload.startsWith(r.stored.key) && req.payload.contains(carried))
                stored = true;
        const std::string seen = "boxes: " + shown.join(QLatin1String(" | ")).toStdString() + "; status line: \""
            + status.toStdString() + "\"; shows " + window.record(w).toStdString() + "; sent: "
            + logOf(filling).toStdString();

        // The rule, whatever the road.
        EXPECT_TRUE(stands || asked || named || stored || (r.fate == Fate::Kept && onItsRecord))
            << "the change was dropped untold; " << seen;
        EXPECT_FALSE(stands && named) << "the change was named while it still stands; " << seen;
        QStringList said = status.toLower().split(QStringLiteral("; "));
        EXPECT_EQ(said.removeDuplicates(), 0) << "something was named twice; " << seen;
        // The road's own way of holding it.
        switch (r.fate) {
        case Fate::Asked:
            EXPECT_TRUE(asked && !stands) << "not asked \"" << window.question.toStdString() << "\", or kept; " << seen;
            break;
        case Fate::AskedKept:
            EXPECT_TRUE(asked && stands && onItsRecord) << "not asked, or not kept with its record; " << seen;
            break;
        case Fate::Named:
            EXPECT_TRUE(status.count(r.says) == 1 && !stands)
                << "not named \"" << r.says.toStdString() << "\" once; " << seen;
            break;
        case Fate::Stored:
            EXPECT_TRUE(stored) << "not stored by " << r.stored.code << " " << r.stored.key.toStdString() << "; "
                                << seen;
            break;
        case Fate::Stands:
            EXPECT_TRUE(stands && onItsRecord) << "the change no longer stands; " << seen;
            EXPECT_FALSE(named) << seen;
            break;
        case Fate::Kept:
            EXPECT_TRUE(onItsRecord) << "the window was filled over its change; " << seen;
            break;
        }
        if (r.fate != Fate::Kept) {
            EXPECT_EQ(window.record(w), r.then) << "the window shows another record; " << seen;
        }

        if (r.fate == Fate::Kept) {
            // The window's close let the change go: the opener's next press fills it.
            server.clearLog();
            boxes->clear();
            r.fill(*this);
            settle();
            allOn(server.requests(), r.database, "the second filling's requests");
            EXPECT_EQ(window.record(w), r.then) << "the next press did not fill it";
        }

        // A step of the window's own goes to the database of the opener that filled it.
        server.clearLog();
        boxes->clear();
        r.step(*this, w);
        settle();
        allOn(server.requests(), r.database, "the window's own step's requests");
        EXPECT_FALSE(server.requests().isEmpty()) << "the window's own step sent nothing";
        if (failuresSoFar() > failures)
            std::cerr << "  " << window.name << " × " << r.opener << ", " << r.road << ": " << seen << "\n";
    }
};

TEST_F(FilledAgainWalk, TheBaseRecordAgainstEachOfItsOpeners)
{
    walkRefills(kBaseRecord);
}

TEST_F(FilledAgainWalk, TheBuildingPartAgainstEachOfItsOpeners)
{
    walkRefills(kBuildingPart);
}

TEST_F(FilledAgainWalk, TheUsageUnitsAgainstEachOfTheirOpeners)
{
    walkRefills(kUsageUnits);
}

TEST_F(FilledAgainWalk, TheLandRightsAgainstEachOfTheirOpeners)
{
    walkRefills(kLandRights);
}

TEST_F(FilledAgainWalk, TheSurfaceAndTheBenefitsAgainstEachOfTheirOpeners)
{
    walkRefills(kSurface);
    walkRefills(kBenefits);
}

TEST_F(FilledAgainWalk, TheLinkRecordsAgainstEachOfTheirOpeners)
{
    walkRefills(kLinkRecords);
}

TEST_F(FilledAgainWalk, TheParcelFormAgainstEachOfItsOpeners)
{
    walkRefills(kParcelForm);
}

} // namespace ownwork
