#pragma once
// The pick-one list: the caller names its target in gVidtakandi, sets the caption,
// the columns and the rows of lstListi and shows it modally. "&Velja" or a double-click
// on a row writes the row's text into the target, and then:
//   - under "Veldu þá fasteign sem á að standa eftir" the row's Tag into the target's
//     "tag" property;
//   - under "Veldu matseiningu" the row's sub item 2 into the second target the caller
//     names in aukaVidtakandi.
// With no target named nothing is written. Every opening is a new window.
#include "pickertarget.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class frmVelja : public QDialog
{
    Q_OBJECT
public:
    explicit frmVelja(QWidget *parent = nullptr);

    PickerTarget aukaVidtakandi;

    QTreeWidget *lstListi() const { return m_lstListi; }
    QPushButton *cmdVelja() const { return m_cmdVelja; }
    QPushButton *cmdHaetta() const { return m_cmdHaetta; }

private:
    void cmdVelja_Click();

    QTreeWidget *m_lstListi;
    QPushButton *m_cmdVelja;
    QPushButton *m_cmdHaetta;
};
