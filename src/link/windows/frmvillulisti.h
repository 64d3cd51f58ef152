#pragma once
// A list of error lines (the server's pre-delivery check). The caller adds the
// lines to lstVillur, sets the caption and shows the window modally; "Til baka"
// (or Esc) closes it.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace Ui {
class frmVillulisti;
}

class frmVillulisti : public QDialog
{
    Q_OBJECT
public:
    explicit frmVillulisti(QWidget *parent = nullptr);
    ~frmVillulisti() override;

    QListWidget *lstVillur() const;
    QPushButton *cmdTilbaka() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::frmVillulisti *ui;
    bool m_placed = false;
};
