// The building-stage reports against the fake server: the change report of a period
// (443) printed in the preview, and the status of the live register (444) printed or
// put in a workbook (read back, the desktop's opener intercepted); PDFs read with
// pdftotext.
#include "dagatal.h"
#include "boxes.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frmskodabstig.h"
#include "frmskodun.h"
#include "frmskyrslur.h"
#include "linkfixture.h"
#include "numberedit.h"
#include "outofform.h"
#include "reportfiles.h"
#include "requestfields.h"
#include "statusline.h"
#include "stigskyrslur.h"
#include "workbookhandoff.h"
#include "../link/test_report_helpers.h"
#include "windowhelpers.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFileInfo>
#include <algorithm>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace kr = korvall::reports;
using korvall::test::pageTexts;
using korvall::test::pdfText;

namespace {

// The files the desktop is asked to open, none of them opened.
class StageOpenedFiles : public QObject
{
    Q_OBJECT
public:
    StageOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~StageOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

const char *const kRules = R"(
when 315 "BSTIG2;"
  reply 3;Fokhelt;
  reply 7;Fullgert;
when 315 "TBSTIG;"
  reply 1;Áætlað;
  reply 2;Metið;
when 443 "2001;01/12/2025;31/12/2025;"
  reply 200102;Lyngvíkurvegur 14;03.12.2025;Fokhelt;
  reply 210300;Heiðarsel;15.12.2025;Fullgert;
when 443 "2001;01/12/2025;31/12/2025;2;"
  reply 200102;Lyngvíkurvegur 14;03.12.2025;Fokhelt;S;
  reply 210300;Heiðarsel;15.12.2025;Fullgert
when 443 "2001;01/11/2025;30/11/2025;"
  status result=0
when 443
  status result=0 sql=100
when 444 "2001;1;9100*;2025;2026; ; "
  reply 200102;Lyngvíkurvegur 14;01;Einbýlishús;3;1;12.5;
  reply 200102;Lyngvíkurvegur 14;02;Bílskúr;7;2;4;
when 444 "2001;0;9100*;2025;2026; ; "
  status result=0
when 444
  status result=0 sql=100
)";

// Every text of every page, in order.
QStringList laidOut()
{
    const korvall::ReportDocument &d = frmskyrslur::instance()->VSskyrsla();
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p)
        out << pageTexts(d, p);
    return out;
}

// Whether the texts hold these ones next to each other, in this order.
bool inRow(const QStringList &texts, const QStringList &seq)
{
    for (qsizetype i = 0; i + seq.size() <= texts.size(); ++i)
        if (texts.mid(i, seq.size()) == seq)
            return true;
    return false;
}

class StageReport : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gValinSvfn = QStringLiteral("9100*");
        QString error;
        ASSERT_TRUE(server.rules(QString::fromUtf8(kRules), &error)) << error.toStdString();
        adal = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea;
        adal->setCentralWidget(area);
        auto *panNot = new QLabel(QStringLiteral("Prófun Notandason"), adal.get());
        panNot->setObjectName(QStringLiteral("panNot"));
        adal->resize(1000, 700);
        adal->show();
        korvall::setMdiArea(area);
        previousFolder = korvall::setDocumentsFolder(tmp.filePath(QStringLiteral("docs")));
        frmskyrslur::instance()->hide();
    }
    void TearDown() override
    {
        frmskodun::unloadWindow();
        frmSkodaBstig::unloadWindow();
        frmskyrslur::instance()->hide();
        korvall::setDocumentsFolder(previousFolder);
        korvall::setMdiArea(nullptr);
        adal.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    frmskodun *breytingar()
    {
        frmskodun::Birta();
        return frmskodun::loaded();
    }
    // The status window with the years 2025 to 2026 and no stage chosen.
    frmSkodaBstig *stada()
    {
        frmSkodaBstig::Birta();
        frmSkodaBstig *w = frmSkodaBstig::loaded();
        if (w) {
            w->ArFra()->setText(QStringLiteral("2025"));
            w->ArTil()->setText(QStringLiteral("2026"));
            w->coBstig()->setCurrentIndex(0);
            w->coMstig()->setCurrentIndex(w->coMstig()->count() - 1);
        }
        return w;
    }
    static void setDates(frmskodun *w, const QString &fra, const QString &til)
    {
        w->fpDagFra()->setText(fra);
        w->fpDagTil()->setText(til);
    }
    QStringList sent(int code) const
    {
        return server.requestLines({code});
    }
    // Saves the preview as PDF through its button; the file's path.
    QString savePdf()
    {
        const QString path = frmskyrslur::instance()->savePdf();
        boxes.clear();
        return path;
    }

    korvall::test::BoxAnswers boxes;
    std::unique_ptr<QMainWindow> adal;
    QString previousFolder;
};

} // namespace

