// The idle pulse (request 1) and the end of the run (request 999).
#include "mainfixture.h"

#include "mainhooks.h"
#include "usersettings.h"

#include <QComboBox>

using namespace korvall::test;

// With gPuls at 0 the handler stops its own timer and sends nothing.
TEST_F(MainTest, NoPulseSwitchesTheTimerOff)
{
    openLink();
    gPuls = 0;
    dud->adgerdarleysi_Timer();
    EXPECT_FALSE(dud->adgerdarleysi().isActive());
    EXPECT_TRUE(server.requestLines().isEmpty());
}

// The handler is called directly instead of waiting for the timer. With gPuls at 2 the first call
// stays silent and the second sends request 1; the counter is then back at 0 and the timer still
// runs. The spaces around OK in the reply do no harm.
TEST_F(MainTest, PulseGoesOutAfterTheIdleMinutes)
{
    openLink();
    server.on(1, QStringLiteral("2;")).reply({QStringLiteral(" OK ;")});
    gPuls = 2;
    gBidTeljari = 0;
    dud->adgerdarleysi_Timer();
    EXPECT_TRUE(server.requestLines().isEmpty());
    dud->adgerdarleysi_Timer();
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("1\t0\t2;")});
    EXPECT_EQ(gBidTeljari, 0);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(dud->adgerdarleysi().isActive());
}

// The verdict is case-sensitive: "ok" ends the run just like another word or no reply at all. With
// gPuls at 1 the first call already sends the pulse.
TEST_F(MainTest, PulseVerdictOtherThanOkEndsTheRun)
{
    for (const char *rule : {"when 1\nreply ok;", "when 1\nreply Hámark;", "when 1"}) {
        server.clearRules();
        server.clearLog();
        boxes->clear();
        // The first pass may start without a link and an ended run may leave none, so it is opened
        // only when gTengi is not positive.
        if (gTengi <= 0)
            openLink();
        ASSERT_TRUE(server.rules(QString::fromUtf8(rule)));
        gPuls = 1;
        gBidTeljari = 0;
        EXPECT_THROW(dud->adgerdarleysi_Timer(), korvall::ProgramEnded) << rule;
        ASSERT_EQ(boxes->count(), 1) << rule;
        EXPECT_EQ(boxes->last().text, QStringLiteral("Hámarks tengitíma náð. Endurræsið forritið"));
        EXPECT_EQ(boxes->last().style, 16);
        EXPECT_FALSE(dud->adgerdarleysi().isActive());
    }
}

// The saved value is the zero-based index as text, so choosing "c", the third entry, stores "2".
TEST_F(MainTest, UnloadSavesTheMunicipalityAndSends999)
{
    openLink();
    server.on(999).result(0);
    QComboBox *combo = dud->cmbSveit();
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setCurrentIndex(2);
    EXPECT_THROW(dud->MDIForm_Unload(), korvall::ProgramEnded);
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef")), QStringLiteral("2"));
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("999\t0\t")});
}

// An empty combo box has the current index -1, and it is stored as it is.
TEST_F(MainTest, UnloadWithNothingChosenSavesMinusOne)
{
    openLink();
    EXPECT_THROW(dud->MDIForm_Unload(), korvall::ProgramEnded);
    EXPECT_EQ(korvall::userSetting(QStringLiteral("Almennt"), QStringLiteral("Idef")), QStringLiteral("-1"));
}
