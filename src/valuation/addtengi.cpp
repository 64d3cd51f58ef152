/*
 * Asks for one unit by part, floor and unit, and only reports what was typed. The caller sets the
 * parcel and the part offered, runs the dialog, and reads the three texts while the dialog still
 * exists; the texts are not checked here on confirming.
 */
#include "addtengi.h"
#include "ui_addtengi.h"

#include "windowhelpers.h"

AddTengi::AddTengi(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AddTengi>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    korvall::setWindowTag(this, QStringLiteral("vg"));
    connect(ui->okCMD, &QPushButton::clicked, this, &AddTengi::okCMD_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &AddTengi::Command2_Click);
}

AddTengi::~AddTengi() = default;

void AddTengi::setjaLandnr(const QString &birtLandnr, const QString &landnr)
{
    ui->LandNr->setText(birtLandnr);
    ui->LandNr->setProperty("tag", landnr);
}

void AddTengi::setjaMhlnr(const QString &mhlnr)
{
    // Offered selected: the two-character field takes the number typed over it.
    ui->fpMmhlnr->setText(mhlnr);
    ui->fpMmhlnr->selectAll();
}

QString AddTengi::mhlnr() const
{
    return ui->fpMmhlnr->text();
}

QString AddTengi::haed() const
{
    // "0102" gives floor "01" here and unit "02" in eining(); the two halves are apart only from
    // four characters on.
    return ui->MhlTxt->text().left(2);
}

QString AddTengi::eining() const
{
    return ui->MhlTxt->text().right(2);
}

void AddTengi::okCMD_Click()
{
    accept();
}

void AddTengi::Command2_Click()
{
    reject();
}

void AddTengi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MidjaGlugga(this);
    FelaStundaglas();
}
