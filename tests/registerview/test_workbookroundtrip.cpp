// The registration workbook there and back: the register's table, in states a real
// register holds (comments numbered with a gap, out of order, none; floors, spaces and
// shares with gaps), written by each export ("Skrifa skráningu" of the working table
// and of the register view) into every template the program ships or the tests keep,
// then read back by the working table's "E&xcel gögn" untouched, with a comment added
// with and without its number, a comment changed, rows deleted, rows moved, and as a spreadsheet
// program saved it (LibreOffice, headless: workbooks/hringferd/, made by
// workbooks/make-roundtrip.py). The rows stored are the register's records for what is
// unchanged, each change stored once under its own key, nothing stored twice.
#include "registerfixture.h"

#include "bokardalkar.h"
#include "demotemplate.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "linksetup.h"
#include "paths.h"
#include "profile.h"
#include "reportfiles.h"
#include "skraningarbok.h"
#include "skraningarsnid.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace skra;
namespace bt = korvall::buildingtable;

namespace hringferd {

// The requests that store a row of the table.
const QList<int> kVistanir{613, 614, 615, 617, 713};

const QString kUtflutt = QStringLiteral(KORVALL_SOURCE_DIR "/tests/registerview/workbooks/hringferd/");

// What the register holds of part 01 of parcel 300300, as its replies give it.
struct Skra
{
    const char *nafn;
    QStringList athugasemdir; // 250: text;line number;
    QStringList haedir;       // 253: the part's row, then each floor
    QStringList einingar;     // 622: the spaces and their sizes
    QStringList sameign;      // 254: the shares of common spaces
};

const Skra kSkrar[] = {
    {"bil",
     {QStringLiteral("Bílskúr byggður 2020.;1;"), QStringLiteral("Geymsla innangengt úr bílskúr.;3;")},
     {QStringLiteral("\tMatshluti\t64.7\t180.5"), QStringLiteral("01\tJarðhæð\t34.7\t99.5"),
      QStringLiteral("03\tRis\t30\t81")},
     {QStringLiteral("A\t0101\tBílskúr\tN\t0101;30.2\t0\t0\t0\t32.5\t0\t2.6\t2.8\t88\t30.2\t30.2\t1\t88;"),
      QStringLiteral("B\t0103\tGeymsla\tT\t0101;4.5\t0\t0\t0\t4.8\t0\t2.4\t2.4\t11.5\t4.5\t4.5\t1\t11.5;")},
     {QStringLiteral("01\t0101\tBílskúr\t00102\tGeymsla\tJ\t60\t\t1"),
      QStringLiteral("01\t0103\tGeymsla\t00102\tGeymsla\tJ\t40\t\t1")}},
    {"ruglad",
     {QStringLiteral("Málað í maí.;3;"), QStringLiteral("Bílskúr byggður 2020.;1;"),
      QStringLiteral("Geymsla innangengt úr bílskúr.;2;")},
     {QStringLiteral("\tMatshluti\t64.7\t180.5"), QStringLiteral("02\tRis\t30\t81"), QStringLiteral("01\tJarðhæð\t34.7\t99.5")},
     {QStringLiteral("B\t0102\tGeymsla\tT\t0101;4.5\t0\t0\t0\t4.8\t0\t2.4\t2.4\t11.5\t4.5\t4.5\t1\t11.5;"),
      QStringLiteral("A\t0101\tBílskúr\tN\t0101;30.2\t0\t0\t0\t32.5\t0\t2.6\t2.8\t88\t30.2\t30.2\t1\t88;")},
     {QStringLiteral("01\t0101\tBílskúr\t00102\tGeymsla\tJ\t100\t\t1")}},
    {"engar",
     {},
     {QStringLiteral("\tMatshluti\t34.7\t99.5"), QStringLiteral("01\tJarðhæð\t34.7\t99.5")},
     {QStringLiteral("A\t0101\tBílskúr\tN\t0101;30.2\t0\t0\t0\t32.5\t0\t2.6\t2.8\t88\t30.2\t30.2\t1\t88;")},
     {}},
};

// The templates: the demo's (as the program ships it), one of General cells with its
// headings, the demo's without its headings, six empty sheets, one whose sheets carry
// their title in row 7 over earlier data, and the one the tests keep as a building
// official keeps one (formats, validations, a chart, totals).
struct Snidmat
{
    const char *nafn;
    std::function<void(const QString &)> skrifa;
};

void geymt(const QString &slod)
{
    QFile::remove(slod);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVALL_SOURCE_DIR "/tests/buildingtable/fixtures/export-template.xlsx"), slod));
    QFile::setPermissions(slod, QFile::ReadOwner | QFile::WriteOwner);
}

