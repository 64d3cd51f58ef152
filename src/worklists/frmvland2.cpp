#include "frmvland2.h"
#include "activation.h"
#include "ui_frmvland2.h"

#include "commandbuttons.h"
#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "landlisti.h"
#include "listcolumns.h"
#include "lodastada.h"
#include "login.h"
#include "lookups.h"
#include "maskededit.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "opidform.h"
#include "parcelmenuraiser.h"
#include "spreadgrid.h"
#include "takeshortfall.h"
#include "takestate.h"
#include "textutils.h"
#include "transactions.h"
#include "useraction.h"
#include "windowhelpers.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

namespace {

constexpr int32_t TAKA_I_VINNUGRUNN = 107;

// The columns of the merger window's list of parcels to merge (its sprSamruni) that a
// choice writes; the two counts are the parcel's property counts (462).
namespace SamruniCol {
enum Column : int { BirtLandnr = 2, Heiti, Flatarmal, Eining, FyrriFjoldi, Landnr, SeinniFjoldi };
}

QWidget *mainWindowChild(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

QAction *vland2MainAction(const char *name)
{
    QWidget *main = korvall::mainWindow();
    return main ? main->findChild<QAction *>(QString::fromUtf8(name)) : nullptr;
}

// Restores the normal pointer on every way out of a choice.
struct ChoiceHourglass
{
    explicit ChoiceHourglass(QWidget *w) : m_w(w) { SetjaStundaglas(m_w); }
    ~ChoiceHourglass() { FelaStundaglas(m_w); }
    QWidget *m_w;
};

// The question before a parcel the user holds without its confirmation is taken
// again: what the take registers anew, and that No uses the parcel as it is held.
QString takeAgainQuestion(const QString &birtLandnr, bool atCommissioner)
{
    return QStringLiteral("Landeign ") + birtLandnr
        + QStringLiteral(" er í vinnugrunni þínum án aðgerðarinnar Staðfesta")
        + (atCommissioner ? QStringLiteral(" og bíður staðfestingar hjá sýslumanni (Staðfesta hjá Sýslum).\n")
                          : QStringLiteral(".\n"))
        + QStringLiteral("Sé hún tekin aftur í vinnugrunn er hún skráð þar á ný")
        + (atCommissioner ? QStringLiteral(", aðgerðin Staðfesta hjá Sýslum fjarlægð") : QString())
        + QStringLiteral(" og aðgerðin Staðfesta skráð á hana.\n")
        + QStringLiteral("Taka hana aftur í vinnugrunn? (Nei: hún fer í listann eins og hún er.)");
}

} // namespace

frmVLand2::frmVLand2(QWidget *parent) : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::frmVLand2>())
{
    ui->setupUi(this);
    m_sprLand = ui->sprLand;
    korvall::setWindowTag(this, QStringLiteral("g"));
    resize(korvall::fromTwips(11000), korvall::fromTwips(6600));
    korvall::setCancelButton(ui->Command4);

    connect(ui->Command1, &QPushButton::clicked, this, &frmVLand2::Command1_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &frmVLand2::Command4_Click);
    connect(ui->butMeira, &QPushButton::clicked, this, &frmVLand2::butMeira_Click);
    connect(m_sprLand, &korvall::SpreadGrid::dblClick, this, [this](int, int row) {
        if (row >= 1)
            Command1_Click();
    });
    connect(m_sprLand, &korvall::SpreadGrid::rightClick, this, &frmVLand2::sprLand_RightClick);
    Form_Load();
}

frmVLand2::~frmVLand2() = default;

korvall::SpreadGrid *frmVLand2::sprLand() const
{
    return ui->sprLand;
}

QPushButton *frmVLand2::Command1() const
{
    return ui->Command1;
}

QPushButton *frmVLand2::Command4() const
{
    return ui->Command4;
}

QPushButton *frmVLand2::butMeira() const
{
    return ui->butMeira;
}

QLabel *frmVLand2::labSvfn() const
{
    return ui->labSvfn;
}

