/*
 * Ties the number columns of the building table's grids, and the number fields of its description,
 * to the record fields their requests send. Two static tables declare each field with its form at
 * program start. dalkreitur then finds a field by grid and column and lysingarreitur by control
 * name, both for the records and for the code that formats cells and fields. faersluTexti gives
 * the text of a cell in the shape such a record takes.
 */
#include "toflureitir.h"

#include "cellformat.h"
#include "spreadgrid.h"

#include <array>

namespace korvall::buildingtable {

namespace {

using korvall::FieldForm;
using korvall::RecordField;

// The tables keep the address of what declareField returns, so that reference has to stay valid as
// long as they do. The code and the control name are plain ASCII and are read as Latin-1; the
// heading has Icelandic letters and must be read as UTF-8, or "Þak" would come out garbled.
const RecordField *reitur(const char *kodi, const char *heiti, const FieldForm &form, const char *stjorn)
{
    return &korvall::declareField(QString::fromLatin1(kodi), QString::fromUtf8(heiti), form,
                                  {QString::fromLatin1(stjorn)});
}

// The column number has to agree with the column's place in the list that builds the grid, since
// talaReits asks for a field by that number.
struct Dalkreitur
{
    Rodir g;
    int dalkur;
    const RecordField *reitur;
};

// Sizes take no sign but the structures', which go from -999999 to 999999; a share of
// a common space is never below nothing. Decimals as the grids show them, each number
// as many digits before its sign as the grid's column holds.
const FieldForm kFlotur = FieldForm::measure(1, 9999999.9);
// Used for the two room heights and for column 17 of the units, which take two decimals as well.
const FieldForm kHaed = FieldForm::measure(2, 99999.99);
const FieldForm kSkiptarumm = FieldForm::measure(3, 999999.999);
const FieldForm kMannv = FieldForm::number(1, -999999.9, 999999.9);
const FieldForm kFjoldi = FieldForm::whole(0, 999);
const FieldForm kNumer = FieldForm::whole(0, 9999999);

// The forms must stay above this table: objects at file level in one source file are initialised
// in the order they are written, and this one reads them while it is built. A column without an
// entry counts as having no number field; column 3 of sprEignir is one.
const Dalkreitur kDalkar[] = {
    {Rodir::Haed, 3, reitur("613", "Botn flötur m2", FieldForm::measure(1, 999999.9), "sprHaed")},
    {Rodir::Haed, 4, reitur("613", "Brúttó rúmmál m3", FieldForm::measure(1, 999999.9), "sprHaed")},

    {Rodir::Einingar, 6, reitur("614", "Botnflötur", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 7, reitur("614", "Milliflötur", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 8, reitur("614", "Stigar", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 9, reitur("614", "Op", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 10, reitur("614", "Brúttóflötur", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 11, reitur("614", "Flötur sh<1,8", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 12, reitur("614", "Salarh. min", kHaed, "sprEiningar")},
    {Rodir::Einingar, 13, reitur("614", "Salarh. max", kHaed, "sprEiningar")},
    {Rodir::Einingar, 14, reitur("614", "Br. rúmmál", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 15, reitur("614", "Nettóflötur", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 16, reitur("614", "Birt flatarmál", kFlotur, "sprEiningar")},
    {Rodir::Einingar, 17, reitur("614", "Reiknitala skiptarrúmm.", kHaed, "sprEiningar")},
    {Rodir::Einingar, 18, reitur("614", "Skipta- rúmmál", kSkiptarumm, "sprEiningar")},

    {Rodir::Ath, 2, reitur("617", "Línunúmer", FieldForm::whole(0, 64000), "sprAth")},

    // The structures' heads stand under a group's: each named by both where its own
    // alone names several columns.
    {Rodir::Mannv, 2, reitur("713", "Botnplata m³", kMannv, "sprMannv")},
    {Rodir::Mannv, 3, reitur("713", "Botnplata m²", kMannv, "sprMannv")},
    {Rodir::Mannv, 4, reitur("713", "Útveggir m²", kMannv, "sprMannv")},
    {Rodir::Mannv, 5, reitur("713", "Gluggar og dyraop m²", kMannv, "sprMannv")},
    {Rodir::Mannv, 6, reitur("713", "Þak m²", kMannv, "sprMannv")},
    {Rodir::Mannv, 7, reitur("713", "Þakgluggar og op m²", kMannv, "sprMannv")},
    {Rodir::Mannv, 8, reitur("713", "Plötur á fyllingu m² Áætlað", kMannv, "sprMannv")},
    {Rodir::Mannv, 9, reitur("713", "Plötur á fyllingu m² Innslegið", kMannv, "sprMannv")},
    {Rodir::Mannv, 10, reitur("713", "Berandi plötur m² Áætlað", kMannv, "sprMannv")},
    {Rodir::Mannv, 11, reitur("713", "Berandi plötur m² Innslegið", kMannv, "sprMannv")},
    {Rodir::Mannv, 12, reitur("713", "Kaldar plötur m² Áætlað", kMannv, "sprMannv")},
    {Rodir::Mannv, 13, reitur("713", "Kaldar plötur m² Innslegið", kMannv, "sprMannv")},
    {Rodir::Mannv, 14, reitur("713", "Ummál Áætlað", kMannv, "sprMannv")},
    {Rodir::Mannv, 15, reitur("713", "Ummál Innslegið", kMannv, "sprMannv")},
    {Rodir::Mannv, 16, reitur("713", "Rúmmál m³ Brúttó", kMannv, "sprMannv")},
    {Rodir::Mannv, 17, reitur("713", "Rúmmál m³ Skipti", kMannv, "sprMannv")},

    {Rodir::Sumir, 7, reitur("615", "Eignar hlutur", FieldForm::number(4, 0, 999.9999), "sprSumir")},
    {Rodir::Sumir, 8, reitur("615", "Fj. hesta", kFjoldi, "sprSumir")},

    {Rodir::Eignir, 1, reitur("616", "Matsnúmer", kNumer, "sprEignir")},
    {Rodir::Eignir, 2, reitur("616", "Mhl", FieldForm::digits(2), "sprEignir")},
    {Rodir::Eignir, 4, reitur("616", "Heitis númer", kNumer, "sprEignir")},
    {Rodir::Eignir, 6, reitur("616", "Notk.", kFjoldi, "sprEignir")},
    {Rodir::Eignir, 11, reitur("616", "Gfl", FieldForm::digits(1), "sprEignir")},
    {Rodir::Eignir, 12, reitur("616", "Birt flatarmál m²", FieldForm::measure(1, 99999999.9), "sprEignir")},
    {Rodir::Eignir, 14, reitur("616", "Brúttó rúmmál m³", FieldForm::measure(1, 99999999.9), "sprEignir")},
    {Rodir::Eignir, 15, reitur("616", "Skipta hlutfall", FieldForm::number(4, 0, 9999999.9999), "sprEignir")},

    {Rodir::Rlys, 2, reitur("419", "Íbflm", FieldForm::whole(0, 600), "sprRlys")},
    {Rodir::Rlys, 8, reitur("419", "Stofur", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 9, reitur("419", "Herb.", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 10, reitur("419", "Eldhús.", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 11, reitur("419", "Geymsl.", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 12, reitur("419", "Þv.hús.", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 13, reitur("419", "Baðhrb..", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 14, reitur("419", "Baðkar", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 15, reitur("419", "Sturta", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 16, reitur("419", "Klósett", kFjoldi, "sprRlys")},
    {Rodir::Rlys, 17, reitur("419", "Vaskar", kFjoldi, "sprRlys")},
};

struct Lysingarreitur
{
    const char *stjorn;
    const RecordField *reitur;
};

// The counts are whole numbers without a sign; the year is the four digits of its mask
// (the register's "0" for no year too).
const FieldForm kTalning = FieldForm::whole(0, 2147483647);
// The names are the object names byggjaFlipa gives the controls, so renaming a control means
// renaming it here too. The year has a digits form, as its control is a masked field, while the
// counts are whole numbers.
const Lysingarreitur kLysing[] = {
    {"txtIFjhaed", reitur("418", "Heildarfjöldi hæða", kTalning, "txtIFjhaed")},
    {"txtIFjkjal", reitur("418", "Þar af fjöldi kjallarahæða", kTalning, "txtIFjkjal")},
    {"txtIFjser", reitur("418", "Fj.séreigna", kTalning, "txtIFjser")},
    {"txtIFjib", reitur("418", "Fj.íbúða", kTalning, "txtIFjib")},
    {"txtPByggar", reitur("418", "Byggingarár", FieldForm::digits(4, true), "txtPByggar")},
    {"txtILyftur", reitur("418", "Lyftur", kTalning, "txtILyftur")},
};

} // namespace

const RecordField *dalkreitur(Rodir g, int dalkur)
{
    // Asked for every number cell of every row a record or a workbook's check builds.
    constexpr int kBreidd = 19; // columns 1 to 18
    using Tafla = std::array<std::array<const RecordField *, kBreidd>, size_t(Rodir::Rlys) + 1>;
    // Filled on the first call and kept, so later calls only index. The empty braces start every
    // pointer as nullptr, which is what columns without an entry go on giving. The array's size
    // takes Rodir::Rlys as the last grid of the enum, so a grid added after it needs that bound
    // moved.
    static const Tafla tafla = [] {
        Tafla t{};
        for (const Dalkreitur &d : kDalkar)
            t[size_t(d.g)][size_t(d.dalkur)] = d.reitur;
        return t;
    }();
    // Columns 0 and 19 both give nullptr rather than reading outside the row. The grid itself is
    // not checked, so g has to be one of the enum's values.
    return dalkur > 0 && dalkur < kBreidd ? tafla[size_t(g)][size_t(dalkur)] : nullptr;
}

const RecordField &lysingarreitur(const QString &stjorn)
{
    // An unknown name stops a debug build at the assertion below. Where assertions are compiled
    // out the first entry is returned, so the caller has a valid reference in either case.
    for (const Lysingarreitur &l : kLysing)
        if (stjorn == QLatin1String(l.stjorn))
            return *l.reitur;
    Q_ASSERT_X(false, "lysingarreitur", "no such field");
    return *kLysing[0].reitur;
}

QString faersluTexti(const SpreadGrid *grid, int dalkur, int rod)
{
    // A copy of the cell's format, so dropping the grouping below leaves the grid's own display as
    // it is.
    korvall::CellFormat f = grid->format(dalkur, rod);
    if (f.kind != korvall::CellKind::Number && f.kind != korvall::CellKind::Integer)
        return grid->text(dalkur, rod);
    // As the cell's editor shows it: the grouping left out.
    f.thousands = false;
    const QString gildi = grid->value(dalkur, rod);
    // The value is formatted anew rather than having its grouping signs cut out of the shown text,
    // which would need to know which sign the cell groups by. Without a value there is nothing to
    // format, and the shown text goes out unchanged.
    return gildi.isEmpty() ? grid->text(dalkur, rod) : korvall::cell::displayText(f, gildi);
}

} // namespace korvall::buildingtable