const Snidmat kSnidmat[] = {
    {"demo", [](const QString &s) { ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(s)); }},
    {"almennt", skraningarsnid::almenntSnid},
    {"an-fyrirsagna", [](const QString &s) { skraningarsnid::snidAnFyrirsagna(s, false); }},
    {"tomt", [](const QString &s) { skraningarsnid::snidAnFyrirsagna(s, true); }},
    {"titlar-i-7", skraningarsnid::snidMedTitlumILinu7},
    {"geymt", geymt},
};

// The exports.
enum class Utflutningur { Tafla, Skra };

const char *nafnUtflutnings(Utflutningur u)
{
    return u == Utflutningur::Tafla ? "tafla" : "skra";
}

// The key a stored row goes under, by its request: the floor, the space, the space and
// its common space, the comment's line, the structures'.
QString lykill(const QString &beidni)
{
    const QString kodi = beidni.section(QLatin1Char('\t'), 0, 0);
    const QStringList f = beidni.section(QLatin1Char('\t'), 2).split(QLatin1Char(';'));
    if (kodi == QLatin1String("613"))
        return kodi + QLatin1Char(' ') + f.value(2);
    if (kodi == QLatin1String("614"))
        return kodi + QLatin1Char(' ') + f.value(3);
    if (kodi == QLatin1String("615"))
        return kodi + QLatin1Char(' ') + f.value(3) + QLatin1Char('/') + f.value(5);
    if (kodi == QLatin1String("617"))
        return kodi + QLatin1Char(' ') + f.value(2);
    return kodi;
}

