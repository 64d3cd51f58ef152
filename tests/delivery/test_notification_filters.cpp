// The filters of the notification list as one table: the stored choices of the
// parcel-type, notification-type, municipality and office dialogs, the rows of 679,
// and the rows the list then shows (by its own type and office filters only). Each case opens the list afresh from
// "&Tilkynningar", so the dialogs load their stored choices.
#include "notificationfixture.h"

#include "frmsiaemnr.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmsiateg.h"
#include "frmtilkynning.h"
#include "tilkynningar.h"
#include "usersettings.h"

#include <QLabel>

using namespace notification_test;
using namespace korvall::delivery;

namespace {

// Rows that differ only in column c (and their land numbers).
QList<Tilk> filterRadir(int c, const QStringList &values)
{
    QList<Tilk> out;
    for (int i = 0; i < values.size(); ++i) {
        Tilk t;
        t.landnr = QString::number(340100 + i);
        switch (c) {
        case Notkun:
            t.notkun = values[i];
            break;
        case Teg:
            t.teg = values[i];
            break;
        case Svfn:
            t.svfn = values[i];
            break;
        case Emnr:
            t.emnr = values[i];
            break;
        }
        out << t;
    }
    return out;
}

struct Case
{
    const char *name;
    QString lodir;   // "Lóðir": Íbúðarlóðir|Atvinnulóðir|Sumarhúsalóðir|Jarðir
    QString tegund;  // "Tegund tilkynningar"
    QString fraSvfn; // "Frá svfn", "Til svfn"
    QString tilSvfn;
    QString embaetti; // "Embætti"
    bool embaettaListi;
    int dalkur;
    QStringList gildi;
    QStringList synd;
};

} // namespace

TEST_F(NotificationTest, TheFiltersShowOnlyTheRowsTheStoredChoicesLeave)
{
    const QStringList notkun{"9", "10", "19", "20", "59", "60", "69", "70"};
    const QStringList tegundir{"ESK", "SAL", "EYL", "FOK", "BYG", "MAT", "SAF"};
    const QList<Case> cases = {
        // The parcel types and the municipality range are the land-parcel list's own
        // filters: they hide no notification.
        {"only Atvinnulóðir in the land list", "0|1|1|1", "", "", "", "", true, Notkun, notkun, notkun},
        {"only Íbúðarlóðir in the land list", "1|0|1|1", "", "", "", "", true, Notkun, notkun, notkun},
        {"both parcel types, summer houses and farms off", "1|1|0|0", "", "", "", "", true, Notkun, notkun, notkun},
        {"neither parcel type", "0|0|1|1", "", "", "", "", true, Notkun, notkun, notkun},
        {"Eignaskiptayfirlýsingar off", "", "0|1|1|1", "", "", "", true, Teg, tegundir,
         {"SAL", "EYL", "FOK", "BYG", "MAT", "SAF"}},
        {"Eyðing lóðar off", "", "1|0|1|1", "", "", "", true, Teg, tegundir, {"ESK", "FOK", "BYG", "MAT", "SAF"}},
        {"Breytt byggingarstig and matsstig off", "", "1|1|0|0", "", "", "", true, Teg, tegundir,
         {"ESK", "SAL", "EYL", "SAF"}},
        {"municipalities 1000 to 4000 in the land list", "", "", "1000-01: Kópavogur", "4000-01: Norðurbyggð", "",
         true, Svfn, {"", "0999", "1000", "2500", "4000", "4001"}, {"", "0999", "1000", "2500", "4000", "4001"}},
        {"offices 411 to 449 stored", "", "", "", "", "411|449", true, Emnr, {"410", "411", "449", "450"},
         {"411", "449"}},
        {"offices by default", "", "", "", "", "", true, Emnr, {"410", "411", "449", "450"}, {"411", "449"}},
        {"offices 410 to 411", "", "", "", "", "410|411", true, Emnr, {"410", "411", "449", "450"}, {"410", "411"}},
        // A cell that is no whole number leaves its row to the other tests, and the
        // rows after it are still judged.
        {"usage cells that are no number", "0|1|1|1", "", "", "", "", true, Notkun, {"", "x", "15", "20"},
         {"", "x", "15", "20"}},
        {"office cells that are no number", "", "", "", "", "411|449", true, Emnr, {"", "4x1", "450", "411"},
         {"", "4x1", "411"}},
        // Without the office list no notification is hidden by office.
        {"no office list", "", "", "", "", "411|449", false, Emnr, {"100", "410", "450"}, {"100", "410", "450"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(686).reply({"1000;01;Kópavogur;", "4000;01;Norðurbyggð;", "9100;00;Lyngvíkurbær;"});
        if (c.embaettaListi)
            server.on(396).reply({"100;Öll embætti;", "410;Sýslumaðurinn í Vesturbyggð;",
                                  "411;Sýslumaðurinn í Lyngvík;", "449;Sýslumaðurinn á Norðurlandi;",
                                  "450;Sýslumaðurinn á Austurlandi;"});
        else
            server.on(396).sql(100);
        tilkynningar(filterRadir(c.dalkur, c.gildi));
        korvall::saveUserSetting("Síur", "Lóðir", c.lodir);
        korvall::saveUserSetting("Síur", "Tegund tilkynningar", c.tegund);
        korvall::saveUserSetting("Síur", "Frá svfn", c.fraSvfn);
        korvall::saveUserSetting("Síur", "Til svfn", c.tilSvfn);
        korvall::saveUserSetting("Síur", "Embætti", c.embaetti);
        boxes->clear();
        frmTilkynning *w = opna();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(synilegar(c.dalkur), c.synd);
        EXPECT_EQ(w->imSia()->isVisibleTo(w), c.synd.size() < c.gildi.size());
        // The office dialog is loaded by the first office test; its refusal to read
        // the list is the one box.
        EXPECT_NE(frmSiaEmnr::loaded(), nullptr);
        EXPECT_EQ(boxes->texts(), c.embaettaListi ? QStringList() : QStringList{"Tókst ekki að sækja embætti fyrir síur"});
        // Nothing of the pass is stored.
        EXPECT_EQ(korvall::userSetting("Síur", "Embætti"), c.embaetti);
        frmTilkynning::unloadWindow();
        frmSiaTeg::unloadDialog();
        frmSiaEmnr::unloadDialog();
        frmSiaLod::unloadDialog();
        frmSiaSvfn::unloadDialog();
    }
}

TEST_F(NotificationTest, TheOfficeDialogIsLoadedOnlyWhenARowReachesTheOfficeTest)
{
    // Every row is hidden by its type, so no office test is made and 396 is not sent.
    korvall::saveUserSetting("Síur", "Tegund tilkynningar", "0|1|1|1");
    tilkynningar(filterRadir(Teg, {"ESK", "ESK"}));
    server.clearLog();
    ASSERT_NE(opna(), nullptr);
    EXPECT_EQ(frmSiaEmnr::loaded(), nullptr);
    EXPECT_FALSE(server.requestCodes().contains(396));
}

TEST_F(NotificationTest, ASortKeepsEachFilteredRowHidden)
{
    korvall::saveUserSetting("Síur", "Tegund tilkynningar", "0|1|1|1");
    tilkynningar(filterRadir(Teg, {"ESK", "SAL", "ESK", "MAT", "BYG"}));
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    smellaFyrirsogn(Teg);
    EXPECT_EQ(dalkur(Teg), (QStringList{"BYG", "ESK", "ESK", "MAT", "SAL"}));
    EXPECT_EQ(synilegar(Teg), (QStringList{"BYG", "MAT", "SAL"}));
}
