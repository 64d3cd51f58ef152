#include "leitfaste.h"

#include "debuglog.h"
#include "eigendastada.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "lookups.h"
#include "messages.h"
#include "replyrows.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textarena.h"
#include "yfirlitslina.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace korvall::owners;

namespace {

constexpr int kUpphafslinur = 1000;
constexpr int kLeitLinulengd = 420;

void setCaption(QWidget *gluggi, const char *name, const QString &text)
{
    QWidget *w = gluggi->findChild<QWidget *>(QLatin1String(name));
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (w)
        w->setProperty("text", text);
}

// The reply's end mark "&&&&" as the first field of row r (blanks around it allowed).
bool erEndir(const korvall::ReplyRows &svar, int r)
{
    return svar.trimmed(r, 1) == u"&&&&";
}

} // namespace

void Leit_faste(const QString &heinum, const QString &, const QString &, const QString &, QWidget *gluggi)
{
    SpreadGrid *grid = gluggi ? gluggi->findChild<SpreadGrid *>(QStringLiteral("FastSpread")) : nullptr;
    if (!grid)
        return;
    gYfirlitsgrid = grid;
    if (grid->maxCols() < FastCol::Count)
        grid->setMaxCols(FastCol::Count);

    if (SendaBeidni(LEITA_FASTEIGNA_HEITIS, korvall::Payload().fixed(heinum, QStringLiteral("Heitinúmer")), gListaflagg) != 0) {
        HreinsaToflu(grid);
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Færsla fannst ekki"));
        gYfirlitslina = 0;
        return;
    }

    const int virkLina = grid->activeRow();
    const int fyrri = grid->maxRows();
    grid->setRedraw(false);
    // Emptied whole: no text, bold, colour or alignment of an earlier fill stays. The
    // new rows are gathered apart, coloured by kind as they come, and put in place of
    // the rows before in one step (the row heads stay where the count does), written
    // over the room of the rows before those.
    korvall::SpreadGridModel::RowBlock rodir = grid->gridModel()->refillRows();

    // The reply read once, each line taken into its row as it comes (while its text is
    // fresh); the lines after the end mark are read all the same.
    korvall::ReplyRows svar(u';');
    bool fleiri = true;
    const auto naesta = [&] { return fleiri && (fleiri = svar.readNext(kLeitLinulengd)); };
    naesta();
    if (svar.count() > 0 && erEndir(svar, 1)) {
        while (naesta()) {
        }
        // No rows in place of those before.
        grid->appendRows(std::move(rodir));
        grid->setMaxRows(kUpphafslinur);
        grid->setRedraw(true);
        return;
    }
    // The rows' texts: the fields shown as sent stay in the reply's text; what is put
    // together goes into a store of the fill's own. The grid keeps both.
    auto geymsla = std::make_shared<korvall::TextArena>();
    // A name number looked up again is about as long as before.
    rodir.reserveRows(std::max(kUpphafslinur, fyrri));
    rodir.keepTextsAlive(svar.arena());
    rodir.keepTextsAlive(geymsla);
    // Bold and right-aligned cells are marked in the rows as they are gathered.
    korvall::CellFormat haegri = grid->gridModel()->format(FastCol::Numer, 1);
    haegri.align = Qt::AlignRight | Qt::AlignVCenter;
    const int haegriSnid = rodir.addFormat(haegri);

    OverviewLineReader lesari(svar, gZuzeraduraui != 0, *geymsla);
    OverviewLook utlit;
    OverviewTotals samtolur;
    int linur = 0;
    bool heinumSett = false;
    // The owner key of the last main-unit line, left in gEigandaLykill at the end.
    std::optional<QStringView> eigandalykill;
    for (int r = 1; r <= svar.count() || naesta(); ++r) {
        // A sentinel later in the reply ends the rows, and is no row itself.
        const QStringView tegund = lesari.kind(r);
        if (tegund.size() == 4 && tegund == u"&&&&")
            break;
        QString *cells = rodir.addRow();
        lesari.read(r, tegund, cells, utlit, samtolur);
        ++linur;
        if (utlit.boldFrom > 0)
            rodir.setBold(linur, utlit.boldFrom, utlit.boldTo);
        if (utlit.rightAligned)
            rodir.setCellFormat(linur, FastCol::Numer, haegriSnid);
        switch (utlit.kind.unicode()) {
        case u'F':
            if (!heinumSett) {
                setCaption(gluggi, "labHeinum", utlit.heinum.toString());
                heinumSett = true;
            }
            break;
        case u'A':
            eigandalykill = utlit.eigandalykill;
            break;
        case u'E':
            if (gRofiDebug)
                SkrifaLog(QStringLiteral("Leit_Faste eigendalína") + svar.line(r).toString());
            break;
        }
        rodir.setRowColors(linur, utlit.colours->foreRgb, utlit.colours->backRgb);

        if (gRofiDebug)
            SkrifaLog(QStringLiteral("Leit_faste sækja næsta buf "));
    }
    while (naesta()) {
    }
    if (eigandalykill)
        gEigandaLykill = eigandalykill->toString();
    if (gRofiDebug)
        SkrifaLog(QStringLiteral("Leit_faste loop búin"));
    rodir.addRow(); // the empty row at the bottom
    grid->appendRows(std::move(rodir));
    if (samtolur.villa)
        SynaVillu(samtolur.villa->number, samtolur.villa->description);

    setCaption(gluggi, "labHeiti", FaHeiti(grid->text(FastCol::Lykill, 1)));
    // The rows took their colours by kind as they were gathered.
    if (gRofiDebug)
        SkrifaLog(QStringLiteral("Leit_faste setja liti"));

    if (!heinum.trimmed().isEmpty()) {
        setCaption(gluggi, "fSumTxt1", formatNumber(double(samtolur.fasteignamat), u"###,##0"));
        setCaption(gluggi, "fSumTxt2", formatNumber(samtolur.fermetrar, u" ##,###.0"));
        setCaption(gluggi, "FjFastTxt", formatNumber(samtolur.eignir, u"#,##0"));
        setCaption(gluggi, "labSBruni", formatNumber(double(samtolur.brunabotamat), u"#,###,##0"));
    }

    grid->setActiveCell(FastCol::Numer, qBound(1, virkLina, grid->maxRows()));
    gYfirlitslina = linur;
    grid->setRedraw(true);
}

namespace korvall::owners {

void setUpOverviewGrid(SpreadGrid *grid)
{
    grid->setMaxCols(FastCol::Count);
    const char *heads[] = {"Fasteignanúmer / Kennitala", "Staðfang / Nafn", "Merking / Eignr", "Lýsing",
                           "Stærð / Eig%", "Eining", "Fasteignamat / Kaupdagur", "Brunabótamat / Afhent dags"};
    for (int c = 1; c <= 8; ++c)
        grid->setHeadText(c, QString::fromUtf8(heads[c - 1]));
}

} // namespace korvall::owners
