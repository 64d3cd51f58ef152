#pragma once
// The name dialog of a new parcel, frmHeiti2 ("Heiti landeignar"): the row's
// designator, house number, letter and description, over the row's record in
// gHeitiSafn(). "Staðfesta" writes the record only when the name and the designator
// pass; "Hætta við", Esc and the close box mark a record that was new at opening
// "Hætt", so that the subdivision window drops it.
#include "nyheiti.h"
#include "payload.h"

#include <QDialog>
#include <memory>

class QComboBox;
namespace Ui {
class frmHeiti2;
}

class frmHeiti2 : public QDialog
{
    Q_OBJECT
public:
    // radnumerHeitis: the grid row; heitisveit: municipality number in its first four
    // characters, settlement number in its last two. Loads the settlement's designators.
    frmHeiti2(int radnumerHeitis, const QString &heitisveit, QWidget *parent = nullptr);
    ~frmHeiti2() override;

    // The subdivision window's opening: nothing for a row without a record, else the
    // dialog modal.
    static void opna(int radnumerHeitis, const QString &heitisveit);

    void cboGotur_Click();
    void cmdgotur_Click();
    void cmdStadfesta_Click();
    void cmdHaetta_Click();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The item chosen in the designator combo: -1 when none, or when the text shown
    // is no longer the chosen item's (the user typed over it).
    int valinGata() const;
    // The designator the combo names: the chosen one, else the item whose text is
    // exactly the typed text (then chosen, as a click would); the typed text stays
    // when none is. Its number, empty when none.
    QString finnaGotu();
    korvall::Payload gotuval() const; // the designators of m_heitisveit

    std::unique_ptr<Ui::frmHeiti2> ui;
    QString m_heitisveit;
    korvall::land::clsHeiti *m_heiti = nullptr;
    bool m_nytt = false; // the record was new ("NÝ") at opening
};
