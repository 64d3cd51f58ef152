#pragma once
// The parcel types of the delivered-data list (by usage code). Hidden (not
// unloaded) by "Áfram" so that its boxes hold the current choice.
#include "landfilter.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;

class frmSiaLod : public QDialog
{
    Q_OBJECT
public:
    static frmSiaLod *instance();
    static frmSiaLod *loaded();
    static void unloadDialog();

    QCheckBox *ChkIbudir() const { return m_ibudir; }
    QCheckBox *chksumar() const { return m_sumar; }
    QCheckBox *chkjardir() const { return m_jardir; }
    QCheckBox *ChkIdnadur() const { return m_idnadur; }
    QPushButton *cmdAfram() const { return m_cmdAfram; }

    void cmdAfram_Click();
    void synaModal();

    korvall::ParcelTypes types() const;

public slots:
    void reject() override;

private:
    explicit frmSiaLod(QWidget *parent = nullptr);
    void Form_Load();

    static QPointer<frmSiaLod> s_instance;
    QCheckBox *m_ibudir = nullptr;
    QCheckBox *m_sumar = nullptr;
    QCheckBox *m_jardir = nullptr;
    QCheckBox *m_idnadur = nullptr;
    QPushButton *m_cmdAfram = nullptr;
};
