// The printer window: printers and fonts as the platform gives them, the saved
// choice, and that only "Staðfesta" changes the printer, the fonts or the settings.
#include "dialogstandins.h"
#include "mainfixture.h"

#include "frmprt.h"
#include "maindoors.h"
#include "usersettings.h"
#include "nothingcut.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace korvall::test;

namespace {

// Drives the printer window over two fake printers and checks what it shows, what confirming
// changes and what closing leaves alone. SetUp puts the saved choice in gPrentari, gPropfont and
// gFixfont before the window is built, because the window takes its starting values from them. The
// fake's current printer is set to the other one, so that a switch nobody confirmed shows up. The
// tests reach the widgets by object name and read the outcome from the globals, the fake's current
// and changes, and the stored "Prt" settings. A test that needs other starting values sets them
// first and then builds a new window.
class PrinterWindowTest : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        gPrentari = QStringLiteral("Prentari B");
        gPropfont = QStringLiteral("Arial");
        gFixfont = QStringLiteral("Courier New");
        printers.current = QStringLiteral("Prentari A");
        window = std::make_unique<frmPrt>(dud.get());
        window->show();
    }
    void TearDown() override
    {
        // The window was handed dud as a raw pointer, so it has to go before the base fixture
        // tears down.
        window.reset();
        MainTest::TearDown();
    }

    template <typename T>
    T *in(const char *name) const
    {
        // findChild gives nullptr when the name is missing or belongs to a widget of another type.
        // EXPECT is used because ASSERT can only stand in a function that returns void; the name
        // is thus reported before a caller uses the pointer.
        T *w = window->findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList items(QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    void clickPrinter(const QString &name)
    {
        auto *list = in<QListWidget>("List1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect r = list->visualItemRect(found.first());
        // Item views take mouse events on their viewport, and visualItemRect counts in the
        // viewport's coordinates. A real click passes through the same signals as a user's, which
        // setting the current row would not do in full.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QString saved(const char *key)
    {
        // The default tells a key that was never stored from one stored as an empty text.
        return korvall::userSetting(QStringLiteral("Prt"), QString::fromLatin1(key), QStringLiteral("(ekkert)"));
    }

    // The fonts are given unsorted and in mixed case, so that the order in the window has to come
    // from its own sorting. "Courier New" is on both printers and survives a change of printer; a
    // name beginning with "Arial" is found only on "Prentari B".
    FakePrinters printers{{
        {QStringLiteral("Prentari A"), {QStringLiteral("Times"), QStringLiteral("Courier New")}},
        {QStringLiteral("Prentari B"),
         {QStringLiteral("Verdana"), QStringLiteral("Courier New"), QStringLiteral("Arial Narrow"),
          QStringLiteral("arial black"), QStringLiteral("Courier")}},
    }};
    std::unique_ptr<frmPrt> window;
};

} // namespace

TEST_F(PrinterWindowTest, OpensOnTheSavedPrinterAndFontsWithoutChangingTheCurrentPrinter)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stilla á prentara"));
    auto *list = in<QListWidget>("List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Prentari A"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Prentari B"));
    EXPECT_EQ(in<QLineEdit>("Text1")->text(), QStringLiteral("Prentari B"));
    // Sorted without regard to case: "arial black" comes before "Arial Narrow". A sort that
    // counted case would put it last, since small letters come after capitals.
    const QStringList sorted{QStringLiteral("arial black"), QStringLiteral("Arial Narrow"), QStringLiteral("Courier"),
                             QStringLiteral("Courier New"), QStringLiteral("Verdana")};
    EXPECT_EQ(items(in<QComboBox>("cmbPropFont")), sorted);
    EXPECT_EQ(items(in<QComboBox>("cmbFixFont")), sorted);
    // The first font whose name begins with the saved one, case counting.
    EXPECT_EQ(in<QComboBox>("cmbPropFont")->currentText(), QStringLiteral("Arial Narrow"));
    // "Courier" stands earlier in the list but does not begin with the whole saved name, so it is
    // passed over.
    EXPECT_EQ(in<QComboBox>("cmbFixFont")->currentText(), QStringLiteral("Courier New"));
    EXPECT_FALSE(in<QComboBox>("cmbPropFont")->isEditable());
    EXPECT_EQ(in<QCheckBox>("chkDefault")->text(), QStringLiteral("Festa val"));
    EXPECT_EQ(in<QPushButton>("Command1")->text(), QStringLiteral("Staðfesta"));
    EXPECT_EQ(printers.current, QStringLiteral("Prentari A"));
    // The count is checked besides the name: a switch to another printer and back would leave the
    // name as it was.
    EXPECT_EQ(printers.changes, 0);
    korvall::test::expectNothingCut(window.get());
}

// A click in the list used to make its printer the current one at once, even when the
// window was then closed without "Staðfesta".
TEST_F(PrinterWindowTest, AClickChangesNothingUnlessConfirmed)
{
    clickPrinter(QStringLiteral("Prentari A"));
    EXPECT_EQ(in<QLineEdit>("Text1")->text(), QStringLiteral("Prentari A"));
    EXPECT_EQ(items(in<QComboBox>("cmbPropFont")), (QStringList{QStringLiteral("Courier New"), QStringLiteral("Times")}));
    // The saved proportional font is not among this printer's: none is selected.
    EXPECT_EQ(in<QComboBox>("cmbPropFont")->currentIndex(), -1);
    // This font is on both printers, so the saved one is found again after the click.
    EXPECT_EQ(in<QComboBox>("cmbFixFont")->currentText(), QStringLiteral("Courier New"));
    // Ticked on purpose: the tick alone must store nothing when the window is closed without
    // confirming.
    in<QCheckBox>("chkDefault")->setChecked(true);
    window->close();

    EXPECT_EQ(printers.changes, 0);
    EXPECT_EQ(printers.current, QStringLiteral("Prentari A"));
    EXPECT_EQ(gPrentari, QStringLiteral("Prentari B"));
    EXPECT_EQ(gPropfont, QStringLiteral("Arial"));
    EXPECT_EQ(gFixfont, QStringLiteral("Courier New"));
    EXPECT_EQ(saved("Prentari"), QStringLiteral("(ekkert)"));

    // Confirmed, the clicked printer becomes the current one.
    printers.current = QStringLiteral("Prentari B");
    // The current printer was "Prentari A" already and has been moved to "Prentari B", so that
    // confirming "Prentari A" is a change that can be seen.
    window = std::make_unique<frmPrt>(dud.get());
    window->show();
    clickPrinter(QStringLiteral("Prentari A"));
    in<QPushButton>("Command1")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(printers.current, QStringLiteral("Prentari A"));
    EXPECT_EQ(gPrentari, QStringLiteral("Prentari A"));
    // No proportional font selected: the default.
    EXPECT_EQ(gPropfont, QStringLiteral("Arial"));
    EXPECT_EQ(gFixfont, QStringLiteral("Courier New"));
}

TEST_F(PrinterWindowTest, FestaValDecidesWhetherTheNextRunSeesTheChoice)
{
    // The unticked round must come first. Once the ticked round has stored the three keys,
    // "(ekkert)" could no longer be read back.
    for (const bool keep : {false, true}) {
        window = std::make_unique<frmPrt>(dud.get());
        window->show();
        in<QComboBox>("cmbPropFont")->setCurrentText(QStringLiteral("Verdana"));
        in<QCheckBox>("chkDefault")->setChecked(keep);
        in<QPushButton>("Command1")->click();
        // The same in both rounds: the choice holds for this run with or without the tick, which
        // decides only about the store.
        EXPECT_EQ(gPropfont, QStringLiteral("Verdana")) << keep;
        EXPECT_EQ(saved("Prentari"), keep ? QStringLiteral("Prentari B") : QStringLiteral("(ekkert)")) << keep;
        EXPECT_EQ(saved("Propfont"), keep ? QStringLiteral("Verdana") : QStringLiteral("(ekkert)")) << keep;
        EXPECT_EQ(saved("Fixfont"), keep ? QStringLiteral("Courier New") : QStringLiteral("(ekkert)")) << keep;
        // Back to the starting font, so that "Verdana" in the second round can only come from that
        // round's confirmation.
        gPropfont = QStringLiteral("Arial");
    }
}

TEST_F(PrinterWindowTest, AnEmptyNameIsRefusedAndTheWindowStays)
{
    // Blanks instead of an empty text, to show that a name of nothing but blanks counts as empty
    // too.
    in<QLineEdit>("Text1")->setText(QStringLiteral("   "));
    in<QPushButton>("Command1")->click();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Veldu prentara"));
    EXPECT_EQ(boxes->last().style, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(gPrentari, QStringLiteral("Prentari B"));
    EXPECT_EQ(printers.changes, 0);
}

TEST_F(PrinterWindowTest, AnUnknownPrinterHasNoFontsAndTheDefaultsAreStored)
{
    // Set before the new window is built, since the window reads the name then.
    gPrentari = QStringLiteral("Horfinn prentari");
    window = std::make_unique<frmPrt>(dud.get());
    window->show();
    EXPECT_EQ(in<QComboBox>("cmbPropFont")->count(), 0);
    EXPECT_EQ(in<QComboBox>("cmbFixFont")->count(), 0);
    // A value other than the default, set after the window opened. "Arial" below therefore proves
    // that the default was written and not that an old value was left standing.
    gPropfont = QStringLiteral("Verdana");
    in<QPushButton>("Command1")->click();
    // The unknown name is kept as the choice even though there is no printer to switch to.
    EXPECT_EQ(gPrentari, QStringLiteral("Horfinn prentari"));
    EXPECT_EQ(gPropfont, QStringLiteral("Arial"));
    EXPECT_EQ(gFixfont, QStringLiteral("Courier New"));
    // No printer has the name, and the list stands on none: the current one stays.
    EXPECT_EQ(printers.changes, 0);

    // A typed name that a printer has makes that printer the current one.
    window = std::make_unique<frmPrt>(dud.get());
    window->show();
    // Setting the text touches no row of the list, so the printer has to be found by the typed
    // name.
    in<QLineEdit>("Text1")->setText(QStringLiteral("Prentari B"));
    in<QPushButton>("Command1")->click();
    EXPECT_EQ(printers.current, QStringLiteral("Prentari B"));
}

TEST_F(PrinterWindowTest, TheDoorShowsItModallyAndReturnsOnceClosed)
{
    // The fixture's own window goes first, so that the one the door opens is the only printer
    // window.
    window.reset();
    // Checked before the call, so that a door nobody has set fails here with a clear message.
    ASSERT_TRUE(korvall::main::doors().frmPrt);
    // The box answers press the default button: "Staðfesta".
    korvall::main::doors().frmPrt();
    // The call comes back only when the modal window has closed, so the result can be read at
    // once. Nothing was chosen in the window: the switch from "Prentari A" comes from the saved
    // name alone.
    EXPECT_EQ(printers.current, QStringLiteral("Prentari B"));
    EXPECT_EQ(gPrentari, QStringLiteral("Prentari B"));
}

// "Festa val" with a store that cannot be written (its file is a folder): one box tells
// the three printer settings were not kept, where and why; the choice holds for the run.
TEST_F(PrinterWindowTest, FestaValWithAStoreThatCannotBeWrittenIsTold)
{
    const QString store = korvall::userSettingsPath();
    // A file of that name has to go first, since mkpath cannot make a folder where a file stands.
    QFile::remove(store);
    // A folder under the file's name cannot be opened for writing, not even by an account that
    // file permissions do not stop.
    ASSERT_TRUE(QDir().mkpath(store));
    in<QComboBox>("cmbPropFont")->setCurrentText(QStringLiteral("Verdana"));
    in<QCheckBox>("chkDefault")->setChecked(true);
    in<QPushButton>("Command1")->click();
    EXPECT_EQ(gPropfont, QStringLiteral("Verdana"));
    // One box for the whole confirmation, not one for each of the three keys that failed.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text,
              QStringLiteral("Stillingin var ekki geymd í %1 ([Prt] Prentari, Propfont, Fixfont): ekki var hægt að "
                             "skrifa í skrána eða möppu hennar. Hún gildir þar til forritinu er lokað.")
                  .arg(store));
    EXPECT_EQ(boxes->last().style, 48);
}