QLabel *frmVLand2::labAfhent() const
{
    return ui->labAfhent;
}

void frmVLand2::Form_Load()
{
    SkrifaLog(QStringLiteral("opna frmVLand2"));
    korvall::setUpLandGrid(m_sprLand, true);
    m_sprLand->setGridBackColor(QApplication::palette().color(QPalette::Window));
    m_sprLand->setGridForeColor(QApplication::palette().color(QPalette::WindowText));
    if (gSkuggalitur.isValid())
        m_sprLand->setShadowColor(gSkuggalitur);
    for (int col = 1; col <= m_sprLand->maxCols(); ++col)
        m_sprLand->setColumnLocked(col, true);
    MidjaGlugga(this);
}

bool frmVLand2::event(QEvent *event)
{
    if (korvall::broughtToFront(this, event)) {
        m_sprLand->setRedraw(true);
        StillaGlugga(this);
        LokaVgGluggum(this);
    }
    return QWidget::event(event);
}

void frmVLand2::butMeira_Click()
{
    if (m_sprLand->maxRows() < 1 || m_sprLand->text(LandCol::MuniKey, 1).trimmed().isEmpty())
        return;
    auto *combo = qobject_cast<QComboBox *>(mainWindowChild("cmbSveit"));
    FyllaLandeignalista(m_sprLand, kMeiraTexti, combo, LEITA_STADGREINI);
}

void frmVLand2::Command4_Click()
{
    close();
}

void frmVLand2::Command1_Click()
{
    ChoiceHourglass pointer(this);
    choose();
}

