// The register view frmLand as SkodaLandeign opens it: the roads by mode and working
// data state, the fields of one 287 line, the lock, the owners tab and the Enter key.
#include "stofn2fixture.h"

#include "faerslur.h"
#include "feeframe.h"
#include "frmland.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// A 287 line of parcel 123456: every field given, the ones named replaced.
QString line287(const QMap<int, QString> &changed = {})
{
    // Twenty-eight fields, addressed by their 1-based position in the 287 line: field 12 is "L",
    // field 14 the unit "m²", field 28 the "L123456". Tests name fields by these positions, so an
    // insertion in the middle shifts the later keys.
    QStringList f{"0000", "01", "AB12    ", "05.03.2024", "123456", "4455001", "Íbúðarhúsalóð", "15", "2",
                  "3", "x", "L", "2", "m²", "1200.75", "38", "21", "7.6", "01/02/2003", "41", "98765",
                  "05/03/2024", "1", "2001", "2002", "4500000.5", "12.5", "L123456"};
    // The keys are 1-based, so {12, "J"} replaces f[11]. A key must lie between 1 and 28, as
    // nothing here checks it.
    for (auto it = changed.begin(); it != changed.end(); ++it)
        f[it.key() - 1] = it.value();
    // The join puts separators only between fields; the added one closes the last field, as in the
    // other replies given to the server.
    return f.join(u';') + u';';
}

// Opens the view through the same door the program uses and reads it back by control name. The
// lookups ask for the loaded view at the time of the call, so they hold no pointer from a view
// that has since been replaced or closed.
class RegisterView : public stofn2::Stofn2Test
{
protected:
    void SetUp() override
    {
        Stofn2Test::SetUp();
        // Sets the separator the shown dates are expected to use: the line's 01/02/2003 has to
        // appear as 01.02.2003. TearDown puts "/" back, since the sign is global and would
        // otherwise carry over into other tests.
        gDateSign = QStringLiteral(".");
        gLandeignHeiti = QStringLiteral("Lyngbrekka 4");
        server.on(315, "TEGLANDMAT;").reply({"1;Heildarmat;", "2;Hlutfallsmat;"});
    }
    void TearDown() override
    {
        // The view goes before the base fixture is taken down. Deferred deletes wait for an event
        // loop, and none runs between tests, so they are delivered by hand.
        frmLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gDateSign = QStringLiteral("/");
        Stofn2Test::TearDown();
    }

