/*
 * Collects a land number, a part, a valuation unit and a unit number in a modal dialog, hands them
 * to the attachment program and shows the message that belongs to its result code. The land number
 * is put in by undirbua and cannot be typed over; the two pick buttons fetch their lists with it,
 * so undirbua has to run before the dialog is used. Picking a valuation unit also needs a part
 * number first. Choices travel through the text fields, which are read again at each click.
 */
#include "frmvidhengi.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "textutils.h"
#include "twips.h"
#include "vidhengi.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kr = korvall::reports;
using korvall::fromTwips;

// Fields and buttons are made by two local helpers that name them and give them the dialog as
// parent, so Qt deletes them with it.
frmVidhengi::frmVidhengi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVidhengi"));
    setWindowTitle(QStringLiteral("Viðhengi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const auto reitur = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto hnappur = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are otherwise auto-default, and Enter pressed while typing in
        // a field could click one of them, for instance start the attachment.
        b->setAutoDefault(false);
        return b;
    };
    m_lbleign = new QLabel(this);
    m_lbleign->setObjectName(QStringLiteral("lbleign"));
    // A copy of the label's own font with only the weight changed, so family and size stay as they
    // were.
    QFont feitt = m_lbleign->font();
    feitt.setBold(true);
    m_lbleign->setFont(feitt);
    m_txtLandnr = reitur("txtLandnr");
    // Both list requests and the attachment use this number, so it changes only through undirbua.
    m_txtLandnr->setReadOnly(true);
    m_txtmhlnr = reitur("txtmhlnr");
    m_txtfnum = reitur("txtfnum");
    m_txteining = reitur("txteining");
    // The limit also holds for a text set from the pick list: QLineEdit cuts it to six characters.
    m_txteining->setMaxLength(6);
    m_cmdFinnaMhl = hnappur("cmdFinnaMhl", QStringLiteral("..."));
    m_cmdFinnaMatsein = hnappur("cmdFinnaMatsein", QStringLiteral("..."));
    for (QPushButton *b : {m_cmdFinnaMhl, m_cmdFinnaMatsein})
        b->setFixedWidth(fromTwips(375));
    m_cmdSkjal = hnappur("cmdSkjal", QStringLiteral("Setja inn &skjal"));
    m_cmdMynd = hnappur("cmdMynd", QStringLiteral("Setja inn &mynd"));
    m_cmdMynd->setVisible(false);
    m_cmdTilbaka = hnappur("cmdTilbaka", QStringLiteral("Til &baka"));
    korvall::setCancelButton(m_cmdTilbaka);

    auto *reitir = new QGridLayout;
    reitir->addWidget(new QLabel(QStringLiteral("Landeignanr."), this), 0, 0);
    reitir->addWidget(m_txtLandnr, 0, 1);
    reitir->addWidget(new QLabel(kr::kMhlnr, this), 1, 0);
    reitir->addWidget(m_txtmhlnr, 1, 1);
    reitir->addWidget(m_cmdFinnaMhl, 1, 2);
    reitir->addWidget(new QLabel(QStringLiteral("Matseining"), this), 2, 0);
    reitir->addWidget(m_txtfnum, 2, 1);
    reitir->addWidget(m_cmdFinnaMatsein, 2, 2);
    reitir->addWidget(new QLabel(QStringLiteral("Eining"), this), 3, 0);
    reitir->addWidget(m_txteining, 3, 1);
    auto *hnappar = new QHBoxLayout;
    hnappar->addWidget(m_cmdSkjal);
    hnappar->addWidget(m_cmdMynd);
    // The stretch pushes the back button to the right edge, away from the action buttons.
    hnappar->addStretch();
    hnappar->addWidget(m_cmdTilbaka);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_lbleign);
    layout->addLayout(reitir);
    layout->addStretch();
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(4470), fromTwips(3210));

    connect(m_cmdSkjal, &QPushButton::clicked, this, &frmVidhengi::cmdSkjal_Click);
    connect(m_cmdFinnaMhl, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMhl_Click);
    connect(m_cmdFinnaMatsein, &QPushButton::clicked, this, &frmVidhengi::cmdFinnaMatsein_Click);
    connect(m_cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);
}

