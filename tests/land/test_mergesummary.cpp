// The summary of a confirmed merge: printed by the parcel form after the commit of a
// merge that keeps a land number, shown modally in the report preview, read back from
// what the preview laid out and from the PDF it saves.
#include "../link/test_report_helpers.h"
#include "test_stofn2_changefixture.h"

#include "faerslur.h"
#include "frmskyrslur.h"
#include "groupsdoors.h"
#include "mergesummary.h"
#include "reportfiles.h"
#include "textutils.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using korvall::land::SamrunaYfirlit;
using korvall::test::pageTexts;
using korvall::test::pdfText;

namespace {

frmskyrslur &summaryPreview()
{
    return *frmskyrslur::instance();
}

QStringList summaryLaidOut()
{
    QStringList out;
    for (int p = 0; p < summaryPreview().VSskyrsla().pageCount(); ++p)
        out << pageTexts(summaryPreview().VSskyrsla(), p);
    return out;
}

QStringList summaryRow(const QString &key, const QString &name, const QString &size, const QString &unit)
{
    return {QStringLiteral("L") + key, name, size, unit, QStringLiteral("0"), key, QStringLiteral("0")};
}

// Stands in for the user at the modal preview: saves it as PDF when asked, then closes
// it with "Til baka". Other boxes go to the answers the test set up.
class PreviewUser
{
public:
    PreviewUser(korvall::test::BoxAnswers &boxes, bool savePdf) : m_boxes(boxes), m_save(savePdf)
    {
        m_previous = korvall::setBoxResponder([this](QDialog &box) {
            auto *shown = qobject_cast<frmskyrslur *>(&box);
            if (!shown) {
                m_previous(box);
                return;
            }
            ++this->shown;
            modal = shown->isModal();
            if (m_save) {
                QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
                const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
                const QString said = m_boxes.count() ? m_boxes.last().text : QString();
                EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
                pdf = pdfText(said.mid(prefix.size()), true);
            }
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        });
    }
    ~PreviewUser() { korvall::setBoxResponder(m_previous); }

    int shown = 0;
    bool modal = false;
    QString pdf; // as laid out, pages ending with a form feed

private:
    korvall::test::BoxAnswers &m_boxes;
    bool m_save;
    korvall::BoxResponder m_previous;
};

class MergeSummary : public stofn2::Stofn2ChangeTest
{
protected:
    void SetUp() override
    {
        Stofn2ChangeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
        m_groups = korvall::groups::doors();
    }
    void TearDown() override
    {
        korvall::groups::doors() = m_groups;
        korvall::setDocumentsFolder(previousFolder);
        gZuzeraduraui = 0;
        Stofn2ChangeTest::TearDown();
    }

    QTemporaryDir dir;
    QString previousFolder;

private:
    korvall::groups::GroupsDoors m_groups;
};

} // namespace

