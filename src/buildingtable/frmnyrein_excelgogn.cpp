// Reading the registration workbook: "&Opna Excel" chooses the workbook and opens it
// in the desktop's spreadsheet program, where the user fills it in, computes it and
// saves it; "E&xcel gögn" reads the saved file from disk into the grids and stores
// every row read through the grids' own row saves.
#include "frmnyrein.h"

#include "frmnyreinstjornur.h"
#include "dateedit.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "maindoors.h"
#include "messages.h"
#include "msgbox.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "payload.h"
#include "reitaprof.h"
#include "replyrows.h"
#include "rowchecks.h"
#include "rowsaves.h"
#include "rowsdelete.h"
#include "skraningarlestur.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflulinur.h"
#include "useraction.h"
#include "wholeaction.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;

namespace {

const QString kEkkertSkjal = QStringLiteral("Ekkert excelskjal opið eða hefur ekki verið valið");

// The workbook is damaged: nothing of it is taken. A damaged cell is named with what
// it holds.
QString skemmdBok(const QString &slod, const bt::Skraningarbok &bok)
{
    const QString nafn = QFileInfo(slod).fileName();
    const QString sida = bok.skemmdSida();
    if (!bok.skemmdurReitur().isEmpty())
        return QStringLiteral("Skráningartaflan %1 er skemmd og verður ekki lesin: í reitnum „%2“ er „%3“ geymt "
                              "sem tala, en það er engin tala. Ekkert var lesið inn.")
            .arg(nafn, bok.skemmdurReitur(), bok.skemmtGildi());
    return sida.isEmpty()
        ? QStringLiteral("Skráningartaflan %1 er skemmd og verður ekki lesin. Ekkert var lesið inn.").arg(nafn)
        : QStringLiteral("Skráningartaflan %1 er skemmd og verður ekki lesin (blaðið „%2“ er ólæsilegt). "
                         "Ekkert var lesið inn.")
              .arg(nafn, sida);
}

// A workbook whose formulas hold no result (saved by a program that computes
// nothing), or ask to be computed anew where the client cannot: its values are not
// known until a spreadsheet program computes and saves it. hvad says which.
QString oreiknudBok(const QString &slod, const QString &reitur, const QString &hvad)
{
    return QStringLiteral("Skráningartaflan %1 er óreiknuð: í reitnum „%2“ er %3. Ekkert var "
                          "lesið inn; opnaðu vinnubókina í töflureikni og vistaðu hana")
        .arg(QFileInfo(slod).fileName(), reitur, hvad);
}

// A cell the import would take that is not of its column's kind, that its grid's cell
// would not take, or whose row its grid's row save would not store: nothing is read in.
QString hafnadurReitur(const QString &slod, const QString &reitur)
{
    return QStringLiteral("Skráningartaflan %1 verður ekki lesin. %2 Ekkert var lesið inn.")
        .arg(QFileInfo(slod).fileName(), reitur);
}

// A data sheet the workbook lacks (renamed, or never there): nothing is read in.
QString vantarSidu(const QString &slod, const QString &sida)
{
    return QStringLiteral("Blaðið „%1“ vantar í skráningartöfluna %2. Ekkert var lesið inn.")
        .arg(sida, QFileInfo(slod).fileName());
}

// An OpenDocument spreadsheet, which the reader does not read.
QString odsBok(const QString &slod)
{
    return QStringLiteral("Skráningartaflan %1 er á .ods sniði, sem ekki er hægt að lesa. Vistaðu hana sem .xlsx í "
                          "töflureikni og veldu hana.")
        .arg(QFileInfo(slod).fileName());
}

// An old binary workbook: neither read here nor written by the export.
QString gamaltXls(const QString &slod)
{
    return QStringLiteral("Skráningartaflan %1 er á gömlu .xls sniði, sem ekki er hægt að lesa. Vistaðu hana sem "
                          ".xlsx í töflureikni og veldu hana.")
        .arg(QFileInfo(slod).fileName());
}

// The window's land number as a number: a leading non-digit dropped.
qint32 landnumerGluggans(const QString &tag)
{
    QString t = tag.trimmed();
    return HreinsaNumer(t).toInt();
}

// The cover's values the import reads, in the order it reads them.
constexpr bt::Forsidugildi kForsidugildi[] = {bt::Forsidugildi::Landnumer, bt::Forsidugildi::Matshluti,
                                               bt::Forsidugildi::Utgafa, bt::Forsidugildi::Reikningur,
                                               bt::Forsidugildi::Dagsetning};

// What the import would read that it cannot take, found before anything is read in:
// the first cell read whose formula holds no result it can trust (in any row read, a
// row's text deciding whether it is taken), and the first cell taken that its
// column's kind refuses, that its grid's cell would not take or that its grid's row
// save would not store.
struct Ogildir
{
    QString oreiknadur;
    QString oreiknadurHvad;
    QString hafnadur;
    void oreiknadir(const bt::Skraningarbok &bok, const QString &sida, int r, int fyrsti, int sidasti)
    {
        if (oreiknadur.isEmpty())
            oreiknadur = bok.oreiknadur(sida, r, fyrsti, sidasti, &oreiknadurHvad);
    }
    // A row left unread that would store something.
    void ulesnir(const bt::Skraningarbok &bok, const QString &sida, const bt::Ulesid &ulesid,
                 const QString &lokunTekur = {})
    {
        if (hafnadur.isEmpty())
            hafnadur = bok.ulesin(sida, ulesid, lokunTekur);
    }
    // The sheet's keys: one computed (in a row read or not), one typed twice.
    void lyklar(const bt::Skraningarbok &bok, const QString &sida, const QList<QStringList> &linur,
                const QList<int> &radir)
    {
        if (hafnadur.isEmpty())
            hafnadur = bok.reiknadirLyklar(sida);
        if (hafnadur.isEmpty())
            hafnadur = bok.tvitekinnLykill(sida, linur, radir);
    }
    // A cover's value, where its label or its text puts it: its formula, then its kind.
    void forsida(const bt::Skraningarbok &bok, bt::Forsidugildi g)
    {
        const bt::Skraningarbok::Reitur r = bok.forsidureitur(g);
        oreiknadir(bok, bt::kForsida, r.r, r.dalkur, r.dalkur);
        if (hafnadur.isEmpty())
            hafnadur = bok.hafnadurForsidu(g);
    }
    // The rows a sheet puts into grid g (linur, from the sheet rows radir): each cell by
    // its kind, then each row as the grid takes it, by the grid's own checks: each cell
    // by its column's format (snid), then the row as its save stores it, the departure
    // the import runs from column dalkur with the change marker at dalkur. Only the
    // first vistadar rows are saved (all when -1).
    void hafnadir(const bt::Skraningarbok &bok, const QString &sida, bt::Grid g,
                  const QList<korvall::CellFormat> &snid, const QList<QStringList> &linur, const QList<int> &radir,
                  int dalkur, int vistadar = -1)
    {
        for (qsizetype i = 0; hafnadur.isEmpty() && i < radir.size(); ++i) {
            const QStringList &holf = linur.at(i);
            const int r = radir.at(i);
            hafnadur = bok.hafnadur(sida, r, 1, int(holf.size()));
            if (!hafnadur.isEmpty())
                break;
            const int lina = int(i) + 1;
            std::optional<bt::Brottfor> brottfor;
            if (vistadar < 0 || lina <= vistadar)
                brottfor = bt::Brottfor{dalkur, lina, dalkur, lina + 1, false};
            const bt::HafnadReitur h = bt::hafnadReitur(g, snid, holf, brottfor, dalkur);
            if (h.dalkur == 0)
                continue;
            const int dalkur = bok.dalkurReits(sida, r, h.dalkur);
            const QString reitur = bok.reitur(sida, r, dalkur);
            QString synt = bok.synt(sida, r, dalkur);
            if (synt.isEmpty())
                synt = holf.value(h.dalkur - 1);
            switch (h.vegna) {
            case bt::HafnadReitur::Vegna::Takn:
                hafnadur = (h.stafur.isEmpty() ? korvall::forbiddenCharMessage(reitur)
                                               : korvall::nonAnsiMessage(reitur, h.stafur))
                    + QLatin1Char('.');
                break;
            case bt::HafnadReitur::Vegna::Snid:
                hafnadur = QStringLiteral("Reitur „%1“ inniheldur „%2“, ekki %3.")
                               .arg(reitur, synt, bt::hvadReiturTekur(snid.at(h.dalkur - 1)));
                break;
            case bt::HafnadReitur::Vegna::Lina:
                // Typed numbers alone, without key or caption: a total, it may be.
                if (const int tala = bok.gogn(sida, r).tala; tala > 0) {
                    hafnadur = QStringLiteral("Reitur „%1“ inniheldur „%2“ í línu án skýringar: %3. %4")
                                   .arg(bok.reitur(sida, r, tala), bok.synt(sida, r, tala), h.stada, bt::samtoluRad());
                    break;
                }
                hafnadur = synt.trimmed().isEmpty()
                    ? QStringLiteral("Reitur „%1“ er auður: %2.").arg(reitur, h.stada)
                    : QStringLiteral("Reitur „%1“ inniheldur „%2“: %3.").arg(reitur, synt, h.stada);
                break;
            }
        }
    }
};

// The formats of a grid's columns 1 to dalkar, as its cells take what is put into them.
QList<korvall::CellFormat> snidDalka(const SpreadGrid *grid, int dalkar)
{
    QList<korvall::CellFormat> snid;
    for (int d = 1; d <= dalkar; ++d)
        snid << grid->format(d, 1);
    return snid;
}

// A sheet's rows as the reading takes them (Skraningarbok::linulestur). ogildir, when
// given, hears of the cells read whose formulas hold no result it can trust.
bt::Linulestur linurSidu(const bt::Skraningarbok &bok, const QString &sida, Ogildir *ogildir)
{
    if (!ogildir)
        return bok.linulestur(sida);
    const int breidd = bok.breidd(sida);
    return bok.linulestur(sida, [&bok, sida, breidd, ogildir](int r) { ogildir->oreiknadir(bok, sida, r, 1, breidd); });
}

// The rows of a sheet from its first row to its end, by its layout.
QList<QStringList> radirSidu(const bt::Skraningarbok &bok, const QString &sida, QList<int> *sidulinur,
                             Ogildir *ogildir = nullptr, bt::Ulesid *ulesid = nullptr)
{
    return bt::lesaSidu(linurSidu(bok, sida, ogildir), *bt::bladsnid(sida), sidulinur, ulesid);
}

// The units' rows of the sheet, as radirSidu.
QList<QStringList> radirEininga(const bt::Skraningarbok &bok, const QString &sida, QList<int> *sidulinur,
                                Ogildir *ogildir = nullptr, bt::Ulesid *ulesid = nullptr)
{
    return bt::lesaEiningar(linurSidu(bok, sida, ogildir), sidulinur, ulesid);
}

// The units' sheet of the workbook's version.
QString einingasida(int16_t iVer)
{
    return iVer == 4 ? bt::kSamantekt : bt::kEiningar;
}

// A data sheet whose headings are not found: where its data begins is not known.
QString anFyrirsagna(const QString &slod, const QString &sida)
{
    return hafnadurReitur(slod, QStringLiteral("Fyrirsagnir blaðsins „%1“ finnast ekki í %2 efstu línum þess.")
                                    .arg(sida)
                                    .arg(bt::kFyrirsagnaleit));
}

// Why the workbook is refused before anything is read in: a data sheet it lacks or
// whose headings are not found (or stand over other columns than their own), a cell
// read whose formula holds no result the client can trust, a cell read that its
// column's kind refuses, that its grid's cell would not take or that its grid's row
// save would not store (a row of data without its key among them), or a row of data
// where the reading passes it over or below a sheet's end, which would be lost unseen.
// Empty when it may be read; nefndir then gets the texts no row stores, to be named.
QString ogildBok(frmNyRein *w, const bt::Skraningarbok &bok, const QString &slod, QStringList *nefndir)
{
    // Which units' sheet is read hangs on the version: two texts that could be it are the
    // user's to tell apart.
    if (const QString vafi = bok.utgafuvafi(); !vafi.isEmpty())
        return hafnadurReitur(slod, vafi);
    const QString einingar = einingasida(int16_t(bt::utgafaSkjals(bok.forsida(bt::Forsidugildi::Utgafa))));
    const struct
    {
        const QString &sida;
        SpreadGrid *grid;
        bt::Grid g;
    } sidur[] = {{bt::kSameignSumra, w->sprSumir(), bt::Grid::Sumir},
                 {bt::kHaedir, w->sprHaed(), bt::Grid::Haed},
                 {bt::kAthugasemdir, w->sprAth(), bt::Grid::Ath},
                 {bt::kMatshluti, w->sprMannv(), bt::Grid::Mannv}};
    for (const QString &sida : {einingar, bt::kSameignSumra, bt::kHaedir, bt::kAthugasemdir, bt::kMatshluti})
        if (!bok.hefurSidu(sida))
            return vantarSidu(slod, sida);
    for (const QString &sida : {einingar, bt::kSameignSumra, bt::kHaedir, bt::kAthugasemdir, bt::kMatshluti}) {
        QString annarsStadar;
        if (bok.fyrirsagnir(sida, &annarsStadar) == 0)
            return anFyrirsagna(slod, sida);
        if (!annarsStadar.isEmpty())
            return hafnadurReitur(slod, annarsStadar);
    }
    // A cell on the comments' sheet that is neither a comment nor its title where the
    // template puts it would be stored as a comment, or lost as a title.
    if (const QString h = bok.utanAthugasemda(); !h.isEmpty())
        return hafnadurReitur(slod, h);
    Ogildir ogildir;
    QStringList ekkiLesnir;
    for (const bt::Forsidugildi g : kForsidugildi)
        ogildir.forsida(bok, g);
    // The land number is checked against the window's: one that is no number is named
    // by its cell, never told as a run-time error.
    if (ogildir.hafnadur.isEmpty())
        ogildir.hafnadur = bok.landnumerHafnad();
    QList<int> radir;
    bt::Ulesid ulesid;
    const QList<QStringList> einingalinur = radirEininga(bok, einingar, &radir, &ogildir, &ulesid);
    SpreadGrid *einingagrid = w->sprEiningar(0);
    const QList<korvall::CellFormat> einingasnid = snidDalka(einingagrid, einingagrid->maxCols());
    ogildir.hafnadir(bok, einingar, bt::Grid::Einingar, einingasnid, einingalinur, radir, 2);
    ogildir.ulesnir(bok, einingar, ulesid, bt::hvadReiturTekur(einingasnid.value(0)));
    ogildir.lyklar(bok, einingar, einingalinur, radir);
    ekkiLesnir << bok.ekkiLesnir(einingar, radir);
    for (const auto &s : sidur) {
        QList<int> sidulinur;
        bt::Ulesid lok;
        const bt::Bladsnid &snid = *bt::bladsnid(s.sida);
        const QList<QStringList> linur = radirSidu(bok, s.sida, &sidulinur, &ogildir, &lok);
        // A sheet of one row has that row saved alone.
        ogildir.hafnadir(bok, s.sida, s.g, snidDalka(s.grid, snid.dalkar), linur, sidulinur, 1,
                         snid.linur == bt::Bladsnid::Linur::Ein ? 1 : -1);
        ogildir.ulesnir(bok, s.sida, lok);
        ogildir.lyklar(bok, s.sida, linur, sidulinur);
        ekkiLesnir << bok.ekkiLesnir(s.sida, sidulinur);
    }
    if (nefndir)
        *nefndir = ekkiLesnir;
    if (!ogildir.oreiknadur.isEmpty())
        return oreiknudBok(slod, ogildir.oreiknadur, ogildir.oreiknadurHvad);
    if (!ogildir.hafnadur.isEmpty())
        return hafnadurReitur(slod, ogildir.hafnadur);
    return QString();
}

// The comments the register holds of the part (250), each its line number and text; none
// when it holds none, nothing when they could not be read (the frame has said why).
std::optional<QList<bt::Skraningarbok::SkradAthugasemd>> skradarAthugasemdir(const QString &lnr, const QString &mnr)
{
    QList<bt::Skraningarbok::SkradAthugasemd> skradar;
    korvall::NoneFoundIsAnswer ekkert;
    const korvall::SendResult svar = SendaBeidni(bt::LISTA_ATHUGASEMDIR_MHL, bt::tofluLykill(lnr, mnr), gListaflagg);
    if (svar == 100)
        return skradar;
    if (svar != 0)
        return std::nullopt;
    korvall::ReplyRows linur;
    linur.readAll(300);
    for (int r = 1; r <= linur.count(); ++r) {
        const bt::Athugasemdalina a = bt::lesaAthugasemdalinu(linur.line(r).toString());
        skradar.append({a.numer, a.texti});
    }
    return skradar;
}

// The row saves run as the cursor leaving column dalkur of each row read for the row
// below, with the change marker set as a typed change would. False when the server
// refused one: nothing more of the import goes, and the status line ends on the
// refusal's cause, not on a word of progress after it.
template <typename Brottfor>
bool vistaLinur(frmNyRein *w, int fjoldi, int dalkur, Brottfor brottfor)
{
    for (int r = 1; r <= fjoldi; ++r) {
        w->setFaerslaBreytt(dalkur);
        bool haett = false;
        brottfor(dalkur, r, dalkur, r + 1, &haett);
        if (korvall::useraction::failed())
            return false;
    }
    return true;
}

// One sheet into one grid (LesaExcelSidu): the columns of the grid the sheet's layout
// fills emptied and filled from its first row to its end; the grid keeps one empty row
// under the rows read. The number of rows put into the grid; ulesid, when given, gets
// what the reading left. The workbook holds the sheet, and every row its row save can
// store: one without them was refused before anything was read.
int LesaExcelSidu(SpreadGrid *grid, const bt::Skraningarbok &bok, const QString &sida, bt::Ulesid *ulesid = nullptr)
{
    korvall::writeStatusProgress(QStringLiteral("Sæki gögn ") + sida);
    const int c = bt::bladsnid(sida)->dalkar;
    for (int r = 1; r <= grid->maxRows(); ++r)
        for (int d = 1; d <= c; ++d)
            grid->setText(d, r, QString());
    const QList<QStringList> linur = radirSidu(bok, sida, nullptr, nullptr, ulesid);
    int u = 1;
    for (const QStringList &holf : linur) {
        if (grid->maxRows() < u)
            grid->setMaxRows(u);
        for (int d = 1; d <= c; ++d)
            grid->setText(d, u, korvall::cell::heldText(grid->format(d, u), holf.value(d - 1)));
        ++u;
    }
    grid->setMaxRows(u);
    SkrifaStodulinu(QStringLiteral("Lestri lokið"));
    return u - 1;
}

// "Sameign_sumra" replaces the shared-ownership links shown. Every row of the sheet
// has been judged with the workbook as the grid's row save judges it, so each will be
// stored. The links shown are deleted (a link whose key cannot be written stays, as a
// typed delete leaves it), the sheet is read into the grid and every row read is saved
// through the grid's row save. A delete the server refuses stops the rest: no row is
// read in or saved, the grid is read back to show the links that stand, and false
// tells the import to go no further.
bool lesaSameignSumra(frmNyRein *w, const bt::Skraningarbok &bok)
{
    SpreadGrid *grid = w->sprSumir();
    const QString &sida = bt::kSameignSumra;
    const auto vista = [w](int col, int row, int newCol, int newRow, bool *cancel) {
        w->sprSumir_LeaveCell(col, row, newCol, newRow, cancel);
    };
    QList<QStringList> syndar;
    for (int r = 1; r < grid->maxRows(); ++r) {
        QStringList holf;
        for (int d = 1; d <= grid->maxCols(); ++d)
            holf << grid->text(d, r);
        syndar << holf;
    }
    korvall::WholeAction heild;
    if (!heild.passes())
        return true;
    const QString tafla = QStringLiteral("tmat:sstengi");
    for (const bt::Tengilykill &t : bt::tenglarTilEydingar(syndar)) {
        if (heild.failed())
            break;
        const std::optional<QString> skipun =
            bt::eydingarSkipun(tafla, w->landnr(), w->mhlnr(), t.haed, t.ein, t.sameign);
        if (skipun)
            heild.send(FRAMKVAEMA_SQL, korvall::Payload().fixed(*skipun), 0);
        else
            bt::EydaFaerslu(tafla, w->landnr(), w->mhlnr(), t.haed, t.ein, t.sameign); // says why, sends nothing
    }
    if (heild.failed()) {
        // The frame has shown the server's refusal. The links deleted before it are
        // gone: the grid shows what the server holds now.
        if (heild.sent() > 0)
            w->FaSamSum(w->landnr(), w->mhlnr());
        return false;
    }
    const int lesnar = LesaExcelSidu(grid, bok, sida);
    SkrifaStodulinu(QStringLiteral("Geymi sameign sumra"));
    return vistaLinur(w, lesnar, 1, vista);
}

// The units sheet into the units grid, its rows stored (faExcelSamantekt). The floors
// grid is emptied too: the floors sheet read later fills it. False when the server
// refused a row: the import goes no further.
bool faExcelSamantekt(frmNyRein *w, int16_t iVer, const bt::Skraningarbok &bok)
{
    SpreadGrid *grid = w->sprEiningar(0);
    korvall::writeStatusProgress(QStringLiteral("Sæki gögn"));
    HreinsaToflu(grid);
    HreinsaToflu(w->sprHaed());
    const QString sida = einingasida(iVer);
    const QList<QStringList> linur = radirEininga(bok, sida, nullptr);

    grid->setRedraw(false);
    int u = 1;
    for (const QStringList &holf : linur) {
        if (grid->maxRows() < u + 1)
            grid->setMaxRows(grid->maxRows() + 10);
        for (int d = 1; d <= holf.size(); ++d)
            grid->setText(d, u, korvall::cell::heldText(grid->format(d, u), holf.at(d - 1)));
        ++u;
    }
    grid->setRedraw(true);
    grid->setMaxRows(u);

    SkrifaStodulinu(QStringLiteral("Geymi einingar"));
    const bool vistad = vistaLinur(w, u - 1, 2, [w](int col, int row, int newCol, int newRow, bool *cancel) {
        w->sprEiningar_LeaveCell(0, col, row, newCol, newRow, cancel);
    });
    w->setFaerslaBreytt(0);
    if (vistad)
        SkrifaStodulinu(QStringLiteral("Lestri lokið"));
    return vistad;
}

} // namespace

