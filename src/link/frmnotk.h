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
