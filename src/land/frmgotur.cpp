/*
 * Keeps a settlement's designators in a grid beside an edit form, and loads, saves and deletes
 * them through server requests. SendaBeidni sends a request and LesaLinu then reads its answer
 * line by line. The constructor fills the grid with lesaLista and shows a row with synaStadvisi,
 * which copies the cells into the fields and asks the server for the address count and the
 * explanation. The static sveit, Byggd and Gata steer that loading, so they must be set before an
 * object is created. A save puts the new number in Gata, which the reload uses to find its row and
 * Command1_Click uses to tell the name dialog what to choose.
 */
#include "frmgotur.h"
#include "ui_frmgotur.h"

#include "ansi.h"
#include "commandbuttons.h"
#include "debuglog.h"
#include "designatorexplanation.h"
#include "faerslur.h"
#include "frame.h"
#include "gotur.h"
#include "gridhelpers.h"
#include "msgbox.h"
#include "pickerlists.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QWindow>

using korvall::SpreadGrid;
using korvall::fromTwips;
using korvall::toTwips;

namespace {

// The designator list's columns.
namespace GotuCol {
// Columns count from 1, so arrays indexed by them use col - 1. The first eight must stay in the
// order of the field array in synaStadvisi, and all ten in the order of the cells array in
// lesaLista.
enum { Audkenni = 1, Heiti, Romv, Vidskeyti, Stf, Tholfall, Thagufall, Eignarfall, Tegund, Styttheiti, Count = Styttheiti };
}

// 833's duplicate: the designator is already in the settlement.
constexpr int kTvitekinn = 268;
// No row: the designator has no further data (no explanation).
constexpr int kEngarFaerslur = 100;

// The designator number's caption, the field's name in a refusal.
const QString kAudkenni = QStringLiteral("Auðkenni");

constexpr int kStuttnefni = 20;   // the short name's length
constexpr int kSkyring = 4000;    // the explanation's length

// The refusal's code as the messages put it: r is what SendaBeidni answered, the SQL
// code, or the result when the SQL code is 0; the result is named as such and, being
// words, followed by a blank (the SQL code runs into the text after it, as it always has).
QString synjun(int32_t r)
{
    // With SQL code 0 and r = 5 the result is "svarkóði 5 "; with any other SQL code it is the
    // bare number r. A caller that adds its own blank has to trim the first form.
    if (leadingNumber(gSvarstada.Villukodi()) == 0)
        return QStringLiteral("svarkóði ") + QString::number(r) + QLatin1Char(' ');
    return QString::number(r);
}

// An entry's position must equal the number it starts with: synaStadvisi uses the stored type as a
// list index, while tegund() reads the number back from the text before the colon.
const QStringList kTegundir{QStringLiteral("0: óskilgreint"), QStringLiteral("1: Götuheiti"),
                            QStringLiteral("2: Bæjarheiti"), QStringLiteral("3: Staðarheiti")};

// The key code a released key gives, as the roman-numeral filter counts keys: letters
// and digits by their upper-case character, the named keys by their codes.
int keyCode(int qtKey, const QString &text)
{
    // The named keys come first because Qt numbers most of them above 0xff, where the character
    // rule below does not reach. A key with neither a listed code nor any text, such as F5, gives
    // 0.
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    // Qt gives the plain Latin-1 keys their character value, so the C key gives 67 whether or not
    // Shift is held.
    if (qtKey >= 0x20 && qtKey <= 0xff)
        return QChar(qtKey).toUpper().unicode();
    // A letter the keyboard has no key code for counts by its character.
    return text.isEmpty() ? 0 : text.at(0).toUpper().unicode();
}

// Knows upper-case letters only; the caller converts the character first.
bool romverskurStafur(QChar c)
{
    return QStringLiteral("CDILMXV").contains(c);
}

// Text that is empty or not a whole number counts as 0.
qlonglong gildi(const QString &text)
{
    return text.trimmed().toLongLong();
}

} // namespace

