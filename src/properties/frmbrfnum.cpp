#include "frmbrfnum.h"
#include "ui_frmbrfnum.h"

#include "buildingtabledoors.h"
#include "frame.h"
#include "maskededit.h"
#include "messages.h"
#include "msgbox.h"
#include "notyetavailable.h"
#include "numerabreyting.h"
#include "windowhelpers.h"

namespace pr = korvall::properties;

frmBrFnum::frmBrFnum(QWidget *parent)
    : QDialog(parent ? parent : korvall::mainWindow()), ui(std::make_unique<Ui::frmBrFnum>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    // A property number: its digits, no more.
    ui->txtNfnum->setMask(QString(pr::nyttFastanumerField().form.width(), u'9'));
    connect(ui->butStadfesta, &QPushButton::clicked, this, &frmBrFnum::butStadfesta_Click);
    connect(ui->butTilBaka, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

frmBrFnum::~frmBrFnum() = default;

void frmBrFnum::setGfnum(const QString &fastanumer)
{
    ui->txtGfnum->setText(fastanumer);
}

void frmBrFnum::Form_Load()
{
    if (ui->lstAstaeda->count() == 0)
        ui->lstAstaeda->addItems(pr::myndunarastaedur());
}

void frmBrFnum::SaekjaAstaedu(const QString &fastanumer)
{
    const std::optional<pr::SkradAstaeda> skrad = pr::SaekjaAstaedu(fastanumer);
    // A number outside the list selects nothing and leaves the explanation alone.
    if (!skrad || skrad->numer < 0 || skrad->numer >= ui->lstAstaeda->count())
        return;
    ui->lstAstaeda->setCurrentRow(skrad->numer);
    if (skrad->numer >= pr::kFyrstaMedSkyringu)
        ui->txtSkyring->setText(skrad->skyring);
}

void frmBrFnum::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opnadur)
        return;
    m_opnadur = true;
    MidjaGlugga(this);
    // Only at opening: fetched again on a later activation (after a message box, say)
    // it would overwrite the reason the user has chosen since.
    SaekjaAstaedu(ui->txtGfnum->text());
    ui->txtNfnum->setFocus();
}

void frmBrFnum::butStadfesta_Click()
{
    pr::Numerabreyting b;
    b.landnr = bLandnr;
    b.gamalt = ui->txtGfnum->text();
    b.nytt = ui->txtNfnum->text();
    b.astaeda = ui->lstAstaeda->currentItem() && ui->lstAstaeda->currentItem()->isSelected()
                    ? ui->lstAstaeda->currentRow()
                    : -1;
    b.skyring = ui->txtSkyring->text();
    b = pr::hreinsad(b);

    const pr::Breytingarvilla villa = pr::athugaBreytingu(b);
    if (villa != pr::Breytingarvilla::Engin) {
        SynaSkilabod(pr::villutexti(villa), pr::villustill(villa));
        return;
    }
    const korvall::Payload beidni = pr::breytingarbeidni(b);
    const int32_t nidurstada = SendaBeidni(pr::BREYTA_FASTANUMERI, beidni, 40);
    // A refused field was named already; the window stays open to have it corrected.
    if (beidni.isRefused())
        return;
    if (nidurstada == 0) {
        // The building table's parts are read again, then the change is told.
        namespace bt = korvall::buildingtable;
        if (bt::BuildingTableWindow *tafla
            = korvall::askDoor(bt::doors().frmNyRein, static_cast<bt::BuildingTableWindow *>(nullptr)))
            tafla->FaMatseiningar(tafla->landnr(), tafla->mhlnr(), false);
        SynaKodaskilabod(106);
        accept();
        return;
    }
    const QString texti = pr::nidurstodutexti(nidurstada, b);
    if (!texti.isEmpty())
        SynaSkilabod(texti, 16);
    else
        SynaKodaskilabod(nidurstada);
}

namespace korvall::properties {

void OpnaBrFnum(const QString &landnr, const QString &fastanumer)
{
    frmBrFnum gluggi;
    gluggi.bLandnr = landnr;
    gluggi.setGfnum(fastanumer);
    gluggi.exec();
}

} // namespace korvall::properties
