#pragma once
// The line handlers of the usage-unit window's tab grids: a child object of frmBRein,
// made and connected by frmBRein::tengjaLinur(). It tests the cells the cursor leaves,
// saves the lines (421, 587, 590), deletes a usage-unit line dropped on the waste bin
// (579), inserts a line, opens the floor-unit number change (frmNyhaed), offers the
// pickers of the usage code and the building stage and sets one stage on all lines.
//
// Each line of the three grids keeps its own change: a line nobody typed in is never
// tested, saved or asked about, whatever another line or grid holds. While a line is
// left, the changed mark gLinaBreytt stands for that line's own change. A change
// refused where it stands (the cursor kept in its cell) keeps the user on its page
// until it is mended. While a picker or a question of a handler is showing, the focus
// leaves the grid; the handlers are then "busy" and take no notice of it, so that
// neither the mark is lost nor the line tested again underneath the open question.
#include "contextraisers.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSet>

class frmBRein;
class QWidget;

namespace korvall {
class SpreadGrid;
}

class frmBReinLinur : public QObject, public korvall::main::BuildingRaiser
{
    Q_OBJECT
public:
    explicit frmBReinLinur(frmBRein *window);

    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override;

    // -- sprVNot
    void sprVNot_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprVNot_GotFocus();
    void sprVNot_KeyPress(QChar *ch);
    void sprVNot_RightButtonDown(int col, int row);
    // Saves usage-unit line row: true when it was saved.
    bool VistaNotaeiningu(int row);

    // -- sprBMat
    void sprBMat_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprBMat_KeyPress(QChar *ch);
    void sprBMat_RightButtonDown(int col, int row);
    void sprBMat_RightButtonUp(int col, int row, const QPoint &globalPos);
    // The building-stage picker on the active cell (column 9).
    void veljaByggingarstig();
    // One building stage on every line (frmMStilla), each line saved on its own: a
    // refused line keeps the stage the register holds, is named at the end and the
    // first such line is left in hand with its change.
    void stillaAllarLinur();

    // -- sprBSkod
    void sprBSkod_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprBSkod_Advance(bool forward);

    // sprBMat and sprBSkod: a change not saved by leaving its line is dropped when the
    // user turns elsewhere, but for one refused where it stands, which is kept.
    void misstiFokus(korvall::SpreadGrid *g);

    // -- Each line's own change.
    // A cell of line row of g changed (or a picker wrote into it).
    void merkja(korvall::SpreadGrid *g, int row);
    // Line row of g taken out or put in: the lines below move with their changes.
    void linaEydd(const korvall::SpreadGrid *g, int row);
    void linaSett(const korvall::SpreadGrid *g, int row);
    // The grid filled again: its lines hold only stored values.
    void hreinsa(const korvall::SpreadGrid *g);
    void hreinsaAllt();
    // The user turned the pages away from page sida (a line in hand its leaving refused
    // held it before this): a change of its lines still not saved is dropped and named
    // on the status line.
    void sidaFarin(QWidget *sida);
    // The lines whose change was typed and not saved, in words ("breyting í línu 3
    // var ekki vistuð"); empty when there are none.
    QString ovistadar(const korvall::SpreadGrid *only = nullptr) const;
    // Those words after what the status line says.
    static void nefnaOvistadar(const QString &ord);
    // The page turned: what the turn dropped is named now, after the lines' own words.
    void nefnaSlepptar();


    // -- The waste bin and the two buttons of the usage-unit page.
    void Image1_DragDrop();
    void butNylina_Click();
    void butNyhaed_Click();

private:
    // A departure from line row of g for as long as it lives: gLinaBreytt stands for
    // that line's own change while its handler runs, and what is left pending stays
    // the line's. Each line handler runs in one.
    class LinuBrottfor
    {
    public:
        LinuBrottfor(frmBReinLinur *l, korvall::SpreadGrid *g, int row, bool *cancel);
        ~LinuBrottfor();
        LinuBrottfor(const LinuBrottfor &) = delete;
        LinuBrottfor &operator=(const LinuBrottfor &) = delete;

    private:
        frmBReinLinur *m_l;
        korvall::SpreadGrid *m_g;
        int m_row;
        bool *m_cancel;
        int m_adur;
        bool m_innan;
    };

    // Shows a picker or a question while the handlers take no notice of the focus.
    template <typename F>
    auto medanUpptekinn(F &&f);
    void synaBod(const QList<int> &kodar, const QString &stada);
    // Drops the changes of g's lines but the one kept (a row, or 0 for none): those
    // dropped, in words.
    QString sleppa(const korvall::SpreadGrid *g, int kept);
    bool vistaMatslinu(int row);
    bool breytanlegt() const;
    // The focus goes out of a grid (newRow < 0) with no line's change pending.
    static bool utAnBreytingar(int newRow);

    frmBRein *w;
    bool m_upptekinn = false;
    QSet<QPair<const korvall::SpreadGrid *, int>> m_breyttar;
    QString m_slepptar; // what a page turn dropped, told once the page has turned
    // The grid whose last departure was refused where it stands, its change pending.
    korvall::SpreadGrid *m_haldin = nullptr;
    // Departures under way: one inside another leaves the mark to the outer one.
    int m_brottfarir = 0;
    // The usage-code picker of sprVNot is open or its pick not taken yet: only then is
    // a pick in the picker's globals this grid's. One another window's picker left there
    // would mark a line nobody changed, and leaving it would save the line.
    bool m_eigidVal = false;
    QChar m_profadurStafur; // a stage key tested before the cell's editor opened
};
