#pragma once
// Reading the registration workbook into the building table, without the window: the
// workbook read from disk in full before anything is changed, each sheet row as the
// text of its cells (their values, tabs between, CR LF after), and the rules that judge
// the cover, pick the units' rows and end each sheet. The window
// (frmnyrein_excelgogn.cpp) puts the rows into its grids and stores them through the
// grids' own row saves.
#include "bokardalkar.h"
#include "xlsxreader.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace korvall {
struct ConversionFault; // textutils.h
}

namespace korvall::buildingtable {

// The sheets of the workbook.
inline const QString kForsida = QStringLiteral("Forsíða");
inline const QString kSamantekt = QStringLiteral("Samantekt");
inline const QString kEiningar = QStringLiteral("Einingar");
inline const QString kSameignSumra = QStringLiteral("Sameign_sumra");
inline const QString kHaedir = QStringLiteral("Hæðir");
inline const QString kAthugasemdir = QStringLiteral("Athugasemdir");
inline const QString kMatshluti = QStringLiteral("Matshluti");

// Where the reading of a sheet ended and what it passed over on its way, so that a row
// typed where the reading does not take it is not lost unseen.
struct Ulesid
{
    // The rows holding text that the units' rule passed over for their first field.
    QList<int> framhja;
    // The row at which the sheet ended: the blank row that ended it, or the row holding
    // the stop text ("Athugasemdir" for the units).
    int lok = 0;
    bool stopptexti = false;
    // The rows the reading took above the end.
    int lesnar = 0;
    // The sheet row of the last row taken whose key is typed; 0 for none. Below it, a
    // row of texts alone is a caption or a signature below the data.
    int sidastiLykill = 0;
    // On a sheet of one row (the structures): the row taken, another row above the end
    // that could be it too, and a row of nothing but a template's zeros; 0 for none.
    int ein = 0;
    int onnur = 0;
    int nullur = 0;
};

// What a sheet row is, judged on its cells as typed (Skraningarbok::gogn()).
struct Linugerd
{
    // The cell that makes the row data: its key's when typed, else its first typed
    // value's; 0 when the row is no data (a total, the template's own, nothing).
    int dalkur = 0;
    bool lykill = false;
    // Without its key, on a sheet with totals, the first typed number's column when the
    // row holds typed numbers and no typed text: a total without its caption, or a row
    // whose key and text were forgotten; 0 otherwise.
    int tala = 0;
    // A total: its caption's word beside its values, or its values all formulas.
    bool samtala = false;
    // Without its key, a number or share column of the row shows a value: sizes, typed
    // or computed, zeros too.
    bool staerdir = false;
    // A note (a caption, a signature, a source): its first cell a text at the row's
    // start (column A or the sheet's first headed column), beside it only texts and
    // dates, no key of its kind, no value, no closure; on the structures' sheet any row
    // without sizes. No data, but typed, named where the import passes it over. Its
    // first cell's column; 0 otherwise.
    int nefnd = 0;
    // Without its key, the row holds texts (and dates) alone, no value and no closure:
    // below the sheet's last row of data it is a caption or a signature, named.
    bool textar = false;

