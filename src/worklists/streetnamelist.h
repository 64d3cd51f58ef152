#pragma once
// What the two street-name lists share (frmVHeiti for the search window, frmVHeiti2
// for the picker search): the search field, the name grid, "Nýtt val", "&Sækja
// meira", "&Velja" and "Til &baka". A choice is the subclass's: it runs the number
// search into its own land-parcel list.
#include <QWidget>

#include <cstdint>
#include <memory>

class QLineEdit;
class QPushButton;
namespace korvall {
class SpreadGrid;
}
namespace Ui {
class StreetNameList;
}

class StreetNameList : public QWidget
{
    Q_OBJECT
public:
    ~StreetNameList() override;

    QLineEdit *txtHeiti() const;
    korvall::SpreadGrid *sprHeiti() const;
    QPushButton *butNyttVal() const;
    QPushButton *VeljaCMD() const;
    QPushButton *Command2() const;
    QPushButton *TilBakaCMD() const;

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

    std::unique_ptr<Ui::StreetNameList> ui;
    QLineEdit *m_txtHeiti = nullptr;          // ui's, used throughout
    korvall::SpreadGrid *m_sprHeiti = nullptr; // ui's, used throughout
};

// Fills the street-name grid sprHeiti of window (frmVHeiti or frmVHeiti2) from 659
// and writes the search text into its field txtHeiti (unless it begins with "&&").
// The window's own row count HeitaTeljari 0 starts the list anew; otherwise the batch
// is appended, leaving out every name the list already holds (same land number and
// name number). A new search that fails or finds nothing empties the list and says
// so on the status line. Returns the request's result (0 success).
int32_t FyllaHeitalista(StreetNameList &window, const QString &text, const QString &start);
