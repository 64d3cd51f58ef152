// The fields of the requests these windows send when a value they take holds a ";",
// a CR, an LF or a NUL: a free text is cleaned and keeps its place, a key refuses the
// request, which is not sent, and the box names the field as the user sees it.
#include "vlandfixture.h"

#include "faerslur.h"
#include "frmvland.h"
#include "frmvheiti.h"
#include "landbeidnir.h"
#include "landlistpayload.h"
#include "outofform.h"
#include "requestfields.h"
#include "typing.h"
#include "usersettings.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFieldsSiur = QStringLiteral("Síur");

class RequestFields : public vland::ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        gValinSvfn = QStringLiteral("1000*");
    }
};

} // namespace

// The delivered-data list (273) takes the municipality bounds and the category marks
// from the user's stored filter settings, which nothing checks on the way in: a stored
// value that holds a forbidden character stops the request, naming the setting's field.
TEST_F(RequestFields, StoredFilterSettingsNeverShiftTheDeliveredListsFields)
{
    const struct
    {
        const char *setting;
        QString stored; // "%1" the forbidden character
        QString field;
    } rows[] = {
        {"Frá svfn", QStringLiteral("1000%101: Kópavogur"), QStringLiteral("Frá sveitarfélagi")},
        {"Til svfn", QStringLiteral("1400%101: Hafnarfjörður"), QStringLiteral("Til sveitarfélags")},
        {"Síur", QStringLiteral("|1%1|0"), QStringLiteral("Flokkar")},
    };
    for (const auto &row : rows) {
        for (const auto &f : korvall::test::kForbiddenChars) {
            SCOPED_TRACE(std::string(row.setting) + " with " + f.name);
            korvall::saveUserSetting(kFieldsSiur, "Frá svfn", "1000-01: Kópavogur");
            korvall::saveUserSetting(kFieldsSiur, "Til svfn", "1400-01: Hafnarfjörður");
            korvall::saveUserSetting(kFieldsSiur, "Síur", "|1|0|1");
            const QString stored = row.stored.arg(f.c);
            if (stored.contains(u'\r') || stored.contains(u'\n')) {
                // The settings file holds no line end within a value: the store refuses
                // it, so none reaches the request.
                EXPECT_FALSE(korvall::saveUserSetting(kFieldsSiur, row.setting, stored));
                continue;
            }
            korvall::saveUserSetting(kFieldsSiur, row.setting, stored);
            server.clearLog();
            boxes.clear();
            server.on(273).reply({vland::Work().line()});
            frmVLand::instance()->opnaAfhentGogn();

            EXPECT_EQ(requestsOf(273), QStringList());
            EXPECT_TRUE(boxes.texts().contains(korvall::test::refusedFieldMessage(row.field)))
                << boxes.texts().join(" | ").toStdString();
        }
    }
    // Clean settings go out as they stand.
    korvall::saveUserSetting(kFieldsSiur, "Frá svfn", "1000-01: Kópavogur");
    korvall::saveUserSetting(kFieldsSiur, "Til svfn", "1400-01: Hafnarfjörður");
    korvall::saveUserSetting(kFieldsSiur, "Síur", "|1|0|1");
    server.clearLog();
    frmVLand::instance()->opnaAfhentGogn();
    EXPECT_EQ(requestsOf(273), QStringList{"273\t40\t0;321;1000-01;1400-01;|1|0|1;4;"});
}

// The street-name list's own field is a plain line edit: what is typed, pasted or put
// there searches (659) with the text cleaned, in its place between the area and "1".
TEST_F(RequestFields, TheStreetNameListsFieldIsCleanedIntoOneField)
{
    frmVHeiti *names = frmVHeiti::instance();
    names->show();
    QLineEdit *field = names->findChild<QLineEdit *>(QStringLiteral("txtHeiti"));
    ASSERT_NE(field, nullptr);
    auto search = [&] {
        server.clearLog();
        names->HeitaTeljari = 0;
        names->findChild<QPushButton *>(QStringLiteral("butNyttVal"))->click();
        return requestsOf(659);
    };
    for (const auto how : {korvall::test::Entry::Typed, korvall::test::Entry::Pasted, korvall::test::Entry::Dropped}) {
        SCOPED_TRACE(korvall::test::entryName(how));
        field->clear();
        korvall::test::enterText(field, QStringLiteral("Lauga;vegur"), how);
        EXPECT_EQ(search(), QStringList{"659\t40\t1000*;Lauga vegur;Lauga vegur;1;"});
    }
    for (const auto &f : korvall::test::kForbiddenChars) {
        SCOPED_TRACE(f.name);
        field->setText(QStringLiteral("Lauga%1vegur").arg(f.c));
        EXPECT_EQ(search(), QStringList{"659\t40\t1000*;Lauga vegur;Lauga vegur;1;"});
    }
}

