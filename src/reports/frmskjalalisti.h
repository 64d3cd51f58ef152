#pragma once
// The window "Þinglýst skjöl": the registered documents of one property ("F") or
// land parcel ("L") from 891, one row per document number, and "Skoða skjal" for a
// scanned one (skjalalisti.h). One instance serves every caller; loading and
// unloading it delete the decoded documents it left in the downloads folder.
#include "freshstart.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

class frmskjalalisti : public QDialog
{
    Q_OBJECT
public:
    // The list's columns, from 0.
    enum Dalkur { Skjalnr = 0, Stada, Teg, Fasteign, Skannad, Skjalid, FjoldiDalka };

    // The window, loaded when it is not.
    static frmskjalalisti *instance();
    // The loaded window, or null.
    static frmskjalalisti *loaded();

    // Empties the list and fills it from 891 for the number and kind, then shows the
    // window over the owner: modally for "F" (returns when it closes), else not.
    void saekjaskjol(const QString &numer, const QString &tegund, QWidget *eigandi);

    // The document number as the document search's query takes it.
    static QString VarpaRequest(const QString &texti);

    QTreeWidget *lstListi() const { return m_listi; }
    QPushButton *cmdSkoda() const { return m_skoda; }
    QPushButton *cmdTilbaka() const { return m_tilbaka; }

    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmskjalalisti(QWidget *parent = nullptr);
    void fylla(const QString &numer, const QString &tegund);
    void synaGlugga(const QString &tegund, QWidget *eigandi);
    void stillaHnapp();
    void cmdSkoda_Click();
    void lstListi_ColumnClick(int dalkur);

    QTreeWidget *m_listi = nullptr;
    QPushButton *m_skoda = nullptr;
    QPushButton *m_tilbaka = nullptr;
    // The one order of every column: each header click turns it, so the first click
    // sorts ascending.
    Qt::SortOrder m_rodun = Qt::DescendingOrder;
    korvall::FreshStart m_fersk;
};