frmGotur::frmGotur(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmGotur>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    ui->cboTegund->addItems(kTegundir);
    // Adding items to an empty combo selects the first one. Index -1 leaves the type unchosen,
    // which tegund() reads as "0".
    ui->cboTegund->setCurrentIndex(-1);

    SpreadGrid *grid = ui->sprgotur;
    grid->setGridBackColor(palette().color(QPalette::Base));
    grid->setGridForeColor(palette().color(QPalette::Text));
    grid->setShadowColor(gSkuggalitur);
    grid->setRowHeadWidth(0);
    grid->setMaxCols(GotuCol::Count);
    grid->setMaxRows(0);
    const struct
    {
        int col;
        const char *head;
        double width;
    } columns[] = {
        {GotuCol::Audkenni, "Auðkenni", 9},  {GotuCol::Heiti, "Heiti", 18},        {GotuCol::Romv, "rómv", 6},
        {GotuCol::Vidskeyti, "viðskeyti", 10}, {GotuCol::Stf, "Stf", 4},             {GotuCol::Tholfall, "Þolfall", 18},
        {GotuCol::Thagufall, "Þágufall", 18}, {GotuCol::Eignarfall, "Eignafall", 18}, {GotuCol::Tegund, "Tegund", 6},
        {GotuCol::Styttheiti, "Styttheiti", 16},
    };
    for (const auto &c : columns) {
        SetjaDalkhaus(grid, QString::fromUtf8(c.head), c.col, c.width);
        grid->setColumnLocked(c.col, true);
    }
    // The grid is for choosing a row only; values are changed in the detail fields and reach the
    // grid when the list is loaded again.
    grid->setOperationMode(SpreadGrid::ReadOnly);
    grid->viewport()->installEventFilter(this);
    // Two signals lead to synaStadvisi: a click, and a move to another row without the mouse. The
    // m_mouseDown test keeps a mouse click from loading the same row twice, and isVisible keeps
    // the second path quiet while the constructor sets the active cell.
    connect(grid, &SpreadGrid::click, this, [this](int, int row) { synaStadvisi(row); });
    connect(grid, &SpreadGrid::leaveRow, this, [this](int row, int newRow, bool *) {
        // A click shows its row when the button comes up.
        if (!m_mouseDown && isVisible() && newRow > 0 && newRow != row)
            synaStadvisi(newRow);
    });

    connect(ui->cboTegund, &QComboBox::activated, this, [this] { cboTegund_Click(); });
    // textChanged also fires when code sets the name, so loading or clearing the form derives a
    // short name too. Code that sets both fields must set the short name last.
    connect(ui->txtHeitinf, &QLineEdit::textChanged, this, [this] { txtHeitinf_Change(); });
    connect(ui->cmdnygata, &QPushButton::clicked, this, &frmGotur::cmdnygata_Click);
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmGotur::cmdStadfesta_Click);
    connect(ui->cmdEyda, &QPushButton::clicked, this, &frmGotur::cmdEyda_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmGotur::Command1_Click);
    // Esc is "Til baka", by the program's one cancel-button rule.
    korvall::setCancelButton(ui->Command1);
    // The filter serves two purposes: key presses are held to each field's length, and key
    // releases drive the search in Text1 and the roman numeral check.
    for (QWidget *w : {static_cast<QWidget *>(ui->Text1), static_cast<QWidget *>(ui->txtromvnr),
                       static_cast<QWidget *>(ui->txtHeitinf), static_cast<QWidget *>(ui->txtheititf),
                       static_cast<QWidget *>(ui->txtheitigf), static_cast<QWidget *>(ui->txtheitief),
                       static_cast<QWidget *>(ui->txtVidskeyti), static_cast<QWidget *>(ui->txtStyttheiti),
                       static_cast<QWidget *>(ui->fplysing)})
        w->installEventFilter(this);

    const int gataRow = lesaLista();
    if (m_rows > 1) {
        const int row = gataRow > 0 ? gataRow : 1;
        grid->setActiveCell(GotuCol::Audkenni, row);
        synaStadvisi(row);
    }
}

frmGotur::~frmGotur() = default;

// Runs after the constructor, so hverfi replaces the district lesaLista took from the first list
// line. A later reload with rows in it puts the list's district back. Both texts are used again on
// a save, the district as a key and the municipality in the duplicate message.
void frmGotur::setjaHaus(const QString &sveitarfelag, const QString &hverfi)
{
    ui->txtSveitarfelag->setText(sveitarfelag);
    ui->txtHverfi->setText(hverfi);
}

