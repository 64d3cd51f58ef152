#include "frmprentun.h"
#include "ui_frmprentun.h"

#include "msgbox.h"
#include "postur.h"
#include "twips.h"
#include "uthlutunarsidur.h"
#include "windowhelpers.h"

namespace pr = korvall::properties;
using korvall::fromTwips;
using korvall::toTwips;

namespace {
// Twips of the layout.
constexpr int kPostfaersla = 1230; // how far the text moves down for the mail frame
constexpr int kHnappabil = 953;    // from one button's left edge to the next one's
constexpr int kSpassia = 60;       // the text's and frame's distance from the window edge
} // namespace

frmPrentun::frmPrentun(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmPrentun>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    QFont courier(pr::Uthlutunarsidur::leturfjolskylda(QStringLiteral("Courier New")));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    ui->RTBox->setFont(courier);
    setMinimumSize(fromTwips(4000), fromTwips(4000));
    connect(ui->cmdMail, &QPushButton::clicked, this, &frmPrentun::cmdMail_Click);
    connect(ui->CmdVidtakandi, &QPushButton::clicked, this, &frmPrentun::CmdVidtakandi_Click);
    connect(ui->cmdSenda, &QPushButton::clicked, this, &frmPrentun::cmdSenda_Click);
    connect(ui->cmdPrenta, &QPushButton::clicked, this, &frmPrentun::cmdPrenta_Click);
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &frmPrentun::cmdTilbaka_Click);
    Form_Load();
}

frmPrentun::~frmPrentun() = default;

void frmPrentun::setTexti(const QString &texti)
{
    QString t = texti;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->RTBox->setPlainText(t);
}

QString frmPrentun::texti() const
{
    return ui->RTBox->toPlainText();
}

void frmPrentun::setEfni(const QString &efni)
{
    ui->txtsub->setText(efni);
}

bool frmPrentun::erPostham() const
{
    return !ui->FraPostur->isHidden();
}

void frmPrentun::Form_Load()
{
    resize(fromTwips(14000), fromTwips(10000));
    Form_Resize();
}

void frmPrentun::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmPrentun::Form_Resize()
{
    const int breidd = toTwips(width());
    const int haed = toTwips(height());
    const int textabreidd = breidd - 285;
    // The mail frame pushes the text down and shortens it by as much, so that it
    // stays above the buttons.
    const int faersla = erPostham() ? kPostfaersla : 0;
    ui->RTBox->setGeometry(fromTwips(kSpassia), fromTwips(kSpassia + faersla), fromTwips(textabreidd),
                           fromTwips(haed - 1180 - faersla));
    ui->FraPostur->setGeometry(fromTwips(kSpassia), fromTwips(kSpassia), fromTwips(textabreidd),
                               ui->FraPostur->height());

    const int hnappur = toTwips(ui->cmdPrenta->height());
    const int efst = fromTwips(haed - (hnappur + 100));
    const int prenta = breidd / 2 - toTwips(ui->cmdPrenta->width()) / 2;
    ui->cmdPrenta->move(fromTwips(prenta), efst);
    ui->cmdMail->move(fromTwips(prenta - kHnappabil), efst);
    ui->cmdTilBaka->move(fromTwips(prenta + kHnappabil), efst);
    ui->cmdSenda->move(fromTwips(prenta - kHnappabil), efst);
}

void frmPrentun::cmdMail_Click()
{
    // No mail system to sign on to: the recipient and subject are typed here and the
    // mail program takes them over at "&Senda".
    ui->cmdMail->hide();
    ui->cmdPrenta->hide();
    ui->cmdSenda->setEnabled(true);
    ui->cmdSenda->show();
    setWindowTitle(QStringLiteral("Senda póst"));
    ui->FraPostur->setEnabled(true);
    ui->FraPostur->show();
    Form_Resize();
    ui->CmdVidtakandi->setFocus();
}

void frmPrentun::CmdVidtakandi_Click()
{
    ui->txtvidtakandi->setFocus();
}

void frmPrentun::cmdSenda_Click()
{
    if (ui->txtvidtakandi->text().trimmed().isEmpty()) {
        // OK tries again: the recipient is typed in its box before "&Senda" again.
        if (SynaSkilabod(QStringLiteral("Vinsamlegast veljið viðtakanda. Ef ekki á að senda póst, ýtið þá á hætta"),
                         1) == 1)
            ui->txtvidtakandi->setFocus();
        return;
    }
    const QString vidtakandi = ui->txtvidtakandi->text().trimmed();
    const QUrl slod = pr::postslod(vidtakandi, ui->txtsub->text(), texti());
    // The mail program may take its time to take the mail, or refuse it: nothing is
    // said until it has, and one mail goes per press meanwhile.
    ui->cmdSenda->setEnabled(false);
    pr::opnaPost(slod, this, [this, vidtakandi](bool opnad, const QString &astaeda) {
        if (opnad)
            SynaSkilabod(QStringLiteral("Pósturinn er tilbúinn til sendingar í póstforritinu"), 0);
        else
            SynaSkilabod(QStringLiteral("Ekki tókst að opna póstforrit fyrir póst til %1: %2.").arg(vidtakandi, astaeda),
                         0);
        forskodun();
    });
}

void frmPrentun::cmdPrenta_Click()
{
    if (m_prentun)
        m_prentun();
    accept();
}

void frmPrentun::cmdTilbaka_Click()
{
    if (erPostham())
        forskodun();
    else
        reject();
}

void frmPrentun::forskodun()
{
    ui->txtvidtakandi->clear();
    ui->cmdSenda->setEnabled(false);
    ui->cmdSenda->hide();
    ui->FraPostur->setEnabled(false);
    ui->FraPostur->hide();
    ui->cmdPrenta->show();
    ui->cmdMail->show();
    setWindowTitle(QStringLiteral("Prentun fasteignanúmera"));
    Form_Resize();
}
