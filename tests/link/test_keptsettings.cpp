// What the user chooses is kept where it is read, or told where it was chosen: the
// user's own store that cannot be written, and a template path longer than dovazu.ini's
// reader reads back.
#include "boxes.h"
#include "linkfixture.h"

#include "linksetup.h"
#include "profile.h"
#include "skraningarbok.h"
#include "usersettings.h"

#include <QDir>
#include <QFile>

using namespace korvall::test;
namespace bt = korvall::buildingtable;

namespace {

class KeptSettingsTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        boxes = std::make_unique<BoxAnswers>();
    }
    void TearDown() override
    {
        boxes.reset();
        LinkTest::TearDown();
    }
    // The store's file made a folder: nothing can be written there.
    static void storeUnwritable()
    {
        QFile::remove(korvall::userSettingsPath());
        ASSERT_TRUE(QDir().mkpath(korvall::userSettingsPath()));
    }
    QString dovazu() const { return configDir() + QStringLiteral("/dovazu.ini"); }
    QString inDovazu(const char *key) const
    {
        return korvall::profileString(dovazu(), QStringLiteral("Almennt"), QString::fromLatin1(key),
                                      QStringLiteral("(ekkert)"));
    }

    std::unique_ptr<BoxAnswers> boxes;
};

const QString kWhy = QStringLiteral("ekki var hægt að skrifa í skrána eða möppu hennar");

} // namespace

TEST_F(KeptSettingsTest, AWriteTheStoreRefusesAnswersFalseWithItsCause)
{
    QString why = QStringLiteral("(óbreytt)");
    EXPECT_TRUE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("A"), &why));
    EXPECT_EQ(why, QString());
    ASSERT_NO_FATAL_FAILURE(storeUnwritable());
    EXPECT_FALSE(korvall::saveUserSetting(QStringLiteral("Prt"), QStringLiteral("Prentari"), QStringLiteral("B"), &why));
    EXPECT_EQ(why, kWhy);
    EXPECT_EQ(boxes->count(), 0); // the service tells nothing; its callers do
}

// A template chosen at an export: the store that did not keep it is told, with its file,
// key and cause, and the template is still used this time. A path longer than
// dovazu.ini's reader reads back is not written there cut: it is told.
TEST_F(KeptSettingsTest, AChosenTemplateNotKeptIsToldWithItsStore)
{
    const QString longPath = QStringLiteral("/gogn/") + QString(250, u'm') + QStringLiteral("/snid.xlsm");
    const QString shortPath = QStringLiteral("/gogn/snid.xlsm");
    const struct
    {
        const char *name;
        bool writable;
        bool hesthus;
        QString path;
        QStringList told; // %1 the store's file, %2 dovazu.ini
        const char *dovazuKey;
        QString inDovazuAfter;
    } cases[] = {
        {"kept", true, false, shortPath, {}, "ExcelTemp", shortPath},
        {"user store refused", false, false, shortPath,
         {QStringLiteral("Skráningartaflan %3 var ekki geymd í %1 ([Almennt] ExcelTemp): %4. Hún er notuð í þetta "
                         "sinn.")},
         "ExcelTemp", shortPath},
        {"long, stables", true, true, longPath,
         {QStringLiteral("Skráningartaflan %3 var ekki geymd í %2 ([Almennt] ExcelTemp2): slóðin er 266 stafir en "
                         "stillingin er lesin í mesta lagi 254 stafir. Hún er notuð í þetta sinn.")},
         "ExcelTemp2", QStringLiteral("(ekkert)")},
        // dovazu.ini of ASCII alone is the code page's: a letter it lacks, and a capital
        // before a sign that would make its every byte beyond ASCII UTF-8's, are told by
        // that cause; the user's own store keeps the path.
        {"a letter dovazu.ini's code page lacks", true, false, QStringLiteral("/gogn/Łódź/snid.xlsm"),
         {QStringLiteral("Skráningartaflan %3 var ekki geymd í %2 ([Almennt] ExcelTemp): skráin getur ekki geymt "
                         "stafinn „Ł“ (Windows-1252). Hún er notuð í þetta sinn.")},
         "ExcelTemp", QStringLiteral("(ekkert)")},
        {"a pair dovazu.ini would read as UTF-8", true, false, QStringLiteral("/gogn/FRÆ–2021/snid.xlsm"),
         {QStringLiteral("Skráningartaflan %3 var ekki geymd í %2 ([Almennt] ExcelTemp): skráin yrði lesin sem UTF-8, "
                         "„Æ–“ sem „Ɩ“ (Windows-1252). Hún er notuð í þetta sinn.")},
         "ExcelTemp", QStringLiteral("(ekkert)")},
        {"long, user store refused", false, false, longPath,
         {QStringLiteral("Skráningartaflan %3 var ekki geymd í %1 ([Almennt] ExcelTemp): %4. Hún er notuð í þetta "
                         "sinn."),
          QStringLiteral("Skráningartaflan %3 var ekki geymd í %2 ([Almennt] ExcelTemp): slóðin er 266 stafir en "
                         "stillingin er lesin í mesta lagi 254 stafir. Hún er notuð í þetta sinn.")},
         "ExcelTemp", QStringLiteral("(ekkert)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dovazu());
        QDir(korvall::userSettingsPath()).removeRecursively();
        QFile::remove(korvall::userSettingsPath());
        ASSERT_TRUE(korvall::writeProfileString(dovazu(), QStringLiteral("Almennt"), QStringLiteral("Kennitala"),
                                                QStringLiteral("0101012019")));
        if (!c.writable) {
            ASSERT_NO_FATAL_FAILURE(storeUnwritable());
        }
        boxes->clear();
        bt::geymaSnidmat(c.path, c.hesthus);
        QStringList told;
        for (QString t : c.told)
            told << t.replace(QStringLiteral("%1"), korvall::userSettingsPath())
                        .replace(QStringLiteral("%2"), dovazu())
                        .replace(QStringLiteral("%3"), c.path)
                        .replace(QStringLiteral("%4"), kWhy);
        EXPECT_EQ(boxes->texts().join(u'\n').toStdString(), told.join(u'\n').toStdString());
        EXPECT_EQ(inDovazu(c.dovazuKey), c.inDovazuAfter);
        if (c.writable && !c.hesthus) {
            EXPECT_EQ(bt::snidmatsslod(false), c.path);
        }
    }
}
