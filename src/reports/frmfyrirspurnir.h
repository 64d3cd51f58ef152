#pragma once
// The query window: runs one of the server's stored queries with the parameters the
// server describes for it (449), shows the reply's rows (447), and writes them to a
// workbook or a printed report with the totals of the columns the user marked.
// Every entry of the report menu opens a new one; it is top-level and modeless.
#include "clsteljari.h"
#include "contextraisers.h"
#include "payload.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace korvall::reports {

class FyrirspurnarListi;

class frmFyrirspurnir : public QWidget, public korvall::main::QueryListRaiser
{
    Q_OBJECT
public:
    explicit frmFyrirspurnir(QWidget *parent = nullptr);
    ~frmFyrirspurnir() override;

    // A new window for a report-menu entry, prepared, shown and placed over the main
    // window (the report menu's door).
    static frmFyrirspurnir *opna(const QString &fyrirsp, const QString &lysing, const QString &lysing2);

    // Prepares the window: the query number and title, the description, and the
    // parameters the server describes (449).
    void faGildi(const QString &fyrirsp, const QString &lysing, const QString &lysing2);

    // "Sækja gögn": the parameters' values into the query request and its rows into
    // the list.
    void Framkvaemafyrirsp();

    // The outputs of the list as it shows: a workbook opened on the desktop, a report
    // in the preview, and one value added to the printout's totals.
    void KeyraExcel();
    void PrentaSkyrslu();
    void Samtolur(const clsTeljari &gildi);

    int fyrirspurnNr() const { return m_fyrirspurnNr; }
    QString fyrirspurnHeiti() const { return m_fyrirspurnHeiti; }
    const korvall::TeljaraSafn &coSundurlidun() const { return m_coSundurlidun; }
    FyrirspurnarListi *listi() const { return m_listi; }
    QTableView *lstvutlistunView() const { return m_lstvutlistun; }
    // A column's width in twips, as the list shows it (1-based).
    int dalkbreidd(int dalkur) const;

    // The format menu's view of the list.
    QAbstractItemModel *lstvutlistun() const override;
    bool hasSelectedItem() const override;
    int gDalkur() const override { return m_gDalkur; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs the query and fills the list; false when it did not run (a parameter
    // refused, or the server's refusal told).
    bool framkvaema(const korvall::Payload &texti);
    void lstvutlistun_ColumnClick(int dalkur);
    void lstvutlistun_MouseDown(const QPoint &stadur);
    void cmdExcel_Click();
    void cmdPrenta_Click();
    bool lykill(QKeyEvent *event);
    // The parameter controls ("Gil…"), the window's direct children in creation order.
    QList<QWidget *> breytur() const;

    QPushButton *m_cmdSaekja = nullptr;
    QPushButton *m_Cmdexcel = nullptr;
    QPushButton *m_cmdPrenta = nullptr;
    QLabel *m_lblysing = nullptr;
    QLabel *m_Label13 = nullptr;
    QProgressBar *m_Gangurinn = nullptr;
    QTableView *m_lstvutlistun = nullptr;
    FyrirspurnarListi *m_listi = nullptr;

    int m_fyrirspurnNr = 0;
    int m_gDalkur = 0;
    QString m_fyrirspurnHeiti;
    korvall::TeljaraSafn m_coSundurlidun;
};

} // namespace korvall::reports
