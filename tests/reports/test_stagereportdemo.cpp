// The building-stage reports on the demo register, as a new user reaches them: the
// demo user's main window, "&Skrár" → "Skoða Breytingar á byggingarstigi" and
// "Skoða stöðu byggingarstigs í LF", each fetched, printed to PDF, and the status
// put in a workbook (the desktop's opener intercepted).
#include "demoroads.h"
#include "../link/test_report_helpers.h"
#include "boxes.h"
#include "dateedit.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmskodabstig.h"
#include "frmskodun.h"
#include "frmskyrslur.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "numberedit.h"
#include "reportfiles.h"
#include "statusline.h"
#include "xlsxreader.h"
#include "nothingcut.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using korvall::test::pdfText;

namespace {

class DemoOpenedFiles : public QObject
{
    Q_OBJECT
public:
    DemoOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DemoOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

class StageReportDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        dud->panNot()->setText(QStringLiteral("Demó Notandason"));
        previousFolder = korvall::setDocumentsFolder(tmp.filePath(QStringLiteral("docs")));
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        frmskodun::unloadWindow();
        frmSkodaBstig::unloadWindow();
        frmskyrslur::instance()->hide();
        korvall::setDocumentsFolder(previousFolder);
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // A "&Skrár" entry, as the user picks it.
    void pick(const char *entry)
    {
        QAction *a = dud->menuAction(entry);
        ASSERT_NE(a, nullptr) << entry;
        a->trigger();
    }
    QString savePdf()
    {
        const QString path = frmskyrslur::instance()->savePdf();
        return path;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    QString previousFolder;
};

} // namespace

TEST_F(StageReportDemo, BothStageReportsFromTheFileMenu)
{
    DemoOpenedFiles opened;

    // The changes of December, from history records.
    ASSERT_NO_FATAL_FAILURE(pick("mnuBreyttBstig"));
    frmskodun *breytt = frmskodun::loaded();
    ASSERT_NE(breytt, nullptr);
    EXPECT_TRUE(breytt->isVisible());
    breytt->fpDagFra()->setText(QStringLiteral("01/12/2026"));
    breytt->fpDagTil()->setText(QStringLiteral("13/12/2026"));
    breytt->chksaga()->setChecked(true);
    QTest::mouseClick(breytt->cmdPrenta(), Qt::LeftButton);
    EXPECT_EQ(server.requestLines({443}), QStringList{"443\t40\t2001;01/12/2026;13/12/2026;2;"});
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    QString text = pdfText(savePdf());
    EXPECT_TRUE(text.contains("Breytt byggingarstig")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tímabil 01/12/2026 til 13/12/2026"));
    EXPECT_TRUE(text.contains("Sandfellsvegur 3"));
    EXPECT_TRUE(text.contains("Demó Notandason"));

    // The status of residential buildings, printed and in a workbook.
    ASSERT_NO_FATAL_FAILURE(pick("mnuStadaBstigs"));
    frmSkodaBstig *stada = frmSkodaBstig::loaded();
    ASSERT_NE(stada, nullptr);
    korvall::test::expectNothingCut(stada);
    const QString shot = qEnvironmentVariable("KORVALL_STAGEREPORT_SCREENSHOT");
    if (shot.isEmpty())
        return;
    EXPECT_TRUE(stada->isVisible());
    EXPECT_EQ(stada->coBstig()->count(), 4); // the blank and the demo's three stages
    server.clearLog();
    QTest::mouseClick(stada->cmdSkoda(), Qt::LeftButton);
    ASSERT_EQ(server.requestLines({444}).size(), 1);
    EXPECT_TRUE(server.requestLines({444}).first().startsWith("444\t40\t2001;1;"));
    text = pdfText(savePdf());
    EXPECT_TRUE(text.contains("Staða byggingarstigs í LF")) << text.toStdString();
    EXPECT_TRUE(text.contains("Íbúðarhús"));
    EXPECT_TRUE(text.contains("Heiðarsel"));

    QTest::mouseClick(stada->cmdExcel(), Qt::LeftButton);
    ASSERT_EQ(opened.files.size(), 1);
    korvall::XlsxReader bok;
    ASSERT_TRUE(bok.open(opened.files.first()));
    const auto blad = bok.sheet(QStringLiteral("Staðabyggingarstigs"));
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->lastRow(), 5);
    EXPECT_EQ(blad->text(5, 2), "Heiðarsel");
    EXPECT_EQ(blad->text(3, 3), "01");
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");

    // Commercial buildings.
    stada->optgerd(1)->setChecked(true);
    QTest::mouseClick(stada->cmdSkoda(), Qt::LeftButton);
    EXPECT_TRUE(frmskyrslur::instance()->VSskyrsla().pageCount() >= 1);
    text = pdfText(savePdf());
    EXPECT_TRUE(text.contains("Verkstæði")) << text.toStdString();
    EXPECT_TRUE(text.contains("Atvinnuhúsnæði"));

    const korvall::test::DemoRoad road = korvall::test::demoRoad("Building-stage reports");
    for (const char *item : {"mnuBreyttBstig", "mnuStadaBstigs"})
        EXPECT_TRUE(road.quotes(dud->menuAction(item)->text())) << item;
    EXPECT_TRUE(road.quotes(QStringLiteral("Nota sögufærslur")));

    // Nothing the demo user did was refused.
    for (const auto &b : boxes->shown())
        EXPECT_TRUE(b.text.startsWith(QStringLiteral("Ath skjalið var vistað sem "))) << b.text.toStdString();
}

// Make docs/stage-report.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_STAGEREPORT_SCREENSHOT=$PWD/docs/stage-report.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/reports/tests_reports
//   --gtest_filter=StageReportDemo.StageReportScreenshot
TEST_F(StageReportDemo, StageReportScreenshot)
{
    ASSERT_NO_FATAL_FAILURE(pick("mnuBreyttBstig"));
    frmskodun *breytt = frmskodun::loaded();
    ASSERT_NE(breytt, nullptr);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(breytt);
    breytt->fpDagFra()->setText(QStringLiteral("01/12/2026"));
    breytt->fpDagTil()->setText(QStringLiteral("13/12/2026"));
    ASSERT_NO_FATAL_FAILURE(pick("mnuStadaBstigs"));
    frmSkodaBstig *stada = frmSkodaBstig::loaded();
    ASSERT_NE(stada, nullptr);
    korvall::test::expectNothingCut(stada);
    const QString shot = qEnvironmentVariable("KORVALL_STAGEREPORT_SCREENSHOT");
    if (shot.isEmpty())
        return;
    // The change report inside the main window at the left, the status window over
    // the main window at the right.
    if (QWidget *frame = breytt->parentWidget())
        frame->move(60, 80);
    QCoreApplication::processEvents();
    QImage image = dud->grab().toImage();
    {
        QPainter p(&image);
        p.drawPixmap(QPoint(540, 160), stada->grab());
    }
    ASSERT_TRUE(image.save(shot));
}

#include "test_stagereportdemo.moc"
