#pragma once
// The picker of usage codes, municipalities with settlements, and code tables.
// A confirmed line sets the picker globals, is written into gVidtakandi, and the
// window closes; "Til baka" (or Esc) closes it writing nothing.
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace Ui {
class frmNotk;
}

class frmNotk : public QDialog
{
    Q_OBJECT
public:
    explicit frmNotk(QWidget *parent = nullptr);
    ~frmNotk() override;

    // The window's mode: "Notkun" usage list, "Byggdir" settlement list, "vg" as
    // loaded (a code table).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag);

    QListWidget *lstNotk() const;
    QPushButton *butMeira() const;
    QPushButton *Command1() const;

    // Confirms the selected line as a double-click or Enter does; false when no
    // line is selected.
    bool confirmLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void butMeira_Click();

    Ui::frmNotk *ui;
    QString m_tag;
    bool m_placed = false;
};

// Fills the usage picker's list (not cleared: items go in from index start) with
// the codes first..last and shows the picker modally; a failed request shows the
// link's failure text and leaves the picker unshown.
void SaekjaNotkunarlista(QListWidget *list, int first, int last, int start);

// Fills the settlement list (all municipalities when current is empty, else the
// settlements of current's municipality, current's line selected) and shows the
// picker modally, unless it is showing already.
void VeljaByggd(QListWidget *list, const QString &current);