    // Nothing the reading takes, names or passes as a total: the headings again, a line
    // number alone, what alone makes no row. Such a row begins no sheet's data.
    bool ekkert() const
    {
        return dalkur == 0 && !lykill && tala == 0 && !samtala && !staerdir && nefnd == 0 && !textar;
    }
};

// Where a sheet's headings stand, found once as the workbook is read.
struct Fyrirsagnir
{
    // The heading row: the first of the sheet's first kFyrirsagnaleit rows holding a
    // heading over its own column (or over a merged range that spans it), or two
    // headings over other columns (the columns moved); 0 when none does.
    int rod = 0;
    // The last row of the headings: rows below the heading row that hold texts alone
    // and carry the headings on (a cell merged down from them, or a heading) are its
    // second row.
    int lok = 0;
    // The sheet's title: the first row holding anything above the headings, when a cell
    // of it (after a logo's text, say) is a text the layout knows as the sheet's title
    // (Bladsnid::titlar), or one that holds such a title among other words (a retitled
    // title, "Athugasemdir við skráningu"); 0 for none. Every other cell of that row is
    // named as not read, and so is a retitled title (endurnefndur).
    int titill = 0;
    int titilsDalkur = 0;
    bool endurnefndur = false;
    // Group captions above the heading row: the first of the rows right above it whose
    // every cell holding anything is a text merged across two or more of the columns its
    // grid takes ("Flatarmál" over F:K); 0 for none.
    int yfir = 0;
    // The sheet's first headed column: a note may start in it as in column A.
    int upphaf = 1;
    // A heading standing over another column than its own in the heading row, as the
    // refusal names it; empty when none does.
    QString annarsStadar;
};

// The values the import reads off the cover, found by their labels as the sheets are
// by their headings.
enum class Forsidugildi { Landnumer, Matshluti, Utgafa, Reikningur, Dagsetning };

// A sheet row as the reading takes it. slegin: the row as typed across the columns the
// sheet reads, each cell as the spreadsheet program shows it (tabs between, CR LF
// after), which decides whether the row is blank (on the columns its grid takes), holds
// the stop text and what its first field is. gogn: what the row is. gildi: the row as
// its grid takes it, each cell read by its column's kind.
struct Linulestur
{
    std::function<QString(int r)> slegin;
    std::function<Linugerd(int r)> gogn;
    std::function<QString(int r)> gildi;
    // The sheet's headings, below which its data is read, and its last row.
    int fyrirsagnir = 0;
    int sidasta = 0;
    // The last row of the headings (fyrirsagnir when they stand on one row), and whether
    // a row above them is the sheet's title (Skraningarbok::titill()). Every other row
    // above the headings that holds anything is read as a row below them is.
    int fyrirsagnaLok = 0;
    std::function<bool(int r)> titill = [](int) { return false; };
};

// The workbook as the import reads it: the cover and every data sheet it has, read
// when it is opened, so that nothing on the server is touched for a sheet that turns
// out to be missing.
class Skraningarbok
{
public:
    // How a reading went: read whole; no workbook (or one without a cover); an old
    // binary .xls; an OpenDocument spreadsheet (.ods), which the reader does not read;
    // or a workbook the reader cannot read whole (skemmdSida() names the sheet that
    // failed, empty when the package itself did). None of a workbook not read whole is
    // kept.
    enum class Lestur { Lesin, EkkiBok, GamaltSnid, OdsSnid, Skemmd };
    // Reads the file. Numbers are written with the user's decimal sign, as the grids
    // take them.
    Lestur lesa(const QString &slod, QChar tugabrotskommu);
    QString skemmdSida() const { return m_skemmdSida; }
    // The damaged cell that refused it, named as reitarheiti() names it ("Samantekt!F7"),
    // and the value stored in it; empty when the damage is not a cell's.
    QString skemmdurReitur() const { return m_skemmdurReitur; }
    QString skemmtGildi() const { return m_skemmtGildi; }

