// The standard dialogs the program borrows (colour, file, printer) speak Icelandic:
// their captions, labels and buttons, as the user sees them when the dialog opens.
#include "mainfixture.h"

#include "boxrunner.h"
#include "cmdialog1.h"
#include "maindoors.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>

using namespace korvall::test;

namespace {

// What a dialog showed when it opened; the user then cancels it.
struct ShownDialog
{
    QString title;
    QStringList labels;
    QStringList buttons;
};

// Runs each test with a responder that plays the user: it is handed the dialog, copies the visible
// texts into shown and cancels. The test then compares the copy, since the dialog itself may be
// gone by that time.
class DialogTexts : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // commonDialog() returns a reference to one shared object, so a fresh value is assigned to
        // drop whatever title or settings an earlier use left in it.
        korvall::main::commonDialog() = korvall::main::CMDialog1();
        // Setting a responder returns the one before it, which TearDown puts back.
        m_previous = korvall::setBoxResponder([this](QDialog &box) {
            ShownDialog s;
            s.title = box.windowTitle();
            // isVisibleTo asks whether the label would show once the dialog does, so the answer
            // does not depend on the dialog already being on screen. Hidden and empty labels are
            // skipped.
            for (QLabel *l : box.findChildren<QLabel *>())
                if (l->isVisibleTo(&box) && !l->text().isEmpty())
                    s.labels << l->text();
            for (QAbstractButton *b : box.findChildren<QAbstractButton *>())
                if (b->isVisibleTo(&box) && !b->text().isEmpty())
                    s.buttons << b->text();
            shown << s;
            // Cancelling ends the dialog, so the call that opened it can return to the test.
            box.reject();
        });
    }
    void TearDown() override
    {
        // The responder captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        korvall::setBoxResponder(m_previous);
        MainTest::TearDown();
    }

    QList<ShownDialog> shown;

private:
    korvall::BoxResponder m_previous;
};

// No text of the dialog is one of Qt's English ones.
void expectNoEnglish(const ShownDialog &s, const QStringList &english)
{
    // The comparison is of whole strings, mnemonic included: "&Cancel" does not match "Cancel", so
    // callers list both spellings.
    for (const QString &e : english) {
        EXPECT_FALSE(s.labels.contains(e)) << e.toStdString();
        EXPECT_FALSE(s.buttons.contains(e)) << e.toStdString();
    }
}

} // namespace

TEST_F(DialogTexts, TheColourDialogOfAnnadSpeaksIcelandic)
{
    // A known, unusual colour, so that the check at the end can tell an untouched value from a
    // replaced one.
    gBakgrunnslitur = QColor(1, 2, 3);
    auto *annad = dud->findChild<QMenu *>(QStringLiteral("mnuAnnad"));
    auto *item = dud->findChild<QAction *>(QStringLiteral("mnuBackColor"));
    // Stops here if either object is missing or the entry hangs under another menu; the next line
    // would otherwise go through a null pointer.
    ASSERT_TRUE(annad && item && annad->actions().contains(item));
    item->trigger();

    ASSERT_EQ(shown.size(), 1);
    const ShownDialog &s = shown.first();
    EXPECT_EQ(s.title, "Litur");
    for (const char *label : {"&Grunnlitir", "S&érsniðnir litir", "Li&tblær:", "&Mettun:", "Birt&a:", "&Rauður:",
                              "Græ&nn:", "B&lár:"})
        EXPECT_TRUE(s.labels.contains(QString::fromUtf8(label))) << label << "\n"
                                                                   << s.labels.join('|').toStdString();
    for (const char *button : {"Í lagi", "Hætta við", "Bæt&a við sérsniðna liti"})
        EXPECT_TRUE(s.buttons.contains(QString::fromUtf8(button))) << button << "\n"
                                                                     << s.buttons.join('|').toStdString();
    expectNoEnglish(s, {"&Basic colors", "&Custom colors", "OK", "&OK", "Cancel", "&Cancel", "&Add to Custom Colors"});
    // Cancelled: the colour stays.
    EXPECT_EQ(gBakgrunnslitur, QColor(1, 2, 3));
}

TEST_F(DialogTexts, TheFileAndPrinterDialogsSpeakIcelandic)
{
    const struct
    {
        const char *name;
        int (*show)();
        const char *title;
        // These texts must be present, but further ones are allowed; english lists those that must
        // not appear.
        QStringList labels;
        QStringList buttons;
        QStringList english;
    } cases[] = {
        {"open",
         [] {
             auto &d = korvall::main::commonDialog();
             // The title is emptied so that the caption checked is the one the dialog takes by
             // itself.
             d.DialogTitle = QString();
             return d.ShowOpen();
         },
         "Opna", {"Leita í:", "Skráar&heiti:", "Skrár af gerðinni:"}, {"&Opna", "Hætta við"},
         {"Look in:", "File &name:", "&Open", "Cancel", "&Cancel"}},
        {"save",
         [] {
             auto &d = korvall::main::commonDialog();
             d.DialogTitle = QString();
             return d.ShowSave();
         },
         "Vista sem", {"Skráar&heiti:"}, {"&Vista", "Hætta við"}, {"&Save", "Cancel", "&Cancel"}},
        {"printer", [] { return korvall::main::commonDialog().ShowPrinter(); }, "Prenta", {"&Heiti:"},
         {"&Prenta", "Hætta við"}, {"&Print", "Cancel", "&Cancel", "P&roperties"}},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that a size of 1 means this case opened exactly one dialog and
        // first() is that dialog.
        shown.clear();
        c.show();
        ASSERT_EQ(shown.size(), 1) << c.name;
        const ShownDialog &s = shown.first();
        EXPECT_EQ(s.title, QString::fromUtf8(c.title)) << c.name;
        for (const QString &label : c.labels)
            EXPECT_TRUE(s.labels.contains(label)) << c.name << ": " << label.toStdString() << "\n"
                                                  << s.labels.join('|').toStdString();
        for (const QString &button : c.buttons)
            EXPECT_TRUE(s.buttons.contains(button)) << c.name << ": " << button.toStdString() << "\n"
                                                    << s.buttons.join('|').toStdString();
        expectNoEnglish(s, c.english);
    }
}
