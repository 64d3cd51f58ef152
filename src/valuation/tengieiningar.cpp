#include "tengieiningar.h"

#include "addtengi.h"
#include "faerslur.h"
#include "frame.h"
#include "matshlutimannvirki.h"
#include "messages.h"
#include "msgbox.h"
#include "qz.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "useraction.h"
#include "valinlandeign.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

using korvall::SpreadGrid;
using korvall::valuation::Beinkall;
using korvall::valuation::Tengieining;

namespace {

constexpr int kDalkar = 3; // designation, text, type (never filled)
constexpr int kLinur = 10; // rows of a fresh grid; more are added as needed

// The captions of the fields of the unit to link (AddTengi).
const QString kMhlnr = QStringLiteral("Mhlnr");
const QString kHaedEin = QStringLiteral("Hæð-ein");

// The part's two digits stand in a fixed-width key (177, 574, 575); the unit number
// is seven digits (571, 575).
const korvall::RecordField &kMhlnrReitur = korvall::declareField(QStringLiteral("177/574/575"), kMhlnr,
                                                                 korvall::FieldForm::digits(2),
                                                                 {QStringLiteral("fpMmhlnr")});
const korvall::RecordField &kMatsnumer = korvall::declareField(QStringLiteral("571/575"), QStringLiteral("Matsnúmer"),
                                                               korvall::FieldForm::digits(7),
                                                               {QStringLiteral("FnrTexti")});

SpreadGrid *einSpread(QWidget *form)
{
    return form ? form->findChild<SpreadGrid *>(QStringLiteral("EinSpread")) : nullptr;
}

// The unit number the form shows (the caption of FnrTexti), trimmed.
QString matseiningarnumer(QWidget *form)
{
    const QWidget *fnr = form ? form->findChild<QWidget *>(QStringLiteral("FnrTexti")) : nullptr;
    return fnr ? fnr->property("text").toString().trimmed() : QString();
}

// The parcel of the unit the form shows (the tag of its Landnr): its links are that
// parcel's, whatever the list has selected since the form opened.
QString landnumerEiningar(QWidget *form)
{
    const QWidget *landnr = form ? form->findChild<QWidget *>(QStringLiteral("Landnr")) : nullptr;
    const QString own = landnr ? landnr->property("tag").toString().trimmed() : QString();
    return own.isEmpty() ? gLandnr : own;
}

bool erAdaleining(const Tengieining &e)
{
    return e.mhl.trimmed() == gValinMhl.trimmed() && e.haed.trimmed() == gValinHaed.trimmed()
           && e.eining.trimmed() == gValinEining.trimmed();
}

// Every row's text gone and every row magenta (the columns' colour, so that rows
// added later are too); the main unit's row is marked afterwards.
void hreinsa(SpreadGrid *grid)
{
    grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
    for (int r = 1; r <= grid->maxRows(); ++r)
        grid->setRowForeColor(r, QColor());
    for (int c = 1; c <= kDalkar; ++c)
        grid->gridModel()->setColumnForeColor(c, korvall::valuation::tengieiningarlitur());
}

void skrifaLinu(SpreadGrid *grid, int row, const Tengieining &e)
{
    if (row > grid->maxRows())
        grid->setMaxRows(row);
    grid->setText(1, row, korvall::valuation::tengiheiti(e));
    grid->setText(2, row, e.texti);
}

// A direct call as the link units make it: a refusal shows status message 105, a
// link failure the link library's text in an information box.
bool beintKall(int32_t code, const korvall::Payload &payload)
{
    switch (korvall::valuation::beinKall(code, payload)) {
    case Beinkall::Tokst:
        return true;
    case Beinkall::Hafnad:
        // A refusal in the result field is told once by its action, not as "sqlvilla: 0",
        // and a call held back by an earlier refusal not as "sqlvilla: -1".
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return false;
    case Beinkall::Tengivilla:
        gVilluBod = korvall::linkFailureText();
        korvall::beep();
        SynaSkilabod(gVilluBod, 64);
        return false;
    case Beinkall::Reitur:
        return false;
    }
    return false;
}

} // namespace