    // The first cell of row r from column fyrstiDalkur to sidastiDalkur whose formula
    // holds no saved result (a program that computes nothing saved the workbook), named
    // as reitarheiti() names it; empty when there is none. What such a cell would show
    // is not known, and no empty cell may stand in for it where the import reads it. A
    // workbook that asks to be computed on opening (as programs that write stand-in
    // results do) holds no result the client can trust: its formulas are computed here
    // where the client can, and any other counts as holding none.
    // hvad, when given, gets what the cell holds as the refusal says it: "formúla án
    // niðurstöðu", "fallið INDIRECT, sem forritið reiknar ekki sjálft" (the function the
    // client does not compute, in the cell's formula or in one it reads) or "formúla sem
    // forritið getur ekki reiknað sjálft".
    QString oreiknadur(const QString &sida, int r, int fyrstiDalkur, int sidastiDalkur, QString *hvad = nullptr) const;
    // The first cell of row r from column fyrstiDalkur to sidastiDalkur that its
    // column's kind (bokardalkar.h) refuses, as the message names it: "Reitur
    // „Hæðir!A8“ inniheldur „Kjallari“, ekki auðkenni með mest 2 stöfum."; empty when
    // every cell is of its kind. (A value of the cover by hafnadurForsidu().)
    QString hafnadur(const QString &sida, int r, int fyrstiDalkur, int sidastiDalkur) const;
    // The cell c of the sheet holds a formula in a column whose value the user types
    // (Bladsnid::slegnir: a key, the comments' number), as the refusal names it: "Reitur
    // „Hæðir!A9“ inniheldur formúluna =A8, en dálkurinn „Hæð“ tekur aðeins það sem
    // slegið er inn."; empty when it does not.
    QString reiknadurLykill(const QString &sida, const korvall::XlsxCell *c) const;
    // The first such cell of the sheet, outside its headings; empty for none.
    QString reiknadirLyklar(const QString &sida) const;
    // On the comments' sheet, a cell that is neither a comment, its number nor the
    // sheet's title where the template puts it, as the refusal names it: a row above the
    // headings other than the title (a comment sorted or moved up, a subtitle, a date
    // line), the title below them (sorted down), a second text in a comment's row. Below
    // the headings the sheet is read to its second blank row, counted from its first row
    // of data: one blank row between comments is inside it. Empty for none.
    QString utanAthugasemda() const;
    // A key typed twice on the sheet (its rows linur as the reading takes them, from the
    // sheet rows radir): the second row would be stored over the first under it. Both
    // cells named, as the refusal names them; empty when none repeats. The comments are
    // keyed by their number (one without a number gets its line from athugasemdalinur());
    // a row without its key (the part's own) is left to its own rule.
    QString tvitekinnLykill(const QString &sida, const QList<QStringList> &linur, const QList<int> &radir) const;
    // Two texts on the cover either of which could be the version, neither where the
    // template keeps it (A21), as the refusal names them; empty when the version is
    // known.
    QString utgafuvafi() const;
    // The cover's land number where it is read (beside its label, else where the
    // template keeps it) when it is no number, as the refusal names it; with its label
    // gone, what reads it: the number typed where the template keeps it, or the label
    // beside the number ("Reitur „Forsíða!E8“ er auður, og merkið „Landeignanúmer“, sem
    // segir hvar það stendur, finnst ekki á forsíðunni: …"). Empty when it is a number.
    QString landnumerHafnad() const;
    // The cover's value found beside its label (true), or where the template keeps it.
    bool vidMerki(Forsidugildi g) const { return m_vidMerki.contains(int(g)); }

    // The line each comment of the sheet (its rows linur, from the sheet rows radir) is
    // stored under, beside the comments the register holds (skradar): a comment's own
    // number; one without a number the line that holds its text in the register, when no
    // other comment of the sheet takes that line; else a new line, numbered after every
    // number the sheet and the register hold. A number typed for a comment on a line
    // whose comment stands on the sheet unnumbered cannot be told from a replacement:
    // hafnad then names both cells.
    struct SkradAthugasemd
    {
        QString numer;
        QString texti;
    };
    struct Athugasemdalinur
    {
        QStringList numer;  // by comment read
        QList<int> nyjar;   // the comments without a number stored as new lines
        QString hafnad;
    };
    Athugasemdalinur athugasemdalinur(const QList<QStringList> &linur, const QList<int> &radir,
                                      const QList<SkradAthugasemd> &skradar) const;