void frmVidhengi::undirbua(const QString &landnr, const QString &heiti, const QString &mhlnr)
{
    // The argument is const, so the number is cleaned in a copy.
    QString hreint = landnr;
    m_txtLandnr->setText(HreinsaNumer(hreint));
    m_lbleign->setText(heiti);
    // Null and empty differ here: a null QString() leaves the part field alone, while an empty
    // text clears it.
    if (!mhlnr.isNull())
        m_txtmhlnr->setText(mhlnr);
}

void frmVidhengi::cmdSkjal_Click()
{
    // A field that is empty or holds only blanks becomes "0", so its argument is never empty. With
    // only part 2 typed, the program gets 0 for the valuation unit, 2 for the part and 0 for the
    // unit. The zeros stay visible in the fields afterwards, which is why cmdFinnaMatsein_Click
    // treats "0" as no part chosen.
    for (QLineEdit *e : {m_txtfnum, m_txtmhlnr, m_txteining})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    // Each field is one argument, as typed: a blank inside a field neither splits it
    // nor shifts the fields after it.
    const int kodi = kr::ExecCmd2(kr::vidhengiForrit(),
                                  kr::vidhengiRok(m_txtLandnr->text(), m_txtfnum->text(), m_txtmhlnr->text(),
                                                  m_txteining->text(), gNotandanr));
    // A message is shown whatever the code, and the dialog stays open, so another document can be
    // attached for the same parcel.
    const kr::Skilabod s = kr::vidhengisSkilabod(kodi);
    SynaSkilabod(s.texti, s.still);
}

void frmVidhengi::cmdFinnaMhl_Click()
{
    // No value means the rows could not be fetched, and the click ends with a message and a beep.
    // An empty list is a value and still goes on to the picker.
    const std::optional<QList<QStringList>> radir = kr::saekjaMhlRadir(m_txtLandnr->text());
    if (!radir) {
        SynaKodaskilabod(105);
        korvall::beep();
        return;
    }
    korvall::worklists::VeljaListi listi;
    listi.caption = QStringLiteral("Veldu mhl");
    listi.headings = {QStringLiteral("Mhlnr"), QStringLiteral("Notkun/heiti")};
    // One width for two headings; the last column has none given.
    listi.widths = {900};
    for (const QStringList &r : *radir)
        listi.rows << korvall::worklists::VeljaRod{r, {}, {}};
    // When the picker returns nothing, the part field keeps its text.
    if (const auto val =
            korvall::openWindowDoor(korvall::worklists::doors().frmVelja, listi.caption, QString(), this, listi))
        m_txtmhlnr->setText(val->texti);
}

void frmVidhengi::cmdFinnaMatsein_Click()
{
    // The units are listed for one part, so a part must be given first. Blanks around the number
    // are ignored in this test: " 0 " is refused just like an empty field.
    const QString mhlnr = m_txtmhlnr->text().trimmed();
    if (mhlnr.isEmpty() || mhlnr == QLatin1String("0")) {
        SynaSkilabod(QStringLiteral("Veldu fyrst mhl"), 0);
        return;
    }
    const std::optional<QList<QStringList>> radir = kr::saekjaEiningaRadir(m_txtLandnr->text(), m_txtmhlnr->text());
    if (!radir) {
        SynaKodaskilabod(105);
        korvall::beep();
        return;
    }
    korvall::worklists::VeljaListi listi;
    listi.caption = QStringLiteral("Veldu matseiningu");
    listi.headings = {QStringLiteral("Matseining"), QStringLiteral("Notkun/Texti"), QStringLiteral("Eining")};
    listi.widths = {1100, 2300};
    for (const QStringList &r : *radir)
        listi.rows << korvall::worklists::VeljaRod{r, {}, {}};
    if (const auto val =
            korvall::openWindowDoor(korvall::worklists::doors().frmVelja, listi.caption, QString(), this, listi)) {
        // Both fields are set from the same picked row, so the valuation unit and its unit number
        // belong together; without a choice neither changes.
        m_txtfnum->setText(val->texti);
        m_txteining->setText(val->texti3);
    }
}

void frmVidhengi::Opna(const QString &landnr, const QString &heiti, const QString &mhlnr)
{
    // The dialog lives on the stack: exec holds the caller until it is closed, and it is destroyed
    // on return. The fields are filled before exec, since nothing after it runs while the dialog
    // is open.
    frmVidhengi w(korvall::mainWindow());
    MidjaGlugga(&w);
    w.undirbua(landnr, heiti, mhlnr);
    w.exec();
}
