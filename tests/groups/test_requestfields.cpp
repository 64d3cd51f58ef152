// The fields of the requests the move and subdivision windows send when a value they
// take holds a ";", a CR, an LF or a NUL: a free text is cleaned and keeps its place, a
// key refuses the request, which is not sent, and the box names the field as the user
// sees it.
#include "movefixture.h"
#include "sharedstate.h"
#include "subdivisionfixture.h"

#include "faerslur.h"
#include "frmfluttmats.h"
#include "frmstofnalodir2.h"
#include "nyjarlodir.h"
#include "requestfields.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QComboBox>
#include <QHash>
#include <QTextEdit>

using namespace korvall::test;

namespace {

// The fields of each record the subdivision sends.
const QHash<int, int> kFields{{860, 4}, {637, 7}, {638, 27}};

class MoveFields : public flytja::MoveTest
{
};

class SubdivisionFields : public subdivision::SubdivisionWindow
{
};

} // namespace

// A pending move carries the comment and the document number of the detail panel into
// 707. The comment is free text (the panel's multi-line field); the document number a
// key. Both are put there as the window's code puts them.
TEST_F(MoveFields, APendingMovesPanelFieldsNeverShiftTheMove)
{
    const struct
    {
        const char *field;
        std::function<void(frmfluttmats &, QChar)> put;
        QString sent; // the 707 sent, or empty when refused
        QString refused;
    } rows[] = {
        {"comment",
         [](frmfluttmats &w, QChar c) {
             w.findChild<QTextEdit *>("txtAthugasemd")->setPlainText(QStringLiteral("a%1b").arg(c));
         },
         "707\t0\t310100;310200;01;03;5;  ;a b;0;0;", {}},
        {"document number",
         [](frmfluttmats &w, QChar c) {
             w.findChild<QComboBox *>("cobSkjol")->setEditText(QStringLiteral("12%1B-Skjal").arg(c));
         },
         {}, QStringLiteral("Skjal sem lýsir flutningnum")},
    };
    for (const auto &row : rows) {
        for (const auto &f : kForbiddenChars) {
            SCOPED_TRACE(std::string(row.field) + " with " + f.name);
            window.reset();
            open();
            typeTarget("310200");
            row.put(*window, f.c);
            ASSERT_NO_FATAL_FAILURE(moveOne("01"));
            server.clearLog();
            boxes->clear();
            press("cmdFramkvaema");
            EXPECT_EQ(sent({707}), row.sent.isEmpty() ? QStringList() : QStringList{row.sent});
            if (!row.refused.isEmpty()) {
                EXPECT_TRUE(boxes->texts().contains(refusedFieldMessage(row.refused)))
                    << boxes->texts().join(" | ").toStdString();
            }
        }
    }
}

// The subdivision window sends the cells of a new row in its checks (860), the
// allocation (637) and the parcel record (638). Cells the window's code fills (from
// the parcel form, from the row above) pass no cell editor: a forbidden character in
// a key cell stops the request that carries it and names the column.
TEST_F(SubdivisionFields, NewParcelCellsNeverShiftTheirRecords)
{
    const struct
    {
        const char *column;
        int col;
        QString text; // "%1" the forbidden character
        int code;     // the request that would carry it
        QString head;
        QString keeps; // the characters the cell keeps: a number cell reads past a line end
    } rows[] = {
        {"plot number", 9, QStringLiteral("301%101"), 860, QStringLiteral("Lóðarnúmer"),
         QStringLiteral(";\r\n") + QChar(u'\0')},
        {"area", 7, QStringLiteral("600%15"), 638, QStringLiteral("Flatarmál"), QStringLiteral(";") + QChar(u'\0')},
        {"utilisation ratio", 10, QStringLiteral("0%15"), 638, QStringLiteral("Nýtingarhlutf."),
         QStringLiteral(";") + QChar(u'\0')},
    };
    serveConfirmation();
    for (const auto &row : rows) {
        for (const auto &f : kForbiddenChars) {
            SCOPED_TRACE(std::string(row.column) + " with " + f.name);
            window.reset();
            korvall::land::gHeitiSafn().clear();
            korvall::land::gHnitSafn().clear();
            korvall::test::setShared(gMalsnr, 0);
            open();
            enterTwoRows();
            grid()->setText(row.col, 3, row.text.arg(f.c));
            server.clearLog();
            boxes->clear();
            click("cmdStadfesta");
            const bool kept = row.keeps.contains(f.c);
            // Row 3 is the first: its refusal ends the run before anything else goes.
            if (kept)
                EXPECT_EQ(sent({row.code}), QStringList());
            else
                EXPECT_EQ(sent({row.code}).size(), 2) << "both rows";
            for (const QString &line : sent({860, 637, 638})) {
                const QString payload = payloadOf(line);
                EXPECT_EQ(fieldCount(payload), kFields.value(line.section(QLatin1Char('\t'), 0, 0).toInt()))
                    << line.toStdString();
            }
            EXPECT_EQ(messages().contains(refusedFieldMessage(row.head)), kept) << messages().join(" | ").toStdString();
        }
    }
}