    // What row r holds, judged on its cells as typed (never after a column's kind has
    // refused one) by its sheet's layout (bokardalkar.h), on the columns its grid takes
    // alone. A row is data unless it is recognisably something else: its key typed (the
    // space number on the units' sheet, the unit's space number or the common space on
    // "Sameign_sumra", the floor number on "Hæðir", the comment's text on "Athugasemdir")
    // makes it data whatever else it holds; without it, on a sheet with totals, a total
    // (samtoluheiti() in a text beside its values, or its values all formulas that read
    // cells) is passed over; and else any value typed into a column its grid takes makes
    // it data. Typed is what a cell shows, but its column's heading, a value of a column
    // that alone makes no row (the line number, the part's number, the mark; a template's
    // zeros, factor and closures: bokardalkar.h), on a sheet with totals a formula that
    // reads cells (the template's own computing, or a total over the rows), and on the
    // units' sheet the comments' caption "Athugasemdir".
    using Gogn = Linugerd;
    Gogn gogn(const QString &sida, int r) const;
    // Row r from column 1 to sidastiDalkur as typed: each cell as the spreadsheet
    // program shows it, tabs between, CR LF after; "" when the sheet is missing.
    QString slegin(const QString &sida, int r, int sidastiDalkur) const;
    // The first row the reading of the sheet left unread (ulesid, from lesaEiningar() or
    // lesaSidu()) that is data, as the refusal names it: on the structures' sheet a
    // second row that could be the structures, by both rows' cells; a units' row passed
    // over for its closure, a row below the sheet's end; on the units' sheet, from the
    // row holding "Athugasemdir" down, a row that a closure of the list and a space
    // number make a unit (every other row there is the comments'). A row of typed numbers
    // alone on a sheet with totals is told as a total may be: to be deleted or captioned.
    // lokunTekur: what the units' closure takes, as its cell's refusal words it. Empty
    // when no data is left unread.
    QString ulesin(const QString &sida, const Ulesid &ulesid, const QString &lokunTekur = {}) const;

    // The row of the sheet's headings (Fyrirsagnir::rod): a heading of a column its grid
    // takes, as the template or the layout words it (bokardalkar.h), blanks and letter
    // case aside; 0 when none is found. annarsStadar, when given, gets a heading
    // standing over another column than its own in that row, as the refusal names it
    // (the columns moved: none would be read where it belongs); empty when none does.
    int fyrirsagnir(const QString &sida, QString *annarsStadar = nullptr) const;
    // Where the sheet's headings stand, its title and its first headed column.
    Fyrirsagnir fyrirsagnaLina(const QString &sida) const;
    // Row r above the sheet's headings is its title: its first row holding anything, a
    // text alone; or, on a sheet other than the comments', any row of one text alone
    // that is no key of its kind (a subtitle, "Rými" over the units).
    bool titill(const QString &sida, int r) const;
    // The sheet's rows as the reading takes them, each read across the columns its
    // layout reads: as typed (hverLina, when given, hears of each row so read), judged
    // by what they are, and as the grid takes them, with its headings and title.
    Linulestur linulestur(const QString &sida, std::function<void(int r)> hverLina = {}) const;
    // The values of the sheet that nothing stores and no rule passes over unseen, each
    // as "„Hæðir!A12“ (Skráð af: Jón)": every cell of a note (a caption, a signature
    // with its date or a name in a second cell, above or below the data), a text beside
    // the columns its grid takes or in a row the reading does not take; on the comments'
    // sheet a number or a formula's result beside them ("„Athugasemdir!C8:C20“ (14 …
    // 0)"), a run of them down a column named together. teknar: the sheet rows the
    // reading takes. Not named: the title, the headings, a total's caption, what alone
    // makes no row (bokardalkar.h), the units' "Athugasemdir"; the comments' texts,
    // which are comments.
    QStringList ekkiLesnir(const QString &sida, const QList<int> &teknar) const;
    // The sheet column whose cell holds what the grid's column dalkur takes from row r:
    // on the comments' sheet the comment's first text, wherever it stands; else dalkur.
    int dalkurReits(const QString &sida, int r, int dalkur) const;

    // The name of a cell of the sheet as the messages name it, by the sheet's name in
    // the workbook: "Hæðir!A8".
    QString reitur(const QString &sida, int r, int dalkur) const;
    // What a cell of the sheet shows in the spreadsheet program, as a refusal says what
    // it holds; empty for an empty cell.
    QString synt(const QString &sida, int r, int dalkur) const;

