#pragma once
// A stand-in for the valuation-part hub, for tests of windows that reach the hub
// through its door (korvall::worklists::doors().frmVMhl): the grid sprVMhl and the
// header fields txtPStadgr, txtPLandnr (its tag the land number) and txtPLodNafn; no
// buttons, and leaving or unloading it does nothing. Header only: the test programs
// that use it link the worklists doors.
#include "hubwindow.h"
#include "maskededit.h"
#include "spreadgrid.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace korvall::test {

class HubStandIn : public QWidget, public korvall::worklists::HubWindow
{
public:
    explicit HubStandIn(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags)
    {
        setObjectName(QStringLiteral("frmVMhl"));
        m_sprVMhl->setObjectName(QStringLiteral("sprVMhl"));
        m_txtPStadgr->setObjectName(QStringLiteral("txtPStadgr"));
        m_txtPLandnr->setObjectName(QStringLiteral("txtPLandnr"));
        m_txtPLodNafn->setObjectName(QStringLiteral("txtPLodNafn"));
    }

    bool Stadfest = false;

    QWidget *widget() override { return this; }
    QString landnr() const override { return m_txtPLandnr->property("tag").toString(); }
    bool vinnuhamur() const override { return false; }
    void setStadfest(bool stadfest) override { Stadfest = stadfest; }
    korvall::SpreadGrid *sprVMhl() const override { return m_sprVMhl; }
    korvall::MaskedEdit *txtPStadgr() const override { return m_txtPStadgr; }
    korvall::MaskedEdit *txtPLandnr() const override { return m_txtPLandnr; }
    QLabel *txtPLodNafn() const override { return m_txtPLodNafn; }
    QPushButton *butSenda(int) const override { return nullptr; }
    QPushButton *butBreyta() const override { return nullptr; }
    QPushButton *butMUppgj() const override { return nullptr; }
    QPushButton *butSkra() const override { return nullptr; }
    QPushButton *butVelja() const override { return nullptr; }
    QPushButton *butEtengi() const override { return nullptr; }
    QPushButton *butVinnug() const override { return nullptr; }
    QPushButton *butHenda() const override { return nullptr; }
    QPushButton *butSaman() const override { return nullptr; }
    QPushButton *cmdFravisa() const override { return nullptr; }
    void butTilbaka_Click() override {}
    void Unload() override {}

private:
    korvall::SpreadGrid *m_sprVMhl = new korvall::SpreadGrid(this);
    korvall::MaskedEdit *m_txtPStadgr = new korvall::MaskedEdit(this);
    korvall::MaskedEdit *m_txtPLandnr = new korvall::MaskedEdit(this);
    QLabel *m_txtPLodNafn = new QLabel(this);
};

} // namespace korvall::test
