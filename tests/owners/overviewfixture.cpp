/*
 * Builds semicolon-separated replies for 539 and has Leit_faste load them on a small host widget,
 * so the overview is tested without the real link-record window. A test calls serve() and then
 * fill(), or fillTwoProperties() for both steps, and reads the outcome through row() and label().
 * The host owns the grid and the labels, while the owner state lives in globals that are reset
 * before and after each test.
 */
#include "overviewfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "leitfaste.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "upphafsstada.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

namespace yfirlit {

namespace {

// The last field gets a separator too: "N" and "1" become "N;1;". An empty last field therefore
// still counts as a field.
QString joined(const QStringList &fields)
{
    return fields.join(QLatin1Char(';')) + QLatin1Char(';');
}

// Runs in both SetUp and TearDown, so a test neither inherits a selection or grid pointer from an
// earlier one nor leaves its own behind.
void resetOwnerState()
{
    gFastanumer.clear();
    gEigandaLykill.clear();
    gEigandaHamur = 0;
    gYfirlitslina = 0;
    gFokusSettur = false;
    gTengiMhl.clear();
    gTengiHaed.clear();
    gTengiEin.clear();
    gYfirlitsgrid = nullptr;
}

} // namespace

QString EignLina::line() const
{
    return joined({"F0", fastanumer, merking, flokkur, heinum, staerd, bruni, mat, ist120, aukalykill, stadfang});
}

// The empty sixth field keeps the description in seventh place: the defaults give
// "N;1;88.5;2301501;Lækjarbraut 4;;Íbúð;".
QString NotLina::line() const
{
    return joined({"N", numer, staerd, fastanumer, heiti, "", lysing});
}

// Indexes count from 0 while the field numbers in the header count from 1, so f[20] is field 21.
// Slots not set here stay empty but keep their separators, and the line always has 25 fields.
QString TengiLina::line() const
{
    QStringList f(25);
    f[0] = "F";
    f[1] = lykill;
    f[2] = eigandalykill;
    f[3] = mhl;
    f[6] = einingarnr;
    f[7] = lysing;
    f[10] = flatarmal;
    f[11] = eining;
    f[16] = bruni;
    f[17] = mat1;
    f[18] = mat2;
    f[20] = matseining;
    f[21] = heinum;
    f[23] = adal;
    f[24] = heiti;
    return joined(f);
}

QString EigLina::line() const
{
    return joined({"E", eigandanr, kennitala, nafn, hlutur, gjald, heimild, tilvisun, kaupdagur, auka, afhent,
                   gjaldheimild, lykill});
}

void Overview::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    gAdgangsnr = 5; // logged in as the acting user
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreytaGognum = 1;
    gDateSign = QStringLiteral(".");
    gDecSign = QStringLiteral(",");
    gDecSep = QStringLiteral(".");
    const char *letters[10] = {"E", "A", "U", "G", " ", "R", " ", " ", " ", ""};
    for (int i = 0; i < 10; ++i)
        gEigandaTegundir[i] = QString::fromLatin1(letters[i]);
    resetOwnerState();
    boxes = std::make_unique<korvall::test::BoxAnswers>();

    // Everything below is parented to the host or to its frame, so m_grid is only a borrowed
    // pointer, valid until TearDown destroys the host.
    host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("frmTengi"));
    m_grid = new korvall::SpreadGrid(host.get());
    m_grid->setObjectName(QStringLiteral("FastSpread"));
    korvall::owners::setUpOverviewGrid(m_grid);
    for (const char *name : {"labHeinum", "labHeiti"}) {
        auto *l = new QLabel(host.get());
        l->setObjectName(QLatin1String(name));
    }
    auto *frame = new QFrame(host.get());
    frame->setObjectName(QStringLiteral("frmSummur"));
    for (const char *name : {"fSumTxt1", "fSumTxt2", "FjFastTxt", "labSBruni"}) {
        auto *l = new QLabel(frame);
        l->setObjectName(QLatin1String(name));
    }
    server.on(684).reply({"Lækjarbraut 4, Sveitabæ"});
}

// The globals are reset first, so gYfirlitsgrid no longer points at the grid when the host deletes
// it.
void Overview::TearDown()
{
    resetOwnerState();
    boxes.reset();
    host.reset();
    m_grid = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LinkTest::TearDown();
}

// The end marker is added to a copy, so callers pass only the data lines.
void Overview::serve(const QStringList &lines, const QString &heinum)
{
    server.on(LEITA_FASTEIGNA_HEITIS, heinum).reply(QStringList(lines) << "&&&&;");
}

void Overview::fill(const QString &heinum)
{
    Leit_faste(heinum, QString(), QString(), kLandnr, host.get());
}

// Row numbers follow the order of the lines. o2 keeps the default owner number 001 but carries key
// 2301502, which ties it to the second property; holder keeps the default key 2301501 and the
// 50.0000 share, making 100 with the first owner.
void Overview::fillTwoProperties()
{
    EignLina e2;
    e2.fastanumer = "2301502";
    e2.merking = "020101";
    e2.stadfang = "Lækjarbraut 6";
    TengiLina u1;
    u1.adal = "0";
    u1.matseining = "2301501002";
    u1.einingarnr = "  010102";
    TengiLina a2;
    a2.lykill = a2.eigandalykill = "2301502";
    a2.matseining = "2301502001";
    a2.mhl = "02";
    EigLina holder;
    holder.eigandanr = "201";
    holder.kennitala = "5501692239";
    holder.nafn = "Byggðafélagið ehf.";
    EigLina o2;
    o2.kennitala = "1203754409";
    o2.nafn = "Anna Pálsdóttir";
    o2.hlutur = "100.0000";
    o2.lykill = "2301502";
    serve({EignLina().line(), NotLina().line(), TengiLina().line(), EigLina().line(), holder.line(), u1.line(),
           e2.line(), a2.line(), o2.line()});
    fill();
}

// The search goes through nested children, so the totals inside frmSummur are found as well as the
// labels directly on the host.
QString Overview::label(const char *name) const
{
    auto *l = host->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<no label>");
}

QStringList Overview::row(int r) const
{
    QStringList cells;
    for (int c = 1; c <= 18; ++c)
        cells << m_grid->text(c, r);
    return cells;
}

QStringList Overview::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

} // namespace yfirlit
