#pragma once
// The deliveries list frmAfhendingar ("Afhendingar notanda" and the user number): the
// deliveries and confirmations the acting user made in a period (709), sorted by a
// click on a column head, printed through the report preview or, with "Excel"
// ticked, written into a new workbook opened on the desktop. A resizable child of
// the main window, one instance, shown modeless.
//
//   frmafhendingar.cpp         the window, the fetch, the sort and the layout
//   frmafhendingar_excel.cpp   the workbook (AfhendingarExcel)
//   frmafhendingar_prenta.cpp  the printout (PrentaAfhendingarlista)
#include "afhendingalisti.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace korvall {
class DateEdit;
namespace delivery {
class AfhendingaListiModel;
}
} // namespace korvall

class frmAfhendingar : public QWidget
{
    Q_OBJECT
public:
    // The window, loaded (its category texts fetched) when it is not.
    static frmAfhendingar *instance();
    // The loaded window, or null.
    static frmAfhendingar *loaded();
    // Removes the window (end of the program, tests).
    static void unloadWindow();

    ~frmAfhendingar() override;

    // Shows the window, modeless, in front.
    void synaGlugga();

    // Sends 709 for the acting user and the period and adds a row for each line.
    void FaAfhendingarNotanda(const QString &fra, const QString &til);
    // The list into a new workbook, opened on the desktop.
    void AfhendingarExcel();
    // The list through the report preview.
    void PrentaAfhendingarlista();

    // -- Controls by their system names.
    QTableView *LvwAfhendingar() const { return m_lvw; }
    korvall::delivery::AfhendingaListiModel *listi() const { return m_listi; }
    korvall::DateEdit *fpDagFra() const { return m_fpDagFra; }
    korvall::DateEdit *fpDagTil() const { return m_fpDagTil; }
    QPushButton *CmdSaekja() const { return m_cmdSaekja; }
    QPushButton *cmdPrenta() const { return m_cmdPrenta; }
    QCheckBox *chkexcel() const { return m_chkexcel; }
    QPushButton *cmdHaetta() const { return m_cmdHaetta; }

    // The counts and codes of the last output (a printout keeps them until the next).
    const korvall::delivery::AfhendingaTalning &talning() const { return m_talning; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmAfhendingar(QWidget *parent = nullptr);
    void Form_Load();
    void CmdSaekja_Click();
    void cmdPrenta_Click();
    void dalkurSmelltur(int column);
    void stilla();

    // The printout's own routines (frmafhendingar_prenta.cpp).
    class Prentun;
    void PrentaListahaus(Prentun &p);
    void PrentaSkyringar(Prentun &p);

    korvall::delivery::AfhendingaListiModel *m_listi = nullptr;
    ListaSafn m_Flokkaskyringar;
    korvall::delivery::AfhendingaTalning m_talning;
    // One sort direction for all columns, flipped by every click on a head and kept
    // over a fetch; descending before the first, so that the first click ascends.
    Qt::SortOrder m_att = Qt::DescendingOrder;

    QLabel *m_label3 = nullptr;
    QTableView *m_lvw = nullptr;
    QGroupBox *m_frame1 = nullptr;
    korvall::DateEdit *m_fpDagFra = nullptr;
    korvall::DateEdit *m_fpDagTil = nullptr;
    QPushButton *m_cmdSaekja = nullptr;
    QPushButton *m_cmdPrenta = nullptr;
    QCheckBox *m_chkexcel = nullptr;
    QPushButton *m_cmdHaetta = nullptr;
};
