#include "frmtengjafasteign.h"

#include <QEvent>

frmTengjaFasteign::frmTengjaFasteign(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTengjaFasteign"));
    setWindowTitle(QStringLiteral("Tengja matseiningar og fasteignir"));
    byggjaFasteignavalmynd();
}

frmTengjaFasteign::~frmTengjaFasteign() = default;

bool frmTengjaFasteign::Opna(QWidget *, const QString &, const QString &, const QString &, const QString &)
{
    return false;
}

QList<korvall::properties::UthlutunarGluggi::Eign> frmTengjaFasteign::fasteignir() const
{
    return {};
}

QString frmTengjaFasteign::birtLandnr() const
{
    return BirtLandnr;
}

QString frmTengjaFasteign::sveitarfelag() const
{
    return {};
}

QString frmTengjaFasteign::cmhl() const
{
    return {};
}

QString frmTengjaFasteign::gluggaheiti() const
{
    return objectName();
}

void frmTengjaFasteign::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

bool frmTengjaFasteign::event(QEvent *event)
{
    return QDialog::event(event);
}

void frmTengjaFasteign::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

bool frmTengjaFasteign::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

void frmTengjaFasteign::Form_Load() {}
void frmTengjaFasteign::Form_Activate() {}
void frmTengjaFasteign::Form_Resize() {}
void frmTengjaFasteign::SaekjaFasteignir() {}
void frmTengjaFasteign::BirtaFasteign() {}
void frmTengjaFasteign::SaekjaTengdarEiningar() {}
bool frmTengjaFasteign::SaekjaEiningarHeitis(QTreeWidget *, const QString &) { return false; }
void frmTengjaFasteign::SaekjaEiningarLands(QTreeWidget *, const QString &) {}
void frmTengjaFasteign::SaekjaHeitislykla(const QString &) {}
bool frmTengjaFasteign::ErILista(const QString &, QTreeWidget *) const { return false; }
void frmTengjaFasteign::cmbheiti_Click() {}
void frmTengjaFasteign::chkSynaOvirkar_Click() {}
void frmTengjaFasteign::cmdAdur_Click() {}
void frmTengjaFasteign::tilLandnr_Change() {}
void frmTengjaFasteign::tilLandnr_LostFocus() {}
void frmTengjaFasteign::cmdFinnaLandnr_Click() {}