QStringList radad(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The workbook at slod changed by breyta, saved over it.
void breytaBok(const QString &slod, const std::function<void(korvall::WorkbookWriter &, const korvall::XlsxReader &)> &breyta)
{
    korvall::XlsxReader lesari;
    ASSERT_TRUE(lesari.open(slod));
    korvall::WorkbookWriter bok;
    ASSERT_TRUE(bok.copyWorkbook(lesari, bt::medFjolvum(slod)));
    breyta(bok, lesari);
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

// The sheet's rows of data as the export wrote them: rows from 8 down whose first
// columns (A and B) hold a value, up to the first that holds none.
QList<int> skrifadarRadir(const korvall::XlsxSheet &s, int dalkar)
{
    QList<int> radir;
    for (int r = 8; r <= s.lastRow(); ++r) {
        bool eitthvad = false;
        for (int d = 1; d <= dalkar && !eitthvad; ++d)
            eitthvad = s.cell(r, d) && !s.cell(r, d)->text.trimmed().isEmpty();
        if (!eitthvad)
            break;
        radir << r;
    }
    return radir;
}

// Writes row fra of the sheet over row til (columns 1 to dalkar), as a user moves it.
void afrita(korvall::WorkbookWriter &bok, int blad, const korvall::XlsxSheet &s, int fra, int til, int dalkar)
{
    for (int d = 1; d <= dalkar; ++d) {
        const korvall::XlsxCell *c = s.cell(fra, d);
        if (!c || c->kind == korvall::XlsxCell::Kind::Empty)
            bok.clear(blad, til, d);
        else if (c->kind == korvall::XlsxCell::Kind::Number)
            bok.setNumber(blad, til, d, c->number, c->numberFormat);
        else
            bok.setText(blad, til, d, c->text);
    }
}

// The rows radir of a sheet put in the order rod (indexes into radir).
void endurradha(korvall::WorkbookWriter &bok, const korvall::XlsxReader &lesari, const QString &nafn, int dalkar,
                const std::function<QList<int>(const QList<int> &)> &rod)
{
    const std::optional<korvall::XlsxSheet> s = lesari.sheet(nafn);
    ASSERT_TRUE(s.has_value());
    const QList<int> radir = skrifadarRadir(*s, dalkar);
    const QList<int> ny = rod(radir);
    const int blad = bok.sheetIndex(nafn);
    for (int i = 0; i < radir.size(); ++i) {
        if (i < ny.size())
            afrita(bok, blad, *s, ny.at(i), radir.at(i), dalkar);
        else
            for (int d = 1; d <= dalkar; ++d)
                bok.clear(blad, radir.at(i), d);
    }
}

class WorkbookRoundTrip : public RegisterView
{
protected:
    void SetUp() override
    {
        RegisterView::SetUp();
        ASSERT_TRUE(files.isValid());
        savedDocuments = korvall::setDocumentsFolder(files.path());
        snid = files.filePath(QStringLiteral("snid.xlsx"));
    }
    void TearDown() override
    {
        korvall::setDocumentsFolder(savedDocuments);
        RegisterView::TearDown();
    }

    // The register in state s, on both databases, every row save answered.
    void skra(const Skra &s)
    {
        server.clearRules();
        server.on(612, kLykill).reply({QStringLiteral("7000101;Heiðarbýli;2;Lyngvíkurbær;12/06/2020;")});
        server.on(684, QStringLiteral("7000101;")).reply({QStringLiteral("Heiðarbýli")});
        server.on(250, kLykill).reply(s.athugasemdir);
        server.on(253, kLykill).reply(s.haedir);
        server.on(622, kLykill).reply(s.einingar);
        server.on(254, kLykill).reply(s.sameign);
        server.on(619, kLykill).reply({QStringLiteral("Matshluti\t10.4\t34.7\t62\t8.5\t38\t0")});
        for (int kodi : {613, 614, 615, 617, 713})
            server.on(kodi, kLykill).prefix().result(0);
        server.on(611).prefix().result(0);
        server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\nreply 2;Timbur;\n"
                                    "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\nreply 7;Fullgert;\n"
                                    "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\nreply 2;Metið;\n"
                                    "when 109\nstatus result=0\n"));
    }

    frmNyRein *tafla() const { return frmNyRein::loaded(); }

    // Every tab of the working table read from the register, and its rows stored by its
    // own row saves: the register's records as the table sends them.
    QStringList skradar()
    {
        frmNyRein *w = tafla();
        auto *tabEin = w->findChild<QTabWidget *>(QStringLiteral("tabEin"));
        for (const int t : {0, 1, 2, 4, 3}) {
            w->tabLysing()->setCurrentIndex(t);
            settle();
            if (t == 1 && tabEin) {
                tabEin->setCurrentIndex(0);
                tabEin->setCurrentIndex(1);
                settle();
            }
        }
        server.clearLog();
        skraningarsnid::vistaToflu(w);
        return server.requestLines(kVistanir);
    }

    // The export u into the template, saved at ut; false (with the test failed) when it
    // was not written.
    bool skrifaUt(Utflutningur u, const QString &ut)
    {
        korvall::writeProfileString(QDir(FaWindowsMoppu()).filePath(QStringLiteral("dovazu.ini")),
                                    QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid);
        QFile::remove(ut);
        boxes->clear();
        dialogs.answers = {ut};
        QPushButton *takki = u == Utflutningur::Tafla
            ? tafla()->findChild<QPushButton *>(QStringLiteral("cmdSkrifaExcel"))
            : frmNyRein2::loaded()->cmdSkrifaExcel();
        if (!takki) {
            ADD_FAILURE() << "no button";
            return false;
        }
        QTest::mouseClick(takki, Qt::LeftButton);
        settle();
        EXPECT_EQ(boxes->texts(), QStringList{});
        EXPECT_TRUE(QFile::exists(ut));
        return QFile::exists(ut) && boxes->count() == 0;
    }

    // "&Opna Excel" with the workbook at slod, then "E&xcel gögn" with the links the
    // register holds shown: the rows stored.
    QStringList lesaInn(const QString &slod)
    {
        frmNyRein *w = tafla();
        dialogs.answers = {slod};
        QTest::mouseClick(w->Command1(0), Qt::LeftButton);
        w->tabLysing()->setCurrentIndex(0);
        w->tabLysing()->setCurrentIndex(3);
        settle();
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        QTest::mouseClick(w->Command1(1), Qt::LeftButton);
        settle();
        return server.requestLines(kVistanir);
    }

    // Read back as changed: the register's records vaent and nothing else, none twice,
    // with no box and the status line's last word stada.
    void lesinEins(const QString &slod, const QStringList &vaent, const QString &stada = QStringLiteral("Færsla uppfærð"))
    {
        const QStringList lesnar = lesaInn(slod);
        EXPECT_EQ(boxes->texts(), QStringList{});
        EXPECT_EQ(radad(lesnar), radad(vaent));
        QStringList lyklar;
        for (const QString &l : lesnar)
            lyklar << lykill(l);
        QStringList sed;
        for (const QString &k : lyklar) {
            EXPECT_FALSE(sed.contains(k)) << "stored twice: " << k.toStdString();
            sed << k;
        }
        EXPECT_EQ(korvall::statusLineText(), stada);
    }

    // Every state of the register written by export u into every template, read back
    // untouched, changed, and as LibreOffice saved it.
    void hringferd(Utflutningur u)
    {
        ASSERT_NE(open(), nullptr);
        ASSERT_NE(tafla(), nullptr);
        for (const Skra &s : kSkrar) {
            skra(s);
            const QStringList vaent = skradar();
            ASSERT_FALSE(vaent.isEmpty());
            int haest = 0;
            for (const QString &a : s.athugasemdir)
                haest = std::max(haest, a.section(QLatin1Char(';'), 1, 1).toInt());
            const QString u617 = QStringLiteral("617\t0\t") + kLykill;
            for (const Snidmat &m : kSnidmat) {
                const std::string trace = std::string(s.nafn) + ", " + nafnUtflutnings(u) + ", " + m.nafn;
                SCOPED_TRACE(trace);
                QFile::remove(snid);
                ASSERT_NO_FATAL_FAILURE(m.skrifa(snid));
                const QString ut = files.filePath(QStringLiteral("ut.xlsx"));
                if (!skrifaUt(u, ut))
                    continue;
                const QString slod = files.filePath(QStringLiteral("lesin.xlsx"));
                const auto afrit = [&] {
                    QFile::remove(slod);
                    EXPECT_TRUE(QFile::copy(ut, slod));
                };
                {
                    SCOPED_TRACE("untouched");
                    afrit();
                    lesinEins(slod, vaent);
                }
                // A comment typed below the last, with its number and without.
                for (const bool numer : {true, false}) {
                    SCOPED_TRACE(numer ? "a comment added with its number" : "a comment added without its number");
                    afrit();
                    ASSERT_NO_FATAL_FAILURE(breytaBok(slod, [&](korvall::WorkbookWriter &bok, const korvall::XlsxReader &l) {
                        const std::optional<korvall::XlsxSheet> a = l.sheet(bt::kBladAthugasemdir);
                        const int r = 8 + int(skrifadarRadir(*a, 2).size());
                        const int blad = bok.sheetIndex(bt::kBladAthugasemdir);
                        bok.setText(blad, r, 1, QStringLiteral("Nýtt við skoðun."));
                        if (numer)
                            bok.setNumber(blad, r, 2, 20);
                    }));
                    QStringList breytt = vaent;
                    const int lina = numer ? 20 : haest + 1;
                    breytt << u617 + QStringLiteral("%1;Nýtt við skoðun.;;5;").arg(lina);
                    const int r = 8 + int(s.athugasemdir.size());
                    lesinEins(slod, breytt,
                              numer ? QStringLiteral("Færsla uppfærð")
                                    : QStringLiteral("Færsla uppfærð. Ný athugasemd: „Athugasemdir!A%1“ (lína %2).")
                                          .arg(r)
                                          .arg(lina));
                }
                // The first comment's text retyped: stored on its own line, over its old text.
                if (!s.athugasemdir.isEmpty()) {
                    SCOPED_TRACE("a comment changed");
                    afrit();
                    ASSERT_NO_FATAL_FAILURE(breytaBok(slod, [&](korvall::WorkbookWriter &bok, const korvall::XlsxReader &) {
                        bok.setText(bok.sheetIndex(bt::kBladAthugasemdir), 8, 1, QStringLiteral("Breytt við skoðun."));
                    }));
                    QStringList breytt = vaent;
                    const qsizetype i = breytt.indexOf(breytt.filter(QRegularExpression(QStringLiteral("^617\t"))).value(0));
                    breytt[i] = u617 + s.athugasemdir.value(0).section(QLatin1Char(';'), 1, 1)
                        + QStringLiteral(";Breytt við skoðun.;;5;");
                    lesinEins(slod, breytt);
                }
                // The first comment's row and the last floor's deleted: neither stored.
                {
                    SCOPED_TRACE("rows deleted");
                    afrit();
                    ASSERT_NO_FATAL_FAILURE(breytaBok(slod, [&](korvall::WorkbookWriter &bok, const korvall::XlsxReader &l) {
                        endurradha(bok, l, bt::kBladAthugasemdir, 2, [](const QList<int> &r) { return r.mid(1); });
                        endurradha(bok, l, bt::kBladHaedir, 4, [](const QList<int> &r) { return r.mid(0, r.size() - 1); });
                    }));
                    QStringList breytt = vaent;
                    if (!s.athugasemdir.isEmpty())
                        breytt.removeOne(breytt.filter(QRegularExpression(QStringLiteral("^617\t"))).value(0));
                    breytt.removeOne(breytt.filter(QRegularExpression(QStringLiteral("^613\t"))).constLast());
                    lesinEins(slod, breytt);
                }
                // The last comment, floor and space each moved to the top of its rows.
                {
                    SCOPED_TRACE("rows moved");
                    afrit();
                    const auto upp = [](const QList<int> &r) {
                        QList<int> n = r;
                        if (!n.isEmpty())
                            n.prepend(n.takeLast());
                        return n;
                    };
                    ASSERT_NO_FATAL_FAILURE(breytaBok(slod, [&](korvall::WorkbookWriter &bok, const korvall::XlsxReader &l) {
                        endurradha(bok, l, bt::kBladAthugasemdir, 2, upp);
                        endurradha(bok, l, bt::kBladEiningar, 18, upp);
                        endurradha(bok, l, bt::kBladSameign, 9, upp);
                    }));
                    lesinEins(slod, vaent);
                }
                // As LibreOffice saved the untouched export.
                const QString vistud = kUtflutt + QStringLiteral("%1-%2-%3.xlsx")
                                                      .arg(QString::fromLatin1(s.nafn),
                                                           QString::fromLatin1(nafnUtflutnings(u)),
                                                           QString::fromLatin1(m.nafn));
                {
                    SCOPED_TRACE("saved by LibreOffice");
                    ASSERT_TRUE(QFile::exists(vistud)) << vistud.toStdString();
                    QFile::remove(slod);
                    ASSERT_TRUE(QFile::copy(vistud, slod));
                    QFile::setPermissions(slod, QFile::ReadOwner | QFile::WriteOwner);
                    lesinEins(slod, vaent);
                }
            }
        }
    }

    // Writes every export the LibreOffice round trip's workbooks are made from into the
    // folder mappa, named as the test reads them.
    void skrifaOll(const QString &mappa)
    {
        ASSERT_NE(open(), nullptr);
        for (const Utflutningur u : {Utflutningur::Tafla, Utflutningur::Skra})
            for (const Skra &s : kSkrar) {
                skra(s);
                for (const Snidmat &m : kSnidmat) {
                    QFile::remove(snid);
                    ASSERT_NO_FATAL_FAILURE(m.skrifa(snid));
                    const QString ut = QDir(mappa).filePath(QStringLiteral("%1-%2-%3.xlsx")
                                                                .arg(QString::fromLatin1(s.nafn),
                                                                     QString::fromLatin1(nafnUtflutnings(u)),
                                                                     QString::fromLatin1(m.nafn)));
                    ASSERT_TRUE(skrifaUt(u, ut)) << ut.toStdString();
                }
            }
    }

    QTemporaryDir files;
    QString savedDocuments;
    QString snid;
    OpenedFiles opened;
};

} // namespace hringferd

using hringferd::Utflutningur;
using hringferd::WorkbookRoundTrip;

TEST_F(WorkbookRoundTrip, TheWorkingTablesExportReadsBackToTheRegistersRecords)
{
    hringferd(Utflutningur::Tafla);
}

TEST_F(WorkbookRoundTrip, TheRegisterViewsExportReadsBackToTheRegistersRecords)
{
    hringferd(Utflutningur::Skra);
}

// Writes the exports of the round trip into the folder KORVALL_ROUNDTRIP_EXPORTS, for
// workbooks/make-roundtrip.py to save in LibreOffice (not run by the suite).
TEST_F(WorkbookRoundTrip, DISABLED_WritesTheExports)
{
    const QString mappa = qEnvironmentVariable("KORVALL_ROUNDTRIP_EXPORTS");
    ASSERT_FALSE(mappa.isEmpty());
    skrifaOll(mappa);
}