void frmGotur::opnaFraStofn2(QComboBox *cboGotur, const QString &sveitarfelag, const QString &hverfi)
{
    // With nothing chosen in the combo Gata keeps its earlier value, and the list opens on that
    // designator if it is there.
    if (cboGotur && cboGotur->currentIndex() >= 0)
        Gata = cboGotur->currentData().toString();
    KalladFra = QStringLiteral("frmStofn2");
    // A text such as "1234-05" gives sveit "1234" and Byggd "05". Both have to be in place before
    // gluggi is created below, because its constructor already sends the list request.
    sveit = sveitarfelag.left(4);
    Byggd = sveitarfelag.right(2);
    frmGotur gluggi;
    gluggi.setjaHaus(sveitarfelag, hverfi);
    gluggi.exec();
}

// ------------------------------------------------------------------ the list

int frmGotur::lesaLista()
{
    SpreadGrid *grid = ui->sprgotur;
    // The grid and the row count are emptied before the request, so a failed load leaves an empty
    // list rather than the rows of the previous one.
    HreinsaToflu(grid);
    m_rows = 0;
    if (SendaBeidni(LISTA_STADVISA, gotulistaBeidni(sveit, Byggd).key(0), gListaflagg) != 0) {
        korvall::showLinkFailure();
        return 0;
    }
    QString line;
    // One line is read ahead of the loop because the first line also supplies the district.
    // Reading stops at a non-zero answer from LesaLinu or at a line starting with "&&&".
    int read = LesaLinu(line, 600);
    // The district comes with the designators; the end mark alone carries none.
    if (read == 0 && !line.startsWith(QLatin1String("&&&")))
        ui->txtHverfi->setText(FaSvid(line, 1));
    int gataRow = 0;
    int row = 0;
    while (read == 0 && !line.startsWith(QLatin1String("&&&"))) {
        ++row;
        grid->setMaxRows(row);
        const korvall::land::Stadvisisfaersla f = korvall::land::stadvisisfaersla(line);
        const QString cells[GotuCol::Count] = {f.audkenni, f.nafn,      f.romversk,   f.vidskeyti, f.fjoldi,
                                               f.tholfall, f.thagufall, f.eignarfall, f.tegund,    f.stuttnefni};
        for (int col = GotuCol::Audkenni; col <= GotuCol::Count; ++col)
            grid->setText(col, row, cells[col - 1]);
        // Compared as text after trimming Gata only, so "12" finds "12" but not "012".
        if (f.audkenni == Gata.trimmed())
            gataRow = row;
        read = LesaLinu(line, 600);
    }
    m_rows = row;
    return gataRow;
}

