/*
 * Builds registration workbooks for round-trip tests and replays the table window's row saves. The
 * three template writers each fill a WorkbookWriter and save it at the caller's path, taking sheet
 * names from the same list. Their ASSERTs return only from the helper itself, so a caller that
 * must stop on a failed template wraps the call in ASSERT_NO_FATAL_FAILURE.
 */
#include "skraningarsnid.h"

#include "bokardalkar.h"
#include "demotemplate.h"
#include "frmnyrein.h"
#include "skraningarbok.h"
#include "spreadgrid.h"
#include "workbookwriter.h"
#include "xlsxreader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bt = korvall::buildingtable;

namespace skraningarsnid {

void snidAnFyrirsagna(const QString &slod, bool tomt)
{
    korvall::WorkbookWriter bok;
    if (tomt) {
        for (const QString &blad : bt::bladSkraningarbokar())
            bok.addSheet(blad);
        ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
        return;
    }
    // The demo template is written here only to be copied from; the directory and its file are
    // removed when the function returns, after the save.
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("demo.xlsx"));
    ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(demo));
    korvall::XlsxReader lesari;
    ASSERT_TRUE(lesari.open(demo));
    ASSERT_TRUE(bok.copyWorkbook(lesari, false));
    for (const QString &blad : bt::bladSkraningarbokar()) {
        if (blad == bt::kBladForsida)
            continue;
        // Arguments run sheet, row, column: row 6 is emptied in columns 1 to 20, and the cover,
        // skipped above, keeps its labels.
        for (int d = 1; d <= 20; ++d)
            bok.clear(bok.sheetIndex(blad), 6, d);
    }
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

void almenntSnid(const QString &slod)
{
    korvall::WorkbookWriter bok;
    for (const QString &blad : bt::bladSkraningarbokar())
        bok.setText(bok.addSheet(blad), 1, 1, blad);
    // The sheets already exist by now, so sheetIndex finds each by name; only layout entries with
    // rod 0 put a heading in row 6.
    for (const bt::Bokardalkur &d : bt::bokardalkar())
        if (d.rod == 0)
            bok.setText(bok.sheetIndex(d.blad), 6, d.dalkur, d.heiti);
    const int forsida = bok.sheetIndex(bt::kBladForsida);
    bok.setText(forsida, 12, 2, QStringLiteral("Reikningi lokið"));
    bok.setText(forsida, 21, 1, QStringLiteral("Skráningartafla útgáfa 3.0"));
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

void snidMedTitlumILinu7(const QString &slod)
{
    korvall::WorkbookWriter bok;
    for (const QString &blad : bt::bladSkraningarbokar())
        bok.setText(bok.addSheet(blad), 7, 1, blad);
    const int haedir = bok.sheetIndex(bt::kBladHaedir);
    for (int r = 8; r <= 15; ++r)
        for (int d = 1; d <= 4; ++d)
            bok.setText(haedir, r, d, QStringLiteral("gamalt"));
    ASSERT_TRUE(bok.save(slod)) << bok.errorString().toStdString();
}

void vistaToflu(frmNyRein *w)
{
    // Leaves every row but the last, which serves only as a destination: with maxRows 4, rows 1, 2
    // and 3 are left for 2, 3 and 4. merki is both the change mark, set anew before each row, and
    // the column left and entered. What a handler writes to haett is not read, so the walk goes on
    // regardless.
    const auto hverRod = [w](korvall::SpreadGrid *grid, int merki, auto brottfor) {
        for (int r = 1; r < grid->maxRows(); ++r) {
            w->setFaerslaBreytt(merki);
            bool haett = false;
            brottfor(merki, r, merki, r + 1, &haett);
        }
    };
    hverRod(w->sprEiningar(0), 2, [w](int c, int r, int nc, int nr, bool *h) {
        w->sprEiningar_LeaveCell(0, c, r, nc, nr, h);
    });
    hverRod(w->sprSumir(), 1, [w](int c, int r, int nc, int nr, bool *h) { w->sprSumir_LeaveCell(c, r, nc, nr, h); });
    hverRod(w->sprHaed(), 1, [w](int c, int r, int nc, int nr, bool *h) { w->sprHaed_LeaveCell(c, r, nc, nr, h); });
    hverRod(w->sprAth(), 1, [w](int c, int r, int nc, int nr, bool *h) { w->sprAth_LeaveCell(c, r, nc, nr, h); });
    w->setFaerslaBreytt(1);
    bool haett = false;
    // Of the structures only row 1 is left, once; the mark then returns to 0 so that none set here
    // stays in the window.
    w->sprMannv_LeaveCell(1, 1, 1, 2, &haett);
    w->setFaerslaBreytt(0);
}

} // namespace skraningarsnid