void FyllaTengieiningar(const QString &fnum, QWidget *form)
{
    SpreadGrid *grid = einSpread(form);
    if (!grid)
        return;
    // A window reused for another unit must not keep the last unit's rows: they
    // would be offered for removal under this unit.
    hreinsa(grid);
    const korvall::Payload numer = korvall::Payload().fixed(fnum.trimmed(), QStringLiteral("Matsnúmer"));
    if (SendaBeidni(LISTA_TENGIEININGAR, numer, gListaflagg) != 0) {
        // A refused field was named to the user already.
        if (!numer.isRefused())
            SynaKodaskilabod(105);
        return;
    }
    grid->setRedraw(false);
    int row = 1;
    QString line;
    while (LesaLinu(line, 30) == 0) {
        const Tengieining e = korvall::valuation::lesaTengieiningu(line, 20);
        skrifaLinu(grid, row, e);
        if (erAdaleining(e))
            grid->setRowForeColor(row, korvall::valuation::adaleiningarlitur());
        ++row;
    }
    grid->setRedraw(true);
}

bool SkraTengieiningu(const korvall::Payload &faersla)
{
    if (SendaBeidni(SKRA_TENGIEININGU, faersla, 0) == 0)
        return true;
    // Held back, or refused in the result field: the wire tells the refusal by its
    // cause, never as SQL code -1 or 0.
    if (!faersla.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
        SynaKodaskilabod(105);
    return false;
}

bool BreytaTengieiningu(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                        QChar merki)
{
    return beintKall(BREYTA_TENGIEININGU, korvall::valuation::breytingartexti(landnr, mhl, haed, eining, merki));
}

bool BaetaVidTengieiningu(QWidget *form, const QString &landnr, const QString &mhl, const QString &haed,
                          const QString &eining)
{
    using namespace korvall::valuation;
    const korvall::Payload fletting = flettingartexti(landnr, mhl, haed, eining);
    if (SendaBeidni(FLETTA_TENGIEININGU, fletting, 1) != 0) {
        // A refused field was named to the user already.
        if (!fletting.isRefused())
            SynaKodaskilabod(105);
        return false;
    }
    QString line;
    if (LesaLinu(line, 20) != 0) {
        SynaKodaskilabod(105);
        return false;
    }
    const Tengieining e = lesaTengieiningu(line, 10);
    const korvall::Payload faersla = skraningartexti(landnr, e, matseiningarnumer(form));
    // The row is written only once the server has taken the link, so the grid never
    // shows a unit as linked that is not.
    if (!SkraTengieiningu(faersla))
        return false;
    if (SpreadGrid *grid = einSpread(form)) {
        int row = 1;
        while (row <= grid->maxRows() && !grid->text(1, row).isEmpty())
            ++row;
        skrifaLinu(grid, row, e);
    }
    BreytaTengieiningu(faersla.toString().left(6), e.mhl, e.haed, e.eining, QLatin1Char('+'));
    return true;
}

bool EydaTengieiningu(QWidget *form, const QString &landnr, const QString &mhl, const QString &haed,
                      const QString &eining, const QString &fnum)
{
    if (!beintKall(FJARLAEGJA_TENGIEININGU, korvall::valuation::fjarlaegingartexti(landnr, mhl, haed, eining, fnum)))
        return false;
    const bool merkt = BreytaTengieiningu(landnr, mhl, haed, eining, QLatin1Char('-'));
    if (SpreadGrid *grid = einSpread(form)) {
        const int row = grid->activeRow();
        if (row >= 1) {
            const int linur = grid->maxRows();
            grid->deleteRows(row, 1);
            grid->setMaxRows(linur);
        }
    }
    // A refused 574 keeps its own message on the status line.
    if (merkt)
        SynaKodaskilabod(111);
    return true;
}

namespace korvall::valuation {

QColor adaleiningarlitur()
{
    return QColor(255, 0, 0);
}

QColor tengieiningarlitur()
{
    return QColor(128, 0, 128);
}

void undirbuaEinSpread(SpreadGrid *EinSpread)
{
    EinSpread->setMaxCols(kDalkar);
    if (EinSpread->maxRows() < kLinur)
        EinSpread->setMaxRows(kLinur);
    EinSpread->setHeadText(1, QStringLiteral("Mhl. - ein"));
    EinSpread->setHeadText(2, QStringLiteral("Texti"));
    EinSpread->setHeadText(3, QStringLiteral("Typa"));
    const QWidget *form = EinSpread->window();
    EinSpread->setGridBackColor(form->palette().color(QPalette::Window));
    EinSpread->setGridForeColor(form->palette().color(QPalette::WindowText));
    if (gSkuggalitur.isValid())
        EinSpread->setShadowColor(gSkuggalitur);
    for (int c = 1; c <= kDalkar; ++c)
        EinSpread->setColumnLocked(c, true);
    hreinsa(EinSpread);
    EinSpread->setActiveCell(1, 1);
}

void opnaAddTengi(QWidget *form)
{
    SpreadGrid *grid = einSpread(form);
    if (!grid)
        return;
    grid->setActiveCell(1, 1);
    AddTengi dlg(form);
    const QWidget *shown = form->findChild<QWidget *>(QStringLiteral("Landnr"));
    const QString landnr = landnumerEiningar(form);
    dlg.setjaLandnr(shown && landnr != gLandnr ? shown->property("text").toString().trimmed() : gBirtLandnr, landnr);
    dlg.setjaMhlnr(grid->text(1, 1).left(2));
    // The window is gone before the unit is added, so the messages of the addition
    // stand over the unit window.
    if (dlg.exec() == QDialog::Accepted)
        BaetaVidTengieiningu(form, landnr, dlg.mhlnr(), dlg.haed(), dlg.eining());
}

void eydaValinniTengieiningu(QWidget *form)
{
    SpreadGrid *grid = einSpread(form);
    if (!grid)
        return;
    const int row = grid->activeRow();
    if (row >= 1)
        grid->setActiveCell(1, row);
    const QString cell = row >= 1 ? grid->text(1, row) : QString();
    const std::optional<Tengieining> e = lesaTengiheiti(cell);
    if (!e) {
        SynaSkilabod(QStringLiteral("Veldu tengi-einingu fyrst"), 64);
        return;
    }
    if (grid->foreColor(1, row) == adaleiningarlitur()) {
        SynaSkilabod(QStringLiteral("Það má ekki eyða aðaleiningu"), 64);
        return;
    }
    if (SynaSkilabod(QStringLiteral("Viltu eyða tengi-einingu ") + cell, 36) != 6)
        return;
    EydaTengieiningu(form, landnumerEiningar(form), e->mhl, e->haed, e->eining, matseiningarnumer(form));
}

Tengieining lesaTengieiningu(const QString &line, int textLength)
{
    return {line.mid(0, 2), line.mid(2, 2), line.mid(4, 2), line.mid(6, textLength)};
}

QString tengiheiti(const Tengieining &e)
{
    return e.mhl + QStringLiteral("  ") + e.haed + QLatin1Char(' ') + e.eining;
}

std::optional<Tengieining> lesaTengiheiti(const QString &cell)
{
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    return Tengieining{cell.mid(0, 2), cell.mid(4, 2), cell.mid(7, 2), QString()};
}

Payload flettingartexti(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining)
{
    return Payload()
        .fixed(landnr.trimmed())
        .fixedNumber(mhl.trimmed(), kMhlnrReitur)
        .fixed(haed.trimmed(), kHaedEin)
        .fixed(eining.trimmed(), kHaedEin);
}

Payload skraningartexti(const QString &landnr, const Tengieining &e, const QString &fnum)
{
    return Payload()
        .key(landnr)
        .key(e.mhl, kMhlnr)
        .key(e.haed, kHaedEin)
        .key(e.eining, kHaedEin)
        .keys({QStringLiteral("R"), QStringLiteral("0"), QStringLiteral("T"), QStringLiteral("0")})
        .number(fnum.trimmed(), kMatsnumer);
}

Payload breytingartexti(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                        QChar merki)
{
    return flettingartexti(landnr, mhl, haed, eining).fixed(QString(merki));
}

Payload fjarlaegingartexti(const QString &landnr, const QString &mhl, const QString &haed, const QString &eining,
                           const QString &fnum)
{
    return flettingartexti(landnr, mhl, haed, eining).fixedNumber(fnum.trimmed(), kMatsnumer);
}

} // namespace korvall::valuation