// A stored municipality bound out of its form ("1000-01"), as a settings file the
// program did not write may hold one: the delivered-data list is not asked for, and the
// bound is named.
TEST_F(RequestFields, AStoredBoundOutOfItsFormAsksForNoDeliveredList)
{
    const QList<const korvall::RecordField *> bounds = korvall::test::fieldsOf({QStringLiteral("273")});
    ASSERT_EQ(bounds.size(), 2);
    for (const korvall::RecordField *bound : bounds) {
        const char *setting = bound->controls.contains(QStringLiteral("cmbFsvfn")) ? "Frá svfn" : "Til svfn";
        for (const QString &value : korvall::test::outOfFormValues(bound->form)) {
            SCOPED_TRACE(std::string(setting) + " \"" + value.toStdString() + "\"");
            korvall::saveUserSetting(kFieldsSiur, "Frá svfn", "1000-01: Kópavogur");
            korvall::saveUserSetting(kFieldsSiur, "Til svfn", "1400-01: Hafnarfjörður");
            korvall::saveUserSetting(kFieldsSiur, setting, value + QStringLiteral(": Kópavogur"));
            server.clearLog();
            boxes.clear();
            server.on(273).reply({vland::Work().line()});
            frmVLand::instance()->opnaAfhentGogn();
            EXPECT_EQ(requestsOf(273), QStringList());
            EXPECT_TRUE(korvall::test::refusedForItsForm(boxes, bound->label));
        }
    }
}

// The register searches' number and location key, as the search windows' masked fields
// give them and as other windows hand them on (a land number from a notification, a
// name number from the street-name list): a value out of the key's form is refused by
// the search field's caption; the "*" after a short location key is the search's own.
TEST(SearchKeys, ANumberOrKeyOutOfItsFormIsRefusedByTheSearchFieldsCaption)
{
    const struct
    {
        const char *text;
        int16_t code;
        const char *refused; // the caption, or nullptr when it goes
    } cases[] = {
        {"2000123", LEITA_NUMERI, nullptr},       {"F2001234", LEITA_NUMERI, nullptr},
        {"12345x", LEITA_NUMERI, "Auðkenni"},     {"1234 5", LEITA_NUMERI, "Auðkenni"},
        {"1234½6", LEITA_NUMERI, "Auðkenni"},     {"１２３４５６", LEITA_NUMERI, "Auðkenni"},
        {"1.23,56", LEITA_NUMERI, "Auðkenni"},    {"123456789", LEITA_NUMERI, "Auðkenni"},
        {"100001*", LEITA_STADGREINI, nullptr},   {"10*", LEITA_STADGREINI, nullptr},
        {"10000100012345", LEITA_STADGREINI, nullptr}, {"123456", LEITA_STADGREINI, nullptr},
        {"10x001*", LEITA_STADGREINI, "Greinitölur"}, {"1000 1*", LEITA_STADGREINI, "Greinitölur"},
        {"１０００01*", LEITA_STADGREINI, "Greinitölur"}, {"1.0001*", LEITA_STADGREINI, "Greinitölur"},
        {"100001000123456", LEITA_STADGREINI, "Greinitölur"},
    };
    for (const auto &k : cases) {
        const korvall::Payload p = LandListPayload::search(QString::fromUtf8(k.text), k.code, QString());
        EXPECT_EQ(p.isRefused(), k.refused != nullptr) << k.text;
        if (k.refused) {
            EXPECT_EQ(p.refusedLabel(), QString::fromUtf8(k.refused)) << k.text;
        }
    }
    // A continuation carries the list's last key as the list shows it.
    EXPECT_EQ(LandListPayload::search(QStringLiteral("&&&&&&"), LEITA_STADGREINI, QStringLiteral("1000-01  12"))
                  .toString(),
              "&&&&&&;1000-01  12;");
}