// A merge that keeps L123456 (1500 ha), confirmed when the form is activated in merge
// mode: the summary follows the commit, before the address register hears of it; the
// empty owners grid is loaded for it; the preview waits until it is closed.
TEST_F(MergeSummary, MergeSummaryAfterTheCommitOfAKeptNumberMerge)
{
    server.on(200, "1000;01;S;").reply({"Kópavogur"});
    server.on(412).line("31;");
    server.on(784).line("77;");
    server.on(805).line("4455201;");
    server.on(845).line("12;");
    server.on(286, "123456;")
        .reply({"001;1203774589;Jón Jónsson;50;50;11;;01/02/2001;03/04/2003;02/03/2002;12;",
                "002;2304805679;;50;50;11;;05/06/2005;07/08/2007;06/07/2006;12;"});
    korvall::groups::doors().SamrunaListi = [] {
        return QList<QStringList>{summaryRow("200101", "Holt 1", "1,5", "ha"),
                                  summaryRow("123456", "Álfhólsvegur 12", "800", "m²")};
    };
    // The merger opens its own case.
    server.on(796).line("12;");
    ASSERT_TRUE(openParcel());
    PreviewUser user(boxes, true);
    window->setProperty("Samruni", true);
    window->setProperty("Halda", true);
    window->setProperty("BuidAdVista", false);
    server.clearLog();
    boxes.clear();
    mdi->setActiveSubWindow(nullptr);
    window->synaGlugga();

    EXPECT_EQ(user.shown, 1);
    EXPECT_TRUE(user.modal);
    EXPECT_FALSE(frmStofn2::loaded()) << "the confirmed form closes";
    const QStringList sent = requestsAmong({803, 733, 805, 804, 286, 845, 836, 503});
    ASSERT_EQ(sent.size(), 7) << sent.join('\n').toStdString();
    EXPECT_EQ(sent.at(0), "803\t0\t");
    EXPECT_TRUE(sent.at(1).startsWith("733\t0\t123456;321;;321;638;BSL;Sameining lóða 200101,123456;"));
    EXPECT_EQ(FaSvid(sent.at(2).section(u'\t', 2), 11), "31") << "the serial number in the parcel record";
    // The merger's record in the case comes before the summary: a refusal of it is told
    // before the user is shown what was stored.
    EXPECT_EQ(sent.mid(3, 3), QStringList({"804\t0\t", "845\t1\t12;77;123456;", "286\t40\t123456;"}));
    EXPECT_TRUE(sent.at(6).startsWith("836\t"));

    const QString pdf = user.pdf.simplified();
    for (const char *text :
         {"Yfirlit yfir sameinaðar landeignir", "1000-01 Kópavogur",
          "Eftirfarandi landeignir voru sameinaðar til að mynda: L123456 Álfhólsvegur", "Sameinaðar landeignir",
          "Heiti landareignar", "Holt 1 L200101 1,5 ha", "Álfhólsvegur 12 L123456 800 m²",
          "Stærð nýju landeignarinnar er 15000000 fm", "Landeigandi Kennitala", "Jón Jónsson", "Síða:", "1 af 1",
          "Prentað:", "Hvelvang"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("230480")) << "an owner row without a name is left out";
}

// The size line in square metres and the tables' rows, for each way the result's size
// is held; an empty merge grid prints neither the head of its table nor a row.
TEST_F(MergeSummary, MergeSummarySizeLineAndRows)
{
    const QList<QStringList> two{summaryRow("200101", "Holt 1", "1,5", "ha"),
                                 summaryRow("200102", "Holt 2", "800", "m²")};
    const struct
    {
        const char *name;
        double area;
        bool ha;
        int official;
        const char *gStaerdLodar;
        QList<QStringList> merged;
        const char *sizeLine;
    } cases[] = {
        {"square metres", 812.5, false, 0, "", two, "Stærð nýju landeignarinnar er 812,5 fm"},
        {"hectares", 1.5, true, 0, "", two, "Stærð nýju landeignarinnar er 15000 fm"},
        {"a building official's size, in hectares", 9, true, 1, "2,5", two,
         "Stærð nýju landeignarinnar er 25000 fm"},
        {"a building official's size, in square metres", 9, false, 1, "900", {},
         "Stærð nýju landeignarinnar er 900 fm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gZuzeraduraui = c.official;
        SamrunaYfirlit y;
        y.svfnb = "1000-01";
        y.sveitarfelag = "Kópavogur";
        y.birtLandnr = "L300000";
        y.heiti = " Holt ";
        y.flatarmal = c.area;
        y.ha = c.ha;
        y.gStaerdLodar = c.gStaerdLodar;
        y.samruni = c.merged;
        y.eigendur = {{"001", "120377-4589", "Jón Jónsson"}, {"002", "230480-5679", ""}, {"", "", ""}};
        PreviewUser user(boxes, false);
        korvall::land::PrentaSamrunaYfirlit(y, main.get());
        EXPECT_EQ(user.shown, 1);
        const QStringList texts = summaryLaidOut();
        EXPECT_TRUE(texts.contains(c.sizeLine)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("Eftirfarandi landeignir voru sameinaðar til að mynda: L300000  Holt"));
        EXPECT_EQ(texts.contains("Heiti landareignar"), !c.merged.isEmpty());
        EXPECT_EQ(texts.contains("Sameinaðar landeignir"), !c.merged.isEmpty());
        EXPECT_EQ(summaryPreview().sHaus, c.merged.isEmpty() ? "Sameinaðar landeignir" : "");
        for (const QStringList &r : c.merged)
            EXPECT_TRUE(texts.contains(r.at(2) + ' ' + r.at(3))) << r.at(2).toStdString();
        EXPECT_TRUE(texts.contains("Jón Jónsson"));
        EXPECT_FALSE(texts.contains("230480-5679"));
    }
}

// A merge of many parcels: three pages or more, each headed with its number of the
// count and the one print time; the merged parcels' table head starts the second page
// again, and no later page.
TEST_F(MergeSummary, MergeSummaryPageHeadsOfALongMerge)
{
    SamrunaYfirlit y;
    y.svfnb = "1000-01";
    y.birtLandnr = "L300000";
    y.flatarmal = 100;
    for (int i = 1; i <= 150; ++i)
        y.samruni << summaryRow(QString::number(200000 + i), QStringLiteral("Holt %1").arg(i), "100", "m²");
    y.eigendur = {{"001", "120377-4589", "Jón Jónsson"}};
    PreviewUser user(boxes, true);
    korvall::land::PrentaSamrunaYfirlit(y, main.get());

    const QStringList pages = user.pdf.split(u'\f', Qt::SkipEmptyParts);
    const int count = summaryPreview().VSskyrsla().pageCount();
    ASSERT_GE(count, 3);
    ASSERT_EQ(pages.size(), count);
    QString printedAt;
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        const QString page = pages.at(p).simplified();
        EXPECT_TRUE(page.contains(QStringLiteral("%1 af %2").arg(p + 1).arg(count))) << page.toStdString();
        EXPECT_EQ(page.count("Yfirlit yfir sameinaðar landeignir"), 1);
        EXPECT_EQ(page.count("Heiti landareignar"), p < 2 ? 1 : 0);
        const QStringList texts = pageTexts(summaryPreview().VSskyrsla(), p);
        const qsizetype at = texts.indexOf("Prentað: ");
        ASSERT_GE(at, 0);
        if (p == 0)
            printedAt = texts.value(at + 1);
        EXPECT_EQ(texts.value(at + 1), printedAt);
    }
    EXPECT_TRUE(user.pdf.contains("Holt 150"));
}
