/*
 * Sets up tests of the allocation list so that printing and mailing stay inside the test. SetUp
 * swaps the process-wide printer factory and mail opener for ones that write to a PDF in a
 * temporary directory and record each address, and TearDown puts the earlier ones back. Tests
 * queue server answers, drive the modal preview, then read the PDF back as text through
 * command-line tools.
 */
#include "allocationfixture.h"

#include "faerslur.h"
#include "frmprentun.h"
#include "gridprinter.h"
#include "postur.h"
#include "uthlutun.h"
#include "whenmodal.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace numerar {

namespace {
korvall::PrinterFactory s_prentarar;
korvall::properties::Postopnari s_postur;

QString keyra(const QString &forrit, const QStringList &rok)
{
    QProcess p;
    p.start(forrit, rok);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QList<korvall::properties::UthlutunarGluggi::Eign> fjorarEignir()
{
    return {
        {"F2301403", "2301403", "010101", "Lyngvíkurvegur 14", "Óstaðfest/Ný"},
        {"F2301404", "2301404", "020101", "Lyngvíkurvegur 14", "Óstaðfest/Ný"},
        {"F2301405", "2301405", "010102", "Lyngvíkurvegur 16", "Samþykkt"},
        {"F2301406", "2301406", "010103", "Lyngvíkurvegur 18", "Óvirk"},
    };
}

void AllocationFixture::SetUp()
{
    NumeraProf::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    pdf = m_dir.filePath(QStringLiteral("uthlutun.pdf"));
    // The lambda captures this fixture, so the factory it replaces is kept for TearDown to restore
    // before the fixture is gone.
    s_prentarar = korvall::setSystemPrinterFactory([this] {
        ++prentanir;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(pdf);
        return p;
    });
    // postforrit is read at each call, so a test can still change the answer after SetUp.
    s_postur = korvall::properties::setjaPostopnara([this](const QUrl &slod) {
        postur << slod;
        return postforrit;
    });
    gPrentari = QStringLiteral("Prentari1");
    kallari().eignir = fjorarEignir();
    server.on(458, QStringLiteral("Nyfasteign;")).reply({"https://hvelvang.example/nyfasteign"});
}

void AllocationFixture::TearDown()
{
    korvall::setSystemPrinterFactory(s_prentarar);
    korvall::properties::setjaPostopnara(s_postur);
    NumeraProf::TearDown();
}

// {"2301403", "010101", "Gata 1"} for F2301403 becomes "F2301403;2301403;;010101;Í notkun;Gata
// 1;;". A value left out gives an empty field, and the &&&& line is sent even when the list is
// empty.
void AllocationFixture::uppruni(const QString &fastanumer, const QList<QStringList> &eignir)
{
    QStringList linur;
    for (const QStringList &e : eignir)
        linur << QStringLiteral("%1;%2;;%3;Í notkun;%4;;").arg(fastanumer, e.value(0), e.value(1), e.value(2));
    linur << QStringLiteral("&&&&");
    server.on(885, fastanumer + QLatin1Char(';')).reply(linur);
}

QString AllocationFixture::skjar(const QString &mhl, bool baraNy, const std::function<void(frmPrentun &)> &act)
{
    QString texti;
    // Must stand before the print call, which does not return until the preview closes. The text
    // is taken before act runs, so what act changes is not in the result.
    korvall::test::WhenModal<frmPrentun> forskodun([&](frmPrentun &w) {
        texti = w.texti();
        if (act)
            act(w);
        // From the mail layout "&Til baka" goes to the preview first.
        for (int i = 0; i < 2 && w.isVisible(); ++i)
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdTilBaka")), Qt::LeftButton);
    });
    korvall::properties::PrentaUthlutun(kBirtLandnr, mhl, korvall::properties::UthlutunSkjar, baraNy);
    return texti;
}

// "Pages: 2" gives two pdftotext runs, each limited to one page by -f and -l; without a match the
// count is 0 and the list empty.
QStringList AllocationFixture::sidur() const
{
    QStringList sidur;
    const QString upplysingar = keyra(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression fjoldi(QStringLiteral("Pages:\\s+(\\d+)"));
    const int n = fjoldi.match(upplysingar).captured(1).toInt();
    for (int i = 1; i <= n; ++i)
        sidur << keyra(QStringLiteral("pdftotext"),
                       {"-layout", "-f", QString::number(i), "-l", QString::number(i), pdf, "-"});
    return sidur;
}

QStringList eignalinur(const QString &texti)
{
    QStringList linur;
    for (const QString &l : texti.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QLatin1String("F23")))
            linur << l.trimmed();
    return linur;
}

} // namespace numerar
