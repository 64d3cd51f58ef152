// The query window's outputs: the workbook, the printed report and its totals.
#include "frmfyrirspurnir.h"

#include "faerslur.h"
#include "frmskyrslur.h"
#include "fyrirspurn.h"
#include "fyrirspurnarlisti.h"
#include "fyrirspurnarvinnubok.h"
#include "msgbox.h"
#include "nyvinnubok.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTableView>

namespace korvall::reports {

namespace {

const QColor kGulur(255, 255, 0);

// The text a parameter control shows, whatever its kind.
QString synilegurTexti(const QWidget *stjornun)
{
    // Combo boxes and lists carry no "text" property in Qt, so they are read through their own
    // calls first.
    if (const auto *c = qobject_cast<const QComboBox *>(stjornun))
        return c->currentText();
    if (const auto *l = qobject_cast<const QListWidget *>(stjornun))
        return l->currentItem() ? l->currentItem()->text() : QString();
    // A control of another kind is asked for its "text" property. One without it gives an invalid
    // QVariant, which becomes an empty string, and PrentaSkyrslu then leaves the parameter out.
    return stjornun->property("text").toString();
}

} // namespace

void frmFyrirspurnir::cmdExcel_Click()
{
    if (m_listi->rowCount() == 0) {
        SynaSkilabod(QStringLiteral("Ekkert til að prenta"), 0);
        return;
    }
    KeyraExcel();
}

void frmFyrirspurnir::cmdPrenta_Click()
{
    if (m_listi->rowCount() == 0) {
        SynaSkilabod(QStringLiteral("Ekkert til að prenta"), 0);
        return;
    }
    PrentaSkyrslu();
}

void frmFyrirspurnir::KeyraExcel()
{
    SkrifaStodulinu(QStringLiteral("Prenta lista"));
    SetjaStundaglas();
    m_Gangurinn->setRange(1, 100);
    m_Gangurinn->show();
    QList<int> breiddir;
    // dalkbreidd counts columns from 1, so breiddir[0] holds the width of column 1.
    for (int c = 1; c <= m_listi->columnCount(); ++c)
        breiddir << dalkbreidd(c);
    const QString slod = korvall::nyVinnubokarslod(m_fyrirspurnHeiti);
    // An empty path counts as a failed write (-1), so both failures end in the one message below.
    // From here a negative count is a failure, 0 means no rows were written and a positive count
    // opens the workbook.
    const int skrifadar = slod.isEmpty() ? -1
                                         : skrifaFyrirspurnarvinnubok(slod, m_fyrirspurnHeiti, *m_listi, breiddir,
                                                                      [this](int p) { m_Gangurinn->setValue(p); });
    m_Gangurinn->hide();
    FelaStundaglas();
    if (skrifadar < 0) {
        SynaSkilabod(QStringLiteral("Ekki tókst að skrifa vinnubókina ") + slod, 48);
        return;
    }
    if (skrifadar == 0) {
        // The workbook without rows is removed so that no empty file stays behind at the path.
        QFile::remove(slod);
        SynaSkilabod(QStringLiteral("Ekkert fannst sem passaði við þessi skilyrði"), 0);
        return;
    }
    korvall::opnaIForriti(slod, this);
}

void frmFyrirspurnir::Samtolur(const clsTeljari &gildi)
{
    // An empty cell is left out of the sum. A column whose marked cells are all empty thus gets no
    // entry, and its place in the totals row stays blank.
    if (gildi.Gildi.isEmpty())
        return;
    m_coSundurlidun.add(gildi, islenskSumma);
}

void frmFyrirspurnir::PrentaSkyrslu()
{
    SkrifaStodulinu(QStringLiteral("Prenta lista"));
    SetjaStundaglas();
    // The totals live in a member and outlast the printing, so without this a second printout
    // would add to the sums of the first.
    m_coSundurlidun.clear();
    m_Gangurinn->setRange(0, 100);
    m_Gangurinn->show();

    const QList<Dalkhaus> &hausar = m_listi->hausar();
    const int dalkar = int(hausar.size());
    QStringList snid;
    ReportRow fyrirsagnir;
    int breidd = 0;
    for (int c = 0; c < dalkar; ++c) {
        const int b = dalkbreidd(c + 1);
        // Builds the table's column format, with ">" before the width where haegri is set. Widths
        // 1200 and 900, the second with haegri, give "1200|>900;".
        snid << (hausar[c].haegri ? QStringLiteral(">") : QString()) + QString::number(b);
        fyrirsagnir << hausar[c].texti;
        breidd += b;
    }
    const QString sniditexti = snid.join(QLatin1Char('|')) + QLatin1Char(';');

    frmskyrslur &w = *frmskyrslur::instance();
    ReportDocument &d = w.VSskyrsla();
    w.setWindowTitle(m_fyrirspurnHeiti);
    d.setOrientation(0);
    d.setPaperSize(9);
    // The page is measured after orientation 0 and the paper size are set. The 800 is twice the
    // left margin of 400: on a page 12000 wide, columns totalling 11300 exceed 11200 and turn it.
    const bool langsum = d.pageWidth() - 800 < breidd;
    if (langsum)
        d.setOrientation(1);
    w.sMarginTop = 1000;
    w.sAukalinur = 0;
    d.setMarginTop(1000);
    w.sMarginLeft = 400;
    d.setMarginLeft(400);
    w.hreinsaFyrriSkyrslu();
    d.startDoc();
    d.setFontName(gFixfont.trimmed().isEmpty() ? QStringLiteral("Courier New") : gFixfont);
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setTableBorder(0);
    d.setDocName(m_fyrirspurnHeiti);
    d.beginTable();

    const int radir = m_listi->rowCount();
    for (int r = 0; r < radir; ++r) {
        ReportRow rod;
        rod.reserve(dalkar);
        for (int c = 0; c < dalkar; ++c) {
            const QString texti = m_listi->texti(r, c);
            rod << texti;
            // The list's colour marks the cells to be summed. Column 0 is passed over because it
            // holds the word "Samtals" in the totals row. The key is built from the column, "K3"
            // for c = 3, and must match the one looked up below.
            if (c > 0 && m_listi->litur(r, c) == kSamtolulitur)
                Samtolur(clsTeljari{QString(), QString(), texti, QStringLiteral("K") + QString::number(c), QString()});
        }
        d.addTable(sniditexti, fyrirsagnir, {rod}, kGulur, std::nullopt, true);
        // The product is taken in 64 bits so that a long list cannot overflow int. Row index 49 of
        // 200 gives 25, and the last row gives 100.
        m_Gangurinn->setValue(int(qint64(r + 1) * 100 / radir));
    }
    if (!m_coSundurlidun.isEmpty()) {
        ReportRow samtals;
        samtals << QStringLiteral("Samtals");
        for (int c = 1; c < dalkar; ++c) {
            // A column without a total still adds an empty cell, which keeps the later totals
            // under their own columns.
            const clsTeljari *t = m_coSundurlidun.find(QStringLiteral("K") + QString::number(c));
            QString texti = t ? t->Gildi : QString();
            // The first row's tag decides the form for the whole column. Row 0 exists here, since
            // a total can come only from a printed row.
            if (t && m_listi->tag(0, c) == QStringLiteral("Þ"))
                texti = thusundaform(texti, texti.contains(QLatin1Char(',')));
            samtals << texti;
        }
        d.setFontBold(true);
        d.addTable(sniditexti, fyrirsagnir, {samtals}, kGulur, std::nullopt, true);
        d.setFontBold(false);
    }
    const QDateTime prentad = QDateTime::currentDateTime();
    d.endTable();

    // The parameters the report was run with, gathered on lines as wide as the page.
    frmskyrslur::PageBlock blokk;
    blokk.title = m_fyrirspurnHeiti;
    blokk.keeperRow = 2;
    // The font is set before the loop because textWidth measures the parameter lines below.
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(10);
    d.setFontBold(false);
    const double haamark = langsum ? 19200 : 13000;
    const QString linusnid = langsum ? QStringLiteral("16400|;") : QStringLiteral("11200|;");
    QString lina;
    for (QWidget *stjornun : breytur()) {
        if (qobject_cast<QCheckBox *>(stjornun) || stjornun->property("tag").toString() == QLatin1String("USERID"))
            continue;
        const QString texti = synilegurTexti(stjornun);
        if (texti.trimmed().isEmpty())
            continue;
        // The label is found by name: the control's name from its sixth character on, after
        // "lblfyrirsogn_". An ending of "7" finds "lblfyrirsogn_7". With no such label the value
        // is printed alone.
        const auto *merki = findChild<QLabel *>(QStringLiteral("lblfyrirsogn_") + stjornun->objectName().mid(5),
                                                Qt::FindDirectChildrenOnly);
        const QString faersla = (merki ? merki->text() : QString()) + QLatin1Char(' ') + texti + QStringLiteral("   ");
        // A line is closed before the entry that would overfill it: with a limit of 13000, a line
        // at 12000 that would grow to 13500 is stored as it is. An empty line takes its first
        // entry whatever the width, so no blank line is stored.
        if (!lina.isEmpty() && d.textWidth(lina + faersla) > haamark) {
            blokk.lines.append({linusnid, ReportRow{lina}});
            lina.clear();
        }
        lina += faersla;
    }
    // The loop stores a line only when the next entry does not fit, so the last one is stored
    // here.
    if (!lina.isEmpty())
        blokk.lines.append({linusnid, ReportRow{lina}});
    w.drawPageBlocks(blokk, prentad);

    m_Gangurinn->hide();
    FelaStundaglas();
    SkrifaStodulinu(QStringLiteral("Prentun lokið"));
    w.Show();
}

} // namespace korvall::reports
