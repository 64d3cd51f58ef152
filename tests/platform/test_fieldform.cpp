// The form a record's field takes: a value as it is sent is judged by it, a number as a
// user types it is read into the digits the register takes, and a text being typed is
// judged by whether it can still become one.
#include "fieldform.h"

#include <gtest/gtest.h>



namespace fieldformtest {

using korvall::FieldForm;

// The kinds of number field the records declare.
const struct FieldKind
{
    const char *name;
    FieldForm form;
} kKinds[] = {
    {"whole", FieldForm::whole(0, 99999999)},
    {"whole with a sign", FieldForm::whole(-99999999, 99999999)},
    {"two decimals", FieldForm::number(2, 0, 99999999.99)},
    {"measure", FieldForm::measure()},
    {"sum", FieldForm::sum()},
    {"share", FieldForm::share()},
};

const FieldKind &kind(const char *name)
{
    for (const FieldKind &k : kKinds)
        if (QLatin1String(k.name) == QLatin1String(name))
            return k;
    throw std::logic_error(name);
}

} // namespace fieldformtest

using fieldformtest::FieldForm;
using fieldformtest::kind;

// As users write numbers, into each kind of field: the digits sent, or refused ("!"
// and the character or value the refusal names; "?" a refusal in words of its own).
TEST(TypedNumbers, AreReadAsUsersWriteThemIntoEachKindOfField)
{
    const struct
    {
        const char *typed;
        const char *kind;
        const char *sent;
    } cases[] = {
        {"1.234,5", "two decimals", "1234,5"},
        {"1.234,5", "measure", "1234,5"},
        {"1.234,5", "whole", "!,"},
        {"12.500.000", "whole", "12500000"},
        {"12.500.000", "measure", "12500000"},
        {"12.500.000", "sum", "12500000"},
        {"1.234", "whole", "1234"},
        {"1.234", "two decimals", "1234"},
        // Three decimals could follow the point: one and a bit, or a thousand.
        {"1.234", "measure", "?"},
        {"1.234", "sum", "?"},
        // A thousand is past any share: one and a bit.
        {"1.234", "share", "1,234"},
        {"1.5", "two decimals", "1,5"},
        {"1.2345", "measure", "1,2345"},
        {"0.125", "measure", "0,125"},
        {"1.5", "whole", "!1.5"},
        {"0,5", "two decimals", "0,5"},
        {",5", "two decimals", "0,5"},
        {",5", "whole", "!,"},
        {"-0,5", "sum", "-0,5"},
        {"-0,5", "measure", "!-"},
        {"-5", "whole with a sign", "-5"},
        {"-5", "whole", "!-"},
        {"12\n", "whole", "12"},
        {"12\r\n", "two decimals", "12"},
        {" 7 ", "whole", "7"},
        {"", "whole", ""},
        {"-", "sum", "!-"},
        {",", "two decimals", "!,"},
        {"1,", "two decimals", "!1,"},
        {"-,", "sum", "!-,"},
        {"1x", "share", "!x"},
        {"1 5", "share", "! "},
        {"½", "share", "!½"},
        {"１２", "whole", "!１"},
        {"1,2,3", "measure", "!,"},
        {"1.23,5", "measure", "!1.23,5"},
        {"1.2345,6", "measure", "!1.2345,6"},
        {"1,234.5", "measure", "!."},
        {"0.123,5", "measure", "!0.123,5"},
        {"1..234", "whole", "!1..234"},
        {"12\n3", "whole", "!\n"},
    };
    for (const auto &c : cases) {
        const fieldformtest::FieldKind &k = kind(c.kind);
        QString digits;
        FieldForm::Fault fault;
        const bool read = korvall::readTypedNumber(QString::fromUtf8(c.typed), k.form, &digits, &fault);
        const QString expected = QString::fromUtf8(c.sent);
        if (expected.startsWith(u'?')) {
            EXPECT_FALSE(read) << c.typed << " into " << c.kind;
            EXPECT_FALSE(fault.said.isEmpty()) << c.typed << " into " << c.kind;
        } else if (expected.startsWith(u'!')) {
            EXPECT_FALSE(read) << c.typed << " into " << c.kind << " read as " << digits.toStdString();
            EXPECT_EQ(fault.character, expected.mid(1)) << c.typed << " into " << c.kind;
            EXPECT_EQ(fault.takes, k.form.takes()) << c.typed << " into " << c.kind;
        } else {
            EXPECT_TRUE(read) << c.typed << " into " << c.kind << ": " << fault.character.toStdString();
            EXPECT_EQ(digits, expected) << c.typed << " into " << c.kind;
            // What is read is in the form the request judges, but for its range.
            EXPECT_FALSE(k.form.judge(digits)) << c.typed << " into " << c.kind;
        }
    }
}