void frmNyRein::Command1_Click(int index)
{
    if (index == 0) {
        // The workbook is chosen and handed to the desktop's spreadsheet program.
        if (!korvall::main::doors().CMDialog1) {
            korvall::windowNotYetAvailable(QStringLiteral("Opna Skráningartöflu"), QStringLiteral("Byggingahluti"));
            return;
        }
        korvall::main::CommonDialog &dialog = *korvall::main::doors().CMDialog1();
        dialog.DialogTitle = QStringLiteral("Opna Skráningartöflu");
        // The workbooks offered are those the export writes and the import reads.
        const QString mynstur = QStringLiteral("*.xlsx");
        dialog.DefaultExt = QStringLiteral(".xlsx");
        dialog.Filter = QStringLiteral("Excel (*.xlsx;*.xlsm)|*.xlsx;*.xlsm|Allt (*.*)|*.* ");
        dialog.FileName = mynstur;
        dialog.CancelError = false;
        dialog.ShowOpen();
        if (dialog.FileName == mynstur)
            return;
        const QString slod = dialog.FileName;
        SkrifaLog(QStringLiteral("búið að finna skrá ") + slod);
        if (bt::erGamaltXls(slod) || bt::erOds(slod)) {
            // Not kept as the workbook: the import would refuse it.
            m_skraningarbok.clear();
            SynaSkilabod(bt::erOds(slod) ? odsBok(slod) : gamaltXls(slod), 48, QStringLiteral("Villuboð"));
            return;
        }
        m_skraningarbok = slod;
        // Without a spreadsheet program the workbook is still chosen: it is read from disk.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(slod)))
            SynaVillu(75, QStringLiteral("Path/File access error: ") + slod);
        return;
    }

    // The whole workbook is read before anything is changed.
    bt::Skraningarbok bok;
    const QChar komma = gDecSign.isEmpty() ? QLatin1Char(',') : gDecSign.at(0);
    const bt::Skraningarbok::Lestur lestur =
        m_skraningarbok.isEmpty() ? bt::Skraningarbok::Lestur::EkkiBok : bok.lesa(m_skraningarbok, komma);
    switch (lestur) {
    case bt::Skraningarbok::Lestur::Lesin:
        break;
    case bt::Skraningarbok::Lestur::EkkiBok:
        SynaSkilabod(kEkkertSkjal, 48, QStringLiteral("Villuboð"));
        return;
    case bt::Skraningarbok::Lestur::GamaltSnid:
        SynaSkilabod(gamaltXls(m_skraningarbok), 48, QStringLiteral("Villuboð"));
        return;
    case bt::Skraningarbok::Lestur::OdsSnid:
        SynaSkilabod(odsBok(m_skraningarbok), 48, QStringLiteral("Villuboð"));
        return;
    case bt::Skraningarbok::Lestur::Skemmd:
        SynaSkilabod(skemmdBok(m_skraningarbok, bok), 48, QStringLiteral("Villuboð"));
        return;
    }
    // A workbook that lacks a sheet, that a program computing nothing saved, or that
    // holds a cell not of its column's kind, one its grid's cell would not take or a row
    // its grid's row save would not store, on any sheet the import reads, is refused
    // before anything is read in.
    QStringList ekkiLesnir;
    if (const QString ogild = ogildBok(this, bok, m_skraningarbok, &ekkiLesnir); !ogild.isEmpty()) {
        SynaSkilabod(ogild, 48, QStringLiteral("Villuboð"));
        return;
    }

    const QString landnrReitur = bok.forsida(bt::Forsidugildi::Landnumer).trimmed();
    const std::optional<qint32> landnumer = bt::landnumerForsidu(landnrReitur);
    // One that is no number was refused by its cell with the rest (ogildBok).
    if (!landnumer)
        return;
    if (*landnumer != landnumerGluggans(landnr())) {
        SkrifaStodulinu(QStringLiteral("Ekki sama landeignanúmer ") + landnrReitur + QStringLiteral(" og ")
                        + c->labLandnr->text());
        return;
    }
    if (bok.forsida(bt::Forsidugildi::Matshluti).trimmed().left(2) != mhlnr()) {
        SkrifaStodulinu(QStringLiteral("Ekki sami matshluti"));
        return;
    }
    const QString utgafutexti = bok.forsida(bt::Forsidugildi::Utgafa);
    const int16_t iVer = int16_t(bt::utgafaSkjals(utgafutexti));
    SkrifaStodulinu(iVer != 0 ? utgafutexti.trimmed() : QStringLiteral("Ekki útgáfa 3.x eða 4.x af excel-skjali"));
    // The workbook computes itself in the spreadsheet program; the user saves it
    // there and presses again.
    if (!bt::reikningiLokid(bok.forsida(bt::Forsidugildi::Reikningur))) {
        SkrifaStodulinu(QStringLiteral("Reikna skjal, reyndu aftur þegar reikning er lokið"));
        return;
    }

    // The line each comment is stored under, decided before anything is stored: its own
    // number, else the line that holds its text in the register, else a new one, named
    // at the end. The register's comments are read only when a comment lacks its number.
    QList<int> athRadir;
    const QList<QStringList> athLinur = radirSidu(bok, bt::kAthugasemdir, &athRadir);
    QList<bt::Skraningarbok::SkradAthugasemd> skradar;
    if (std::any_of(athLinur.cbegin(), athLinur.cend(),
                    [](const QStringList &l) { return l.value(1).trimmed().isEmpty(); })) {
        const auto lesnar = skradarAthugasemdir(landnr(), mhlnr());
        if (!lesnar) {
            SynaSkilabod(QStringLiteral("Athugasemdir matshlutans urðu ekki lesnar, svo að ekki er vitað í hvaða línu "
                                        "athugasemd án númers á heima. Ekkert var lesið inn."),
                         48, QStringLiteral("Villuboð"));
            return;
        }
        skradar = *lesnar;
    }
    const bt::Skraningarbok::Athugasemdalinur athNumer = bok.athugasemdalinur(athLinur, athRadir, skradar);
    if (!athNumer.hafnad.isEmpty()) {
        SynaSkilabod(hafnadurReitur(m_skraningarbok, athNumer.hafnad), 48, QStringLiteral("Villuboð"));
        return;
    }

    // A row change the table holds unstored goes as the workbook's rows come in over it:
    // named after the import's own last word, whichever it is. The grids the workbook
    // does not read (the space descriptions, the ownership parts) keep theirs on screen.
    const auto nefna = qScopeGuard([ovistadar = ovistadarBreytingar({sprEiningar(0), sprHaed(), sprSumir(), sprAth(),
                                                                     sprMannv()})] {
        if (ovistadar.isEmpty())
            return;
        const QString nu = korvall::statusLineText().trimmed();
        SkrifaStodulinu(nu.isEmpty() ? ovistadar : nu + QStringLiteral("; ") + ovistadar);
    });
    // Each grid the workbook fills holds its rows from then on: no row of it is pending.
    m_merki.hreinsa(sprEiningar(0));
    HreinsaToflu(sprEiningar(0));
    const QString dagsTexti = bok.forsida(bt::Forsidugildi::Dagsetning).trimmed();
    const std::optional<QDate> dags = bt::dagsetningForsidu(dagsTexti);
    if (!dags) {
        SynaSkilabod(QStringLiteral("Skráningardagsetning töflu, ") + dagsTexti
                         + QStringLiteral(" ekki í lagi, verður að lagfærast."),
                     16, QStringLiteral("Korvall"));
        return;
    }
    // Only a user who may set the table's date by hand takes the workbook's.
    if (Notandarettindi.SKR_SKRANINGARTOFLU != 0)
        c->datSkranDags->setDate(*dags);

    korvall::writeStatusProgress(QStringLiteral("Sæki einingar"));
    m_merki.hreinsa(sprHaed());
    if (!faExcelSamantekt(this, iVer, bok))
        return;

    // The links shown are replaced by the sheet's; without the sheet they all stay.
    korvall::writeStatusProgress(QStringLiteral("Sæki sameign sumra"));
    if (!lesaSameignSumra(this, bok)) {
        m_faerslaBreytt = 0;
        return;
    }
    for (const SpreadGrid *g : {sprSumir(), sprAth(), sprMannv()})
        m_merki.hreinsa(g);
    const auto lesaOgVista = [this, &bok](SpreadGrid *grid, const QString &sida, const QString &geymi, auto brottfor) {
        const int lesnar = LesaExcelSidu(grid, bok, sida);
        SkrifaStodulinu(geymi);
        return vistaLinur(this, lesnar, 1, brottfor);
    };
    korvall::writeStatusProgress(QStringLiteral("Sæki hæðir"));
    if (!lesaOgVista(sprHaed(), bt::kHaedir, QStringLiteral("Geymi hæðir"),
                     [this](int col, int row, int newCol, int newRow, bool *cancel) {
                         sprHaed_LeaveCell(col, row, newCol, newRow, cancel);
                     })) {
        m_faerslaBreytt = 0;
        return;
    }
    korvall::writeStatusProgress(QStringLiteral("Sæki athugasemdir"));
    {
        // Each comment under the line decided for it.
        const int lesnar = LesaExcelSidu(sprAth(), bok, bt::kAthugasemdir);
        for (int r = 1; r <= lesnar; ++r)
            sprAth()->setText(bt::AthCol::Numer, r,
                              korvall::cell::heldText(sprAth()->format(bt::AthCol::Numer, r), athNumer.numer.value(r - 1)));
        SkrifaStodulinu(QStringLiteral("Geymi athugasemdir"));
        if (!vistaLinur(this, lesnar, 1, [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprAth_LeaveCell(col, row, newCol, newRow, cancel);
            })) {
            m_faerslaBreytt = 0;
            return;
        }
    }

    // The structures' sheet fills the text and the envelope (columns 1 to 7); its one
    // row is stored, carrying the table's date. Without one, no sizes go over those the
    // register holds, and the import's last word says so.
    korvall::writeStatusProgress(QStringLiteral("Sæki mannvirki"));
    bt::Ulesid mannvirki;
    LesaExcelSidu(sprMannv(), bok, bt::kMatshluti, &mannvirki);
    SkrifaStodulinu(QStringLiteral("Geymi mannvirki"));
    if (mannvirki.ein == 0) {
        SkrifaStodulinu(bok.mannvirkiEkkiGeymd(mannvirki));
    } else if (!vistaLinur(this, 1, 1, [this](int col, int row, int newCol, int newRow, bool *cancel) {
                   sprMannv_LeaveCell(col, row, newCol, newRow, cancel);
               })) {
        m_faerslaBreytt = 0;
        return;
    }
    // After the last word: each comment stored on a new line for want of its number,
    // then each text typed where no row stores it, each named with its cell.
    const auto baeta = [](const QString &setning) {
        const QString sidast = korvall::statusLineText();
        SkrifaStodulinu(sidast + (sidast.isEmpty() || sidast.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."))
                        + (sidast.isEmpty() ? QString() : QStringLiteral(" ")) + setning);
    };
    if (!athNumer.nyjar.isEmpty()) {
        QStringList nyjar;
        for (const int i : athNumer.nyjar) {
            const int r = athRadir.value(i);
            nyjar << QStringLiteral("„%1“ (lína %2)")
                         .arg(bok.reitur(bt::kAthugasemdir, r, bok.dalkurReits(bt::kAthugasemdir, r, 1)),
                              athNumer.numer.value(i));
        }
        baeta((nyjar.size() == 1 ? QStringLiteral("Ný athugasemd: ") : QStringLiteral("Nýjar athugasemdir: "))
              + nyjar.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    if (!ekkiLesnir.isEmpty())
        baeta(QStringLiteral("Ekki lesið inn: ") + ekkiLesnir.join(QStringLiteral(", ")) + QLatin1Char('.'));
    m_faerslaBreytt = 0;
}
