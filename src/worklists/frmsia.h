#pragma once
// The categories of the delivered-data list: one check box per category of the
// server's classification list (request 746), ticked from the stored "Síur" value.
// Hidden (not unloaded) by "Á&fram" so that its boxes hold the current choice.
#include "landfilter.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

class frmSia : public QDialog
{
    Q_OBJECT
public:
    static frmSia *instance();
    static frmSia *loaded();
    static void unloadDialog();

    // ChkFlokkur(0) is the hidden template; 1..n one per category.
    QList<QCheckBox *> ChkFlokkur() const { return m_boxes; }
    QPushButton *cmdAfram() const { return m_cmdAfram; }

    void cmdAfram_Click();
    void synaModal();

    // The boxes with a category code, in their order.
    QList<korvall::CategoryBox> boxes() const;

public slots:
    void reject() override;

private:
    explicit frmSia(QWidget *parent = nullptr);
    void Form_Load();

    static QPointer<frmSia> s_instance;
    QList<QCheckBox *> m_boxes;
    QList<bool> m_vidOpnun; // what the boxes showed when the dialog opened
    QVBoxLayout *m_boxLayout = nullptr;
    QPushButton *m_cmdAfram = nullptr;
    bool m_listRead = false;
};
