/*
 * Empties a building part of its units and then deletes the part. The first showing loads the list
 * from the keys the opener has set, and the state of the two delete buttons follows from whether
 * any row came. Deleting a unit goes through the reasons dialog, after which the list is fetched
 * again, so the buttons follow the server's answer and not a local count. When the part itself is
 * deleted the dialog is accepted; a failed attempt leaves it open.
 */
#include "frmeydamhl.h"
#include "ui_frmeydamhl.h"

#include "faerslur.h"
#include "frame.h"
#include "frmeydafast.h"
#include "lookups.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"
#include "useraction.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidgetItem>

namespace vl = korvall::valuation;

namespace {

// Columns of lstEignir.
enum Dalkur { Fasteignanr = 0, Matseining, Epilog, Fepilog, Texti };

// Both roles are stored on the Fasteignanr column, so they must be read from that column too.
constexpr int kHeitiRole = Qt::UserRole;     // the row's tag: the unit's name
constexpr int kLykillRole = Qt::UserRole + 1; // the row's key: unit number and "k"

} // namespace

namespace korvall::valuation {

EiningTilEydingar lesaEininguTilEydingar(const QString &line)
{
    EiningTilEydingar e;
    e.Matseining = FaSvid(line, 1);
    e.Epilog = FaSvid(line, 3);
    e.Fepilog = FaSvid(line, 4);
    e.Texti = FaSvid(line, 5);
    bool tala = false;
    // The field is compared as a number, so "1" and "1.0" both give bold, while "2", a blank or
    // text gives plain.
    const double merki = FaSvid(line, 6).toDouble(&tala);
    e.feitletrad = tala && merki == 1;
    // The blank is added even when a part is missing: two empty fields give a name of one blank,
    // not an empty one.
    e.heiti = FaSvid(line, 7) + QLatin1Char(' ') + FaSvid(line, 8);
    e.Fasteignanr = FaSvid(line, 9);
    return e;
}

Payload matshlutalykill(const QString &mhlnr, const QString &landnr)
{
    return Payload().key(mhlnr, QStringLiteral("Matshlutanúmer")).key(landnr);
}

} // namespace korvall::valuation

frmEydaMhl::frmEydaMhl(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEydaMhl>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->cmdEyda, &QPushButton::clicked, this, &frmEydaMhl::cmdEyda_Click);
    connect(ui->cmdAfram, &QPushButton::clicked, this, &frmEydaMhl::cmdAfram_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmEydaMhl::Command1_Click);
}

frmEydaMhl::~frmEydaMhl() = default;

