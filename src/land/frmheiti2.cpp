#include "frmheiti2.h"
#include "ui_frmheiti2.h"

#include "frmgotur.h"
#include "frmstofn2.h"
#include "gotur.h"
#include "lookups.h"
#include "msgbox.h"
#include "oracle.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using korvall::land::clsHeiti;

namespace {

constexpr int kGotuheiti = 1; // the kind of a street name in cmbNumok

} // namespace

frmHeiti2::frmHeiti2(int radnumerHeitis, const QString &heitisveit, QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmHeiti2>()),
      m_heitisveit(heitisveit)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setModal(true);
    ui->txtIHnum->setMask(QStringLiteral("9999"));
    ui->txtPAukaHnum->setMask(QStringLiteral("U"));
    // A designator is found by its exact text, never completed from a part of it.
    ui->cboGotur->setCompleter(nullptr);
    ui->cboGotur->setEditText(QStringLiteral("Götur"));
    ui->txtLysing->installEventFilter(this);
    // Typing over the chosen designator drops the combo's choice: that is no choice
    // made, and the name stays as it was until one is.
    connect(ui->cboGotur, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboGotur_Click();
    });
    connect(ui->cboGotur, &QComboBox::activated, this, [this] { cboGotur_Click(); });
    connect(ui->cmdgotur, &QPushButton::clicked, this, &frmHeiti2::cmdgotur_Click);
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmHeiti2::cmdStadfesta_Click);
    connect(ui->cmdHaetta, &QPushButton::clicked, this, &frmHeiti2::cmdHaetta_Click);

    const QStringList &tegundir = korvall::land::heiti2Tegundir();
    ui->cmbNumok->addItems(tegundir);
    ui->cmbNumok->setCurrentIndex(kGotuheiti);

    auto &safn = korvall::land::gHeitiSafn();
    const auto it = safn.find(korvall::land::safnLykill(radnumerHeitis));
    if (it != safn.end()) {
        m_heiti = &it->second;
        m_nytt = m_heiti->lysing() == korvall::land::kNyttHeiti;
        ui->txtHeita->setText(m_heiti->heiti());
        ui->txtIHnum->setFieldText(m_heiti->Husnumer());
        ui->txtPAukaHnum->setFieldText(m_heiti->aukanumer());
        ui->cmbNumok->setCurrentIndex(korvall::land::fyrstaTegund(tegundir, m_heiti->numok()));
        // A new record's marker is no description.
        ui->txtLysing->setText(m_nytt ? QString() : m_heiti->lysing());
        ui->txtRomv->setText(m_heiti->Romv());
        // The refill chooses the record's designator by the tag.
        ui->cboGotur->setProperty("tag", m_heiti->Gata());
    }
    FyllaGotulista(ui->cboGotur, gotuval());
    cboGotur_Click();
}

frmHeiti2::~frmHeiti2() = default;

void frmHeiti2::opna(int radnumerHeitis, const QString &heitisveit)
{
    if (!korvall::land::gHeitiSafn().count(korvall::land::safnLykill(radnumerHeitis)))
        return;
    frmHeiti2 dialog(radnumerHeitis, heitisveit);
    dialog.exec();
}

korvall::Payload frmHeiti2::gotuval() const
{
    return gotulistaBeidni(m_heitisveit);
}

int frmHeiti2::valinGata() const
{
    const int i = ui->cboGotur->currentIndex();
    return i >= 0 && ui->cboGotur->itemText(i) == ui->cboGotur->currentText() ? i : -1;
}

QString frmHeiti2::finnaGotu()
{
    QComboBox *combo = ui->cboGotur;
    int i = valinGata();
    if (i < 0) {
        const QString typed = combo->currentText();
        if (typed.isEmpty())
            return QString();
        // Only the matching item is chosen: choosing the others on the way would run
        // their type rules over the user's fields.
        for (int k = 0; k < combo->count() && i < 0; ++k) {
            if (combo->itemText(k) == typed)
                i = k;
        }
        if (i < 0) {
            combo->setCurrentIndex(-1);
            combo->setEditText(typed);
            return QString();
        }
        if (combo->currentIndex() == i)
            cboGotur_Click();
        else
            combo->setCurrentIndex(i);
    }
    return combo->itemData(i).toString();
}