TEST_F(StageReport, ChangeWindowStartsAtTodayAndComparesDatesAsDates)
{
    frmskodun *w = breytingar();
    ASSERT_NE(w, nullptr);
    const QString idag = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(w->fpDagFra()->text(), idag);
    EXPECT_EQ(w->fpDagTil()->text(), idag);
    for (const korvall::DateEdit *field : {w->fpDagFra(), w->fpDagTil()}) {
        EXPECT_TRUE(field->calendarPopup());
        EXPECT_EQ(field->calendarDayNames(), korvall::islenskirDagar());
        EXPECT_EQ(field->calendarMonthNames(), korvall::islenskirManudir());
    }
    EXPECT_TRUE(w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow"));
    EXPECT_EQ(w->windowTitle(), "Skoða breytingar á byggingarstigi");

    struct Case
    {
        const char *fra, *til;
        bool sent;
    };
    const Case cases[] = {
        {"01/12/2025", "01/12/2025", true},  // equal dates pass
        {"02/12/2025", "01/01/2026", true},  // earlier as a date, later as a text
        {"01/01/2026", "31/12/2025", false}, // later as a date
        {"", "31/12/2025", false},           // no date to bound the period
        {"31/02/2025", "31/12/2025", false}, // no such day
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fra) + " " + c.til);
        server.clearLog();
        boxes.clear();
        setDates(w, QString::fromUtf8(c.fra), QString::fromUtf8(c.til));
        QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
        EXPECT_EQ(sent(443).size(), c.sent ? 1 : 0);
        if (!c.sent) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, "Til og frá dagsetningar ekki réttar. Vinsamlegast athugið.");
            EXPECT_EQ(boxes.last().title, "Villa í dagsetningu");
            EXPECT_EQ(boxes.last().style, 0);
        }
    }
}

