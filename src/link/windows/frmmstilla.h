#pragma once
// The list dialog that picks one item to be set on every line of a grid (a building
// stage): the caller fills lstListi ("code: text" items), shows it modally and reads
// MStillaVal, the confirmed item's text; it is empty when the user went back.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

namespace Ui {
class frmMStilla;
}

class frmMStilla : public QDialog
{
    Q_OBJECT
public:
    explicit frmMStilla(QWidget *parent = nullptr);
    ~frmMStilla() override;

    // What is being set: 1 a building stage. It names the heading.
    int16_t MStillaGerd() const { return m_gerd; }
    void setMStillaGerd(int16_t gerd);
    // The confirmed item's text; empty when nothing was confirmed.
    QString MStillaVal() const { return m_val; }

    QListWidget *lstListi() const;
    QLabel *lblfyrirsogn() const;
    QPushButton *cmdStadfesta() const;
    QPushButton *cmdhaettavid() const;

    // "Hætta við", Esc and the close box: nothing chosen.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdStadfesta_Click();

    Ui::frmMStilla *ui;
    int16_t m_gerd = 0;
    QString m_val;
    bool m_placed = false;
};
