// Ctrl+T in the owner dialog's reference field: a new reference number from the
// server (214) for the property of modes 2, 4 and 8, else for the parcel; "000000"
// when none comes.
#include "test_ownerdialogfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "inseig.h"

#include <QLineEdit>
#include <QTest>

using namespace eigandi;

TEST_F(OwnerDialog, CtrlTInTheReferenceFetchesANewNumberForTheModesKey)
{
    struct Case
    {
        int mode;
        bool answered; // 214 sends a number
        QString sent;
        QString shown;
    };
    const Case cases[] = {
        {2, true, "214\t1\t2301501;5;", "004711"},
        {4, true, "214\t1\t2301501;5;", "004711"},
        {8, true, "214\t1\t2301501;5;", "004711"},
        {1, true, "214\t1\t100230;5;", "004711"},
        {2, false, "214\t1\t2301501;5;", "000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.answered ? " answered" : " refused"));
        gFastanumer = kFastanumer;
        gEigandaLykill = QStringLiteral("100230");
        gEigandaHamur = c.mode;
        server.clearRules();
        server.clearLog();
        if (c.answered)
            server.on(214).reply({" 004711 "});
        else
            server.on(214).sql(100);
        InsEig *d = opna();
        auto *tilv = d->findChild<QLineEdit *>("PICtilv");
        ASSERT_NE(tilv, nullptr);
        tilv->setText(QStringLiteral("R12"));
        QTest::keyClick(tilv, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(sent({214}), QStringList{c.sent});
        EXPECT_EQ(tilv->text(), c.shown);
        delete dialog.data();
    }
}
