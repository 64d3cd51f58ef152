/*
 * Checks the cells of three line grids as the cursor leaves them, fills in what a line lacks, and
 * builds the record to be saved. For a line the steps run in that order: the checks return a
 * Brottfor with message codes and whether the move is held, the completing functions write
 * defaults into the grid, and the record functions then read the cells. Tables indexed by column
 * number give each cell its caption and, for numbers and inspection dates, its declared field. The
 * last part moves the cursor past locked cells.
 */
#include "notaeiningalinur.h"

#include "deferredmove.h"
#include "frmbrein.h"
#include "gridhelpers.h"
#include "payload.h"
#include "spreadgrid.h"
#include "spreadgridmodel.h"
#include "textutils.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <map>

namespace korvall::usageunits {

namespace {

// An empty text or a single blank passes, as a mark not given. Otherwise exactly one character
// from leyfdir is needed; the test for < 128 keeps the Latin-1 conversion from deciding about
// characters outside ASCII.
bool einnAf(const QString &t, const char *leyfdir)
{
    if (t.isEmpty() || t == QLatin1String(" "))
        return true;
    return t.size() == 1 && QByteArray(leyfdir).contains(t.at(0).toLatin1()) && t.at(0).unicode() < 128;
}

// Stricter than lesaTolu: the whole text must be a number with a decimal point, so "3.5" passes
// while "3,5", "3 m" and an empty text do not.
bool erTala(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

bool audur(const QString &t)
{
    return t.trimmed().isEmpty();
}

QString stafur(const QString &value, int i)
{
    return value.mid(i, 1);
}

// The date cells' values made whole: day, month and year as the text shows them.
void lagaDagsetningu(SpreadGridModel &g, int col, int row)
{
    const QString t = g.text(col, row);
    if (t.trimmed().isEmpty())
        return;
    // The parts are taken by place, whatever the separators: "01/02/1990" gives "01", "02" and
    // "1990". The cell's text is read but its value is written.
    g.setValue(col, row, SmidaDagsetningu(t.mid(0, 2), t.mid(3, 2), t.mid(6, 4)));
}

// The captions of the columns a record sends, as a refused key names them; index 0
// unused. A column without one is a free text, cleaned rather than refused.
struct Dalkar
{
    const char *const *heiti;
    int fjoldi;
    QString operator()(int col) const
    {
        // A null caption and a column outside the table both give an empty string; only reitur,
        // which looks at the pointer itself, tells free text apart.
        return col > 0 && col < fjoldi ? QString::fromUtf8(heiti[col]) : QString();
    }
};

// The place in each table is the grid's column number, so an entry put in or left out shifts every
// caption after it. nullptr marks free text, here columns 5 and 11; "" is a key that has no
// caption.
const char *const kNotaeiningar[] = {
    "",          "Rými",       "Eign",   "Eign/teng.", "Notkun",     nullptr, "Ibflatarmál", "Botnfl.",
    "Flatarmál", "M.s.h",      "Rúmmál", nullptr,      "Flatarmál útveggja", "Svala ferm", "Vægi",
    "Jarðvegsstuð.", "Hæðarstuð.", "Efj", "Skipti.ein"};
const char *const kMat[] = {
    "",     "Rými", "", "", "", "",
    "Samþ", "Msti", "Dagsetning mstigs", "Bsti", "Dagsetning bstigs", "BSag", "Fjhæð", "Stof.", "Herb", "Eldh",
    "Geym", "Þvott", "Sérst", "Guf.b", "Dagsetning skoðunnar", "Afsk", "Afsk ár", "Matsleiðrétting", "EST", "AEST"};
const char *const kSkodun[] = {
    "", "Rými", "", "", "", "",
    "Dagsetning skoðunar", "Flk nr", "Gluggar", "Útihurðir", "Bílskú.hurð", "Vegg", "Fr.gólf", "Loft",
    "Fastar innrétt", "Innihurðir", "Hreinlætistæki", "Raf"};
const char *const kSkodunB[] = {
    "", "Rými", "", "", "", "",
    "Byggingaár", "Dagsetning skoðunnar", "Flokkur", "Vegg", "Veitur", "Opna", "Glugg", "Inv F",
    "Golf", "Bílhurðir", "Útihurðir", "Ein A"};

// N comes from the array itself, so the bound follows the table: kNotaeiningar has 19 entries and
// serves columns 1 to 18.
template <size_t N>
Dalkar dalkar(const char *const (&heiti)[N])
{
    return {heiti, int(N)};
}

// A cell of a record: a number in its declared field's form, a key refused under its
// column's caption, or a free text cleaned when the column has none.
void reitur(korvall::Payload &p, const Dalkar &heiti, int col, const QString &gildi,
            const korvall::RecordField *svid = nullptr)
{
    // The declared field goes first, so a number column is written in its form even though it has
    // a caption. A column beyond the table is sent as a key without a caption.
    if (svid)
        p.number(gildi, *svid);
    else if (col > 0 && col < heiti.fjoldi && heiti.heiti[col] == nullptr)
        p.text(gildi);
    else
        p.key(gildi, heiti(col));
}

using korvall::FieldForm;
using korvall::RecordField;

// The number columns of a record, declared once under their captions: the forms of
// the grids' cells.
struct Talnadalkar
{
    QString faersla;
    QString grind;
    // Holds pointers to the fields declareField returns by reference, not copies; a column missing
    // here is not a declared number.
    std::map<int, const RecordField *> dalkar;

    Talnadalkar(const char *faersla, const char *grind)
        : faersla(QString::fromUtf8(faersla)), grind(QString::fromUtf8(grind))
    {
    }
    // Returns the object itself, so that the columns can be declared in one chain. The name passed
    // along joins grid and column, as in "sprVNot 8".
    Talnadalkar &operator()(int col, const Dalkar &heiti, const FieldForm &form)
    {
        dalkar[col] = &korvall::declareField(faersla, heiti(col), form,
                                             {grind + QLatin1Char(' ') + QString::number(col)});
        return *this;
    }
    const RecordField *operator[](int col) const
    {
        const auto i = dalkar.find(col);
        return i == dalkar.end() ? nullptr : i->second;
    }
};

const Talnadalkar &notaeiningardalkar()
{
    // Built on the first call and kept, so each field is declared once however often a record is
    // made.
    static const Talnadalkar d = [] {
        const Dalkar h = dalkar(kNotaeiningar);
        Talnadalkar t("421 (0)", "sprVNot");
        t(frmBRein::VN_EIGN, h, FieldForm::whole(0, 3))
            (frmBRein::VN_NOTKUN, h, FieldForm::whole(0, 999))
            (frmBRein::VN_IBFLAT, h, FieldForm::whole(0, 600))
            (frmBRein::VN_FLATARMAL, h, FieldForm::number(1, 0, 999999.9))
            (frmBRein::VN_MSH, h, FieldForm::number(1, 0, 99.9))
            (frmBRein::VN_RUMMAL, h, FieldForm::number(1, 0, 99999.9))
            (frmBRein::VN_UTVEGGIR, h, FieldForm::number(1, 0, 999999.9))
            (frmBRein::VN_SVALIR, h, FieldForm::number(1, 0, 999.9))
            (frmBRein::VN_VAEGI, h, FieldForm::number(2, 0, 9.99))
            (frmBRein::VN_JARDVEGS, h, FieldForm::number(2, 0, 9.99))
            (frmBRein::VN_HAEDAR, h, FieldForm::number(4, 0, 9.9999))
            (frmBRein::VN_EFJ, h, FieldForm::whole(0, 999))
            (frmBRein::VN_SKIPTI, h, FieldForm::number(1, 0, 999999.9));
        return t;
    }();
    return d;
}

// The building year each usage-unit line carries, from the building part's field.
const RecordField &kByggar = korvall::declareField(QStringLiteral("421 (0)"), QStringLiteral("Byggingaár"),
                                                   FieldForm::digits(4, true), {QStringLiteral("txtPByggar")});

const Talnadalkar &matsdalkar()
{
    static const Talnadalkar d = [] {
        const Dalkar h = dalkar(kMat);
        Talnadalkar t("421 (1)", "sprBMat");
        t(frmBRein::BM_BSAG, h, FieldForm::whole(0, 9))
            (frmBRein::BM_FJHAED, h, FieldForm::whole(0, 99))
            (frmBRein::BM_STOFUR, h, FieldForm::whole(0, 9))
            (frmBRein::BM_HERB, h, FieldForm::whole(0, 99))
            (frmBRein::BM_ELDH, h, FieldForm::whole(0, 9))
            (frmBRein::BM_GEYM, h, FieldForm::whole(0, 9))
            (frmBRein::BM_THVOTT, h, FieldForm::whole(0, 9))
            (frmBRein::BM_SERST, h, FieldForm::whole(0, 9))
            (frmBRein::BM_GUFUB, h, FieldForm::whole(0, 9))
            (frmBRein::BM_AFSKAR, h, FieldForm::digits(4, true))
            (frmBRein::BM_MATSLEIDR, h, FieldForm::number(4, 0, 9.9999))
            (frmBRein::BM_EST, h, FieldForm::whole(0, 99999999))
            (frmBRein::BM_AEST, h, FieldForm::whole(0, 99999999));
        return t;
    }();
    return d;
}

// The inspection dates show "/" between day, month and year whatever the user's sign.
const FieldForm kSkodunardagur = FieldForm::date(QStringLiteral("dd/mm/yyyy"));

// The two layouts differ by column: under bilskur column 6 is a four-digit year and the date has a
// column of its own, so one table cannot serve both.
const Talnadalkar &skodunardalkar(bool bilskur)
{
    static const Talnadalkar almenn = [] {
        const Dalkar h = dalkar(kSkodun);
        Talnadalkar t("587", "sprBSkod");
        t(SK_DAGS, h, kSkodunardagur)(7, h, FieldForm::whole(0, 999));
        return t;
    }();
    static const Talnadalkar bil = [] {
        const Dalkar h = dalkar(kSkodunB);
        Talnadalkar t("590", "sprBSkod");
        t(6, h, FieldForm::digits(4, true))(SK_DAGS_B, h, kSkodunardagur)(8, h, FieldForm::whole(0, 999));
        return t;
    }();
    return bilskur ? bil : almenn;
}

// Declared as the program starts, with the records' other fields.
[[maybe_unused]] const bool kLyst = [] {
    // These calls use kSkodunardagur, so this constant has to stay below it: within a source file
    // such objects are initialised in the order they are written.
    notaeiningardalkar();
    matsdalkar();
    skodunardalkar(false);
    skodunardalkar(true);
    return true;
}();

} // namespace

const korvall::RecordField *notaeiningarreitur(int col)
{
    return notaeiningardalkar()[col];
}

const korvall::RecordField *matsreitur(int col)
{
    return matsdalkar()[col];
}

const korvall::RecordField *skodunarreitur(int col, bool bilskur)
{
    return skodunardalkar(bilskur)[col];
}

// True means the mark is wrong, here and in the three tests below. A blank or missing mark is not
// wrong.
bool ErOgiltTvigildi(const QString &t)
{
    return !einnAf(t, "01");
}

bool ErOgiltAstand(const QString &t)
{
    return !einnAf(t, "ABC");
}

bool ErOgiltAstandD(const QString &t)
{
    return !einnAf(t, "ABCD");
}

bool ErOgildGaedi(const QString &t)
{
    return !einnAf(t, "0123+-");
}

double lesaTolu(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    bool punktur = false;
    // Takes the longest number at the start and ignores the rest: "12,5 m" gives 12.5, and
    // "1.234,5" stops at its second point and gives 1.234. Without a leading digit the result is
    // 0, so a caller cannot tell that from a typed 0.
    while (n < t.size() && (t[n].isDigit() || (t[n] == u'.' && !punktur))) {
        punktur = punktur || t[n] == u'.';
        ++n;
    }
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok ? v : 0.0;
}

// -- sprVNot ---------------------------------------------------------------------------

bool erRymi(const QString &value)
{
    // The first character may be anything, the other three must be ASCII digits: "K101" and "0101"
    // pass, "101" is too short.
    const QString v = value.trimmed();
    if (v.size() != 4)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!v[i].isDigit() || v[i].unicode() > 127)
            return false;
    return true;
}

bool erRymiTvitekid(const SpreadGridModel &g, int row, const QString &value)
{
    const QString v = value.trimmed();
    for (int r = 1; r <= g.maxRows(); ++r) {
        const QString annad = g.value(frmBRein::VN_RYMI, r).trimmed();
        // The first blank key ends the list of lines, so a key further down is not compared.
        if (annad.isEmpty())
            return false;
        if (r != row && annad == v)
            return true;
    }
    return false;
}

// Nothing is shown from here: the result carries codes, status text and whether the cursor is
// held. Some columns also have a default written into the grid, so a call can change the row.
Brottfor profaNotaeiningarreit(SpreadGridModel &g, int col, int row, int newRow, QChar adferd)
{
    Brottfor b;
    const QString gildi = g.value(col, row);
    switch (col) {
    case frmBRein::VN_RYMI:
        if (!erRymi(gildi)) {
            // Leaving a line whose key is still blank for another row gives the line up without a
            // message. A move within the row, or a key with wrong text, gets code 125 and holds
            // the cursor.
            if (newRow != row && audur(gildi))
                b.gefaUpp = true;
            else {
                b.kodar << 125;
                b.haett = true;
            }
        } else if (erRymiTvitekid(g, row, gildi)) {
            b.kodar << 126;
            b.haett = true;
        }
        break;
    case frmBRein::VN_EIGN:
        // One character that reads as a number is required; an empty cell or "12" holds the cursor
        // without any code.
        b.haett = !(erTala(gildi) && gildi.size() == 1);
        break;
    case frmBRein::VN_NOTKUN:
        b.notkunartexti = true;
        break;
    case frmBRein::VN_IBFLAT:
        if (!erTala(gildi) || lesaTolu(gildi) > 7) {
            b.stada = QStringLiteral("Ógild flokkun flatarmáls");
            b.haett = true;
        }
        break;
    case frmBRein::VN_VAEGI:
        // Only the methods E and F fill the weight. When the line's VN_EIGN reads as 0 the weight
        // becomes 0,0 even over a typed value; otherwise a blank one falls through and becomes
        // 1,0. Other methods leave a blank weight blank.
        if (adferd != u'E' && adferd != u'F')
            break;
        if (lesaTolu(g.value(frmBRein::VN_EIGN, row)) == 0) {
            g.setText(col, row, QStringLiteral("0,0"));
            break;
        }
        [[fallthrough]];
    case frmBRein::VN_JARDVEGS:
    case frmBRein::VN_HAEDAR:
        if (audur(gildi))
            g.setText(col, row, QStringLiteral("1,0"));
        break;
    default:
        break;
    }
    return b;
}

bool fullgeraNotaeiningu(SpreadGridModel &g, int row)
{
    if (audur(g.value(frmBRein::VN_RYMI, row)))
        return false;
    // A factor never given counts as one; a typed 0 is the user's and stays 0.
    for (int col : {int(frmBRein::VN_JARDVEGS), int(frmBRein::VN_HAEDAR)}) {
        if (audur(g.value(col, row)))
            g.setText(col, row, QStringLiteral("1,0"));
    }
    double margfeldi = 1;
    // The factors must be filled before this, since a blank cell reads as 0 and would make the
    // product 0. The weight is not filled here, so a blank one does just that. An area of 85.5
    // with factors 1, 1 and 0.95 gives 81.225, stored as 81.2.
    for (int col : {int(frmBRein::VN_FLATARMAL), int(frmBRein::VN_VAEGI), int(frmBRein::VN_JARDVEGS),
                    int(frmBRein::VN_HAEDAR)})
        margfeldi *= lesaTolu(BreytaIKommutolu(g.value(col, row)));
    if (audur(g.value(frmBRein::VN_EFJ, row)))
        g.setText(frmBRein::VN_EFJ, row, QStringLiteral("0"));
    // The cell holds one decimal; its value is the number without trailing zeros.
    QString skipti = QString::number(std::round(margfeldi * 10) / 10, 'f', 1);
    if (skipti.endsWith(QLatin1String(".0")))
        skipti.chop(2);
    // A small negative product such as -0.04 rounds to negative zero, whose sign would otherwise
    // reach the cell.
    if (skipti == QLatin1String("-0"))
        skipti = QStringLiteral("0");
    g.setValue(frmBRein::VN_SKIPTI, row, skipti);
    return true;
}

korvall::Payload notaeiningarfaersla(const SpreadGridModel &g, int row, const QString &byggar)
{
    const Dalkar heiti = dalkar(kNotaeiningar);
    korvall::Payload p;
    // The record follows the column order without gaps, and the building year, which is not in the
    // grid, closes it. Cells are sent by value here, while the other two records send their text
    // after the key.
    for (int c = frmBRein::VN_RYMI; c <= frmBRein::VN_DALKAR; ++c)
        reitur(p, heiti, c, g.value(c, row), notaeiningarreitur(c));
    return p.number(byggar, kByggar);
}

// -- sprBMat -----------------------------------------------------------------------------

Brottfor profaMatsreit(SpreadGridModel &g, int col, int row)
{
    Brottfor b;
    switch (col) {
    case frmBRein::BM_SAMTH:
        if (ErOgiltTvigildi(stafur(g.value(col, row), 0))) {
            b.kodar << 104;
            b.haett = true;
        }
        break;
    case frmBRein::BM_MSTIDAGS:
    case frmBRein::BM_BSTIDAGS:
    case frmBRein::BM_SKODDAGS:
        // A date is only rewritten in full form; it never holds the cursor here.
        lagaDagsetningu(g, col, row);
        break;
    default:
        break;
    }
    return b;
}

korvall::Payload matsfaersla(const SpreadGridModel &g, int row, QChar adferd)
{
    const Dalkar heiti = dalkar(kMat);
    korvall::Payload p;
    p.key(g.value(frmBRein::BM_RYMI, row), heiti(frmBRein::BM_RYMI));
    // The columns between the key and BM_SAMTH are not part of the record. The key itself is taken
    // by value, above.
    for (int c = frmBRein::BM_SAMTH; c <= frmBRein::BM_DALKAR; ++c) {
        if (const korvall::RecordField *svid = matsreitur(c))
            p.number(g.text(c, row), *svid);
        else
            p.key(g.text(c, row), heiti(c));
    }
    // Without a method an empty key is still added, so the record keeps its number of fields.
    return p.key(adferd.isNull() ? QString() : QString(adferd));
}

// -- sprBSkod -----------------------------------------------------------------------------

namespace {

// A quality mark at one place and, when it passes, a condition letter at another.
void gaediOgAstand(Brottfor &b, const QString &gaedi, const QString &astand, bool haettaVidAstand)
{
    // The letter is tested only when the mark passes, so one call adds at most one code. With
    // haettaVidAstand false a wrong letter is reported but does not hold the cursor.
    if (ErOgildGaedi(gaedi)) {
        b.kodar << 102;
        b.haett = true;
    } else if (ErOgiltAstand(astand)) {
        b.kodar << 101;
        b.haett = haettaVidAstand;
    }
}

void tvigildi(Brottfor &b, const QString &t)
{
    if (ErOgiltTvigildi(t)) {
        b.kodar << 104;
        b.haett = true;
    }
}

void gaedi(Brottfor &b, const QString &t)
{
    if (ErOgildGaedi(t)) {
        b.kodar << 102;
        b.haett = true;
    }
}

} // namespace

Brottfor profaSkodunarreit(SpreadGridModel &g, int col, int row, bool bilskur)
{
    Brottfor b;
    const QString v = g.value(col, row);
    if (bilskur) {
        switch (col) {
        case SK_DAGS_B: lagaDagsetningu(g, col, row); break;
        case 9:
        case 11:
        case 12:
        case 13: tvigildi(b, stafur(v, 0)); break;
        case 10:
            // Each of the three places is tested alone, so two wrong ones add code 104 twice. A
            // shorter value passes, since a missing place reads as empty.
            for (int i = 0; i < 3; ++i)
                tvigildi(b, stafur(v, i));
            break;
        case 14: gaedi(b, stafur(v, 0)); break;
        case 15:
        case 16: gaedi(b, v.right(1)); break;
        case 17:
            if (ErOgiltAstandD(stafur(v, 0))) {
                b.kodar << 101;
                b.haett = true;
            }
            break;
        default: break;
        }
        return b;
    }
    switch (col) {
    case SK_DAGS: lagaDagsetningu(g, col, row); break;
    case 8:
    // The mark is the first character and the letter the last: "2A" passes, "5A" gives 102 and
    // "2X" gives 101.
    case 12: gaediOgAstand(b, stafur(v, 0), v.right(1), true); break;
    case 9:
    // The mark stands second here, as in "12B"; the first character is not tested.
    case 10: gaediOgAstand(b, stafur(v, 1), v.right(1), true); break;
    case 11:
    case 13:
    case 17: gaedi(b, stafur(v, 0)); break;
    // The condition letter of these two lets the cursor go on: the line is saved.
    case 14:
    case 15: gaediOgAstand(b, stafur(v, 2), v.right(1), false); break;
    case 16:
        // "999XU": three digits, then the quality mark and the condition letter.
        for (int i = 0; i < 3; ++i) {
            // A wrong digit holds the cursor without a code, and the mark and letter are then left
            // untested. "120+A" passes in full; blanks and missing places are allowed.
            const QString s = stafur(v, i);
            if (!s.isEmpty() && s != QLatin1String(" ") && !(s[0].isDigit() && s[0].unicode() < 128))
                b.haett = true;
        }
        if (!b.haett)
            gaediOgAstand(b, stafur(v, 3), stafur(v, 4), true);
        break;
    default: break;
    }
    return b;
}

void fullgeraSkodun(SpreadGridModel &g, int row, bool bilskur)
{
    const int col = bilskur ? SK_DAGS_B : SK_DAGS;
    // A missing inspection date is replaced by 1 January 1970 in the grid itself, so the record
    // built afterwards carries a date. bilskur must match the layout the row was filled under, as
    // it picks the column.
    if (audur(g.value(col, row)))
        g.setValue(col, row, SmidaDagsetningu(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("1970")));
}

korvall::Payload skodunarfaersla(const SpreadGridModel &g, int row, bool bilskur)
{
    const Dalkar heiti = bilskur ? dalkar(kSkodunB) : dalkar(kSkodun);
    korvall::Payload p;
    p.key(g.value(SK_RYMI, row), heiti(SK_RYMI));
    // Captions and declared fields are both chosen by bilskur; mixing the layouts would name and
    // format the wrong columns.
    for (int c = SK_FYRSTI_SENDUR; c <= SK_DALKAR; ++c) {
        if (const korvall::RecordField *svid = skodunarreitur(c, bilskur))
            p.number(g.text(c, row), *svid);
        else
            p.key(g.text(c, row), heiti(c));
    }
    return p;
}

// -- Locked cells ----------------------------------------------------------------------------

QPoint naestiOlaestiReitur(const SpreadGridModel &g, int col, int row, int newCol, int newRow)
{
    const QPoint nyr(newCol, newRow);
    const int dalkar = g.maxCols(), linur = g.maxRows();
    // A target outside the grid, as when the cursor leaves it, is handed back as it is.
    if (newCol < 1 || newRow < 1 || newCol > dalkar || newRow > linur)
        return nyr;
    const auto lokadur = [&g](int c, int r) { return g.isLocked(c, r) || g.isColHidden(c); };
    // Only a step to the next column or a change of row is redirected; going back or jumping ahead
    // within the row may land on a locked cell. Hidden columns count as locked.
    if (!((newCol == col + 1 || newRow != row) && lokadur(newCol, newRow)))
        return nyr;
    // From the last row the search goes on in row 1.
    const int naestaLina = newRow >= linur ? 1 : newRow + 1;
    int c = newCol, r = newRow;
    // The rest of the row, then the row after it once: a row without an open cell
    // would send every further wrap back to the same row.
    for (int skref = 0; skref <= 2 * dalkar && lokadur(c, r); ++skref) {
        // With 5 columns, a move to column 4 of row 2 and columns 4 and 5 locked, the search tries
        // 5 and then column 2 of row 3: the wrap sets column 1 and the step below moves on at
        // once.
        if (c >= dalkar) {
            c = 1;
            r = naestaLina;
        }
        if (c < dalkar)
            ++c;
    }
    // When no open cell turns up the target is returned unchanged, which the caller takes as
    // nothing to do.
    return lokadur(c, r) ? nyr : QPoint(c, r);
}

void SleppaLaestumReitum(SpreadGrid *grid, int col, int row, int newCol, int newRow)
{
    if (!grid)
        return;
    const QPoint stadur = naestiOlaestiReitur(*grid->gridModel(), col, row, newCol, newRow);
    if (stadur == QPoint(newCol, newRow))
        return;
    // The cursor has already arrived, so it can be moved on at once, with painting held meanwhile.
    if (grid->activeCol() == newCol && grid->activeRow() == newRow) {
        grid->setRedraw(false);
        grid->setActiveCell(stadur.x(), stadur.y());
        grid->setRedraw(true);
        return;
    }
    // The user's key or click has yet to bring the cursor to the cell it aimed at; a
    // move that is cancelled meanwhile leaves it where it was.
    QPointer<SpreadGrid> g(grid);
    // The grid may be gone by the time this runs, hence the QPointer. The target is compared again
    // so that a cursor that has gone elsewhere is not pulled away.
    korvall::deferMove(grid, [g, stadur, newCol, newRow] {
        if (g && g->activeCol() == newCol && g->activeRow() == newRow)
            g->setActiveCell(stadur.x(), stadur.y());
    });
}

} // namespace korvall::usageunits