void frmVLand2::choose()
{
    const int row = m_sprLand->activeRow();
    const QString key = row >= 1 && row <= m_sprLand->maxRows() ? m_sprLand->text(LandCol::Landnr, row) : QString();
    if (key.trimmed().isEmpty()) {
        close();
        return;
    }
    const QString birtLandnr = m_sprLand->text(LandCol::ShownLandnr, row);
    QString landnr = key.trimmed();
    HreinsaNumer(landnr);

    if (gOpidForm) {
        // What the opener's field does with the parcel (its checks, its target's reads) is
        // the opener's work, on its own database.
        const korvall::WindowStep opener(gOpidForm);
        if (auto *field = gOpidForm->findChild<QLineEdit *>(QStringLiteral("tilLandnr"))) {
            field->setProperty("tag", landnr);
            if (auto *masked = qobject_cast<korvall::MaskedEdit *>(field))
                masked->setFieldText(birtLandnr);
            else
                field->setText(birtLandnr);
        }
        m_chosen = true;
        close();
        return;
    }

    // The merge list. Who holds the parcel decides whether it must be taken first.
    std::optional<int> holder = AthugaStoduLodar(landnr, 0);
    // No working database holds it (not found): it is free. Any other failure
    // leaves the holder unknown, and nothing is taken or written.
    if (!holder && leadingNumber(gSvarstada.Villukodi()) == 100)
        holder = 0;
    if (!holder)
        return;
    if (*holder > 0 && *holder != gNotandanr) {
        SynaSkilabod(QStringLiteral("Notandi ") + FaNotanda(QString::number(*holder))
                         + QStringLiteral(" er með eignina í vinnugrunn"),
                     16, QStringLiteral("Í vinnugrunni"));
        return;
    }
    if (*holder == gNotandanr) {
        // The user's own parcel is used as it is held. A take of this run left half is
        // made whole first; a parcel held without its confirmation by a road this run
        // does not know is taken again only when the user says so, told what that
        // registers again.
        const korvall::worklists::OwnTake own = korvall::worklists::ownTakeState(landnr);
        switch (own.state) {
        case korvall::worklists::TakeState::Whole:
            break;
        case korvall::worklists::TakeState::LeftHalf:
            if (!takeIntoWorkingDatabase(landnr))
                return;
            break;
        case korvall::worklists::TakeState::NotConfirmed:
            if (SynaSkilabod(takeAgainQuestion(birtLandnr, own.atCommissioner), 4 + 32 + 256,
                             QStringLiteral("Í vinnugrunni"))
                    == 6
                && !takeIntoWorkingDatabase(landnr))
                return;
            break;
        case korvall::worklists::TakeState::Unknown:
            SynaSkilabod(QStringLiteral("Landeign ") + birtLandnr
                             + QStringLiteral(" er í vinnugrunni, en ekki tókst að lesa hvort aðgerðir hennar "
                                              "voru skráðar. Hún var ekki sett í listann."),
                         48);
            return;
        }
    } else if (*holder == 0) {
        if (SynaSkilabod(QStringLiteral("Landeign ") + birtLandnr
                             + QStringLiteral(" er ekki í vinnugrunni. Taka lóð í vinnugrunn?"),
                         4 + 32)
            != 6)
            return;
        if (!takeIntoWorkingDatabase(landnr))
            return;
    }
    if (ErAdeinsIVinnugrunni(korvall::Payload().key(landnr))) {
        SynaSkilabod(QStringLiteral("Landnúmer ") + key + QStringLiteral(" er aðeins til í vinnugrunni"), 48);
        return;
    }

    korvall::SpreadGrid *merge = gSamrunaListi.data();
    if (!merge) {
        close();
        return;
    }
    int r = merge->activeRow();
    for (int i = 1; i <= merge->maxRows(); ++i) {
        if (merge->text(SamruniCol::Landnr, i).trimmed() == landnr) {
            SynaSkilabod(QStringLiteral("þetta landeignanúmer er þegar í komið í listann"), 0);
            return;
        }
    }
    if (r < 1 || r > merge->maxRows()) {
        if (merge->maxRows() < 1)
            merge->setMaxRows(1);
        r = 1;
    }
    if (!merge->text(SamruniCol::Landnr, r).trimmed().isEmpty()) {
        if (SynaSkilabod(QStringLiteral("Á að skrifa yfir núverandi færslu (") + merge->text(SamruniCol::Landnr, r)
                             + QLatin1Char(')'),
                         4 + 32)
            != 6) {
            merge->setMaxRows(merge->maxRows() + 1);
            r = merge->maxRows();
        }
    }
    const QString counts = FaFjoldaEigna(landnr);
    merge->setText(SamruniCol::BirtLandnr, r, birtLandnr);
    merge->setText(SamruniCol::Heiti, r, m_sprLand->text(LandCol::Name, row));
    merge->setText(SamruniCol::Flatarmal, r, m_sprLand->text(LandCol::Area, row));
    merge->setText(SamruniCol::Eining, r, m_sprLand->text(LandCol::Unit, row));
    merge->setText(SamruniCol::FyrriFjoldi, r, FaSvid(counts, 1, QStringLiteral("|")));
    merge->setText(SamruniCol::Landnr, r, landnr);
    merge->setText(SamruniCol::SeinniFjoldi, r, FaSvid(counts, 2, QStringLiteral("|")));
    SkrifaLog(QStringLiteral("fjoldi eigna ") + counts);
    m_chosen = true;
    close();
}

