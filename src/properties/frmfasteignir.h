#pragma once
// The properties of a parcel as seen from one valuation part: the part's properties
// (by their Merking) or all of the parcel's, new properties made from the selected
// origins (787, then 886), and the list of allocated numbers. The openers (the land-
// rights window and the building table) reach it through the door frmFasteignir,
// which keeps it in gOpidForm while it is shown; the allocated-number list reads it
// there as a UthlutunarGluggi.
#include "uthlutunargluggi.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmFasteignir : public QDialog, public korvall::properties::UthlutunarGluggi
{
    Q_OBJECT
public:
    explicit frmFasteignir(QWidget *parent = nullptr);

    QString Landnr;     // the parcel's land number (key)
    QString BirtLandnr; // the land number as shown
    // The valuation part (cmhl): its properties, and the Merking of new ones. Read
    // through cmhl() below, which the allocated-number list shares.
    void setCmhl(const QString &mhl) { m_cmhl = mhl; }

    // The door: a new window with the members and the municipality (the caption of
    // Label_FraSvfn) set, held in gOpidForm while it is shown modally, released after.
    static void Opna(const QString &landnr, const QString &birtLandnr, const QString &mhl,
                     const QString &sveitarfelag);

    QTreeWidget *lstvFasteignir() const { return m_lstv; }
    QCheckBox *chksjaadramhl() const { return m_chk; }
    QPushButton *cmdvottord() const { return m_cmdvottord; }
    QPushButton *cmdNyFasteign() const { return m_cmdNyFasteign; }
    QPushButton *cmdtilbaka() const { return m_cmdtilbaka; }
    QLabel *Label_FraSvfn() const { return m_label_FraSvfn; }

    // What the allocated-number list reads.
    QList<Eign> fasteignir() const override;
    QString birtLandnr() const override { return BirtLandnr; }
    QString sveitarfelag() const override;
    QString cmhl() const override { return m_cmhl; }
    QString gluggaheiti() const override { return QStringLiteral("frmFasteignir"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void SaekjaFasteignir();
    void chksjaadramhl_Click();
    void cmdNyFasteign_Click();
    void cmdvottord_Click();
    // Deselects the selected unconfirmed properties; true when there was any.
    bool AfveljaOstadfestar();
    bool StofnaUrUppruna(const QStringList &uppruni, const QString &ist120, const QString &flokkun,
                         const QString &heinum, int fjoldi);

    QTreeWidget *m_lstv;
    QCheckBox *m_chk;
    QPushButton *m_cmdvottord;
    QPushButton *m_cmdNyFasteign;
    QPushButton *m_cmdtilbaka;
    QLabel *m_label_FraSvfn;
    QString m_cmhl;
    bool erAdSaekja = false;
    bool m_loaded = false;
};
