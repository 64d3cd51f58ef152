#include "frmnyfasteign.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "fasteignabeidnir.h"
#include "flokkun.h"
#include "frame.h"
#include "frmist120.h"
#include "frmlheiti.h"
#include "mathead.h"
#include "msgbox.h"
#include "synjunarkodi.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "upphafsstada.h"
#include "useraction.h"
#include "wholeaction.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fp = korvall::properties;
using korvall::fromTwips;

namespace {

QLabel *feitt(const QString &texti, const QString &nafn, QWidget *parent)
{
    auto *l = new QLabel(texti, parent);
    l->setObjectName(nafn);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *nyMerki(const QString &nafn, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nafn);
    return l;
}

QLineEdit *reitur(const QString &nafn, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nafn);
    return e;
}

} // namespace

frmNyFasteign::frmNyFasteign(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNyFasteign"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_txtuppruni = feitt(QStringLiteral("Uppruni:"), QStringLiteral("txtuppruni"), m_frame);
    m_lbluppruni = nyMerki(QStringLiteral("lbluppruni"), m_frame);
    m_label4 = feitt(QStringLiteral("Heiti:"), QStringLiteral("Label4"), m_frame);
    m_lblheiti = nyMerki(QStringLiteral("lblheiti"), m_frame);
    m_lblsveit = nyMerki(QStringLiteral("lblsveit"), m_frame);
    m_cmdheiti = new QPushButton(QStringLiteral("&Breyta heiti"), m_frame);
    m_cmdheiti->setObjectName(QStringLiteral("cmdheiti"));
    m_cmdheiti->setToolTip(QStringLiteral("Breyta heiti fasteignar"));
    m_cmdheiti->setAutoDefault(false);
    m_lblheinum = nyMerki(QStringLiteral("lblheinum"), m_frame);
    m_lblheinum->hide();
    auto *rammi = new QGridLayout(m_frame);
    rammi->setContentsMargins(6, 4, 6, 4);
    rammi->setVerticalSpacing(2);
    rammi->addWidget(m_txtuppruni, 0, 0);
    rammi->addWidget(m_lbluppruni, 0, 1, 1, 2);
    rammi->addWidget(m_label4, 1, 0);
    rammi->addWidget(m_lblheiti, 1, 1, 1, 2);
    rammi->addWidget(m_lblsveit, 2, 1);
    rammi->addWidget(m_cmdheiti, 2, 2);
    rammi->setColumnStretch(1, 1);

    m_label6 = feitt(QStringLiteral("Flokkun:"), QStringLiteral("Label6"), this);
    m_txtist120 = reitur(QStringLiteral("txtist120"), this);
    m_label3 = feitt(QStringLiteral("Flokkun texti:"), QStringLiteral("Label3"), this);
    m_txtflokkun = reitur(QStringLiteral("txtflokkun"), this);
    m_label2 = feitt(QStringLiteral("Merking:"), QStringLiteral("Label2"), this);
    m_txtmerking = reitur(QStringLiteral("txtmerking"), this);
    m_lblstada = feitt(QStringLiteral("Staða:"), QStringLiteral("lblstada"), this);
    m_cobstada = new QComboBox(this);
    m_cobstada->setObjectName(QStringLiteral("cobstada"));
    m_cobstada->addItem(QStringLiteral("Virk"), 1);
    m_cobstada->addItem(QStringLiteral("Óvirk"), 2);
    // The status is shown, never changed here.
    m_cobstada->setEnabled(false);
    m_lblskilabod = feitt(QStringLiteral("Ath flokkun er stillt í íbúðarmatsforsendum fyrir íbúðir"),
                          QStringLiteral("lblskilabod"), this);
    QPalette rautt = m_lblskilabod->palette();
    rautt.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_lblskilabod->setPalette(rautt);
    m_lblskilabod->hide();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("&Hætta við"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    korvall::setCancelButton(m_cancel);

    auto *reitir = new QGridLayout;
    reitir->setVerticalSpacing(2);
    reitir->addWidget(m_label6, 0, 0);
    reitir->addWidget(m_txtist120, 0, 1);
    reitir->addWidget(m_label3, 1, 0);
    reitir->addWidget(m_txtflokkun, 1, 1);
    reitir->addWidget(m_label2, 2, 0);
    reitir->addWidget(m_txtmerking, 2, 1);
    reitir->addWidget(m_lblstada, 3, 0);
    reitir->addWidget(m_cobstada, 3, 1);
    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_ok);
    hnappar->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(m_frame);
    layout->addLayout(reitir);
    layout->addWidget(m_lblskilabod);
    layout->addLayout(hnappar);
    setFixedSize(QSize(fromTwips(5820), fromTwips(3810)).expandedTo(sizeHint()));

    m_txtist120->installEventFilter(this);
    connect(m_cmdheiti, &QPushButton::clicked, this, &frmNyFasteign::cmdheiti_Click);
    connect(m_ok, &QPushButton::clicked, this, &frmNyFasteign::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmNyFasteign::FasteignHeinum() const
{
    return m_lblheinum->text();
}

void frmNyFasteign::setFasteignHeinum(const QString &heinum)
{
    m_lblheinum->setText(heinum);
}

QString frmNyFasteign::fastanumer() const
{
    return m_lbluppruni->property("tag").toString();
}

void frmNyFasteign::done(int result)
{
    m_lokast = true;
    QDialog::done(result);
}

void frmNyFasteign::showEvent(QShowEvent *event)
{
    m_lokast = false;
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

bool frmNyFasteign::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void frmNyFasteign::Form_Load()
{
    BirtaFlokkun();
    flokkunSlegin = false;
    if (gZuzeraduraui) {
        // Building officials do not classify; the class is still saved as it was.
        for (QWidget *w : {static_cast<QWidget *>(m_label6), static_cast<QWidget *>(m_txtist120),
                           static_cast<QWidget *>(m_label3), static_cast<QWidget *>(m_txtflokkun)})
            w->hide();
    }
    m_txtuppruni->setText(QStringLiteral("Fasteign:"));
}

void frmNyFasteign::BirtaFlokkun()
{
    m_txtist120->setText(fp::flokkunarTexti(gIst120Safn, fp::flokkunarkodi(Fasteignist120)));
}

void frmNyFasteign::Form_Activate()
{
    m_lblskilabod->hide();
    if (!m_athugar && !m_athugunBrast) {
        m_athugar = true;
        const bool fost = AthugaFlokkun(fastanumer());
        m_athugar = false;
        if (fost && !gZuzeraduraui)
            m_lblskilabod->show();
    }
    m_cobstada->setCurrentIndex(FasteignStada == 2 ? 1 : 0);
}

bool frmNyFasteign::AthugaFlokkun(const QString &fastanumer)
{
    const int32_t svar = fp::athugaIst120(fastanumer);
    if (svar != 0 && svar != fp::kFlokkunFost)
        m_athugunBrast = true;
    return svar == fp::kFlokkunFost;
}

void frmNyFasteign::cmdheiti_Click()
{
    gVidtakandi = PickerTarget::control(m_lblheinum);
    // The picker resets these when it opens; when the names cannot be fetched it does
    // not open, and an earlier pick must not count as this one.
    gValidKodi = 0;
    gValidTexti.clear();
    {
        frmLHeiti picker(this);
        VeljaHeitiLandeignar(picker.lstHeiti(), FasteignLandnr);
    }
    gVidtakandi = PickerTarget();
    if (gValidKodi <= 0)
        return;
    gValidHeitinr = QString::number(gValidKodi);
    gValidKodi = 0;
    m_lblheiti->setText(gValidTexti);
    gValidTexti.clear();
    m_faerslaBreytt = -1;
}

void frmNyFasteign::veljaFlokk()
{
    flokkunSlegin = false;
    const QString fyrir = m_txtist120->text();
    gVidtakandi = PickerTarget::control(m_txtist120);
    {
        frmist120 picker(this);
        const qsizetype colon = fyrir.indexOf(QLatin1Char(':'));
        picker.validIst120 = colon < 0 ? fyrir : fyrir.left(colon);
        picker.exec();
    }
    gVidtakandi = PickerTarget();
    // The pick is read here: what the picker left in its globals is no pick for a field
    // of another window.
    const QString heiti = gValidTexti;
    gValidKodi = 0;
    gValidTexti.clear();
    const QString kodi = m_txtist120->text();
    if (kodi == fyrir)
        return;
    m_txtist120->setText(kodi + QLatin1Char(':') + heiti);
    const QString key = QLatin1Char('K') + kodi;
    if (gIst120Safn.contains(key))
        m_txtflokkun->setText(gIst120Safn.item(key).birtheiti);
}

bool frmNyFasteign::txtist120_LostFocus()
{
    if (!flokkunSlegin)
        return true;
    const fp::SleginFlokkun s = fp::metaSleginaFlokkun(gIst120Safn, m_txtist120->text());
    if (s.leyfd) {
        m_txtist120->setText(s.texti);
        m_txtflokkun->setText(s.birtheiti);
        flokkunSlegin = false;
        return true;
    }
    // The flag stays set: leaving the emptied box gives the message again until a class
    // is entered or picked.
    SynaSkilabod(QStringLiteral("Ólögleg flokkun"), 48);
    m_txtist120->clear();
    m_txtist120->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmNyFasteign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtist120) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->text() == QLatin1String("?")) {
                veljaFlokk();
                return true;
            }
            if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                flokkunSlegin = true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            veljaFlokk();
            return true;
        case QEvent::FocusOut: {
            // Another window coming to the front (a picker, a message) is no leaving.
            // Nor is the way out: "Hætta við" saves nothing, so the class is not judged
            // as the dialog goes (its message would stop the cancel).
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_lokast
                && QApplication::focusWidget() != m_cancel)
                txtist120_LostFocus();
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNyFasteign::OKButton_Click()
{
    const QString numer = fastanumer().trimmed();
    if (numer.isEmpty() || numer == QLatin1String("0"))
        return;
    // A class typed but not yet judged (Enter, or a click that took no focus) is
    // judged first; a refused one is not saved.
    if (flokkunSlegin && !txtist120_LostFocus())
        return;
    QString merking = m_txtmerking->text();
    FjarlaegjaSemikommur(merking);
    if (merking.isEmpty())
        merking = QStringLiteral("   ");
    m_txtmerking->setText(merking);
    QString flokkun = m_txtflokkun->text();
    FjarlaegjaSemikommur(flokkun);
    m_txtflokkun->setText(flokkun);

    fp::Fasteignarfaersla f;
    f.fastanumer = numer;
    f.landnr = FasteignLandnr;
    f.heinum = m_lblheinum->text();
    // In a change the origin field carries the property's own number.
    f.uppruni = numer;
    f.Merking = merking;
    // The box cannot be emptied by hand (an empty class is refused): empty, it found no
    // class of the present code, which is then kept.
    f.ist120 = fp::flokkunarkodi(m_txtist120->text());
    if (f.ist120.isEmpty())
        f.ist120 = fp::flokkunarkodi(Fasteignist120);
    f.flokkun = flokkun;
    f.stada = QString::number(FasteignStada);
    const korvall::Payload texti = fp::fasteignarfaerslaTexti(f);
    // The record is checked before the transaction opens: a refused field sends nothing.
    korvall::WholeAction vistun(korvall::WholeAction::Transaction::First);
    if (!vistun.check(texti).passes())
        return;
    if (!vistun.begin()) {
        reject();
        return;
    }
    if (vistun.send(VISTA_FASTEIGN, texti, 0) == 0 && vistun.commit()) {
        accept();
        return;
    }
    // The code of the refusal, before the rollback's own status replaces it; a record
    // held back by an earlier refusal never went out, and that refusal was told.
    const QString villa = fp::synjunarkodi();
    const bool haldid = korvall::useraction::lastBlocked();
    vistun.rollBack();
    // A refused commit (502) saved nothing either: rolled back and told as a refused
    // record is.
    if (vistun.failedRequest() == 502)
        AfturkallaTransaction();
    if (!haldid)
        SynaSkilabod(QStringLiteral("Tókst ekki að breyta/búa til fasteign ") + villa, 0);
}
