// Leaving a field of the building-part window writes the record, with the values some
// fields derive and the checks some make.
#include "buildingpartfixture.h"

#include "frmsbygg.h"
#include "maskededit.h"
#include "matshlutimannvirki.h"
#include "statusline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

using namespace buildingpart;

namespace {

using Field = QString (*)(const Mannvirkisfaersla &);

// The dotted form in which these tests expect a date both in the field and in the record, so one
// text serves for the two comparisons.
QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// One window serves all the rows. Each row changes one field, leaves it and reads the record at
// once, through a small function that picks the member. A new field needs only a new row.
TEST_F(BuildingPart, LeavingAFieldWritesItIntoTheRecord)
{
    // The rows show that figures are not all treated alike. " 250.75 " in the gross area is
    // trimmed and gets its comma, 250,75, while " 700.5 " in the volume is only trimmed and keeps
    // its point. 40000 is there because it does not fit in a signed 16-bit number, and the blank
    // model is stored as two blanks.
    const struct
    {
        const char *control;
        QString input; // typed, or the beginning of the item chosen
        Field field;
        QString stored;
    } cases[] = {
        {"cmbAfst", "3", [](const Mannvirkisfaersla &r) { return r.Afstada; }, "3"},
        {"cmbBstig", " ", [](const Mannvirkisfaersla &r) { return r.Bstig; }, " "},
        {"cmbUtv_g", "-", [](const Mannvirkisfaersla &r) { return r.Utv_g; }, "-"},
        {"cmbFlk2", "5", [](const Mannvirkisfaersla &r) { return r.Flk2; }, "5"},
        {"cmbModel", "21", [](const Mannvirkisfaersla &r) { return r.Model; }, "21"},
        {"cmbModel", "   ", [](const Mannvirkisfaersla &r) { return r.Model; }, "  "},
        {"txtIFjhaed", "12", [](const Mannvirkisfaersla &r) { return QString::number(r.Fjhaed); }, "12"},
        {"txtISheimd", "40000", [](const Mannvirkisfaersla &r) { return QString::number(r.Sheimd); }, "40000"},
        {"txtIFlokk", "4", [](const Mannvirkisfaersla &r) { return r.Flokk; }, "4"},
        {"txtIAfskar", "2004", [](const Mannvirkisfaersla &r) { return r.Afskar; }, "2004"},
        {"txtFBrm2", " 250.75 ", [](const Mannvirkisfaersla &r) { return r.Brm2; }, "250,75"},
        {"txtFLeidr", "0.9", [](const Mannvirkisfaersla &r) { return r.Leidr; }, "0,9"},
        {"txtFBrm3", " 700.5 ", [](const Mannvirkisfaersla &r) { return r.Brm3; }, "700.5"},
        {"txtFEst", " 26000 ", [](const Mannvirkisfaersla &r) { return r.Est; }, "26000"},
        {"txtFAest", "3200", [](const Mannvirkisfaersla &r) { return r.Aest; }, "3200"},
        {"txtPByggar", "1988", [](const Mannvirkisfaersla &r) { return r.Byggar; }, "1988"},
    };
    // With method H the valuation values take typing; under a method that closes EST and AEST
    // their rows could not be typed at all.
    ASSERT_NE(open(Reply290().set(49, QStringLiteral("H"))), nullptr);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.control);
        QWidget *w = c<QWidget>(k.control);
        // A combo takes one of its items, found by the beginning of its text, while the other
        // controls are typed into and then left explicitly, as leaving is what stores the value.
        if (qobject_cast<QComboBox *>(w)) {
            choose(k.control, k.input);
        } else {
            type(w, k.input);
            leave(w);
        }
        EXPECT_EQ(k.field(window()->faersla()), k.stored);
    }
    // The history box writes as it is clicked.
    QTest::mouseClick(c<QCheckBox>("chkBsaga"), Qt::LeftButton);
    // The part opens with the box ticked, so a single click clears it and the record gets "N"
    // without the box being left.
    EXPECT_EQ(window()->faersla().Bsaga, "N");
    EXPECT_EQ(boxes->count(), 0);
}

