#pragma once
// The parcel types of the delivered-data list (by usage code). Hidden (not
// unloaded) by "Áfram" so that its boxes hold the current choice.
#include "landfilter.h"
#include "parceltypefilter.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QPushButton;
namespace Ui {
class frmSiaLod;
}

class frmSiaLod : public QDialog, public korvall::worklists::ParcelTypeFilter
{
    Q_OBJECT
public:
    static frmSiaLod *instance();
    static frmSiaLod *loaded();
    static void unloadDialog();

    QCheckBox *ChkIbudir() const;
    QCheckBox *chksumar() const;
    QCheckBox *chkjardir() const;
    QCheckBox *ChkIdnadur() const;
    QPushButton *cmdAfram() const;

    void cmdAfram_Click();
    void synaModal();

    korvall::ParcelTypes types() const override;

public slots:
    void reject() override;

private:
    explicit frmSiaLod(QWidget *parent = nullptr);
    ~frmSiaLod() override;
    void Form_Load();

    static QPointer<frmSiaLod> s_instance;
    std::unique_ptr<Ui::frmSiaLod> ui;
    korvall::ParcelTypes m_vidOpnun; // what the boxes showed when the dialog opened
};