// Works in three steps: the cells are copied to the fields, the address count is fetched to settle
// whether deletion is offered, and the explanation is fetched. A failure in either request is told
// in the status line only, and the copied fields stay.
void frmGotur::synaStadvisi(int row)
{
    SpreadGrid *grid = ui->sprgotur;
    // Rows without a designator (left by a deletion) show nothing.
    if (row < 1 || row > grid->maxRows() || grid->text(GotuCol::Audkenni, row).trimmed().isEmpty())
        return;
    QLineEdit *const fields[] = {ui->txtgotunumer, ui->txtHeitinf, ui->txtromvnr, ui->txtVidskeyti,
                                 ui->txtFjoldistadfanga, ui->txtheititf, ui->txtheitigf, ui->txtheitief};
    // The name is set before the roman numeral, so the short name derived at that moment still
    // uses the numeral of the row shown before. The stored short name is therefore written after
    // this loop.
    for (int col = GotuCol::Audkenni; col <= GotuCol::Eignarfall; ++col)
        fields[col - 1]->setText(grid->text(col, row));
    // A stored "2" selects "2: Bæjarheiti"; an empty, non-numeric or out-of-range value such as
    // "7" leaves the type unchosen.
    bool ok = false;
    const int tegund = grid->text(GotuCol::Tegund, row).trimmed().toInt(&ok);
    ui->cboTegund->setCurrentIndex(ok && tegund >= 0 && tegund < kTegundir.size() ? tegund : -1);
    // Called directly because the combo's activated signal comes from the user's choice, not from
    // setCurrentIndex.
    cboTegund_Click();
    // Last: the stored short name replaces the one derived from the name.
    ui->txtStyttheiti->setText(grid->text(GotuCol::Styttheiti, row));

    const QString nr = ui->txtgotunumer->text().trimmed();
    // Key 1 followed by the number asks about one designator, where lesaLista sends key 0 and gets
    // the whole list.
    int32_t r = SendaBeidni(LISTA_STADVISA, gotulistaBeidni(sveit, Byggd).key(1).key(nr, kAudkenni), gListaflagg);
    if (r != 0) {
        if (r != kEngarFaerslur)
            SkrifaStodulinu(QStringLiteral("Villa ") + QString::number(r) + QStringLiteral(", sækja staðvísir"));
    } else {
        QString line;
        bool first = true;
        while (LesaLinu(line, 600) == 0 && !line.startsWith(QLatin1String("&&&"))) {
            if (first)
                SkrifaLog(QStringLiteral("sækja úr buffer ") + line);
            first = false;
            SkrifaLog(QStringLiteral("fjöldi staðfanga ") + FaSvid(line, 1));
            // Replaces the count copied from the grid; if several lines come, the last one stands.
            // When the request fails, the grid's count remains and decides the delete button
            // below.
            ui->txtFjoldistadfanga->setText(FaSvid(line, 7));
        }
    }
    ui->cmdEyda->setEnabled(gildi(ui->txtFjoldistadfanga->text()) == 0);

    // Emptied before the request, so a designator without an explanation does not show the
    // previous one's. After a failed fetch the box stays empty, and a save with an empty box
    // leaves the server's text as it is.
    ui->fplysing->clear();
    SkrifaLog(QStringLiteral("sækja skýringu"));
    r = SendaBeidni(SAEKJA_STADVISISSKYRINGU, korvall::Payload().key(nr, kAudkenni), gListaflagg);
    if (r == kEngarFaerslur)
        return;
    if (r != 0) {
        SkrifaStodulinu(QStringLiteral("Villa ") + QString::number(r)
                        + QStringLiteral(", sækja skýringu fyrir staðvísir"));
        return;
    }
    // The text arrives in pieces that are joined with nothing between them. A piece that is
    // exactly "&&&&" ends it; another piece starting with "&&&" is left out and reading goes on.
    QString texti;
    QString line;
    while (LesaLinu(line, 400) == 0) {
        const QString piece = FaSvid(line, 1);
        if (piece == QLatin1String("&&&&"))
            break;
        if (!piece.startsWith(QLatin1String("&&&")))
            texti += piece;
    }
    ui->fplysing->setPlainText(texti);
}

// ------------------------------------------------------------------ fields

QString frmGotur::tegund() const
{
    const QString texti = ui->cboTegund->currentIndex() < 0 ? QStringLiteral("0") : ui->cboTegund->currentText();
    // The code is the part before the colon, so "1: Götuheiti" gives "1".
    return texti.section(u':', 0, 0).trimmed();
}

// The roman numeral is open for types 0 and 2. For the others the field is only disabled: its text
// stays and is still part of a save.
void frmGotur::cboTegund_Click()
{
    const QString t = tegund();
    const bool romv = t == QLatin1String("0") || t == QLatin1String("2");
    ui->txtromvnr->setEnabled(romv);
    ui->lblromvnr->setEnabled(romv);
}

// Derives the short name while the user types, overwriting what stood there. The name "Hóll" with
// numeral "II" gives "Hóll II". A name of exactly 20 characters is taken without the numeral, and
// a longer one empties the field, so the user must write a short name before cmdStadfesta_Click
// accepts the form.
void frmGotur::txtHeitinf_Change()
{
    const QString nafn = ui->txtHeitinf->text();
    if (nafn.size() > kStuttnefni) {
        ui->txtStyttheiti->clear();
        return;
    }
    QString stutt = nafn;
    const QString romv = ui->txtromvnr->text().trimmed();
    if (!romv.isEmpty() && stutt.size() < kStuttnefni)
        stutt += u' ' + romv;
    ui->txtStyttheiti->setText(stutt);
}

