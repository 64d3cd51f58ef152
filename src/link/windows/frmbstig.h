#pragma once
// The stage picker: building stages or valuation stages, one-character codes in
// lines "code: text" that the caller puts in lstBstig (and a caption of its own for
// valuation stages). A double-click or Enter on a line writes its first character
// into gVidtakandi, sets gValidKodi to 1, clears gVidtakandi and closes; with no line
// chosen nothing is written. "Til baka" closes writing nothing.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace Ui {
class frmBstig;
}

class frmBstig : public QDialog
{
    Q_OBJECT
public:
    explicit frmBstig(QWidget *parent = nullptr);
    ~frmBstig() override;

    QListWidget *lstBstig() const;
    QPushButton *cmdTilBaka() const;

    // Chooses the selected line as a double-click or Enter does; false when no
    // line is selected.
    bool chooseLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    Ui::frmBstig *ui;
    bool m_placed = false;
};