    bool hefurSidu(const QString &sida) const;
    // Row r of a sheet from column 1 to sidastiDalkur, as one text (tabs between the
    // cells, CR LF after); "" when the sheet is missing. Each cell is read by its
    // column's kind (lesaReit()), a cell of a column without one as gildiReits() gives
    // it; a comment is the text its cell shows. A tab inside a cell is read as a blank: it would part the
    // cell as the cells are parted, and a typed cell never holds one.
    QString lina(const QString &sida, int r, int sidastiDalkur) const;
    // The structures' not being stored, as the import's last word tells it: the row of
    // zeros named by its cells, or no sizes on the sheet (ulesid from lesaSidu()).
    QString mannvirkiEkkiGeymd(const Ulesid &ulesid) const;
    // The highest row holding a cell; 0 when the sheet is missing or empty.
    int sidastaLina(const QString &sida) const;
    // The columns each row of the sheet is read across, from A: its layout's, or on a
    // sheet whose every column is the row's (the comments) its last column.
    int breidd(const QString &sida) const;
    // One value of the cover, as a one-cell row: its value read by its kind, CR LF
    // after; "" when the cover holds no cell for it.
    QString forsida(Forsidugildi g) const;
    // The cover's cell of the value (its row and column): the cell beside its label
    // ("Landeignanúmer", "Matshluti", "Dagsetning töflu": the first cell right of it that
    // holds anything, else the one next to it); the version by its text (a text holding
    // the word "útgáfa" and a digit); the computation state by its text (one beginning
    // "Reikningi lokið"), else beside its label ("Staða reiknings", "Staða"). A value
    // found by none of these is looked for where the template keeps it (E8, E9, A21,
    // B12, E13), as the export writes it.
    struct Reitur
    {
        int r = 0, dalkur = 0;
    };
    Reitur forsidureitur(Forsidugildi g) const;
    // The cover's cell of the value refused by its kind, as hafnadur() words it; empty
    // when it is of its kind.
    QString hafnadurForsidu(Forsidugildi g) const;

private:
    QString gildi(const korvall::XlsxSheet &sida, const QString &nafn, int r, int dalkur) const;
    void reiknaFormulur(const QStringList &nofn, QHash<QString, korvall::XlsxSheet> &sidur);
    Fyrirsagnir finnaFyrirsagnir(const QString &sida) const;
    void finnaForsidu();
    // The sheet's first headed column, or column 1; what a note may start in.
    int upphaf(const QString &sida) const;

