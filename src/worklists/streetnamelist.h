#pragma once
// What the two street-name lists share (frmVHeiti for the search window, frmVHeiti2
// for the picker search): the search field, the name grid, "Nýtt val", "&Sækja
// meira", "&Velja" and "Til &baka". A choice is the subclass's: it runs the number
// search into its own land-parcel list.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class StreetNameList : public QWidget
{
    Q_OBJECT
public:
    QLineEdit *txtHeiti() const { return m_txtHeiti; }
    korvall::SpreadGrid *sprHeiti() const { return m_sprHeiti; }
    QPushButton *butNyttVal() const { return m_butNyttVal; }
    QPushButton *VeljaCMD() const { return m_veljaCMD; }
    QPushButton *Command2() const { return m_command2; }
    QPushButton *TilBakaCMD() const { return m_tilBakaCMD; }

    // Rows filled in this list by its present search: 0 starts the next fill anew,
    // "&Sækja meira" appends after it. Each list keeps its own.
    int HeitaTeljari = 0;

    void butNyttVal_Click();  // new search from the field (also Enter in the field)
    void Command2_Click();    // the next batch
    void VeljaCMD_Click();    // choose the active row (also a double click, Enter in the grid)
    virtual void TilBakaCMD_Click() = 0;

protected:
    explicit StreetNameList(QWidget *parent = nullptr);
    // The number search of a chosen name (column 5 of its row).
    virtual void choose(const QString &number) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();

    QGroupBox *m_frame = nullptr;
    QLineEdit *m_txtHeiti = nullptr;
    QPushButton *m_butNyttVal = nullptr;
    korvall::SpreadGrid *m_sprHeiti = nullptr;
    QPushButton *m_veljaCMD = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_tilBakaCMD = nullptr;
};