void frmHeiti2::cboGotur_Click()
{
    ui->txtHeita->setText(ui->cboGotur->currentText());
    const int i = valinGata();
    if (i < 0)
        return;
    const korvall::land::clsgotur *gata =
        gGotur.Item(korvall::land::gotuLykill(ui->cboGotur->itemData(i).toString()));
    if (!gata)
        return;
    if (gata->Tegund() == korvall::land::GotuTegund::Gotuheiti) {
        ui->txtIHnum->show();
        ui->txtPAukaHnum->show();
        ui->txtRomv->hide();
        ui->cmbNumok->setCurrentIndex(kGotuheiti);
        ui->Label1->show();
    } else {
        // A farm or place name has no house number.
        ui->txtIHnum->setFieldText(QString());
        const int tegund = gata->Tegund();
        ui->cmbNumok->setCurrentIndex(tegund >= 0 && tegund < ui->cmbNumok->count() ? tegund : -1);
        ui->Label1->hide();
    }
}

void frmHeiti2::cmdgotur_Click()
{
    // With no designator named, the register opens where it was last.
    const QString gata = finnaGotu();
    if (!gata.isEmpty())
        frmGotur::Gata = gata;
    frmGotur::KalladFra = QStringLiteral("frmHeiti2");
    frmGotur::sveit = m_heitisveit.left(4);
    frmGotur::Byggd = m_heitisveit.right(2);
    const QString sveitarfelag = FaSveitarfelag(m_heitisveit, QStringLiteral("S"));
    {
        frmGotur gluggi(this);
        gluggi.setjaHaus(sveitarfelag,
                         korvall::land::SaekjaHverfisnumer(m_heitisveit.left(4) + m_heitisveit.right(2)));
        // "Til baka" after a designator leaves it in this combo's tag, for the refill.
        gluggi.exec();
    }
    FyllaGotulista(ui->cboGotur, gotuval());
}

void frmHeiti2::cmdStadfesta_Click()
{
    const QString gata = finnaGotu();
    korvall::land::Heiti2Reitir reitir;
    reitir.heiti = ui->txtHeita->text();
    reitir.husnumer = ui->txtIHnum->displayedText();
    reitir.aukanumer = ui->txtPAukaHnum->displayedText();
    reitir.tegund = ui->cmbNumok->currentIndex() >= 0 ? ui->cmbNumok->currentText() : QString();
    reitir.lysing = ui->txtLysing->text();
    reitir.romv = ui->txtRomv->text();
    reitir.gata = gata;
    reitir.gotutexti = ui->cboGotur->currentText();
    if (!m_heiti) {
        reject();
        return;
    }
    switch (korvall::land::stadfestaHeiti2(*m_heiti, reitir)) {
    case korvall::land::Heiti2Svar::Stadfest:
        accept();
        return;
    case korvall::land::Heiti2Svar::VantarHeiti:
        SynaSkilabod(QStringLiteral("Vantar heiti!!!"), 16);
        // The name comes from the designator: its field is hidden.
        ui->cboGotur->setFocus();
        return;
    case korvall::land::Heiti2Svar::VantarGotu:
        SynaSkilabod(QStringLiteral("Ekki búið að velja götu eða gata ekki til"), 16);
        ui->cboGotur->setFocus();
        return;
    }
}

void frmHeiti2::cmdHaetta_Click()
{
    reject();
}

void frmHeiti2::reject()
{
    // Every way out but "Staðfesta" backs out, the close box as "Hætta við": a new
    // record's marker must never stay behind as its description.
    if (m_heiti && m_nytt)
        m_heiti->setLysing(korvall::land::kHaettVidHeiti);
    QDialog::reject();
}

bool frmHeiti2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->txtLysing && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a message box) is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AthugaVidskeyti(ui->txtLysing);
    }
    return QDialog::eventFilter(watched, event);
}

void frmHeiti2::keyPressEvent(QKeyEvent *event)
{
    // Esc is "Hætta við", marker and all.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->cmdHaetta->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