// Runs after the character is already in the field, so it repairs the text instead of blocking the
// key. Typing "a" after "XI" gives "XIA" with the caret at 3; the "A" is removed and the caret
// goes back to 2. A small "x" is kept as "X".
void frmGotur::txtromvnr_KeyUp(int code, Qt::KeyboardModifiers modifiers)
{
    // Shift, End and Home change no text, and rewriting the field here would drop a selection
    // being made. Shift with an arrow key is let through below for the same reason.
    if (code == 16 || code == 35 || code == 36)
        return;
    if ((code == 37 || code == 39) && modifiers == Qt::ShiftModifier)
        return;
    QLineEdit *field = ui->txtromvnr;
    int caret = field->cursorPosition();
    QString texti = field->text().toUpper();
    // Codes from 64 up are judged as letters. Below that, Backspace and the left and right arrows
    // pass, while a digit such as "5" (code 53) is refused.
    const bool refused = code >= 64 ? !romverskurStafur(QChar(code).toUpper())
                                    : code != 8 && code != 37 && code != 39;
    if (refused) {
        // Removes every occurrence of the character, so a key held down and repeated is cleared by
        // its single final release.
        texti.remove(QChar(code), Qt::CaseInsensitive);
        if (caret > 1)
            --caret;
    }
    // setText moves the caret to the end, hence the saved position is restored last and capped at
    // the new length.
    field->setText(texti);
    const QString nafn = ui->txtHeitinf->text();
    // The numeral's own changes do not run txtHeitinf_Change, so the short name is rebuilt here.
    // An emptied numeral leaves the name alone, without a trailing blank.
    if (nafn.size() < kStuttnefni)
        ui->txtStyttheiti->setText(texti.isEmpty() ? nafn : nafn + u' ' + texti);
    field->setCursorPosition(qMin(caret, texti.size()));
}

// Finds the first row whose name begins with the search text, in list order and with case
// respected. Without a match the current row and fields stay as they are.
void frmGotur::Text1_KeyUp()
{
    const QString leit = ui->Text1->text();
    if (leit.isEmpty())
        return;
    SpreadGrid *grid = ui->sprgotur;
    for (int row = 1; row <= grid->maxRows(); ++row) {
        if (grid->text(GotuCol::Heiti, row).startsWith(leit, Qt::CaseSensitive)) {
            grid->setActiveCell(GotuCol::Audkenni, row);
            synaStadvisi(row);
            return;
        }
    }
}

void frmGotur::hreinsaReiti()
{
    // "0" is the number of a designator not yet created; cmdStadfesta_Click tells creating from
    // updating by it.
    ui->txtgotunumer->setText(QStringLiteral("0"));
    ui->txtFjoldistadfanga->setText(QStringLiteral("0"));
    // The name must be cleared before the short name, because clearing it derives a short name
    // from the numeral still in its field. The chosen type is not touched and carries over to the
    // next designator.
    for (QLineEdit *f : {ui->txtHeitinf, ui->txtheititf, ui->txtheitigf, ui->txtheitief, ui->txtStyttheiti,
                         ui->txtVidskeyti, ui->txtromvnr})
        f->clear();
    ui->fplysing->clear();
}

// ------------------------------------------------------------------ buttons

void frmGotur::cmdnygata_Click()
{
    // Only the form is emptied. Nothing is sent, and Gata keeps its value, until
    // cmdStadfesta_Click succeeds.
    hreinsaReiti();
    ui->txtHeitinf->setFocus();
}