// A value as the request sends it: in the field's form, or refused naming the character
// with no place or the value as a whole, and what the field takes.
TEST(FieldForms, JudgeAValueAsItIsSent)
{
    const struct
    {
        const char *name;
        FieldForm form;
        const char *sent;
        const char *named; // nullptr: in form
        const char *takes;
    } cases[] = {
        {"share", FieldForm::share(), "62,5", nullptr, ""},
        {"share with a point", FieldForm::share(), "62.5", nullptr, ""},
        {"share blank", FieldForm::share(), " ", nullptr, ""},
        {"share empty", FieldForm::share(), "", nullptr, ""},
        {"share letter", FieldForm::share(), "1x", "x", "tölu"},
        {"share blank inside", FieldForm::share(), "1 5", " ", "tölu"},
        {"share fraction", FieldForm::share(), "½", "½", "tölu"},
        {"share full-width", FieldForm::share(), "５", "５", "tölu"},
        {"share lone sign", FieldForm::share(), "-", "-", "tölu"},
        {"share negative", FieldForm::share(), "-5", "-", "tölu"},
        {"share past 100", FieldForm::share(), "100,5", "100,5", "tölu frá 0 til 100"},
        {"share lone decimal sign", FieldForm::share(), ",", ",", "tölu"},
        {"share trailing decimal sign", FieldForm::share(), "1,", "1,", "tölu"},
        {"share leading decimal sign", FieldForm::share(), ",5", ",5", "tölu"},
        {"share grouped", FieldForm::share(), "1.000,5", ",", "tölu"},
        {"sum lone sign", FieldForm::sum(), "-", "-", "tölu"},
        {"sum negative", FieldForm::sum(), "-1500", nullptr, ""},
        {"sum grouped", FieldForm::sum(), "12.500.000", ".", "tölu"},
        {"two decimals too many", FieldForm::number(2, 0, 1e9), "1,234", "1,234", "tölu með 2 aukastöfum"},
        {"whole", FieldForm::whole(0, 9999), "2001", nullptr, ""},
        {"whole decimal", FieldForm::whole(0, 9999), "1,5", ",", "heila tölu"},
        {"whole too large", FieldForm::whole(0, 9999), "10000", "10000", "heila tölu frá 0 til 9999"},
        {"whole signed", FieldForm::whole(-99, 99), "-7", nullptr, ""},
        {"required blank", FieldForm::whole(0, 9).required(), " ", " ", "heila tölu"},
        {"comma only", FieldForm::measure().decimalSign(u','), "1.5", ".", "tölu"},
        {"digits", FieldForm::digits(2), "01", nullptr, ""},
        {"digits short", FieldForm::digits(2), "1", "1", "2 tölustafi"},
        {"digits long", FieldForm::digits(2), "011", "011", "2 tölustafi"},
        {"digits letter", FieldForm::digits(7), "x230140", "x", "7 tölustafi"},
        {"digits up to", FieldForm::digits(4, true), "12", nullptr, ""},
        {"date", FieldForm::date(QStringLiteral("dd/mm/yyyy")), "05/09/2019", nullptr, ""},
        {"date other sign", FieldForm::date(QStringLiteral("dd/mm/yyyy")), "05.09.2019", ".",
         "dagsetningu dd/mm/yyyy"},
        {"date no such day", FieldForm::date(QStringLiteral("dd/mm/yyyy")), "31/02/2019", "31/02/2019",
         "dagsetningu dd/mm/yyyy"},
        {"date short", FieldForm::date(QStringLiteral("dd/mm/yyyy")), "5/9/2019", "5/9/2019",
         "dagsetningu dd/mm/yyyy"},
        {"mask", FieldForm::mask(QStringLiteral("X9999999"), 6), "F2001234", nullptr, ""},
        {"mask short of its least", FieldForm::mask(QStringLiteral("X9999999"), 6), "12345", "12345", "6 til 8 tákn"},
        {"mask letter on a digit", FieldForm::mask(QStringLiteral("X9999999")), "F20x1234", "x", "tölustaf"},
        {"mask full-width digit", FieldForm::mask(QStringLiteral("X9999999")), "1２", "２", "tölustaf"},
        {"mask too long", FieldForm::mask(QStringLiteral("X9999999")), "123456789", "9", "allt að 8 tákn"},
        {"mask literal", FieldForm::mask(QStringLiteral("9999-99")), "1000-01", nullptr, ""},
        {"mask literal missing", FieldForm::mask(QStringLiteral("9999-99")), "100001", "0", "„-“"},
        {"mask whole", FieldForm::mask(QStringLiteral("99"), 2), "1", "1", "2 tákn"},
    };
    for (const auto &c : cases) {
        const auto fault = c.form.judge(QString::fromUtf8(c.sent));
        if (!c.named) {
            EXPECT_FALSE(fault) << c.name << ": " << (fault ? fault->character.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->character, QString::fromUtf8(c.named)) << c.name;
        EXPECT_EQ(fault->takes, QString::fromUtf8(c.takes)) << c.name;
    }
}

// Typed a key at a time, a number is taken as long as it can still become one the
// field holds; the first key that cannot is named.
TEST(TypedNumbers, AreJudgedKeyByKeyByWhatTheyCanStillBecome)
{
    const struct
    {
        const char *typed;
        const char *kind;
        int refusedAt; // -1: every key taken
    } cases[] = {
        {"1.234,5", "two decimals", -1},
        {"12.500.000", "whole", -1},
        {"1.2345", "measure", -1},
        {"1.2345", "two decimals", 5},
        {"1,234", "two decimals", 4},
        {"-0,5", "sum", -1},
        {"-", "measure", 0},
        {"1x", "share", 1},
        {"101", "share", 2},
        {"1.5", "share", -1},
        {"1000.", "share", 3},
        {"1.5", "whole", -1}, // may still become 1.500
        {"1,", "whole", 1},
        {"1.2,", "measure", 3},
        {"1,5.", "measure", 3},
        {",5", "two decimals", -1},
    };
    for (const auto &c : cases) {
        const fieldformtest::FieldKind &k = kind(c.kind);
        const QString t = QString::fromUtf8(c.typed);
        int refused = -1;
        for (qsizetype n = 1; n <= t.size() && refused < 0; ++n) {
            qsizetype at = -1;
            if (korvall::typedPrefixFault(t.left(n), k.form, &at))
                refused = int(n - 1);
        }
        EXPECT_EQ(refused, c.refusedAt) << c.typed << " into " << c.kind;
    }
}

TEST(FieldForms, EveryDeclaredFieldIsListedOnce)
{
    const qsizetype before = korvall::declaredFields().size();
    const korvall::RecordField &f = korvall::declareField(QStringLiteral("test"), QStringLiteral("Lóða%"),
                                                    FieldForm::share(), {QStringLiteral("LodPros")});
    const QList<const korvall::RecordField *> all = korvall::declaredFields();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.last(), &f);
    EXPECT_EQ(f.label, QStringLiteral("Lóða%"));
}
