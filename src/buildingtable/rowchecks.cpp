/*
 * Decides from plain values what happens to a grid row when a cell is left, a save has answered,
 * the cursor passes the last cell or a key is pressed. athugaBrottfor weighs the change mark and
 * the row's texts, and asks for a save only by setting vista; eftirVistun then turns the save's
 * result into colour, lock and message. framhjaSidasta builds a departure meant for those same
 * checks. Nothing is kept between calls, so the caller must carry the returned merki into the next
 * one.
 */
#include "rowchecks.h"

#include "rowsaves.h"
#include "tofludalkar.h"

namespace korvall::buildingtable {

namespace {

bool tomur(const QStringList &cells, int dalkur)
{
    // value() gives an empty string past the end of the list, so a row shorter than the column
    // counts as blank there.
    return cells.value(dalkur - 1).trimmed().isEmpty();
}

// A failed check on the cell left: its message, the change dropped, the cursor kept.
void hafnaReit(Akvordun &a, const QString &stada, int dalkur)
{
    a.stada = stada;
    a.dalkur = dalkur;
    a.merki = 0;
    a.haldaBendli = true;
}

} // namespace

Akvordun athugaBrottfor(Grid g, const Brottfor &b, int merki, const QStringList &cells)
{
    Akvordun a;
    a.merki = merki;
    // Only a change marked for the very column left turns it red: mark 3 on leaving column 3 does,
    // mark 3 on leaving column 5 does not.
    if (merki != 0 && merki == b.dalkur)
        a.raudurDalkur = b.dalkur;

    const bool fyrstaLina = b.lina == 1;
    const bool sama = b.nyLina == b.lina;

    switch (g) {
    case Grid::Haed: {
        // Row 1 stands for the part as a whole and has no floor number; every other
        // row needs one.
        const QString *villa = nullptr;
        static const QString iFyrstu = QStringLiteral("Matshluti í fyrstu línu");
        static const QString vantar = QStringLiteral("Vantar hæðarnúmer");
        if (fyrstaLina && !tomur(cells, HaedCol::Haed))
            villa = &iFyrstu;
        else if (!fyrstaLina && tomur(cells, HaedCol::Haed))
            villa = &vantar;
        // The same fault has two outcomes: leaving the changed floor cell drops the change and
        // holds the cursor, while leaving the row from another column only withholds the save
        // below.
        if (b.dalkur == HaedCol::Haed && merki != 0 && villa) {
            hafnaReit(a, *villa, HaedCol::Haed);
            return a;
        }
        if (merki == 0 || sama)
            return a;
        // Refused when the row is left, the change stays pending for the next departure.
        if (villa) {
            a.stada = *villa;
            a.dalkur = HaedCol::Haed;
            return a;
        }
        break;
    }
    case Grid::Einingar:
        // This check and the next come before the same-row test, so a blank closure or class is
        // refused even when the cursor stays in the row.
        if (merki != 0 && b.dalkur == EinCol::Lokun && tomur(cells, EinCol::Lokun)) {
            hafnaReit(a, QStringLiteral("Vantar lokun"), EinCol::Lokun);
            return a;
        }
        if (merki != 0 && b.dalkur == EinCol::Fl && tomur(cells, EinCol::Fl)) {
            hafnaReit(a, QStringLiteral("Vantar höfuðflokk"), EinCol::Fl);
            return a;
        }
        if (merki == 0 || sama)
            return a;
        if (tomur(cells, EinCol::Rymi)) {
            hafnaReit(a, QStringLiteral("Vantar hæðarnúmer"), EinCol::Rymi);
            return a;
        }
        break;
    case Grid::Ath:
        // Saved whenever a changed cell is left, within the row too; a comment without
        // text waits, its change pending.
        if (merki == 0)
            return a;
        if (tomur(cells, AthCol::Texti)) {
            a.dalkur = AthCol::Texti;
            return a;
        }
        break;
    case Grid::Mannv:
        // The message is empty, so the cursor is held without touching the status line.
        if (merki != 0 && b.dalkur == MannvCol::Texti && !fyrstaLina && tomur(cells, MannvCol::Texti)) {
            hafnaReit(a, QString(), MannvCol::Texti);
            return a;
        }
        if (merki == 0 || sama)
            return a;
        if (tomur(cells, MannvCol::Texti)) {
            // Reached when the row is left from another column, since the check above has already
            // caught the text cell itself. The change stays pending.
            if (!fyrstaLina) {
                a.dalkur = MannvCol::Texti;
                return a;
            }
            a.fyllaMatshluta = true;
        }
        break;
    case Grid::Sumir:
        // With the cancel flag already set nothing is checked or saved, and the mark stays as it
        // was.
        if (merki == 0 || sama || b.haett)
            return a;
        if (tomur(cells, SumCol::Rymisnr)) {
            hafnaReit(a, QStringLiteral("Vantar hæð og einingu"), SumCol::Rymisnr);
            return a;
        }
        if (tomur(cells, SumCol::Sameign)) {
            hafnaReit(a, QStringLiteral("Eignarhald vantar"), SumCol::Sameign);
            return a;
        }
        break;
    }
    // Every path that breaks out of the switch has a pending change and has passed its grid's
    // checks. The mark is cleared here, before the save's result is known.
    a.vista = true;
    a.merki = 0;
    return a;
}

EftirVistun eftirVistun(Grid g, int nidurstada)
{
    EftirVistun e;
    const bool vistud = nidurstada == 0;
    switch (g) {
    case Grid::Haed:
        if (vistud)
            e.litur = EftirVistun::Svartur;
        else
            e.stada = QStringLiteral("Villa: (") + QString::number(nidurstada) + QStringLiteral(") skrá færslu");
        e.laestDalkur = HaedCol::Haed;
        break;
    case Grid::Einingar:
    case Grid::Mannv:
        // Only a stored row looks saved; a refused one keeps its red cell.
        if (vistud)
            e.litur = EftirVistun::Svartur;
        break;
    case Grid::Ath:
        if (vistud) {
            e.litur = EftirVistun::Svartur;
            e.adeinsDalkur1 = true;
            e.skrifaNumer = true;
        }
        break;
    case Grid::Sumir:
        // A save with a warning counts as stored, so its key column is locked too; only the colour
        // differs.
        if (vistud || nidurstada == kVistadMedAdvorun) {
            e.litur = vistud ? EftirVistun::Svartur : EftirVistun::Raudur;
            e.laestDalkur = SumCol::Rymisnr;
        } else {
            e.kodi = 105;
            e.haldaBendli = true;
        }
        break;
    }
    return e;
}

FramhjaSidasta framhjaSidasta(Grid g, int dalkur, int lina, int linufjoldi, bool afram, int merki)
{
    FramhjaSidasta f;
    if (lina != linufjoldi || !afram || merki == 0)
        return f;
    // The row entered is given as lina + 1, though it may not exist yet: from row 5 of 5 it is 6.
    // That makes the departure a change of row, so the same-row returns in athugaBrottfor do not
    // stop the save.
    f.brottfor = Brottfor{dalkur, lina, 1, lina + 1, false};
    if (g != Grid::Mannv) {
        f.nyLina = true;
        f.dalkur = g == Grid::Sumir ? SumCol::Rymisnr : 1;
    }
    return f;
}

bool erEydingarlykill(int lykill, Qt::KeyboardModifiers hnappar, int maBreytaGognum)
{
    // The keypad flag is masked out before the exact comparison, so it does not matter, while Ctrl
    // or Shift held along with Alt makes the test fail.
    return lykill == Qt::Key_D && (hnappar & ~Qt::KeypadModifier) == Qt::AltModifier && maBreytaGognum != 0;
}

int opnadEftirEydingu(Grid g)
{
    switch (g) {
    case Grid::Haed:
        return HaedCol::Haed;
    case Grid::Sumir:
        return SumCol::Rymisnr;
    default:
        return 0;
    }
}

} // namespace korvall::buildingtable