// Everything that can be checked locally is checked first. Then the designator is written, its
// number read from the answer, the explanation uploaded, and the uploaded text bound to that
// number. The order matters because a new designator has no number to bind to before the first
// write.
void frmGotur::cmdStadfesta_Click()
{
    if (ui->txtStyttheiti->text().isEmpty()) {
        SynaSkilabod(QStringLiteral("Fyllið út í stytt heiti"), 48);
        ui->txtStyttheiti->setFocus();
        return;
    }
    QString nr = ui->txtgotunumer->text().trimmed();
    const QString t = tegund();
    // An unchosen type ends here as well, since tegund() answers "0" for it.
    if (t == QLatin1String("0")) {
        if (nr == QLatin1String("0"))
            SynaSkilabod(QStringLiteral("Ekki leyfilegt að stofna staðvísir sem óskilgreindann"), 48);
        else
            SynaSkilabod(QStringLiteral("Vinsamlegast tilgreinið tegund staðvísis."), 48,
                         QStringLiteral("Tegund óskilgreind"));
        ui->cboTegund->setFocus();
        return;
    }

    // The explanation goes up after the designator is written: a character it cannot
    // carry stops the save before anything is written.
    QString skyring = ui->fplysing->toPlainText();
    // An emptied explanation is not sent: the server keeps its text.
    const bool medSkyringu = !skyring.trimmed().isEmpty();
    if (medSkyringu) {
        // Cleaned of separators, its lines kept.
        skyring = korvall::land::cleanedExplanation(skyring);
        if (const QString c = korvall::firstNonAnsi(skyring); !c.isEmpty()) {
            const QString message = korvall::nonAnsiMessage(ui->lblSkyring->text(), c);
            SkrifaStodulinu(message);
            SynaSkilabod(message, 48);
            ui->fplysing->setFocus();
            return;
        }
    }

    // The names are free texts; the numbers and codes are keys, or a ";" would shift
    // every later field.
    const korvall::Payload svid = korvall::Payload()
                                      .key(nr, kAudkenni)
                                      .text(ui->txtHeitinf->text())
                                      .text(ui->txtheititf->text())
                                      .text(ui->txtheitigf->text())
                                      .text(ui->txtheitief->text())
                                      .text(ui->txtStyttheiti->text())
                                      .text(ui->txtVidskeyti->text())
                                      .key(ui->txtromvnr->text(), ui->lblromvnr->text())
                                      .key(t, ui->lblTegund->text())
                                      .key(ui->txtHverfi->text(), ui->lblHverfi->text())
                                      .key(sveit, ui->lblSveitarfelag->text())
                                      .key(QString());
    // One request serves both cases: the number is "0" for a new designator and the existing
    // number for a change.
    const korvall::SendResult r = SendaBeidni(VISTA_STADVISI, svid, gListaflagg);
    // The refused field has been told; nothing was saved, so nothing is reloaded.
    if (r.fieldRefused())
        return;
    bool vistad = false;
    if (r == kTvitekinn) {
        const QString svf = ui->txtSveitarfelag->text();
        SynaSkilabod(QStringLiteral("Villa staðvísir þegar til í byggð ") + svf.left(4) + u'-' + svf.right(2)
                         + QStringLiteral(", ekki er leyfilegt að tvískrá sama staðvísir innan byggðar."),
                     48, QStringLiteral("Villa"));
        // Leaves before the reload, so what the user typed stays in the form and can be corrected.
        return;
    }
    if (r != 0) {
        // One held back by an earlier refusal never went out: that refusal was told.
        if (!korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Villa: ") + synjun(r)
                             + (nr == QLatin1String("0") ? QStringLiteral("stofna") : QStringLiteral("uppfæra"))
                             + QStringLiteral(" staðvísir"),
                         0);
    } else {
        QString line;
        // The answer's first field is the designator's number. Without that line vistad stays
        // false, so no explanation is sent and Gata is unchanged.
        if (LesaLinu(line, 40) == 0) {
            nr = FaSvid(line, 1);
            ui->txtgotunumer->setText(nr);
            Gata = nr;
            vistad = true;
        }
    }

    if (vistad && medSkyringu) {
        // Shows the text as it is sent, after cleaning, so the form and the server agree.
        ui->fplysing->setPlainText(skyring);
        if (!skrifalangan(korvall::land::explanationUpload(skyring))) {
            // Nothing of this text reached the server: binding now would give the
            // designator whatever text the server last held.
            // A text held back by an earlier refusal never went out: that refusal was told.
            if (!korvall::useraction::lastBlocked()) {
                const auto svar = int32_t(leadingNumber(gSvarstada.Svarkodi()));
                // The answer code is shown only when the SQL code is 0 and the answer is not: 0
                // and 5 give "svarkóði 5". Otherwise the SQL code itself is shown.
                const QString kodi = leadingNumber(gSvarstada.Villukodi()) == 0 && svar != 0
                    ? QStringLiteral("svarkóði ") + QString::number(svar)
                    : korvall::fromAnsi(gSvarstada.Villukodi());
                SynaSkilabod(QStringLiteral(" villa ") + kodi, 16, QStringLiteral("Villuskilaboð"));
            }
        } else if (SendaBeidni(VISTA_STADVISISSKYRINGU, korvall::Payload().key(Gata, kAudkenni).key(gNotandanr),
                               gListaflagg)
                   != 0) {
            // The designator itself is already saved at this point; only the link to its
            // explanation failed.
            SynaSkilabod(QStringLiteral("Ekki tókst að skrá skýringu með staðvísi"), 48);
        }
    }

    // Reached after a save and also after a failure that was told above. After a failure Gata
    // still names the earlier designator, so that row becomes the active one.
    const int row = lesaLista();
    if (row > 0)
        ui->sprgotur->setActiveCell(GotuCol::Audkenni, row);
}