// Four columns, or five from history records with the mark before the stage; the
// period and the user's name under the page block.
TEST_F(StageReport, ChangeReportPayloadsAndColumns)
{
    struct Case
    {
        bool saga;
        QString payload;
        QStringList head;
        QStringList row1, row2;
    };
    const Case cases[] = {
        {false,
         "443\t40\t2001;01/12/2025;31/12/2025;",
         {"Landeign", "Heiti", "Dags", "Lýsing"},
         {"200102", "Lyngvíkurvegur 14", "03.12.2025", "Fokhelt"},
         {"210300", "Heiðarsel", "15.12.2025", "Fullgert"}},
        {true,
         "443\t40\t2001;01/12/2025;31/12/2025;2;",
         {"Landeign", "Heiti", "Dags", "Merking", "Byggingarstig"},
         {"200102", "Lyngvíkurvegur 14", "03.12.2025", "S", "Fokhelt"},
         // A short line leaves its missing cell empty.
         {"210300", "Heiðarsel", "15.12.2025", "Fullgert"}},
    };
    frmskodun *w = breytingar();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.saga);
        server.clearLog();
        frmskyrslur::instance()->hide();
        setDates(w, QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        w->chksaga()->setChecked(c.saga);
        QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
        EXPECT_EQ(sent(443), QStringList{c.payload});
        EXPECT_TRUE(frmskyrslur::instance()->isVisible());
        EXPECT_EQ(frmskyrslur::instance()->windowTitle(), "Breytt byggingarstig");
        EXPECT_EQ(frmskyrslur::instance()->VSskyrsla().docName(), "Byggingarstig");
        const QStringList texts = laidOut();
        EXPECT_TRUE(inRow(texts, c.head)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(inRow(texts, c.row1)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(inRow(texts, c.row2)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains("Breytt byggingarstig"));
        EXPECT_TRUE(texts.contains("Tímabil 01/12/2025 til 31/12/2025"));
        EXPECT_TRUE(texts.contains("Prófun Notandason"));
        EXPECT_TRUE(texts.contains("1 af 1"));
        // The last cell stands under the last head, whatever the line left out.
        const korvall::ReportDocument &d = frmskyrslur::instance()->VSskyrsla();
        const auto head = korvall::test::textOps(d, 0, c.head.last());
        const auto cell = korvall::test::textOps(d, 0, c.row2.last());
        ASSERT_EQ(head.size(), 1);
        ASSERT_EQ(cell.size(), 1);
        EXPECT_EQ(cell.first()->x, head.first()->x);
        EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
        EXPECT_TRUE(w->cmdPrenta()->isEnabled());
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StageReport, ChangeReportEmptyOrFailedReply)
{
    frmskodun *w = breytingar();
    // No lines: the page block alone.
    setDates(w, QStringLiteral("01/11/2025"), QStringLiteral("30/11/2025"));
    QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
    EXPECT_TRUE(frmskyrslur::instance()->isVisible());
    EXPECT_EQ(frmskyrslur::instance()->VSskyrsla().pageCount(), 1);
    QStringList texts = laidOut();
    EXPECT_TRUE(texts.contains("Breytt byggingarstig"));
    EXPECT_TRUE(texts.contains("Tímabil 01/11/2025 til 30/11/2025"));
    EXPECT_FALSE(texts.contains("Landeign"));
    EXPECT_EQ(boxes.count(), 0);

    // A failed request: the message, no preview.
    frmskyrslur::instance()->hide();
    SkrifaStodulinu(QString());
    setDates(w, QStringLiteral("01/10/2025"), QStringLiteral("30/10/2025"));
    QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().contains(kr::kEkkertFannst));
    EXPECT_FALSE(frmskyrslur::instance()->isVisible());
    EXPECT_NE(korvall::statusLineText(), "Prentun lokið");
    EXPECT_TRUE(w->cmdPrenta()->isEnabled());
}

// The preview is shared: a report must not start with the section title, heads or
// file-name suffix an earlier report left, nor save its PDF under that title.
TEST_F(StageReport, EachReportNamesItsOwnPdf)
{
    struct Case
    {
        const char *name;
        std::function<void()> run;
        QString file;
        QString text;
    };
    const Case cases[] = {
        {"changes",
         [this] {
             frmskodun *w = breytingar();
             setDates(w, QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
             QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
         },
         "Breytt byggingarstig.pdf", "Lyngvíkurvegur 14"},
        {"status", [this] { QTest::mouseClick(stada()->cmdSkoda(), Qt::LeftButton); }, "Staða byggingarstigs.pdf",
         "Einbýlishús"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmskyrslur *p = frmskyrslur::instance();
        p->sHaus = QStringLiteral("Skjöl á eign");
        p->sHeader = QStringLiteral("Skjal|Dags");
        p->sFormat = QStringLiteral("2000|2000;");
        p->vidbskra = QStringLiteral("-123");
        p->sNewPageTable = true;
        c.run();
        ASSERT_TRUE(p->isVisible());
        EXPECT_TRUE(p->sHaus.isEmpty());
        EXPECT_TRUE(p->sHeader.isEmpty());
        EXPECT_TRUE(p->sFormat.isEmpty());
        const QString path = savePdf();
        EXPECT_EQ(QFileInfo(path).fileName(), c.file);
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
        EXPECT_FALSE(text.contains("Skjöl á eign"));
        EXPECT_FALSE(text.contains("Skjal"));
        EXPECT_FALSE(QFile::exists(tmp.filePath("docs/Skjöl á eign-123.pdf")));
    }
}

TEST_F(StageReport, StatusWindowLoadsItsYearsAndStages)
{
    frmSkodaBstig::Birta();
    frmSkodaBstig *w = frmSkodaBstig::loaded();
    ASSERT_NE(w, nullptr);
    const int ar = QDate::currentDate().year();
    EXPECT_EQ(w->ArFra()->text(), QString::number(ar - 1));
    EXPECT_EQ(w->ArTil()->text(), QString::number(ar));
    EXPECT_TRUE(w->optgerd(0)->isChecked());
    QStringList bstig, mstig;
    for (int k = 0; k < w->coBstig()->count(); ++k)
        bstig << w->coBstig()->itemText(k);
    for (int k = 0; k < w->coMstig()->count(); ++k)
        mstig << w->coMstig()->itemText(k);
    EXPECT_EQ(bstig, (QStringList{" ", "3: Fokhelt", "7: Fullgert"}));
    EXPECT_EQ(mstig, (QStringList{"1: Áætlað", "2: Metið", ""}));
    // Nothing chosen: both stages go as blanks.
    EXPECT_EQ(w->coBstig()->currentText(), " ");
    EXPECT_EQ(w->coMstig()->currentText(), "");
    w->ArFra()->setText(QStringLiteral("2025"));
    w->ArTil()->setText(QStringLiteral("2026"));
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    EXPECT_EQ(server.requestLines({444}), QStringList{"444\t40\t2001;1;9100*;2025;2026; ; "});
    EXPECT_EQ(w->windowTitle(), "Skoða stöðu byggingarstigs í LF");
    EXPECT_EQ(boxes.count(), 0);
    frmSkodaBstig::unloadWindow();

    // No building stages: said, and the window opens with the blank item alone.
    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral("when 315 \"BSTIG2;\"\n  status result=0\n")));
    frmSkodaBstig::Birta();
    w = frmSkodaBstig::loaded();
    ASSERT_NE(w, nullptr);
    const auto sagt = std::find_if(boxes.shown().begin(), boxes.shown().end(), [](const auto &b) {
        return b.text == QStringLiteral("Tókst ekki að sækja byggingarstig");
    });
    ASSERT_NE(sagt, boxes.shown().end());
    EXPECT_EQ(sagt->style, 48);
    EXPECT_EQ(w->coBstig()->count(), 1);
    EXPECT_TRUE(w->isVisible());
}

// Seven fields and no ";" after the last; a stage is its first character, a blank
// when nothing is chosen; the years go as typed, checked by nobody.
TEST_F(StageReport, StatusPayloads)
{
    struct Case
    {
        int gerd, bstig, mstig;
        const char *fra, *til;
        const char *payload;
    };
    const Case cases[] = {
        {0, 0, 2, "2025", "2026", "2001;1;9100*;2025;2026; ; "},
        {1, 1, 1, "2020", "2010", "2001;0;9100*;2020;2010;3;2"},
        {0, 2, 0, "", "2026", "2001;1;9100*;;2026;7;1"},
    };
    frmSkodaBstig *w = stada();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        server.clearLog();
        boxes.clear();
        w->optgerd(c.gerd)->setChecked(true);
        w->coBstig()->setCurrentIndex(c.bstig);
        w->coMstig()->setCurrentIndex(c.mstig);
        w->ArFra()->setText(QString::fromUtf8(c.fra));
        w->ArTil()->setText(QString::fromUtf8(c.til));
        QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
        EXPECT_EQ(sent(444), QStringList{QStringLiteral("444\t40\t") + QString::fromUtf8(c.payload)});
    }
}

