// Every number the subdivision sends, each value out of its form, by every road that
// gives it: typed into its cell, put into the cell by the program (the origin's row, the
// row above, the parcel form), or brought by the point editor. The plot-number check
// (860), the allocation (637) and the parcel record (638) never carry it, nor the point
// (413): the request is refused by the field's name, or the window's own check refuses
// the row first, or the cell refused the value as it was typed.
#include "subdivisionfixture.h"

#include "faerslur.h"
#include "frmstofnalodir2.h"
#include "nyjarlodir.h"
#include "outofform.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "stofnalodir.h"
#include "typing.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using korvall::FieldForm;
using korvall::test::formRefusalShown;
using korvall::test::inForm;
using korvall::test::outOfForm;
namespace Lodir = korvall::groups::Lodir;

namespace {

class SubdivisionForms : public subdivision::SubdivisionWindow
{
protected:
    // Text typed into a cell of the grid as the user types it, the cell left by Enter.
    void typeInto(int col, int row, const QString &text)
    {
        QApplication::setActiveWindow(window.get());
        grid()->setFocus(Qt::MouseFocusReason);
        grid()->setActiveCell(col, row);
        // Each key to the widget that has the keyboard: the first opens the cell's editor.
        for (const QChar ch : text)
            korvall::test::typeText(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

// Where a request carries a number of the row (field position, from 1), in its form.
struct Carried
{
    int code;
    int at;
    FieldForm form;
};

} // namespace

TEST_F(SubdivisionForms, ARowsNumbersReachTheRecordsOnlyInTheirForms)
{
    const FieldForm svfn = FieldForm::digits(4);
    const FieldForm byggd = FieldForm::digits(2);
    const FieldForm notkun = korvall::groups::notkunField().form;
    const FieldForm flatarmal = korvall::groups::flatarmalField().form;
    const FieldForm hlutfall = korvall::groups::nytingarhlutfallField().form;
    const struct
    {
        const char *head;
        int col;
        FieldForm form;
        QList<Carried> carried;
        QStringList cells; // the values out of form, as the cell holds them
        QStringList ownChecks; // the window's own refusals of the row, before any request
    } columns[] = {
        {"Svfn",
         Lodir::Svfnb,
         svfn,
         {{860, 1, svfn}, {860, 2, byggd}, {637, 1, svfn}, {637, 2, byggd}, {638, 2, svfn}, {638, 3, byggd}},
         {"1x00-01", "9100-0x", "91 0-01", "½100-01", "９100-01", "910-01", "-100-01"},
         {}},
        {"Notkun", Lodir::Notkun, notkun, {{638, 5, notkun}}, {}, {"Notkunarkódi ekki réttur", "Notkunarkódi ekki til"}},
        {"Flatarmál", Lodir::Flatarmal, flatarmal, {{638, 9, flatarmal}}, {}, {}},
        {"Nýtingarhlutf.", Lodir::Nytingarhlutfall, hlutfall, {{638, 23, hlutfall}}, {}, {"Nýtingarhlutfall of hátt!!"}},
    };
    for (const auto &c : columns) {
        QStringList cells = c.cells;
        if (cells.isEmpty())
            for (const auto &v : outOfForm(c.form))
                cells << v.value;
        for (const bool typed : {true, false}) {
            for (const QString &cell : cells) {
                SCOPED_TRACE(std::string(c.head) + (typed ? " typed: \"" : " set by the program: \"")
                             + cell.toStdString() + "\"");
                startAfresh();
                serveConfirmation();
                // The register knows any code it is asked about: the record's own form
                // is all that stands between a usage "1,5" and the register.
                server.on(171).prefix().reply({QStringLiteral("Íbúðarhúsalóð")});
                open();
                enterTwoRows();
                if (typed)
                    typeInto(c.col, 3, cell);
                else
                    grid()->setText(c.col, 3, cell);
                server.clearLog();
                boxes->clear();
                click("cmdStadfesta");
                bool sentAny = false;
                for (const Carried &k : c.carried) {
                    for (const QString &line : sent({k.code})) {
                        sentAny = true;
                        const QString field = line.section(u'\t', 2).section(u';', k.at - 1, k.at - 1);
                        EXPECT_TRUE(inForm(field, k.form)) << line.toStdString();
                    }
                }
                // Sent, each in its form: the cell refused what had no place in it as it
                // was typed, or read what the program put there as the number it is.
                if (sentAny)
                    continue;
                // Refused: by the field's name, or by the window's own check of the row.
                bool ownCheck = false;
                for (const QString &m : c.ownChecks)
                    ownCheck = ownCheck || messages().contains(m);
                EXPECT_TRUE(ownCheck || formRefusalShown(*boxes, QString::fromUtf8(c.head)));
                EXPECT_TRUE(sent({637, 638}).isEmpty()) << sent({637, 638}).join(" | ").toStdString();
            }
        }
    }
}

// A made parcel's point (413), as the point editor gives it: never sent out of form.
TEST_F(SubdivisionForms, APointReachesItsRecordOnlyInItsForm)
{
    for (const bool east : {true, false}) {
        for (const auto &v : outOfForm(FieldForm::sum().decimalSign(u'.'))) {
            SCOPED_TRACE(std::string(east ? "east" : "north") + ": " + v.kind + " \"" + v.value.toStdString() + "\"");
            startAfresh();
            serveConfirmation();
            open();
            typeInto(3, 3, QStringLiteral("9100-01"));
            clickCell(4, 3);
            typeInto(7, 3, QStringLiteral("600"));
            typeInto(9, 3, QStringLiteral("30101"));
            click("cmdStadfesta");
            pointing = [&](korvall::land::clsHnit &h) {
                h.setXHnit(east ? v.value : QStringLiteral("355200,5"));
                h.setYHnit(east ? QStringLiteral("401300,25") : v.value);
                h.setTegundHnits(2);
                h.setSjalfgefid(false);
            };
            clickCell(11, 3);
            ASSERT_EQ(pointsOpened, 1);
            server.clearLog();
            boxes->clear();
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdTilbaka")), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(sent({413}).isEmpty()) << sent({413}).join(" | ").toStdString();
            EXPECT_TRUE(formRefusalShown(*boxes, QStringLiteral("Hnit staðfangs")));
        }
    }
}

// Numbers as users write them, typed into the new row's area, ratio and usage: kept as
// written and sent in the parcel record's form, or refused with the true cause.
TEST_F(SubdivisionForms, ARowsNumbersAreReadAsUsersWriteThem)
{
    // "": the cell refused the value as its edit ended and kept what it held (nothing);
    // "(not sent)": the row's own check refused it ("Notkunarkódi ekki réttur" or
    // "... ekki til").
    const struct
    {
        const char *written;
        const char *area;  // 638's field 9
        const char *ratio; // field 23: past 99,9999 ("1.234" is no thousand here)
        const char *usage; // field 5: a code from 0 to 99
    } cases[] = {
        {"1.234,5", "1234,50", "", "(not sent)"},
        {"12.500.000", "12500000,00", "", "(not sent)"},
        {"1.234", "1234,00", "1,2340", "(not sent)"},
        {"0,5", "0,50", "0,5000", "(not sent)"},
        {",5", "0,50", "0,5000", "(not sent)"},
        {"-0,5", "-0,50", "-0,5000", "(not sent)"},
        {"12\n", "12,00", "12,0000", "12"},
    };
    const struct
    {
        const char *head;
        int col;
        int at;
    } columns[] = {{"Flatarmál", Lodir::Flatarmal, 9}, {"Nýtingarhlutf.", Lodir::Nytingarhlutfall, 23},
                   {"Notkun", Lodir::Notkun, 5}};
    for (const auto &c : cases) {
        for (const auto &col : columns) {
            SCOPED_TRACE(std::string(col.head) + ": " + c.written);
            const char *expected = col.col == Lodir::Flatarmal ? c.area
                                   : col.col == Lodir::Nytingarhlutfall ? c.ratio
                                                                        : c.usage;
            startAfresh();
            serveConfirmation();
            server.on(171, QStringLiteral("12;1;")).reply({QStringLiteral("Íbúðarhúsalóð")});
            open();
            enterTwoRows();
            // A line end typed is the key that ends the edit.
            typeInto(col.col, 3, QString::fromUtf8(c.written).trimmed());
            server.clearLog();
            boxes->clear();
            click("cmdStadfesta");
            QString field = QStringLiteral("(not sent)");
            for (const QString &line : sent({638}))
                if (line.section(u'\t', 2).startsWith(QStringLiteral("300101;")))
                    field = line.section(u'\t', 2).section(u';', col.at - 1, col.at - 1);
            EXPECT_EQ(field, QString::fromUtf8(expected)) << messages().join(" | ").toStdString();
        }
    }
}