void frmGotur::cmdEyda_Click()
{
    // Any answer but 6 ends here with nothing changed.
    if (SynaSkilabod(QStringLiteral("Ertu viss um að þú viljir eyða ") + ui->txtHeitinf->text(), 4 + 256,
                     QStringLiteral("Eyða götu"))
        != 6)
        return;
    // The delete button is switched only when a row is shown, so the count in the form is tested
    // again before the request.
    const qlonglong fjoldi = gildi(ui->txtFjoldistadfanga->text());
    if (fjoldi > 0) {
        SynaSkilabod(QStringLiteral("Ekki hægt að eyða.  Þessi staðvísir er notaður af ") + QString::number(fjoldi)
                         + QStringLiteral(" staðföngum"),
                     0);
        return;
    }
    const QString nr = ui->txtgotunumer->text().trimmed();
    const korvall::SendResult r = SendaBeidni(EYDA_STADVISI, korvall::Payload().key(nr, kAudkenni), gListaflagg);
    if (r.fieldRefused())
        return;
    // The code is trimmed because the text after it brings its own blank.
    if (r != 0) {
        // One held back by an earlier refusal never went out: that refusal was told.
        if (!korvall::useraction::lastBlocked())
            SynaSkilabod(QStringLiteral("Villa: ") + synjun(r).trimmed() + QStringLiteral(" eyða götu"), 0);
        return;
    }
    SpreadGrid *grid = ui->sprgotur;
    int row = 1;
    // The row is looked up by number because the active row need not be the designator in the
    // form.
    while (row <= grid->maxRows() && grid->text(GotuCol::Audkenni, row).trimmed() != nr)
        ++row;
    if (row > grid->maxRows())
        return;
    grid->deleteRows(row, 1);
    m_rows = qMax(0, m_rows - 1);
    hreinsaReiti();
    ui->txtHeitinf->setFocus();
    // The row that moved into the gap is shown next: after deleting row 3 of 5, the former row 4.
    // If that row is blank, synaStadvisi returns at once and the cleared form stands.
    if (row <= grid->maxRows()) {
        grid->setActiveCell(GotuCol::Audkenni, row);
        synaStadvisi(row);
    }
}

void frmGotur::Command1_Click()
{
    // With no number, or "0", there is nothing to hand over and the dialog's combo keeps its
    // choice.
    if (KalladFra == QLatin1String("frmHeiti2") && !Gata.isEmpty() && Gata != QLatin1String("0")) {
        // The name dialog's refill chooses the designator by its combo's tag.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The name dialog may be a top-level window itself or sit inside one, so both are
            // tried. The search ends at the first one that has the combo.
            QWidget *heiti = w->objectName() == QLatin1String("frmHeiti2")
                ? w
                : w->findChild<QWidget *>(QStringLiteral("frmHeiti2"));
            if (auto *combo = heiti ? heiti->findChild<QComboBox *>(QStringLiteral("cboGotur")) : nullptr) {
                combo->setCurrentIndex(-1);
                combo->setProperty("tag", Gata);
                break;
            }
        }
    }
    accept();
}

