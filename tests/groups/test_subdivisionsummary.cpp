// The printed summary of the parcels a subdivision created: laid out in the report
// preview, shown modally, saved as PDF and read back through pdftotext.
#include "../link/test_report_helpers.h"
#include "boxes.h"
#include "linkfixture.h"

#include "eigendur.h"
#include "faerslur.h"
#include "frmskyrslur.h"
#include "nyjarlodir.h"
#include "reportfiles.h"
#include "spreadgrid.h"
#include "yfirlitloda.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using korvall::groups::YfirlitLodaGogn;
using korvall::land::clsHeiti;
using korvall::test::pageTexts;
using korvall::test::pdfText;

namespace {

frmskyrslur &preview()
{
    return *frmskyrslur::instance();
}

// A row of the subdivision grid: land number (column 1), name (4), area (7), unit (8).
QStringList gridRow(const QString &landnr, const QString &name, const QString &area, const QString &unit)
{
    QStringList row(14);
    row[0] = landnr;
    row[3] = name;
    row[6] = area;
    row[7] = unit;
    return row;
}

clsHeiti nameRecord(const QString &heiti, const QString &husnumer, const QString &aukanumer, const QString &lysing,
                    const QString &numok)
{
    clsHeiti h;
    h.setHeiti(heiti);
    h.setHusnumer(husnumer);
    h.setAukanumer(aukanumer);
    h.setLysing(lysing);
    h.setNumok(numok);
    return h;
}

// Stands in for the user at the modal preview: saves it as PDF, then closes it with
// "Til baka". Other boxes go to the test's answers.
class PreviewUser
{
public:
    explicit PreviewUser(korvall::test::BoxAnswers &boxes) : m_boxes(boxes)
    {
        m_previous = korvall::setBoxResponder([this](QDialog &box) {
            auto *shown = qobject_cast<frmskyrslur *>(&box);
            if (!shown) {
                m_previous(box);
                return;
            }
            ++this->shown;
            modal = shown->isModal();
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
            const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
            const QString said = m_boxes.count() ? m_boxes.last().text : QString();
            EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
            path = said.mid(prefix.size());
            pdf = pdfText(path, true);
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        });
    }
    ~PreviewUser() { korvall::setBoxResponder(m_previous); }

    int shown = 0;
    bool modal = false;
    QString path;
    QString pdf; // as laid out, pages ending with a form feed

private:
    korvall::test::BoxAnswers &m_boxes;
    korvall::BoxResponder m_previous;
};

class SubdivisionSummary : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
        // The parcel form's owners grid, as the summary finds it.
        owners = new korvall::SpreadGrid(&form);
        owners->setObjectName(QStringLiteral("sprEigendur"));
        owners->setMaxCols(korvall::land::EigDalkur::Fjoldi);
        owners->setMaxRows(1);
    }
    void TearDown() override
    {
        korvall::land::gHeitiSafn().clear();
        korvall::setDocumentsFolder(previousFolder);
        LinkTest::TearDown();
    }

    // The origin L300100 "Holt 3" in municipality 9100-01, with the rows given after it.
    YfirlitLodaGogn summary(const QList<QStringList> &rows, int byrjairod) const
    {
        YfirlitLodaGogn g;
        g.lbSveitarfelag = QStringLiteral("9100-01");
        g.lblSveitarfelagHeiti = QStringLiteral("Innvík");
        g.BirtUpprunaland = QStringLiteral("L300100");
        g.HeitiLodar = QStringLiteral(" Holt ");
        g.Husnumer = QStringLiteral(" 3 ");
        g.Upprunaland = QStringLiteral("300100");
        g.Radnumer = QStringLiteral("4711");
        g.rows = QList<QStringList>{gridRow("L300100", "Holt", "3", "ha")} + rows;
        g.byrjairod = byrjairod;
        g.upprunagluggi = const_cast<QWidget *>(&form);
        return g;
    }

    korvall::test::BoxAnswers boxes;
    QTemporaryDir dir;
    QString previousFolder;
    QWidget form;
    korvall::SpreadGrid *owners = nullptr;
};

} // namespace

