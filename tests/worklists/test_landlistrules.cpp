// The land-parcel list's rules without its window: what each request carries, what
// each mode and fill shows, which rows the filters hide, how the stored filter
// choices read, a reply line read once into its record, and the change right asked
// of the fake server.
#include "vlandfixture.h"

#include "ansi.h"
#include "changeright.h"
#include "colors.h"
#include "faerslur.h"
#include "frmvland.h"
#include "landbeidnir.h"
#include "landgrid.h"
#include "landlisti.h"
#include "landlistpayload.h"
#include "landlistshow.h"
#include "landrowwriter.h"
#include "landsearchline.h"
#include "listcolumns.h"
#include "leitarbeidnir.h"
#include "listdate.h"
#include "parcelcomments.h"
#include "siursettings.h"
#include "spreadgrid.h"

#include <QPushButton>

#include <functional>

using korvall::CategoryBox;
using korvall::LandFilter;
using korvall::LandFilterRow;
using korvall::ParcelTypes;
using korvall::SpreadGrid;

namespace {

// ---------------------------------------------------------------- payloads

TEST(LandListRules, PayloadsOfEachRequest)
{
    struct Case
    {
        const char *name;
        korvall::Payload payload;
        const char *expected;
    };
    // The expected texts fix the field order and the semicolon after the last field. A location
    // search sends its term twice, except when it continues: then the second field is the key of
    // the last row. A number search trims the number and sends a single blank in second place.
    // Unset bounds go out as empty fields, so the later fields keep their positions.
    const Case cases[] = {
        {"working data", LandListPayload::workList("321", 321), "321;321;"},
        {"own deliveries", LandListPayload::workList("0", 321), "0;321;"},
        {"delivered data: the bounds' parts before ':'",
         LandListPayload::deliveredData("0", 321, "1000-01: Kópavogur", "1400-01: Hafnarfjörður", "|1|0", 4),
         "0;321;1000-01;1400-01;|1|0;4;"},
        {"delivered data, nothing stored", LandListPayload::deliveredData("0", 321, "", "", " ", 2),
         "0;321;;; ;2;"},
        {"location key", LandListPayload::search("1000*", LEITA_STADGREINI, "ignored"), "1000*;1000*;"},
        {"location key continued after the last row",
         LandListPayload::search(kMeiraTexti, LEITA_STADGREINI, "1000-01   001234"), "&&&&&&;1000-01   001234;"},
        {"number, trimmed", LandListPayload::search(" 123456 ", LEITA_NUMERI, "ignored"), "123456; ;"},
        {"state and comments", LandListPayload::parcel("234567"), "234567;"},
        {"attachments", LandListPayload::attachments("234567"), "0;234567;%;2;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.payload.toString(), QString::fromUtf8(c.expected)) << c.name;
}

// ---------------------------------------------------------------- modes and fills

TEST(LandListRules, WhatEachModeShows)
{
    using C = LandModeShow::Change;
    struct Case
    {
        const char *name;
        LandModeShow show;
        // Keep is an answer of its own beside Show and Hide. Comparing the exact value catches a
        // mode that starts to hide something it should leave untouched.
        C period, deliveredLabel, range, filterLabels, statusFrame;
        const char *meira;
        bool enableMeira;
        // No value for own deliveries: that mode makes no decision about the comments, which is
        // different from false.
        std::optional<bool> comments;
    };
    const Case cases[] = {
        {"working data", LandModeShow::forMode(kVinnugogn), C::Hide, C::Hide, C::Hide, C::Hide, C::Keep, "M&eira",
         false, false},
        {"delivered data", LandModeShow::forMode(kAfhentGogn), C::Show, C::Show, C::Show, C::Keep, C::Keep,
         "Afh.gögn", false, true},
        {"register search", LandModeShow::forMode(kLeit), C::Hide, C::Hide, C::Hide, C::Hide, C::Hide, "M&eira",
         true, false},
        {"own deliveries", LandModeShow::forOwnDeliveries(), C::Hide, C::Hide, C::Hide, C::Hide, C::Keep, "",
         false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.show.period, c.period);
        EXPECT_EQ(c.show.deliveredLabel, c.deliveredLabel);
        EXPECT_EQ(c.show.range, c.range);
        EXPECT_EQ(c.show.filterLabels, c.filterLabels);
        EXPECT_EQ(c.show.statusFrame, c.statusFrame);
        EXPECT_EQ(c.show.meiraText, QString::fromUtf8(c.meira));
        // The tip and the text must be set or left empty together; own deliveries is the case
        // where both are empty.
        EXPECT_EQ(c.show.meiraTip.isEmpty(), c.show.meiraText.isEmpty());
        EXPECT_EQ(c.show.enableMeira, c.enableMeira);
        EXPECT_EQ(c.show.comments, c.comments);
    }
}

TEST(LandListRules, ColumnsOfEachFill)
{
    // Turns the flags into column numbers so that a failure names the columns. Columns count from
    // 1, so index 0 is skipped, and the scan stops before Landnr; a flag on Landnr or a later
    // column would go unnoticed here.
    auto hidden = [](const LandColumnsHidden &h) {
        QList<int> out;
        for (int c = 1; c < LandCol::Landnr; ++c)
            if (h[size_t(c)])
                out << c;
        return out;
    };
    // The first argument decides whether Status is shown and the second whether Ratio is. The four
    // combinations below prove that neither flag affects the other's column.
    EXPECT_EQ(hidden(workListColumns(false, false)), (QList<int>{LandCol::Status, LandCol::Ratio}));
    EXPECT_EQ(hidden(workListColumns(false, true)), QList<int>{LandCol::Status});
    EXPECT_EQ(hidden(workListColumns(true, true)), QList<int>{});
    EXPECT_EQ(hidden(workListColumns(true, false)), QList<int>{LandCol::Ratio});
    // The search fill takes no flags: its hidden columns are a fixed set, listed in ascending
    // order because the helper scans from left to right.
    EXPECT_EQ(hidden(searchColumns()), (QList<int>{3, 6, 10, 11, 16}));
}

TEST(LandListRules, HeadingsAndLabelsNameTheFilters)
{
    const QList<CategoryBox> all{{"ESK", true}, {"EYL", true}, {"ANN", true}};
    const QList<CategoryBox> some{{"ESK", true}, {"EYL", false}, {"ANN", true}};
    ParcelTypes noFarms;
    noFarms.jardir = false;
    struct Case
    {
        const char *name;
        LandFilterMarks marks;
        const char *categoryHead, *categoryLabel, *usageHead, *typesLabel;
    };
    // A filter that hides nothing must look the same as no filter, so the first two cases expect
    // identical texts. Once a box is cleared the heading gets a star, which replaces the point in
    // "Fl." but is added after "Notkun", and the label lists the boxes still ticked instead of
    // "Allir" or "Allar".
    const Case cases[] = {
        {"not delivered data", LandFilterMarks::none(), "Fl.", "Valdir flokkar : Allir", "Notkun",
         "Valdar landeignir : Allar"},
        {"every box ticked", LandFilterMarks::of(all, ParcelTypes()), "Fl.", "Valdir flokkar : Allir", "Notkun",
         "Valdar landeignir : Allar"},
        {"some cleared", LandFilterMarks::of(some, noFarms), "Fl*", "Valdir flokkar : ESK, ANN", "Notkun*",
         "Valdar landeignir : Íbúðarlóðir, Atvinnulóðir, Sumarhúsalóðir"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.marks.categoryHead, QString::fromUtf8(c.categoryHead));
        EXPECT_EQ(c.marks.categoryLabel, QString::fromUtf8(c.categoryLabel));
        EXPECT_EQ(c.marks.usageHead, QString::fromUtf8(c.usageHead));
        EXPECT_EQ(c.marks.typesLabel, QString::fromUtf8(c.typesLabel));
    }
}

// ---------------------------------------------------------------- filters judge records

TEST(LandListRules, FiltersJudgeARowsRecord)
{
    // Only ESK is ticked. The row's category is trimmed before it is looked up, so " EYL " is
    // hidden, while "NYL" matches no box and therefore stays visible.
    LandFilter categories;
    categories.categories = {{"ESK", true}, {"EYL", false}, {"ANN", false}, {"", false}};
    // Usage is compared as a decimal number: 19 still counts as residential, but 19.5 already
    // falls among the commercial ones cleared here. Cutting off the decimals would wrongly keep
    // that row.
    LandFilter types;
    types.types.idnadur = false;
    types.types.jardir = false;
    // The bounds carry names after the colon, yet rows are compared by the key alone. The upper
    // bound is inclusive: 1400-01 stays while 8000-01 goes.
    LandFilter range;
    range.range = korvall::MunicipalityRange{"1000-01: Kópavogur", "1400-01: Hafnarfjörður"};
    LandFilter status;
    status.status = QList<bool>{false, false, false, false};
    // Clears just the fourth box. A "kvd" row in magenta stays visible under it, so the colour
    // takes part in choosing the box and the icon alone is not enough.
    LandFilter onlyKvd;
    onlyKvd.status = QList<bool>{true, true, true, false};
    const LandFilter none;

    struct Case
    {
        const char *name;
        // A reference, so the filters above have to be declared before the table and live as long
        // as it does.
        const LandFilter &filter;
        // Filled in the order municipality key, icon, usage, category, magenta. Cases that leave
        // out the fifth value mean a row that is not magenta.
        LandFilterRow row;
        bool hidden;
    };
    const Case cases[] = {
        {"a ticked category", categories, {"1000-01", "", "15", "ESK"}, false},
        {"a cleared category", categories, {"1000-01", "", "15", " EYL "}, true},
        {"no category counts as ANN", categories, {"1000-01", "", "15", ""}, true},
        {"an unknown category", categories, {"1000-01", "", "15", "NYL"}, false},
        {"residential kept", types, {"1000-01", "", "19", ""}, false},
        {"commercial cleared", types, {"1000-01", "", "19.5", ""}, true},
        {"farm cleared", types, {"1000-01", "", "75", ""}, true},
        {"no usage number is never filtered", types, {"1000-01", "", "x", ""}, false},
        {"inside the range", range, {"1400-01", "", "15", ""}, false},
        {"below the range", range, {"0000-00", "", "15", ""}, true},
        {"above the range", range, {"8000-01", "", "15", ""}, true},
        {"status: with the district magistrate", status, {"1000-01", "sysl", "15", ""}, true},
        {"status: rejected", status, {"1000-01", "kvdfra", "15", ""}, true},
        {"status: magenta text", status, {"1000-01", "Bygg", "15", "", true}, true},
        {"status: plain kvd", status, {"1000-01", "kvd", "15", ""}, true},
        {"status: built is never hidden", status, {"1000-01", "Bygg", "15", ""}, false},
        {"status: kvd in magenta is the land office's", onlyKvd, {"1000-01", "kvd", "15", "", true}, false},
        {"no filter", none, {"0000-00", "sysl", "75", "EYL", true}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(korvall::hidesRow(c.row, c.filter), c.hidden) << c.name;
}

// ---------------------------------------------------------------- stored choices

TEST(LandListRules, StoredParcelTypesReadAsTheDialogWroteThem)
{
    struct Case
    {
        const char *stored;
        const char *read; // as stored back
    };
    // Anything unreadable falls back to ticked, so a damaged setting shows too many parcels rather
    // than hiding some. Fields beyond the fourth are ignored. The short forms differ: "0|1" sets
    // the first two and leaves the rest ticked, but "1|0|1" reads as all four ticked.
    const Case cases[] = {
        {"1|1|1|1", "1|1|1|1"}, {"1|0|1|0", "1|0|1|0"}, {"0|1", "0|1|1|1"},     {"1|0|1", "1|1|1|1"},
        {"1", "1|1|1|1"},       {"a|b|c|d", "1|1|1|1"}, {"", "1|1|1|1"},         {"0|0|0|0|1", "0|0|0|0"},
    };
    // Reads and writes back in one go, so the expected text also fixes the form in which the
    // choice is stored again.
    for (const Case &c : cases)
        EXPECT_EQ(SiurSettings::textOf(SiurSettings::typesOf(QString::fromUtf8(c.stored))), QString::fromUtf8(c.read))
            << c.stored;
}

TEST(LandListRules, StoredCategoryMarksTickTheServersBoxesInOrder)
{
    struct Case
    {
        const char *marks;
        int box;
        std::optional<bool> tick;
    };
    // The marks begin with a separator, so box numbers count from 1: in "|1|0|1" box 2 is the 0. A
    // lone "1" without the separator holds nothing for box 1. No value means nothing usable is
    // stored for that box, which a caller must not take for a cleared one.
    const Case cases[] = {
        {"|1|0|1", 1, true}, {"|1|0|1", 2, false}, {"|1|0|1", 3, true}, {"|1|0|1", 4, std::nullopt},
        {" ", 1, std::nullopt}, {"1", 1, std::nullopt}, {"|x|0", 1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SiurSettings::storedTick(QString::fromUtf8(c.marks), c.box), c.tick) << c.marks << " " << c.box;
    // The writing side has to produce the leading separator that storedTick() counts on; without
    // it the marks would be read one box off.
    EXPECT_EQ(SiurSettings::marksOf({{"ESK", true}, {"EYL", false}}), "|1|0");
}

TEST(LandListRules, RangeLabelAndBounds)
{
    EXPECT_EQ(SiurSettings::rangeLabel("0000-00: Reykjavík", "1000-01: Kópavogur"),
              "0000-00: Reykjavík til og með 1000-01: Kópavogur");
    // Without stored bounds the label falls back to the full range. The two blanks before "til"
    // belong to the expected text.
    EXPECT_EQ(SiurSettings::rangeLabel("", ""), "0000-00  til og með 8999-99");
    EXPECT_EQ(SiurSettings::boundOf(" 1000-01 : Kópavogur"), "1000-01");
}

// ---------------------------------------------------------------- lines read once

TEST(LandListRules, DatesAsTheListShowsThem)
{
    // Year-first and day-first dates are both accepted and shown year first, so "05.03.2024" is 5
    // March. A time after the date is dropped. A two-digit year, a year below 1000 or a day that
    // doesn't exist gives an empty text, not the field as sent.
    const std::pair<const char *, const char *> cases[] = {
        {"2024-03-05", "2024/03/05"}, {"2024/3/5", "2024/03/05"}, {"20240305", "2024/03/05"},
        {"05.03.2024", "2024/03/05"}, {" 2024-03-05 10:22", "2024/03/05"}, {"2023-02-30", ""},
        {"ekki", ""}, {"", ""}, {"05.03.24", ""},
        // Days of the calendar, leap years by its rule, and white space around the date.
        {"2024-02-29", "2024/02/29"}, {"2023-02-29", ""}, {"1900-02-29", ""}, {"2000-02-29", "2000/02/29"},
        {"2024-04-31", ""}, {"2024-13-01", ""}, {"2024-00-10", ""}, {"0999-01-01", ""}, {"29.02.2023", ""},
        {" \t2024-03-05\u00a0", "2024/03/05"}, {"2024-03-05   ", "2024/03/05"},
    };
    for (const auto &[field, shown] : cases)
        EXPECT_EQ(korvall::listDate(QString::fromUtf8(field)), QString::fromUtf8(shown)) << field;
}

TEST(LandListRules, ASearchLineIsReadOnceIntoItsRecord)
{
    vland::Search s;
    s.lot = "  001234";
    s.status = " 12 ";
    const LandSearchLine line = LandSearchLine::fromLine(s.line());
    // The key joins the municipality key and the lot with one blank and keeps the lot's own two,
    // which makes three blanks in all. A search continued after the last row sends a key of this
    // form, so trimming the lot here would change the position asked for.
    EXPECT_EQ(line.key(), "1000-01   001234") << "the lot as sent";
    EXPECT_EQ(line.lot, "001234");
    EXPECT_EQ(line.landnr, "123456");
    EXPECT_EQ(line.shownLandnr, "L123456");
    EXPECT_EQ(line.muniName, "Kópavogur");
    EXPECT_EQ(line.status, "12");
    EXPECT_EQ(line.name + ' ' + line.number, "Álfhólsvegur 12");
    // Tests for null and not just for empty: a field the line doesn't reach can be told apart from
    // one that was sent empty.
    EXPECT_TRUE(LandSearchLine::fromLine("1000;01").landnr.isNull()) << "a short line has no later fields";
}

// The filters judge a work-list row while the list fills (the record its line gives)
// and again later from the grid: both must see the same row.
TEST(LandListRules, AWorkRowsRecordIsWhatTheGridThenShows)
{
    // Three rows chosen to strain the two readings: a plain one, one whose status turns it magenta
    // and whose category has a leading blank, and one with an unreadable status, no usage and a
    // two-digit municipality.
    vland::Work plain, magenta, odd;
    magenta.landnr = "234567";
    magenta.status = "5";
    magenta.category = " EYL";
    odd.landnr = "345678";
    odd.status = "x";
    odd.usage = "";
    odd.muni = "10";
    SpreadGrid grid;
    korvall::setUpLandGrid(&grid);
    korvall::LandRowWriter writer(&grid);
    // Made after the grid is set up, because the block takes its width from the grid's column
    // count.
    korvall::SpreadGridModel::RowBlock block(grid.maxCols());
    QList<LandFilterRow> records;
    for (const vland::Work &w : {plain, magenta, odd}) {
        korvall::LandRowWriter::WorkLineFacts facts;
        // One call does both jobs: it adds the row's cells to the block and fills facts with the
        // record the filters judge, before the grid holds any of the rows.
        writer.addWorkRow(block, w.line(), &facts);
        records << facts.filterRow;
        EXPECT_EQ(facts.municipalityName, "Kópavogur");
    }
    grid.appendRows(std::move(block));
    ASSERT_EQ(grid.maxRows(), 3);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const LandFilterRow fromGrid = korvall::landFilterRow(grid, r);
        // Grid rows count from 1 and the records from 0, so row 1 is compared with records[0].
        const LandFilterRow &read = records[r - 1];
        EXPECT_EQ(read.muniKey, fromGrid.muniKey);
        EXPECT_EQ(read.icon, fromGrid.icon);
        EXPECT_EQ(read.usage, fromGrid.usage);
        EXPECT_EQ(read.category, fromGrid.category);
        EXPECT_EQ(read.magenta, fromGrid.magenta);
    }
    // The loop above would also pass if both readings were wrong in the same way. These fixed
    // values rule that out for the colour and for the key, where "10" is kept as sent and not
    // padded to four digits.
    EXPECT_TRUE(records[1].magenta);
    EXPECT_EQ(records[2].muniKey, "10-01");
}

// The list reads its reply lines as bytes, widened and split in one pass: each row is
// the one the same line read as text gives, wherever its upper-half characters,
// separators and end fall among the bytes taken together.
TEST(LandListRules, AWorkLineReadAsBytesIsTheLineReadAsText)
{
    // Holds the 128 byte values from 0x80 to 0xFF. The counter is an int because a one-byte
    // counter could never pass 0xFF and the loop wouldn't end.
    QByteArray upper;
    for (int b = 0x80; b <= 0xFF; ++b)
        upper += char(b);
    QList<QByteArray> lines;
    // Each round moves the run of upper bytes one position further, so over 16 rounds it starts at
    // 16 successive offsets. Area, date, status and back vary as well, which also shifts the
    // separators after them.
    for (int shift = 0; shift < 16; ++shift) {
        vland::Work w;
        w.category = QString(shift, u'x') + u'@';
        w.area = shift % 2 ? "812,5" : "812.5";
        w.date = shift % 3 ? "2024-03-05" : "05.03.2024";
        w.status = QString::number(shift);
        w.back = QString::number(15 - shift);
        // The upper bytes replace the '@' only after toAnsi(), so the line contains them exactly,
        // whatever a conversion from text would have made of them.
        lines << korvall::toAnsi(w.line()).replace('@', upper);
    }
    // Lines that end early: one in the third field, one after a few fields with upper bytes among
    // them, and an empty one. They still have to give a row each, so 19 rows are expected: 16 from
    // the loop and these three.
    lines << "1000;01;L12" << "1000;01;L123;123456;\xcd\xfe;G" << "";
    SpreadGrid asText, asBytes;
    korvall::setUpLandGrid(&asText);
    korvall::setUpLandGrid(&asBytes);
    korvall::LandRowWriter textWriter(&asText), bytesWriter(&asBytes);
    korvall::SpreadGridModel::RowBlock textRows(asText.maxCols()), bytesRows(asBytes.maxCols());
    for (const QByteArray &line : lines) {
        textWriter.addWorkRow(textRows, korvall::fromAnsi(line));
        bytesWriter.addWorkRow(bytesRows, QByteArrayView(line));
    }
    asText.appendRows(std::move(textRows));
    asBytes.appendRows(std::move(bytesRows));
    ASSERT_EQ(asBytes.maxRows(), int(lines.size()));
    for (int r = 1; r <= asText.maxRows(); ++r) {
        SCOPED_TRACE(r);
        for (int c = 1; c <= asText.maxCols(); ++c) {
            EXPECT_EQ(asBytes.value(c, r), asText.value(c, r)) << "column " << c;
            // Comparing two QStrings treats null and empty as equal, so the line above can't see
            // the difference; this one does.
            EXPECT_EQ(asBytes.value(c, r).isNull(), asText.value(c, r).isNull()) << "column " << c;
        }
        EXPECT_EQ(asBytes.foreColor(1, r), asText.foreColor(1, r));
        EXPECT_EQ(asBytes.backColor(1, r), asText.backColor(1, r));
    }
    // Fixed values, in case both readings share an error. Row 4 comes from shift 3, so three x's
    // stand before the upper characters; row 2 comes from shift 1, whose area was sent as "812,5".
    EXPECT_EQ(asBytes.value(LandCol::Category, 4), QString(3, u'x') + korvall::fromAnsi(upper));
    EXPECT_EQ(asBytes.value(LandCol::Area, 2), "812.5") << "a decimal comma read as a point";
}

// The number cells of a work-list row hold the value with a decimal point: the first
// decimal comma of a field without a point becomes one; the line's other fields, which
// other cells show as sent, keep theirs.
TEST(LandListRules, AWorkRowsNumbersAreShownWithADecimalPoint)
{
    // The field is not checked for being a number: "ekki,tala" gets its point too. "1.234,5"
    // already has one and stays as it is, and in "1,2,3" only the first comma changes. Blanks
    // around the value are removed.
    const struct
    {
        const char *sent;
        const char *shown;
    } cases[] = {{"812,5", "812.5"}, {"812.5", "812.5"}, {"1.234,5", "1.234,5"}, {"1,2,3", "1.2,3"},
                 {" 12,5 ", "12.5"}, {"ekki,tala", "ekki.tala"}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        vland::Work w;
        w.area = w.ratio = w.dud = QString::fromUtf8(c.sent);
        // The control: a comma in a field that is no number has to survive in both rows.
        w.category = "A,B";
        SpreadGrid grid;
        korvall::setUpLandGrid(&grid);
        korvall::LandRowWriter writer(&grid);
        korvall::SpreadGridModel::RowBlock block(grid.maxCols());
        // Row 1 is read from bytes and row 2 from text, so the loop below holds both ways of
        // reading to the same rule.
        writer.addWorkRow(block, QByteArrayView(korvall::toAnsi(w.line())));
        writer.addWorkRow(block, w.line());
        grid.appendRows(std::move(block));
        for (int r = 1; r <= 2; ++r) {
            for (int col : {int(LandCol::Area), int(LandCol::Ratio), int(LandCol::Dud)}) {
                EXPECT_EQ(grid.value(col, r), QString::fromUtf8(c.shown)) << "row " << r << " column " << col;
                // !*c.shown is true only for the empty expected text, so an empty number field
                // must give a null cell and the others must not.
                EXPECT_EQ(grid.value(col, r).isNull(), !*c.shown) << "row " << r << " column " << col;
            }
            EXPECT_EQ(grid.value(LandCol::Category, r), "A,B") << "row " << r;
        }
    }
}

// ---------------------------------------------------------------- street names

TEST(LandListRules, AStreetNameBatchLeavesOutTheNamesTheListHolds)
{
    auto name = [](const char *heiti, const char *landnr, const char *heinum) {
        Heitalina h;
        h.Heiti = heiti;
        h.Landnr = landnr;
        h.Heinum = heinum;
        return h;
    };
    // The key is made of the Landnr and the Heinum, not the street name. "Sandvegur 1" with 600002
    // is therefore new although its name and Landnr are already held.
    QSet<QString> held{heitiLykill("200101", "600001")};
    const QList<Heitalina> batch{name("Sandvegur 1", "200101", "600001"), name("Sandvegur 1", "200101", "600002"),
                                 name("Sandvegur 3", "200102", "600003"), name("Sandvegur 3", "200102", "600003")};
    QStringList kept;
    for (const Heitalina &h : nyHeiti(batch, held))
        kept << h.Heinum;
    EXPECT_EQ(kept, (QStringList{"600002", "600003"}));
    // nyHeiti() adds the keys it lets through to the set it is given: one held before plus two new
    // ones makes three. That is also how the second 600003 of the same batch is dropped, and why a
    // later batch must be given the same set.
    EXPECT_EQ(held.size(), 3);
}

// ---------------------------------------------------------------- services against the fake server

class ListServices : public vland::ListTest
{
};

TEST_F(ListServices, TheChangeRightOfEachFlowAsksWhatItsRuleSays)
{
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;123456;").result(1);
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;234567;").result(1);
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;345678;").result(1);
    // The three parcels all have the right and differ in state: 123456 is W/SAL, the request for
    // 234567 fails, and 345678 is free. Parcel 999999 is left unscripted and stands for one
    // without the right.
    server.on(311, "123456;").reply({"W;SAL;"});
    server.on(311, "234567;").sql(-1);
    server.on(311, "345678;").reply({"A;ESK;"});
    struct Case
    {
        const char *name;
        // A function and not a ready result, so that the question is asked after clearLog() and
        // its requests are logged under its own case.
        std::function<int()> ask;
        int right; // -1: none (the global keeps its value)
        QStringList requests;
    };
    const auto rightOf = [](const char *landnr) {
        return QStringLiteral("114\t0\t321;KORVALL;BREYTA_STOFNHLUTA;L;%1;").arg(QLatin1String(landnr));
    };
    // The request lists prove the order as well as the answer. A selection asks for the right
    // first and for the state only if the right is there, so 999999 costs one request.
    // takingNotOffered() answers the other way round: 1 means no offer, which is also its answer
    // when the state can't be read.
    const Case cases[] = {
        {"work list, blank first row", [] { return ParcelChangeRight::forWorkList("  ").value_or(-1); }, -1, {}},
        {"work list, a leading non-digit removed",
         [] { return ParcelChangeRight::forWorkList(" L123456 ").value_or(-1); }, 1, {rightOf("123456")}},
        {"search, blank first row", [] { return int(ParcelChangeRight::forSearch("")); }, 0, {}},
        {"search", [] { return int(ParcelChangeRight::forSearch("L345678")); }, 1, {rightOf("345678")}},
        {"selection without the right", [] { return int(ParcelChangeRight::forSelection("999999")); }, 0,
         {rightOf("999999")}},
        {"selection, state W/SAL withdraws it", [] { return int(ParcelChangeRight::forSelection("123456")); }, 0,
         {rightOf("123456"), "311\t40\t123456;"}},
        {"selection, an unknown state withdraws it", [] { return int(ParcelChangeRight::forSelection("234567")); },
         0, {rightOf("234567"), "311\t40\t234567;"}},
        {"selection, a free parcel", [] { return int(ParcelChangeRight::forSelection("345678")); }, 1,
         {rightOf("345678"), "311\t40\t345678;"}},
        {"hub of a yellow row: no offer, nothing asked",
         [] { return int(ParcelChangeRight::takingNotOffered("345678", true)); }, 1, {}},
        {"hub of a free parcel: offered", [] { return int(ParcelChangeRight::takingNotOffered("345678", false)); },
         0, {"311\t40\t345678;"}},
        {"hub with an unknown state: no offer",
         [] { return int(ParcelChangeRight::takingNotOffered("234567", false)); }, 1, {"311\t40\t234567;"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearLog();
        EXPECT_EQ(c.ask(), c.right);
        EXPECT_EQ(requestsExcept({}), c.requests);
    }
}

TEST_F(ListServices, TheListWindowsButtonFollowsWhicheverGridASearchFilled)
{
    server.on(646).reply({vland::Search().line()});
    server.on(114, "321;KORVALL;BREYTA_STOFNHLUTA;L;123456;").result(1);
    server.on(114, "321;KORVALL;NYLODTAKKI;L;0;").result(1);
    frmVLand *list = frmVLand::instance();
    // Disabled beforehand, so that finding it enabled later can only be the work of the fill.
    list->butStofnhl()->setEnabled(false);
    SpreadGrid other;
    korvall::setUpLandGrid(&other, true);
    // Fills a grid that does not belong to the list window. The change right found for its first
    // row must still reach the window's button and the global gMaBreyta.
    FyllaLandeignalista(&other, "123456", nullptr, LEITA_NUMERI);
    EXPECT_EQ(other.value(LandCol::Landnr, 1), "123456");
    EXPECT_EQ(gMaBreyta, 1);
    EXPECT_TRUE(list->butStofnhl()->isEnabled());
    // The window is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the button would appear along with its window.
    EXPECT_TRUE(list->butStofnhl()->isVisibleTo(list)) << "shown to holders of NYLODTAKKI";
}

TEST_F(ListServices, CommentsAsTheListShowsThem)
{
    // The second line has no closing semicolon and its text must still be read. Each comment is
    // written as date, name and text with ". " after it, so the joined text ends in a blank.
    server.on(751, "234567;").reply({"05.03.2024;jon;Vantar teikningu;", "06.03.2024;gunna;Komið"});
    server.on(751, "345678;").reply({});
    server.on(751, "456789;").sql(-1);
    EXPECT_EQ(SaekjaAthugasemdir("234567"), "05.03.2024, jon : Vantar teikningu. 06.03.2024, gunna : Komið. ");
    EXPECT_EQ(SaekjaAthugasemdir("345678"), "");
    EXPECT_EQ(SaekjaAthugasemdir("456789"), std::nullopt) << "a failed request is no empty list";
    // Exactly one request per parcel, the failed one included: a failure is reported and not tried
    // again.
    EXPECT_EQ(requestsOf(751), (QStringList{"751\t40\t234567;", "751\t40\t345678;", "751\t40\t456789;"}));
}

// ---------------------------------------------------------------- texts of a long list

class ListTexts : public vland::ListTest
{
};

// A list's cells are strings over the texts it was loaded with; whatever is taken
// from the grid is a string of its own, sound after the list and its window are gone.
TEST_F(ListTexts, WhatIsTakenFromTheGridOutlivesTheListAndItsWindow)
{
    QStringList lines;
    // The numbers run from 100000 without gaps, which lets a value be traced to its row: row 2999
    // comes from i = 2998 and so holds 102998.
    for (int i = 0; i < 3000; ++i) {
        vland::Work w;
        w.landnr = QString::number(100000 + i);
        w.usage = QString::number(i % 90);
        lines << w.line();
    }
    // Meant for one request only, so that the rounds below can script a different list under the
    // same number.
    server.on(193).once().reply(lines);
    frmVLand *w = frmVLand::instance();
    SpreadGrid *grid = w->sprLand();
    SaekjaLandeignalista(grid, "321", LISTA_VINNUGOGN, 0);
    ASSERT_EQ(grid->maxRows(), 3000);
    // Taken while the window is still loaded. After unloadWindow() the grid pointer must not be
    // used again, which is why the rounds below fetch the window anew through instance().
    const QString name = grid->value(LandCol::Name, 2999);
    const QString landnr = grid->text(LandCol::Landnr, 2999);
    const QString muni = grid->value(LandCol::MuniName, 1);
    frmVLand::unloadWindow();
    // The list's storage goes with the window; new lists take its place.
    for (int round = 0; round < 3; ++round) {
        QStringList other;
        for (int i = 0; i < 3000; ++i) {
            vland::Work x;
            x.landnr = QString::number(900000 + i);
            other << x.line().replace("Álfhólsvegur", "Xxxxxxxxxxxx");
        }
        server.on(193).once().reply(other);
        SaekjaLandeignalista(frmVLand::instance()->sprLand(), "321", LISTA_VINNUGOGN, 0);
        frmVLand::unloadWindow();
    }
    EXPECT_EQ(name, "Álfhólsvegur 12");
    EXPECT_EQ(landnr, "102998");
    EXPECT_EQ(muni, "Kópavogur");
}

} // namespace