bool frmVLand2::takeIntoWorkingDatabase(const QString &landnr)
{
    // Without the processing-group routines a parcel is taken alone and no action recorded.
    const korvall::worklists::WorklistsDoors &group = korvall::worklists::doors();
    ListaSafn linked;
    if (korvall::askDoor(group.AthugaTengdarLandeignir, false, landnr, linked, 0)
        && linked.isEmpty())
        return false;
    const ListaSafn remembered = linked;
    const auto refused = [] { return korvall::useraction::failed(); };

    // A parcel counts as taken once its take and its actions went through.
    QStringList taken;
    korvall::worklists::TakeShortfall undone;
    QString parcel = landnr;
    for (;;) {
        const int32_t result =
            SendaBeidni(TAKA_I_VINNUGRUNN, korvall::Payload().key(gNotandanr).key(parcel), 0);
        bool went = result == 0;
        // A take held back by an earlier refusal is nobody's failure, and the server
        // keeps no log of it.
        if (!went && result != 100 && !korvall::useraction::lastBlocked())
            undone.cause = korvall::worklists::refusedTakeCause(parcel);
        // The take itself went through: a refusal after it leaves the parcel taken.
        const bool took = went && !refused();
        bool halfTaken = false;
        if (went) {
            korvall::workingDatabase::serverSelected(this);
            const korvall::Payload key = korvall::Payload().key(parcel).key(QStringLiteral("*"));
            korvall::askDoor(group.FjarlaegjaAdgerd, false, key, QStringLiteral("Staðfesta hjá Sýslum"));
            if (!refused())
                korvall::askDoor(group.SkraAdgerd, false, key, QStringLiteral("Staðfesta"));
            went = !refused();
            halfTaken = took && !went;
        }
        if (!went) {
            // This parcel is in the working database without its actions, or not taken;
            // those after it are not taken, and the linked ones taken before it are not
            // tied into the case. The next pick of a half-taken parcel takes it again
            // (ownTakeState).
            if (halfTaken) {
                undone.takenWithoutActions << parcel;
                korvall::worklists::noteOwnTake(parcel, true);
            } else {
                undone.notTaken << parcel;
            }
            for (const clsListi &other : linked)
                undone.notTaken << other.Gildi;
            for (const clsListi &other : remembered)
                if (taken.contains(other.Gildi))
                    undone.notLinked << other.Gildi;
            if (undone.cause.isEmpty())
                undone.cause = korvall::useraction::refusalCause();
            break;
        }
        korvall::worklists::noteOwnTake(parcel, false);
        taken << parcel;
        if (linked.isEmpty()) {
            for (qsizetype i = 0; i < remembered.count(); ++i) {
                const QString &other = remembered.at(i).Gildi;
                korvall::askDoor(group.TengjaVidMal, false, landnr, other, QString::number(gNotandanr));
                if (refused()) {
                    for (qsizetype j = i; j < remembered.count(); ++j)
                        undone.notLinked << remembered.at(j).Gildi;
                    undone.cause = korvall::useraction::refusalCause();
                    break;
                }
            }
            break;
        }
        parcel = linked.takeFirst().Gildi;
    }
    // The take put the link on the working database: the list reads the register again,
    // and the link goes back there unless a window works on the working database
    // (databaseowner.h): one that holds it, or a working-data window kept open when
    // this list came to the front.
    korvall::setWindowDatabase(this, 0);
    if (!korvall::workingDatabase::keptByOthers(this))
        korvall::selectDatabase(0);
    korvall::worklists::tellShortfall(undone);
    return taken.contains(landnr);
}

void frmVLand2::sprLand_RightClick(int col, int row, const QPoint &globalPos)
{
    if (row < 1 || col < 1)
        return;
    m_sprLand->setActiveCell(col, row);
    static const char *const hidden[] = {"mnuRaunbreyting", "mnusamþykkt",   "mnuAfhendingarlisti",
                                         "mnuNyLod",        "mnuBreytaLod",  "mnuBstig",
                                         "mnuMstig",        "mnuLoftmynd",   "mnuVidhengi",
                                         "mnuFravisa",      "mnuSkraTeiknESK", "mnuSaekjaTeikn"};
    for (const char *name : hidden) {
        if (QAction *a = vland2MainAction(name))
            a->setVisible(false);
        else if (QWidget *main = korvall::mainWindow())
            if (auto *menu = main->findChild<QMenu *>(QString::fromUtf8(name)))
                menu->menuAction()->setVisible(false);
    }
    QAction *siur = vland2MainAction("mnuSiur");
    if (siur)
        siur->setEnabled(false);
    if (auto *menu = qobject_cast<QMenu *>(mainWindowChild("mnuAfhendingar"))) {
        // The menu's items act on this list's row, not the land-parcel list's.
        korvall::main::raiseParcelMenuFrom(m_sprLand);
        menu->exec(globalPos);
    }
    if (siur)
        siur->setEnabled(true);
}
