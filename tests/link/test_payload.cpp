// A request's text built field by field: keys holding a separator or a line end are
// refused before anything is sent, free texts are cleaned.
#include "boxes.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "payload.h"
#include "rawframe.h"
#include "statusline.h"
#include "textutils.h"

using korvall::Payload;
using korvall::test::LinkTest;

namespace {

// Opens the link before each test and then empties the server's log, so that requestLines() holds
// only what the test itself sent.
class PayloadSend : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        server.clearLog();
    }
};

struct KeyCase
{
    const char *name;
    QString value;
    bool refused;
};

} // namespace

TEST(Payload, KeysAreRefusedWhenTheyHoldASeparatorOrAControlCharacter)
{
    const KeyCase cases[] = {
        {"plain", QStringLiteral("100200"), false},
        {"blank and letters", QStringLiteral(" 01 a"), false},
        {"Icelandic letters pass", QStringLiteral("Þórsgata Æ"), false},
        {"tab", QStringLiteral("01\t9"), true},
        {"VT", QStringLiteral("01\v9"), true},
        {"FF", QStringLiteral("01\f9"), true},
        {"0x1A", QString::fromUtf16(u"01\u001a9"), true},
        {"0x1F", QString::fromUtf16(u"01\u001f9"), true},
        {"DEL", QString::fromUtf16(u"01\u007f9"), true},
        {"separator", QStringLiteral("01;9;x"), true},
        {"separator first", QStringLiteral(";0101"), true},
        {"CR", QStringLiteral("01\r"), true},
        {"LF", QStringLiteral("01\n9"), true},
        {"NUL", QString::fromUtf16(u"01\u00009", 4), true},
        // The bytes the code page leaves undefined read as these.
        {"0x81", QString::fromUtf16(u"01\u00819"), true},
        {"0x9D", QString::fromUtf16(u"01\u009d9"), true},
        {"0x80 read as a control character", QString::fromUtf16(u"01\u00809"), true},
    };
    for (const KeyCase &c : cases) {
        Payload p;
        // The doubtful value stands between two good ones: a refused field still counts, so there
        // are three fields, and refusedField() counts from 1 and names the second.
        p.key(QStringLiteral("330200")).key(c.value, QStringLiteral("Mhl")).key(QStringLiteral("9"));
        EXPECT_EQ(p.isRefused(), c.refused) << c.name;
        EXPECT_EQ(p.fieldCount(), 3) << c.name;
        if (c.refused) {
            EXPECT_EQ(p.refusedField(), 2) << c.name;
            EXPECT_EQ(p.refusalMessage(), QStringLiteral("Reitur „Mhl“ inniheldur óleyfilegt tákn")) << c.name;
        } else {
            // key() closes each field with the separator, the last one too: "100200" gives
            // "330200;100200;9;".
            EXPECT_EQ(p.toString(), QStringLiteral("330200;") + c.value + QStringLiteral(";9;")) << c.name;
        }
        Payload fixed;
        // fixed() adds its value without a separator, yet it must refuse the same characters as
        // key().
        fixed.fixed(QStringLiteral("100230010001")).fixed(c.value);
        EXPECT_EQ(fixed.isRefused(), c.refused) << c.name << " fixed";
    }
}

TEST(Payload, FreeTextsAreCleanedAndKeepTheirField)
{
    const struct
    {
        const char *name;
        QString in;
        QString out;
    } cases[] = {
        {"first separator a blank, later ones commas", QStringLiteral("a;b;c;d"), QStringLiteral("a b,c,d")},
        {"CR LF pair one blank", QStringLiteral("lína 1\r\nlína 2"), QStringLiteral("lína 1 lína 2")},
        {"lone LF, CR and tab", QStringLiteral("a\nb\rc\td"), QStringLiteral("a b c d")},
        {"NUL", QString::fromUtf16(u"a\u0000b", 3), QStringLiteral("a b")},
        {"VT, FF, 0x1A, 0x1F and DEL", QString::fromUtf16(u"a\vb\fc\u001ad\u001fe\u007ff"),
         QStringLiteral("a b c d e f")},
        {"clean text as it stands", QStringLiteral(" Þak, 7 "), QStringLiteral(" Þak, 7 ")},
    };
    for (const auto &c : cases) {
        Payload p;
        // text() closes its field and fixedText() does not, so the first case gives "7;a b,c,d;a
        // b,c,d". The blank for the first separator starts afresh in each field, and blanks at the
        // ends of a clean text stay.
        p.key(7).text(c.in).fixedText(c.in);
        EXPECT_FALSE(p.isRefused()) << c.name;
        EXPECT_EQ(p.toString(), QStringLiteral("7;") + c.out + QLatin1Char(';') + c.out) << c.name;
        QString inPlace = c.in;
        EXPECT_EQ(FjarlaegjaSemikommur(inPlace), c.out) << c.name;
    }
}