// One case a way the rows can stand: the texts for one new parcel and for more, the
// names from the name records (not for rows created before this run), the house
// number left out for "R", rows without a land number neither printed nor counted,
// the total in square metres; the owners fetched (286) only when the form's grid is
// empty.
TEST_F(SubdivisionSummary, SubdivisionSummaryTextsRowsAndTotal)
{
    const struct
    {
        const char *name;
        QList<QStringList> rows;
        int byrjairod;
        std::map<int, clsHeiti> names;
        bool ownersLoaded;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"one new parcel",
         {gridRow("L300101", "", "2", "ha")},
         2,
         {{2, nameRecord("Holtsvegur", "5", " a ", "", "0")}},
         false,
         {"9100-01 Innvík", "Eftirfarandi landeign var stofnuð úr: L300100 Holt 3", "Stofnaðar landeignir",
          "Heiti landareignar Landeigna númer Stærð landeignar", "Holtsvegur 5 a L300101 2 ha",
          "Stærð landeignar er 20000 fm", "Landeigandi Kennitala", "Jóna Jónsdóttir 1203774589"},
         {"voru stofnaðar", "Stærð landeigna er", "Nafnlaus"}},
        {"an earlier parcel, a new one numbered R and a row never created",
         {gridRow("L300101", "Eldri lóð 1", "2", "ha"), gridRow("L300102", "", "500", "m²"),
          gridRow("", "Ónúmeruð", "999", "m²")},
         3,
         {{2, nameRecord("Rangt heiti", "9", "", "", "0")}, {3, nameRecord("Holtsvegur", "7", "b", "bakhús", "R")}},
         true,
         {"Eftirfarandi landeignir voru stofnaðar úr: L300100 Holt 3", "Eldri lóð 1 L300101 2 ha",
          "Holtsvegur b bakhús L300102 500 m²", "Stærð landeigna er 20500 fm", "Anna Sigurðardóttir 2304805679"},
         {"Rangt heiti", "Holtsvegur 7", "Ónúmeruð", "999", "var stofnuð"}},
        {"no row with a land number",
         {gridRow("", "Ónúmeruð", "12", "ha"), gridRow("", "", "", "")},
         2,
         {},
         true,
         {"Eftirfarandi landeignir voru stofnaðar úr: L300100 Holt 3", "Stærð landeigna er 0 fm"},
         {"Heiti landareignar", "Stofnaðar landeignir", "Ónúmeruð"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::land::gHeitiSafn().clear();
        for (const auto &[row, record] : c.names)
            korvall::land::gHeitiSafn()[korvall::land::safnLykill(row)] = record;
        owners->setMaxRows(1);
        owners->clearBlock(1, 1, owners->maxCols(), 1);
        if (c.ownersLoaded) {
            owners->setMaxRows(3);
            owners->setText(1, 1, "001");
            owners->setText(2, 1, "2304805679");
            owners->setText(3, 1, "Anna Sigurðardóttir");
            owners->setText(2, 2, "0101010000");
            owners->setText(3, 2, " ");
        }
        server.clearRules();
        server.on(286, "300100;").reply({"001;1203774589;Jóna Jónsdóttir;100;;;;;;;;", "002;0202020000;;;;;;;;;;"});
        server.clearLog();
        boxes.clear();

        PreviewUser user(boxes);
        korvall::groups::PrentaYfirlitLoda(summary(c.rows, c.byrjairod), &form);

        EXPECT_EQ(user.shown, 1);
        EXPECT_TRUE(user.modal);
        EXPECT_EQ(server.requestLines(), c.ownersLoaded ? QStringList() : QStringList{"286\t40\t300100;"});
        EXPECT_TRUE(user.path.contains("4711")) << user.path.toStdString() << ": the batch serial number";
        const QString pdf = user.pdf.simplified();
        for (const QString &text : c.present)
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(pdf.contains(text)) << text.toStdString();
        EXPECT_FALSE(pdf.contains("0101010000")) << "an owner row without a name is left out";
    }
}

// A long subdivision: three pages or more, every one headed with the title, the
// register keeper, its own number of the count and the one print time.
TEST_F(SubdivisionSummary, SubdivisionSummaryPageHeadsOnEveryPage)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 150; ++i)
        rows << gridRow(QStringLiteral("L30%1").arg(1000 + i), QStringLiteral("Holt %1").arg(i), "100", "m²");
    owners->setMaxRows(2);
    owners->setText(2, 1, "1203774589");
    owners->setText(3, 1, "Jóna Jónsdóttir");
    PreviewUser user(boxes);
    korvall::groups::PrentaYfirlitLoda(summary(rows, 200), &form);

    const QStringList pages = user.pdf.split(u'\f', Qt::SkipEmptyParts);
    const int count = preview().VSskyrsla().pageCount();
    ASSERT_GE(count, 3);
    ASSERT_EQ(pages.size(), count);
    QString printedAt;
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        const QString page = pages.at(p).simplified();
        EXPECT_TRUE(page.contains(QStringLiteral("Síða: %1 af %2").arg(p + 1).arg(count))) << page.toStdString();
        EXPECT_EQ(page.count("Yfirlit yfir stofnaðar landeignir"), 1);
        EXPECT_TRUE(page.contains("Hvelvang"));
        const QStringList texts = pageTexts(preview().VSskyrsla(), p);
        const qsizetype at = texts.indexOf("Prentað: ");
        ASSERT_GE(at, 0);
        if (p == 0)
            printedAt = texts.value(at + 1);
        EXPECT_EQ(texts.value(at + 1), printedAt);
    }
    EXPECT_TRUE(pages.first().contains("Heiti landareignar"));
    EXPECT_TRUE(pages.at(1).contains("Heiti landareignar")) << "the table head starts the next page again";
    EXPECT_TRUE(user.pdf.contains("Stærð landeigna er 15000 fm"));
    EXPECT_TRUE(user.pdf.contains("Holt 150"));
}
