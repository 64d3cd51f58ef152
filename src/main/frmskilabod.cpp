/*
 * Shows received messages and sends typed ones, with one text box serving both modes. setWriting
 * is the switch between them: it sets the flag, empties the box and enables the button that fits
 * the mode. While reading, labNr holds the position; LesaSkilabod fetches by it and writes back
 * the next number, or 0 at the end. Closing passes through maLoka, which asks before unsent text
 * is thrown away.
 */
#include "frmskilabod.h"
#include "ui_frmskilabod.h"

#include "closing.h"
#include "commandbuttons.h"
#include "faerslur.h"
#include "messages.h"
#include "msgbox.h"
#include "skilabod.h"
#include "twips.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

using korvall::main::LesinSkilabod;
using korvall::main::SendingSkilabods;

namespace {

// The pointer is shared by open and shown. It turns null by itself when the window is deleted, by
// its own closing or along with its parent, so neither can reach a dead window.
QPointer<frmSkilabod> &theWindow()
{
    static QPointer<frmSkilabod> window;
    return window;
}

} // namespace

frmSkilabod::frmSkilabod(QWidget *mainWindow) : QWidget(mainWindow), ui(new Ui::frmSkilabod)
{
    ui->setupUi(this);
    // Its own window beside the main window, without a maximise button and not in the
    // task bar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->Command1, &QPushButton::clicked, this, &frmSkilabod::Command1_Click);
    connect(ui->butHreinsa, &QPushButton::clicked, this, &frmSkilabod::butHreinsa_Click);
    connect(ui->butSenda, &QPushButton::clicked, this, &frmSkilabod::butSenda_Click);
    connect(ui->butTilbaka, &QPushButton::clicked, this, &frmSkilabod::butTilbaka_Click);
    // Esc goes back as "Til &baka" does, as the window's every other road out does.
    korvall::setCancelButton(ui->butTilbaka);
    korvall::setClosingStep(this, [this] { return maLoka(); });
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    Form_Load();
}

frmSkilabod::~frmSkilabod()
{
    delete ui;
}

frmSkilabod *frmSkilabod::open(QWidget *mainWindow)
{
    QPointer<frmSkilabod> &window = theWindow();
    if (!window) {
        // A window built after an earlier one was closed starts afresh, in reading mode at number
        // 0. One still open keeps its mode and text.
        window = new frmSkilabod(mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

frmSkilabod *frmSkilabod::shown()
{
    frmSkilabod *w = theWindow();
    // Deletion on close waits for the event loop, so a window just closed can still exist; the
    // visibility test keeps it from being reported as open.
    return w && w->isVisible() ? w : nullptr;
}

bool frmSkilabod::holdsUnsentMessage() const
{
    return m_writing && !ui->fpText1->toPlainText().trimmed().isEmpty();
}

bool frmSkilabod::maLoka()
{
    // In reading mode, or with nothing but blanks typed, no question is asked.
    if (!holdsUnsentMessage())
        return true;
    // "Nei", the default, keeps the window and the message as they are.
    return SynaSkilabod(QStringLiteral("Skilaboðin hafa ekki verið send. Viltu henda þeim?"), 4 + 32 + 256,
                        windowTitle())
           == 6;
}

void frmSkilabod::Form_Load()
{
    ui->labNr->setText(QStringLiteral("0"));
    setWriting(false);
    // Centred across, 600 twips above the centre.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The window has not been shown yet and its size may not be settled, so the larger of the
        // hint and the present size is used. On a screen 1920 wide, a window of 400 starts 760
        // from the left edge.
        const QSize size = sizeHint().expandedTo(this->size());
        move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2 - korvall::fromTwips(600));
    }
}

// The text goes at every call, whichever way the mode turns, and without a question. labNr is left
// alone, so paging resumes where it stood.
void frmSkilabod::setWriting(bool writing)
{
    m_writing = writing;
    ui->fpText1->clear();
    ui->fpText1->setReadOnly(!writing);
    ui->butSenda->setEnabled(writing);
    ui->Command1->setEnabled(!writing);
}

void frmSkilabod::LesaSkilabod(const QString &n)
{
    // The number shown is how many messages have been passed. At "0" the first is fetched and the
    // label becomes 1, so the next press asks with 1. Text that is not a number counts as 0.
    const LesinSkilabod read = korvall::main::SaekjaSkilabod(n.toInt());
    if (read.kind == LesinSkilabod::Kind::Message) {
        ui->labNr->setText(QString::number(n.toInt() + 1));
        ui->fpText1->setPlainText(read.skilabod.texti);
        ui->labGildir->setText(read.skilabod.gildirFra + QStringLiteral(" - ") + read.skilabod.gildirTil);
        update();
    } else if (read.kind == LesinSkilabod::Kind::NoMore) {
        // The message last shown stays in the box; only the number returns to the start.
        ui->labNr->setText(QStringLiteral("0"));
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Ekki fleiri skilaboð"));
        korvall::beep();
        update();
    }
}

void frmSkilabod::Command1_Click()
{
    // The call moves labNr itself, so the check after it has the last word on the number.
    LesaSkilabod(ui->labNr->text());
    // Not found: the next press starts again from the first message.
    if (leadingNumber(gSvarstada.Villukodi()) == 100)
        ui->labNr->setText(QStringLiteral("0"));
}

void frmSkilabod::butHreinsa_Click()
{
    setWriting(!m_writing);
}

void frmSkilabod::butSenda_Click()
{
    // No earlier "Póstur sendur" may stand for this message.
    SkrifaStodulinu(QString());
    const SendingSkilabods sent = korvall::main::SendaSkilabod(gNotandi, ui->fpText1->toPlainText());
    switch (sent.kind) {
    case SendingSkilabods::Kind::Sent:
        SkrifaStodulinu(QStringLiteral("Póstur sendur"));
        // Only a sent message leaves writing mode. That empties the box and turns the send button
        // off, so a second press cannot send the same text again and closing asks nothing.
        setWriting(false);
        break;
    case SendingSkilabods::Kind::Refused:
        // The text stays for another try.
        SynaKodaskilabod(128);
        break;
    case SendingSkilabods::Kind::LinkFailed:
        gVilluBod = sent.failureText;
        korvall::beep();
        SynaSkilabod(gVilluBod, 64);
        break;
    case SendingSkilabods::Kind::NotSent:
        // Named to the user already; the text stays.
        break;
    }
}

void frmSkilabod::butTilbaka_Click()
{
    close();
}