void frmEydaMhl::showEvent(QShowEvent *event)
{
    // The list is loaded here and not in the constructor because Landnr, Mhlnr and heiti are set
    // between the two. The flag keeps a later show event from loading again.
    if (!m_hladid) {
        m_hladid = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmEydaMhl::Form_Load()
{
    setFixedSize(size());
    // Puts the middle of the dialog on the middle of the free screen area: with that centre at
    // (959, 519) and a 400 by 300 dialog, whose centre is (199, 149), the corner lands at (760,
    // 370).
    if (const QScreen *skjar = screen() ? screen() : QGuiApplication::primaryScreen())
        move(skjar->availableGeometry().center() - rect().center());
    ListaEiningarMatshluta(Landnr, Mhlnr);
    setWindowTitle(QStringLiteral("Eyða matshluta (") + Mhlnr + QStringLiteral(") ") + heiti);
}

void frmEydaMhl::ListaEiningarMatshluta(const QString &landnr, const QString &mhlnr)
{
    // Cleared before the request, so rows of an earlier listing never stay beside new ones. This
    // also destroys the row items, and no pointer to one may be kept across a call.
    ui->lstEignir->clear();
    if (SendaBeidni(LISTA_EININGAR_FYRIR_EYDINGU, vl::matshlutalykill(mhlnr, landnr), gListaflagg) == 0) {
        // Every line its own row, even a unit number listed twice: each is a unit
        // the server still counts in the part.
        QString line;
        while (LesaLinu(line, 250) == 0) {
            const vl::EiningTilEydingar e = vl::lesaEininguTilEydingar(line);
            auto *row = new QTreeWidgetItem(ui->lstEignir);
            row->setText(Fasteignanr, e.Fasteignanr);
            row->setText(Dalkur::Matseining, e.Matseining);
            row->setText(Epilog, e.Epilog);
            row->setText(Fepilog, e.Fepilog);
            row->setText(Texti, e.Texti);
            row->setData(Fasteignanr, kHeitiRole, e.heiti);
            row->setData(Fasteignanr, kLykillRole, e.Matseining + QLatin1Char('k'));
            if (e.feitletrad) {
                QFont f = row->font(Fasteignanr);
                f.setBold(true);
                for (int c = Fasteignanr; c <= Texti; ++c)
                    row->setFont(c, f);
            }
        }
    }
    // Deleting the part is enabled only with no rows left. cmdEyda is not enabled again here,
    // which suffices while the list only shrinks.
    if (ui->lstEignir->topLevelItemCount() == 0) {
        ui->cmdEyda->setEnabled(false);
        ui->cmdAfram->setEnabled(true);
    } else {
        ui->cmdAfram->setEnabled(false);
    }
}

bool frmEydaMhl::EydaMatshluta(const QString &mhlnr, const QString &landnr)
{
    const korvall::Payload lykill = vl::matshlutalykill(mhlnr, landnr);
    if (SendaBeidni(EYDA_MATSHLUTA, lykill, gListaflagg) == 0) {
        SynaSkilabod(QStringLiteral("Mhl ") + mhlnr + QStringLiteral(" eytt"), 0);
        return true;
    }
    // A refused field was named to the user already, and a deletion held back by an
    // earlier refusal is nobody's failure. A refusal in the result field is told by
    // its result, never as SQL code 0.
    if (lykill.isRefused() || korvall::useraction::lastBlocked())
        return false;
    // A failed request is reported by its error code, a refusal in the reply by its trimmed reply
    // code, so the message always names the cause that applies.
    const QString kodi = korvall::lastRequestFailed()
        ? QString::fromLatin1(gSvarstada.Villukodi())
        : QStringLiteral("svarkóði ") + QString::fromLatin1(gSvarstada.Svarkodi()).trimmed();
    SynaSkilabod(QStringLiteral("mistókst ") + kodi, 0);
    return false;
}

void frmEydaMhl::cmdEyda_Click()
{
    const QList<QTreeWidgetItem *> valdar = ui->lstEignir->selectedItems();
    if (valdar.isEmpty())
        return;
    const QTreeWidgetItem *row = valdar.first();
    frmEydaFast::Eining eining;
    // Everything needed is copied out of the row before the dialog opens, since the new listing
    // below destroys the row.
    eining.fnum = row->text(Dalkur::Matseining);
    eining.epilog = row->text(Epilog);
    eining.heiti = row->data(Fasteignanr, kHeitiRole).toString();
    eining.notTexti = row->text(Texti);
    eining.birtLandnr = BirtLandnr;
    eining.landnr = Landnr;
    eining.sveit = FaSveitarfelag(Landnr, QStringLiteral("L"));
    {
        frmEydaFast astaeda(this);
        astaeda.setjaEiningu(eining);
        astaeda.exec();
    }
    // The dialog returns no outcome, so the list is fetched again even when the user backed out;
    // the unit then simply reappears.
    ListaEiningarMatshluta(Landnr, Mhlnr);
}

void frmEydaMhl::cmdAfram_Click()
{
    // Accepts only after a confirmed deletion; otherwise the window stays and cmdAfram can be
    // pressed again.
    if (EydaMatshluta(Mhlnr, Landnr))
        accept();
}

void frmEydaMhl::Command1_Click()
{
    reject();
}