// QDialog sends Esc and the close box here. Going through Command1_Click hands Gata over in these
// cases too, and exec() returns Accepted however the window is closed.
void frmGotur::reject()
{
    Command1_Click();
}

// ------------------------------------------------------------------ events

bool frmGotur::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees a press before the grid does, so m_mouseDown is already set when the press
    // makes the grid leave its row. The events are passed on, not consumed.
    if (watched == ui->sprgotur->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_mouseDown = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_mouseDown = false;
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (watched == ui->Text1)
            Text1_KeyUp();
        else if (watched == ui->txtromvnr && !k->isAutoRepeat())
            txtromvnr_KeyUp(keyCode(k->key(), k->text()), k->modifiers());
    } else if (event->type() == QEvent::KeyPress) {
        // Typing stops at a field's length; what the server gave stays whole.
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString typed = k->text();
        // Keys without printable text, such as arrows, Backspace and Ctrl combinations, are never
        // held back.
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return QDialog::eventFilter(watched, event);
        int limit = 0;
        int length = 0;
        if (watched == ui->fplysing) {
            limit = kSkyring;
            // Selected text will be replaced by the typed character, so it does not count. A full
            // short name of 20 characters with 3 selected gives 17 + 1 and is accepted; with none
            // selected, 20 + 1 is over the limit and the key is swallowed.
            length = ui->fplysing->toPlainText().size() - ui->fplysing->textCursor().selectedText().size();
        } else if (auto *field = qobject_cast<QLineEdit *>(watched)) {
            limit = field == ui->txtStyttheiti ? kStuttnefni : field == ui->txtVidskeyti ? 25 : 100;
            length = field->text().size() - field->selectedText().size();
        }
        if (limit > 0 && length + typed.size() > limit)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGotur::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing places the window; later ones leave it where the user moved it.
    if (m_placed)
        return;
    m_placed = true;
    // Centred on the owner.
    if (QWidget *owner = parentWidget()) {
        const QRect o = owner->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
}

void frmGotur::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

// Works from the lower right corner inwards: the back button, the frame above it, the buttons and
// explanation inside the frame, and last the grid, which takes the space left over. Each step uses
// sizes from the one before.
void frmGotur::layOut()
{
    const int w = toTwips(width());
    const int h = toTwips(height());
    // Below this size nothing is moved, which keeps the parts from overlapping. At 15 twips to a
    // pixel the bounds are 803 by 600 pixels.
    if (isMinimized() || w < 12045 || h < 9000)
        return;
    // Positions below are in twips of the inner area, as the design has them.
    const auto tw = [](int px) { return toTwips(px); };
    QPushButton *tilbaka = ui->Command1;
    tilbaka->move(fromTwips(w - 100 - tw(tilbaka->width())), fromTwips(h - 100 - tw(tilbaka->height())));

    QWidget *frame = ui->fraStadvisir;
    const int frameLeft = w - 50 - tw(frame->width());
    // Leaves 100 twips between the frame and the back button. With h = 9000 and a button 375 high,
    // the frame ends at 8425 and the button starts at 8525.
    const int frameHeight = h - (200 + tw(tilbaka->height())) - tw(frame->y());
    frame->setGeometry(fromTwips(frameLeft), frame->y(), frame->width(), fromTwips(frameHeight));

    // Measured from the frame's top, not the window's, since it is derived from the frame's
    // height.
    const int buttonTop = frameHeight - 100 - tw(ui->cmdStadfesta->height());
    for (QPushButton *b : {ui->cmdStadfesta, ui->cmdEyda})
        b->move(b->x(), fromTwips(buttonTop));
    const int skyring = buttonTop - (tw(ui->cmdStadfesta->height()) + tw(ui->lblSkyring->y()) + 50);
    ui->fplysing->resize(ui->fplysing->width(), qMax(0, fromTwips(skyring)));

    SpreadGrid *grid = ui->sprgotur;
    // Position is kept and only the size changes: the right edge stops 50 twips short of the frame
    // and the lower edge 100 twips above the window's bottom. qMax keeps a size from going
    // negative.
    grid->resize(qMax(0, fromTwips(frameLeft - 50) - grid->x()), qMax(0, fromTwips(h - 100) - grid->y()));
}
