// The field events and keyboard of the parcel window: change marks, the lookups of
// the location key and the usage code, the pickers, the Enter order and the recall
// key, and the designator choice of the address tab.
#include "frmstofn2.h"
#include "ui_frmstofn2.h"

#include "faerslur.h"
#include "frame.h"
#include "frmnotk.h"
#include "gotur.h"
#include "inputstream.h"
#include "landnumber.h"
#include "lookups.h"
#include "mathead.h"
#include "msgbox.h"
#include "oracle.h"
#include "twips.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// Blank or non-numeric text gives 0, so callers read 0 as "no number yet": " 123 " gives 123,
// "12a" gives 0.
qlonglong fieldNumber(const QString &text)
{
    return text.trimmed().toLongLong();
}

// Decimals count as numbers here; empty text does not, since the conversion then leaves ok false.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Alt+U, with neither Shift nor Ctrl.
bool isRecallKey(const QKeyEvent *k)
{
    // The keypad bit is masked out before the comparison. Shift or Ctrl would leave a further bit
    // set and the equality would fail.
    return k->key() == Qt::Key_U && (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool isEscape(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnterOrTab(const QKeyEvent *k)
{
    // Shift+Tab arrives as Key_Backtab and is left out, so moving backwards keeps its ordinary
    // handling.
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab;
}

// Where Enter or Tab moves the focus from a field.
const std::pair<const char *, const char *> kEnterOrder[] = {
    {"intLandnr", "txtINotk"},    {"intNotandi", "txtSvfnb"},  {"txtSvfnb", "txtLodnr"},
    {"txtLodnr", "txtINotk"},     {"txtINotk", "txtHTexti"},   {"txtHTexti", "cmbGerd"},
    {"txtIHnum", "txtPAukaHnum"}, {"txtPAukaHnum", "cmbNumok"}, {"cmbNumok", "txtThnr"},
};

} // namespace

// Returning true swallows the event before the watched widget sees it. A break passes it on to
// QWidget::eventFilter, so the focus and mouse-move cases act without taking the event away.
bool frmStofn2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The window's own keys are not taken by a shortcut of the main window.
        const auto *k = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver the key as a plain KeyPress, which the next case
        // then handles.
        if (isRecallKey(k) || isEscape(k)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (isRecallKey(k)) {
            recallLastParcel();
            return true;
        }
        if (isEscape(k)) {
            butTilbaka_Click();
            return true;
        }
        // A field outside the order, or one whose next field is not found, falls through and the
        // key does its usual work.
        if (isEnterOrTab(k) && followEnterOrder(watched))
            return true;
        // The question mark is swallowed, so it opens the picker without landing in the key.
        if (watched == ui->txtSvfnb && k->text() == QLatin1String("?")) {
            openSettlementPicker();
            return true;
        }
        // The designator kind is set by the address, never typed.
        if (watched == ui->cmbNumok && !isEnterOrTab(k) && k->key() != Qt::Key_Backtab)
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Clicks and the wheel are swallowed, but code can still set the index, as cboGotur_Click
        // does.
        if (watched == ui->cmbNumok)
            return true;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a message box, a picker) is no leaving.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == ui->txtINotk)
            txtINotk_LostFocus();
        else if (watched == ui->txtLysing)
            AthugaVidskeyti(ui->txtLysing);
        break;
    }
    case QEvent::MouseMove:
        // The tab bar is a widget of its own with its own mouse events, so it is tested beside its
        // tab widget.
        if (watched == ui->tabStofnhluti || watched == ui->tabStofnhluti->tabBar() || watched == ui->tabLandeign
            || watched == ui->tabHeiti || watched == ui->tabEigendur)
            ui->lbleyda->hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmStofn2::declareEnterOrder()
{
    for (const auto &[name, next] : kEnterOrder)
        if (auto *field = findChild<QWidget *>(QLatin1String(name)))
            korvall::enterMovesOn(field);
}