TEST_F(StageReport, StatusPrintsOnlyWhatItFound)
{
    frmSkodaBstig *w = stada();
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    EXPECT_EQ(frmskyrslur::instance()->windowTitle(), "Staða byggingarstigs");
    EXPECT_EQ(frmskyrslur::instance()->VSskyrsla().docName(), "Staða byggingarstigs");
    const QStringList texts = laidOut();
    EXPECT_TRUE(inRow(texts, {"Landeign", "Heiti", "Mhl", "Texti/heiti", "Bstig", "Mstig"}));
    EXPECT_TRUE(inRow(texts, {"200102", "Lyngvíkurvegur 14", "01", "Einbýlishús", "3", "1"}));
    EXPECT_TRUE(inRow(texts, {"200102", "Lyngvíkurvegur 14", "02", "Bílskúr", "7", "2"}));
    EXPECT_FALSE(texts.contains("12.5")); // the seventh field is the workbook's only
    EXPECT_TRUE(texts.contains("Staða byggingarstigs í LF"));
    EXPECT_TRUE(texts.contains("Íbúðarhúsnæði"));
    EXPECT_TRUE(texts.contains("Prófun Notandason"));
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
    EXPECT_EQ(boxes.count(), 0);

    // Commercial: none found; the preview keeps what it showed and stays closed.
    frmskyrslur::instance()->hide();
    w->optgerd(1)->setChecked(true);
    server.clearLog();
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    EXPECT_EQ(sent(444).size(), 1);
    EXPECT_EQ(boxes.texts(), QStringList{kr::kEkkertFannst});
    EXPECT_FALSE(frmskyrslur::instance()->isVisible());
    EXPECT_TRUE(laidOut().contains("Einbýlishús"));
    EXPECT_EQ(korvall::statusLineText(), "");
}

