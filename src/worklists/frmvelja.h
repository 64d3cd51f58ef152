#pragma once
// The pick-one list: the caller names its target in gVidtakandi, sets the caption,
// the columns and the rows of lstListi and shows it modally. "&Velja" or a double-click
// on a row writes the row's text into the target, and then:
//   - under "Veldu þá fasteign sem á að standa eftir" the row's Tag into the target's
//     "tag" property;
//   - under "Veldu matseiningu" the row's sub item 2 into the second target the caller
//     names in aukaVidtakandi.
// With no target named nothing is written. Every opening is a new window.
//
// Other subsystems open it through the worklists door frmVelja (Velja below): they
// name no target and write the chosen row's value themselves.
#include "pickertarget.h"
#include "veljalisti.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QTreeWidget;

class frmVelja : public QDialog
{
    Q_OBJECT
public:
    explicit frmVelja(QWidget *parent = nullptr);

    // Shows the list modally over parent with the caller's caption, columns and rows;
    // the row chosen, none when the user left without one.
    static std::optional<korvall::worklists::VeljaVal> Velja(QWidget *parent,
                                                             const korvall::worklists::VeljaListi &listi);

    PickerTarget aukaVidtakandi;

    QTreeWidget *lstListi() const { return m_lstListi; }
    QPushButton *cmdVelja() const { return m_cmdVelja; }
    QPushButton *cmdHaetta() const { return m_cmdHaetta; }

private:
    void cmdVelja_Click();

    QTreeWidget *m_lstListi;
    QPushButton *m_cmdVelja;
    QPushButton *m_cmdHaetta;
    std::optional<korvall::worklists::VeljaVal> m_val;
};
