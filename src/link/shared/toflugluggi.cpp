/*
 * Prepares and fills the controls of the building table's window: grid colours, date formats,
 * fixed lists, what the user's rights allow, and the values that come back from requests. Most
 * functions work on controls handed to them, while colours, date sign and rights come from
 * globals. undirbuaLysingu has to run before lesaByggingarlysingu, because filling a list clears
 * its choice. SaekjaEiningar finds its grid by name instead and passes each reply row through
 * holfUrSvari, which cuts the text into cells directly in the row block that the grid then takes
 * over.
 */
#include "toflugluggi.h"

#include "colors.h"
#include "dagatal.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frame.h"
#include "inputedit.h"
#include "lookups.h"
#include "maskededit.h"
#include "numberedit.h"
#include "messages.h"
#include "notandarettindi.h"
#include "replyrows.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "tofludalkar.h"
#include "toflulinur.h"
#include "upphafsstada.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QtAlgorithms>

#include <algorithm>
#include <initializer_list>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

using korvall::SpreadGrid;
using korvall::SpreadGridModel;

namespace {

void fastirListar(QComboBox *listi, std::initializer_list<const char *> atridi)
{
    listi->clear();
    for (const char *a : atridi)
        listi->addItem(QString::fromUtf8(a));
    // Adding the first item to an empty combo box selects it, so the choice is cleared again after
    // filling.
    listi->setCurrentIndex(-1);
}

} // namespace