// Looks the sender up by object name: Enter in txtSvfnb goes to txtLodnr, and from there to
// txtINotk. False means no move was made and the key is still to be handled.
bool frmStofn2::followEnterOrder(QObject *from)
{
    for (const auto &[name, next] : kEnterOrder) {
        if (from->objectName() != QLatin1String(name))
            continue;
        if (auto *target = findChild<QWidget *>(QLatin1String(next))) {
            // The Tab reason matters: eventFilter ignores focus lost to a window or popup, so this
            // move still triggers the check of the field being left.
            target->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// The open tab decides what is recalled. On the first two tabs only an empty field is filled, so
// typed text is never overwritten.
void frmStofn2::recallLastParcel()
{
    switch (ui->tabStofnhluti->currentIndex()) {
    case 0:
        if (ui->txtSvfnb->displayedText().isEmpty())
            ui->txtSvfnb->setFieldText(gSidastiStadgreinir);
        break;
    case 1:
        if (ui->txtHeita->text().isEmpty())
            ui->txtHeita->setText(gSidastaHeiti);
        break;
    case 2:
        recallOwner();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ change marks

void frmStofn2::parcelField_Change()
{
    // 1 marks a change and -1 a usage code already looked up; txtINotk_LostFocus skips its lookup
    // only while the mark is negative.
    m_reitBreytt = 1;
}

void frmStofn2::addressField_Change()
{
    BuidAdVista = false;
}

void frmStofn2::txtPAukaHnum_Change()
{
    BuidAdVista = false;
    const QString letter = ui->txtPAukaHnum->displayedText();
    // Only text that differs from its upper case is written back, "b" becoming "B". If the write
    // raises another change, the second pass finds them equal and stops.
    if (!letter.isEmpty() && letter != letter.toUpper())
        ui->txtPAukaHnum->setFieldText(letter.toUpper());
}

void frmStofn2::intLandnr_Change()
{
    // An empty or zero number leaves both buttons as they were.
    if (fieldNumber(landnrLykill()) > 0) {
        butLandnr(0)->setEnabled(false);
        butLandnr(1)->setEnabled(true);
    }
}

void frmStofn2::setLabSveitarfelag(const QString &text)
{
    if (ui->labSveitarfelag->text() == text)
        return;
    ui->labSveitarfelag->setText(text);
    ui->labsveit->setText(text);
}

void frmStofn2::setLabNotkun(const QString &text)
{
    // An unchanged text stops here, so wording the user has edited in txtHTexti survives a
    // repeated lookup of the same usage. A new text replaces it.
    if (ui->labNotkun->text() == text)
        return;
    ui->labNotkun->setText(text);
    ui->txtHTexti->setText(text);
}

// ------------------------------------------------------------------ location key

void frmStofn2::txtSvfnb_Change()
{
    const QString shown = ui->txtSvfnb->displayedText();
    // Only a full key of seven characters is looked up. A partial one just disables the button and
    // leaves the earlier labels and street list standing.
    if (shown.size() != 7) {
        butLandnr(0)->setEnabled(false);
    } else {
        if (gStofnHamur != 0) {
            // This must come before the button is decided below, because that test reads the label
            // filled here.
            setLabSveitarfelag(FaSveitarfelag(shown, QStringLiteral("S")));
            ui->cmbHverfi->clear();
            ui->cmbHverfi->setEditText(korvall::land::SaekjaHverfisnumer(ui->txtSvfnb->unformattedText()));
            ui->txtHverfi->setText(ui->cmbHverfi->currentText());
            FyllaGotulista(ui->cboGotur, gotulistaBeidni(shown));
        }
        // Three conditions must hold: the key does not end in 00, the form has no parcel number,
        // and the municipality label is not blank. With the other two met, 1234512 enables the
        // button and 1234500 does not.
        butLandnr(0)->setEnabled(shown.right(2) != QLatin1String("00") && fieldNumber(landnrLykill()) == 0
                                 && !ui->labSveitarfelag->text().trimmed().isEmpty());
        ui->txtsveitarfelag->setText(shown);
    }
    m_reitBreytt = 1;
}

void frmStofn2::cmdsveitarfelog_Click()
{
    openSettlementPicker();
}

void frmStofn2::openSettlementPicker()
{
    // The receiver is named first, so that it is known by the time a choice can be made.
    gVidtakandi = PickerTarget::control(ui->txtSvfnb);
    frmNotk picker(this);
    VeljaByggd(picker.lstNotk(), ui->txtSvfnb->displayedText());
}

// ------------------------------------------------------------------ usage

void frmStofn2::txtINotk_Change()
{
    QWidget *target = gVidtakandi.widget();
    const auto *targetEdit = qobject_cast<const QLineEdit *>(target);
    // The picked text is accepted when this field is the receiver, or when the receiver is another
    // line edit, not a grid cell, holding the same code.
    const bool sameValue = target == ui->txtINotk
        || (targetEdit && !gVidtakandi.isCell() && targetEdit->text() == ui->txtINotk->text());
    if (!gVidtakandi.isNone() && gValidKodi > 0 && sameValue) {
        setLabNotkun(gValidTexti);
        // The pick is used once. Left in place, its text could be attached to a code typed later.
        gValidKodi = 0;
        gValidTexti.clear();
        gVidtakandi = PickerTarget();
    }
    m_reitBreytt = 1;
}

void frmStofn2::txtINotk_LostFocus()
{
    const QString code = ui->txtINotk->text();
    // Leaving the field again with no change since the last lookup asks nothing. A non-numeric
    // code also returns, but keeps the mark.
    if (m_reitBreytt < 0 || !isNumber(code))
        return;
    if (gStofnHamur != 0)
        setLabNotkun(FaNotkunartexta(code.trimmed(), 1));
    // Set last, so a change mark raised while the texts are being filled does not outlast the
    // lookup.
    m_reitBreytt = -1;
}

void frmStofn2::butLNotk_Click()
{
    gVidtakandi = PickerTarget::control(ui->txtINotk);
    frmNotk picker(this);
    SaekjaNotkunarlista(picker.lstNotk(), 0, 99, 0);
}

// ------------------------------------------------------------------ designators

void frmStofn2::cboGotur_Click()
{
    const QString nr = QString::number(ui->cboGotur->currentData().toInt());
    const korvall::land::clsgotur *gata = gGotur.Item(korvall::land::gotuLykill(nr));
    ui->txtLysing->move(korvall::fromTwips(2415), ui->txtLysing->y());
    // An entry with no matching street leaves the designator alone; txtLysing has already been
    // moved.
    if (!gata)
        return;
    // The street's kind serves directly as the list index, so the entries of cmbNumok must keep
    // the order of the kinds.
    ui->cmbNumok->setCurrentIndex(gata->Tegund());
    if (gata->Tegund() == korvall::land::GotuTegund::Gotuheiti)
        ui->txtRomv->hide();
}

// ------------------------------------------------------------------ services of the window

bool HefurStodu(const QString &landnr)
{
    // Only a result of 88 counts as yes; every other result gives false.
    return SendaBeidni(HEFUR_STODU, korvall::Payload().key(landnr), gListaflagg) == 88;
}

// Stops at the first character outside the allowed set, names it in a box and returns the focus to
// the field. "A-1 Ö" passes, "A/1" stops at the slash; a null field or empty text passes.
bool AthugaVidskeyti(QLineEdit *field)
{
    if (!field)
        return true;
    static const QString icelandic = QStringLiteral("áÁéÉÐðÍíÓóÝýÚúÖöÆæÞþ");
    const QString text = field->text();
    for (const QChar c : text) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'-' || c == u' ' || c == u'.' || icelandic.contains(c);
        if (allowed)
            continue;
        korvall::showPlainBox(QStringLiteral("Tákn ( ") + c + QStringLiteral(" ) ekki leyfileg í viðskeyti:") + text);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