// A character the wire's code page cannot carry would reach the register as the
// substitute byte: refused in keys and texts alike, naming the field and the character.
TEST(Payload, CharactersTheCodePageCannotCarryAreRefusedByName)
{
    // The lone surrogate is written as two literals because \x takes every hex digit that follows,
    // and the "b" is one. A mark with no letter before it is shown on U+25CC, so that the user can
    // see it in the message.
    const struct
    {
        const char *name;
        QString value;
        QString shown; // the character the message names; empty when it passes
    } cases[] = {
        {"Icelandic letters", QStringLiteral("Ásta Þórðardóttir æðarvarp"), QString()},
        {"the code page's upper half", QString::fromUtf8("€ „Œ“ ‰ ž"), QString()},
        {"Polish L with stroke", QString::fromUtf8("Łódź"), QString::fromUtf8("Ł")},
        {"a character beyond the plane, whole", QString::fromUtf8("a😀b"), QString::fromUtf8("😀")},
        {"a lone surrogate", QString::fromUtf16(u"a\xd800" u"b", 3), QString::fromUtf16(u"\xd800", 1)},
        {"the replacement character", QString::fromUtf8("a\uFFFDb"), QString::fromUtf8("\uFFFD")},
        {"a letter and a mark the code page has no letter for, whole", QString::fromUtf16(u"Bax\u0301"),
         QString::fromUtf16(u"x\u0301")},
        {"a letter the code page lacks, with its mark", QString::fromUtf16(u"\u0141\u0301x"),
         QString::fromUtf16(u"\u0141\u0301")},
        {"a mark with no letter, on the dotted circle", QString::fromUtf16(u"\u0301a"),
         QString::fromUtf16(u"\u25cc\u0301")},
    };
    for (const auto &c : cases) {
        Payload key;
        key.key(QStringLiteral("1")).key(c.value, QStringLiteral("Nafn"));
        Payload text;
        text.key(QStringLiteral("1")).text(c.value, QStringLiteral("Nafn"));
        Payload fixedText;
        fixedText.fixedText(c.value, QStringLiteral("Nafn"));
        // The three ways to add a field share one rule here: where key() refuses, the text ways do
        // not clean the character away but refuse with the same message.
        for (const Payload *p : {&key, &text, &fixedText}) {
            EXPECT_EQ(p->isRefused(), !c.shown.isEmpty()) << c.name;
            if (!c.shown.isEmpty()) {
                EXPECT_EQ(p->refusalMessage(), QStringLiteral("Reitur „Nafn“ inniheldur stafinn „") + c.shown
                                                   + QStringLiteral("“ sem ekki er hægt að senda í skrána"))
                    << c.name;
            }
        }
    }
}

