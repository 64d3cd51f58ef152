#include "landlisti.h"

#include "ansi.h"
#include "colors.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmvland.h"
#include "frmvland2.h"
#include "landfilter.h"
#include "landrow.h"
#include "messages.h"
#include "msgbox.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "usersettings.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <unordered_map>

using korvall::SpreadGrid;

namespace {

const QString kSection = QStringLiteral("Síur");

frmVLand *listWindowOf(const SpreadGrid *grid)
{
    frmVLand *w = frmVLand::loaded();
    return (w && w->sprLand() == grid) ? w : nullptr;
}

QAction *mainAction(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// The part of a stored municipality ("0000-00: Reykjavík") the request carries.
QString boundOf(const QString &stored)
{
    return stored.section(u':', 0, 0).trimmed();
}

// Columns a fill of each kind shows: a load sets the columns of its own mode, so a
// list never inherits the hidden columns of the list before it.
void setWorkColumns(SpreadGrid *grid, bool withIcons, bool showRatio)
{
    for (int c = 1; c <= 17; ++c)
        grid->setColHidden(c, false);
    grid->setColHidden(3, !withIcons);
    grid->setColHidden(10, !showRatio);
}

void setSearchColumns(SpreadGrid *grid)
{
    for (int c = 1; c <= 17; ++c)
        grid->setColHidden(c, false);
    for (int c : {3, 6, 10, 11, 16})
        grid->setColHidden(c, true);
}

bool ratioShown(const SpreadGrid *grid)
{
    frmVLand *w = listWindowOf(grid);
    return !w || w->breidUppsetning();
}

// Enables the list window's "Ný &landeign" and the main window's "Breyta landeign"
// by gMaBreyta and shows the button to holders of NYLODTAKKI.
void applyChangeRight()
{
    frmVLand *w = frmVLand::loaded();
    if (w)
        w->butStofnhl()->setEnabled(gMaBreyta != 0);
    if (QAction *a = mainAction("mnuBreytaLod"))
        a->setEnabled(gMaBreyta != 0);
    if (HefurRettindi(int16_t(gNotandanr), QStringLiteral("NYLODTAKKI"), ATHUGA_RETTINDI, QStringLiteral("0")) != 0
        && w)
        w->butStofnhl()->setVisible(true);
}

int16_t changeRightFor(QString landnr)
{
    return HefurRettindi(int16_t(gNotandanr), QStringLiteral("BREYTA_STOFNHLUTA"), ATHUGA_RETTINDI,
                         HreinsaNumer(landnr));
}

korvall::LandFilter filterOf(frmVLand *w, bool withRange)
{
    korvall::LandFilter f;
    f.categories = frmSia::instance()->boxes();
    f.types = frmSiaLod::instance()->types();
    if (withRange)
        f.range = frmSiaSvfn::instance()->range();
    if (w && w->chkstodur(0)->isVisibleTo(w)) {
        QList<bool> boxes;
        for (int i = 0; i < 4; ++i)
            boxes << w->chkstodur(i)->isChecked();
        f.status = boxes;
    }
    return f;
}

} // namespace

int &sidaTeljari(SpreadGrid *grid)
{
    QWidget *owner = grid->parentWidget();
    if (auto *list = qobject_cast<frmVLand *>(owner))
        return list->SidaTeljari;
    if (auto *picker = qobject_cast<frmVLand2 *>(owner))
        return picker->SidaTeljari;
    // A grid of no list window keeps its count here for as long as it lives.
    static std::unordered_map<const SpreadGrid *, int> counts;
    auto [it, added] = counts.try_emplace(grid, 0);
    if (added)
        QObject::connect(grid, &QObject::destroyed, [grid] { counts.erase(grid); });
    return it->second;
}

void SaekjaLandeignalista(SpreadGrid *grid, const QString &texti, int16_t beidni, int16_t timabil)
{
    if (!grid)
        return;
    const bool delivered = beidni == LISTA_SENDINGAR_TIMABILS;
    frmVLand *w = listWindowOf(grid);
    int &rowsRead = sidaTeljari(grid);
    rowsRead = 0;
    if (w) {
        w->frstodur()->hide();
        w->setjaToflu(delivered);
    }
    if (delivered) {
        frmSia::instance();
        frmSiaLod::instance();
        if (w) {
            w->lblFlokkar()->show();
            w->lblLodir()->show();
            w->frstodur()->show();
        }
        if (korvall::userSetting(kSection, QStringLiteral("Frá svfn")).trimmed().isEmpty()) {
            korvall::saveUserSetting(kSection, QStringLiteral("Frá svfn"), QStringLiteral("0000-00: Reykjavík"));
            korvall::saveUserSetting(kSection, QStringLiteral("Til svfn"), QStringLiteral("8999-99: Tilraunasveit"));
        }
    }

    QString payload = texti + QLatin1Char(';') + QString::number(gNotandanr) + QLatin1Char(';');
    if (delivered) {
        payload += boundOf(korvall::userSetting(kSection, QStringLiteral("Frá svfn"))) + QLatin1Char(';');
        payload += boundOf(korvall::userSetting(kSection, QStringLiteral("Til svfn"))) + QLatin1Char(';');
        payload += korvall::userSetting(kSection, QStringLiteral("Síur"), QStringLiteral(" ")) + QLatin1Char(';');
        payload += QString::number(timabil) + QLatin1Char(';');
    }

    grid->setRedraw(false);
    // The list before is written over as the new one comes in (see takeRows).
    korvall::SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    setWorkColumns(grid, delivered, ratioShown(grid));

    if (SendaBeidni(beidni, payload, gListaflagg) != 0) {
        block = korvall::SpreadGridModel::RowBlock(grid->maxCols());
        grid->setMaxRows(1);
        SynaSkilabod(QStringLiteral("Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum"), 0,
                     QStringLiteral("Villa"));
    } else {
        // The rows are gathered apart and put into the grid in one step: a long list
        // then costs the grid no growth and no report per cell.
        korvall::LandRowWriter writer(grid);
        QString line;
        bool first = true;
        while (LesaLinu(line, 512) == 0) {
            if (first) {
                gSveitarfelagsnafn = FaSvid(line, 13);
                grid->setHeadText(15, QStringLiteral("Afhent"));
                first = false;
            }
            ++rowsRead;
            writer.addWorkRow(block, line);
        }
        if (first)
            grid->setHeadText(15, QStringLiteral("Afhent"));
        grid->appendRows(std::move(block));
        if (delivered) {
            const korvall::LandFilter filter = filterOf(w, false);
            for (int r = 1; r <= grid->maxRows(); ++r)
                if (korvall::hidesRow(*grid, r, filter))
                    grid->setRowHidden(r, true);
        }
        if (!korvall::linkIsOpen(gTengi)) {
            QByteArray text;
            bodQz(text);
            gVilluBod = korvall::fromAnsi(text);
            korvall::beep();
            SynaSkilabod(gVilluBod, 64);
        }
        grid->setMaxRows(rowsRead);
    }

    if (w) {
        if (delivered) {
            const QList<korvall::CategoryBox> boxes = frmSia::instance()->boxes();
            const korvall::ParcelTypes types = frmSiaLod::instance()->types();
            grid->setHeadText(16, korvall::categoryHeading(boxes));
            w->lblFlokkar()->setText(korvall::categoryLabel(boxes));
            grid->setHeadText(12, korvall::usageHeading(types));
            w->lblLodir()->setText(korvall::typesLabel(types));
        } else {
            grid->setHeadText(16, QStringLiteral("Fl."));
            w->lblFlokkar()->setText(QStringLiteral("Valdir flokkar : Allir"));
            grid->setHeadText(12, QStringLiteral("Notkun"));
            w->lblLodir()->setText(QStringLiteral("Valdar landeignir : Allar"));
        }
    }

    const QString first = grid->value(18, 1).trimmed();
    if (!first.isEmpty())
        gMaBreyta = changeRightFor(first);
    const bool teikn =
        HefurRettindi(int16_t(gNotandanr), QStringLiteral("TEIKN"), ATHUGA_RETTINDI, QStringLiteral("0")) != 0;
    if (frmVLand *list = frmVLand::loaded())
        list->cmdTeikning()->setVisible(teikn);
    if (grid->maxRows() >= 1)
        grid->setActiveCell(1, 1);
    grid->setRedraw(true);
}

namespace {

QString searchPayload(const SpreadGrid *grid, const QString &texti, int16_t beidni)
{
    if (beidni == LEITA_STADGREINI) {
        if (texti.startsWith(QLatin1String("&&&")))
            return texti + QLatin1Char(';') + grid->text(1, grid->maxRows()) + QLatin1Char(';');
        return texti + QLatin1Char(';') + texti + QLatin1Char(';');
    }
    return texti.trimmed() + QStringLiteral("; ;");
}

} // namespace

void FyllaLandeignalista(SpreadGrid *grid, const QString &texti, QComboBox *sveit, int16_t beidni)
{
    Q_UNUSED(sveit);
    if (!grid)
        return;
    if (SendaBeidni(beidni, searchPayload(grid, texti, beidni), gListaflagg) != 0)
        return;
    grid->setRedraw(false);
    int &rowsRead = sidaTeljari(grid);
    if (rowsRead == 0) {
        // A new search: besides the texts, the colours and hidden rows of the list
        // before it go too (a stale yellow row would open the hub without the offer).
        const int rows = grid->maxRows();
        grid->setMaxRows(0);
        grid->setMaxRows(rows);
    }
    setSearchColumns(grid);
    QString line;
    int status = LesaLinu(line, 512);
    korvall::LandRowWriter writer(grid);
    grid->setMaxRows(grid->maxRows() + gListaflagg + 1);
    while (status == 0) {
        ++rowsRead;
        if (rowsRead > grid->maxRows())
            grid->setMaxRows(rowsRead + gListaflagg);
        writer.writeSearchRow(rowsRead, line);
        status = LesaLinu(line, 512);
    }
    if (rowsRead > 0)
        grid->setMaxRows(rowsRead);
    gSveitarfelagsnafn = writer.municipalityName().isEmpty() ? gSveitarfelagsnafn : writer.municipalityName();

    const QString first = grid->value(18, 1).trimmed();
    gMaBreyta = first.isEmpty() ? 0 : changeRightFor(first);
    applyChangeRight();
    grid->setRedraw(true);
}

void SiaLandeignalista()
{
    frmVLand *w = frmVLand::loaded();
    if (!w)
        return;
    SpreadGrid *grid = w->sprLand();
    const korvall::LandFilter filter = filterOf(w, true);
    grid->setRedraw(false);
    for (int r = 1; r <= grid->maxRows(); ++r)
        grid->setRowHidden(r, korvall::hidesRow(*grid, r, filter));
    grid->setRedraw(true);
}

namespace {

// The key a row is found by after a reload: column 18 for a land number of up to
// six characters, else column 1, without a leading non-digit.
int keyColumn(const QString &landnr)
{
    return landnr.size() <= 6 ? 18 : 1;
}

int findRow(const SpreadGrid *grid, const QString &landnr, int lastRow)
{
    const int col = keyColumn(landnr);
    for (int r = 1; r <= lastRow; ++r) {
        QString cell = grid->text(col, r);
        if (HreinsaNumer(cell) == landnr)
            return r;
    }
    return 0;
}

// A register-search list gets the parcel's fresh row in place of its old one; the
// other rows of the search stay as they are.
void refreshSearchRow(frmVLand *w, const QString &landnr)
{
    SpreadGrid *grid = w->sprLand();
    if (SendaBeidni(LEITA_STADGREINI, searchPayload(grid, landnr, LEITA_STADGREINI), gListaflagg) != 0)
        return;
    const int col = keyColumn(landnr);
    QString line, fresh, name;
    QString runMuni, runName;
    while (LesaLinu(line, 512) == 0) {
        const QString muni = FaSvid(line, 1);
        if (runMuni.isNull() || muni != runMuni) {
            runMuni = muni;
            runName = FaSvid(line, 13);
        }
        QString key = col == 18 ? FaSvid(line, 4) : korvall::LandRowWriter::searchKey(line);
        if (fresh.isNull() && HreinsaNumer(key) == landnr) {
            fresh = line;
            name = runName;
        }
    }
    if (fresh.isNull())
        return;
    grid->setRedraw(false);
    int &rowsRead = w->SidaTeljari;
    int row = findRow(grid, landnr, rowsRead > 0 ? std::min(rowsRead, grid->maxRows()) : grid->maxRows());
    if (row == 0) {
        row = ++rowsRead;
        grid->setMaxRows(std::max(grid->maxRows(), row));
    }
    grid->setRowForeColor(row, QColor());
    grid->setRowBackColor(row, QColor());
    grid->setRowHidden(row, false);
    korvall::LandRowWriter writer(grid);
    writer.writeSearchRow(row, fresh, name);
    gMaBreyta = changeRightFor(grid->value(18, row).trimmed());
    applyChangeRight();
    grid->setActiveCell(2, row);
    grid->setRedraw(true);
}

} // namespace

void UppfaeraLandeignalista(const QString &landnr)
{
    frmVLand *w = frmVLand::loaded();
    if (!w)
        return;
    const QString key = landnr.trimmed();
    if (w->ListaHamur == 3) {
        SkrifaLog(QStringLiteral("dirurozi"));
        refreshSearchRow(w, key);
        return;
    }
    if (w->CmbTimabil()->isHidden()) {
        SkrifaLog(QStringLiteral("vinnugögn"));
        SaekjaLandeignalista(w->sprLand(), QString::number(gNotandanr), LISTA_VINNUGOGN, 0);
        w->labAfhent()->hide();
        w->labSvfn()->hide();
    } else {
        SkrifaLog(QStringLiteral("afhent"));
        SetjaStundaglas(w);
        SaekjaLandeignalista(w->sprLand(), QStringLiteral("0"), LISTA_SENDINGAR_TIMABILS,
                             int16_t(w->CmbTimabil()->currentData().toInt()));
        FelaStundaglas(w);
    }
    SpreadGrid *grid = w->sprLand();
    if (const int row = findRow(grid, key, grid->maxRows()))
        grid->setActiveCell(2, row);
}

bool AthugaVidhengi(const QString &payload)
{
    const int32_t result = SendaBeidni(ATHUGA_VIDHENGI, payload, 0);
    if (leadingNumber(gSvarstada.Svarkodi()) == 99)
        return true;
    if (result != 0)
        SynaKodaskilabod(result);
    return false;
}