// One item of the list feeds two members of the record: "3-" becomes the digit "3" and the sign
// "-". An item without a sign, "1 ", must store a blank and not an empty text. The type is U so
// that the outbuilding frame is the one shown.
TEST_F(BuildingPart, AnOutbuildingGradeIsItsDigitAndItsSign)
{
    ASSERT_NE(open(Reply290().set(33, QStringLiteral("U"))), nullptr);
    const struct
    {
        QString item;
        QString digit;
        QString sign;
    } cases[] = {{"3-", "3", "-"}, {"1 ", "1", " "}, {"4+", "4", "+"}};
    for (const auto &k : cases) {
        choose("cmbUhus_g", k.item);
        // The digit goes to Flokk, the same member that txtIFlokk writes for other buildings, so
        // the two frames share it and must not both write.
        EXPECT_EQ(window()->faersla().Flokk, k.digit);
        EXPECT_EQ(window()->faersla().Uhus_g, k.sign);
    }
}

// Leaving the mean height multiplies: 40.5 times 2.6 gives 105,3 and 4,5 times 2 gives 9. Point
// and comma are both accepted when typing, and the results are stored with a comma. When either
// factor is missing, the area that was loaded, 99, is left alone and not replaced by 0.
TEST_F(BuildingPart, OuterWallAreaIsThePerimeterTimesTheMeanHeight)
{
    const struct
    {
        const char *name;
        QString perimeter;
        QString height;
        QString area; // shown and stored
        QString storedPerimeter;
        QString storedHeight;
    } cases[] = {
        {"typed with points", "40.5", "2.6", "105,3", "40,5", "2,6"},
        {"whole numbers", "12", "3", "36", "12", "3"},
        {"typed with commas", "4,5", "2", "9", "4,5", "2"},
        {"no perimeter", "", "2.6", "99", "", "2,6"},
        // A letter has no place in a figure: refused as typed, the height stays empty.
        {"height no number", "40", "x", "99", "40", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A new window per case brings back the loaded area of 99, which the last two cases rely
        // on to show that nothing was calculated.
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290()), nullptr);
        // The perimeter is not left explicitly. Typing into the height takes the focus from it,
        // and that is what stores it before the product is made.
        type(c<QWidget>("txtFUmmal"), k.perimeter);
        type(c<QWidget>("txtFMhaed"), k.height);
        leave(c<QWidget>("txtFMhaed"));
        EXPECT_EQ(c<QLineEdit>("txtFUtvm2")->text(), k.area);
        EXPECT_EQ(window()->faersla().Utvm2, k.area);
        EXPECT_EQ(window()->faersla().Ummal, k.storedPerimeter);
        EXPECT_EQ(window()->faersla().Mhaed, k.storedHeight);
    }
}

