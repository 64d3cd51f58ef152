/*
 * Lets the user pick one reason from the radio buttons, with free text where it is needed, and
 * holds the answer for the caller to read afterwards. Both buttons lead to butSkyrr_Click, which
 * gathers the choice into a Skyringarval and has athugaSkyringu judge it. A refused choice shows a
 * message and leaves the dialog open; a passed one fills both result members before the dialog
 * closes.
 */
#include "frmskyring.h"
#include "activation.h"
#include "ui_frmskyring.h"

#include "inputstream.h"
#include "messages.h"
#include "msgbox.h"
#include "nyttmatsnr.h"
#include "windowhelpers.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace bt = korvall::buildingtable;

frmskyring::frmskyring(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmskyring>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    korvall::setWindowTag(this, QStringLiteral("vg"));
    // Enter never confirms from the free text: it only moves on to the buttons.
    for (QPushButton *b : {ui->butSkyrr_0, ui->butSkyrr_1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    ui->txtMNanar->installEventFilter(this);
    korvall::enterMovesOn(ui->txtMNanar);
    connect(ui->butSkyrr_0, &QPushButton::clicked, this, [this] { butSkyrr_Click(0); });
    connect(ui->butSkyrr_1, &QPushButton::clicked, this, [this] { butSkyrr_Click(1); });
}

// Defined here because the header only forward-declares Ui::frmskyring, and unique_ptr needs the
// complete type to delete it.
frmskyring::~frmskyring() = default;

QRadioButton *frmskyring::Option2(int index) const
{
    // Found by object name, so the form's Option2_ numbers must follow the order of skyringar().
    // Null when no such button exists, which both callers test.
    return findChild<QRadioButton *>(QStringLiteral("Option2_%1").arg(index));
}

void frmskyring::veljaAstaedu(int index)
{
    if (QRadioButton *o = Option2(index)) {
        o->setChecked(true);
        o->setFocus();
    }
}

void frmskyring::butSkyrr_Click(int index)
{
    if (index != 1) {
        close();
        return;
    }
    bt::Skyringarval val;
    // With no button checked val.val keeps its initial -1, which athugaSkyringu answers with
    // VantarAstaedu.
    for (int i = 0; i < bt::skyringar().size(); ++i) {
        if (QRadioButton *o = Option2(i); o && o->isChecked()) {
            val.val = i;
            break;
        }
    }
    val.nanar = ui->txtMNanar->text();
    switch (bt::athugaSkyringu(val)) {
    case bt::Skyringarvilla::VantarSkyringu:
        korvall::beep();
        SynaSkilabod(QStringLiteral("Vantar nánari skýringu"), 0);
        return;
    case bt::Skyringarvilla::VantarAstaedu:
        SynaSkilabod(QStringLiteral("Vantar ástæðu"), 0);
        return;
    case bt::Skyringarvilla::Engin:
        break;
    }
    // Set before accept(), as the caller may read them as soon as the dialog ends. No other path
    // writes them, so going back leaves a new dialog's empty text and index -1.
    m_skyring = bt::skyringartexti(val);
    m_astaeda = val;
    accept();
}

bool frmskyring::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Auto-default is off for both buttons, so Enter on a focused one is turned into a
            // click here. From the text field it moves the focus to butSkyrr_0, the button that
            // closes without a reason.
            if (auto *b = qobject_cast<QPushButton *>(watched))
                b->click();
            else
                ui->butSkyrr_0->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmskyring::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    MidjaGlugga(this);
}

bool frmskyring::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event))
        StillaGlugga(this);
    return QDialog::event(event);
}
