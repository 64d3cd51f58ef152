// The reasons dialog frmEydaFast in both its modes: what each reason sends, what
// stops a confirmation, the refusals, and Enter in a free text; driven as a user would
// against the fake server.
#include "valuationunitfixture.h"

#include "fastmynd.h"
#include "frmeydafast.h"
#include "messages.h"
#include "statusline.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using valuationunit::ValuationUnit;

namespace {

class UnitReason : public ValuationUnit
{
protected:
    // A dialog shown modelessly for unit 2001234 of parcel 100200, in forming mode
    // when asked; as its openers fill it, with blanks around the key.
    frmEydaFast *show(bool myndun)
    {
        auto *d = new frmEydaFast;
        d->setAttribute(Qt::WA_DeleteOnClose);
        if (myndun)
            d->myndunarhamur();
        d->setjaEiningu({" 2001234 ", " 100200 ", "L100200", "010203", "Sandvellir 12", "Íbúð", "Kópavogur"});
        d->show();
        m_dialog = d;
        settle();
        QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        return d;
    }
    frmEydaFast *dialog() const { return m_dialog; }
    void choose(int option)
    {
        const QString name = QStringLiteral("Option%1_%2").arg(m_dialog->erEydingarhamur() ? 1 : 2).arg(option);
        ValuationUnit::choose(m_dialog->findChild<QRadioButton *>(name));
    }
    QLineEdit *freeText() const
    {
        return m_dialog->findChild<QLineEdit *>(m_dialog->erEydingarhamur() ? "txtPAnnad" : "txtMNanar");
    }
    // The free text as the user gives it. The field refuses a typed ";": a text holding
    // one is put in as code puts it, so that only the request's own cleaning meets it.
    void enterFreeText(const QString &text)
    {
        if (text.contains(QLatin1Char(';')))
            freeText()->setText(text);
        else
            korvall::test::typeText(freeText(), text);
    }
    void confirm()
    {
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("butSkyrr_1"), Qt::LeftButton);
        settle();
    }
    void TearDown() override
    {
        delete m_dialog;
        ValuationUnit::TearDown();
    }

private:
    QPointer<frmEydaFast> m_dialog;
};

} // namespace

TEST_F(UnitReason, PayloadsOfBothModes)
{
    struct Case
    {
        bool myndun;
        int option;
        QString text;
        QString sent;
    };
    const Case cases[] = {
        {false, 0, "", "592\t0\t100200;2001234;0;Rifin;"},
        // Text under a reason that takes none is ignored.
        {false, 1, "brann", "592\t0\t100200;2001234;1;Eyðilögð í bruna;"},
        {false, 2, "", "592\t0\t100200;2001234;2;Eyðilögð í náttúruhamförum;"},
        {false, 3, "Sameinuð 2001235", "592\t0\t100200;2001234;3;Sameinuð 2001235;"},
        {false, 4, "  til 100300  ", "592\t0\t100200;2001234;4;til 100300;"},
        // A ";" in the free text must not split the record.
        {false, 5, "rifin; að hluta; 2024", "592\t0\t100200;2001234;5;rifin  að hluta, 2024;"},
        {true, 0, "", "595\t0\t100200;2001234;N;0;Nýbygging;"},
        {true, 1, "", "595\t0\t100200;2001234;N;1;Viðbygging;"},
        {true, 2, "", "595\t0\t100200;2001234;N;2;Ofanábygging;"},
        {true, 3, "skipt", "595\t0\t100200;2001234;N;3;Breytt skipting;"},
        {true, 4, " frá 100300 ", "595\t0\t100200;2001234;N;4;frá 100300;"},
        {true, 5, "a;b", "595\t0\t100200;2001234;N;5;a b;"},
    };
    server.on(592).prefix();
    server.on(595).prefix();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.sent.toStdString());
        server.clearLog();
        frmEydaFast *d = show(k.myndun);
        EXPECT_EQ(d->windowTitle(), k.myndun ? "Mynda fasteign" : "Eyða matseiningu");
        EXPECT_EQ(d->findChild<QWidget *>("fraEyda")->isVisible(), !k.myndun);
        EXPECT_EQ(d->findChild<QWidget *>("fraStofna")->isVisible(), k.myndun);
        EXPECT_TRUE(d->findChild<QLineEdit *>("txtPFnum")->isReadOnly());
        choose(k.option);
        enterFreeText(k.text);
        confirm();
        EXPECT_EQ(sent({592, 595}), QStringList{k.sent});
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(boxes->count(), 0);
    }
    EXPECT_EQ(korvall::statusLineText(), "");
}

