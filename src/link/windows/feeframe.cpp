/*
 * Lets the user decide whether a change is charged a fee, and fills the same controls from a
 * decision already registered. A window shows the frame, calls athugaAkvordun to stop an undecided
 * user, and then takes the record to send from faersla. SaekjaGjaldtoku goes the other way: it
 * fetches the stored answer and finds the controls by object name, so it works on a window whose
 * controls are not a FeeFrame.
 */
#include "feeframe.h"
#include "ui_feeframe.h"

#include "debuglog.h"
#include "faerslur.h"
#include "gjaldtaka.h"
#include "msgbox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

FeeFrame::FeeFrame(QWidget *parent) : QGroupBox(parent), ui(new Ui::FeeFrame)
{
    ui->setupUi(this);
    hide();
}

FeeFrame::~FeeFrame()
{
    delete ui;
}

void FeeFrame::setQuestion(const QString &question)
{
    ui->lblSpurning->setText(question);
}

// An index other than 0 or 1 gives null, so callers must keep to those two.
QRadioButton *FeeFrame::opGjald(int index) const
{
    return index == 0 ? ui->opGjald_0 : (index == 1 ? ui->opGjald_1 : nullptr);
}

QLineEdit *FeeFrame::txtSkyring() const
{
    return ui->txtSkyring;
}

bool FeeFrame::decided() const
{
    return ui->opGjald_0->isChecked() || ui->opGjald_1->isChecked();
}

// Asks whether the frame would show along with its window, so the answer holds even before the
// window itself is on screen.
bool FeeFrame::showing() const
{
    const QWidget *top = window();
    return top == this ? !isHidden() : isVisibleTo(top);
}

bool FeeFrame::athugaAkvordun()
{
    if (!showing() || decided())
        return true;
    SynaSkilabod(QStringLiteral("Það á eftir að taka afstöðu til gjaldtöku"), 0);
    return false;
}

// An undecided frame gives the same false as "Nei", so athugaAkvordun has to pass first.
korvall::Payload FeeFrame::faersla(const QString &landnr, const QString &mhl) const
{
    return korvall::gjaldtokuBeidni(landnr, mhl, ui->opGjald_0->isChecked(), gNotandanr,
                                    ui->txtSkyring->text());
}

namespace {

// Sets an option on or off; off also when it is one of an exclusive pair, so that
// a decision of neither letter clears both.
void setOption(QAbstractButton *button, bool on)
{
    if (on || !button->isChecked()) {
        button->setChecked(on);
        return;
    }
    // Qt refuses to untick the ticked button of an exclusive set. Both kinds of exclusivity, the
    // button group's and the parent's automatic one, are therefore lifted for the change and then
    // put back as they were.
    QButtonGroup *group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// Covers the line, plain and rich text editors, since the explanation is looked up as a bare
// widget; other kinds are left alone and give false.
bool setText(QWidget *w, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(text);
        return true;
    }
    if (auto *rich = qobject_cast<QTextEdit *>(w)) {
        rich->setPlainText(text);
        return true;
    }
    return false;
}

void showRegisteredFee(QWidget *window, const korvall::Payload &key)
{
    if (!window)
        return;
    auto *frame = window->findChild<QWidget *>(QStringLiteral("frGjaldtaka"));
    auto *yes = window->findChild<QAbstractButton *>(QStringLiteral("opGjald_0"));
    auto *no = window->findChild<QAbstractButton *>(QStringLiteral("opGjald_1"));
    auto *text = window->findChild<QWidget *>(QStringLiteral("txtSkyring"));
    // A window without the fee frame has nothing to show it in.
    if (!frame || !yes || !no || !text) {
        SkrifaLog(QStringLiteral("Gjaldtökuramma vantar í ") + window->objectName());
        return;
    }
    const std::optional<Gjaldtokusvar> svar = korvall::saekjaGjaldtokusvar(key);
    // Returning before the first control is touched keeps the window as it was.
    if (!svar || svar->stada != QLatin1String("N"))
        return;
    setText(text, svar->skyring);
    // With "J" the first call ticks yes and the second finds no unticked; with a letter such as
    // "X" both calls untick.
    setOption(yes, svar->akvordun == QLatin1String("J"));
    setOption(no, svar->akvordun == QLatin1String("N"));
    if (svar->notandanr > 0) {
        const QString caption = QStringLiteral("Gjaldtaka skráð af notanda (") + svar->notandi + QLatin1Char(')');
        if (auto *box = qobject_cast<QGroupBox *>(frame))
            box->setTitle(caption);
        else
            frame->setWindowTitle(caption);
    }
    frame->setVisible(true);
}

} // namespace

void SaekjaGjaldtoku(QWidget *window, const korvall::Payload &key)
{
    showRegisteredFee(window, key);
}