TEST_F(StageReport, StatusWorkbookReadBack)
{
    StageOpenedFiles opened;
    frmSkodaBstig *w = stada();
    // The count on the status line as the first row is written.
    QString first;
    QTimer::singleShot(0, w, [&first] { first = korvall::statusLineText(); });
    QTest::mouseClick(w->cmdExcel(), Qt::LeftButton);
    EXPECT_EQ(first, "Prenta lista  (færsla 1)");
    ASSERT_EQ(opened.files.size(), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");

    korvall::XlsxReader bok;
    ASSERT_TRUE(bok.open(opened.files.first())) << bok.errorString().toStdString();
    EXPECT_EQ(bok.sheetNames(), QStringList{"Staðabyggingarstigs"});
    const auto blad = bok.sheet(QStringLiteral("Staðabyggingarstigs"));
    ASSERT_TRUE(blad.has_value());
    const QStringList rows[] = {
        {"Landeign", "Heiti", "Mhl", "Texti/heiti", "Bstig", "Mstig", ""},
        {"200102", "Lyngvíkurvegur 14", "01", "Einbýlishús", "3", "1", "12.5"},
        {"200102", "Lyngvíkurvegur 14", "02", "Bílskúr", "7", "2", "4"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 2 << " column " << c + 1);
            EXPECT_EQ(blad->text(r + 2, c + 1), rows[r].at(c));
            const korvall::XlsxCell *cell = blad->cell(r + 2, c + 1);
            if (!rows[r].at(c).isEmpty()) {
                ASSERT_NE(cell, nullptr);
                // The stages and the last field as numbers; the keys and names as texts,
                // the part number with its zero.
                const bool tala = r > 0 && c >= 4;
                EXPECT_EQ(cell->kind, tala ? korvall::XlsxCell::Kind::Number : korvall::XlsxCell::Kind::Text);
            }
        }
    EXPECT_EQ(blad->lastRow(), 4);
    for (int c = 1; c <= 7; ++c)
        EXPECT_TRUE(blad->text(1, c).isEmpty());

    // Columns B and D 30 wide.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), opened.files.first(),
                                          QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral(R"(<col min="2" max="2" width="30[."])"))))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral(R"(<col min="4" max="4" width="30[."])"))));
}

