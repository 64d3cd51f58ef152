/*
 * Takes a request for a land-parcel grid from its payload to finished rows. LandListPayload builds
 * the request, SendaBeidni sends it, and the reply is read line by line until a status other than
 * 0; in a fill each line becomes a row through LandRowWriter. The count from sidaTeljari links the
 * fills: a work list restarts it, a register search goes on after it. The right to change a parcel
 * is judged from a cell of the grid, so the rows must be written before setjaMaBreyta is called.
 * Each loader turns redrawing off while it changes rows and on again at its end.
 */
#include "landlisti.h"

#include "ansi.h"
#include "changeright.h"
#include "faerslur.h"
#include "frame.h"
#include "landgridhost.h"
#include "landlistpayload.h"
#include "landrowwriter.h"
#include "landsearchline.h"
#include "listcolumns.h"
#include "messages.h"
#include "msgbox.h"
#include "qz.h"
#include "rettindi.h"
#include "siursettings.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

#include <QAction>
#include <unordered_map>

using korvall::SpreadGrid;

namespace {

// Null when there is no main window or it has no action of that name, so the caller tests the
// result.
QAction *mainAction(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

bool listHoldsRight(const QString &right)
{
    return HefurRettindi(int16_t(gNotandanr), right, ATHUGA_RETTINDI, QStringLiteral("0")) != 0;
}

} // namespace

// Callers count through the reference. One into the map stays valid while other grids are added,
// since an unordered_map does not move its elements when it grows.
int &sidaTeljari(SpreadGrid *grid)
{
    if (LandGridHost *host = LandGridHost::of(grid))
        return host->sidaTeljari();
    // A grid of no list window keeps its count here for as long as it lives.
    static std::unordered_map<const SpreadGrid *, int> counts;
    auto [it, added] = counts.try_emplace(grid, 0);
    // Connected once per grid, when its entry is made. The handler uses the pointer only as a key;
    // without it a new grid at the same address would start with the old count.
    if (added)
        QObject::connect(grid, &QObject::destroyed, [grid] { counts.erase(grid); });
    return it->second;
}

void setjaMaBreyta(int16_t value, MaBreytaShown shown)
{
    gMaBreyta = value;
    if (shown == MaBreytaShown::Global)
        return;
    // The controls are the list window's even when the grid just filled is a picker's; without a
    // list window only the main window's action follows.
    LandGridHost *list = LandGridHost::listWindow();
    if (list)
        list->enableNewParcel(gMaBreyta != 0);
    if (QAction *a = mainAction("mnuBreytaLod"))
        a->setEnabled(gMaBreyta != 0);
    if (shown == MaBreytaShown::Offer && listHoldsRight(QStringLiteral("NYLODTAKKI")) && list)
        list->offerNewParcel();
}

void SaekjaLandeignalista(SpreadGrid *grid, const QString &texti, int16_t beidni, int16_t timabil)
{
    if (!grid)
        return;
    const bool delivered = beidni == LISTA_SENDINGAR_TIMABILS;
    LandGridHost *host = LandGridHost::of(grid);
    // A reference, so the count kept for the grid moves with each line read. It also serves as the
    // 1-based number of the row being added.
    int &rowsRead = sidaTeljari(grid);
    rowsRead = 0;
    if (host)
        host->beginWorkList(delivered);
    korvall::Payload payload = LandListPayload::workList(texti, gNotandanr);
    std::optional<korvall::LandFilter> filter;
    if (delivered) {
        // Must come before the payload is built, which reads the stored range back through
        // fromMuni and toMuni.
        SiurSettings::storeDefaultRange();
        payload = LandListPayload::deliveredData(texti, gNotandanr, SiurSettings::fromMuni(), SiurSettings::toMuni(),
                                                 SiurSettings::categoryMarks(), timabil);
        // A grid without a host gets no filter, so all its delivered rows stay visible.
        if (host)
            filter = host->deliveredFilter();
    }

    // From here on there is no early return: a failed request also runs to the end, where
    // redrawing is turned on again.
    grid->setRedraw(false);
    // The list before is written over as the new one comes in (see takeRows).
    korvall::SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    korvall::showLandColumns(grid, workListColumns(delivered, !host || host->wideLayout()));

    if (const korvall::SendResult r = SendaBeidni(beidni, payload, gListaflagg); r != 0) {
        // The rows taken out above are dropped with the old block, so a failed request leaves one
        // empty row and not the former list.
        block = korvall::SpreadGridModel::RowBlock(grid->maxCols());
        grid->setMaxRows(1);
        // A refused filter setting was named already: it is the one thing said.
        if (!r.fieldRefused())
            SynaSkilabod(QStringLiteral("Ekki tókst að sækja færslur samkvæmt uppsettum skilyrðum"), 0,
                         QStringLiteral("Villa"));
    } else {
        // The rows are gathered apart and put into the grid in one step: a long list
        // then costs the grid no growth and no report per cell. Each line is read as
        // LesaLinu(line, 512) reads it, its bytes widened once, straight into the
        // texts its cells are strings over.
        korvall::LandRowWriter writer(grid);
        korvall::LandRowWriter::WorkLineFacts facts;
        // Row numbers are only noted here, because the rows are not in the grid until appendRows;
        // they are hidden after that.
        std::vector<int> hidden;
        QByteArrayView body;
        bool first = true;
        while (lesaQzView(gTengi, body) == 0) {
            ++rowsRead;
            // The facts are asked for only where they are used: on the first line for the
            // municipality's name, and on each line when there is a filter to test.
            writer.addWorkRow(block, korvall::replyLineBytes(body, 512), (first || filter) ? &facts : nullptr);
            if (first) {
                gSveitarfelagsnafn = facts.municipalityName;
                first = false;
            }
            if (filter && korvall::hidesRow(facts.filterRow, *filter))
                hidden.push_back(rowsRead);
        }
        gBidTeljari = 0;
        grid->setHeadText(LandCol::Date, QStringLiteral("Afhent"));
        grid->appendRows(std::move(block));
        for (int r : hidden)
            grid->setRowHidden(r, true);
        // The loop ends the same way at the end of the list and on a lost connection, so the link
        // is tested here. Rows read before the loss stay in the grid.
        if (!korvall::linkIsOpen(gTengi)) {
            QByteArray text;
            bodQz(text);
            gVilluBod = korvall::fromAnsi(text);
            korvall::beep();
            SynaSkilabod(gVilluBod, 64);
        }
        // An empty reply gives 0 rows, which is why the active cell is set further down only when
        // there is a row.
        grid->setMaxRows(rowsRead);
    }

    if (host)
        host->showFilterMarks(filter ? LandFilterMarks::of(filter->categories, filter->types)
                                     : LandFilterMarks::none());

    // When the rule gives no value, gMaBreyta keeps the one it had.
    if (const std::optional<int16_t> right = ParcelChangeRight::forWorkList(grid->value(LandCol::Landnr, 1)))
        setjaMaBreyta(*right, MaBreytaShown::Global);
    const bool teikn = listHoldsRight(QStringLiteral("TEIKN"));
    if (LandGridHost *list = LandGridHost::listWindow())
        list->showDocuments(teikn);
    if (grid->maxRows() >= 1)
        grid->setActiveCell(LandCol::MuniKey, 1);
    grid->setRedraw(true);
}

void FyllaLandeignalista(SpreadGrid *grid, const QString &texti, QComboBox *sveit, int16_t beidni)
{
    Q_UNUSED(sveit);
    if (!grid)
        return;
    // Read before the request, while the grid still ends with the last row of the page before. The
    // payload uses it only when texti is a continuation mark.
    const QString lastKey = beidni == LEITA_STADGREINI ? grid->text(LandCol::MuniKey, grid->maxRows()) : QString();
    // Redrawing is still on and no row touched, so a refused or failed search leaves the grid as
    // it was.
    if (SendaBeidni(beidni, LandListPayload::search(texti, beidni, lastKey), gListaflagg) != 0)
        return;
    grid->setRedraw(false);
    int &rowsRead = sidaTeljari(grid);
    const bool newSearch = rowsRead == 0;
    if (newSearch) {
        // A new search: besides the texts, the colours and hidden rows of the list
        // before it go too (a stale yellow row would open the hub without the offer).
        const int rows = grid->maxRows();
        grid->setMaxRows(0);
        grid->setMaxRows(rows);
    }
    korvall::showLandColumns(grid, searchColumns());
    QString line;
    int status = LesaLinu(line, 512);
    korvall::LandRowWriter writer(grid);
    grid->setMaxRows(grid->maxRows() + gListaflagg + 1);
    while (status == 0) {
        ++rowsRead;
        if (rowsRead > grid->maxRows())
            grid->setMaxRows(rowsRead + gListaflagg);
        writer.writeSearchRow(rowsRead, LandSearchLine::fromLine(line));
        status = LesaLinu(line, 512);
    }
    // Cuts off the spare rows made above. When nothing was read they stay, empty.
    if (rowsRead > 0)
        grid->setMaxRows(rowsRead);
    if (!writer.municipalityName().isEmpty())
        gSveitarfelagsnafn = writer.municipalityName();

    setjaMaBreyta(ParcelChangeRight::forSearch(grid->value(LandCol::Landnr, 1)), MaBreytaShown::Offer);
    // The first row is the one shown as chosen: "&Matshlutar", "&Velja" and the list's
    // selection act on it before the user moves. A further page keeps the cursor.
    if (grid->maxRows() >= 1 && (newSearch || grid->activeRow() < 1))
        grid->setActiveCell(LandCol::MuniKey, 1);
    grid->setRedraw(true);
}

namespace {

// A land number such as "123456" has six characters and is looked up in its own column; a longer
// location key is looked up in the first.
int keyColumn(const QString &landnr)
{
    return landnr.size() <= 6 ? LandCol::Landnr : LandCol::MuniKey;
}

} // namespace

// Only the cell's text goes through HreinsaNumer, so landnr must already be in that form to match.
// A lastRow below 1 finds nothing.
int findLandRow(const SpreadGrid *grid, const QString &landnr, int lastRow)
{
    const int col = keyColumn(landnr);
    for (int r = 1; r <= lastRow; ++r) {
        // A copy, so the grid's own text stays unchanged whatever HreinsaNumer does to it.
        QString cell = grid->text(col, r);
        if (HreinsaNumer(cell) == landnr)
            return r;
    }
    return 0;
}

void refreshLandSearchRow(SpreadGrid *grid, const QString &landnr)
{
    if (SendaBeidni(LEITA_STADGREINI, LandListPayload::search(landnr, LEITA_STADGREINI, QString()), gListaflagg)
        != 0)
        return;
    const bool byLandnr = keyColumn(landnr) == LandCol::Landnr;
    std::optional<LandSearchLine> fresh;
    QString name, line, runMuni, runName;
    // Reads on after the parcel is found, so that no line of this reply is left for the next
    // request's reader.
    while (LesaLinu(line, 512) == 0) {
        LandSearchLine s = LandSearchLine::fromLine(line);
        // The name is taken from the first line of each run of one municipality, and the parcel
        // gets its run's name even if its own line has none.
        if (runMuni.isNull() || s.muni != runMuni) {
            runMuni = s.muni;
            runName = s.muniName;
        }
        QString key = byLandnr ? s.landnr : s.key();
        if (!fresh && HreinsaNumer(key) == landnr) {
            fresh = std::move(s);
            name = runName;
        }
    }
    if (!fresh)
        return;
    grid->setRedraw(false);
    int &rowsRead = sidaTeljari(grid);
    // Searches only the rows read, and never past the grid's end: 30 read in a grid of 25 rows
    // gives 25. With a count of 0 all rows are searched.
    int row = findLandRow(grid, landnr, rowsRead > 0 ? std::min(rowsRead, grid->maxRows()) : grid->maxRows());
    if (row == 0) {
        row = ++rowsRead;
        // The larger of the two, so that adding a row never cuts off rows the grid already has.
        grid->setMaxRows(std::max(grid->maxRows(), row));
    }
    // Colours and hiding are reset first, since those of the old row would otherwise remain
    // wherever the fresh line sets none.
    grid->setRowForeColor(row, QColor());
    grid->setRowBackColor(row, QColor());
    grid->setRowHidden(row, false);
    korvall::LandRowWriter writer(grid);
    writer.writeSearchRow(row, *fresh, name);
    setjaMaBreyta(ParcelChangeRight::forRefreshedRow(grid->value(LandCol::Landnr, row)), MaBreytaShown::Offer);
    grid->setActiveCell(LandCol::MuniName, row);
    grid->setRedraw(true);
}

// The status field is judged before the result, so 99 means true without a message even when the
// result is not 0. False covers both no attachments and a failed request, the latter reported
// here.
bool AthugaVidhengi(const korvall::Payload &payload)
{
    const int32_t result = SendaBeidni(ATHUGA_VIDHENGI, payload, 0);
    if (leadingNumber(gSvarstada.Svarkodi()) == 99)
        return true;
    if (result != 0)
        SynaKodaskilabod(result);
    return false;
}