TEST_F(UnitReason, MissingReasonOrText)
{
    struct Case
    {
        bool myndun;
        int option; // -1: none chosen
        QString text;
        QString box;
    };
    const QString skyring = QStringLiteral("Vantar nánari skýringu");
    const Case cases[] = {
        {false, -1, "", "Vantar ástæðu"},
        {false, 3, "", skyring},
        {false, 4, "   ", skyring},
        {false, 5, ";", skyring},
        {true, 4, "", skyring},
        {true, 5, "  ", skyring},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.box.toStdString() + " " + std::to_string(k.option));
        boxes->clear();
        show(k.myndun);
        if (k.option >= 0)
            choose(k.option);
        enterFreeText(k.text);
        const int beeps = korvall::beepCount();
        confirm();
        EXPECT_EQ(boxes->texts(), QStringList{k.box});
        EXPECT_EQ(korvall::beepCount() > beeps, k.box == skyring);
        EXPECT_TRUE(sent({592, 595}).isEmpty());
        // Nothing is lost: the dialog stays with the choice and the text.
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(dialog()->isVisible());
        EXPECT_EQ(freeText()->text(), k.text);
        delete dialog();
    }
}

TEST_F(UnitReason, RefusalsKeepTheDialogOpen)
{
    struct Case
    {
        bool myndun;
        int code, result, sql;
        QStringList boxes;
        QString status; // how the status line begins
    };
    const Case cases[] = {
        // The window's own box says why; the status line keeps the refusal.
        {false, 592, 99, 0, {"Matseining er aðaleining með undireignum. Aftengið eða eyðið undireignum fyrst!"},
         "Tókst ekki að uppfæra færslu, svarkóði 99 (beiðni 592)"},
        // A refusal in the result field has no SQL code to tell: the wire tells it by its
        // cause as the press ends.
        {false, 592, 1, 0, {"Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 592)"},
         "Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 592)"},
        {true, 595, 1, 0, {"Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 595)"},
         "Tókst ekki að uppfæra færslu, svarkóði 1 (beiðni 595)"},
        {false, 592, 0, 239, {"sqlvilla 239"}, "Færsla til með sama lykil, sqlvilla: 239"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.code);
        clearAnswers();
        server.on(k.code).prefix().result(k.result).sql(k.sql);
        // Opened from the unit window, which a refusal leaves open too.
        ASSERT_NE(open(), nullptr);
        boxes->clear();
        show(k.myndun);
        choose(0);
        confirm();
        EXPECT_EQ(boxes->texts(), k.boxes);
        const QString status = korvall::statusLineText();
        EXPECT_TRUE(k.status.isEmpty() ? status.isEmpty() : status.startsWith(k.status)) << status.toStdString();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(dialog()->isVisible());
        EXPECT_NE(window(), nullptr);
        delete dialog();
    }
}

TEST_F(UnitReason, EnterInAFreeTextGoesToTheConfirmButton)
{
    server.on(592).prefix();
    server.on(595).prefix();
    for (bool myndun : {false, true}) {
        SCOPED_TRACE(myndun);
        server.clearLog();
        show(myndun);
        choose(5);
        QLineEdit *texti = freeText();
        texti->setFocus();
        korvall::test::typeText(texti, "sjá skjal");
        QTest::keyClick(texti, Qt::Key_Return);
        EXPECT_TRUE(sent({592, 595}).isEmpty());
        auto *button = dialog()->findChild<QPushButton *>("butSkyrr_1");
        EXPECT_TRUE(button->hasFocus());
        // Enter on the button confirms.
        QTest::keyClick(button, Qt::Key_Return);
        settle();
        EXPECT_EQ(sent({592, 595}).size(), 1);
        EXPECT_EQ(dialog(), nullptr);
    }
}

// Esc backs out of the dialog in either mode, wherever the focus is: it closes and
// sends nothing, though a reason was chosen and its text typed.
TEST_F(UnitReason, EscBacksOutSendingNothing)
{
    server.on(592).prefix();
    server.on(595).prefix();
    for (bool myndun : {false, true}) {
        for (const char *focus : {"option", "text", "button"}) {
            SCOPED_TRACE(std::string(myndun ? "forming, " : "deletion, ") + focus);
            server.clearLog();
            boxes->clear();
            show(myndun);
            EXPECT_EQ(dialog()->windowTitle(), myndun ? "Mynda fasteign" : "Eyða matseiningu");
            choose(5);
            enterFreeText("sjá skjal");
            QWidget *target = freeText();
            if (std::string(focus) == "option")
                target = dialog()->findChild<QRadioButton *>(myndun ? "Option2_5" : "Option1_5");
            else if (std::string(focus) == "button")
                target = dialog()->findChild<QPushButton *>("butSkyrr_1");
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            settle();
            EXPECT_TRUE(sent({592, 595}).isEmpty());
            EXPECT_EQ(boxes->count(), 0);
            EXPECT_EQ(dialog(), nullptr);
            delete dialog();
        }
    }
}