// A character that composes to the separator, a tab or a control character (U+037E, the
// Greek question mark, is ";" composed), or whose compatibility form is one: a key
// holding it is refused, and a text never goes out with a field more or a control
// character.
TEST(Payload, NothingComposesIntoASeparatorOrAControlCharacter)
{
    // True when the text holds something that would split a field or break the line: the
    // separator, a character below 0x20 or DEL.
    const auto forbidden = [](const QString &s) {
        for (const QChar ch : s)
            if (ch == u';' || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                return true;
        return false;
    };
    int found = 0;
    // Walks every code point from 0x80 to 0xFFFF instead of a fixed list, so a character that
    // turns into a separator cannot be forgotten. Surrogates are skipped, as they are no
    // characters by themselves.
    for (char32_t u = 0x80; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const QString one = QString::fromUcs4(&u, 1);
        // Form C is plain composition, and form KC also replaces compatibility characters: U+037E
        // becomes ";" in both, U+FF1B only in KC. Characters that stay harmless in both forms are
        // passed over.
        if (!forbidden(one.normalized(QString::NormalizationForm_C))
            && !forbidden(one.normalized(QString::NormalizationForm_KC)))
            continue;
        ++found;
        const QString value = QStringLiteral("01") + one + QStringLiteral("02");
        Payload key;
        key.key(value, QStringLiteral("Mhl")).key(QStringLiteral("9"));
        EXPECT_TRUE(key.isRefused()) << std::hex << uint32_t(u);
        Payload text;
        text.text(value, QStringLiteral("Lýsing")).key(QStringLiteral("9"));
        // A text may either be refused or cleaned, and both are right. What must not happen is
        // that it goes out with an extra field.
        if (!text.isRefused()) {
            // One separator closes the text and one closes the key "9"; a third would mean that
            // the character had split the text in two.
            EXPECT_EQ(text.toString().count(u';'), 2) << std::hex << uint32_t(u);
            // remove() changes the string it is called on, so it works on a copy. With the two
            // separators gone, nothing forbidden may be left.
            EXPECT_FALSE(forbidden(QString(text.toString()).remove(u';'))) << std::hex << uint32_t(u);
        }
    }
    // Guards the loop itself: if the filter above matched nothing, the checks inside it would not
    // run and the test would pass empty.
    EXPECT_GE(found, 3) << "U+037E, U+FE54 and U+FF1B at least";
    // The Greek question mark in a text goes as a blank, as ";" does.
    Payload text;
    text.text(QString::fromUtf16(u"a\u037eb")).key(QStringLiteral("9"));
    EXPECT_FALSE(text.isRefused());
    EXPECT_EQ(text.toString(), QStringLiteral("a b;9;"));
}

// A keyboard layout, an input method or a workbook may give a letter as the letter and
// its mark: the code page holds the letter, and it goes as that.
TEST(Payload, ALetterWrittenWithItsMarkGoesAsTheLetterTheCodePageHolds)
{
    const QString decomposed = QString::fromUtf16(u"Jo\u0301n A\u0308lfhei\u0301mur");
    const QString composed = QStringLiteral("Jón Älfheímur");
    Payload p;
    // All four ways of adding a value must compose it. key() and text() close their fields and the
    // fixed ones do not, so the name comes out as "X;X;XX".
    p.key(decomposed, QStringLiteral("Nafn")).text(decomposed).fixed(decomposed).fixedText(decomposed);
    EXPECT_FALSE(p.isRefused()) << p.refusalMessage().toStdString();
    EXPECT_EQ(p.toString(), composed + u';' + composed + u';' + composed + composed);
}

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// control characters: a key holding one is refused, a text has it as a blank; none goes
// out raw.
TEST(Payload, TheCodePagesUndefinedBytesNeverGoOutRaw)
{
    const QString undefined = QString::fromUtf16(u"a\u0081b\u008dc\u008fd\u0090e\u009df");
    Payload text;
    text.text(undefined).fixedText(undefined);
    EXPECT_FALSE(text.isRefused());
    EXPECT_EQ(text.toString(), QStringLiteral("a b c d e f;a b c d e f"));
    // The letters between the five characters are below 0x80 and skipped, so each undefined one is
    // tried in a key by itself.
    for (const QChar c : undefined) {
        if (c.unicode() < 0x80)
            continue;
        Payload key;
        key.key(QStringLiteral("1")).key(QStringLiteral("7") + c, QStringLiteral("Mhl"));
        EXPECT_TRUE(key.isRefused()) << int(c.unicode());
        // The message is the one for a forbidden character, not the one that quotes a letter the
        // code page lacks: a control character would show as nothing between the quotes.
        EXPECT_EQ(key.refusalMessage(), QStringLiteral("Reitur „Mhl“ inniheldur óleyfilegt tákn")) << int(c.unicode());
    }
}

TEST(Payload, APayloadAddedToAnotherKeepsItsRefusalAndPosition)
{
    Payload head;
    head.key(QStringLiteral("100200")).key(QStringLiteral("01"));
    Payload tail;
    tail.text(QStringLiteral("x")).key(QStringLiteral("7;x"));
    // The refused key is the tail's second field and the head already has two, so its position
    // becomes 2 + 2 = 4. It has no label, so the message gives that number in place of a name.
    head.add(tail);
    EXPECT_EQ(head.fieldCount(), 4);
    EXPECT_EQ(head.refusedField(), 4);
    EXPECT_EQ(head.refusalMessage(), QStringLiteral("Reitur 4 inniheldur óleyfilegt tákn"));
}

TEST_F(PayloadSend, ARefusedFieldSendsNothingAndTellsTheUserWhichField)
{
    korvall::test::BoxAnswers boxes;
    // The server is ready to answer 570, so the empty log further down means that the request was
    // held back, not that the server failed to take it.
    server.on(570).line("x");
    // The status record starts as a success, so a code other than 0 after the call must come from
    // the refusal.
    gSvarstada.set("0", "0", "0", "0");
    Payload p;
    p.key(QStringLiteral("100200")).key(QStringLiteral("12;5"), QStringLiteral("Lóða%"));
    const korvall::SendResult sent = SendaBeidni(570, p, 0);
    EXPECT_TRUE(sent.fieldRefused());
    // SendResult also compares as a number, so callers that only test for -1 still see the
    // failure.
    EXPECT_EQ(sent, -1);
    EXPECT_TRUE(server.requestLines().isEmpty());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Reitur „Lóða%“ inniheldur óleyfilegt tákn"));
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Reitur „Lóða%“ inniheldur óleyfilegt tákn"));
    // A caller that reads the status record sees a failure too.
    EXPECT_NE(leadingNumber(gSvarstada.Villukodi()), 0);

    // Ends the user's action, so that the second refusal below counts as a new one and shows its
    // own box, the second in all.
    korvall::test::endUserAction();
    EXPECT_EQ(korvall::sendDirect(570, p, 0), korvall::DirectCall::FieldRefused);
    EXPECT_TRUE(server.requestLines().isEmpty());
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(PayloadSend, ACleanPayloadGoesOutAsBuilt)
{
    korvall::test::BoxAnswers boxes;
    server.on(570).line("x");
    // 571 answers with code 100, which sendDirect reports as Refused. This differs from
    // FieldRefused, where nothing is sent.
    server.on(571).sql(100);
    Payload p;
    p.key(QStringLiteral("100200")).text(QStringLiteral("a;b\nc")).key(12);
    EXPECT_EQ(SendaBeidni(570, p, 1), 0);
    EXPECT_EQ(korvall::sendDirect(570, p, 0), korvall::DirectCall::Accepted);
    EXPECT_EQ(korvall::sendDirect(571, p, 0), korvall::DirectCall::Refused);
    // Each logged line is the request number, the third argument of the call and the text, split
    // by tabs. The refused 571 is among them because it did reach the server.
    EXPECT_EQ(server.requestLines(), (QStringList{QStringLiteral("570\t1\t100200;a b c;12;"),
                                                  QStringLiteral("570\t0\t100200;a b c;12;"),
                                                  QStringLiteral("571\t0\t100200;a b c;12;")}));
    // The refusal of 571 brings no box either: sendDirect tells it to its caller through the
    // return value alone.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PayloadSend, TheRawTextSendRefusesLineEndsAndNul)
{
    korvall::test::BoxAnswers boxes;
    server.on(287).line("x");
    // Raw text has its separators built in, so ";" is allowed here. Only what would break the
    // request's line is refused: a line feed, a carriage return or a NUL, whose length is given so
    // that it stays in the string.
    for (const QString &text : {QStringLiteral("1;\n2;"), QStringLiteral("1;\r"), QString::fromUtf16(u"1;\u0000", 3)}) {
        EXPECT_EQ(SendaBeidni(287, text, 1), -1);
        korvall::test::endUserAction();
        EXPECT_EQ(SendaSkipun(611, text), -1);
        korvall::test::endUserAction();
    }
    EXPECT_TRUE(server.requestLines().isEmpty());
    // Three texts through two functions make six refusals, each in a user action of its own and so
    // each with a box.
    EXPECT_EQ(boxes.count(), 6);
    // Raw text has no fields to name, so the message gives the number of the request instead.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Beiðni 611 inniheldur óleyfilegt tákn"));
    EXPECT_EQ(SendaBeidni(287, QStringLiteral("1;2;"), 1), 0);
    EXPECT_EQ(server.requestLines(), QStringList{QStringLiteral("287\t1\t1;2;")});
}

// A field with a declared form refuses a value out of it whatever gave the value: the
// request is not sent, and the field is named with what it takes.
TEST_F(PayloadSend, AValueOutOfItsFieldsFormSendsNothingAndNamesTheField)
{
    using korvall::FieldForm;
    // The two forms differ in range: a share must lie from 0 to 100, while a sum may be negative.
    const korvall::RecordField share{QStringLiteral("576"), QStringLiteral("Lóða%"), FieldForm::share(), {}};
    const korvall::RecordField rate{QStringLiteral("568"), QStringLiteral("Ávöxtunarkrafa"), FieldForm::sum(), {}};
    const struct
    {
        // A reference, not a copy: `share` and `rate` must live as long as the table does.
        const korvall::RecordField &field;
        const char *value;
        // Chooses typedNumber() over number(). Typed input is tidied first: "1.234,5" loses its
        // thousands point, "-,5" gains a zero and a line end is dropped. "1.234" is refused, since
        // its point could be either mark.
        bool typed;
        const char *told; // nullptr: sent
        const char *sent;
    } cases[] = {
        {share, "1x", false, "Reitur „Lóða%“ tekur aðeins tölu, ekki „x“", nullptr},
        {share, "-5", false, "Reitur „Lóða%“ tekur aðeins tölu, ekki „-“", nullptr},
        {share, "120", false, "Reitur „Lóða%“ tekur aðeins tölu frá 0 til 100, ekki „120“", nullptr},
        {rate, "-", false, "Reitur „Ávöxtunarkrafa“ tekur aðeins tölu, ekki „-“", nullptr},
        {rate, "1,", true, "Reitur „Ávöxtunarkrafa“ tekur aðeins tölu, ekki „1,“", nullptr},
        {rate, "1.234", true, "Reitur „Ávöxtunarkrafa“: „1.234“ getur verið 1234 eða 1,234: skrifaðu „1234“ eða „1,234“",
         nullptr},
        {share, "62,5", false, nullptr, "576\t0\t100200;62,5;"},
        {rate, "1.234,5", true, nullptr, "576\t0\t100200;1234,5;"},
        {rate, "-,5", true, nullptr, "576\t0\t100200;-0,5;"},
        {share, "12\n", true, nullptr, "576\t0\t100200;12;"},
        {share, " ", true, nullptr, "576\t0\t100200; ;"},
    };
    // The number of the request comes from the call and not from the field: `rate` carries 568,
    // but its cases also go out as 576.
    server.on(576);
    for (const auto &c : cases) {
        // New for each case, so that count() covers this case's boxes alone, as clearLog() does
        // for the requests.
        korvall::test::BoxAnswers boxes;
        server.clearLog();
        Payload p;
        p.key(QStringLiteral("100200"));
        if (c.typed)
            p.typedNumber(QString::fromUtf8(c.value), c.field);
        else
            p.number(QString::fromUtf8(c.value), c.field);
        SendaBeidni(576, p, 0);
        // Closes the case's user action, so that a refusal in it does not carry over into the next
        // case.
        korvall::test::endUserAction();
        if (c.told) {
            EXPECT_TRUE(server.requestLines().isEmpty()) << c.value;
            ASSERT_EQ(boxes.count(), 1) << c.value;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.told)) << c.value;
        } else {
            EXPECT_EQ(server.requestLines(), QStringList{QString::fromUtf8(c.sent)}) << c.value;
            EXPECT_EQ(boxes.count(), 0) << c.value;
        }
    }
}
