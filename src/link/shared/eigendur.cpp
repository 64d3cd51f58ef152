/*
 * Fills a grid of parcel owners from the server's reply, then checks, saves and deletes its rows
 * as the user edits. A changed cell sets m_breytt; leaving a cell goes through fara, which has
 * athuga check the cell and, when the row changes too, vista send the row. The decisions about a
 * cell and the two outgoing records are free functions that touch no grid, so the class only
 * carries out their answers. A successful save or delete loads the list anew, which renumbers the
 * rows and drops the change marks, so nothing read from a row may be relied on after it.
 */
#include "eigendur.h"

#include "colors.h"
#include "deferredmove.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "lookups.h"
#include "messages.h"
#include "msgbox.h"
#include "landrecord.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace Dalkur = korvall::land::EigDalkur;
using korvall::Payload;
using korvall::SpreadGrid;

namespace {

// An owner line holds eleven short fields.
constexpr int kOwnerLineLength = 120;
// The answer from SynaSkilabod that lets a delete go ahead; any other answer leaves the owner
// alone.
constexpr int kJa = 6;

// The reply field each column takes.
constexpr int kSvid[Dalkur::Fjoldi + 1] = {0, 1, 2, 3, 4, 6, 7, 5, 11, 8, 10, 9};

SpreadGrid *ownersGrid(QWidget *window)
{
    return window ? window->findChild<SpreadGrid *>(QStringLiteral("sprEigendur")) : nullptr;
}

// The value of a number the server writes with a point; what is no number counts 0.
QString shareValue(const QString &field)
{
    // "0.5" becomes "0.5000", and an empty field "0.0000". The C locale keeps the point a decimal
    // point whatever the user's locale is.
    bool ok = false;
    const double v = QLocale::c().toDouble(field.trimmed(), &ok);
    return QString::number(ok ? v : 0.0, 'f', 4);
}

// The numeric value of a text's leading digits, as an owner number is read.
qlonglong leadingDigitsValue(const QString &text)
{
    // Stops at the first character that is no digit: "12a" gives 12, while "a12" and "" give 0,
    // which the owner number check refuses.
    qlonglong n = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// "mmddyyyy" of a day.
QString dateValue(const QDate &d)
{
    return d.toString(QStringLiteral("MMddyyyy"));
}

// The columns whose cells are free texts (the name, the reference); every other cell
// is a key: a number, a code, a share or a date.
bool isFreeText(int dalkur)
{
    return dalkur == Dalkur::Nafn || dalkur == Dalkur::Tilv;
}

bool isAltD(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out before the comparison; Alt must then be the sole modifier, so
    // Ctrl+Alt+D or Shift+Alt+D does not delete.
    return key == Qt::Key_D && (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
}

} // namespace

void SaekjaEigendalista(const QString &landnr, int32_t code, QWidget *window)
{
    SpreadGrid *grid = ownersGrid(window);
    if (!grid)
        return;
    HreinsaToflu(grid);
    // The grid is already cleared here, so a failed request does not leave the previous parcel's
    // owners on show.
    if (SendaBeidni(code, korvall::Payload().key(landnr.trimmed()), gListaflagg) != 0) {
        grid->setMaxRows(1);
        return;
    }
    int row = 1;
    QString line;
    while (LesaLinu(line, kOwnerLineLength) == 0) {
        // Grown one row ahead of the line being written, so an empty row follows the last owner
        // without a separate step.
        if (grid->maxRows() < row + 1)
            grid->setMaxRows(row + 1);
        for (int col = 1; col <= Dalkur::Fjoldi; ++col) {
            // The reply's field order differs from the grid's column order: column 5 takes field 6
            // and column 7 takes field 5. A new column needs its entry in kSvid at the same index.
            const QString f = FaSvid(line, kSvid[col]);
            if (col == Dalkur::Eignahlf || col == Dalkur::Skattahlf)
                grid->setValue(col, row, shareValue(f));
            else
                grid->setText(col, row, f);
        }
        grid->setLocked(Dalkur::Eignr, row, true);
        ++row;
    }
    // Here row is one past the last owner: three owners give 4 rows, none gives 1. This also cuts
    // off rows left from a longer list.
    grid->setMaxRows(row);
}

QList<QPair<QString, QString>> EigendurGluggans(const QString &landnr, QWidget *window)
{
    QList<QPair<QString, QString>> eigendur;
    SpreadGrid *grid = ownersGrid(window);
    if (!grid)
        return eigendur;
    // Cell (1, 1) is the owner number of the first row; when it is filled, the rows on show are
    // used as they stand, unsaved edits included.
    if (grid->text(1, 1).trimmed().isEmpty())
        SaekjaEigendalista(landnr, LISTA_EIGENDUR_LANDS, window);
    for (int r = 1; r <= grid->maxRows(); ++r) {
        const QString nafn = grid->text(Dalkur::Nafn, r);
        if (!nafn.trimmed().isEmpty())
            eigendur.append({nafn, grid->text(Dalkur::Kennitala, r)});
    }
    return eigendur;
}

namespace korvall::land {

Reitsvar athugaEigandareit(int dalkur, const QString &texti, const QDate &idag)
{
    Reitsvar svar;
    // Marks the shared answer as refused and returns a copy of it, so a case can refuse and return
    // in one statement.
    const auto hafna = [&svar](const QString &stada) {
        svar.hafnad = true;
        svar.stada = stada;
        return svar;
    };
    const QString t = texti.trimmed();
    switch (dalkur) {
    case Dalkur::Eignr:
        // Judged by the leading digits alone: "000" and "abc" are refused, "7" is accepted and
        // stored as "007", and "12a" passes unchanged.
        if (t.isEmpty() || leadingDigitsValue(t) == 0)
            return hafna(QStringLiteral("Ólöglegt eigandanúmer"));
        if (t.size() < 3)
            svar.gildi = QString(3 - t.size(), u'0') + t;
        return svar;
    case Dalkur::Kennitala:
        // Only the length is tested, so an empty cell is refused too. The result of hafna is not
        // returned at once because the message box text has still to be added to svar.
        if (t.size() < 10) {
            hafna(QStringLiteral("Ólögleg kennitala"));
            svar.kassi = QStringLiteral("Ólögleg kennitala (") + t + QLatin1Char(')');
        }
        return svar;
    case Dalkur::Eignahlf:
    case Dalkur::Skattahlf: {
        // A share that reads as a number leaves gildi unset and the cell untouched; other text, an
        // empty cell included, is replaced by zero.
        bool ok = false;
        QLocale::c().toDouble(t, &ok);
        if (!ok)
            svar.gildi = QStringLiteral("0.0");
        return svar;
    }
    case Dalkur::Kaupdags:
    case Dalkur::Flutndags:
    case Dalkur::Skrandags: {
        QDate dags;
        if (!t.isEmpty()) {
            // The parts are cut by position, two, two and four characters with one separator
            // between, so "01.02.2020" gives "01", "02" and "2020". The cut is made on the
            // untrimmed text, so a leading space would shift all three.
            const QString v = SmidaDagsetningu(texti.mid(0, 2), texti.mid(3, 2), texti.mid(6, 4), idag);
            svar.gildi = v;
            dags = QDate::fromString(v, QStringLiteral("MMddyyyy"));
        }
        // The other two dates may be empty or lie in the future; the rules below hold for the
        // purchase date alone.
        if (dalkur != Dalkur::Kaupdags)
            return svar;
        if (t.isEmpty())
            return hafna(QStringLiteral("Vantar kaupdagsetningu"));
        // Today itself is accepted. A refusal here still carries gildi, but athuga returns before
        // storing it.
        if (dags.isValid() && dags > idag)
            return hafna(QStringLiteral("Kaupdagsetning röng"));
        return svar;
    }
    default:
        return svar;
    }
}

Payload eigandalina(const QStringList &reitir, const QStringList &heiti)
{
    // The fields go out in column order, which is not the order of the reply that kSvid maps.
    // Lists are counted from 0 and columns from 1, hence d - 1; a missing heading reads as an
    // empty name.
    Payload p;
    for (int d = 1; d <= Dalkur::Fjoldi; ++d) {
        if (isFreeText(d))
            p.text(reitir.value(d - 1));
        else
            p.key(reitir.value(d - 1), heiti.value(d - 1));
    }
    return p;
}

Payload eydingEiganda(const QString &landnr, const QString &eignr, const QString &kennitala, const QString &nafn,
                      const QStringList &heiti)
{
    return Payload()
        .key(landnr.trimmed())
        .key(eignr, heiti.value(Dalkur::Eignr - 1))
        .key(kennitala, heiti.value(Dalkur::Kennitala - 1))
        .text(nafn)
        .key(gNotandanr);
}

// ------------------------------------------------------------------ the grid's editing

EigendaTafla::EigendaTafla(QWidget *window, SpreadGrid *grid, QPushButton *hnappur,
                           std::function<QString()> landnr)
    : QObject(window), m_window(window), m_grid(grid), m_eyda(hnappur), m_landnr(std::move(landnr))
{
    connect(grid, &SpreadGrid::change, this, &EigendaTafla::breyting);
    connect(grid, &SpreadGrid::leaveCell, this, [this](int col, int row, int, int newRow, bool *cancel) {
        // Leaving the grid is no move to another row.
        if (fara(col, row, newRow < 0 ? row : newRow))
            *cancel = true;
    });
    connect(grid, &SpreadGrid::advance, this, &EigendaTafla::afram);
    connect(grid, &SpreadGrid::keyDown, this, [this](int *key, Qt::KeyboardModifiers modifiers) {
        // Other keys pass on unchanged. Setting the key to 0 below takes Alt+D from the grid even
        // when the delete button is hidden and nothing is deleted.
        if (!isAltD(*key, modifiers))
            return;
        *key = 0;
        if (m_eyda && m_eyda->isVisibleTo(m_window))
            eyda();
    });
    if (hnappur)
        connect(hnappur, &QPushButton::clicked, this, &EigendaTafla::eyda);
    grid->installEventFilter(this);
}

bool EigendaTafla::eventFilter(QObject *watched, QEvent *event)
{
    // Alt+D belongs to the grid, not to a menu of the main window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the combination as an ordinary key press, which
        // reaches the keyDown handler, instead of firing a shortcut.
        const auto *k = static_cast<QKeyEvent *>(event);
        if (isAltD(k->key(), k->modifiers())) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EigendaTafla::setjaBreytt(int dalkur)
{
    m_breytt = dalkur;
}

void EigendaTafla::hlada()
{
    SaekjaEigendalista(m_landnr(), LISTA_EIGENDUR_LANDS, m_window);
    // Cleared after the load, not before, so that marks set by the filling itself do not survive;
    // the row numbers kept here belong to the old list anyway.
    m_nyKennitala.clear();
    setjaBreytt(0);
}

void EigendaTafla::gleyma()
{
    m_grid->setMaxRows(1);
    HreinsaToflu(m_grid);
    m_nyKennitala.clear();
    setjaBreytt(0);
}

void EigendaTafla::breyting(int dalkur, int lina)
{
    setjaBreytt(dalkur);
    if (dalkur == Dalkur::Kennitala)
        m_nyKennitala.insert(lina);
}

bool EigendaTafla::fara(int dalkur, int lina, int nyLina)
{
    // The check and the save can open a message box, refill the grid and move the focus;
    // m_ivinnslu lets a cell change arising from that through without starting a second round.
    if (m_ivinnslu || m_breytt == 0)
        return false;
    m_ivinnslu = true;
    bool hafnad = false;
    if (dalkur == m_breytt)
        m_grid->setForeColor(dalkur, lina, standardColor(12));
    // The cell being left is checked even if another column changed. Moving within the row keeps
    // the mark: a share changed in row 2 is checked on Tab but sent only when the cursor goes to
    // another row. The result tells of the check alone, not of whether the save succeeded.
    if (!athuga(dalkur, lina))
        hafnad = true;
    else if (nyLina != lina)
        vista(lina);
    m_ivinnslu = false;
    return hafnad;
}

bool EigendaTafla::athuga(int dalkur, int lina)
{
    const bool lesinn = dalkur == Dalkur::Kennitala || dalkur == Dalkur::Eignahlf || dalkur == Dalkur::Skattahlf;
    const QString texti = lesinn ? m_grid->value(dalkur, lina) : m_grid->text(dalkur, lina);
    const Reitsvar svar = athugaEigandareit(dalkur, texti, QDate::currentDate());
    if (svar.hafnad) {
        korvall::beep();
        SkrifaStodulinu(svar.stada);
        if (!svar.kassi.isEmpty())
            SynaSkilabod(svar.kassi, 0);
        return false;
    }
    if (svar.gildi)
        m_grid->setValue(dalkur, lina, *svar.gildi);
    if (dalkur != Dalkur::Kennitala)
        return true;

    const QString nafn = FaNafnKennitolu(texti.trimmed()).trimmed();
    if (!nafn.isEmpty())
        m_grid->setText(Dalkur::Nafn, lina, nafn);
    // A registered owner keeps the title codes and dates it has: they are a new
    // owner's defaults, not a consequence of any change to the row.
    if (m_nyKennitala.remove(lina)) {
        // Removing the row from the set makes the defaults a one-time step for each typed identity
        // number; leaving the cell again does not overwrite codes or dates edited since.
        m_grid->setText(Dalkur::Heim, lina, QStringLiteral("21"));
        m_grid->setText(Dalkur::HeimSkatt, lina, QStringLiteral("21"));
        for (int d : {Dalkur::Kaupdags, Dalkur::Flutndags, Dalkur::Skrandags})
            m_grid->setValue(d, lina, dateValue(QDate::currentDate()));
    }
    return true;
}

void EigendaTafla::vista(int lina)
{
    if (m_grid->text(Dalkur::Eignr, lina).trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Vantar eigandanúmer"));
        return;
    }
    QStringList reitir;
    for (int d = 1; d <= Dalkur::Fjoldi; ++d) {
        reitir << m_grid->text(d, lina);
        m_grid->setForeColor(d, lina, standardColor(0));
    }
    const QString landnr = m_landnr().trimmed();
    const bool mistokst = SendaMedNotandanumeri(landnr, eigandalina(reitir, dalkheiti()), VISTA_EIGANDALINU);
    // The land number is compared as text: "" and "0" count as failure, "1234" passes. A true
    // mistokst means the send failed.
    if (!mistokst && landnr > QLatin1String("0")) {
        hlada();
        SkrifaStodulinu(QStringLiteral("Færslu breytt"));
        m_grid->setFocus();
    } else {
        SkrifaStodulinu(QStringLiteral("Tókst ekki að uppfæra færslu"));
    }
    setjaBreytt(0);
}

QStringList EigendaTafla::dalkheiti() const
{
    QStringList heiti;
    for (int d = 1; d <= Dalkur::Fjoldi; ++d)
        heiti << m_grid->headText(d);
    return heiti;
}

void EigendaTafla::afram(bool fram)
{
    const int lina = m_grid->activeRow();
    if (!fram || lina != m_grid->maxRows() || m_breytt == 0)
        return;
    // Tab on the last row has no next row to go to, so lina + 1 is passed to make fara treat it as
    // leaving the row and save it.
    fara(m_grid->activeCol(), lina, lina + 1);
    // The grid puts its cursor back on the cell the key left once this returns.
    korvall::deferMove(this, [this] {
        // maxRows is read when the move runs, since the save may have reloaded the list; the last
        // row is then the empty one, ready for another owner.
        m_grid->setActiveCell(Dalkur::Eignr, m_grid->maxRows());
        m_grid->setLeftCol(1);
    });
}

void EigendaTafla::eyda()
{
    const int lina = m_grid->activeRow();
    if (lina < 1 || m_grid->text(Dalkur::Eignr, lina).trimmed().isEmpty()) {
        SkrifaStodulinu(QStringLiteral("Enginn eigandi valinn"));
        korvall::beep();
        return;
    }
    // Read before the question so that the owner named in it is exactly the one sent for deletion.
    const QString eignr = m_grid->value(Dalkur::Eignr, lina);
    const QString kennitala = m_grid->value(Dalkur::Kennitala, lina);
    const QString nafn = m_grid->value(Dalkur::Nafn, lina);
    const QString spurning = QStringLiteral("Eyða eiganda \n") + eignr + QLatin1Char(' ') + kennitala
        + QLatin1Char(' ') + nafn;
    if (SynaSkilabod(spurning, 4) == kJa) {
        const korvall::SendResult svar =
            SendaBeidni(EYDA_EIGANDA_LANDS, eydingEiganda(m_landnr(), eignr, kennitala, nafn, dalkheiti()), 0);
        // A refused field is on the status line already.
        if (svar != 0 && !svar.fieldRefused()) {
            SkrifaStodulinu(QStringLiteral("Tókst ekki að eyða færslu (") + QString::number(svar)
                            + QLatin1Char(')'));
        } else if (svar == 0) {
            hlada();
            // With three owners and one deleted, row 3 becomes the empty row although it was
            // locked while it held an owner; its number must be open for typing.
            m_grid->setLocked(Dalkur::Eignr, m_grid->maxRows(), false);
            SkrifaStodulinu(QStringLiteral("Færslu eytt"));
        }
    }
    if (m_grid->isEnabled())
        m_grid->setFocus();
}

void EigendaTafla::rifjaUpp(const QString &geymd)
{
    // Nothing kept, or a grid the user may not change: nothing to recall.
    if (geymd.isEmpty() || m_grid->maxRows() < 1 || m_grid->isLocked(Dalkur::Kennitala, 1))
        return;
    const QStringList svid = geymd.split(QLatin1Char(';'));
    m_grid->setActiveCell(Dalkur::Kennitala, 1);
    // Missing fields become empty cells, and the empty piece after the last ";" is not used.
    for (int d = 1; d <= Dalkur::Fjoldi; ++d)
        m_grid->setText(d, 1, svid.value(d - 1));
    // Set after the cells are filled, so it replaces a mark left by the filling. As -1 is no
    // column, fara goes ahead but colours no cell.
    setjaBreytt(-1);
    // Makes the recalled row count as a new owner: athuga replaces its title codes and its three
    // dates with the defaults before the row is saved.
    m_nyKennitala.insert(1);
    if (!fara(Dalkur::Kennitala, 1, 2) && m_grid->maxRows() >= 2)
        m_grid->setActiveCell(Dalkur::Nafn, 2);
}

} // namespace korvall::land
