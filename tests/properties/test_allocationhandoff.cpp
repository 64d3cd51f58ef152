// The allocation list handed to the mail program through the desktop's own opener,
// which takes its time and may refuse it: the words of success come only once the mail
// program has the mail, and a refusal is told in their place, naming the recipient.
#include "allocationfixture.h"

#include "desktopstandin.h"
#include "frmprentun.h"
#include "postur.h"
#include "typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace pr = korvall::properties;
using korvall::test::DesktopStandIn;
using korvall::test::StatusTexts;

namespace {

const QString kTilbuinn = QStringLiteral("Pósturinn er tilbúinn til sendingar í póstforritinu");

class AllocationMailHandOff : public numerar::AllocationFixture
{
protected:
    void SetUp() override
    {
        AllocationFixture::SetUp();
        // The desktop's road, not the fixture's recorder.
        m_recorder = pr::setjaPostopnara({});
    }
    void TearDown() override
    {
        pr::setjaPostopnara(m_recorder);
        AllocationFixture::TearDown();
    }

    static void click(frmPrentun &w, const char *name)
    {
        QTest::mouseClick(w.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    }

private:
    pr::Postopnari m_recorder;
};

TEST_F(AllocationMailHandOff, SendaSaysItOnlyOnceTheMailProgramHasTheMail)
{
    const struct
    {
        const char *name;
        bool opens;
        QString told;
    } cases[] = {
        {"the mail program takes it", true, kTilbuinn},
        {"no mail program takes it", false,
         QStringLiteral("Ekki tókst að opna póstforrit fyrir póst til skraning@lyngvik.example: ekkert forrit á "
                        "tölvunni tók við því.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        const DesktopStandIn opener(c.opens);
        StatusTexts status(opener);
        skjar("", true, [&](frmPrentun &w) {
            click(w, "cmdMail");
            korvall::test::typeText(w.findChild<QLineEdit *>(QStringLiteral("txtvidtakandi")),
                                    QStringLiteral("skraning@lyngvik.example"));
            click(w, "cmdSenda");
            ASSERT_TRUE(opener.waitForHandOff());
            // The mail program has not taken it yet: nothing is said, the wait shows.
            EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(u'|').toStdString();
            EXPECT_EQ(status.texts.value(status.texts.size() - 1),
                      QStringLiteral("Opna póst til skraning@lyngvik.example …"));
            EXPECT_TRUE(w.erPostham());

            opener.go();
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes->count() > 0; }, 10000));
            EXPECT_EQ(boxes->texts(), QStringList{c.told});
            EXPECT_FALSE(w.erPostham());
        });
        // The whole mail went to the opener, and only the recipient to the user's eye.
        ASSERT_EQ(opener.handed().size(), 1);
        const QUrl handed(opener.handed().first());
        EXPECT_EQ(handed.path(), "skraning@lyngvik.example");
        EXPECT_EQ(QUrlQuery(handed).queryItemValue("subject", QUrl::FullyDecoded), "Úthlutun fasteignanúmera");
        for (const QString &t : status.texts + boxes->texts()) {
            EXPECT_FALSE(t.contains("mailto:") || t.contains("%0D%0A")) << t.toStdString();
            if (!c.opens) {
                EXPECT_FALSE(t.contains(kTilbuinn)) << t.toStdString();
            }
        }
    }
}

} // namespace