TEST_F(StageReport, StatusWorkbookOfNothing)
{
    StageOpenedFiles opened;
    server.clearRules();
    ASSERT_TRUE(server.rules(QStringLiteral(R"(when 315 "BSTIG2;"
                                                 reply 3;Fokhelt;
                                               when 444 prefix "2001;1;"
                                                 status result=0
                                               when 444
                                                 status result=0 sql=100)")));
    frmSkodaBstig *w = stada();
    struct Case
    {
        int gerd;
        bool lokid; // the status line says the run ended
    };
    // No rows, and a failed request: said, and nothing opened.
    for (const Case &c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.gerd);
        boxes.clear();
        SkrifaStodulinu(QString());
        w->optgerd(c.gerd)->setChecked(true);
        QTest::mouseClick(w->cmdExcel(), Qt::LeftButton);
        EXPECT_TRUE(boxes.texts().contains(kr::kEkkertFannst));
        EXPECT_TRUE(opened.files.isEmpty());
        EXPECT_EQ(korvall::statusLineText() == QStringLiteral("Prentun lokið"), c.lokid);
        EXPECT_TRUE(w->cmdExcel()->isEnabled());
    }
}

// The outputs hand the window system a turn after every row; a click meanwhile on
// either button must not send a second request into the reading of the first.
TEST_F(StageReport, SecondClickRefusedWhileReading)
{
    StageOpenedFiles opened;
    frmSkodaBstig *w = stada();
    struct Case
    {
        const char *name;
        QPushButton *first, *second;
    };
    const Case cases[] = {
        {"print, then workbook", w->cmdSkoda(), w->cmdExcel()},
        {"workbook, then print", w->cmdExcel(), w->cmdSkoda()},
        {"workbook twice", w->cmdExcel(), w->cmdExcel()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        int meanwhile = 0;
        bool enabled = true;
        QTimer::singleShot(0, w, [&] {
            ++meanwhile;
            enabled = c.second->isEnabled();
            c.second->click();
        });
        QTest::mouseClick(c.first, Qt::LeftButton);
        EXPECT_EQ(meanwhile, 1);
        EXPECT_FALSE(enabled);
        EXPECT_EQ(sent(444).size(), 1);
        EXPECT_TRUE(w->cmdSkoda()->isEnabled());
        EXPECT_TRUE(w->cmdExcel()->isEnabled());
        EXPECT_FALSE(w->lesur());
    }
}

// The workbook handed to the spreadsheet program through the desktop's own opener,
// which takes its time and may refuse it: "Prentun lokið" only once the program has
// it, the wait in its own words meanwhile, a refusal in their place.
TEST_F(StageReport, StatusWorkbookDoneOnlyOnceTheProgramHasIt)
{
    for (const bool opens : {true, false}) {
        frmSkodaBstig *w = stada();
        korvall::test::expectWorkbookHandOff(opens, boxes,
                                             [&] { QTest::mouseClick(w->cmdExcel(), Qt::LeftButton); });
        EXPECT_TRUE(w->cmdExcel()->isEnabled());
    }
}

#include "test_stagereport.moc"

// A building year out of its form, put in its field as the program puts a text: the
// status report asks for nothing and names the field; the change report's period dates
// are held to their form by the request as well.
TEST_F(StageReport, AYearOrDateOutOfItsFormAsksForNothing)
{
    frmSkodaBstig *w = stada();
    for (const bool from : {true, false}) {
        for (const QString &year : korvall::test::outOfFormValues((from ? kr::arFraField() : kr::arTilField()).form)) {
            SCOPED_TRACE((from ? "from " : "to ") + year.toStdString());
            server.clearLog();
            boxes.clear();
            w->ArFra()->setText(QStringLiteral("2025"));
            w->ArTil()->setText(QStringLiteral("2026"));
            (from ? w->ArFra() : w->ArTil())->setText(year);
            QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
            EXPECT_EQ(sent(444), QStringList());
            EXPECT_TRUE(korvall::test::refusedForItsForm(boxes, (from ? kr::arFraField() : kr::arTilField()).label));
        }
    }
    for (const QString &date : korvall::test::outOfFormValues(kr::dagFraField().form)) {
        const korvall::Payload p = kr::stigbreytingaBeidni(2001, date, QStringLiteral("01/03/2026"), false);
        EXPECT_TRUE(p.isRefused()) << date.toStdString();
        EXPECT_EQ(p.refusedLabel(), kr::dagFraField().label) << date.toStdString();
    }
    EXPECT_FALSE(kr::stigbreytingaBeidni(2001, QStringLiteral("01/02/2026"), QStringLiteral("01/03/2026"), true)
                     .isRefused());
}
