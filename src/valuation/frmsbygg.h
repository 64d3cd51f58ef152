#pragma once
// The building-part window ("Byggingarmatshluti"): a fixed child of the main window
// with the tag "vg", one instance, repainted in place for each building part the
// loader OpnaMannvirki opens (the hub, the page keys, the usage-unit window closing).
// As it paints a part it takes its own copy of the record (MatshlutiMannvirki) and
// of its save code: every field handler writes the user's change into that copy when
// the field is left (the shared record follows it, for the part's other readers), and
// the save (561/422) is built from the copy; save and delete (560) go straight through
// the link library. Closing the window reloads the
// hub. Right-clicking a label or the tab control raises the main window's "Bygging"
// menu for the whole part.
//
// The hub's grid is its sprVMhl, reached through the worklists door (loadedHub)
// (column 1 the part number, 5 the kind, 7 the land number).
#include "buildingpartwindow.h"
#include "contextraisers.h"
#include "gluggaupphaf.h"
#include "matshlutimannvirki.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QKeyEvent;

namespace korvall {
class InputEdit;
class MaskedEdit;
class NumberEdit;
} // namespace korvall

namespace Ui {
class frmSBygg;
}

class frmSBygg : public QWidget, public korvall::main::BuildingRaiser, public korvall::valuation::BuildingPartWindow
{
    Q_OBJECT
public:
    // The window, loaded (placed, its lists filled) when it is not.
    static frmSBygg *instance();
    // The loaded window, or null.
    static frmSBygg *loaded();
    // Removes the window without its close steps (the usage-unit window's machine
    // valuation closes it through close(); this is for the end of the program and tests).
    static void unloadWindow();

    ~frmSBygg() override;

    // Takes MatshlutiMannvirki and its save code as the window's own, fills the
    // controls from them and shows the window; name is the parcel's name.
    void birta(const QString &heiti);
    // View-only while another user's working data is looked at; the usage units can
    // still be looked at.
    void laesa();

    // The buttons, the page keys and the history menu, as the user works them.
    void butBreyta_Click();
    void butEyda_Click();
    void butRein_Click();
    void butTilbaka_Click();
    void FaraIMatshluta(int skref);
    void synaByggingarvalmynd(const QPoint &globalPos);

    // The help topic of the tab shown: 50 description, 51 inspection, 52 valuation.
    int HelpContextID() const { return m_hjalparefni; }

    // The part's record as the window holds it, the user's stored changes in it: what
    // its save sends.
    const Mannvirkisfaersla &faersla() const { return m_faersla; }
    // What the user typed since the part was painted or saved, the field in hand stored
    // first, in the words that name it when a filling paints over it
    // ("L200102-01 Byggingarmatshluti: breytingar voru ekki vistaðar"); empty when
    // nothing was typed.
    QString ovistad();

    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override;
    // What the usage-unit window reads of the part, and its close (buildingpartwindow.h).
    korvall::valuation::Byggingarlysing lysing() const override;
    void lokaGlugga() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit frmSBygg(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void LeyfaBreytingar(int flag);
    // Save and delete by the right to change the parcel, as the window's load sets them.
    void stillaHnappa();
    void tabBygg_Click(int tab);
    // The part's land number (the key, kept in the tag of txtPLandNr).
    QString landnr() const;

    // Keys: Enter moves on, the page keys open the next or previous building part.
    bool keyPress(QWidget *focused, QKeyEvent *key);
    void enterFra(QWidget *focused);
    QWidget *fyrstiReitur() const;

    // Field handlers (frmsbygg_reitir.cpp).
    void tengjaReiti();
    void reiturUt(QObject *field);
    void reiturInn(QObject *field);
    // The shared record follows the window's copy as a change is stored: the windows
    // that read the part shown (the usage units' header) read it there. The save never
    // does.
    void deila();
    // The field that has the focus stores its value before a button acts.
    void geymaReit();
    void dagsetningUt(korvall::MaskedEdit *field, QString *svid);
    void byggingararUt();
    void utveggjaflotur();
    void sjalfgefinAfskrift();
    // EST, AEST (and the valuation date) editable or display-only.
    void matsgildi(bool breyta, bool medDags);
    bool erAdferd(const QString &stafir) const;

    std::unique_ptr<Ui::frmSBygg> ui;
    // The part shown and its save code, taken as it was painted: another opening's
    // record or code never reaches this part's save.
    Mannvirkisfaersla m_faersla;
    int16_t m_vistunarkodi = 0;
    // The controls in tab order (Enter walks it).
    QList<QWidget *> m_rod;
    // Leave handlers of the plain fields: each stores into its record field.
    std::vector<std::pair<QObject *, std::function<void()>>> m_ut;
    int16_t DagsBreytt = 0;
    // A field typed or a list chosen by the user since the part was painted or saved.
    bool m_slegid = false;
    int m_hjalparefni = 50;
    bool m_malar = false;
    bool m_afhlodid = false;
    // The controls as the window's load left them; a part opened under other rights
    // starts from them.
    korvall::valuation::Upphafsstada m_upphaf;
};

// Loads a building part (290) into MatshlutiMannvirki and shows it in frmSBygg with
// vistKodi as its save code. A part the server does not have is not created here.
void OpnaMannvirki(const QString &landnr, const QString &mhlnr, int16_t vistKodi);

// Paints frmSBygg from MatshlutiMannvirki (loading the window first) and shows it.
void BirtaMannvirki(const QString &heiti);
