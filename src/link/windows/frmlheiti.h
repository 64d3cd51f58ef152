#pragma once
// The name picker: the names of one land parcel, filled by VeljaHeitiLandeignar.
// Loading it sets gValidKodi to 0 and gValidTexti to "", so a picker closed without
// a choice always leaves 0. A double-click on a name (Enter does not choose) sets
// gValidTexti to the name and gValidKodi to its name number, writes the number into
// gVidtakandi when one is named (which stays named), and closes the picker.
#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Ui {
class frmLHeiti;
}

class frmLHeiti : public QDialog
{
    Q_OBJECT
public:
    explicit frmLHeiti(QWidget *parent = nullptr);
    ~frmLHeiti() override;

    QListWidget *lstHeiti() const;
    QPushButton *Command1() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void choose(QListWidgetItem *item);

    Ui::frmLHeiti *ui;
    bool m_placed = false;
};

// Fills list (the name picker's lstHeiti) with the names of the parcel landnr, each
// with its name number as item data, and shows the picker modally. A failed request
// says "Færsla fannst ekki"; a reading cut short writes "Villa í lestri " on the
// status line; in both cases the picker is not shown.
void VeljaHeitiLandeignar(QListWidget *list, const QString &landnr);