// A wall material chooses the depreciation rate only while its blank item stands.
TEST_F(BuildingPart, WallMaterialGivesTheDefaultDepreciationRate)
{
    // The digit before the colon in the rate's text is what the record stores: "3: 1,33%" is kept
    // as "3". A material without a default, X, leaves the blank item standing.
    const struct
    {
        const char *name;
        QString material;
        bool blankRate;
        QString rate;
        QString stored;
    } cases[] = {
        {"concrete", "1", true, "2: 1,00%", "2"},
        {"stacked", "3", true, "3: 1,33%", "3"},
        {"steel", "5", true, "4: 2,00%", "4"},
        {"turf", "0", true, "6: 4,00%", "6"},
        {"a material without a rate", "X", true, " ", " "},
        {"a rate already chosen", "3", false, "2: 1,00%", "2"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        ASSERT_NE(open(Reply290()), nullptr);
        auto *rate = c<QComboBox>("cmbAfskr");
        // The part comes with rate 2 already chosen, the same one concrete gives, so the concrete
        // row proves something only after the blank item is put back. The last case skips this
        // step and must keep rate 2 for a material that would give 3.
        if (k.blankRate)
            rate->setCurrentIndex(rate->findText(QStringLiteral(" ")));
        // The colon makes the search match the whole code and not merely its first character.
        choose("cmbEfnu", k.material + QLatin1Char(':'));
        EXPECT_EQ(window()->faersla().Efnu, k.material);
        EXPECT_EQ(rate->currentText(), k.rate);
        EXPECT_EQ(window()->faersla().Afskr, k.stored);
    }
}

// The rows differ in what happens to the record. A day beyond the month becomes its last day,
// 31.02.2021 turning into 28.02.2021, and a day alone gets the current month and year. A date
// ahead is stored all the same, with a message. An emptied field stores nothing, so the record
// keeps 01.09.2020.
TEST_F(BuildingPart, DatesAreCompletedAndLaterDatesRefused)
{
    // Taken from the clock, so the expected values move with the day of the run instead of growing
    // old.
    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    const struct
    {
        const char *name;
        const char *control;
        QString typed;
        QString shown;
        Field field;
        QString stored;
        QString status;
    } cases[] = {
        {"31 February", "datDags", "31022021", "28.02.2021", [](const Mannvirkisfaersla &r) { return r.Dags; },
         "28.02.2021", ""},
        {"day alone", "datMdags", "05", "05." + today.toString(QStringLiteral("MM.yyyy")),
         [](const Mannvirkisfaersla &r) { return r.Mdags; }, "05." + today.toString(QStringLiteral("MM.yyyy")), ""},
        {"tomorrow", "datBdags", tomorrow.toString(QStringLiteral("ddMMyyyy")), dateText(tomorrow),
         [](const Mannvirkisfaersla &r) { return r.Bdags; }, dateText(tomorrow), "Dagsetning ekki rétt"},
        {"blank", "datDags", "", "", [](const Mannvirkisfaersla &r) { return r.Dags; }, "01.09.2020", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        frmSBygg::unloadWindow();
        // Method H keeps the valuation date open; painted with the method M it would refuse the
        // typing.
        ASSERT_NE(open(Reply290().set(49, QStringLiteral("H"))), nullptr);
        SkrifaStodulinu(QString());
        QWidget *date = c<QWidget>(k.control);
        type(date, k.typed);
        leave(date);
        // Lets everything set going by leaving the field finish, the return of the focus included,
        // before the text, the record and the focus are read.
        settle();
        EXPECT_EQ(c<korvall::MaskedEdit>(k.control)->displayedText(), k.shown);
        EXPECT_EQ(k.field(window()->faersla()), k.stored);
        EXPECT_EQ(korvall::statusLineText(), k.status);
        // A later date takes the user back to it.
        EXPECT_EQ(date->hasFocus(), !k.status.isEmpty());
    }
}

// The limit lies between this year and the next. For next year "refused" means a message and the
// focus back in the field; the value itself is in the record in both cases, so the record alone
// does not show that the year was turned down.
TEST_F(BuildingPart, AYearOfConstructionAheadIsStoredAndSaid)
{
    const int year = QDate::currentDate().year();
    const struct
    {
        int year;
        bool refused;
    } cases[] = {{year, false}, {year + 1, true}};
    ASSERT_NE(open(Reply290()), nullptr);
    for (const auto &k : cases) {
        boxes->clear();
        QWidget *field = c<QWidget>("txtPByggar");
        type(field, QString::number(k.year));
        leave(field);
        settle();
        EXPECT_EQ(window()->faersla().Byggar, QString::number(k.year));
        EXPECT_EQ(field->hasFocus(), k.refused);
        if (k.refused) {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, "Byggingarár getur ekki verið fram í tíman!");
            EXPECT_EQ(boxes->last().style, 16);
            EXPECT_EQ(boxes->last().title, "Villa");
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
    }
}

// The year is filled in when the field is entered, not when the part is painted. Both "0" and an
// empty text count as not set and take 1987 from the year of construction; 1995 stays.
TEST_F(BuildingPart, ADepreciationYearNotSetStartsFromTheYearOfConstruction)
{
    const struct
    {
        QString before;
        QString after;
    } cases[] = {{"0", "1987"}, {"", "1987"}, {"1995", "1995"}};
    ASSERT_NE(open(Reply290()), nullptr);
    auto *year = c<QLineEdit>("txtIAfskar");
    for (const auto &k : cases) {
        year->setText(k.before);
        // The focus has to go elsewhere first. After the first row the field already has it, and
        // setting it again would cause no focus event, so nothing would be filled in.
        focus(c<QWidget>("cmbFlk2"));
        focus(year);
        EXPECT_EQ(year->text(), k.after);
    }
}