namespace korvall::buildingtable {

QChar fyrstiStafur(const QString &stilling, QChar annars)
{
    return stilling.isEmpty() ? annars : stilling.at(0);
}

void taemaToflu(SpreadGrid *grid)
{
    if (!grid)
        return;
    // Read before the rows are taken out, so that the same number of blank rows can be put back.
    const int rodir = grid->maxRows();
    // Taking the rows out drops their texts with every mark of their cells and rows.
    grid->gridModel()->takeRows();
    grid->setMaxRows(rodir);
}

void uppfaeraHeiti(NyReinStjornur &s)
{
    // labHeinum2 holds the number whose name was last looked up; FaHeiti is called only when
    // labHeinum differs from it. Both labels must be set together, or the name goes stale.
    if (s.labHeinum->text() != s.labHeinum2->text()) {
        s.labHeiti->setText(FaHeiti(s.labHeinum->text()));
        s.labHeinum2->setText(s.labHeinum->text());
    }
}

void tryggjaRod(SpreadGrid *grid, int rod)
{
    // Only ever grows the grid; a lower row number leaves the rows as they are.
    if (grid->maxRows() < rod)
        grid->setMaxRows(rod);
}

void stillaToflur(NyReinStjornur &s)
{
    const QColor svart = korvall::standardColor(0);
    for (SpreadGrid *g : {s.sprEiningar[0], s.sprEiningar[1], s.sprHaed, s.sprSumir, s.sprRlys, s.sprEignir, s.sprAth,
                          s.sprMannv, s.sprYfirlit}) {
        // With no valid shadow colour set, each grid keeps its own.
        if (gSkuggalitur.isValid())
            g->setShadowColor(gSkuggalitur);
        if (g != s.sprYfirlit)
            g->setGridForeColor(svart);
    }
    s.sprAth->setHeadAlignment(AthCol::Texti, Qt::AlignLeft | Qt::AlignVCenter);

    const QChar dagsMerki = fyrstiStafur(gDateSign, u'.');
    for (int d : {RlysCol::MstigDags, RlysCol::BstigDags}) {
        korvall::CellFormat f = korvall::CellFormat::date();
        f.dateSign = dagsMerki;
        // The limits are written month, day, year: 12312100 is 31 December 2100, whatever sign the
        // column shows between the parts.
        f.minDate = QStringLiteral("01011770");
        f.maxDate = QStringLiteral("12312100");
        s.sprRlys->setColumnFormat(d, f);
    }
    s.sprRlys->setColumnLocked(RlysCol::Mstig, true);
    s.sprRlys->setColumnLocked(RlysCol::MstigDags, true);

    // The structures: row 1 the part, row 2 the rest.
    s.sprMannv->setMaxRows(2);
}

void undirbuaLysingu(NyReinStjornur &s)
{
    const QChar dagsMerki = fyrstiStafur(gDateSign, u'.');
    s.datBdags->setDateSign(dagsMerki);
    s.datSkranDags->setDateSign(dagsMerki);
    s.datSkranDags->setDate(QDate::currentDate());
    korvall::setjaIslenskDagatal(s.datBdags);
    korvall::setjaIslenskDagatal(s.datSkranDags);
    s.datmbdags->setCalendarPopup(true);

    // The number that begins an item is what a reply's field is matched against, so renumbering an
    // item changes which stored value selects it. The last item, a blank, lets the user choose
    // nothing.
    fastirListar(s.cmbUpph_v, {"1: Hitaveita", "2: Olíukynding", "3: Rafmagnskynding", "4: Fjarhitun", " "});
    fastirListar(s.cmbUndir, {"1: Steyptir sökklar", "2: Steyptar súlur", "3: Staurar", "4: Annað", "5: Engar ", " "});
    fastirListar(s.cmbBotn, {"1: Steypt á fyllingu", "2: Steypt berandi", "3: Timbur", "4: Malbik", "5: Hellur",
                             "6: Annað", "7: Engin", " "});
    fastirListar(s.cmbThak,
                 {"1: Steypt plata", "2: Forspennt plata", "3: Steyptir bitar", "4: Stálbitar", "5: Límtrébitar",
                  "6: Kraftsperrur - timbur", "7: Kraftsperrur - stál", "8: Annað", "9: Ekkert", " "});
    fastirListar(s.cmbMilli, {"1: Steypt", "2: Forspennt", "3: Timbur", "4: Annað", " "});
    fastirListar(s.cmbUpph_k, {"1: Miðstöð", "2: Lofthitun", "3: Geislahitun", "4: Þilofnar", " "});
    fastirListar(s.cmbAfst, {"1: Sérstætt/Einb.", "2: Miðja/Parh.", "3: Endi/Raðhús", " "});
    fastirListar(s.cmbFrav, {"1: Almenn fráveita", "2: Söfnunartankur", "3: Rotþró", "4: Einka fráveita",
                             "5: Einkaútrás", "6: Annað", "7: Engin", " "});
}

void stillaRettindi(NyReinStjornur &s)
{
    const bool skrifa = Notandarettindi.SKR_SKRANINGARTOFLU != 0;
    s.cmdSkrifaExcel->setVisible(skrifa);
    if (!skrifa)
        s.datSkranDags->setControlType(korvall::InputEdit::DisplayOnly);
}

void lesaByggingarlysingu(NyReinStjornur &s, const QString &lnr, const QString &mnr)
{
    // A failed request leaves the controls as they were, whereas a reply whose line can't be read
    // goes on as an empty line and the controls are still set from it.
    if (SendaBeidni(SAEKJA_BYGGINGARLYSINGU, tofluLykill(lnr, mnr), 1) != 0)
        return;
    QString lina;
    if (LesaLinu(lina, 200) != 0)
        lina.clear();
    const auto svid = [&lina](int n) { return FaSvidOsnyrt(lina, n); };
    // A list takes the field as sent: "3 " is no item's beginning.
    const std::pair<QComboBox *, int> listar[] = {{s.cmbAfst, 1},   {s.cmbUndir, 2},   {s.cmbBotn, 3},
                                                  {s.cmbMilli, 4},  {s.cmbEfnu, 5},    {s.cmbEfnb, 6},
                                                  {s.cmbThak, 7},   {s.cmbUpph_v, 12}, {s.cmbUpph_k, 13},
                                                  {s.cmbFrav, 14},  {s.cmbBstig, 15},  {s.cmbmBstig, 25}};
    for (const auto &[listi, n] : listar)
        VeljaILista(listi, svid(n));
    const std::pair<QLineEdit *, int> reitir[] = {{s.txtIFjhaed, 8}, {s.txtIFjkjal, 9},  {s.txtIFjser, 10},
                                                  {s.txtIFjib, 11},  {s.txtPByggar, 17}, {s.txtILyftur, 18}};
    for (const auto &[reitur, n] : reitir) {
        const QString gildi = FaSvid(lina, n);
        if (auto *m = qobject_cast<korvall::MaskedEdit *>(reitur))
            m->setFieldText(gildi);
        else
            reitur->setText(gildi);
    }
    s.datBdags->setText(FaSvid(lina, 16));
    s.datmbdags->setText(svid(26));
}

// Cuts texti at tabs, and at the first carriage return if fyrstaCr is set, into columns fra to
// dalkar of the row at to, which must have room for dalkar cells. Returns the number of cells
// written: "a\tb" with fra 1 and dalkar 5 gives 2 and leaves columns 3 to 5 untouched. Empty text
// still writes one null cell. The cells refer to the reply's text, so that text must outlive them.
int holfUrSvari(QString *to, int fra, int dalkar, QStringView texti, bool fyrstaCr)
{
    if (fra > dalkar)
        return 0;
    const char16_t *const inn = texti.utf16();
    const qsizetype n = texti.size();
    QString *const fyrsta = to + (fra - 1);
    QString *const sidasta = to + (dalkar - 1);
    QString *holf = fyrsta;
    qsizetype byrjun = 0;
    // Each cell a string over the reply's text (null when empty).
    const auto strengur = [inn](qsizetype a, qsizetype b) { return korvall::ReplyRows::text(QStringView(inn + a, b - a)); };
    // The cell that ends at i; true when it was the last column's.
    const auto ljuka = [&](qsizetype i) {
        *holf = strengur(byrjun, i);
        // The last column ends the work, and what follows its separator is dropped: "a\tb\tc" into
        // two columns gives "a" and "b".
        if (holf == sidasta)
            return true;
        ++holf;
        byrjun = i + 1;
        return false;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time: the cells are short, a line has many.
    const __m128i flipi = _mm_set1_epi16(short(u'\t'));
    const __m128i vendi = _mm_set1_epi16(short(u'\r'));
    for (; i + 8 <= n; i += 8) {
        const __m128i stafir = _mm_loadu_si128(reinterpret_cast<const __m128i *>(inn + i));
        __m128i skil = _mm_cmpeq_epi16(stafir, flipi);
        if (fyrstaCr)
            skil = _mm_or_si128(skil, _mm_cmpeq_epi16(stafir, vendi));
        // The byte mask has two bits for each 16-bit character, so a tab as the fourth character
        // sets bits 6 and 7, and bit / 2 gives index 3.
        uint maski = uint(_mm_movemask_epi8(skil));
        while (maski != 0) {
            const uint bit = qCountTrailingZeroBits(maski); // two bits a character
            const qsizetype vid = i + bit / 2;
            if (ljuka(vid))
                return int(holf - fyrsta) + 1;
            // Clears this separator and all below it: for bit 6, 4 << 6 less 1 is 255, the bits of
            // characters 0 to 3. At bit 14 the whole mask clears.
            maski &= ~((4u << bit) - 1);
            if (inn[vid] == u'\r') {
                // Only the first carriage return parts cells.
                fyrstaCr = false;
                // The mask was built with carriage returns in it, so later ones in the same eight
                // characters must be taken out here; following blocks look for tabs only.
                maski &= uint(_mm_movemask_epi8(_mm_cmpeq_epi16(stafir, flipi)));
            }
        }
    }
#endif
    // Takes the last characters, fewer than eight, or the whole text where SSE2 is not built in.
    // The cell begun in the block loop carries on, since byrjun and holf are shared.
    for (; i < n; ++i) {
        const char16_t c = inn[i];
        if (c != u'\t' && (c != u'\r' || !fyrstaCr))
            continue;
        if (c == u'\r')
            fyrstaCr = false;
        if (ljuka(i))
            return int(holf - fyrsta) + 1;
    }
    *holf = strengur(byrjun, n);
    return int(holf - fyrsta) + 1;
}

} // namespace korvall::buildingtable

namespace bt = korvall::buildingtable;

// Fetches the spaces of one part into the first sprEiningar grid. Returns 0 when the rows are in
// and otherwise the request's code narrowed to 16 bits; a missing grid shows an error but also
// gives 0.
int16_t SaekjaEiningar(QWidget *gluggi, const QString &landnr, const QString &mhl)
{
    auto *grid = gluggi ? gluggi->findChild<SpreadGrid *>(QStringLiteral("sprEiningar_0")) : nullptr;
    if (!grid) {
        SynaVillu(340, QStringLiteral("Control array element '0' doesn't exist"));
        return 0;
    }
    // Emptied first; the rows taken out are written over as the new ones come in.
    const int rodir = grid->maxRows();
    SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    const int32_t r = SendaBeidni(bt::LISTA_EININGAR_TOFLU, bt::tofluLykill(landnr, mhl), gListaflagg);
    // The old rows are already out, so after a failure the grid stands empty with its former
    // number of rows.
    if (r != 0) {
        block = SpreadGridModel::RowBlock(0);
        grid->setMaxRows(rodir);
        grid->setRedraw(true);
        return int16_t(r);
    }
    korvall::ReplyRows linur;
    linur.readAll(500);
    const int dalkar = grid->maxCols();
    // Field 1 fills columns 1 to 5 at most, so surplus texts can't run into the sizes, which start
    // at column 6.
    const int textar = std::min(int(bt::EinCol::Eign), dalkar);
    block.reserveRows(linur.count() + 1);
    // The cells point into the arena, and linur is gone when the function returns; without this
    // their texts would dangle.
    block.keepTextsAlive(linur.arena());
    // The texts of field 1 as sent, the sizes of field 2 trimmed of blanks; each cell
    // a string over the reply's arena.
    for (int rod = 1; rod <= linur.count(); ++rod) {
        QString *holf = block.addRow();
        bt::holfUrSvari(holf, 1, textar, linur.field(rod, 1));
        bt::holfUrSvari(holf, bt::EinCol::Botnflotur, dalkar, linur.trimmed(rod, 2));
    }
    // One empty row for a new space, put in with the others: the grid is laid out once.
    block.addRow();
    // The block is moved into the grid and must not be used after this.
    grid->appendRows(std::move(block));
    grid->setRedraw(true);
    return 0;
}
