#pragma once
// The owners and holders of a parcel in a window's grid sprEigendur: the loader any
// such window uses, the checks of the cells, the records of a row's save and delete,
// and the editing of the grid (EigendaTafla) as the parcel form runs it.
//
// Free texts of a row (the name, the reference) are cleaned field by field before
// they go out, and any other cell holding a separator or a line end stops the record:
// it would shift every later field, the user number among them.
#include "payload.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;
namespace korvall {
class SpreadGrid;
}

constexpr int32_t LISTA_EIGENDUR_SKRAR = 163;
constexpr int32_t LISTA_EIGENDUR_LANDS = 286;
constexpr int32_t EYDA_EIGANDA_LANDS = 554;
constexpr int32_t VISTA_EIGANDALINU = 647;

// Fills the owners grid sprEigendur of the window from request code (286 the working
// data, 163 the register) for the land number: one row per owner with its owner
// number locked, then one empty row. A failed request leaves one empty row. It marks
// nothing: the change marks are each window's own, and the window whose grid it fills
// sets its own.
void SaekjaEigendalista(const QString &landnr, int32_t code, QWidget *window);

// The owners the window's sprEigendur shows, each as its name and id number, rows
// without a name left out. When the grid's first row is empty it is filled first from
// the working data (286) for the land number. Nothing for a window without the grid.
// The subdivision summary lists the parcel form's owners this way.
QList<QPair<QString, QString>> EigendurGluggans(const QString &landnr, QWidget *window);

namespace korvall::land {

// The columns of an owners grid.
namespace EigDalkur {
enum {
    Eignr = 1, Kennitala, Nafn, Eignahlf, Heim, Tilv, Skattahlf, HeimSkatt, Kaupdags, Flutndags, Skrandags,
    Fjoldi = Skrandags
};
}

// What the check of a cell decided when the cursor leaves it.
struct Reitsvar
{
    bool hafnad = false;           // refused: the cursor stays in the cell
    QString stada;                 // the status-line text of a refusal
    QString kassi;                 // the text of a message box besides; "" none
    std::optional<QString> gildi;  // the value the cell takes (as the grid stores it)
};

// The check of the column left. texti is the cell as the check reads it: the shown
// text of the owner number and of the dates, the stored value of the identity number
// (no hyphen) and of the shares. The name lookup of the identity number is the
// caller's.
Reitsvar athugaEigandareit(int dalkur, const QString &texti, const QDate &idag);

// The 647 row record: the eleven cells as shown, each followed by ";". heiti: the
// grid's column headings, the fields' names in a refusal.
Payload eigandalina(const QStringList &reitir, const QStringList &heiti = {});

// The 554 payload: land number, owner number, identity number, name and the user
// number (gNotandanr), each followed by ";".
Payload eydingEiganda(const QString &landnr, const QString &eignr, const QString &kennitala, const QString &nafn,
                      const QStringList &heiti = {});

// The editing of a window's owners grid: the change mark, the checks on leaving a
// cell, the save of a row when the cursor goes to another one, Tab past the last
// row, Alt+D and the delete button, and the recall of a kept row.
class EigendaTafla : public QObject
{
public:
    // landnr gives the land number the window holds (its key).
    EigendaTafla(QWidget *window, SpreadGrid *grid, QPushButton *eyda, std::function<QString()> landnr);

    // Loads the list anew (286); no change is pending after it.
    void hlada();
    // Forgets the rows shown: the grid emptied to one row, no change pending (a window
    // opened again for another parcel).
    void gleyma();
    // The delete button: the active row's owner, after a question.
    void eyda();
    // Alt+U: row 1 takes the kept row (each cell followed by ";") and is saved as
    // when its identity number is left for the next row.
    void rifjaUpp(const QString &geymd);
    // The column changed last; 0 when nothing is pending, -1 after a recall.
    int breytt() const { return m_breytt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void breyting(int dalkur, int lina);
    // The steps of leaving (dalkur, lina) for row nyLina; true when refused.
    bool fara(int dalkur, int lina, int nyLina);
    bool athuga(int dalkur, int lina);
    void vista(int lina);
    void afram(bool fram);
    void setjaBreytt(int dalkur);
    QStringList dalkheiti() const;

    QWidget *m_window;
    SpreadGrid *m_grid;
    QPushButton *m_eyda;
    std::function<QString()> m_landnr;
    int m_breytt = 0;
    bool m_ivinnslu = false;
    // Rows whose identity number was typed (or recalled) since they were loaded: the
    // defaults of a new owner go only into those.
    QSet<int> m_nyKennitala;
};

} // namespace korvall::land
