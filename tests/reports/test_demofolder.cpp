// With KORVALL_FILES set, as the demo sets it, every file the program writes for the
// user lands in that folder: a report's PDF, a stage workbook, a query workbook and its
// printout, the deliveries' workbook, a parcel's lineage report and a viewed registered
// document, each reached as
// the README's demo roads reach it; nothing in Documents, Downloads or the temporary
// folder.
#include "test_queryfixture.h"

#include "../link/test_report_helpers.h"
#include "documentsfixture.h"
#include "demoroads.h"
#include "dud.h"
#include "landdoors.h"
#include "afhendingalistimodel.h"
#include "frmafhendingar.h"
#include "frmfyrirspurnir.h"
#include "frmleit.h"
#include "frmskodabstig.h"
#include "fyrirspurnabreytur.h"
#include "fyrirspurnarlisti.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "spreadgrid.h"
#include "windowrefs.h"
#include "typing.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Gives each test a logged-in demo user and a sandbox holding three places: home, tmp and demo.
// HOME, TMPDIR and KORVALL_FILES point at them, so a file written to the wrong place can be found
// by listing a folder. The environment and the globals belong to the whole process, so TearDown
// has to put back what SetUp changes.
class DemoFolderFiles : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // A fatal failure inside the helper only returns from the helper; the macro makes SetUp
        // stop as well, before dud and boxes are used below.
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1280, 860)));
        korvall::registerAllDoors();
        // The user panels as the demo user's login leaves them.
        dud->panVer()->setText(QStringLiteral("2001"));
        dud->panNot()->setText(QStringLiteral("Demó Notandason"));
        // The same number as in the panel text above, so the global and the panel name one user.
        gAdgangsnr = 2001;
        gZuzeraduraui = -1;
        ASSERT_TRUE(sandbox.isValid());
        // Saved in this order before anything is overwritten; TearDown restores by position, so
        // its list must keep the same order.
        for (const char *name : {"HOME", "TMPDIR", "KORVALL_FILES"})
            savedEnv << qgetenv(name);
        // The wrong places exist up front, so a program looking for Documents or Downloads finds
        // them and its stray file shows up. The demo folder is not made here.
        QDir(sandbox.path()).mkpath(QStringLiteral("home/Documents"));
        QDir(sandbox.path()).mkpath(QStringLiteral("home/Downloads"));
        QDir(sandbox.path()).mkpath(QStringLiteral("tmp"));
        qputenv("HOME", sandbox.filePath(QStringLiteral("home")).toUtf8());
        qputenv("TMPDIR", sandbox.filePath(QStringLiteral("tmp")).toUtf8());
        qputenv("KORVALL_FILES", sandbox.filePath(QStringLiteral("demo")).toUtf8());
        dud->SmidaSkyrsluvalmynd();
        // Drops the messages of the setup, so the texts printed with a failed assertion come from
        // the test's own steps.
        boxes->clear();
    }
    void TearDown() override
    {
        // An assertion that fails leaves the test at once with its windows still open, so each one
        // is closed here if it is loaded. The document list and the parcel list are left to this
        // even when the test passes.
        if (frmskjalalisti *w = frmskjalalisti::loaded())
            w->reject();
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        frmVLand::unloadWindow();
        frmSkodaBstig::unloadWindow();
        frmAfhendingar::unloadWindow();
        frmskyrslur::instance()->hide();
        const char *names[] = {"HOME", "TMPDIR", "KORVALL_FILES"};
        for (int i = 0; i < 3; ++i) {
            // An empty saved value means the variable was unset or empty; both end as unset.
            if (savedEnv.value(i).isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], savedEnv.value(i));
        }
        // The query form is a child of dud and is destroyed with it, so the global form pointer is
        // cleared before dud goes.
        gFyrirspurnForm = nullptr;
        gZuzeraduraui = 0;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        // Objects given to deleteLater wait for an event loop, and none runs here; this destroys
        // them now, while boxes still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    // Full paths of the files at any depth, hidden ones included. Folders are not listed, so the
    // empty Documents and Downloads made in SetUp do not count.
    QStringList filesUnder(const QString &relative) const
    {
        QStringList out;
        QDirIterator it(sandbox.filePath(relative), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    bool inDemoFolder(const QString &path) const
    {
        // The closing slash keeps a sibling such as "demo2/a.pdf" from passing as inside "demo".
        // Only the path is compared; whether the file exists is not looked at.
        return QFileInfo(path).absoluteFilePath().startsWith(sandbox.filePath(QStringLiteral("demo")) + u'/');
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    // Created with the fixture, before TMPDIR is redirected, so it lies in the real temporary
    // folder. It is removed with the fixture, after TearDown has restored the environment.
    QTemporaryDir sandbox;
    QList<QByteArray> savedEnv;
};

} // namespace

// Walks the demo windows one after another and gathers seven paths in written: three PDFs returned
// by savePdf and four files caught by opener. The folder checks come last, once everything has
// been written.
TEST_F(DemoFolderFiles, EveryFileTheDemoWritesLandsInItsOwnFolder)
{
    // Must live through the whole test, as its list grows by one with each opened file: stage
    // workbook 1, query workbook 2, deliveries 3, deed 4.
    skjol::Opnari opener;
    QStringList written;

    // "Skoða stöðu byggingarstigs í LF": the report's PDF and its workbook.
    dud->menuAction("mnuStadaBstigs")->trigger();
    frmSkodaBstig *stada = frmSkodaBstig::loaded();
    ASSERT_NE(stada, nullptr);
    QTest::mouseClick(stada->cmdSkoda(), Qt::LeftButton);
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    const QString pdf = frmskyrslur::instance()->savePdf();
    ASSERT_FALSE(pdf.isEmpty()) << boxes->texts().join(u'\n').toStdString();
    written << pdf;
    // The preview is one shared instance; hidden here, its visibility after the next print proves
    // that the next report opened it.
    frmskyrslur::instance()->hide();
    QTest::mouseClick(stada->cmdExcel(), Qt::LeftButton);
    // The exact count comes before last(), which would otherwise hand back the file of an earlier
    // step, or fail on an empty list.
    ASSERT_EQ(opener.opened.size(), 1) << boxes->texts().join(u'\n').toStdString();
    written << opener.opened.last().toLocalFile();
    frmSkodaBstig::unloadWindow();

    // The first query of the report menu, run and put in a workbook.
    dud->menuAction("mnuReport_0")->trigger();
    auto *query = dud->findChild<korvall::reports::frmFyrirspurnir *>();
    ASSERT_NE(query, nullptr);
    fyr::runAsAUser(query, *boxes);
    ASSERT_GT(query->listi()->rowCount(), 0);
    QTest::mouseClick(query->findChild<QPushButton *>(QStringLiteral("Cmdexcel")), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 2) << boxes->texts().join(u'\n').toStdString();
    written << opener.opened.last().toLocalFile();
    // Its printout, saved from the preview.
    QTest::mouseClick(query->findChild<QPushButton *>(QStringLiteral("cmdPrenta")), Qt::LeftButton);
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    const QString queryPdf = frmskyrslur::instance()->savePdf();
    ASSERT_FALSE(queryPdf.isEmpty()) << boxes->texts().join(u'\n').toStdString();
    written << queryPdf;
    frmskyrslur::instance()->hide();

    // "Skoða afhendingar": this year's deliveries fetched and, with "Excel" ticked,
    // printed into a workbook.
    EXPECT_TRUE(korvall::test::demoRoad("Deliveries").quotes(dud->menuAction("mnuAfhend")->text()));
    dud->menuAction("mnuAfhend")->trigger();
    frmAfhendingar *deliveries = frmAfhendingar::loaded();
    ASSERT_NE(deliveries, nullptr);
    QTest::mouseClick(deliveries->CmdSaekja(), Qt::LeftButton);
    ASSERT_GT(deliveries->listi()->count(), 0);
    deliveries->chkexcel()->setChecked(true);
    QTest::mouseClick(deliveries->cmdPrenta(), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 3) << boxes->texts().join(u'\n').toStdString();
    written << opener.opened.last().toLocalFile();
    frmAfhendingar::unloadWindow();

    // L910101 of the working data opened for change ("Breyta landeign" of the parcel
    // menu), and its lineage report ("Uppruni") saved from the preview.
    QWidget *form = korvall::land::doors().SaekjaStofnhluta(QStringLiteral("910101"), QStringLiteral("Lyngbrekka 4"));
    ASSERT_NE(form, nullptr);
    auto *uppruni = form->findChild<QPushButton *>(QStringLiteral("cmdStofn"));
    ASSERT_NE(uppruni, nullptr);
    // The "&" in a Qt button label only marks the shortcut letter, so it is removed before the
    // label is compared.
    EXPECT_TRUE(korvall::test::demoRoad("A new parcel").quotes(uppruni->text().remove(u'&')));
    QTest::mouseClick(uppruni, Qt::LeftButton);
    ASSERT_TRUE(frmskyrslur::instance()->isVisible());
    const QString lineagePdf = frmskyrslur::instance()->savePdf();
    ASSERT_FALSE(lineagePdf.isEmpty()) << boxes->texts().join(u'\n').toStdString();
    written << lineagePdf;
    frmskyrslur::instance()->hide();
    form->close();

    // "Skoða þinglýst skjöl" of L330100, the scanned deed viewed.
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    korvall::test::typeText(leit->txtPLandnr(), korvall::test::demoRoad("A parcel's documents").input(1));
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    korvall::SpreadGrid *list = frmVLand::loaded()->sprLand();
    const QPoint at = list->cellRect(5, 1).center();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    // The menu item is triggered directly below, so the popup is only in the way: left open, it
    // would take the mouse input meant for the next windows.
    if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
        menu->hide();
    dud->menuAction("mnuskodaskonnud")->trigger();
    frmskjalalisti *docs = frmskjalalisti::loaded();
    ASSERT_NE(docs, nullptr);
    docs->lstListi()->setCurrentItem(docs->lstListi()->topLevelItem(0));
    QTest::mouseClick(docs->cmdSkoda(), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 4) << boxes->texts().join(u'\n').toStdString();
    written << opener.opened.last().toLocalFile();
    // The path check would also pass for an empty file; this asks that the deed really had
    // content.
    EXPECT_FALSE(opener.contents.last().isEmpty());

    // Expectations rather than assertions, so every misplaced file is named in one run.
    for (const QString &file : written)
        EXPECT_TRUE(inDemoFolder(file)) << file.toStdString();
    // Catches files the loop above cannot know of, such as a leftover working copy that the
    // program never reported.
    EXPECT_EQ(filesUnder(QStringLiteral("home")), QStringList());
    EXPECT_EQ(filesUnder(QStringLiteral("tmp")), QStringList());
}
