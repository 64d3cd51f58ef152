#pragma once
// The reasons dialog frmEydaFast: why a valuation unit is deleted, or why a new unit
// (a new property) was formed. One window, two modes: as designed it deletes
// ("Eyða matseiningu", 592); VeljaAstaedu switches it to forming ("Mynda fasteign",
// 595). The opener fills the unit frame (display only: the unit and the land-number
// key are the opener's) and shows the dialog, modally or not; callers read nothing
// back. A top-level window over the main window, tagged "vg".
#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmEydaFast;
}

class frmEydaFast : public QDialog
{
    Q_OBJECT
public:
    // The unit frame as the opener fills it.
    struct Eining
    {
        QString fnum;       // txtPFnum: the valuation-unit number (sent)
        QString landnr;     // tag of txtMLandnr: the land-number key (sent)
        QString birtLandnr; // txtMLandnr: the land number as displayed
        QString epilog;     // txtPEpilog
        QString heiti;      // txtPHeiti
        QString notTexti;   // txtMNotTexti
        QString sveit;      // txtMSveitarf
    };

    // A dialog in its designed deletion mode, no reason chosen. Shown modelessly it
    // should be given Qt::WA_DeleteOnClose by its opener.
    explicit frmEydaFast(QWidget *parent = nullptr);
    ~frmEydaFast() override;

    void setjaEiningu(const Eining &eining);
    // Forming mode: fraStofna shown, fraEyda hidden, "Mynda fasteign", "Nýbygging" chosen.
    void myndunarhamur();
    // The work the reason is for (forming mode): run once, when the user confirms a
    // reason, before the reason is recorded; false records nothing and closes the
    // dialog (the work has said why). Backing out of the dialog leaves it undone.
    void setjaVerk(std::function<bool()> verk);
    // Deletion mode is whichever mode shows fraEyda.
    bool erEydingarhamur() const;

    // "&Staðfesta": checks the reason, sends 592 or 595 and handles the outcome
    // (success closes the dialog, and in deletion mode the unit window first).
    void butSkyrr_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRadioButton *Option1(int index) const;
    QRadioButton *Option2(int index) const;

    std::unique_ptr<Ui::frmEydaFast> ui;
    bool m_placed = false;
    std::function<bool()> m_verk;
};

// Prepares the dialog for a formed unit (mode "S", as every caller passes) and shows
// it modally; returns when it closes. heiti, sveit and notTexti go in trimmed. verk,
// when given, is the forming itself: done only once the user has confirmed a reason
// (see frmEydaFast::setjaVerk), so that Esc leaves no unit without its reason.
void VeljaAstaedu(const QString &fnum, const QString &landnr, const QString &epilog, const QString &heiti,
                  const QString &sveit, const QString &notTexti, const QString &hamur, const QString &birtLandnr,
                  std::function<bool()> verk = {});