    // The door as the list's "&Skoda" or the merge window enter it.
    frmLand *skoda(const QString &line, int mode = SKODA_UR_LISTA)
    {
        // The reply serves a single read, so a test that calls this twice gives each read its own
        // line. The result is null when the road taken opens no view.
        server.on(287, "123456;").reply({line}).once();
        korvall::land::doors().SkodaLandeign(QStringLiteral("123456"), mode);
        return frmLand::loaded();
    }
    template <typename T>
    T *v(const char *name) const
    {
        // A missing view or control records a failure under the control's name and gives null; the
        // test itself is not stopped here.
        T *found = frmLand::loaded() ? frmLand::loaded()->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString shown(const char *name) const
    {
        // Tries the list first, then the label, and takes anything else for a line edit, so one
        // table of names can mix all three kinds.
        if (auto *combo = v<QWidget>(name); combo && qobject_cast<QComboBox *>(combo))
            return qobject_cast<QComboBox *>(combo)->currentText();
        if (auto *label = qobject_cast<QLabel *>(v<QWidget>(name)))
            return label->text();
        return v<QLineEdit>(name)->text();
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};

TEST_F(RegisterView, RegisterViewShowsTheFieldsOfOneLine)
{
    frmLand *w = skoda(line287());
    ASSERT_TRUE(w);
    EXPECT_EQ(requestsOf(287), QStringList{"287\t1\t123456;"});
    const struct
    {
        const char *control;
        const char *text;
    } cases[] = {
        {"txtPStadgr", "0000-01 AB12    "}, // the plot number's blanks stay
        {"txtPHeiti", "Lyngbrekka 4"},       {"txtPGata", "Lyngbrekka 4"},
        {"txtPBreytt", "05.03.2024"},        {"datSdags", "01.02.2003"},
        {"txtPLandnr", "L123456"},           {"txtPHeinum", "4455001"},
        {"txtHTexti", "Íbúðarhúsalóð"},      {"txtINotk", "15"},
        {"txtIFlk1", "2"},                   {"txtIFlk2", "3"},
        {"cmbGerd", "L"},                    {"cmbLmork", "2: Óviss"},
        {"txtFFlmal", "1200,75"},            {"cmbEigul", "3: Sveitarfélög"},
        {"cmbEigul2", "8: Leigjandi umdeildur,óviss"},
        {"txtIHeimild", "41"},               {"txtISkjal", "98765"},
        {"datMdags", "05.03.2024"},          {"cmbTegmat", "1: Heildarmat"},
        {"txtIMheim", "2001"},               {"txtIMmadur", "2002"},
        {"txtFLmat", "4500000,5"},           {"txtFLproc", "12,5"},
    };
    // Several texts are derived from the line: 1200.75 shows as 1200,75, the fields 0000, 01 and
    // AB12 join into one designation, and the two digits of field 16, 38, choose entry 3 in
    // cmbEigul and entry 8 in cmbEigul2.
    for (const auto &c : cases)
        EXPECT_EQ(shown(c.control), QString::fromUtf8(c.text)) << c.control;
    // The control shows L123456 from field 28, while its tag keeps the plain number 123456.
    EXPECT_EQ(v<QLineEdit>("txtPLandnr")->property("tag").toString(), "123456");
    // Fields 1 and 2 run together without a separator: 0000 and 01 give 000001.
    EXPECT_EQ(gSvfnByggd, "000001");
    EXPECT_EQ(gLodarnr, "AB12    ");
    EXPECT_EQ(gLandnr, "123456");
    EXPECT_EQ(w->windowTitle(), "Lóð/jörð - stofn - Lyngbrekka 4");
    EXPECT_EQ(korvall::windowTag(w), "g");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(focused(), v<QWidget>("txtINotk"));

    // Locked: the numbers read-only, the lists and options off, nothing to type into.
    for (const char *name : {"txtINotk", "txtFFlmal", "txtIHeimild", "txtISkjal", "datMdags", "txtFLproc"})
        EXPECT_TRUE(v<QLineEdit>(name)->isReadOnly()) << name;
    // These are disabled outright, unlike the read-only fields above, which can still take the
    // focus. That is why txtHTexti is not a stop on the Enter path tested further down.
    for (const char *name : {"cmbGerd", "cmbLmork", "cmbEigul", "cmbTegmat", "optM2", "optHa", "txtHTexti",
                             "butLNotk", "butLHeiti"})
        EXPECT_FALSE(v<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(v<korvall::SpreadGrid>("sprEigendur")->operationMode(), korvall::SpreadGrid::ReadOnly);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(RegisterView, RegisterViewChoosesTheUnitAndTheOwnerListsByTheLine)
{
    const struct
    {
        const char *gerd, *eining;
        bool hektarar, lod;
        const char *first, *second;
    } cases[] = {
        {"L", "ha", true, true, "3: Sveitarfélög", "8: Leigjandi umdeildur,óviss"},
        {"", "m²", false, true, "3: Sveitarfélög", "8: Leigjandi umdeildur,óviss"},
        {"J", "", false, false, "2: Í einkaeign", "1: Eiganda"},
        {"J", "HA", false, false, "2: Í einkaeign", "1: Eiganda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.gerd) + "/" + c.eining);
        // The view is not unloaded between cases, so a choice left by the previous line must not
        // show through: the second case has to turn hectares back to m². With "J" the lists follow
        // field 17 instead of 16, and its 21 gives entries 2 and 1.
        skoda(line287({{12, QString::fromUtf8(c.gerd)}, {14, QString::fromUtf8(c.eining)}}));
        EXPECT_EQ(v<QRadioButton>("optHa")->isChecked(), c.hektarar);
        EXPECT_EQ(v<QRadioButton>("optM2")->isChecked(), !c.hektarar);
        const char *combo1 = c.lod ? "cmbEigul" : "cmbEiguj";
        const char *combo2 = c.lod ? "cmbEigul2" : "cmbEiguj2";
        EXPECT_TRUE(v<QWidget>(combo1)->isVisible() && v<QWidget>(combo2)->isVisible());
        EXPECT_FALSE(v<QWidget>(c.lod ? "cmbEiguj" : "cmbEigul")->isVisible());
        EXPECT_EQ(shown(c.lod ? "labEigul" : "labEiguj"), c.lod ? "Landeigandi" : "Eignaréttur");
        EXPECT_EQ(shown(c.lod ? "labEigul2" : "labEiguj2"), c.lod ? "Umráðandi" : "Nýtt af");
        EXPECT_EQ(shown(combo1), QString::fromUtf8(c.first));
        EXPECT_EQ(shown(combo2), QString::fromUtf8(c.second));
    }
}

// A number the line does not carry shows empty, not the number of the parcel shown
// before it.
TEST_F(RegisterView, RegisterViewShowsEmptyWhereTheLineHasNoNumber)
{
    skoda(line287());
    ASSERT_EQ(shown("txtIHeimild"), "41");
    // Covers three ways of carrying no number: empty, letters, and 99999, which is all digits yet
    // shows empty in txtIMheim, although txtISkjal takes 98765. The first line's numbers are on
    // show beforehand, so a field left untouched would still hold its old value and fail.
    skoda(line287({{8, ""}, {9, "x"}, {20, ""}, {21, "abc"}, {24, "99999"}, {25, ""}}));
    for (const char *name : {"txtINotk", "txtIFlk1", "txtIHeimild", "txtISkjal", "txtIMheim", "txtIMmadur"})
        EXPECT_EQ(shown(name), "") << name;
    // Field 10 was not replaced, so its 3 proves the second line was shown rather than the whole
    // view blanked.
    EXPECT_EQ(shown("txtIFlk2"), "3");
}

// Which road the door takes by its mode and the state of the parcel's working data.
TEST_F(RegisterView, RegisterViewRoadsByModeAndState)
{
    QStringList opened;
    auto *form = new QWidget(main.get());
    (new FeeFrame(form))->setObjectName(QStringLiteral("frGjaldtaka"));
    // Records the parcel number and name it is called with and returns the prepared form, so the
    // road for change shows up in the list without a real parcel form opening.
    korvall::land::doors().SaekjaStofnhluta = [&](const QString &landnr, const QString &heiti) {
        opened << landnr + u'|' + heiti;
        return form;
    };
    // Mode -1 opens the view whatever the 520 line says. Mode 565 depends on it: no working data
    // gives the view, 321 in the first field opens the parcel for change, and 999 or -1 only
    // brings a message.
    const struct
    {
        int mode;
        const char *state; // the 520 line; "" not in the working database (SQL code 100)
        bool view;
        bool changed;      // opened for change, with its fee decision (390)
        bool message;      // the state's message shown
    } cases[] = {
        {-1, "", true, false, false},           {-1, "999;x;B;999;", true, false, false},
        {-1, "-1;x;x;5;", true, false, false},   {565, "", true, false, false},
        {565, "999;x;B;999;", false, false, true}, {565, "321;x;B;321;", false, true, false},
        {565, "-1;x;x;5;", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.state);
        // A case that never reads 287 leaves its single-use reply unspent, so the rules are
        // emptied and the base ones set again before the next case.
        server.clearRules();
        baseRules();
        server.on(315, "TEGLANDMAT;").reply({"1;Heildarmat;"});
        if (*c.state)
            server.on(520, "123456;").reply({QString::fromUtf8(c.state)});
        else
            server.on(520, "123456;").sql(100);
        // Closing the last case's view comes before the log is cleared, so nothing it sends counts
        // here, and a loaded view afterwards can only be this case's.
        frmLand::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.clearLog();
        boxes.clear();
        opened.clear();
        const frmLand *w = skoda(line287(), c.mode);
        EXPECT_EQ(w != nullptr, c.view);
        EXPECT_EQ(requestsOf(287).size(), c.view ? 1 : 0);
        EXPECT_EQ(opened, c.changed ? QStringList{"123456|Lyngbrekka 4"} : QStringList{});
        EXPECT_EQ(requestsOf(390), c.changed ? QStringList{"390\t0\t123456;00;"} : QStringList{});
        EXPECT_EQ(boxes.texts().size(), c.message ? 1 : 0) << boxes.texts().join('\n').toStdString();
        // The mode is kept on the roads that open no view as well.
        EXPECT_EQ(gAdgerdKodi, c.mode);
    }
}

TEST_F(RegisterView, RegisterViewReportsAFailedRead)
{
    const struct
    {
        int sql;
        const char *text;
        int style;
    } cases[] = {{100, "Færsla aðeins til í vinnugrunni", 0}, {1403, nullptr, 16}};
    // The door is called directly because skoda() would queue a successful reply. For 1403 the
    // text is null: some message must appear, but only its style is checked.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        boxes.clear();
        server.on(287, "123456;").sql(c.sql).once();
        korvall::land::doors().SkodaLandeign(QStringLiteral("123456"), SKODA_UR_LISTA);
        EXPECT_EQ(frmLand::loaded(), nullptr);
        ASSERT_FALSE(boxes.texts().isEmpty());
        if (c.text) {
            EXPECT_TRUE(boxes.texts().contains(QString::fromUtf8(c.text))) << boxes.texts().join('\n').toStdString();
        }
        EXPECT_EQ(boxes.last().style, c.style);
    }
}

TEST_F(RegisterView, RegisterViewEnterCyclesThroughTheOpenFields)
{
    frmLand *w = skoda(line287());
    ASSERT_TRUE(w);
    // Each path starts with the field after the start and ends on the start itself, so its length
    // is one full round: six presses on the first tab, four on the second.
    const struct
    {
        int tab;
        const char *start;
        QStringList path;
    } cases[] = {
        {0, "txtPLandnr", {"txtPHeinum", "txtINotk", "txtFFlmal", "txtIHeimild", "txtISkjal", "txtPLandnr"}},
        {1, "datMdags", {"txtIMheim", "txtFLmat", "txtFLproc", "datMdags"}},
    };
    auto *tabs = v<QTabWidget>("tabLand");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        tabs->setCurrentIndex(c.tab);
        v<QWidget>(c.start)->setFocus();
        QStringList walked;
        for (int i = 0; i < c.path.size(); ++i) {
            // The focus is looked up afresh for each press, so the key goes to the field the
            // previous press moved to.
            QTest::keyClick(focused(), Qt::Key_Return);
            walked << focused()->objectName();
        }
        EXPECT_EQ(walked, c.path);
    }
    // On "Ei&gendur" Enter passes on to the focused "Til &baka", which closes the view.
    tabs->setCurrentIndex(2);
    v<QWidget>("Command5")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmLand::loaded(), nullptr);
}

TEST_F(RegisterView, RegisterViewTabsSetTheCaptionAndReloadTheOwners)
{
    // Not limited to one use, because the owners tab is visited twice and has to get an answer
    // both times.
    server.on(163, "123456;").reply({"001;1203884529;Sigrún Lyngdal;50;50;11;;05/03/2024;05/03/2024;05/03/2024;12;"});
    frmLand *w = skoda(line287());
    ASSERT_TRUE(w);
    auto *tabs = v<QTabWidget>("tabLand");
    EXPECT_EQ(tabs->tabText(0), "S&tofn");
    EXPECT_EQ(tabs->tabText(1), "&Dud");
    EXPECT_EQ(tabs->tabText(2), "Ei&gendur");
    server.clearLog();
    const struct
    {
        int tab;
        const char *caption;
        const char *focus;
    } cases[] = {{2, "Landeign - eigendur - Lyngbrekka 4", "Command5"},
                 {1, "Landeign - mat - Lyngbrekka 4", "datMdags"},
                 {0, "Landeign - stofn - Lyngbrekka 4", "txtPHeinum"},
                 {2, "Landeign - eigendur - Lyngbrekka 4", "Command5"}};
    // The view opens on tab 0, and choosing the current tab again signals no change, so the steps
    // begin with tab 2. Back on tab 0 the title starts with "Landeign" and the focus is on
    // txtPHeinum, both different from when the view opened.
    for (const auto &c : cases) {
        tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(focused()->objectName(), c.focus);
    }
    // One read for each of the two visits to the owners tab, and none from the other tabs.
    EXPECT_EQ(requests(), QStringList({"163\t40\t123456;", "163\t40\t123456;"}));
    // Column first, then row: the third field of the owner's line lands in column 3 of row 1.
    EXPECT_EQ(v<korvall::SpreadGrid>("sprEigendur")->text(3, 1), "Sigrún Lyngdal");

    QTest::mouseClick(v<QPushButton>("Command5"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmLand::loaded(), nullptr);
}

} // namespace