    QHash<QString, korvall::XlsxSheet> m_sidur;
    QHash<QString, Fyrirsagnir> m_fyrirsagnir;
    QHash<int, Reitur> m_forsida;
    // The cover's texts that could be its version, when more than one and none where
    // the template keeps it.
    QList<Reitur> m_utgafur;
    // The cover's values found beside their labels.
    QSet<int> m_vidMerki;
    // Formula cells whose saved result cannot be trusted and the client could not
    // compute, by sheet: (row << 32 | column), with the function it does not compute
    // that stood in the way (empty when another thing did).
    QHash<QString, QHash<quint64, QString>> m_ovissar;
    QString m_skemmdSida;
    QString m_skemmdurReitur;
    QString m_skemmtGildi;
    bool m_dagar1904 = false;
    QChar m_komma = QLatin1Char(',');
};

// A cell as the import takes it: its value, never the text a locale would show for
// it. A text (shared, inline or a formula's) as it stands; a date as "dd.mm.yyyy"
// from its serial in the workbook's date system (dagar1904), whatever its format; a
// percentage as the per cent shown (1 with a percent format is 100); another number
// in full with the decimal sign komma, a whole number under a format of zeros only
// ("0000") padded as it is shown. A boolean, an error, a time or a length of time
// without a day, and a cell without a value as the spreadsheet program shows them.
QString gildiReits(const korvall::XlsxCell &reitur, bool dagar1904, QChar komma);

// A cell read by its column's kind: the value the grid takes, or, when the cell is not
// of the kind (an error result, a boolean, a text in a number column, a key longer
// than its field, a number that is no whole key), hafnad with what it shows in synt. A number is
// read by its value (a percent format counts only for a share, which is kept in per
// cent); a whole number in a key column is padded with zeros to the key's digits; a
// number in a date column is a day of the workbook's date system; a blank text in a
// number column is an empty cell.
struct Reitsgildi
{
    QString gildi;
    bool hafnad = false;
    QString synt;
};
Reitsgildi lesaReit(const korvall::XlsxCell *reitur, const Bokardalkur &dalkur, bool dagar1904, QChar komma);

// The file is an old binary .xls (the compound-file signature; by its name when it
// cannot be read), which neither the reader nor the export takes.
bool erGamaltXls(const QString &slod);
// The file is an OpenDocument spreadsheet (.ods): a package that names itself so, or
// by its name when it cannot be read.
bool erOds(const QString &slod);

// A row's text holds a printable character: one of its characters but the last has
// a code from 33 to 254 in the ANSI code page (characters beyond it count).
bool InniheldurTexta(const QString &texti);

// A total's caption: the text holds "samtals", "samtala" or "alls" as a word, in any
// letter case, among any words, units or numbers ("Samtals m²", "Brúttóflötur hæða
// samtals", "Alls kr."). Beside no value it is no total ("Alls konar viðgerðir" alone
// is a text).
bool samtoluheiti(const QString &texti);
// What a refusal of a row of typed numbers without key or caption adds: such a row may
// be a total.
QString samtoluRad();

// The cover's checks, on each cell's text.
// The land number of the cell (a leading non-digit dropped); nothing when no number,
// with the run-time error that tells why in villa (6 "Overflow" past 32 bits).
std::optional<qint32> landnumerForsidu(const QString &texti, korvall::ConversionFault *villa = nullptr);
// The version: 3 when the text holds "3.", else 4 when it holds "4.", else 0.
int utgafaSkjals(const QString &texti);
// The workbook has finished its own computation.
bool reikningiLokid(const QString &texti);
// The table date of the cover: day first with ".", "/" or "-" (a two-digit year
// below 30 in this century), or year first with "-"; a time after it is ignored.
std::optional<QDate> dagsetningForsidu(const QString &texti);

// A two-character value beginning with "B" gets a "0" between (B1 becomes B01); the
// value is judged trimmed, other values are given back as they are.
QString breikkaB(const QString &gildi);

// The units' rows of the sheet ("Samantekt" or "Einingar"), read through lina by its
// layout: from its first row, a row of data whose first field is "A" or begins with B,
// C, E or S taken (18 fields, each trimmed but the keys, which are taken as they stand
// as on every sheet; columns 2 and 5 widened); other rows with text passed over; the
// sheet ends at a row holding "Athugasemdir" (in any letter case, in any column read)
// or 8 blank rows after the last row taken. sidulinur, when given, gets the sheet row
// of each row taken, and ulesid what was left.
QList<QStringList> lesaEiningar(const Linulestur &lina, QList<int> *sidulinur = nullptr, Ulesid *ulesid = nullptr);

// The rows of another sheet that the reading takes, by its layout snid: from its first
// row to its second blank row (blank on the columns its grid takes), the rows of data,
// each as many fields as its grid takes (column 2 widened); a row that is no data (a
// total, the template's own) is passed over. Of the floors, the part's own row is the
// first row of data above the first floor; when none is, the one above the first floor
// that holds sizes (the template's, computed or of zeros, or one captioned as a total).
// Of the structures, the one row with sizes: a text alone above it is its caption.
// sidulinur, when given, gets the sheet row of each row read, and ulesid where the
// sheet ended and what it left.
QList<QStringList> lesaSidu(const Linulestur &lina, const Bladsnid &snid, QList<int> *sidulinur = nullptr,
                            Ulesid *ulesid = nullptr);

// The name of a sheet's cell as the spreadsheet program writes it: "Athugasemdir!B9".
QString reitarheiti(const QString &sida, int r, int dalkur);

// The key of a shared-ownership link shown in sprSumir: floor and unit from the space
// number (first and last two characters), the common space trimmed.
struct Tengilykill
{
    QString haed, ein, sameign;
};
// The links of the grid's rows (each row its cells from column 1) that have a space
// number.
QList<Tengilykill> tenglarTilEydingar(const QList<QStringList> &linur);

} // namespace korvall::buildingtable
